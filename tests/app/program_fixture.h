#pragma once
// Runs the whole program's start-up in an empty temporary folder, headless, with scripted
// dialogs; the scheduler is ticked by the test, never by the clock.

#include "app/lotto.h"
#include "app/state.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        prepare();
        startProgram();
    }

    void TearDown() override
    {
        lotto::destroyWindows();
        QDir::setCurrent(m_oldDir);
    }

    // Files to put into the folder before the program starts. By default a configuration
    // that names an editor that exists and the ticket file tessaro.src.
    virtual void prepare() { writeConfig(); }

    void writeFile(const QString &name, const QStringList &lines)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
    void writeConfig(const QStringList &extra = {})
    {
        writeFile(QStringLiteral("tessaro.ini"),
                  QStringList{QStringLiteral("[common]"), QStringLiteral("editor=/bin/sh"),
                              QStringLiteral("srcfile=tessaro.src")}
                      + extra);
        st().srcfile = path(QStringLiteral("tessaro.src"));
    }
    // Lets the build run and the start-up question pass.
    void settle()
    {
        for (int i = 0; i < 100
                        && (st().vxstep > 0 || st().wxstep > 0 || st().scheinAnz == 0 || st().detstep > 0
                            || st().rebuilding);
             ++i)
            finishCycle();
    }

    void startProgram()
    {
        auto &s = lotto::state();
        s.init = true;
        lotto::createWindows();
        s.init = false;
        main()->Timer1->setEnabled(false);
    }

    Tflotto *main() const { return lotto::state().flotto; }
    lotto::State &st() const { return lotto::state(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            main()->Timer1Timer();
    }
    // Ticks until the closing tick of the current cycle has run.
    void finishCycle()
    {
        do
            tick();
        while (st().phase != 0);
    }
    void cycles(int n)
    {
        for (int i = 0; i < n; ++i)
            finishCycle();
    }

    ui::ScopedScriptedDialogs dialogs;

private:
    QTemporaryDir m_dir;
    QString m_oldDir;
};

// The text of an errorMsg box without its time of day.
inline QString withoutTime(const QString &text) { return text.mid(10); }
