#pragma once
// Whole-file reads and writes for tests that compare files byte for byte.

#include "ui/inifile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace testfiles {

// The file's bytes; "<unreadable>" when it cannot be opened, so that a missing file never
// equals an empty one.
inline QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Makes one step of the program's atomic file writes fail, as a full disk would, while the
// object lives: every write when no file is given, else only the writes to that file
// (compared as absolute names).
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(ui::WriteStep step, QString file = QString())
        : m_step(step), m_file(file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath())
    {
        m_previous = ui::setWriteFaultHook([this](const QString &name, ui::WriteStep at) {
            if (at != m_step || (!m_file.isEmpty() && QFileInfo(name).absoluteFilePath() != m_file))
                return false;
            ++m_failures;
            return true;
        });
    }
    ~ScopedWriteFault() { ui::setWriteFaultHook(std::move(m_previous)); }
    ScopedWriteFault(const ScopedWriteFault &) = delete;
    ScopedWriteFault &operator=(const ScopedWriteFault &) = delete;

    int failures() const { return m_failures; } // steps made to fail

private:
    ui::WriteStep m_step;
    QString m_file;
    int m_failures = 0;
    ui::WriteFaultHook m_previous;
};

// Makes `ordner` the current folder while the object lives, as the program's relative file
// names need it.
class ImOrdner {
public:
    explicit ImOrdner(const QString &ordner) : m_vorher(QDir::currentPath()) { QDir::setCurrent(ordner); }
    ~ImOrdner() { QDir::setCurrent(m_vorher); }
    ImOrdner(const ImOrdner &) = delete;
    ImOrdner &operator=(const ImOrdner &) = delete;

private:
    QString m_vorher;
};

} // namespace testfiles
