/*
 * Exercises the ticket file reader end to end: a test writes a small ini text to a temporary
 * directory, runs the reader, and compares rows, messages and ticket slots as plain text. Reader
 * results land in the shared state, so the fixture resets that state before each test, and the
 * helpers at the top turn its rows into one-line strings. Findings are observed in two ways:
 * through scripted dialogs, as a user would see them, or through a recorder that keeps them as
 * values. Later tests read into a separate value first and check that the state changes only when
 * that value is taken.
 */
#include "tickets/reader.h"

#include "app/readerdialogs.h"
#include "app/state.h"
#include "tickets/model.h"
#include "ui/appcore.h"
#include "ui/dialogs.h"
#include "ui/inifile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using lotto::state;
using tickets::TReihe;

namespace {

// KK_TEST_DATA has to be defined by the build as a string literal, because it is joined with the
// adjacent literal at compile time.
QString dataFile(const char *name) { return QStringLiteral(KK_TEST_DATA "/tickets/") + QLatin1String(name); }

std::string joined(const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

QStringList toList(const std::vector<const char *> &lines)
{
    QStringList out;
    for (const char *l : lines)
        out << QString::fromUtf8(l);
    return out;
}

// How many numbers a row of this code holds. Code 6 is the normal game and has no entry in the
// system table, so it is answered first; the other codes are looked up there, for example 1012
// gives 9.
int laengeOf(int code)
{
    if (code == 6)
        return 6;
    for (int j = 1; j <= tickets::systemCount; ++j)
        if (tickets::systemCode(j) == code)
            return tickets::systemLaenge(j);
    // An unknown code yields 0, so rowText prints such a row without numbers instead of reading
    // positions at random.
    return 0;
}

// "code: numbers #nummer/index/spiel" for a game row, "Summe code t=.. los=.. #nummer" for
// a summary row.
QString rowText(const TReihe &r)
{
    // Summary rows reuse the positions of a game row: 1 holds the code, 3 the ticket's slot, 4 the
    // Losnummer and 25 the ticket number. "Summe 6 t=1 los=1234567 #1" is the summary of slot 1
    // with section number 1.
    if (r.isSumme())
        return QStringLiteral("Summe %1 t=%2 los=%3 #%4").arg(r[1]).arg(r[3]).arg(r[4]).arg(r[25]);
    if (!r.isSpiel())
        return QStringLiteral("Leer");
    QStringList zahlen;
    // Only as many numbers as the code calls for are printed, so leftovers behind them do not show
    // here; tests that care check the following positions themselves.
    for (int i = 1; i <= laengeOf(r.code()); ++i)
        zahlen << QString::number(r.zahl(i));
    return QStringLiteral("%1: %2 #%3/%4/%5")
        .arg(r.code())
        .arg(zahlen.join(QLatin1Char(' ')))
        .arg(r.scheinNummer())
        .arg(r.scheinIndex())
        .arg(r.spielNummer());
}

// Rows count from 1 and spielAnz is the index of the last used one, so a count of 0 gives an empty
// list. Rows beyond the count are not covered; firstNonBlankAbove looks at those.
QStringList usedRows()
{
    QStringList out;
    for (int i = 1; i <= state().spielAnz; ++i)
        out << rowText(state().Spiele[i]);
    return out;
}

// Blank means both the type Leer and -1 in every position. Checking the type alone would miss old
// numbers left behind in a row that is merely marked empty.
bool isBlankRow(const TReihe &r)
{
    if (r.typ != TReihe::Typ::Leer)
        return false;
    for (int p = 1; p <= tickets::reihePositions; ++p)
        if (r[p] != -1)
            return false;
    return true;
}

// Searches the unused part of the table for leftovers and returns the first row found. Since rows
// start at 1, 0 is free to mean that nothing was found.
int firstNonBlankAbove(int from)
{
    for (int i = from + 1; i <= tickets::maxSpiele; ++i)
        if (!isBlankRow(state().Spiele[i]))
            return i;
    return 0;
}

// The reader's closing message for a rejected line, sent after readReihe's own messages and before
// the question built by wrongLine.
QString rejectedMessages(const QString &value) { return QStringLiteral("readScheine: NOT ok in line=") + value; }

// A reader message with the place of its line, as the first message about a line has it.
QString placed(const QString &text, int line, const QString &section, const QString &key)
{
    // The path is taken from the state at the time of the call, so this works only after the
    // fixture has set srcfile and cannot be used in the static case tables.
    return text + QStringLiteral("\r\nTippreihen-Quellfile ") + state().srcfile + QStringLiteral(", Zeile %1").arg(line)
           + QStringLiteral(", Abschnitt [") + section + QStringLiteral("], ") + key;
}

// The question that follows a rejected line's messages. Answering it with "Ja" stops the read,
// closing it goes on with the next line.
QString wrongLine(const QString &value) { return QStringLiteral("wrong line \"") + value + QStringLiteral("\": EXIT"); }

// Shared ground for all reader tests: a clean state, an own temporary directory with the ticket
// file's path set but no file yet, and scripted dialogs in place of real boxes. A test that needs
// a file has to write it first.
class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lotto::resetState();
        // The terminate request outlives a single test, and a request left standing would make the
        // next read skip its game lines. It is therefore cleared both here and in TearDown.
        ui::clearTerminateRequest();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against a directory that was not created.
        ASSERT_TRUE(dir.isValid());
        // rundir is stored with its trailing slash, because the text expected from askForMuster
        // appends the sample's file name to it directly.
        state().rundir = dir.path() + QLatin1Char('/');
        state().srcfile = dir.filePath(QStringLiteral("tessaro.src"));
    }
    void TearDown() override { ui::clearTerminateRequest(); }

    // Replaces the whole file. The file object closes at the end of the function, so the bytes are
    // on disk before a following read opens the file. The fatal checks need a void return type,
    // which is why success is not returned.
    void writeSrc(const QByteArray &bytes)
    {
        QFile f(state().srcfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    void writeSrc(const QString &text) { writeSrc(text.toUtf8()); }
    void copySrc(const char *fixture)
    {
        // The fixture is copied byte for byte, without decoding, so its encoding and line ends
        // reach the reader unchanged.
        QFile f(dataFile(fixture));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fixture;
        writeSrc(f.readAll());
    }

    // The reader as the program runs it: every finding shown as a box.
    static bool loadShown()
    {
        lotto::ReaderDialogs boxes;
        return tickets::loadScheine(boxes);
    }
    // Writes the text and reads it at once. A reader object already held by the state is used
    // again and would hide the new text, so a test that calls this repeatedly must reset scheinIni
    // in between.
    bool load(const QString &text)
    {
        writeSrc(text);
        return loadShown();
    }

    // What the user saw, error boxes without their "HH:mm:ss: " time of day.
    QStringList shown() const
    {
        // Error boxes start with a clock time that differs from run to run. The pattern proves
        // that it is there, and the text is then compared without it.
        static const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d: "));
        QStringList out;
        for (const auto &r : dlg.log) {
            if (r.type == ui::MsgType::Error) {
                EXPECT_TRUE(stamp.match(r.text).hasMatch()) << r.text.toStdString();
                EXPECT_EQ(r.buttons, ui::Buttons(ui::Ok));
                // "HH:mm:ss: " is eight characters of time plus a colon and a blank, ten in all.
                out << r.text.mid(10);
            } else {
                // Questions carry no time of day and are taken over whole.
                out << r.text;
            }
        }
        return out;
    }

    QTemporaryDir dir;
    // Catches the boxes for the life of the test. Prepared answers are used up in order, one per
    // box; once they run out, a box counts as closed and returns Cancel. What was shown collects
    // in the log.
    ui::ScopedScriptedDialogs dlg;
};

// --- one game line --------------------------------------------------------------------

struct LineCase {
    // Becomes the test's name after characters other than letters and digits are replaced by
    // underscores, so two names must not become equal that way.
    const char *name;
    const char *key;   // "spiel-1" or "spiel-1-<system>"
    const char *value; // as the reader gets it (no surrounding blanks)
    bool accepted;
    std::vector<int> zahlen;            // accepted: the numbers stored
    std::vector<const char *> messages; // rejected: readReihe's own messages
    // Not the same as accepted: a line of the right length marks its kind even when a duplicate or
    // a final 999 rejects it.
    bool kindInFile;                    // kindInFile of the line's kind afterwards
};

// Found by the test framework through the argument's type. Without it a failing case would be
// printed as raw bytes instead of its name.
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

// The numbers from..to with single blanks between them and none at the ends: numbers(1, 3) gives
// "1 2 3", and a from above to gives an empty string.
std::string numbers(int from, int to)
{
    std::string s;
    for (int i = from; i <= to; ++i)
        s += (s.empty() ? "" : " ") + std::to_string(i);
    return s;
}

// These strings must stand before lineCases, which keeps pointers into them. Objects of one source
// file are initialised in the order of their definition, and these live until the program ends.
const std::string n22 = numbers(1, 22);
const std::string n23 = numbers(1, 23);
const std::string n40 = numbers(1, 40);

std::vector<int> range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

// In "incorrect length=a/b", b is the length wanted and a is one more than the count found: five
// numbers for a normal game give 6/6, seven give 8/6. A duplicate is reported before the length,
// as "1 2 1" shows. Text that is not a plain 32-bit decimal number brings only "not OK". The value
// range is not checked, so 0, -7 and 99 are stored as written, and 999 is refused only in last
// place.
const LineCase lineCases[] = {
    {"plain", "spiel-1", "1 2 3 4 5 6", true, {1, 2, 3, 4, 5, 6}, {}, true},
    {"extra blanks", "spiel-1", "1   2  3     4 5  6", true, {1, 2, 3, 4, 5, 6}, {}, true},
    {"stored as written",
     "spiel-1",
     "0 -7 50 99 2147483647 -2147483648",
     true,
     {0, -7, 50, 99, 2147483647, -2147483647 - 1},
     {},
     true},
    {"plus sign", "spiel-1", "+1 2 3 4 5 6", true, {1, 2, 3, 4, 5, 6}, {}, true},
    {"999 not last", "spiel-1", "1 2 3 999 4 5", true, {1, 2, 3, 999, 4, 5}, {}, true},
    {"five numbers",
     "spiel-1",
     "1 2 3 4 5",
     false,
     {},
     {"readReihe: incorrect length=6/6", "readReihe: not OK"},
     false},
    {"seven numbers",
     "spiel-1",
     "1 2 3 4 5 6 7",
     false,
     {},
     {"readReihe: incorrect length=8/6", "readReihe: not OK"},
     false},
    {"first number 0 and too short",
     "spiel-1",
     "0 5",
     false,
     {},
     {"readReihe: incorrect length=3/6", "readReihe: not OK"},
     false},
    {"forty numbers",
     "spiel-1",
     n40.c_str(),
     false,
     {},
     {"readReihe: incorrect length=41/6", "readReihe: not OK"},
     false},
    {"999 last", "spiel-1", "1 2 3 4 5 999", false, {}, {"readReihe: not OK"}, true},
    {"duplicate inside", "spiel-1", "1 2 2 3 4 5", false, {}, {"readReihe: ERROR 4", "readReihe: not OK"}, true},
    {"duplicate last", "spiel-1", "1 2 3 4 5 1", false, {}, {"readReihe: ERROR 4", "readReihe: not OK"}, true},
    {"duplicate last of a short line",
     "spiel-1",
     "1 2 1",
     false,
     {},
     {"readReihe: ERROR 4", "readReihe: incorrect length=4/6", "readReihe: not OK"},
     false},
    {"letter", "spiel-1", "1 2 x 4 5 6", false, {}, {"readReihe: not OK"}, false},
    {"hexadecimal", "spiel-1", "1 2 3 4 5 0x10", false, {}, {"readReihe: not OK"}, false},
    {"dollar hexadecimal", "spiel-1", "$1 2 3 4 5 6", false, {}, {"readReihe: not OK"}, false},
    {"beyond 32 bits", "spiel-1", "1 2 3 4 5 2147483648", false, {}, {"readReihe: not OK"}, false},
    {"below 32 bits", "spiel-1", "-2147483649 2 3 4 5 6", false, {}, {"readReihe: not OK"}, false},
    {"very long number", "spiel-1", "1 2 3 4 5 99999999999999999999999", false, {}, {"readReihe: not OK"}, false},
    {"commas", "spiel-1", "1,2,3,4,5,6", false, {}, {"readReihe: not OK"}, false},
    {"tab between numbers", "spiel-1", "1\t2 3 4 5 6 7", false, {}, {"readReihe: not OK"}, false},
    {"sign alone", "spiel-1", "1 2 3 4 5 -", false, {}, {"readReihe: not OK"}, false},
    {"vollsystem 6 aus 7", "spiel-1-vollsystem-6aus7", "1 2 3 4 5 6 7", true, range(1, 7), {}, true},
    {"vollsystem 6 aus 14 short",
     "spiel-1-vollsystem-6aus14",
     "1 2 3 4 5 6 7 8 9 10 11 12 13",
     false,
     {},
     {"readReihe: incorrect length=14/14", "readReihe: not OK"},
     false},
    {"vew 12 with 8 numbers",
     "spiel-1-vew-system-12",
     "1 2 3 4 5 6 7 8",
     false,
     {},
     {"readReihe: incorrect length=9/9", "readReihe: not OK"},
     false},
    {"vew 77 fills positions 2..23", "spiel-1-vew-system-77", n22.c_str(), true, range(1, 22), {}, false},
    {"vew 77 with 23 numbers",
     "spiel-1-vew-system-77",
     n23.c_str(),
     false,
     {},
     {"readReihe: incorrect length=24/22", "readReihe: not OK"},
     false},
};

class ReadLineTest : public ReaderTest, public ::testing::WithParamInterface<LineCase> {};

// Puts one game line into an otherwise correct ticket. For an accepted line the stored row is
// checked, for a rejected one the boxes; the summary row and the blank rest of the table are
// checked in both cases.
TEST_P(ReadLineTest, AcceptsOrRejectsTheLine)
{
    const LineCase &c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    const QString value = QString::fromLatin1(c.value);
    // The ticket's typ has to suit the key, since a system line belongs in a system ticket. A key
    // with a system suffix therefore gets typ=system.
    const bool system = key != QLatin1String("spiel-1");
    const QString typ = system ? QStringLiteral("system") : QStringLiteral("normal");
    // The read succeeds even when the game line is rejected, because the ticket itself is valid
    // and keeps its summary row. The game line is the third line of this text, which the expected
    // place below relies on.
    ASSERT_TRUE(load(QStringLiteral("[schein-1]\ntyp=%1\n%2=%3\nlosnummer=1234567\n").arg(typ, key, value)));

    int code = 6;
    // For a normal line the loop ends at once and the code stays 6. Otherwise the key's ending
    // picks the table entry: "spiel-1-vew-system-12" ends in "-vew-system-12" and gives 1012.
    for (int j = 1; system && j <= tickets::systemCount; ++j)
        if (key.endsWith(QLatin1Char('-') + tickets::systemKey(j)))
            code = tickets::systemCode(j);

    const auto &s = state();
    if (c.accepted) {
        EXPECT_EQ(joined(shown()), "");
        // One game row and the summary row. This is fatal on failure because the checks below rely
        // on row 1 being the game.
        ASSERT_EQ(s.spielAnz, 2);
        const TReihe &r = s.Spiele[1];
        EXPECT_TRUE(r.isSpiel());
        EXPECT_EQ(r.code(), code);
        std::vector<int> stored;
        for (int i = 1; i <= int(c.zahlen.size()); ++i)
            stored.push_back(r.zahl(i));
        EXPECT_EQ(stored, c.zahlen);
        // Number i stands in position i + 1, so six numbers fill 2 to 7 and 8 to 24 must be -1.
        // With the 22 numbers of code 1077 only position 24 is left to check.
        for (int p = 2 + int(c.zahlen.size()); p <= 24; ++p)
            EXPECT_EQ(r[p], -1) << "position " << p;
        EXPECT_EQ(r.scheinNummer(), 1);
        EXPECT_EQ(r.scheinIndex(), 1);
        EXPECT_EQ(r.spielNummer(), 1);
    } else {
        QStringList expected = toList(c.messages);
        // The order is part of the check: readReihe's own messages, then the reader's, then the
        // question.
        expected << rejectedMessages(value) << wrongLine(value);
        // The first message about the line says where it stands: line 3 of the file.
        expected[0] = placed(expected[0], 3, QStringLiteral("schein-1"), key);
        EXPECT_EQ(joined(shown()), joined(expected));
        // The question has to be the last box and offers only "Ja"; declining it means closing the
        // box, which is what happens here as no answer was prepared.
        const auto &last = dlg.log.back();
        EXPECT_EQ(last.type, ui::MsgType::Confirmation);
        EXPECT_EQ(last.buttons, ui::Buttons(ui::Yes));
        EXPECT_FALSE(ui::terminateRequested()); // the dialog was closed
        // The rejected line takes up no row, so the summary row moves up to row 1.
        ASSERT_EQ(s.spielAnz, 1);
    }
    EXPECT_TRUE(s.Spiele[s.spielAnz].isSumme());
    EXPECT_EQ(firstNonBlankAbove(s.spielAnz), 0);
    // Lines with codes from 1000 up leave their kind unmarked even when accepted, so the table's
    // flag is combined with the code's range.
    EXPECT_EQ(s.kindInFile[tickets::kindOf(code)], c.kindInFile && code < 1000);
    EXPECT_FALSE(s.kindInFile[15]);
}

INSTANTIATE_TEST_SUITE_P(Reader, ReadLineTest, ::testing::ValuesIn(lineCases),
                         [](const ::testing::TestParamInfo<LineCase> &info) {
                             // Test names may hold only letters, digits and underscores, so "999
                             // not last" becomes "999_not_last".
                             std::string n = info.param.name;
                             // The cast matters: isalnum is undefined for negative values, which a
                             // plain char can have.
                             for (char &ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// Called on its own: whatever stood in the row before, a rejected line leaves it blank and
// an accepted one leaves nothing of the old content behind its numbers.
TEST_F(ReaderTest, ReadReiheOwnsItsRow)
{
    auto &s = state();
    // readReihe copies the ticket number from the slot it is given, so this 4 has to turn up in
    // the accepted row below.
    s.Scheine[1].nummer = 4;
    // Fills row 5 with values that neither a blank row nor a correct result would have, and marks
    // it as a summary. It is called before each attempt, so a row cleaned by one call cannot make
    // the next one look right.
    const auto garbage = [&] {
        s.Spiele[5].pos.fill(7);
        s.Spiele[5].typ = TReihe::Typ::Summe;
    };
    // One value for each way to fail: wrong length, a final 999, a duplicate, a letter and far too
    // many numbers.
    const char *rejected[] = {"1 2 3 4 5", "1 2 3 4 5 999", "1 1 2 3 4 5", "1 2 x 4 5 6", n40.c_str()};
    for (const char *v : rejected) {
        SCOPED_TRACE(v);
        garbage();
        EXPECT_FALSE(tickets::readReihe(QString::fromLatin1(v), 5, 6, 6, 1));
        EXPECT_TRUE(isBlankRow(s.Spiele[5]));
    }
    garbage();
    EXPECT_TRUE(tickets::readReihe(QStringLiteral("1 2 3 4 5 6"), 5, 6, 6, 1));
    // The ticket number 4 and slot 1 come from the call, while the game number is still -1:
    // readReihe is not told it, so its caller has to fill it in.
    EXPECT_EQ(rowText(s.Spiele[5]), QStringLiteral("6: 1 2 3 4 5 6 #4/1/-1"));
    for (int p = 8; p <= 24; ++p)
        EXPECT_EQ(s.Spiele[5][p], -1) << "position " << p;
}

// --- whole files ----------------------------------------------------------------------

TEST_F(ReaderTest, SampleFileReadsWithoutMessages)
{
    copySrc("muster.src");
    ASSERT_TRUE(loadShown());
    EXPECT_EQ(joined(shown()), "");

    // Within a ticket the rows go by game number first and by system table order second, and the
    // summary row follows them. The summary carries the code of the ticket's last line, so the
    // system ticket with 7, 8, 9 and again 7 ends in "Summe 7".
    const QStringList expected{
        QStringLiteral("6: 1 2 3 4 5 6 #1/1/1"),
        QStringLiteral("6: 1 2 3 4 5 6 #1/1/2"),
        QStringLiteral("Summe 6 t=1 los=1234567 #1"),
        QStringLiteral("7: 1 2 3 4 5 6 7 #2/2/1"),
        QStringLiteral("8: 1 2 3 4 5 6 7 8 #2/2/1"),
        QStringLiteral("9: 1 2 3 4 5 6 7 8 9 #2/2/1"),
        QStringLiteral("7: 1 2 3 4 5 6 7 #2/2/2"),
        QStringLiteral("Summe 7 t=2 los=1234567 #2"),
        QStringLiteral("1012: 1 2 3 4 5 6 7 8 9 #3/3/1"),
        QStringLiteral("1015: 1 2 3 4 5 6 7 8 9 10 #3/3/1"),
        QStringLiteral("1022: 1 2 3 4 5 6 7 8 9 10 11 12 #3/3/1"),
        QStringLiteral("1030: 1 2 3 4 5 6 7 8 9 10 #3/3/1"),
        QStringLiteral("1066: 1 2 3 4 5 6 7 8 9 10 11 #3/3/1"),
        QStringLiteral("1077: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 #3/3/1"),
        QStringLiteral("1112: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 #3/3/1"),
        QStringLiteral("1132: 1 2 3 4 5 6 7 8 9 10 11 12 #3/3/1"),
        QStringLiteral("1012: 1 2 3 4 5 6 7 8 9 #3/3/2"),
        QStringLiteral("Summe 1012 t=3 los=1234567 #3"),
    };
    EXPECT_EQ(joined(usedRows()), joined(expected));
    EXPECT_EQ(firstNonBlankAbove(state().spielAnz), 0);

    const auto &s = state();
    // The sample holds lines of many codes above 1000 as well, yet only the kinds 6 to 9 may be
    // marked.
    for (int k = 6; k <= 15; ++k)
        EXPECT_EQ(s.kindInFile[k], k <= 9) << "kind " << k;
    const char *names[] = {"x1", "x2", "x3"};
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(s.Scheine[t].nummer, t);
        // In the slots, typ 1 is a normal ticket and 2 a system ticket.
        EXPECT_EQ(s.Scheine[t].typ, t == 1 ? 1 : 2);
        EXPECT_EQ(s.Scheine[t].name, QLatin1String(names[t - 1]));
        EXPECT_TRUE(s.Scheine[t].gelesen);
    }
    // The first slot behind the tickets must look unused: typ -1 and number 0.
    EXPECT_EQ(s.Scheine[4].typ, -1);
    EXPECT_EQ(s.Scheine[4].nummer, 0);
}

// Wrong types, unknown sections and keys, system tickets before normal ones, missing
// Losnummern and a rejected system line in one file.
TEST_F(ReaderTest, FileWithMistakes)
{
    copySrc("fehler.src");
    ASSERT_TRUE(loadShown());

    const QString badLine = QStringLiteral("1 2 3 4 5 6");
    // The wrong typ comes first because the sections are examined before any ticket is read. After
    // that the messages follow the reading order, normal tickets before system tickets, and not
    // the order in the file.
    const QStringList expectedMessages{
        QStringLiteral("readScheine: falscher TYP=Normal bei Schein 2"),
        QStringLiteral("readScheine: ERROR Losnummer"),
        placed(QStringLiteral("readReihe: incorrect length=7/7"), 11, QStringLiteral("schein-1"),
               QStringLiteral("spiel-2-vollsystem-6aus7")),
        QStringLiteral("readReihe: not OK"),
        rejectedMessages(badLine),
        wrongLine(badLine),
        QStringLiteral("readScheine: vv1=0, , ERROR Losnummer"),
    };
    EXPECT_EQ(joined(shown()), joined(expectedMessages));

    // Slots follow the section numbers 1, 3, 4, 100, while rows list normal tickets first. The
    // rows of slots 2 and 4 therefore stand before those of slots 1 and 3. Ticket 4 has no game
    // lines at all and gets a summary row with code 0.
    const QStringList expectedRows{
        QStringLiteral("6: 10 11 12 13 14 15 #3/2/1"),    QStringLiteral("Summe 6 t=2 los=0 #3"),
        QStringLiteral("6: 44 45 46 47 48 49 #100/4/20"), QStringLiteral("Summe 6 t=4 los=7 #100"),
        QStringLiteral("8: 1 2 3 4 5 6 7 8 #1/1/1"),
        QStringLiteral("Summe 7 t=1 los=2222222 #1"), // the code of the rejected line counts
        QStringLiteral("Summe 0 t=3 los=0 #4"),
    };
    EXPECT_EQ(joined(usedRows()), joined(expectedRows));
    EXPECT_EQ(firstNonBlankAbove(state().spielAnz), 0);

    const auto &s = state();
    // The section with the unknown typ gets no slot, so number 3 moves up into slot 2.
    const int nummern[] = {1, 3, 4, 100};
    const int typen[] = {2, 1, 2, 1};
    const char *names[] = {"Erster", "?", "Ohne Spiele", "Letzter"};
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(s.Scheine[t].nummer, nummern[t - 1]);
        EXPECT_EQ(s.Scheine[t].typ, typen[t - 1]);
        EXPECT_EQ(s.Scheine[t].name, QString::fromUtf8(names[t - 1]));
    }
    EXPECT_EQ(s.Scheine[5].typ, -1);
    EXPECT_TRUE(s.kindInFile[6]);
    EXPECT_TRUE(s.kindInFile[8]);
    EXPECT_FALSE(s.kindInFile[7]); // its only line failed the length check
}

TEST_F(ReaderTest, SystemRowsFollowGameThenSystemTableOrder)
{
    // The file deliberately mixes game numbers and systems, so neither file order nor sorting by
    // system alone would give the expected rows.
    ASSERT_TRUE(load(QStringLiteral("[schein-1]\n"
                                    "typ=system\n"
                                    "spiel-2-vew-system-12=1 2 3 4 5 6 7 8 9\n"
                                    "spiel-1-vew-system-132=1 2 3 4 5 6 7 8 9 10 11 12\n"
                                    "spiel-1-vollsystem-6aus7=1 2 3 4 5 6 7\n"
                                    "spiel-2-vollsystem-6aus8=1 2 3 4 5 6 7 8\n"
                                    "losnummer=42\n")));
    const QStringList expected{
        QStringLiteral("7: 1 2 3 4 5 6 7 #1/1/1"),   QStringLiteral("1132: 1 2 3 4 5 6 7 8 9 10 11 12 #1/1/1"),
        QStringLiteral("8: 1 2 3 4 5 6 7 8 #1/1/2"), QStringLiteral("1012: 1 2 3 4 5 6 7 8 9 #1/1/2"),
        QStringLiteral("Summe 1012 t=1 los=42 #1"),
    };
    EXPECT_EQ(joined(usedRows()), joined(expected));
}

TEST_F(ReaderTest, FirstOfTwoEqualKeysCounts)
{
    // Keys are compared without regard to case, so SPIEL-1 is a second spiel-1. Both second values
    // would be refused if they were read; the empty message list below shows that they are not.
    ASSERT_TRUE(load(QStringLiteral("[schein-1]\ntyp=normal\nspiel-1=1 2 3 4 5 6\nSPIEL-1=1 2 3\n"
                                    "losnummer=1\nlosnummer=x\n")));
    EXPECT_EQ(joined(shown()), "");
    EXPECT_EQ(joined(usedRows()), "6: 1 2 3 4 5 6 #1/1/1\nSumme 6 t=1 los=1 #1");
}

TEST_F(ReaderTest, RejectedLineLeavesItsSlotToTheNextLine)
{
    // Bad lines stand both before and between good ones. The rows close up without a gap, but each
    // keeps the game number of its key, here 2 and 4.
    ASSERT_TRUE(load(QStringLiteral("[schein-1]\ntyp=normal\n"
                                    "spiel-1=1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25\n"
                                    "spiel-2=1 2 3 4 5 6\n"
                                    "spiel-3=9 8 7 6 5 999\n"
                                    "spiel-4=7 8 9 10 11 12\n"
                                    "losnummer=5\n")));
    const QStringList expected{
        QStringLiteral("6: 1 2 3 4 5 6 #1/1/2"),
        QStringLiteral("6: 7 8 9 10 11 12 #1/1/4"),
        QStringLiteral("Summe 6 t=1 los=5 #1"),
    };
    EXPECT_EQ(joined(usedRows()), joined(expected));
    EXPECT_EQ(firstNonBlankAbove(state().spielAnz), 0);
}

TEST_F(ReaderTest, JaInTheWrongLineDialogEndsTheReading)
{
    // Three error boxes come before the question; after "Ja" no further line is read, so
    // the bad lines behind it bring no more boxes, and no half-read ticket is left.
    dlg.answers = {ui::Ok, ui::Ok, ui::Ok, ui::Yes};
    EXPECT_FALSE(load(QStringLiteral("[schein-1]\ntyp=normal\nspiel-1=1 2 3 4 5\nspiel-2=1 2 3 4 5 6\n"
                                     "spiel-3=1 1 2 3 4 5\nlosnummer=5\n"
                                     "[schein-2]\ntyp=system\nspiel-1-vollsystem-6aus7=1 2 3\nlosnummer=x\n")));
    // Fatal on failure, because the next checks index the log up to entry 3.
    ASSERT_EQ(dlg.log.size(), 4u) << joined(shown());
    EXPECT_EQ(dlg.log[3].text, wrongLine(QStringLiteral("1 2 3 4 5")));
    EXPECT_EQ(dlg.log[3].title, QStringLiteral("Bestätigung"));
    // Here the reader runs with the program's own dialogs, and these turn "Ja" into a request to
    // end the program.
    EXPECT_TRUE(ui::terminateRequested());
    EXPECT_EQ(joined(usedRows()), "");
    EXPECT_EQ(state().spielAnz, 0);
    ui::clearTerminateRequest();
}

TEST_F(ReaderTest, ClosingTheWrongLineDialogGoesOn)
{
    dlg.answers = {ui::Ok, ui::Ok, ui::Ok}; // the question itself is closed: Cancel
    ASSERT_TRUE(load(QStringLiteral("[schein-1]\ntyp=normal\nspiel-1=1 2 3 4 5\nspiel-2=1 2 3 4 5 6\n"
                                    "losnummer=5\n")));
    EXPECT_FALSE(ui::terminateRequested());
    EXPECT_EQ(joined(usedRows()), "6: 1 2 3 4 5 6 #1/1/2\nSumme 6 t=1 los=5 #1");
}

// Each rejected line's first box says where that line stands.
TEST_F(ReaderTest, EveryRejectedLineNamesItsPlaceOnce)
{
    // Two bad lines in a row with different errors: five numbers, then a duplicate. The place must
    // be attached to each line's first message, whichever that is, and to none of its later ones.
    ASSERT_TRUE(load(QStringLiteral("[schein-1]\ntyp=normal\nspiel-1=1 2 3 4 5\nspiel-2=1 1 2 3 4 5\n"
                                    "losnummer=5\n")));
    const QString first = QStringLiteral("1 2 3 4 5");
    const QString second = QStringLiteral("1 1 2 3 4 5");
    const QStringList expected{
        placed(QStringLiteral("readReihe: incorrect length=6/6"), 3, QStringLiteral("schein-1"),
               QStringLiteral("spiel-1")),
        QStringLiteral("readReihe: not OK"),
        rejectedMessages(first),
        wrongLine(first),
        placed(QStringLiteral("readReihe: ERROR 4"), 4, QStringLiteral("schein-1"), QStringLiteral("spiel-2")),
        QStringLiteral("readReihe: not OK"),
        rejectedMessages(second),
        wrongLine(second),
    };
    EXPECT_EQ(joined(shown()), joined(expected));
}

// With the program's ending requested before the read (the configuration's "Abbrechen"
// at start), the sections are still looked at but no game line is read.
TEST_F(ReaderTest, ProgramEndingBeforeTheReadReadsNoLine)
{
    // Has to come after SetUp, which clears such a request. The short game line and its missing
    // message show that game lines are skipped, while the wrong typ in the second section is still
    // reported.
    ui::requestTerminate();
    EXPECT_FALSE(load(QStringLiteral("[schein-1]\ntyp=normal\nspiel-1=1 2 3\nlosnummer=5\n"
                                     "[schein-2]\ntyp=Normal\n")));
    EXPECT_EQ(joined(shown()), "readScheine: falscher TYP=Normal bei Schein 2");
    EXPECT_EQ(joined(usedRows()), "");
    // The valid ticket's slot is reset as well, so nothing suggests a ticket whose games were
    // never read.
    EXPECT_EQ(state().Scheine[1].typ, -1);
}

// --- findings as values ---------------------------------------------------------------

using Kind = tickets::Diagnostic::Kind;

// Answers each question with `question` and keeps every finding.
struct Recorder : tickets::ReaderAnswers {
    std::vector<tickets::Diagnostic> findings;
    // Cancel is also what a closed question returns, so by default the read continues after a bad
    // line.
    ui::Button question = ui::Cancel;
    // What ending() reports to the reader. It stands in for the program's terminate request, so a
    // test can stop a read without touching that shared flag.
    bool programEnding = false;

    ui::Button answer(const tickets::Diagnostic &d) override
    {
        // A copy is kept before the answer is given, so the finding that stops a read is recorded
        // too.
        findings.push_back(d);
        return d.isQuestion() ? question : ui::Ok;
    }
    bool ending() const override { return programEnding; }
};

// One line per finding: "kind [section] key @line: text", a question with " ?buttons".
QString describe(const tickets::Diagnostic &d)
{
    // Indexed by the numeric value of the kind, so the names must stay in the order of the
    // enumerators; a new kind needs an entry here.
    static const char *kinds[] = {"WrongTyp", "NoTicket", "Losnummer", "GameLine", "WrongLine", "Zusatz"};
    QString out = QLatin1String(kinds[int(d.kind)]);
    // Section and key are left out when empty, as for a file without a ticket, which reads
    // "NoTicket @0: ...".
    if (!d.section.isEmpty())
        out += QStringLiteral(" [%1]").arg(d.section);
    if (!d.key.isEmpty())
        out += QLatin1Char(' ') + d.key;
    out += QStringLiteral(" @%1: ").arg(d.line) + d.text;
    if (d.isQuestion())
        out += QStringLiteral(" ?%1").arg(d.buttons);
    return out;
}

QStringList described(const std::vector<tickets::Diagnostic> &findings)
{
    QStringList out;
    for (const auto &d : findings)
        out << describe(d);
    return out;
}

// The four findings of a rejected game line: its messages, then the question ("Ja" = 1).
QStringList rejected(const char *section, const char *key, int line, const char *value,
                     std::vector<const char *> messages)
{
    // The messages are taken by value because the reader's closing message is appended to them.
    // All findings carry the line's place here, unlike the boxes, where only the first one shows
    // it.
    QStringList out;
    messages.push_back("readScheine: NOT ok in line=");
    for (const char *m : messages) {
        QString text = QString::fromUtf8(m);
        // Only the closing message ends in "=", and it gets the rejected value. "incorrect
        // length=6/6" ends in a digit and stays as it is.
        if (text.endsWith(QLatin1Char('=')))
            text += QLatin1String(value);
        out << QStringLiteral("GameLine [%1] %2 @%3: ").arg(QLatin1String(section), QLatin1String(key)).arg(line)
                   + text;
    }
    // The value is filled in last, so a percent sign in it could not be taken for another
    // placeholder.
    out << QStringLiteral("WrongLine [%1] %2 @%3: wrong line \"%4\": EXIT ?1")
               .arg(QLatin1String(section), QLatin1String(key))
               .arg(line)
               .arg(QLatin1String(value));
    return out;
}

struct FindingsCase {
    // Used as the test's name without any change, so it may hold only letters, digits and
    // underscores.
    const char *name;
    const char *file;
    QStringList expected;
};

void PrintTo(const FindingsCase &c, std::ostream *os) { *os << c.name; }

const FindingsCase findingsCases[] = {
    {"empty_file", "", toList({"NoTicket @0: readScheine: Quelldaten falsch! Keine gueltige Schein-Angabe!"})},
    {"only_wrong_types", "# Kommentar\n[schein-1]\ntyp=Normal\n\n[schein-2]\nname=x\ntyp=foo\n",
     toList({"WrongTyp [schein-1] typ @3: readScheine: falscher TYP=Normal bei Schein 1",
             "WrongTyp [schein-2] typ @7: readScheine: falscher TYP=foo bei Schein 2",
             "NoTicket @0: readScheine: Quelldaten falsch! Keine gueltige Schein-Angabe!"})},
    {"short_normal_line", "[schein-1]\ntyp=normal\n#spiel-1=1 2 3 4 5 6\nspiel-1=1 2 3 4 5\nlosnummer=1\n",
     rejected("schein-1", "spiel-1", 4, "1 2 3 4 5", {"readReihe: incorrect length=6/6", "readReihe: not OK"})},
    {"duplicate_and_999", "[schein-1]\ntyp=normal\nspiel-2=1 2 3 4 5 999\nspiel-1=1 2 2 3 4 5\nlosnummer=1\n",
     rejected("schein-1", "spiel-1", 4, "1 2 2 3 4 5", {"readReihe: ERROR 4", "readReihe: not OK"})
         + rejected("schein-1", "spiel-2", 3, "1 2 3 4 5 999", {"readReihe: not OK"})},
    {"letter_in_line", "[schein-1]\ntyp=normal\nspiel-1=1 2 x 4 5 6\nlosnummer=1\n",
     rejected("schein-1", "spiel-1", 3, "1 2 x 4 5 6", {"readReihe: not OK"})},
    // The value of the rejected line also stands in an accepted line before it.
    {"same_value_accepted_before",
     "[schein-1]\ntyp=system\nspiel-1-vollsystem-6aus7=1 2 3 4 5 6 7\nspiel-1-vollsystem-6aus8=1 2 3 4 5 6 7\n"
     "losnummer=1\n",
     rejected("schein-1", "spiel-1-vollsystem-6aus8", 4, "1 2 3 4 5 6 7",
              {"readReihe: incorrect length=8/8", "readReihe: not OK"})},
    // Normal tickets are read before system tickets; the first of two equal keys counts.
    {"reader_order_and_first_key",
     "[schein-1]\ntyp=system\nspiel-1-vew-system-12=1 2 3\nlosnummer=1\n"
     "[schein-2]\ntyp=normal\nspiel-1=1 2 3\nSPIEL-1=1 2 3 4 5 6\nlosnummer=2\n",
     rejected("schein-2", "spiel-1", 7, "1 2 3", {"readReihe: incorrect length=4/6", "readReihe: not OK"})
         + rejected("schein-1", "spiel-1-vew-system-12", 3, "1 2 3",
                    {"readReihe: incorrect length=4/9", "readReihe: not OK"})},
    {"losnummern",
     "[schein-1]\ntyp=normal\nlosnummer=12a\n[schein-2]\ntyp=system\nspiel-1-vollsystem-6aus9=1 2 3 4 5 6 7 8 9\n"
     "[schein-3]\ntyp=system\nlosnummer=0x10\n",
     toList({"Losnummer [schein-1] losnummer @3: readScheine: ERROR Losnummer",
             "Losnummer [schein-2] losnummer @0: readScheine: vv1=9, , ERROR Losnummer",
             "Losnummer [schein-3] losnummer @9: readScheine: vv1=0, , ERROR Losnummer"})},
    {"lottery_keys",
     "[schein-1]\ntyp=normal\nspiel77=vielleicht\nsuper6=ja\nlosnummer=1\n[schein-2]\ntyp=system\nsuper6=2\n"
     "losnummer=2\n",
     toList({"Zusatz [schein-1] spiel77 @3: readScheine: falscher Wert spiel77=vielleicht bei Schein 1 "
             "(erlaubt: ja oder nein)",
             "Zusatz [schein-2] super6 @8: readScheine: falscher Wert super6=2 bei Schein 2 (erlaubt: ja oder nein)"})},
};

class FindingsTest : public ReaderTest, public ::testing::WithParamInterface<FindingsCase> {};

TEST_P(FindingsTest, OfABadTicketFile)
{
    const FindingsCase &c = GetParam();
    writeSrc(QString::fromUtf8(c.file));
    Recorder recorder;
    // The result is left out on purpose: some cases end without a valid ticket and others still
    // read one. Only the findings are compared here.
    tickets::loadScheine(recorder);
    EXPECT_EQ(joined(described(recorder.findings)), joined(c.expected));
    for (const auto &d : recorder.findings)
        EXPECT_EQ(d.file, state().srcfile);
    // Findings go to the answers object alone. A box in the log would mean that the reader had
    // bypassed it.
    EXPECT_TRUE(dlg.log.empty()) << "the reader shows no box of its own";
}

INSTANTIATE_TEST_SUITE_P(Reader, FindingsTest, ::testing::ValuesIn(findingsCases),
                         [](const ::testing::TestParamInfo<FindingsCase> &info) {
                             return std::string(info.param.name);
                         });

// The answer comes before the reader goes on: "Ja" stops it at once, a closed question
// lets it read the next line.
TEST_F(ReaderTest, AnswerToTheQuestionDecidesWhatIsReadNext)
{
    // The same file is read three times and only the answers differ. Each read keeps the reader
    // object of the one before, which does no harm because the text stays the same.
    const QString file = QStringLiteral("[schein-1]\ntyp=normal\nspiel-1=1 2 3\nspiel-2=1 2 3 4 5 6\n"
                                        "spiel-3=4 4 5 6 7 8\nlosnummer=5\n[schein-2]\ntyp=system\nlosnummer=x\n");
    writeSrc(file);

    const QStringList first = rejected("schein-1", "spiel-1", 3, "1 2 3",
                                       {"readReihe: incorrect length=4/6", "readReihe: not OK"});

    // The first question stops the read, so the good second line, the duplicate in the third and
    // the second ticket's bad Losnummer must all leave no trace.
    Recorder ja;
    ja.question = ui::Yes;
    EXPECT_FALSE(tickets::loadScheine(ja));
    EXPECT_EQ(joined(described(ja.findings)), joined(first));
    EXPECT_EQ(joined(usedRows()), "");
    EXPECT_EQ(state().Scheine[1].typ, -1);
    EXPECT_FALSE(ui::terminateRequested()) << "ending the program is the program's part";

    // With the default answer the read runs to the end: it stores the second line, reports the
    // third and reaches the other ticket. The aborted read before must not affect the result.
    Recorder closed;
    EXPECT_TRUE(tickets::loadScheine(closed));
    EXPECT_EQ(joined(described(closed.findings)),
              joined(first
                     + rejected("schein-1", "spiel-3", 5, "4 4 5 6 7 8", {"readReihe: ERROR 4", "readReihe: not OK"})
                     + toList({"Losnummer [schein-2] losnummer @9: readScheine: vv1=0, , ERROR Losnummer"})));
    EXPECT_EQ(joined(usedRows()), "6: 1 2 3 4 5 6 #1/1/2\nSumme 6 t=1 los=5 #1\nSumme 0 t=2 los=0 #2");

    // With the program already ending there are no findings at all, as both sections have a valid
    // typ and the game lines are not read.
    Recorder ending;
    ending.programEnding = true;
    EXPECT_FALSE(tickets::loadScheine(ending));
    EXPECT_TRUE(ending.findings.empty()) << joined(described(ending.findings));
}

// --- the read as a value --------------------------------------------------------------

// The rows of a read, as usedRows() shows the state's.
QStringList rowsOf(const tickets::TicketRead &read)
{
    // Has to stay in step with usedRows, because rows of a separate read and rows of the state are
    // compared through the same text form.
    QStringList out;
    for (int i = 1; i <= read.spielAnz; ++i)
        out << rowText(read.Spiele[i]);
    return out;
}

// What the shared state holds of the tickets.
QStringList stateTickets()
{
    const auto &s = state();
    QStringList out = usedRows();
    // Three slots are enough here: the files used with this helper hold at most two tickets, and
    // the third slot shows that the rest is reset.
    for (int t = 1; t <= 3; ++t) {
        const tickets::TScheindata &sc = s.Scheine[t];
        out << QStringLiteral("Schein %1: typ %2 nr %3 gelesen %4 %5")
                   .arg(t)
                   .arg(sc.typ)
                   .arg(sc.nummer)
                   .arg(sc.gelesen)
                   .arg(sc.name);
    }
    QString kinds;
    // The string starts at kind 6, so "1010000000" means that kinds 6 and 8 are marked.
    for (int k = 6; k <= 15; ++k)
        kinds += s.kindInFile[k] ? QLatin1Char('1') : QLatin1Char('0');
    out << QStringLiteral("kinds ") + kinds;
    return out;
}

// Two tickets with one error each: a short second game line, which raises the question, and a
// Losnummer that is no number. The section numbers 2 and 5 differ from the slots 1 and 2, so
// mixing them up would show.
const char twoTickets[] = "[schein-2]\ntyp=normal\nname=zwei\nspiel-1=1 2 3 4 5 6\nspiel-2=1 2\nlosnummer=22\n"
                          "[schein-5]\ntyp=system\nspiel-1-vollsystem-6aus8=1 2 3 4 5 6 7 8\nlosnummer=x\n";

struct ValueCase {
    const char *name;
    const char *file; // nullptr: no ticket file
    ui::Button question;
    bool ok;
    std::vector<const char *> rows;
    const char *kinds; // kindInFile 6..15 of the read
};

void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }

// Stopping with "Ja" drops the rows and slots, but the mark for kind 6 stays, as the line read
// before the stop had set it.
const ValueCase valueCases[] = {
    {"tickets",
     twoTickets,
     ui::Cancel,
     true,
     {"6: 1 2 3 4 5 6 #2/1/1", "Summe 6 t=1 los=22 #2", "8: 1 2 3 4 5 6 7 8 #5/2/1", "Summe 8 t=2 los=0 #5"},
     "1010000000"},
    {"stopped_by_ja", twoTickets, ui::Yes, false, {}, "1000000000"},
    {"no_ticket", "[schein-1]\ntyp=Normal\n", ui::Cancel, false, {}, "0000000000"},
    {"no_file", nullptr, ui::Cancel, false, {}, "0000000000"},
};

class TicketReadTest : public ReaderTest, public ::testing::WithParamInterface<ValueCase> {};

// The read fills its value only: the tickets of the state stay until the caller takes it,
// and the value keeps every finding that went to the answers, in the same order.
TEST_P(TicketReadTest, FillsItsValueAndLeavesTheStateAlone)
{
    const ValueCase &c = GetParam();
    // Gives the state a ticket unlike those in the case table, so that a read writing into the
    // state by mistake would be noticed.
    writeSrc(QStringLiteral("[schein-9]\ntyp=normal\nname=alt\nspiel-1=7 8 9 10 11 49\nlosnummer=9\n"));
    Recorder old;
    ASSERT_TRUE(tickets::loadScheine(old));
    const QStringList before = stateTickets();
    // Holding this pointer also keeps the old object alive, so a new one cannot get the same
    // address and the comparison below stays meaningful.
    const std::shared_ptr<ui::IniFile> oldIni = state().scheinIni;

    // Without a file text the old file must be removed, otherwise the read would simply find the
    // previous ticket again.
    if (c.file)
        writeSrc(QString::fromUtf8(c.file));
    else
        ASSERT_TRUE(QFile::remove(state().srcfile));
    Recorder recorder;
    recorder.question = c.question;
    // The null pointer asks for a new reader object and the empty table gives blank starting
    // slots, so nothing from the state goes into this read.
    const std::unique_ptr<tickets::TicketRead> read = tickets::readScheinFile(recorder, state().srcfile, nullptr,
                                                                              tickets::ScheinTable{});

    EXPECT_EQ(joined(stateTickets()), joined(before));
    EXPECT_EQ(state().scheinIni, oldIni);
    EXPECT_EQ(read->ok, c.ok);
    // A reader object exists whenever there was a file, even if it held no valid ticket.
    EXPECT_EQ(read->scheinIni != nullptr, c.file != nullptr);
    if (read->scheinIni) {
        EXPECT_NE(read->scheinIni, oldIni) << "a new reader object reads the file as it is now";
    }
    EXPECT_EQ(joined(rowsOf(*read)), joined(toList(c.rows)));
    QString kinds;
    for (int k = 6; k <= 15; ++k)
        kinds += read->kindInFile[k] ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(kinds.toStdString(), c.kinds);
    EXPECT_EQ(joined(described(read->findings)), joined(described(recorder.findings)));
    for (const auto &d : read->findings)
        EXPECT_EQ(d.file, state().srcfile);
    // Only the stopped case has the question as its last finding. The emptiness check comes first
    // because back() on an empty vector is undefined.
    if (c.question == ui::Yes) {
        ASSERT_FALSE(read->findings.empty());
        EXPECT_EQ(read->findings.back().kind, Kind::WrongLine) << "nothing is read after the answer";
        EXPECT_EQ(read->Scheine[1].typ, -1);
    }
    EXPECT_TRUE(dlg.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Reader, TicketReadTest, ::testing::ValuesIn(valueCases),
                         [](const ::testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

// Taking a read puts its tables and reader object into the state; without a file only the
// reset slots go in, and the rows of the state stay, as loadScheine has always left them.
TEST_F(ReaderTest, TakingAReadReplacesTheStateTickets)
{
    writeSrc(QStringLiteral("[schein-9]\ntyp=system\nlosnummer=9\n"));
    Recorder old;
    ASSERT_TRUE(tickets::loadScheine(old));

    writeSrc(QString::fromUtf8(twoTickets));
    Recorder recorder;
    std::unique_ptr<tickets::TicketRead> read = tickets::readScheinFile(recorder, state().srcfile, nullptr,
                                                                        tickets::ScheinTable{});
    // Copied before the value is handed over, so the comparison does not depend on what
    // takeScheine leaves in it.
    const std::shared_ptr<ui::IniFile> ini = read->scheinIni;
    tickets::takeScheine(*read);
    EXPECT_EQ(state().scheinIni, ini);
    EXPECT_EQ(joined(stateTickets()),
              "6: 1 2 3 4 5 6 #2/1/1\nSumme 6 t=1 los=22 #2\n8: 1 2 3 4 5 6 7 8 #5/2/1\nSumme 8 t=2 los=0 #5\n"
              "Schein 1: typ 1 nr 2 gelesen 1 zwei\nSchein 2: typ 2 nr 5 gelesen 1 ?\n"
              "Schein 3: typ -1 nr 0 gelesen 0 ?\nkinds 1010000000");

    ASSERT_TRUE(QFile::remove(state().srcfile));
    // This time the state's own slots are passed as the starting table. The reset changes typ,
    // nummer and gelesen but not the name, which is why "zwei" still appears in the expected slots
    // below.
    read = tickets::readScheinFile(recorder, state().srcfile, nullptr, state().Scheine);
    tickets::takeScheine(*read);
    // A read without a file brings no reader object, and taking it must not clear the one that the
    // state already holds.
    EXPECT_EQ(state().scheinIni, ini);
    EXPECT_EQ(joined(stateTickets()),
              "6: 1 2 3 4 5 6 #2/1/1\nSumme 6 t=1 los=22 #2\n8: 1 2 3 4 5 6 7 8 #5/2/1\nSumme 8 t=2 los=0 #5\n"
              "Schein 1: typ -1 nr 0 gelesen 0 zwei\nSchein 2: typ -1 nr 0 gelesen 0 ?\n"
              "Schein 3: typ -1 nr 0 gelesen 0 ?\nkinds 1010000000");
}

// The lottery keys are optional: a file without them plays neither, as before.
TEST_F(ReaderTest, LotteryKeysSayWhatATicketPlays)
{
    struct Case {
        const char *keys;
        bool spiel77;
        bool super6;
    };
    // The values are read without regard to case or surrounding blanks. "ja" and "1" switch a
    // lottery on, while "nein", "0" and an empty value leave it off.
    const Case cases[] = {
        {"", false, false},
        {"spiel77=ja\n", true, false},
        {"super6=JA\nspiel77=nein\n", false, true},
        {"spiel77=1\nsuper6= Ja \n", true, true},
        {"spiel77=0\nsuper6=\n", false, false},
        {"spiel77=ja\nspiel77=nein\n", true, false}, // the first key counts
        {"spiel77=yes\n", false, false},             // reported, not played
    };
    for (const Case &c : cases) {
        writeSrc(QStringLiteral("[schein-1]\ntyp=normal\nspiel-1=1 2 3 4 5 6\n") + QString::fromUtf8(c.keys)
                 + QStringLiteral("losnummer=1234567\n"));
        // A recorder is used so that the report about the unknown value needs no box; the read
        // itself still succeeds.
        Recorder recorder;
        ASSERT_TRUE(tickets::loadScheine(recorder));
        EXPECT_EQ(state().Scheine[1].spiel77, c.spiel77) << c.keys;
        EXPECT_EQ(state().Scheine[1].super6, c.super6) << c.keys;
        EXPECT_EQ(state().spielAnz, 2) << "the games are read as before";
        // The reader keeps an existing reader object, so without this reset the next case would be
        // answered from the text of the first.
        state().scheinIni.reset();
    }
}

TEST_F(ReaderTest, OnlySystemTicketInSection7)
{
    // The slot is assigned in sequence and does not follow the section number: section 7 alone
    // lands in slot 1 and keeps 7 as its number.
    ASSERT_TRUE(load(QStringLiteral("[schein-7]\ntyp=system\nname=sieben\nlosnummer=7654321\n")));
    EXPECT_EQ(state().Scheine[1].nummer, 7);
    EXPECT_EQ(state().Scheine[1].typ, 2);
    EXPECT_EQ(joined(usedRows()), "Summe 0 t=1 los=7654321 #7");
}

TEST_F(ReaderTest, NormalTicketWithoutGamesKeepsItsSummaryRow)
{
    ASSERT_TRUE(load(QStringLiteral("[schein-1]\ntyp=normal\nlosnummer=1\n")));
    EXPECT_EQ(joined(shown()), "");
    // Without games a normal ticket's summary still has code 6, whereas a system ticket without
    // lines gets 0.
    EXPECT_EQ(joined(usedRows()), "Summe 6 t=1 los=1 #1");
}

// --- Losnummer ------------------------------------------------------------------------

struct LosCase {
    const char *name;
    const char *ticket;  // section body without the losnummer line
    const char *losLine; // nullptr: no losnummer key
    // What the summary row must hold. It is 0 whenever the key is missing or its value cannot be
    // read.
    int losnummer;
    const char *message; // nullptr: none
};

void PrintTo(const LosCase &c, std::ostream *os) { *os << c.name; }

const char normalBody[] = "typ=normal\nspiel-1=1 2 3 4 5 6\n";
const char systemBody[] = "typ=system\nspiel-1-vollsystem-6aus8=1 2 3 4 5 6 7 8\n";

// Surrounding blanks, quotes and leading zeros are accepted. For system tickets the message
// includes the code that the summary row gets: vv1=8 after a 6aus8 line, vv1=0 without lines.
const LosCase losCases[] = {
    {"normal_plain", normalBody, "losnummer= 1234567", 1234567, nullptr},
    {"normal_quoted", normalBody, "losnummer=\"7654321\"", 7654321, nullptr},
    {"normal_leading_zeros", normalBody, "losnummer=0000007", 7, nullptr},
    {"normal_missing", normalBody, nullptr, 0, "readScheine: ERROR Losnummer"},
    {"normal_empty", normalBody, "losnummer=", 0, "readScheine: ERROR Losnummer"},
    {"normal_letters", normalBody, "losnummer=12a4567", 0, "readScheine: ERROR Losnummer"},
    {"normal_hexadecimal", normalBody, "losnummer=0x10", 0, "readScheine: ERROR Losnummer"},
    {"normal_beyond_32_bits", normalBody, "losnummer=99999999999", 0, "readScheine: ERROR Losnummer"},
    {"system_missing", systemBody, nullptr, 0, "readScheine: vv1=8, , ERROR Losnummer"},
    {"system_without_lines_missing", "typ=system\n", nullptr, 0, "readScheine: vv1=0, , ERROR Losnummer"},
    {"system_letters", systemBody, "losnummer=abc", 0, "readScheine: vv1=8, , ERROR Losnummer"},
    {"system_plain", systemBody, "losnummer=2222222", 2222222, nullptr},
};

class LosnummerTest : public ReaderTest, public ::testing::WithParamInterface<LosCase> {};

TEST_P(LosnummerTest, SummaryRowTakesTheLosnummer)
{
    const LosCase &c = GetParam();
    QString text = QStringLiteral("[schein-1]\n") + QString::fromLatin1(c.ticket);
    // Leaving the line out altogether tests a missing key, which differs from the case with the
    // key and an empty value.
    if (c.losLine)
        text += QString::fromLatin1(c.losLine) + QLatin1Char('\n');
    // A bad Losnummer is reported but does not make the read fail, so true is expected in all
    // cases.
    ASSERT_TRUE(load(text));
    EXPECT_EQ(joined(shown()), c.message ? std::string(c.message) : std::string());
    const TReihe &summe = state().Spiele[state().spielAnz];
    ASSERT_TRUE(summe.isSumme());
    EXPECT_EQ(summe[4], c.losnummer);
}

INSTANTIATE_TEST_SUITE_P(Reader, LosnummerTest, ::testing::ValuesIn(losCases),
                         [](const ::testing::TestParamInfo<LosCase> &info) { return std::string(info.param.name); });

// --- no tickets -----------------------------------------------------------------------

TEST_F(ReaderTest, NoValidSection)
{
    struct Case {
        const char *text;
        std::vector<const char *> messages;
    };
    // The second text has section names outside the plain numbers 1 to 100: a leading zero, 0 and
    // 101. They are passed over silently. In the third the typ is compared with regard to case,
    // and "%2x" checks that a percent sign reaches the message unchanged.
    const Case cases[] = {
        {"", {}},
        {"[schein-05]\ntyp=normal\n[schein-0]\ntyp=normal\n[schein-101]\ntyp=system\n", {}},
        {"[schein-1]\ntyp=Normal\nspiel-1=1 2 3 4 5 6\n[schein-2]\ntyp=System\n[schein-3]\ntyp= %2x\n",
         {"readScheine: falscher TYP=Normal bei Schein 1", "readScheine: falscher TYP=System bei Schein 2",
          "readScheine: falscher TYP=%2x bei Schein 3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Each case needs a new reader object and an empty log, otherwise the text and boxes of
        // the case before would be compared again.
        state().scheinIni.reset();
        dlg.clear();
        // A stale count, so that the 0 expected below must come from the read itself.
        state().spielAnz = 5;
        EXPECT_FALSE(load(QString::fromLatin1(c.text)));
        QStringList expected = toList(c.messages);
        expected << QStringLiteral("readScheine: Quelldaten falsch! Keine gueltige Schein-Angabe!");
        EXPECT_EQ(joined(shown()), joined(expected));
        EXPECT_EQ(state().spielAnz, 0);
        EXPECT_EQ(state().Scheine[1].typ, -1);
    }
}

TEST_F(ReaderTest, MissingFileReadsNothingAndResetsTheSlots)
{
    // A reference into the state, so the checks after the read see what it did to this very slot.
    auto &t = state().Scheine[1];
    t.typ = 1;
    t.nummer = 9;
    t.gelesen = true;
    // No file was written, and the fresh temporary directory is empty. The read fails without a
    // box.
    EXPECT_FALSE(loadShown());
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_FALSE(state().scheinIni);
    EXPECT_EQ(t.typ, -1);
    EXPECT_EQ(t.nummer, 0);
    EXPECT_FALSE(t.gelesen);
}

TEST_F(ReaderTest, ExistingReaderObjectIsKept)
{
    writeSrc(QStringLiteral("[schein-1]\ntyp=system\nlosnummer=1\n"));
    auto ini = std::make_shared<ui::IniFile>();
    // Differs from the file on disk in section number and typ, so the rows show which of the two
    // was read: "#3" can come only from this object.
    ini->setText(QStringLiteral("[schein-3]\ntyp=normal\nspiel-1=1 2 3 4 5 6\nlosnummer=3\n"));
    state().scheinIni = ini;
    ASSERT_TRUE(loadShown());
    EXPECT_EQ(state().scheinIni, ini);
    EXPECT_EQ(joined(usedRows()), "6: 1 2 3 4 5 6 #3/1/1\nSumme 6 t=1 los=3 #3");
}

TEST_F(ReaderTest, ReaderObjectIsMadeForTheTicketFile)
{
    ASSERT_TRUE(load(QStringLiteral("[schein-1]\ntyp=normal\nlosnummer=1\n")));
    ASSERT_TRUE(state().scheinIni);
    EXPECT_EQ(state().scheinIni->fileName(), state().srcfile);
}

TEST_F(ReaderTest, SecondReadLeavesNoRowsOfTheFirst)
{
    copySrc("muster.src");
    ASSERT_TRUE(loadShown());
    // Changes the text inside the kept reader object, as rewriting the file would not be noticed.
    // The sample's 18 rows must shrink to one and leave nothing behind it.
    state().scheinIni->setText(QStringLiteral("[schein-1]\ntyp=normal\nlosnummer=1\n"));
    ASSERT_TRUE(loadShown());
    EXPECT_EQ(joined(usedRows()), "Summe 6 t=1 los=1 #1");
    EXPECT_EQ(firstNonBlankAbove(state().spielAnz), 0);
}

// 100 system tickets with all 64 lines: the largest content, 6500 rows.
TEST_F(ReaderTest, FullestFile)
{
    QString text;
    for (int n = 1; n <= tickets::maxScheine; ++n) {
        // The one argument fills both places, so each ticket's Losnummer equals its section number
        // and can be recognised in the last row.
        text += QStringLiteral("[schein-%1]\ntyp=system\nlosnummer=%1\n").arg(n);
        for (int k = 1; k <= 4; ++k)
            for (int j = 1; j <= tickets::systemCount; ++j)
                text += QStringLiteral("spiel-%1-%2=%3\n")
                            .arg(k)
                            .arg(tickets::systemKey(j), QString::fromStdString(numbers(1, tickets::systemLaenge(j))));
    }
    ASSERT_TRUE(load(text));
    EXPECT_TRUE(dlg.log.empty());
    // Each ticket has 4 games times 16 systems, 64 rows, plus its summary: 65 rows, and 6500 for
    // 100 tickets.
    ASSERT_EQ(state().spielAnz, 6500);
    const TReihe &last = state().Spiele[6500];
    // The last system table entry has code 1132, so the last ticket's summary carries it and the
    // row before is game 4 of that system.
    EXPECT_EQ(rowText(last), QStringLiteral("Summe 1132 t=100 los=100 #100"));
    EXPECT_EQ(rowText(state().Spiele[6499]), QStringLiteral("1132: 1 2 3 4 5 6 7 8 9 10 11 12 #100/100/4"));
    EXPECT_EQ(firstNonBlankAbove(6500), 0);
}

// --- askForMuster ---------------------------------------------------------------------

struct MusterCase {
    const char *name;
    bool fileExists;
    ui::Button answer; // Cancel also stands for a closed dialog
};

void PrintTo(const MusterCase &c, std::ostream *os) { *os << c.name; }

class AskForMusterTest : public ReaderTest, public ::testing::WithParamInterface<MusterCase> {};

TEST_P(AskForMusterTest, AsksOnceAndLeavesNoTickets)
{
    const MusterCase &c = GetParam();
    if (c.fileExists)
        writeSrc(QStringLiteral("[schein-1]\ntyp=Normal\n"));
    // For Cancel no answer is prepared, so the box counts as closed. After "Ja" the list is used
    // up, and the second question is closed in the same way, which ends the asking.
    if (c.answer != ui::Cancel)
        dlg.answers = {c.answer};

    // The result is stored where a ticket count belongs; the -1 expected below stands for running
    // without tickets.
    state().scheinAnz = tickets::askForMuster();

    const QString &src = state().srcfile;
    // Only the first sentence depends on whether the file is there. The rest of the question is
    // the same in both cases.
    const QString first = c.fileExists
                              ? QStringLiteral("Keine gültige Schein-Information in Tippreihen-Quellfile ") + src
                                    + QStringLiteral("!")
                              : QStringLiteral("Tippreihen-Quellfile ") + src + QStringLiteral(" nicht vorhanden!");
    const QString expected = first + QStringLiteral("\r\nKlicken Sie auf JA, wenn ein Muster-Quellfile ")
                             + state().rundir
                             + QStringLiteral(
                                 "tessaro.src erzeugt werden soll\r\n"
                                 "Klicken Sie auf ABBRECHEN, wenn Kugelkontor  ohne Scheindaten laufen soll");
    ASSERT_EQ(dlg.log.size(), c.answer == ui::Yes ? 2u : 1u); // "Ja" writes the sample, which asks again
    EXPECT_EQ(dlg.log[0].text, expected);
    EXPECT_EQ(dlg.log[0].type, ui::MsgType::Confirmation);
    EXPECT_EQ(dlg.log[0].buttons, ui::Buttons(ui::Yes | ui::Cancel));
    EXPECT_EQ(state().scheinAnz, -1);
}

// Both reasons for asking are combined with both answers, since the file's presence changes the
// wording and the answer changes the number of boxes.
const MusterCase musterCases[] = {
    {"file_exists_ja", true, ui::Yes},
    {"file_exists_closed", true, ui::Cancel},
    {"file_missing_ja", false, ui::Yes},
    {"file_missing_closed", false, ui::Cancel},
};

INSTANTIATE_TEST_SUITE_P(Reader, AskForMusterTest, ::testing::ValuesIn(musterCases),
                         [](const ::testing::TestParamInfo<MusterCase> &info) { return std::string(info.param.name); });

} // namespace
