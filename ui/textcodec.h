#pragma once
// Text files are read as UTF-8 when they are valid UTF-8 and as Windows-1252 otherwise;
// a file is written back in the encoding it was read in, new files as UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ui {

enum class TextEncoding { Utf8, Windows1252 };

// A leading UTF-8 byte order mark is dropped from the text (see hasUtf8Bom).
QString decodeText(const QByteArray &bytes, TextEncoding *detected = nullptr);
// Characters that Windows-1252 cannot hold become "?" (one per character).
QByteArray encodeText(const QString &text, TextEncoding encoding);
// True when every character of text has a byte in Windows-1252.
bool fitsWindows1252(const QString &text);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const QByteArray &bytes);
// True when decodeText drops a byte order mark from bytes (valid UTF-8 starting with EF BB BF).
bool hasUtf8Bom(const QByteArray &bytes);

// Splits text into lines at CR LF, LF or a lone CR; a final line break ends the last line
// (it does not start an empty one).
QStringList splitLines(const QString &text);

// Blanks as the profile files know them: space and TAB.
inline bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
// s without leading and trailing blanks.
QStringView trimBlanks(QStringView s);

} // namespace ui
