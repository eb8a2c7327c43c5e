/*
 * Converts between raw bytes and QString in UTF-8 or Windows-1252, and cuts decoded text into
 * lines and trimmed views. decodeText lets the strict UTF-8 check choose the decoder and reports
 * the choice, which a caller hands back to encodeText when writing. Encoding to Windows-1252 is
 * lossy, so fitsWindows1252 has to be asked before encodeText, not after. Both rest on the same
 * reverse lookup and so agree on what fits. The functions share no state beyond one constant
 * table.
 */
#include "ui/textcodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace ui {

namespace {

// Windows-1252 at 0x80..0x9F. The five bytes the code page leaves undefined keep their C1
// code point (as Windows' own conversion does), so every byte survives a round trip.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

bool isContinuation(unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) { return c >= lo && c <= hi; }

// Returns 0..255, or -1 when there is no byte for u. U+20AC is found at index 0 and gives 0x80,
// while U+0080 is not in the table and gives -1, as does either half of a surrogate pair.
int cp1252Byte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < cp1252High.size(); ++i) {
        if (cp1252High[i] == u)
            return int(0x80 + i);
    }
    return -1;
}

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char ch : bytes) {
        // char may be signed; without the cast 0x93 could be negative and miss the table, instead
        // of reading entry 0x13, U+201C.
        const auto b = static_cast<unsigned char>(ch);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? cp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the code page: one "?"
        // After a skipped pair u is still the high surrogate, so the lookup gives -1.
        const int b = cp1252Byte(u);
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

} // namespace

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        // Number of bytes that must follow the lead byte.
        qsizetype need = 0;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2;
            if (c == 0xE0)
                lo = 0xA0; // overlong
            else if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3;
            if (c == 0xF0)
                lo = 0x90; // overlong
            else if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            // A stray continuation byte 80..BF, the overlong leads C0 and C1, or F5..FF.
            return false;
        }
        // The length test comes first so that p[1] is not read past the end: E2 82 at the end
        // leaves 2 bytes with need 2 and is rejected.
        if (end - p <= need || !isContinuation(p[1], lo, hi))
            return false;
        for (qsizetype k = 2; k <= need; ++k) {
            if (!isContinuation(p[k]))
                return false;
        }
        p += need + 1;
    }
    return true;
}

bool hasUtf8Bom(const QByteArray &bytes) { return bytes.startsWith("\xEF\xBB\xBF") && isValidUtf8(bytes); }

QString decodeText(const QByteArray &bytes, TextEncoding *detected)
{
    // Empty and pure ASCII input pass this test and are reported as Utf8.
    if (isValidUtf8(bytes)) {
        if (detected)
            *detected = TextEncoding::Utf8;
        const QByteArrayView body = hasUtf8Bom(bytes) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
        // The mark of the file is gone already; a further one is text and must stay.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(body);
    }
    if (detected)
        *detected = TextEncoding::Windows1252;
    return decodeWindows1252(bytes);
}

QByteArray encodeText(const QString &text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252)
        return encodeWindows1252(text);
    // Writes no byte order mark; a caller that wants to keep one must note hasUtf8Bom on the
    // original bytes.
    return text.toUtf8();
}

bool fitsWindows1252(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return cp1252Byte(c.unicode()) >= 0; });
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        // Two breaks in a row give an empty line: "a\r\n\nb" becomes "a", "", "b".
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    // The result points into the caller's characters, which must outlive it. For all-blank input
    // begin has reached end, giving an empty view.
    return s.sliced(begin, end - begin);
}

} // namespace ui
