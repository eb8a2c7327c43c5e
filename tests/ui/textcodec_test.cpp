/*
 * Checks how raw bytes become text and text becomes bytes again. Input counts as UTF-8 only if all
 * of it is strictly valid; a single bad byte makes the whole text Windows-1252, and decodeText
 * reports that choice through an optional out parameter. The tests follow this path from detection
 * over decoding, with or without a byte order mark, to encoding and the splitting into lines. They
 * share no state, so their order does not matter.
 */
#include "ui/textcodec.h"

#include <gtest/gtest.h>

#include <ostream>

using ui::TextEncoding;

namespace {

// Returns each byte value once in rising order, the zero byte included.
QByteArray allBytes()
{
    QByteArray bytes;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

struct DetectCase {
    const char *name;
    QByteArray bytes;
    TextEncoding expected;
};

// Makes GoogleTest print the case's name in place of its bytes.
void PrintTo(const DetectCase &c, std::ostream *os) { *os << c.name; }

class TextCodecDetect : public testing::TestWithParam<DetectCase> {};

TEST_P(TextCodecDetect, ChoosesUtf8OnlyForStrictlyValidInput)
{
    // Starts as Utf8, so the Windows-1252 cases pass only if decodeText really writes its result
    // here.
    TextEncoding detected = TextEncoding::Utf8;
    ui::decodeText(GetParam().bytes, &detected);
    EXPECT_EQ(detected, GetParam().expected);
    // The plain validity check must agree with the choice made while decoding.
    EXPECT_EQ(ui::isValidUtf8(GetParam().bytes), GetParam().expected == TextEncoding::Utf8);
}

// The rejected cases cover the ways a sequence can break the rules: cut short, longer than needed,
// a surrogate, or beyond the last code point. The last case starts with a valid character and
// fails at its final byte, so the check has to read to the end.
INSTANTIATE_TEST_SUITE_P(
    TextCodec, TextCodecDetect,
    testing::Values(DetectCase{"empty", QByteArray(), TextEncoding::Utf8},
                    DetectCase{"ascii", QByteArray("[common]\r\neditor=x\r\n"), TextEncoding::Utf8},
                    DetectCase{"nulByte", QByteArray("a\0b", 3), TextEncoding::Utf8},
                    DetectCase{"utf8Umlaut", QByteArray("M\xC3\xBCller"), TextEncoding::Utf8},
                    DetectCase{"utf8Euro", QByteArray("\xE2\x82\xAC"), TextEncoding::Utf8},
                    DetectCase{"utf8FourBytes", QByteArray("\xF0\x9F\x8E\xB1"), TextEncoding::Utf8},
                    DetectCase{"utf8Highest", QByteArray("\xF4\x8F\xBF\xBF"), TextEncoding::Utf8},
                    DetectCase{"cp1252Umlaut", QByteArray("M\xFCller"), TextEncoding::Windows1252},
                    DetectCase{"loneContinuation", QByteArray("\x80"), TextEncoding::Windows1252},
                    DetectCase{"truncatedAtEnd", QByteArray("ab\xC3"), TextEncoding::Windows1252},
                    DetectCase{"truncatedThreeBytes", QByteArray("\xE2\x82"), TextEncoding::Windows1252},
                    DetectCase{"overlongTwoBytes", QByteArray("\xC0\xAF"), TextEncoding::Windows1252},
                    DetectCase{"overlongThreeBytes", QByteArray("\xE0\x80\xAF"), TextEncoding::Windows1252},
                    DetectCase{"overlongFourBytes", QByteArray("\xF0\x80\x80\xAF"), TextEncoding::Windows1252},
                    DetectCase{"surrogate", QByteArray("\xED\xA0\x80"), TextEncoding::Windows1252},
                    DetectCase{"aboveUnicode", QByteArray("\xF4\x90\x80\x80"), TextEncoding::Windows1252},
                    DetectCase{"byteFF", QByteArray("\xFF"), TextEncoding::Windows1252},
                    DetectCase{"validThenInvalid", QByteArray("\xC3\xBC x \xFC"), TextEncoding::Windows1252}),
    [](const testing::TestParamInfo<DetectCase> &info) { return std::string(info.param.name); });

TEST(TextCodec, DecodesWindows1252HighBytesToTheirCodePoints)
{
    struct Case {
        unsigned char byte;
        char32_t codePoint;
    };
    // From 0xA0 on, the bytes listed equal their code points. Below that most go elsewhere, such
    // as 0x80 to 0x20AC, so a plain Latin-1 conversion would fail here.
    const Case cases[] = {
        {0x80, 0x20AC},
        {0x82, 0x201A},
        {0x8A, 0x0160},
        {0x8C, 0x0152},
        {0x8E, 0x017D},
        {0x93, 0x201C},
        {0x96, 0x2013},
        {0x99, 0x2122},
        {0x9F, 0x0178},
        {0xA0, 0x00A0},
        {0xC4, 0x00C4},
        {0xDF, 0x00DF},
        {0xFC, 0x00FC},
        {0xFF, 0x00FF},
        // the undefined bytes keep their C1 code point
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const Case &c : cases) {
        // Cast to int so that a failure shows the byte as a number and not as a character.
        SCOPED_TRACE(int(c.byte));
        // a lone high byte is never valid UTF-8, so the whole text is Windows-1252
        const QString text = ui::decodeText(QByteArray(1, char(c.byte)));
        // Stops the test on failure, since at(0) needs a character to be there.
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(char32_t(text.at(0).unicode()), c.codePoint);
    }
}

TEST(TextCodec, EveryWindows1252ByteSurvivesARoundTrip)
{
    TextEncoding detected = TextEncoding::Utf8;
    const QString text = ui::decodeText(allBytes(), &detected);
    // In rising order 0x80 follows 0x7F with no lead byte, so the input is not valid UTF-8. If it
    // were taken as such, the round trip below would test the wrong table.
    ASSERT_EQ(detected, TextEncoding::Windows1252);
    // One character for each byte, including the zero byte and the undefined ones; a dropped byte
    // would show here first.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ui::encodeText(text, TextEncoding::Windows1252), allBytes());
}

TEST(TextCodec, DecodesUtf8AndDropsOneByteOrderMark)
{
    EXPECT_EQ(ui::decodeText(QByteArray("M\xC3\xBCller")), QStringLiteral("Müller"));

    const QByteArray withBom("\xEF\xBB\xBF[a]");
    EXPECT_TRUE(ui::hasUtf8Bom(withBom));
    EXPECT_EQ(ui::decodeText(withBom), QStringLiteral("[a]"));

    // only the first mark is the file's; a second one is text and must be kept
    const QString twice = ui::decodeText(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"));
    // Six bytes of marks go in: the first three are dropped, the other three become the character
    // U+FEFF.
    EXPECT_EQ(twice, QString(QChar(0xFEFF)) + u'x');

    EXPECT_FALSE(ui::hasUtf8Bom(QByteArray("[a]")));
    // a mark in front of bytes that are no UTF-8 belongs to a Windows-1252 text
    EXPECT_FALSE(ui::hasUtf8Bom(QByteArray("\xEF\xBB\xBF\xFC")));
    // Since the text is not UTF-8, nothing is dropped: the three bytes of the mark turn into three
    // characters, followed by the ü.
    EXPECT_EQ(ui::decodeText(QByteArray("\xEF\xBB\xBF\xFC")), QStringLiteral("ï»¿ü"));
}

TEST(TextCodec, KeepsNulCharacters)
{
    // The length is given because QByteArray would otherwise end the literal at its zero byte and
    // keep only the a.
    const QString text = ui::decodeText(QByteArray("a\0b", 3));
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text.at(1), QChar(0));
}

TEST(TextCodec, EncodesWindows1252WithQuestionMarksForTheRest)
{
    struct Case {
        const char *name;
        QString text;
        QByteArray expected;
    };
    // A character without a Windows-1252 byte becomes one question mark, even if it takes two
    // UTF-16 units. U+0080 is such a character because byte 0x80 belongs to the euro sign, while
    // U+0081 passes since its byte is otherwise undefined.
    const Case cases[] = {
        {"ascii", QStringLiteral("spiel-1=1 2"), QByteArray("spiel-1=1 2")},
        {"umlauts", QStringLiteral("Müller Ärger ß"), QByteArray("M\xFCller \xC4rger \xDF")},
        {"high table", QStringLiteral("€Š‚ž™Ÿ"), QByteArray("\x80\x8A\x82\x9E\x99\x9F")},
        {"undefined bytes", QString(QChar(0x81)) + QChar(0x9D), QByteArray("\x81\x9D")},
        {"C1 without a byte", QString(QChar(0x80)), QByteArray("?")},
        {"greek", QStringLiteral("aΩb"), QByteArray("a?b")},
        {"surrogate pair is one character", QStringLiteral("x🎱y"), QByteArray("x?y")},
        {"lone surrogate", QString(QChar(0xD800)) + u'z', QByteArray("?z")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::encodeText(c.text, TextEncoding::Windows1252), c.expected);
    }
}

TEST(TextCodec, EncodesUtf8)
{
    // The expected bytes begin with the M, so encoding adds no byte order mark.
    EXPECT_EQ(ui::encodeText(QStringLiteral("Müller €"), TextEncoding::Utf8), QByteArray("M\xC3\xBCller \xE2\x82\xAC"));
}

TEST(TextCodec, SplitsLinesAtEveryKindOfLineBreak)
{
    struct Case {
        const char *name;
        QString text;
        QStringList expected;
    };
    const auto s = [](const char *text) { return QString::fromLatin1(text); };
    // A CR directly before an LF forms one break with it; otherwise each counts alone. So a CR CR
    // LF b has two breaks and gives a, an empty line and b. A break at the very end opens no
    // further line: an empty text has no lines, a single break gives one empty line.
    const Case cases[] = {
        {"empty", QString(), {}},
        {"no break", s("a"), {s("a")}},
        {"crlf", s("a\r\nb\r\n"), {s("a"), s("b")}},
        {"lf without final break", s("a\nb"), {s("a"), s("b")}},
        {"lone cr", s("a\rb\r"), {s("a"), s("b")}},
        {"mixed", s("a\r\nb\nc\rd"), {s("a"), s("b"), s("c"), s("d")}},
        {"blank lines kept", s("a\r\n\r\nb\n\nc"), {s("a"), QString(), s("b"), QString(), s("c")}},
        {"cr cr lf", s("a\r\r\nb"), {s("a"), QString(), s("b")}},
        {"lf cr is two breaks", s("a\n\rb"), {s("a"), QString(), s("b")}},
        {"only a break", s("\r\n"), {QString()}},
        {"trailing blanks kept", s(" a \t\r\n"), {s(" a \t")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Qt treats null and empty strings as equal, so QString() in the table matches an empty
        // line of either kind.
        EXPECT_EQ(ui::splitLines(c.text), c.expected);
    }
}

} // namespace
