#pragma once
// The runtime's error reports as exceptions. They are raised by bounded arrays,
// conversions and file operations and caught at the edge of every event handler and
// scheduler phase (ui::guard), which shows the box and lets the program go on.

#include <QString>
#include <exception>
#include <functional>

namespace ui {

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(QString text) : m_text(std::move(text)) {}
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return "ui::RuntimeError"; }

private:
    QString m_text;
};

// An index outside the declared bounds.
class RangeError : public RuntimeError {
public:
    RangeError() : RuntimeError(QStringLiteral("Fehler bei Bereichsprüfung")) {}
};

// An integer that does not fit into 32 bits.
class OverflowError : public RuntimeError {
public:
    OverflowError() : RuntimeError(QStringLiteral("Integerüberlauf")) {}
};

// A text that is no integer.
class ConvertError : public RuntimeError {
public:
    explicit ConvertError(const QString &value)
        : RuntimeError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(value))
    {}
};

// A failed file operation: "E/A-Fehler %d" or a named file error.
class IoError : public RuntimeError {
public:
    explicit IoError(int code) : RuntimeError(QStringLiteral("E/A-Fehler %1").arg(code)) {}
    explicit IoError(const QString &text) : RuntimeError(text) {}
    static IoError fileNotFound() { return IoError(QStringLiteral("Datei nicht gefunden")); }
    static IoError cannotWrite(const QString &file)
    {
        return IoError(QStringLiteral("nach %1 kann nicht geschrieben werden").arg(file));
    }
};

// Runs fn; a RuntimeError it raises is shown in the runtime error box (titled with the
// application title) and swallowed. Returns false when an error was caught.
bool guard(const std::function<void()> &fn);

// 32-bit arithmetic that raises OverflowError instead of wrapping.
int checkedAdd(int a, int b);

} // namespace ui
