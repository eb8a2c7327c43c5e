#pragma once
// Runs the whole program's start-up in an empty temporary folder, headless, with scripted
// dialogs; the scheduler is ticked by the test, never by the clock.

#include "app/lotto.h"
#include "app/state.h"
#include "app/widgets.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The text of an errorMsg box without its time of day.
inline QString withoutTime(const QString &text) { return text.mid(10); }

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        prepare();
        // The blink and the other count-downs go by this clock, which the ticks advance.
        lotto::setTaktUhr([this] { return m_uhrMs; });
        startProgram();
    }

    void TearDown() override
    {
        lotto::destroyWindows();
        lotto::setTaktUhr(nullptr);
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
    // The build run is sliced by time, so a loaded machine (a sanitizer build, tests in
    // parallel) needs more cycles; the loop ends as soon as the program has settled.
    void settle()
    {
        for (int i = 0;
             i < 10000
             && (st().vxstep > 0 || st().wxstep > 0 || st().scheinAnz == 0 || st().detstep > 0 || st().rebuilding);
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

    Tflotto *main() const { return lotto::widgets().flotto; }
    lotto::State &st() const { return lotto::state(); }
    lotto::Widgets &wd() const { return lotto::widgets(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A tick takes 16 ms of the count-downs' clock, so that a cycle of 17 lasts about 270 ms,
    // as long as on the platform the program comes from.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            main()->Timer1Timer();
            m_uhrMs += 16;
        }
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
    // Runs whole cycles until no evaluation, rebuild, replay, build run or details update
    // is under way (an archive replay may wait for the user's next press).
    void waitIdle()
    {
        for (int i = 0; i < 10000; ++i) {
            finishCycle();
            const auto &s = st();
            if (s.gzstep == 0 && s.gzend <= s.gzix && s.redo < 0 && s.redoKind == 0 && s.vxstep == 0 && s.wxstep == 0
                && s.detstep == 0 && !s.rebuilding && (s.replayState == 0 || s.replayState == 2 || s.replayState == 3))
                return;
        }
        FAIL() << "the scheduler did not come to rest";
    }
    // The texts of the dialogs shown so far; errorMsg boxes without their time of day.
    QStringList messages() const
    {
        QStringList out;
        for (const auto &r : dialogs.log)
            out << (r.text.size() > 10 && r.text[2] == QLatin1Char(':') ? withoutTime(r.text) : r.text);
        return out;
    }
    // The first line of every box: an errorMsg box's log line, without the sentence below it.
    QStringList logLines() const
    {
        QStringList out;
        for (const QString &m : messages())
            out << m.section(QStringLiteral("\r\n"), 0, 0);
        return out;
    }
    // The runtime error boxes shown so far ("Fehler bei Bereichsprüfung" ...).
    QStringList runtimeErrors() const
    {
        QStringList out;
        for (const auto &r : dialogs.log)
            if (r.kind == ui::ScriptedDialogs::Record::RuntimeError)
                out << r.text;
        return out;
    }

    ui::ScopedScriptedDialogs dialogs;

    qint64 m_uhrMs = 0; // the count-downs' clock

private:
    QTemporaryDir m_dir;
    QString m_oldDir;
};
