/*
 * Checks how ini text is parsed, edited and written to disk, and how a file is replaced without
 * losing its old content when the write fails. The parsing and editing tests work on text in
 * memory and compare values, entries and the resulting lines. The file tests share a fixture that
 * gives each test its own temporary folder, and they compare raw bytes, so encoding and line
 * breaks count too. Failures are produced either by a lowered file size limit or by a hook called
 * at the steps of a write. The last tests settle which leftover temporary files a cleanup may
 * delete.
 */
#include "../test_files.h"
#include "ui/inifile.h"

#include "ui/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using ui::IniFile;
using ui::TextEncoding;

namespace {

// Takes each byte as one character, so it suits plain ASCII only. Texts with umlauts go through
// QStringLiteral or fromUtf8 in this file.
QString s(const char *latin1) { return QString::fromLatin1(latin1); }

using testfiles::readBytes;
using testfiles::writeBytes;

// The messages of a failed write; kept: the file was there before and stays as it was.
QString cannotWriteText(const QString &file, bool kept)
{
    // The wording for a file that cannot be opened or put in place. The second sentence tells the
    // user whether an older file survives.
    return s("nach ") + file + s(" kann nicht geschrieben werden\r\n")
           + QString::fromUtf8(kept ? "Die bisherige Datei bleibt unverändert." : "Es wurde keine Datei angelegt.");
}

// The wording for a failure while the content is being written or flushed, after the file could be
// opened. The whole text is compared, down to the semicolon and the small letter after it.
QString writeFaultText(const QString &file, bool kept)
{
    return s("E/A-Fehler 101\r\nDie Datei ") + file + s(" konnte nicht geschrieben werden; ")
           + QString::fromUtf8(kept ? "die bisherige Datei bleibt unverändert." : "es wurde keine Datei angelegt.");
}

// The object gets its text directly and has no file name, so a test may call saveAs on it but not
// save.
IniFile fromText(const char *text)
{
    IniFile ini;
    ini.setText(QString::fromUtf8(text));
    return ini;
}

// ---- reading rules ----

struct ReadCase {
    // Also becomes the test's name through the generator at the end of the list, so it must be
    // unique there and consist of letters, digits or underscores.
    const char *name;
    const char *text;
    const char *section;
    const char *key;
    const char *expected; // "<def>" when the default comes back
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FollowsTheProfileRules)
{
    const ReadCase &c = GetParam();
    const IniFile ini = fromText(c.text);
    const QString def = s("<def>");
    const QString section = QString::fromUtf8(c.section);
    const QString key = QString::fromUtf8(c.key);
    EXPECT_EQ(ini.readString(section, key, def), QString::fromUtf8(c.expected));
    // An empty value counts as a present key. In emptyValueIsNotTheDefault the expected text is
    // "", so hasKey must be true although readString returns nothing visible.
    EXPECT_EQ(ini.hasKey(section, key), std::string(c.expected) != "<def>");
}

// Names match without regard to case and surrounding blanks, and the first match wins for sections
// and keys alike. A value starts after the first equals sign, is trimmed, and then loses one pair
// of matching quotes: ""x"" becomes "x", while "x' stays whole. A '#' is part of the key, so
// #spiel-1 never answers for spiel-1. A header's name ends at its first closing bracket, which
// makes [a]b] section a.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniRead,
    testing::Values(ReadCase{"plain", "[a]\nk=v", "a", "k", "v"},
                    ReadCase{"missingSection", "[a]\nk=v", "b", "k", "<def>"},
                    ReadCase{"missingKey", "[a]\nk=v", "a", "j", "<def>"},
                    ReadCase{"emptyValueIsNotTheDefault", "[a]\nk=", "a", "k", ""},
                    ReadCase{"blankValueIsEmpty", "[a]\nk=  \t ", "a", "k", ""},
                    ReadCase{"sectionCase", "[Common]\nk=v", "COMMON", "k", "v"},
                    ReadCase{"keyCase", "[a]\nEditor=v", "a", "eDITOR", "v"},
                    ReadCase{"umlautCaseSameLength", "[Ärger]\nÜbel=v", "ärger", "übel", "v"},
                    ReadCase{"firstSectionWins", "[a]\nk=1\n[A]\nk=2\nj=3", "a", "k", "1"},
                    ReadCase{"laterDuplicateSectionIsNotRead", "[a]\nk=1\n[A]\nk=2\nj=3", "a", "j", "<def>"},
                    ReadCase{"firstKeyWins", "[a]\nk=1\nK=2", "a", "k", "1"},
                    ReadCase{"keyOfNextSectionNotFound", "[a]\n[b]\nk=1", "a", "k", "<def>"},
                    ReadCase{"keyBeforeAnySection", "k=1\n[a]\nj=2", "", "k", "<def>"},
                    ReadCase{"emptySectionName", "k=1\n[]\nk=2", "", "k", "2"},
                    ReadCase{"headerTrimmed", "  [ common ] junk\nk=v", "common", "k", "v"},
                    ReadCase{"headerEndsAtFirstBracket", "[a]b]\nk=v", "a", "k", "v"},
                    ReadCase{"requestedNamesTrimmed", "[a]\nk=v", " a ", "\tk ", "v"},
                    ReadCase{"blanksAroundKeyAndValue", "[a]\n \t k \t=  \t v w \t", "a", "k", "v w"},
                    ReadCase{"valueAfterFirstEquals", "[a]\nk = x=y", "a", "k", "x=y"},
                    ReadCase{"doubleQuotes", "[a]\nk=\"  x  \"", "a", "k", "  x  "},
                    ReadCase{"singleQuotes", "[a]\nk='x'", "a", "k", "x"},
                    ReadCase{"quotesAfterTrimming", "[a]\nk=  \"x\"  ", "a", "k", "x"},
                    ReadCase{"onePairOnly", "[a]\nk=\"\"x\"\"", "a", "k", "\"x\""},
                    ReadCase{"emptyQuotes", "[a]\nk=\"\"", "a", "k", ""},
                    ReadCase{"mismatchedQuotesKept", "[a]\nk=\"x'", "a", "k", "\"x'"},
                    ReadCase{"singleQuoteCharKept", "[a]\nk=\"", "a", "k", "\""},
                    ReadCase{"innerQuotesKept", "[a]\nk=a \"b\" c", "a", "k", "a \"b\" c"},
                    ReadCase{"hashLineIsNoKey", "[s]\n#spiel-1-vollsystem-6aus10=  1  2", "s",
                             "spiel-1-vollsystem-6aus10", "<def>"},
                    ReadCase{"hashLineBeforeRealKey", "[s]\n#spiel-1=9\nspiel-1= 1 2", "s", "spiel-1", "1 2"},
                    ReadCase{"hashWithBlank", "[s]\n# spiel-1=9", "s", "spiel-1", "<def>"},
                    ReadCase{"lineWithoutEqualsIgnored", "[a]\nk\njunk line\nk=v", "a", "k", "v"},
                    ReadCase{"blankLinesInside", "[a]\n\n\nk=v\n\n", "a", "k", "v"},
                    ReadCase{"headerLikeValue", "[a]\nk=[b]\n[b]\nk=2", "b", "k", "2"},
                    ReadCase{"crlf", "[a]\r\nk=v\r\n", "a", "k", "v"},
                    ReadCase{"loneCr", "[a]\rk=v\r[b]\rk=w", "b", "k", "w"},
                    ReadCase{"mixedBreaks", "[a]\r\nx=1\ny=2\rk=v\n", "a", "k", "v"}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(IniRead, CutsValuesTo2047Characters)
{
    struct Case {
        const char *name;
        QString value;
        QString expected;
    };
    // The quoted case holds 2049 characters in the file. Removing the quotes first leaves 2047 and
    // nothing is cut; cutting first would lose text and leave an opening quote behind.
    const QString x2047(2047, u'x');
    const Case cases[] = {
        {"exactly the limit", x2047, x2047},
        {"one more", x2047 + u'y', x2047},
        {"long", QString(5000, u'z'), QString(2047, u'z')},
        {"quotes go before the cut", u'"' + x2047 + u'"', x2047},
        {"blanks go before the cut", s("   ") + x2047 + s("   "), x2047},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini;
        ini.setText(s("[a]\nk=") + c.value);
        EXPECT_EQ(ini.readString(s("a"), s("k"), QString()), c.expected);
        // The list of entries must apply the same limit as readString, since callers may read a
        // section either way.
        ASSERT_EQ(ini.entries(s("a")).size(), 1u);
        EXPECT_EQ(ini.entries(s("a")).front().value, c.expected);
    }
}

TEST(IniRead, KeepsNulCharactersInValues)
{
    IniFile ini;
    // The length is given because the conversion would otherwise end at the NUL: three for the
    // header, a line break, k, =, x, the NUL, y and the last line break make 10.
    ini.setText(QString::fromUtf8("[a]\nk=x\0y\n", 10));
    const QString value = ini.readString(s("a"), s("k"), QString());
    ASSERT_EQ(value.size(), 3);
    EXPECT_EQ(value.at(1), QChar(0));
}

// ---- sections and entries ----

TEST(IniEntries, ListsTheKeyLinesOfTheFirstSectionInFileOrder)
{
    // Unlike readString, entries reports repeated keys and '#' lines with an equals sign as well.
    // Only the blank line and the line without an equals sign drop out, and the later [ARCHIV1]
    // adds nothing, which leaves three entries.
    const IniFile ini = fromText("[archiv1]\r\n"
                                 "save-01.01.2026-10:00:00= 3 12 17\r\n"
                                 "no key here\r\n"
                                 "save-01.01.2026-10:00:00=dup\r\n"
                                 "\r\n"
                                 "#c = \"quoted\" \r\n"
                                 "[other]\r\n"
                                 "q=1\r\n"
                                 "[ARCHIV1]\r\n"
                                 "late=1\r\n");
    const auto entries = ini.entries(s("Archiv1"));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, s("save-01.01.2026-10:00:00"));
    EXPECT_EQ(entries[0].value, s("3 12 17"));
    // rawValue is what follows the equals sign, untouched, while value has blanks and quotes
    // removed. The leading blank shows the difference.
    EXPECT_EQ(entries[0].rawValue, s(" 3 12 17"));
    EXPECT_EQ(entries[1].key, s("save-01.01.2026-10:00:00"));
    EXPECT_EQ(entries[1].value, s("dup"));
    EXPECT_EQ(entries[2].key, s("#c"));
    EXPECT_EQ(entries[2].value, s("quoted"));
    EXPECT_EQ(entries[2].rawValue, s(" \"quoted\" "));

    EXPECT_TRUE(ini.entries(s("missing")).empty());
    // A section that exists without keys gives the same empty list as a missing one; hasSection
    // tells the two apart.
    EXPECT_TRUE(fromText("[empty]\n[next]\nk=1").entries(s("empty")).empty());
}

TEST(IniEntries, ListsSectionsInFileOrderOnceEach)
{
    const IniFile ini = fromText("k=1\n[b]\n[ A ]\nx=1\n[a]\n[c]\n[B]");
    // Each name keeps the trimmed spelling of its first header, so [ A ] is listed as A and the
    // later [a] and [B] are dropped. The key before the first header creates no section.
    EXPECT_EQ(ini.sections(), (QStringList{s("b"), s("A"), s("c")}));
    EXPECT_TRUE(ini.hasSection(s("C")));
    EXPECT_FALSE(ini.hasSection(s("d")));
    EXPECT_TRUE(IniFile().sections().isEmpty());
}

// ---- writing ----

struct WriteCase {
    const char *name;
    const char *before;
    // Applied in order to the same object. The values are read back only after the last write, so
    // a case must not write one key twice with different values.
    std::vector<std::array<const char *, 3>> writes; // section, key, value
    const char *after;                               // text(), lines joined by CR LF
    bool readBack = true;                            // false where reading trims the written value
};

void PrintTo(const WriteCase &c, std::ostream *os) { *os << c.name; }

class IniWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, KeepsEveryOtherLine)
{
    const WriteCase &c = GetParam();
    IniFile ini = fromText(c.before);
    for (const auto &w : c.writes)
        ini.writeString(s(w[0]), s(w[1]), s(w[2]));
    // text() ends each line with CR LF whatever breaks the input had, including a last line that
    // had none.
    EXPECT_EQ(ini.text(), s(c.after));
    for (const auto &w : c.writes) {
        // The flag belongs to the whole case, so one value that reading would trim or unquote
        // turns the check off for its other writes too.
        if (!c.readBack)
            break;
        SCOPED_TRACE(w[1]);
        EXPECT_EQ(ini.readString(s(w[0]), s(w[1]), s("<def>")), s(w[2]));
    }
}

// A found key has its whole line replaced: "  K = old " turns into k=new, with the caller's
// spelling. A new key goes below the last line of the section that holds an equals sign. In
// afterLastKeyLine that is #off=7, so the blank line and the note stay beneath the new line, next
// to the header they precede. A missing section is appended at the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniWrite,
    testing::Values(
        WriteCase{"inPlace",
                  "; banner\n[a]\nx=1\n  K = old \ny=2\n",
                  {{"a", "k", "new"}},
                  "; banner\r\n[a]\r\nx=1\r\nk=new\r\ny=2\r\n"},
        WriteCase{"firstOfDuplicateKeys", "[a]\nk=1\nk=2", {{"A", "K", "3"}}, "[a]\r\nK=3\r\nk=2\r\n"},
        WriteCase{"firstOfDuplicateSections",
                  "[a]\nk=1\n[b]\n[A]\nj=1",
                  {{"a", "j", "2"}},
                  "[a]\r\nk=1\r\nj=2\r\n[b]\r\n[A]\r\nj=1\r\n"},
        WriteCase{"afterLastKeyLine",
                  "[a]\nk=1\n#off=7\n\n# note\n[b]\nk=1",
                  {{"a", "new", "v"}},
                  "[a]\r\nk=1\r\n#off=7\r\nnew=v\r\n\r\n# note\r\n[b]\r\nk=1\r\n"},
        WriteCase{"sectionWithoutKeys", "[a]\n\n[b]", {{"a", "k", "v"}}, "[a]\r\nk=v\r\n\r\n[b]\r\n"},
        WriteCase{"lastSectionOfFile", "[a]\nk=1\n\n", {{"a", "j", "2"}}, "[a]\r\nk=1\r\nj=2\r\n\r\n"},
        WriteCase{"newSectionAtEnd",
                  "top\n[a]\nk=1\n# end",
                  {{"b", "k", "v"}},
                  "top\r\n[a]\r\nk=1\r\n# end\r\n[b]\r\nk=v\r\n"},
        WriteCase{
            "emptyFile", "", {{"common", "editor", "/usr/bin/xdg-open"}}, "[common]\r\neditor=/usr/bin/xdg-open\r\n"},
        WriteCase{"keyBeforeAnySectionUntouched", "k=1\n[a]", {{"a", "k", "2"}}, "k=1\r\n[a]\r\nk=2\r\n"},
        WriteCase{"commentedKeyUntouched",
                  "[s]\n#spiel-1=1 2\n",
                  {{"s", "spiel-1", "3 4"}},
                  "[s]\r\n#spiel-1=1 2\r\nspiel-1=3 4\r\n"},
        WriteCase{"valueWrittenAsGiven", "[a]\nk=1", {{"a", "k", "  \"x\" "}}, "[a]\r\nk=  \"x\" \r\n", false},
        WriteCase{"emptyValue", "[a]\nk=1", {{"a", "k", ""}}, "[a]\r\nk=\r\n"},
        // inserting lines moves the later headers; each later write must still land right
        WriteCase{"manyWrites",
                  "[a]\nk=1\n[b]\nj=1\n[c]\nm=1\n[B]\nj=9",
                  {{"a", "n", "2"},
                   {"b", "o", "3"},
                   {"c", "m", "4"},
                   {"d", "z", "5"},
                   {"a", "p", "6"},
                   {"d", "y", "7"},
                   {"b", "j", "8"}},
                  "[a]\r\nk=1\r\nn=2\r\np=6\r\n[b]\r\nj=8\r\no=3\r\n[c]\r\nm=4\r\n[B]\r\nj=9\r\n"
                  "[d]\r\nz=5\r\ny=7\r\n"}),
    [](const testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

TEST(IniWrite, KeyThatLooksLikeAHeaderKeepsTheIndexRight)
{
    // Inserting one line moves [b] from line index 2 to 3. A stored position that did not move
    // along would make the reads and writes for b land on the wrong line.
    IniFile ini = fromText("[a]\nk=1\n[b]\nk=2");
    ini.writeString(s("a"), s("[x"), s("v")); // this line now opens a section of its own
    // The written line is [x=v. It counts as a header because of its bracket, despite the equals
    // sign, and with no closing bracket the name runs to the end of the line.
    EXPECT_EQ(ini.sections(), (QStringList{s("a"), s("x=v"), s("b")}));
    EXPECT_EQ(ini.readString(s("b"), s("k"), QString()), s("2"));
    ini.writeString(s("b"), s("j"), s("3"));
    EXPECT_EQ(ini.text(), s("[a]\r\nk=1\r\n[x=v\r\n[b]\r\nk=2\r\nj=3\r\n"));
}

TEST(IniWrite, IndexStaysInStepWithTheLines)
{
    // After every write the object must answer like one freshly read from its own text.
    IniFile ini = fromText("k=0\n[a]\nx=1\n\n[B]\n# c\ny=2\n[A]\nx=9\nz=9\n[c]");
    const char *sections[] = {"a", "A", "b", "c", "d", "e"};
    const char *keys[] = {"x", "X", "y", "z", "w"};
    // A fixed seed repeats the same writes on each run of a build, so a failing step can be looked
    // at again.
    quint32 seed = 7;
    const auto next = [&seed](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper half of the seed, because the low bits of such a generator repeat after
        // very few steps.
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        ini.writeString(s(sections[next(6)]), s(keys[next(5)]), QString::number(step));
        // Built from the text alone, this object has fresh positions. Any difference from ini
        // means that an earlier insertion left ini's own bookkeeping behind.
        IniFile fresh;
        fresh.setText(ini.text());
        ASSERT_EQ(ini.sections(), fresh.sections());
        for (const char *section : sections) {
            ASSERT_EQ(ini.entries(s(section)).size(), fresh.entries(s(section)).size());
            for (const char *key : keys)
                ASSERT_EQ(ini.readString(s(section), s(key), s("-")), fresh.readString(s(section), s(key), s("-")));
        }
    }
    // The two defaults differ on purpose: the results are equal only if the key was really written
    // during the loop and is found in either case.
    EXPECT_EQ(ini.readString(s("e"), s("w"), s("-")), ini.readString(s("E"), s("W"), s("+")));
}

// ---- files ----

class IniFiles : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test writes to paths under a
    // folder that was never created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(s(name)); }

    // Removes the folder and its content when the test ends, provided its permissions still allow
    // that.
    QTemporaryDir m_dir;
};

TEST_F(IniFiles, Windows1252FileIsReadAndWrittenBackByteForByte)
{
    const QString fixture = s(KK_TEST_DATA "/ini/cp1252.ini");
    const QByteArray original = readBytes(fixture);
    // Makes sure the fixture itself still holds the single bytes FC and F6. An editor that had
    // converted it to UTF-8 would make the rest of the test meaningless.
    ASSERT_TRUE(original.contains("M\xFCller J\xF6rg"));

    IniFile ini(fixture);
    EXPECT_EQ(ini.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(ini.readString(s("schein-1"), s("name"), QString()), QStringLiteral("Müller Jörg"));
    EXPECT_EQ(ini.readString(s("schein-2"), s("name"), QString()), QStringLiteral("Straße €"));
    EXPECT_EQ(ini.readString(s("schein-1"), s("spiel-2"), s("<def>")), s("<def>"));

    const QString copy = path("copy.src");
    ini.saveAs(copy);
    // Equal bytes also mean that an untouched line keeps its blanks and quotes; only the parsed
    // value is trimmed.
    EXPECT_EQ(readBytes(copy), original);
    EXPECT_EQ(ini.fileName(), fixture); // saveAs leaves the object's own file alone

    ini.writeString(s("schein-2"), s("name"), QStringLiteral("Jürgen €"));
    ini.saveAs(copy);
    QByteArray expected = original;
    // The literal is split after DF because a hex escape takes in as many hex digits as follow,
    // and the e of "Straße" is one. The new value has no quotes, since writeString stores just
    // what it is given.
    expected.replace("name=\"Stra\xDF"
                     "e \x80\"",
                     "name=J\xFCrgen \x80");
    EXPECT_EQ(readBytes(copy), expected);
}

TEST_F(IniFiles, Windows1252FileTakesUtf8WhenATextDoesNotFit)
{
    const QString fixture = s(KK_TEST_DATA "/ini/cp1252.ini");
    IniFile ini(fixture);
    ASSERT_EQ(ini.encoding(), TextEncoding::Windows1252);
    // Windows-1252 has ö and ó but neither Ł nor ź, so this one value cannot be stored in the
    // file's present encoding.
    const QString lodz = QStringLiteral("/home/jörg/Łódź/tessaro.src");
    ini.writeString(s("common"), s("srcfile"), lodz);

    const QString copy = path("copy.ini");
    ini.saveAs(copy);

    const QByteArray bytes = readBytes(copy);
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_TRUE(bytes.contains("M\xC3\xBCller J\xC3\xB6rg")) << "the other lines go to UTF-8 as well";
    // Loading again shows that the encoding is recognised from the bytes alone, without help from
    // the object that wrote them.
    IniFile back(copy);
    EXPECT_EQ(back.encoding(), TextEncoding::Utf8);
    EXPECT_EQ(back.readString(s("common"), s("srcfile"), QString()), lodz);
    EXPECT_EQ(back.readString(s("schein-1"), s("name"), QString()), QStringLiteral("Müller Jörg"));
    EXPECT_EQ(back.readString(s("schein-2"), s("name"), QString()), QStringLiteral("Straße €"));
}

TEST_F(IniFiles, Utf8FileStaysUtf8)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"plain", QByteArray("[a]\r\nname=M\xC3\xBCller\r\n")},
        {"with byte order mark", QByteArray("\xEF\xBB\xBF[a]\r\nname=M\xC3\xBCller\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("utf8.ini");
        writeBytes(file, c.bytes);
        IniFile ini(file);
        EXPECT_EQ(ini.encoding(), TextEncoding::Utf8);
        EXPECT_EQ(ini.readString(s("a"), s("name"), QString()), QStringLiteral("Müller"));
        ini.save();
        // With the byte order mark, this proves two things: the mark is not read as part of the
        // first line, or section a would not be found, and it is put back on saving.
        EXPECT_EQ(readBytes(file), c.bytes);

        ini.writeString(s("a"), s("ort"), QStringLiteral("Köln"));
        ini.save();
        EXPECT_EQ(readBytes(file), c.bytes + QByteArray("ort=K\xC3\xB6ln\r\n"));
    }
}

TEST_F(IniFiles, SavingWritesCrLfAndAFinalLineBreak)
{
    const QString file = path("lf.ini");
    // Holds all three kinds of line break. CR LF counts as one, so the LF after it makes a blank
    // line, and the input comes out as five lines.
    writeBytes(file, QByteArray("[a]\nk=1\rj=2\r\n\n# x"));
    IniFile ini(file);
    ini.save();
    EXPECT_EQ(readBytes(file), QByteArray("[a]\r\nk=1\r\nj=2\r\n\r\n# x\r\n"));
}

TEST_F(IniFiles, MissingFileLoadsEmptyAndIsCreatedOnSave)
{
    const QString file = path("tessaro.ini");
    IniFile ini;
    // Gives the object old content, so that a load that finds no file is seen to clear it and not
    // merely return false.
    ini.setText(s("[old]\nk=1"));
    EXPECT_FALSE(ini.load(file));
    EXPECT_TRUE(ini.lines().isEmpty());
    EXPECT_FALSE(ini.hasSection(s("old")));
    // The name is kept although nothing was read, since the save below has to know which file to
    // create.
    EXPECT_EQ(ini.fileName(), file);
    EXPECT_EQ(ini.encoding(), TextEncoding::Utf8);

    ini.writeString(s("show"), s("details"), s("6E"));
    ini.save();
    EXPECT_EQ(readBytes(file), QByteArray("[show]\r\ndetails=6E\r\n"));
}

TEST_F(IniFiles, LoadingAfterAWindows1252FileForgetsItsEncoding)
{
    const QString latin = path("latin.ini");
    const QString empty = path("empty.ini");
    // A lone FC byte is not valid UTF-8, which is what makes the loader choose Windows-1252.
    writeBytes(latin, QByteArray("[a]\r\nk=\xFC\r\n"));
    writeBytes(empty, QByteArray());
    IniFile ini(latin);
    ASSERT_EQ(ini.encoding(), TextEncoding::Windows1252);
    // An existing empty file counts as loaded, unlike a missing one. It has no bytes to judge by,
    // so the encoding must go back to UTF-8 and the ü is saved as two bytes.
    EXPECT_TRUE(ini.load(empty));
    EXPECT_EQ(ini.encoding(), TextEncoding::Utf8);
    ini.writeString(s("a"), s("k"), QStringLiteral("ü"));
    ini.save();
    EXPECT_EQ(readBytes(empty), QByteArray("[a]\r\nk=\xC3\xBC\r\n"));
}

TEST_F(IniFiles, DirectoryIsNoFile)
{
    IniFile ini;
    // A folder is treated like a missing file: the result is false and no exception is raised.
    EXPECT_FALSE(ini.load(m_dir.path()));
    EXPECT_TRUE(ini.lines().isEmpty());
}

TEST_F(IniFiles, BinaryJunkLoadsWithoutHarm)
{
    QByteArray junk;
    quint32 seed = 12345;
    for (int i = 0; i < 64 * 1024; ++i) {
        seed = seed * 1103515245u + 12345u;
        junk.append(char(seed >> 24));
    }
    // The leading line break ends whatever line the junk stopped in, so the header starts a line
    // of its own. The length 19 is needed because the text contains a NUL.
    junk.append(QByteArray("\n[sect]\nkey=\0value\n", 19));
    const QString file = path("junk.bin");
    writeBytes(file, junk);

    IniFile ini;
    ASSERT_TRUE(ini.load(file));
    EXPECT_EQ(ini.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(ini.readString(s("sect"), s("key"), QString()), QString(QChar(0)) + s("value"));
    // The names come from random bytes. The results do not matter, only that listing each section
    // finishes.
    for (const QString &name : ini.sections())
        ini.entries(name);
    ini.writeString(s("sect"), s("key"), s("x"));
    // Saved and loaded once more, the junk around it must not keep the key from being found.
    ini.saveAs(path("junk.out"));
    EXPECT_TRUE(IniFile(path("junk.out")).hasKey(s("sect"), s("key")));
}

TEST_F(IniFiles, LargeSectionsAreRead)
{
    QByteArray bytes("[archiv1]\r\n");
    for (int i = 0; i < 20000; ++i)
        bytes += "save-" + QByteArray::number(i) + "= 1  2  3  4  5  6  7\r\n";
    for (int n = 1; n <= 100; ++n)
        bytes += "[schein-" + QByteArray::number(n) + "]\r\ntyp=normal\r\n";
    const QString file = path("big.arch");
    writeBytes(file, bytes);

    IniFile ini(file);
    const auto rows = ini.entries(s("archiv1"));
    ASSERT_EQ(rows.size(), 20000u);
    EXPECT_EQ(rows.back().key, s("save-19999"));
    // The archive section plus the hundred tickets make 101.
    EXPECT_EQ(ini.sections().size(), 101);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(ini.readString(s("schein-") + QString::number(n), s("typ"), QString()), s("normal"));
    // Inserts a line near the top and moves the headers of the hundred later sections. The last of
    // them is then read, where a wrong shift would show.
    ini.writeString(s("archiv1"), s("save-x"), s("1"));
    EXPECT_EQ(ini.readString(s("schein-100"), s("typ"), QString()), s("normal"));
}

// ---- write failures ----

void expectCannotWrite(const IniFile &ini, const QString &target)
{
    // Catches the exception by hand instead of using EXPECT_THROW, because the message is checked
    // too. The targets passed in have no earlier file, hence false for kept.
    try {
        ini.saveAs(target);
        ADD_FAILURE() << "no IoError for " << target.toStdString();
    } catch (const ui::IoError &error) {
        EXPECT_EQ(error.text(), cannotWriteText(target, false));
    }
}

TEST_F(IniFiles, UnwritableTargetsRaiseIoError)
{
    const IniFile ini = fromText("[a]\nk=1");
    expectCannotWrite(ini, path("no/such/dir/tessaro.ini"));
    expectCannotWrite(ini, m_dir.path()); // a directory
    // The folder must still be a folder after the failed attempt to write over it.
    EXPECT_TRUE(QFileInfo(m_dir.path()).isDir());
    EXPECT_THROW(IniFile().save(), ui::IoError); // no file name at all
}

TEST_F(IniFiles, SaveRaisesIoErrorForItsOwnFile)
{
    const QString file = path("gone/tessaro.ini");
    // Opening a path in a folder that does not exist raises nothing and remembers the name; the
    // error comes only with save.
    IniFile ini(file);
    ini.writeString(s("a"), s("k"), s("1"));
    try {
        ini.save();
        ADD_FAILURE() << "no IoError";
    } catch (const ui::IoError &error) {
        EXPECT_EQ(error.text(), cannotWriteText(file, false));
    }
}

// Runs fn with the process's file size limit at limit bytes: writes beyond it fail as on a
// full disk, for root as well. Returns the IoError fn raised, if any.
std::optional<ui::IoError> underFileSizeLimit(rlim_t limit, const std::function<void()> &fn)
{
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0) {
        ADD_FAILURE() << "getrlimit";
        return std::nullopt;
    }
    rlimit small = saved;
    // Lowers only the soft limit. The hard limit stays, so an ordinary user may raise the soft one
    // again afterwards.
    small.rlim_cur = limit;
    // Going over the limit sends SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error that the code under test can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    std::optional<ui::IoError> raised;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
        ADD_FAILURE() << "setrlimit";
    } else {
        try {
            fn();
        } catch (const ui::IoError &e) {
            raised = e;
        }
        // Put back at once, since the limit holds for the whole process and would also hit other
        // files the test program writes.
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, oldHandler);
    return raised;
}

TEST_F(IniFiles, FailedWriteLeavesTheOldFileIntact)
{
    const QString file = path("tessaro.arch");
    const QByteArray old("[archiv1]\r\nsave-1=old\r\n");
    writeBytes(file, old);
    IniFile ini(file);
    ini.writeString(s("archiv1"), s("save-2"), QString(1000, u'x'));
    // Spreads about 1 MB over ten sections, far beyond the limit of 64 KiB, so the write breaks
    // off partway through the content.
    for (int i = 0; i < 1000; ++i)
        ini.writeString(s("archiv") + QString::number(i % 10), s("k") + QString::number(i), QString(1000, u'y'));

    // The optional converts to true only if save raised an IoError.
    EXPECT_TRUE(underFileSizeLimit(64 * 1024, [&] { ini.save(); }));

    EXPECT_EQ(readBytes(file), old);
    // Hidden files are listed as well, so a temporary file with a leading dot would not go
    // unnoticed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{s("tessaro.arch")});
}

TEST_F(IniFiles, DiskFullAtTheFlushLeavesTheOldFileIntact)
{
    // Small enough to sit in a write buffer, where only the flush would fail.
    const QString file = path("tessaro.ini");
    const QByteArray old("[common]\r\nsrcfile=tessaro.src\r\n");
    writeBytes(file, old);
    // A little over 3000 bytes: above the limit of 1000, yet few enough that a buffered write may
    // accept them without touching the disk.
    const QByteArray bytes = QByteArray("[common]\r\nsrcfile=") + QByteArray(3000, 'x') + "\r\n";

    const auto raised = underFileSizeLimit(1000, [&] { ui::writeFileAtomically(file, bytes); });

    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->text(), writeFaultText(file, true));
    // The old content survives only if a failed flush is noticed before the new file takes the old
    // one's place.
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{s("tessaro.ini")});
}

struct FaultCase {
    const char *name;
    ui::WriteStep step;
    bool namesTheFile; // "nach ... kann nicht geschrieben werden" rather than "E/A-Fehler 101"
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

// Joins the folder fixture with a parameter, so each fault case runs in a fresh temporary folder.
class WriteFaults : public IniFiles, public testing::WithParamInterface<FaultCase> {
protected:
    QString expectedText(const QString &file, bool kept) const
    {
        return GetParam().namesTheFile ? cannotWriteText(file, kept) : writeFaultText(file, kept);
    }
    QStringList folder() const
    {
        // Lists folders and hidden entries too, so that an empty list really means nothing was
        // left behind.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_P(WriteFaults, KeepTheOldFileAndReportTheError)
{
    const FaultCase &c = GetParam();
    const QString file = path("tessaro.ini");
    const QByteArray old("[a]\r\nk=1\r\n");
    writeBytes(file, old);
    // Declared after the old file is written, so the fault can only strike the write under test.
    // It lasts until the end of the test.
    testfiles::ScopedWriteFault fault(c.step);

    try {
        ui::writeFileAtomically(file, "[a]\r\nk=2\r\n");
        ADD_FAILURE() << "no IoError";
    } catch (const ui::IoError &e) {
        EXPECT_EQ(e.text(), expectedText(file, true));
    }
    // Exactly one failure shows that the chosen step was reached and that the write gave up
    // without a second try.
    EXPECT_EQ(fault.failures(), 1);
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(folder(), QStringList{s("tessaro.ini")}) << "no temporary file is left";
}

TEST_P(WriteFaults, LeaveNoFileWhereThereWasNone)
{
    const QString file = path("tessaro.arch");
    testfiles::ScopedWriteFault fault(GetParam().step);

    try {
        ui::writeFileAtomically(file, "[archiv1]\r\n");
        ADD_FAILURE() << "no IoError";
    } catch (const ui::IoError &e) {
        // Same step as in the test above, but with no earlier file the message must say that none
        // was created.
        EXPECT_EQ(e.text(), expectedText(file, false));
    }
    EXPECT_EQ(folder(), QStringList{});
}

// Failing to open or to commit is reported with the file named as not writable, while write and
// flush faults give the general input/output error. A new step needs a row here with its wording.
INSTANTIATE_TEST_SUITE_P(Steps, WriteFaults,
                         testing::Values(FaultCase{"open", ui::WriteStep::Open, true},
                                         FaultCase{"write", ui::WriteStep::Write, false},
                                         FaultCase{"flush", ui::WriteStep::Flush, false},
                                         FaultCase{"commit", ui::WriteStep::Commit, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The names in the folder while the new content waits for its rename.
QStringList namesBeforeTheRename(const QString &file, const QByteArray &bytes)
{
    QStringList names;
    // The hook is called with the step a write has reached, and returning true would make that
    // step fail. At Commit the new content lies complete beside the old file.
    const auto previous = ui::setWriteFaultHook([&](const QString &, ui::WriteStep step) {
        if (step == ui::WriteStep::Commit)
            names = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        return false;
    });
    ui::writeFileAtomically(file, bytes);
    // The hook refers to the local variable names, so it must be taken out before this function
    // returns.
    ui::setWriteFaultHook(previous);
    return names;
}

TEST_F(IniFiles, TheNewContentWaitsUnderTheProgramsOwnName)
{
    const QString file = path("tessaro.arch");
    writeBytes(file, "old");

    const QStringList names = namesBeforeTheRename(file, "new");

    ASSERT_EQ(names.size(), 2) << names.join(u' ').toStdString();
    // The two names come in sorted order, which depends on the random part, so the temporary one
    // is picked by ruling out the target.
    const QString temp = names.at(0) == s("tessaro.arch") ? names.at(1) : names.at(0);
    EXPECT_TRUE(ui::isOwnTempFile(s("tessaro.arch"), temp)) << temp.toStdString();
    EXPECT_EQ(readBytes(file), QByteArray("new"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{s("tessaro.arch")});
}

mode_t permissionBits(const QString &file)
{
    struct stat info {};
    // Masks off the file type and keeps the permission bits. If stat fails the result is 07777,
    // which matches none of the expected values.
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

TEST_F(IniFiles, ARewriteKeepsThePermissionsAndANewFileFollowsTheUmask)
{
    const QString file = path("tessaro.ini");
    writeBytes(file, "old");
    // Replacing a file by rename puts a new file in its place, so its old permissions survive only
    // if they are carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    ui::writeFileAtomically(file, "new");
    EXPECT_EQ(permissionBits(file), mode_t(0640));

    // The umask belongs to the whole process and is restored right after the write. A new file
    // asks for 0666, and taking away 027 leaves 0640.
    const mode_t mask = ::umask(027);
    ui::writeFileAtomically(path("neu.ini"), "new");
    ::umask(mask);
    EXPECT_EQ(permissionBits(path("neu.ini")), mode_t(0640));
}

TEST_F(IniFiles, ALinkStaysALinkAndItsTargetIsWritten)
{
    ASSERT_TRUE(QDir().mkdir(path("daten")));
    const QString target = path("daten/tessaro.arch");
    writeBytes(target, "old");
    const QString link = path("tessaro.arch");
    // The link's target is relative to the folder the link is in. Writing has to follow it,
    // because a rename onto the link's own name would put a plain file there and leave the target
    // old.
    ASSERT_TRUE(QFile::link(s("daten/tessaro.arch"), link));

    ui::writeFileAtomically(link, "new");

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(target), QByteArray("new"));
    // The temporary file belongs in the target's folder, and none may remain there.
    EXPECT_EQ(QDir(path("daten")).entryList(QDir::Files | QDir::Hidden), QStringList{s("tessaro.arch")});
}

// ---- what a write cut short leaves ----

struct StaleCase {
    const char *name;
    const char *entry; // a file beside tessaro.ini and tessaro.arch; "/" at the end: a folder
    bool removed;
};

void PrintTo(const StaleCase &c, std::ostream *os) { *os << c.name; }

class StaleTempFiles : public IniFiles, public testing::WithParamInterface<StaleCase> {};

TEST_P(StaleTempFiles, OnlyTheProgramsOwnNamesGo)
{
    const StaleCase &c = GetParam();
    QString entry = s(c.entry);
    // A trailing slash in the table asks for a folder. It is cut off first, so that the folder's
    // name fits the pattern exactly and only its type can protect it.
    const bool folder = entry.endsWith(u'/');
    if (folder) {
        entry.chop(1);
        ASSERT_TRUE(QDir().mkdir(m_dir.filePath(entry)));
    } else {
        writeBytes(m_dir.filePath(entry), "x");
    }
    // Only tessaro.ini is created. Cleaning up for tessaro.arch must work without that file, as
    // after a first write that was cut short.
    writeBytes(path("tessaro.ini"), "[a]\r\n");

    ui::removeStaleTempFiles({path("tessaro.ini"), path("tessaro.arch")});

    EXPECT_EQ(QFileInfo::exists(m_dir.filePath(entry)), !c.removed);
    EXPECT_TRUE(QFileInfo::exists(path("tessaro.ini")));
}

// A name is removed only if it is the base name, the program's marker, exactly six letters or
// digits and .tmp, in the same case. So qUIWop fits, while qUIWo, qUIWopp and qUI-op do not. Each
// false row breaks one part of this, or has the right name but is a folder.
INSTANTIATE_TEST_SUITE_P(
    Names, StaleTempFiles,
    testing::Values(StaleCase{"own_config_temp", "tessaro.ini.kugelkontor-qUIWop.tmp", true},
                    StaleCase{"own_archive_temp_without_its_file", "tessaro.arch.kugelkontor-Rcnk3z.tmp", true},
                    StaleCase{"users_backup", "tessaro.arch.backup", false},
                    StaleCase{"users_copy", "tessaro.ini.sicher", false},
                    StaleCase{"qsavefile_style_name", "tessaro.arch.RcnkFz", false},
                    StaleCase{"another_base_name", "andere.ini.kugelkontor-qUIWop.tmp", false},
                    StaleCase{"base_name_as_suffix", "xtessaro.ini.kugelkontor-qUIWop.tmp", false},
                    StaleCase{"five_random_characters", "tessaro.ini.kugelkontor-qUIWo.tmp", false},
                    StaleCase{"seven_random_characters", "tessaro.ini.kugelkontor-qUIWopp.tmp", false},
                    StaleCase{"no_letter_or_digit", "tessaro.ini.kugelkontor-qUI-op.tmp", false},
                    StaleCase{"another_ending", "tessaro.ini.kugelkontor-qUIWop.tmp2", false},
                    StaleCase{"other_case", "TESSARO.INI.kugelkontor-qUIWop.tmp", false},
                    StaleCase{"folder_with_the_pattern", "tessaro.ini.kugelkontor-qUIWop.tmp/", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(IniFiles, StaleTempFilesOfALinkedFileGoBesideItsTarget)
{
    ASSERT_TRUE(QDir().mkdir(path("daten")));
    writeBytes(path("daten/tessaro.arch"), "x");
    ASSERT_TRUE(QFile::link(s("daten/tessaro.arch"), path("tessaro.arch")));
    // Lies in the target's folder, where a write through the link would have left it. The cleanup
    // is given only the link's path and must find its way here.
    writeBytes(path("daten/tessaro.arch.kugelkontor-abc123.tmp"), "x");
    writeBytes(path("daten/tessaro.arch.alt"), "x");

    ui::removeStaleTempFiles({path("tessaro.arch")});

    EXPECT_EQ(QDir(path("daten")).entryList(QDir::Files), (QStringList{s("tessaro.arch"), s("tessaro.arch.alt")}));
}

TEST_F(IniFiles, AStaleLinkWithTheOwnNameStaysWithItsTarget)
{
    writeBytes(path("wichtig"), "x");
    // The name fits the pattern but belongs to a link, and the cleanup takes plain files only.
    // Neither the link nor the file it points to may disappear.
    ASSERT_TRUE(QFile::link(path("wichtig"), path("tessaro.ini.kugelkontor-abc123.tmp")));

    ui::removeStaleTempFiles({path("tessaro.ini")});

    EXPECT_TRUE(QFileInfo(path("tessaro.ini.kugelkontor-abc123.tmp")).isSymLink());
    EXPECT_EQ(readBytes(path("wichtig")), QByteArray("x"));
}

TEST_F(IniFiles, ReadOnlyDirectoryKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root";
    const QString sub = path("ro");
    ASSERT_TRUE(QDir().mkdir(sub));
    const QString file = sub + s("/tessaro.ini");
    const QByteArray old("[a]\r\nk=1\r\n");
    writeBytes(file, old);
    // Without write permission on the folder no new file can be created beside the old one, even
    // though the old file itself could still be opened for writing.
    ASSERT_TRUE(QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    IniFile ini(file);
    ini.writeString(s("a"), s("k"), s("2"));
    EXPECT_THROW(ini.save(), ui::IoError);
    // Gives the folder its write permission back, or the temporary directory could not be deleted
    // at the end.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readBytes(file), old);
}

} // namespace
