/*
 * Runs the lottery checker with given arguments and compares exit status, stdout and stderr.
 * pruefen calls cli::run inside the test process, starten launches the built program in a folder;
 * both fill a Lauf, from which jsonLines, geldTeil and euroZellen cut the part a test looks at.
 * Many tests check one output against another: totals against the sum of the single drawings,
 * table against JSON, CSV input against an archive. Amounts are compared in whole cents. Tests
 * with relative file names change the current folder of the process and restore it afterwards, so
 * they must not run side by side in threads.
 */
#include "../test_files.h"
#include "cli/checker.h"
#include "geld/geld.h"
#include "systems/summen.h"
#include "tickets/model.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Covers the cli folder of the test data; files from other folders are written out with their own
// path.
QString dataFile(const char *name) { return QStringLiteral(KK_TEST_DATA "/cli/") + QLatin1String(name); }

// Needed for literals with umlauts: read as Latin-1, each of the two bytes of "ü" would become a
// character of its own.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Splits at blanks, so an argument containing one cannot be written this way. Paths in a temporary
// folder are therefore added as separate list items. An empty text gives an empty list, which lets
// a case have no extra arguments.
QStringList args(const char *line) { return s(line).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

using testfiles::readBytes;
using testfiles::writeBytes;

// What one run left behind, in the same form for both ways of running the checker.
struct Lauf {
    // Stays -1 when the program did not finish normally, a value different from the statuses 0, 1
    // and 2 the tests expect.
    int status = -1;
    QString out;
    QString err;
    QByteArray outBytes; // stdout as the program wrote it (only from starten)
};

// The checker in this process.
Lauf pruefen(const QStringList &arguments)
{
    Lauf l;
    // Both streams write into strings that belong to l, so l must outlive them and they must be
    // flushed before it is returned.
    QTextStream out(&l.out);
    QTextStream err(&l.err);
    // Takes the arguments without a program name. Relative file names are looked up in the current
    // folder of the test process, which is why some callers change it first.
    l.status = cli::run(arguments, out, err);
    out.flush();
    err.flush();
    return l;
}

// The built program, in workDir.
Lauf starten(const QStringList &arguments, const QString &workDir)
{
    QProcess p;
    // Moves the child process alone; the folder of the test process stays as it was.
    p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(KK_CHECKER), arguments);
    Lauf l;
    // After 30 seconds, or when the program cannot be started, the untouched Lauf goes back with
    // status -1 and empty texts, and the caller's check of the status fails.
    if (!p.waitForFinished(30000))
        return l;
    // The exit code has a meaning only after a normal exit, so a crash is reported as -1.
    l.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // The raw bytes are kept beside the decoded text, because decoding replaces invalid sequences
    // and would hide a wrong encoding from a byte comparison.
    l.outBytes = p.readAllStandardOutput();
    l.out = QString::fromUtf8(l.outBytes);
    l.err = QString::fromUtf8(p.readAllStandardError());
    return l;
}

// Turns each non-empty line into one object, so the number of objects is the number of drawings,
// plus one when totals were asked for.
std::vector<QJsonObject> jsonLines(const QString &out)
{
    std::vector<QJsonObject> objects;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
        // EXPECT and not ASSERT, since gtest's fatal checks need a function that returns void. A
        // line that does not parse still adds an empty object, so positions after it do not shift.
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_TRUE(doc.isObject());
        objects.push_back(doc.object());
    }
    return objects;
}

// An element that is no number becomes -1 and so differs from a count of 0. A value that is no
// array, or a missing key, gives an empty vector.
std::vector<int> ints(const QJsonValue &v)
{
    std::vector<int> out;
    for (const QJsonValue &x : v.toArray())
        out.push_back(x.toInt(-1));
    return out;
}

// Builds the expected counts from the classes that are not zero: gwkl({{3, 2}, {5, 5}}) is 0 0 2 0
// 5 0 0 0 0 0 0.
std::vector<int> gwkl(std::initializer_list<std::pair<int, int>> classCounts)
{
    // Eleven slots: the winning classes 1 to 9, then the rows with two hits without Superzahl (10)
    // and those with one hit (11).
    std::vector<int> out(11, 0);
    // Class c lies at index c - 1, so the classes given must be within 1 to 11.
    for (const auto &[c, n] : classCounts)
        out[size_t(c - 1)] = n;
    return out;
}

// The result is as long as a, and places missing in b count as 0. Sums therefore start from eleven
// zeros on the left; an absent array then adds nothing and the comparison with the total shows it.
std::vector<int> plus(const std::vector<int> &a, const std::vector<int> &b)
{
    std::vector<int> out(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        out[i] = a[i] + (i < b.size() ? b[i] : 0);
    return out;
}

// For a drawing that hits every row of a kind this is the number of rows of that kind.
int sum(const std::vector<int> &v)
{
    int n = 0;
    for (int x : v)
        n += x;
    return n;
}

// --- Superzahl and classes ----------------------------------------------------------

struct SuperzahlCase {
    const char *name;
    // Kept as text, since the cases depend on how many digits are written: "4" and "12345678" are
    // both used.
    const char *losnummer;
    // Six numbers and, if there is a seventh value, the Superzahl.
    const char *ziehung;
    std::vector<int> expected;
};

void PrintTo(const SuperzahlCase &c, std::ostream *os) { *os << c.name; }

// Each row varies the Losnummer and the drawing, while the game stays the same.
class SuperzahlRule : public ::testing::TestWithParam<SuperzahlCase> {};

// One Vollsystem 6 aus 7 game 3 8 15 22 31 40 47 (seven rows) against one drawing.
TEST_P(SuperzahlRule, VollsystemGameAgainstDrawing)
{
    const SuperzahlCase &c = GetParam();
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("t.src"));
    // Worked example: 3 8 15 22 31 are drawn, 40 and 47 are not. Each row leaves out one of the
    // seven numbers. Leaving out 40 or 47 keeps five hits, which gives 2 rows; leaving out a drawn
    // number keeps four, which gives 5 rows. With the right Superzahl that is class 3 twice and
    // class 5 five times, without it classes 4 and 6.
    writeBytes(src, QByteArray("[schein-7]\ntyp=system\nname=x1\n"
                               "spiel-1-vollsystem-6aus7=3 8 15 22 31 40 47\nlosnummer=")
                        + c.losnummer + "\n");

    const Lauf l = pruefen(QStringList{QStringLiteral("-s"), src, QStringLiteral("--json")} + args(c.ziehung));
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    // A good run is silent, so a stray report fails the case as well.
    EXPECT_TRUE(l.err.isEmpty()) << l.err.toStdString();
    const auto objects = jsonLines(l.out);
    ASSERT_EQ(objects.size(), 1u);
    // The one ticket holds one game, so its counts, the total and the counts of kind 7 have to be
    // the same eleven numbers.
    const QJsonObject &o = objects[0];
    const QJsonArray scheine = o[QLatin1String("scheine")].toArray();
    ASSERT_EQ(scheine.size(), 1);
    EXPECT_EQ(ints(scheine[0].toObject()[QLatin1String("gwkl")]), c.expected);
    EXPECT_EQ(ints(o[QLatin1String("summe")]), c.expected);
    EXPECT_EQ(ints(o[QLatin1String("arten")].toObject()[QLatin1String("7")]), c.expected);
}

// In TwoHitsAndOne 3 and 8 are drawn. Five rows leave out another number and keep both, which with
// the Superzahl is class 9 and without it class 10; the two rows without the 3 or the 8 have one
// hit and go to class 11 either way. In SixHits the row without 47 has all six and takes class 1,
// while the other six rows have five hits and take class 3.
INSTANTIATE_TEST_SUITE_P(
    Checker, SuperzahlRule,
    ::testing::Values(SuperzahlCase{"WorkedExample", "1234564", "3 8 15 22 31 49 4", gwkl({{3, 2}, {5, 5}})},
                      SuperzahlCase{"NoSuperzahlGiven", "1234564", "3 8 15 22 31 49", gwkl({{4, 2}, {6, 5}})},
                      SuperzahlCase{"OtherDigitDrawn", "1234564", "3 8 15 22 31 49 5", gwkl({{4, 2}, {6, 5}})},
                      // Short Losnummer: padded to 0000004, the digit is still 4.
                      SuperzahlCase{"PaddedLosnummer", "4", "3 8 15 22 31 49 4", gwkl({{3, 2}, {5, 5}})},
                      // Eight digits: the 7th character counts, not the last digit.
                      SuperzahlCase{"SeventhCharacter", "12345678", "3 8 15 22 31 49 7", gwkl({{3, 2}, {5, 5}})},
                      SuperzahlCase{"LastDigitIsNotIt", "12345678", "3 8 15 22 31 49 8", gwkl({{4, 2}, {6, 5}})},
                      // One hit never takes the Superzahl; two hits do (class 9).
                      SuperzahlCase{"TwoHitsAndOne", "1234564", "3 8 1 2 5 6 4", gwkl({{9, 5}, {11, 2}})},
                      SuperzahlCase{"TwoHitsWithoutSuperzahl", "1234564", "3 8 1 2 5 6", gwkl({{10, 5}, {11, 2}})},
                      // Row 2 3 4 5 6 7 holds no drawn number and is not counted.
                      SuperzahlCase{"OneHitNeverTakesIt", "1234564", "3 1 2 5 6 9 4", gwkl({{11, 6}})},
                      SuperzahlCase{"SixHits", "1234564", "3 8 15 22 31 40 4", gwkl({{1, 1}, {3, 6}})}),
    [](const auto &info) { return std::string(info.param.name); });

// --- kinds and totals ----------------------------------------------------------------

// Each line of arten.src lies within 1..11, so the drawing 1..6 hits every row: the counts of
// a kind add up to its rows, and ticket, kind and total counts agree class by class.
TEST(Checker, CountsOfEveryKindAddUpToItsRows)
{
    const Lauf l = pruefen(QStringList{QStringLiteral("-s"), dataFile("arten.src"), QStringLiteral("--json")}
                           + args("1 2 3 4 5 6 3"));
    // Status 0 also says that no line of the ticket file was refused, without which the row counts
    // below would mean little.
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    const auto objects = jsonLines(l.out);
    ASSERT_EQ(objects.size(), 1u);
    const QJsonObject &o = objects[0];
    const QJsonObject arten = o[QLatin1String("arten")].toObject();

    // Expected rows per kind: 2 normal games, then C(7,6) = 7, C(8,6) = 28 and C(9,6) = 84 for the
    // Vollsysteme. Kind 15 gathers the VEW systems whatever their size, here 12 + 15 + 30 + 66 =
    // 123 rows.
    const std::vector<std::pair<const char *, int>> rows{
        {"6", 2},  {"7", 7},  {"8", 28}, {"9", 84}, {"10", 0},
        {"11", 0}, {"12", 0}, {"13", 0}, {"14", 0}, {"15", 12 + 15 + 30 + 66}};
    // The kinds 6 to 15 are all listed, also those that no ticket plays.
    ASSERT_EQ(arten.size(), 10);
    std::vector<int> artenSumme(11, 0);
    for (const auto &[kind, n] : rows) {
        const std::vector<int> counts = ints(arten[QLatin1String(kind)]);
        // Checked before the counts are added, as a shorter array would quietly be filled up with
        // zeros by plus.
        ASSERT_EQ(counts.size(), 11u) << kind;
        EXPECT_EQ(sum(counts), n) << "kind " << kind;
        artenSumme = plus(artenSumme, counts);
    }

    // The second way to the same total: ticket by ticket instead of kind by kind. A row booked
    // under a wrong kind or ticket, or dropped in one of them, makes the sums differ.
    std::vector<int> scheineSumme(11, 0);
    for (const QJsonValue &schein : o[QLatin1String("scheine")].toArray())
        scheineSumme = plus(scheineSumme, ints(schein.toObject()[QLatin1String("gwkl")]));
    EXPECT_EQ(ints(o[QLatin1String("summe")]), artenSumme);
    EXPECT_EQ(scheineSumme, artenSumme);

    // Ticket 3 (Losnummer 1000003) has the drawn digit: none of its rows stays in an even
    // class but those with one hit; the others keep theirs.
    const QJsonArray scheine = o[QLatin1String("scheine")].toArray();
    // Guards the access to the second and third ticket below.
    ASSERT_EQ(scheine.size(), 3);
    const std::vector<int> vew = ints(scheine[2].toObject()[QLatin1String("gwkl")]);
    // Classes 2 to 10 with an even number are the ones without the Superzahl, so a ticket that has
    // the drawn digit leaves them empty.
    for (int c : {2, 4, 6, 8, 10})
        EXPECT_EQ(vew[size_t(c - 1)], 0) << "class " << c;
    // The Vollsysteme with 7, 8 and 9 numbers each contain the six drawn ones. Each has one row
    // with six hits, so 3 in class 2. Five hits: 6 ways to drop a drawn number times 1, 2 or 3
    // others, so 6 + 12 + 18. Four hits: 15 ways times 1 pair for 8 numbers and 3 pairs for 9, so
    // 15 + 45. Three hits need three others, which leaves 20 rows from the 9 numbers.
    EXPECT_EQ(ints(scheine[1].toObject()[QLatin1String("gwkl")]),
              gwkl({{2, 3}, {4, 6 + 12 + 18}, {6, 15 + 45}, {8, 20}}));
}

// The sample file's shape: a normal ticket, Vollsystem 7/8/9 and all eight VEW systems.
TEST(Checker, SampleShapeTotalsAgree)
{
    // Checks that the sums agree and not what they are, so it holds for any drawing; the three
    // differ in having a Superzahl, none, and Superzahl 0.
    const QString muster = QStringLiteral(KK_TEST_DATA "/tickets/muster.src");
    for (const char *ziehung : {"1 2 3 4 5 6 7", "3 8 15 22 31 49", "17 18 19 20 21 22 0"}) {
        const Lauf l = pruefen(QStringList{QStringLiteral("-s"), muster, QStringLiteral("--json")} + args(ziehung));
        ASSERT_EQ(l.status, 0) << ziehung << l.err.toStdString();
        const auto objects = jsonLines(l.out);
        ASSERT_EQ(objects.size(), 1u);
        const QJsonObject arten = objects[0][QLatin1String("arten")].toObject();
        std::vector<int> artenSumme(11, 0);
        // The loop bounds are the kinds in the JSON: 6 for normal games, 7 to 14 for the
        // Vollsysteme, 15 for the VEW systems.
        for (int k = 6; k <= 15; ++k)
            artenSumme = plus(artenSumme, ints(arten[QString::number(k)]));
        EXPECT_EQ(ints(objects[0][QLatin1String("summe")]), artenSumme) << ziehung;
        std::vector<int> scheineSumme(11, 0);
        for (const QJsonValue &schein : objects[0][QLatin1String("scheine")].toArray())
            scheineSumme = plus(scheineSumme, ints(schein.toObject()[QLatin1String("gwkl")]));
        EXPECT_EQ(scheineSumme, artenSumme) << ziehung;
        // No Vollsystem larger than 9 numbers is in the file, so a count here would be a row put
        // under the wrong kind.
        for (int k = 10; k <= 14; ++k)
            EXPECT_EQ(sum(ints(arten[QString::number(k)])), 0) << "kind " << k;
    }
    // 1..6 hits every row of 1..9: the Vollsystem kinds count all their rows.
    const Lauf l = pruefen(QStringList{QStringLiteral("-s"), muster, QStringLiteral("--json")} + args("1 2 3 4 5 6"));
    const auto objects = jsonLines(l.out);
    ASSERT_EQ(objects.size(), 1u);
    const QJsonObject arten = objects[0][QLatin1String("arten")].toObject();
    // Without a Superzahl the even classes count. Two games of 7 numbers give one row with six
    // hits and six rows with five each, so 2 and 12. The game of 8 splits its 28 rows into 1 + 12
    // + 15.
    EXPECT_EQ(ints(arten[QLatin1String("7")]), gwkl({{2, 2}, {4, 12}}));
    EXPECT_EQ(ints(arten[QLatin1String("8")]), gwkl({{2, 1}, {4, 12}, {6, 15}}));
    EXPECT_EQ(sum(ints(arten[QLatin1String("9")])), 84);
}

// --- JSON ----------------------------------------------------------------------------

TEST(Checker, JsonNamesTicketsInOrderOfScheine)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("t.src"));
    // The system ticket in schein-2 comes first in Scheine, whatever the file order.
    writeBytes(src, "[schein-9]\ntyp=normal\nname=Zitat \"x\" \\ Ende\nspiel-1=1 2 3 4 5 6\nlosnummer=42\n"
                    "[schein-2]\ntyp=system\nname=Jürgen\nspiel-1-vollsystem-6aus7=1 2 3 4 5 6 7\n"
                    "losnummer=7654321\n");

    // No Superzahl is given, so the classes expected below are the even ones.
    const Lauf l = pruefen(QStringList{QStringLiteral("-s"), src, QStringLiteral("--json")} + args("1 2 3 4 5 6"));
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    const auto objects = jsonLines(l.out);
    ASSERT_EQ(objects.size(), 1u);
    const QJsonObject &o = objects[0];

    // The full list of keys is compared. A drawing typed on the command line has neither a stamp
    // nor a date, and a key added by mistake would fail here.
    QStringList keys = o.keys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("arten"), QStringLiteral("scheine"), QStringLiteral("summe"),
                                 QStringLiteral("superzahl"), QStringLiteral("zahlen")}));
    // The key is present with the value null; isNull is false for a key that is missing.
    EXPECT_TRUE(o[QLatin1String("superzahl")].isNull());
    EXPECT_EQ(ints(o[QLatin1String("zahlen")]), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    const QJsonArray scheine = o[QLatin1String("scheine")].toArray();
    ASSERT_EQ(scheine.size(), 2);
    // The order in the output is 2 before 9, although the file has them the other way round.
    const QJsonObject erster = scheine[0].toObject();
    const QJsonObject zweiter = scheine[1].toObject();
    EXPECT_EQ(erster[QLatin1String("nummer")].toInt(), 2);
    EXPECT_EQ(erster[QLatin1String("name")].toString(), s("Jürgen"));
    EXPECT_EQ(erster[QLatin1String("losnummer")].toString(), QStringLiteral("7654321"));
    // The numbers 1 to 7 against 1 to 6: the row without the 7 has six hits, the other six rows
    // have five.
    EXPECT_EQ(ints(erster[QLatin1String("gwkl")]), gwkl({{2, 1}, {4, 6}}));
    EXPECT_EQ(zweiter[QLatin1String("nummer")].toInt(), 9);
    EXPECT_EQ(zweiter[QLatin1String("name")].toString(), s("Zitat \"x\" \\ Ende"));
    // Written as text, so that 42 can be shown with its leading zeros.
    EXPECT_EQ(zweiter[QLatin1String("losnummer")].toString(), QStringLiteral("0000042"));
    EXPECT_EQ(ints(zweiter[QLatin1String("gwkl")]), gwkl({{2, 1}}));

    // The keys are text, where "10" sorts before "6"; comparing them as numbers restores the order
    // of the kinds.
    QStringList arten = o[QLatin1String("arten")].toObject().keys();
    std::sort(arten.begin(), arten.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(arten.join(QLatin1Char(' ')), QStringLiteral("6 7 8 9 10 11 12 13 14 15"));
}

// The JSON lines byte for byte, with names that are no ASCII: as the ticket file's text was
// read (UTF-8, or Windows-1252 for a file that is not UTF-8), escaped where JSON needs it and
// written as UTF-8, by the program and in this process alike.
struct BytesCase {
    const char *name;
    // The raw bytes of the file, so that a case can hold Windows-1252 text, which is no valid
    // UTF-8.
    QByteArray ticketFile;
    const char *arguments;
    // The complete stdout, with the line break after each object.
    QByteArray expected;
};

void PrintTo(const BytesCase &c, std::ostream *os) { *os << c.name; }

// Runs every case twice, as the program and inside the test process, against the same expected
// bytes.
class JsonBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(JsonBytes, AreUtf8AsTheTicketFileWasRead)
{
    const BytesCase &c = GetParam();
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("t.src")), c.ticketFile);
    // Copied for each case, though just one of them names the archive in its arguments.
    ASSERT_TRUE(QFile::copy(dataFile("zwei.arch"), dir.filePath(QStringLiteral("zwei.arch"))));
    const QStringList arguments = args("-s t.src --json") + args(c.arguments);

    const Lauf programm = starten(arguments, dir.path());
    ASSERT_EQ(programm.status, 0) << programm.err.toStdString();
    // Compares the bytes before any decoding. Through a QString, a wrong encoding could be changed
    // or lost on the way.
    EXPECT_EQ(programm.outBytes, c.expected);

    // The arguments name t.src without a folder, so the call in this process has to be made from
    // inside the temporary one.
    const QString vorher = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const Lauf hier = pruefen(arguments);
    // Restored before the next ASSERT, which may leave the test early; otherwise later tests would
    // start in a folder that has been deleted.
    QDir::setCurrent(vorher);
    ASSERT_EQ(hier.status, 0) << hier.err.toStdString();
    // In this process the output is a QString, so it is encoded here to be compared with the same
    // bytes.
    EXPECT_EQ(hier.out.toUtf8(), c.expected);
}

// The counts of a ticket or kind without any hit. The constants that follow are built from it,
// which works because globals in one file are initialised in the order they are written.
const QByteArray nullen = "[0,0,0,0,0,0,0,0,0,0,0]";
// The kinds 7 to 15, all zero, with the braces that close "arten" and the object and the line
// break at the end. Each case puts its own kind 6 in front.
const QByteArray artenOhne6 = "\"7\":" + nullen + ",\"8\":" + nullen + ",\"9\":" + nullen + ",\"10\":" + nullen
                              + ",\"11\":" + nullen + ",\"12\":" + nullen + ",\"13\":" + nullen + ",\"14\":" + nullen
                              + ",\"15\":" + nullen + "}}\n";
// The name mixes characters of two, three and four UTF-8 bytes with a quote, a backslash, a
// control character and a tab, so it meets each sort of escaping.
const QByteArray utf8Schein =
    "[schein-3]\ntyp=normal\nname=J\xc3\xbcrgen \xe2\x82\xac \xf0\x9f\x98\x80 \"q\" \\ \x01\ttab\n"
    "spiel-1=1 2 3 4 5 6\nlosnummer=1234564\n";
const QByteArray utf8Kopf = "{\"nummer\":3,\"name\":\"J\xc3\xbcrgen \xe2\x82\xac \xf0\x9f\x98\x80 \\\"q\\\" \\\\ "
                            "\\u0001\\ttab\",\"losnummer\":\"1234564\",\"gwkl\":";

// Utf8File has six hits and the right digit, so class 1. In Windows1252File the bytes fc, df and
// 80 come out as ü, ß and the euro sign, and 1 2 3 without a Superzahl is class 8. In ArchiveLines
// the first drawing shares just the 3 with the game, which is class 11, and the second shares
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Checker, JsonBytes,
    ::testing::Values(
        BytesCase{"Utf8File", utf8Schein, "1 2 3 4 5 6 4",
                  "{\"zahlen\":[1,2,3,4,5,6],\"superzahl\":4,\"scheine\":[" + utf8Kopf
                      + "[1,0,0,0,0,0,0,0,0,0,0]}],\"summe\":[1,0,0,0,0,0,0,0,0,0,0],\"arten\":{\"6\":"
                        "[1,0,0,0,0,0,0,0,0,0,0],"
                      + artenOhne6},
        BytesCase{
            "Windows1252File",
            "[schein-5]\r\ntyp=normal\r\nname=Gr\xfc\xdf"
            "e \x80\r\nspiel-1=1 2 3 10 11 12\r\nlosnummer=42\r\n",
            "1 2 3 4 5 6",
            "{\"zahlen\":[1,2,3,4,5,6],\"superzahl\":null,\"scheine\":[{\"nummer\":5,\"name\":\"Gr\xc3\xbc\xc3\x9f"
            "e "
            "\xe2\x82\xac\",\"losnummer\":\"0000042\",\"gwkl\":[0,0,0,0,0,0,0,1,0,0,0]}],\"summe\":"
            "[0,0,0,0,0,0,0,1,0,0,0],\"arten\":{\"6\":[0,0,0,0,0,0,0,1,0,0,0],"
                + artenOhne6},
        BytesCase{
            "ArchiveLines", utf8Schein, "--archiv zwei.arch",
            "{\"stempel\":\"03.01.2026-21:14:07\",\"zahlen\":[3,8,15,25,38,49],\"superzahl\":5,\"scheine\":[" + utf8Kopf
                + "[0,0,0,0,0,0,0,0,0,0,1]}],\"summe\":[0,0,0,0,0,0,0,0,0,0,1],\"arten\":{\"6\":"
                  "[0,0,0,0,0,0,0,0,0,0,1],"
                + artenOhne6
                + "{\"stempel\":\"10.01.2026-20:58:44\",\"zahlen\":[11,19,23,30,41,46],\"superzahl\":0,"
                  "\"scheine\":["
                + utf8Kopf + nullen + "}],\"summe\":" + nullen + ",\"arten\":{\"6\":" + nullen + "," + artenOhne6}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Checker, TableShowsDrawingTicketsAndTotals)
{
    const Lauf l = pruefen(QStringList{QStringLiteral("-s"), dataFile("beispiel.src")} + args("3 8 15 22 31 49 4"));
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    const QStringList lines = l.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Guards the access by index below.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Ziehung: 3 8 15 22 31 49  Superzahl: 4"));
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("Losnr."))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QLatin1String("Gwkl 9")));

    // Splitting at blanks makes the comparison independent of the column widths. It works as long
    // as no cell contains a blank, which holds for the name x1.
    const auto cells = [](const QString &line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); };
    const QStringList schein = cells(*std::find_if(
        lines.begin(), lines.end(), [](const QString &line) { return line.startsWith(QLatin1String("1234564")); }));
    // Losnummer, ticket number and name, followed by the eleven counts: 2 rows in class 3 and 5 in
    // class 5, as in the worked example for the Superzahl.
    EXPECT_EQ(schein, QStringList({QStringLiteral("1234564"), QStringLiteral("7"), QStringLiteral("x1"),
                                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0"),
                                   QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    const QStringList summe = cells(lines.last());
    // The word and eleven counts. With the word at index 0, the index of a count is its class.
    ASSERT_EQ(summe.size(), 12);
    EXPECT_EQ(summe[0], QStringLiteral("Summe"));
    EXPECT_EQ(summe[3], QStringLiteral("2"));
    EXPECT_EQ(summe[5], QStringLiteral("5"));
}

// --- rejected lines and exit statuses --------------------------------------------------

// Rejected ticket lines name their line, also when the reader's order differs from the
// file's (normal tickets first, within a system ticket game by game) and a value repeats.
TEST(Checker, RejectedTicketLinesAreReportedWithTheirLine)
{
    const Lauf l = pruefen(QStringList{QStringLiteral("-s"), dataFile("zeilen.src"), QStringLiteral("--json")}
                           + args("7 8 9 10 11 12"));
    // Status 1: something was refused, but the rest was evaluated and printed.
    EXPECT_EQ(l.status, 1);

    QStringList skipped;
    // Picks out just the reports that say a line was skipped; the reasons for it appear as
    // separate reports with the same line number.
    static const QRegularExpression zeile(QStringLiteral("zeilen\\.src, Zeile (\\d+): Zeile übersprungen"));
    for (auto it = zeile.globalMatch(l.err); it.hasNext();)
        skipped << it.next().captured(1);
    // The whole list is compared, so a line reported twice, or a good line reported as skipped,
    // fails too.
    EXPECT_EQ(skipped,
              QStringList({QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("13"), QStringLiteral("14")}))
        << l.err.toStdString();
    EXPECT_TRUE(l.err.contains(QLatin1String("zeilen.src, Zeile 13: readReihe: ERROR 4"))) << l.err.toStdString();
    EXPECT_TRUE(l.err.contains(QLatin1String("zeilen.src, Zeile 14: readReihe: incorrect length=6/8")));

    // The accepted lines are still counted: one Vollsystem 6 aus 7 (six rows hold the 7) and
    // the normal game.
    const auto objects = jsonLines(l.out);
    ASSERT_EQ(objects.size(), 1u);
    const QJsonArray scheine = objects[0][QLatin1String("scheine")].toArray();
    ASSERT_EQ(scheine.size(), 2);
    EXPECT_EQ(scheine[0].toObject()[QLatin1String("name")].toString(), QStringLiteral("Erster"));
    EXPECT_EQ(ints(scheine[0].toObject()[QLatin1String("gwkl")]), gwkl({{11, 6}}));
    // All six numbers of the normal game are drawn, and without a Superzahl that is class 2.
    EXPECT_EQ(ints(scheine[1].toObject()[QLatin1String("gwkl")]), gwkl({{2, 1}}));
}

// Each report names the line the reader read, also when an accepted line before it in the
// same ticket holds the same value, and the reasons for a skipped ticket or Losnummer.
TEST(Checker, ReportsNameTheLineTheReaderRead)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("gleich.src"));
    writeBytes(src, QByteArray("[schein-1]\ntyp=system\n"
                               "spiel-1-vollsystem-6aus7=1 2 3 4 5 6 7\n"
                               "spiel-1-vollsystem-6aus8=1 2 3 4 5 6 7\n"
                               "losnummer=abc\n"
                               "[schein-2]\ntyp=Normal\n"));
    const Lauf l = pruefen(QStringList{QStringLiteral("-s"), src} + args("1 2 3 4 5 6"));
    EXPECT_EQ(l.status, 1);
    const QStringList expected{
        src + s(", Zeile 7: readScheine: falscher TYP=Normal bei Schein 2 (Schein übersprungen)"),
        src + s(", Zeile 4: readReihe: incorrect length=8/8"),
        src + s(", Zeile 4: readReihe: not OK"),
        src + s(", Zeile 4: readScheine: NOT ok in line=1 2 3 4 5 6 7"),
        src + s(", Zeile 4: Zeile übersprungen"),
        src + s(", [schein-1]: readScheine: vv1=8, , ERROR Losnummer (Losnummer 0)"),
        QString(),
    };
    // Empty parts are kept in this split, so the empty last entry of the list proves that the text
    // ends with exactly one line break.
    EXPECT_EQ(l.err.split(QLatin1Char('\n')), expected) << l.err.toStdString();
}

// A call of the program with the status it must end with.
struct StatusCase {
    const char *name;
    const char *arguments;
    int status;
    const char *errText; // part of stderr
};

void PrintTo(const StatusCase &c, std::ostream *os) { *os << c.name << " (" << c.arguments << ")"; }

// Uses the built program, because the exit status a script sees is the one of the process.
class ExitStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatus, OfTheProgram)
{
    const StatusCase &c = GetParam();
    QTemporaryDir dir;
    // Under the name tessaro.src it is the ticket file for every case that gives no -s.
    ASSERT_TRUE(QFile::copy(dataFile("beispiel.src"), dir.filePath(QStringLiteral("tessaro.src"))));
    ASSERT_TRUE(QFile::copy(dataFile("zeilen.src"), dir.filePath(QStringLiteral("zeilen.src"))));
    ASSERT_TRUE(QFile::copy(dataFile("fehler.arch"), dir.filePath(QStringLiteral("fehler.arch"))));
    // The one ticket has a type that is not accepted, so the file can be read but holds no ticket
    // to check.
    writeBytes(dir.filePath(QStringLiteral("leer.src")), "# no ticket\n[schein-1]\ntyp=Normal\n");

    const Lauf l = starten(args(c.arguments), dir.path());
    EXPECT_EQ(l.status, c.status) << l.err.toStdString();
    // An empty text is contained in any string, so for the good cases this says nothing; the check
    // of status 0 below covers them.
    EXPECT_TRUE(l.err.contains(s(c.errText))) << l.err.toStdString();
    // With status 2 there must be no output at all, so a script cannot take half a result for a
    // whole one. Status 0 and 1 both come with a result, and status 0 in addition with a silent
    // stderr.
    if (c.status == 2) {
        EXPECT_TRUE(l.out.isEmpty()) << l.out.toStdString();
    } else {
        EXPECT_FALSE(l.out.isEmpty());
    }
    if (c.status == 0) {
        EXPECT_TRUE(l.err.isEmpty());
    }
}

// The archive fehler.arch shows how a period and the status work together. Taken whole it gives
// status 1 for its refused lines, but from 2.2.2026 to 2.2.2026 it gives 0, because the refused
// lines lie on other days. Wrong arguments, missing files and a ticket file without a valid ticket
// end with 2. Options that need a partner, such as --summe or --je-ziehung, are refused when it is
// absent.
INSTANTIATE_TEST_SUITE_P(
    Checker, ExitStatus,
    ::testing::Values(
        StatusCase{"Good", "3 8 15 22 31 49 4", 0, ""}, StatusCase{"GoodJson", "--json 3 8 15 22 31 49", 0, ""},
        StatusCase{"RejectedTicketLine", "-s zeilen.src 1 2 3 4 5 6", 1, "zeilen.src, Zeile 4"},
        StatusCase{"RejectedArchiveLines", "--json --archiv fehler.arch", 1, "fehler.arch"},
        StatusCase{"Number50", "1 2 3 4 5 50", 2, "50"}, StatusCase{"Number0", "0 2 3 4 5 6", 2, "1..49"},
        StatusCase{"RepeatedNumber", "1 2 3 4 5 1 4", 2, "doppelt"},
        StatusCase{"Superzahl10", "1 2 3 4 5 6 10", 2, "Superzahl 10"},
        StatusCase{"FiveNumbers", "1 2 3 4 5", 2, "Anzahl"}, StatusCase{"EightNumbers", "1 2 3 4 5 6 7 8", 2, "Anzahl"},
        StatusCase{"NoNumber", "1 2 drei 4 5 6", 2, "drei"},
        StatusCase{"UnknownOption", "--xml 1 2 3 4 5 6", 2, "--xml"},
        StatusCase{"MissingTicketFile", "-s fehlt.src 1 2 3 4 5 6", 2, "fehlt.src"},
        StatusCase{"NoValidTicket", "-s leer.src 1 2 3 4 5 6", 2, "leer.src"},
        StatusCase{"MissingArchive", "--archiv fehlt.arch", 2, "fehlt.arch"},
        StatusCase{"ArchiveAndNumbers", "--archiv fehler.arch 1 2 3 4 5 6", 2, "--archiv"},
        StatusCase{"SummeWithoutArchive", "--summe 1 2 3 4 5 6", 2, "--summe gilt nur mit --archiv"},
        StatusCase{"PeriodWithoutArchive", "--von 01.01.2026 1 2 3 4 5 6", 2, "--von und --bis"},
        StatusCase{"VonWithoutDate", "--archiv fehler.arch --von", 2, "--von verlangt ein Datum"},
        StatusCase{"BisNoDate", "--archiv fehler.arch --bis gestern", 2, "\"gestern\" ist kein gültiges Datum"},
        StatusCase{"NoSuchDay", "--archiv fehler.arch --von 30.02.2026", 2, "30.02.2026"},
        StatusCase{"IsoWithoutZeros", "--archiv fehler.arch --bis 2026-2-3", 2, "2026-2-3"},
        StatusCase{"EmptyPeriod", "--archiv fehler.arch --von 2026-02-05 --bis 04.02.2026", 2,
                   "--von 05.02.2026 liegt nach --bis 04.02.2026"},
        StatusCase{"PeriodOfGoodLines", "--archiv fehler.arch --summe --von 2.2.2026 --bis 2.2.2026", 0, ""},
        StatusCase{"CsvOfRejectedLines", "--summe --format csv --archiv fehler.arch", 1, "fehler.arch"},
        StatusCase{"CsvWithoutSumme", "--format csv --archiv fehler.arch", 2, "--format csv gilt nur mit --summe"},
        StatusCase{"UnknownFormat", "--summe --format xml --archiv fehler.arch", 2, "\"xml\" ist kein Format"},
        StatusCase{"FormatWithoutValue", "--summe --archiv fehler.arch --format", 2, "--format verlangt ein Format"},
        StatusCase{"JsonAndCsv", "--json --summe --format csv --archiv fehler.arch", 2, "--json und --format csv"},
        StatusCase{"PerDrawingWithoutCsv", "--summe --je-ziehung --archiv fehler.arch", 2,
                   "--je-ziehung gilt nur mit --format csv"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Checker, MissingDefaultTicketFile)
{
    QTemporaryDir dir;
    // The folder is empty, so the default name leads nowhere and the message has to say which file
    // was looked for.
    const Lauf l = starten(args("1 2 3 4 5 6"), dir.path());
    EXPECT_EQ(l.status, 2);
    EXPECT_TRUE(l.err.contains(QLatin1String("tessaro.src"))) << l.err.toStdString();
    EXPECT_TRUE(l.out.isEmpty());
}

// --- archive -------------------------------------------------------------------------

TEST(Checker, ArchiveGivesOneObjectPerDrawingAndLeavesTheFile)
{
    QTemporaryDir dir;
    const QString arch = dir.filePath(QStringLiteral("zwei.arch"));
    // Works on a copy, so a run that did write to its archive would not damage the test data.
    ASSERT_TRUE(QFile::copy(dataFile("zwei.arch"), arch));
    const QByteArray before = readBytes(arch); // not in normal form: a load would rewrite it

    const Lauf l = pruefen(
        {QStringLiteral("-s"), dataFile("beispiel.src"), QStringLiteral("--json"), QStringLiteral("--archiv"), arch});
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    // Evaluating an archive must leave its bytes alone, even though they are not in the form a
    // normal load would write.
    EXPECT_EQ(readBytes(arch), before);

    const auto objects = jsonLines(l.out);
    // Two drawings and no --summe, so two objects and no totals.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0][QLatin1String("stempel")].toString(), QStringLiteral("03.01.2026-21:14:07"));
    EXPECT_EQ(ints(objects[0][QLatin1String("zahlen")]), (std::vector<int>{3, 8, 15, 25, 38, 49}));
    EXPECT_EQ(objects[0][QLatin1String("superzahl")].toInt(), 5);
    EXPECT_EQ(objects[1][QLatin1String("stempel")].toString(), QStringLiteral("10.01.2026-20:58:44"));
    // The 0 here is a Superzahl that was drawn, not the absence of one, which would be null.
    EXPECT_EQ(objects[1][QLatin1String("superzahl")].toInt(), 0);
    // 3 of the game's numbers drawn in the first: 4 rows with 3 hits, 3 rows with 2.
    const QJsonObject schein = objects[0][QLatin1String("scheine")].toArray()[0].toObject();
    // Drawn are 3, 8 and 15 of the seven. The Superzahl is 5 and the ticket's digit 4, so the rows
    // stay in the even classes 8 and 10.
    EXPECT_EQ(ints(schein[QLatin1String("gwkl")]), gwkl({{8, 4}, {10, 3}}));

    // The table form has one block per drawing, headed by its stamp.
    const Lauf text = pruefen({QStringLiteral("-s"), dataFile("beispiel.src"), QStringLiteral("--archiv"), arch});
    EXPECT_EQ(text.status, 0);
    // Counts the heading line of each block.
    EXPECT_EQ(text.out.count(QLatin1String("Ziehung: ")), 2);
    EXPECT_TRUE(text.out.contains(QLatin1String("10.01.2026-20:58:44")));
    EXPECT_EQ(readBytes(arch), before);
}

// Far more JSON than one write takes: every drawing comes out once, whole and in order.
TEST(Checker, LongArchiveComesOutWholeAndInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(dataFile("beispiel.src"), dir.filePath(QStringLiteral("tessaro.src"))));
    QByteArray arch = "[archiv1]\r\n";
    // Enough drawings that the output goes well beyond the size checked further down.
    constexpr int anzahl = 600;
    for (int i = 0; i < anzahl; ++i) {
        QByteArray zahlen;
        // Steps of 8 reach at most 40 beyond the first number, less than 49, so the six never
        // meet. Drawing 0 has 1 9 17 25 33 41.
        for (int p = 0; p < 6; ++p)
            zahlen += QByteArray::number((i + p * 8) % 49 + 1).rightJustified(2, ' ') + ' ';
        // The index is written as hours and minutes, 0 as 00:00 and 599 as 09:59. Each drawing
        // thus has its own stamp, from which its place can be told.
        arch += "save-01.01.2026-" + QByteArray::number(i / 60).rightJustified(2, '0') + ':'
                + QByteArray::number(i % 60).rightJustified(2, '0') + ":00=" + zahlen + " " + QByteArray::number(i % 10)
                + "     0   0   0   0   0   0   0   0   0\r\n";
    }
    writeBytes(dir.filePath(QStringLiteral("lang.arch")), arch);

    // Uses the built program, since its output passes through a real stdout here instead of a
    // string in memory.
    const Lauf l = starten(args("--json --archiv lang.arch"), dir.path());
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    // Makes sure the test still does its job: with a shorter output it would no longer need
    // several writes.
    EXPECT_GT(l.outBytes.size(), 3 * 65536);
    // The last object is closed and has its line break, so the end was not cut off.
    EXPECT_TRUE(l.outBytes.endsWith("}}\n"));
    const auto objects = jsonLines(l.out);
    ASSERT_EQ(objects.size(), size_t(anzahl));
    // Stamp and Superzahl are computed from the index again, so a drawing that is lost, doubled or
    // out of place shows at its position.
    for (int i = 0; i < anzahl; ++i) {
        const QString stempel = QStringLiteral("01.01.2026-%1:%2:00")
                                    .arg(i / 60, 2, 10, QLatin1Char('0'))
                                    .arg(i % 60, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(objects[size_t(i)][QLatin1String("stempel")].toString(), stempel) << i;
        EXPECT_EQ(objects[size_t(i)][QLatin1String("superzahl")].toInt(), i % 10) << i;
    }
}

TEST(Checker, ArchiveRowWithAStampOfOtherLengthKeepsItsNumbers)
{
    // The usual stamp has 19 characters; these have 14 and 21. The numbers therefore have to be
    // found from the equals sign and not from a fixed column, or they would be cut in the wrong
    // places.
    QTemporaryDir dir;
    const QString arch = dir.filePath(QStringLiteral("kurz.arch"));
    writeBytes(arch, "[archiv1]\r\nsave-3.1.2026-21:14= 3  8 15 25 38 49  5     0   0   1   0   0   0   0   0   0\r\n"
                     "save-10.01.2026-20:58:44.5=11 19 23 30 41 46  0     2   1   0   0   0   0   0   0   0\r\n");

    const Lauf l = pruefen(
        {QStringLiteral("-s"), dataFile("beispiel.src"), QStringLiteral("--json"), QStringLiteral("--archiv"), arch});
    ASSERT_EQ(l.status, 0) << l.err.toStdString();

    const auto objects = jsonLines(l.out);
    ASSERT_EQ(objects.size(), 2u);
    // The stamp is passed on as written and not brought into the usual form.
    EXPECT_EQ(objects[0][QLatin1String("stempel")].toString(), QStringLiteral("3.1.2026-21:14"));
    EXPECT_EQ(ints(objects[0][QLatin1String("zahlen")]), (std::vector<int>{3, 8, 15, 25, 38, 49}));
    EXPECT_EQ(objects[0][QLatin1String("superzahl")].toInt(), 5);
    EXPECT_EQ(objects[1][QLatin1String("stempel")].toString(), QStringLiteral("10.01.2026-20:58:44.5"));
    EXPECT_EQ(ints(objects[1][QLatin1String("zahlen")]), (std::vector<int>{11, 19, 23, 30, 41, 46}));
    EXPECT_EQ(objects[1][QLatin1String("superzahl")].toInt(), 0);
}

TEST(Checker, RejectedArchiveLinesAreSkipped)
{
    QTemporaryDir dir;
    const QString arch = dir.filePath(QStringLiteral("fehler.arch"));
    ASSERT_TRUE(QFile::copy(dataFile("fehler.arch"), arch));
    const QByteArray before = readBytes(arch);

    const Lauf l = pruefen(
        {QStringLiteral("-s"), dataFile("beispiel.src"), QStringLiteral("--json"), QStringLiteral("--archiv"), arch});
    // Four of the five lines are refused, and the good one is still evaluated, hence status 1 and
    // not 2.
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(readBytes(arch), before);

    const auto objects = jsonLines(l.out);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0][QLatin1String("stempel")].toString(), QStringLiteral("02.02.2026-20:00:00"));

    // Every other line is named by its stamp, with the reason.
    const std::vector<std::pair<const char *, const char *>> reasons{{"01.02.2026-20:00:00", "50"},
                                                                     {"03.02.2026-20:00:00", "Zahl 2 ist doppelt"},
                                                                     {"04.02.2026-20:00:00", "Superzahl 12"},
                                                                     {"05.02.2026-20:00:00", "'x'"}};
    // For each refused line there must be a report with its stamp and the reason, and one with its
    // stamp that says it was skipped. The two may be the same line or different ones.
    for (const auto &[stamp, reason] : reasons) {
        const QStringList lines = l.err.split(QLatin1Char('\n')).filter(QLatin1String(stamp));
        EXPECT_FALSE(lines.filter(QLatin1String(reason)).isEmpty()) << stamp << "\n" << l.err.toStdString();
        EXPECT_FALSE(lines.filter(QStringLiteral("übersprungen")).isEmpty()) << stamp;
    }
    // The good line must not be mentioned at all.
    EXPECT_TRUE(l.err.split(QLatin1Char('\n')).filter(QLatin1String("02.02.2026")).isEmpty());
}

// --- totals and periods -----------------------------------------------------------------

// An archive of drawings on the given days of January 2026 (stamps dd.01.2026-20:00:00),
// each with other numbers, so that the sample file's tickets count differently each time.
QByteArray januar(const std::vector<int> &tage)
{
    // The days are written in the order given, so a caller who wants a sorted archive passes them
    // sorted.
    QByteArray arch = "[archiv1]\r\n";
    for (int tag : tage) {
        QByteArray zahlen;
        // Steps of 7 reach at most 35 beyond the first number, so the six differ. Day 1 gives 6 13
        // 20 27 34 41 with Superzahl 1.
        for (int p = 0; p < 6; ++p)
            zahlen += QByteArray::number((tag * 5 + p * 7) % 49 + 1).rightJustified(2, ' ') + ' ';
        // The day is padded to two digits, without which the stamp would not give a date and could
        // not be placed in a period.
        arch += "save-" + QByteArray::number(tag).rightJustified(2, '0') + ".01.2026-20:00:00=" + zahlen + " "
                + QByteArray::number(tag % 10) + "     0   0   0   0   0   0   0   0   0\r\n";
    }
    return arch;
}

// A file with three tickets of different kinds, shared by the tests of totals, periods and CSV
// files.
const QString muster = QStringLiteral(KK_TEST_DATA "/tickets/muster.src");

// The last object holds the totals of the drawings before it, ticket by ticket, kind by
// kind and in all, with their number.
TEST(CheckerTotals, JsonTotalsAreTheSumOfTheDrawings)
{
    QTemporaryDir dir;
    const QString arch = dir.filePath(QStringLiteral("j.arch"));
    // Ten drawings, which is the number expected in the totals.
    writeBytes(arch, januar({1, 3, 4, 7, 10, 11, 14, 17, 18, 21}));

    const Lauf l = pruefen({QStringLiteral("-s"), muster, QStringLiteral("--json"), QStringLiteral("--summe"),
                            QStringLiteral("--archiv"), arch});
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    const auto objects = jsonLines(l.out);
    // One object for each of the ten drawings, and the totals behind them.
    ASSERT_EQ(objects.size(), 11u);
    const QJsonObject &summe = objects.back();
    EXPECT_EQ(summe[QLatin1String("ziehungen")].toInt(), 10);
    // No bound was given. The keys are there all the same, with the value null.
    EXPECT_TRUE(summe[QLatin1String("von")].isNull());
    EXPECT_TRUE(summe[QLatin1String("bis")].isNull());
    // The totals have no drawn numbers, which is how a script can tell this object from one of a
    // drawing.
    EXPECT_FALSE(summe.contains(QLatin1String("zahlen")));

    const QJsonArray scheine = summe[QLatin1String("scheine")].toArray();
    // Ensures that a ticket has the same place in the totals as in a drawing, which the loop below
    // relies on.
    ASSERT_EQ(scheine.size(), objects[0][QLatin1String("scheine")].toArray().size());
    std::vector<int> gesamt(11, 0);
    for (qsizetype t = 0; t < scheine.size(); ++t) {
        std::vector<int> schein(11, 0);
        // Stops before the last object, which holds the totals and must not be added to itself.
        for (size_t i = 0; i + 1 < objects.size(); ++i)
            schein = plus(schein,
                          ints(objects[i][QLatin1String("scheine")].toArray()[t].toObject()[QLatin1String("gwkl")]));
        const QJsonObject s = scheine[t].toObject();
        EXPECT_EQ(ints(s[QLatin1String("gwkl")]), schein) << "ticket " << t;
        EXPECT_EQ(s[QLatin1String("nummer")],
                  objects[0][QLatin1String("scheine")].toArray()[t].toObject()[QLatin1String("nummer")]);
    }
    // The same limit again, now adding up the totals of the single drawings.
    for (size_t i = 0; i + 1 < objects.size(); ++i)
        gesamt = plus(gesamt, ints(objects[i][QLatin1String("summe")]));
    EXPECT_EQ(ints(summe[QLatin1String("summe")]), gesamt);
    // Without a single hit all the comparisons here would be 0 against 0 and prove nothing.
    EXPECT_GT(sum(gesamt), 0) << "the drawings hit something";
    for (int k = 6; k <= 15; ++k) {
        std::vector<int> art(11, 0);
        for (size_t i = 0; i + 1 < objects.size(); ++i)
            art = plus(art, ints(objects[i][QLatin1String("arten")].toObject()[QString::number(k)]));
        EXPECT_EQ(ints(summe[QLatin1String("arten")].toObject()[QString::number(k)]), art) << "kind " << k;
    }

    // The table form ends in the same totals, in a block of its own after the drawings.
    const Lauf text = pruefen(
        {QStringLiteral("-s"), muster, QStringLiteral("--summe"), QStringLiteral("--archiv"), arch});
    ASSERT_EQ(text.status, 0);
    // The empty line in front of the heading is searched for as well, so the block must stand
    // apart from the last drawing.
    const qsizetype block = text.out.indexOf(s("\n\nSumme über 10 Ziehungen\n"));
    ASSERT_GT(block, 0) << text.out.toStdString();
    // The euros follow the counts in a block of their own.
    const qsizetype euro = text.out.indexOf(s("\n\nEinsatz und Gewinn in Euro\n"), block);
    ASSERT_GT(euro, block) << text.out.toStdString();
    // Takes the text between the two headings. Its last line that is not empty is the one with the
    // totals of all tickets.
    const QStringList letzte = text.out.mid(block, euro - block)
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .last()
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The expected cells are built from the sums of the JSON run, so table and JSON have to agree.
    QStringList erwartet{QStringLiteral("Summe")};
    for (int n : gesamt)
        erwartet << QString::number(n);
    EXPECT_EQ(letzte, erwartet);
}

// Without --summe nothing is added; with it, an archive without a drawing in the period
// still ends in totals of 0 over 0 drawings.
TEST(CheckerTotals, TotalsOfNoDrawing)
{
    QTemporaryDir dir;
    const QString arch = dir.filePath(QStringLiteral("j.arch"));
    writeBytes(arch, januar({1, 2}));
    const QStringList basis{QStringLiteral("-s"), muster, QStringLiteral("--archiv"), arch};

    // The comparison run: two drawings, two objects, nothing behind them.
    const Lauf ohne = pruefen(basis + args("--json"));
    EXPECT_EQ(jsonLines(ohne.out).size(), 2u);

    // The period begins on 5 January, after both drawings.
    const Lauf json = pruefen(basis + args("--json --summe --von 2026-01-05"));
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const auto objects = jsonLines(json.out);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0][QLatin1String("ziehungen")].toInt(), 0);
    // The JSON writes the bound as an ISO date; the table below writes the same day in the German
    // form.
    EXPECT_EQ(objects[0][QLatin1String("von")].toString(), QStringLiteral("2026-01-05"));
    EXPECT_EQ(sum(ints(objects[0][QLatin1String("summe")])), 0);
    // The three tickets are still listed, each with counts of 0.
    EXPECT_EQ(objects[0][QLatin1String("scheine")].toArray().size(), 3);

    const Lauf text = pruefen(basis + args("--summe --von 05.01.2026"));
    ASSERT_EQ(text.status, 0);
    // The table says in words that the period is empty and then gives the totals over 0 drawings.
    // The status stays 0, as an empty period is no error.
    EXPECT_TRUE(text.out.startsWith(s("Keine Ziehung in ") + arch
                                    + s(" ab 05.01.2026\n\nSumme über 0 Ziehungen ab 05.01.2026\n")))
        << text.out.toStdString();
}

struct PeriodCase {
    const char *name;
    const char *arguments;
    // 32 stands for 1 February, the day after 31 January; the test turns it into that stamp.
    std::vector<int> tage; // days of January whose drawings are evaluated
};

void PrintTo(const PeriodCase &c, std::ostream *os) { *os << c.name << " (" << c.arguments << ")"; }

// The archive is the same for each row; the bounds alone change.
class CheckerPeriod : public ::testing::TestWithParam<PeriodCase> {};

// Drawings on January 1, 2, 3, 10, 31 and February 1 (at 23:59:59, the end of the day).
TEST_P(CheckerPeriod, KeepsTheDrawingsOfItsDaysBothBoundsIncluded)
{
    const PeriodCase &c = GetParam();
    QTemporaryDir dir;
    const QString arch = dir.filePath(QStringLiteral("p.arch"));
    QByteArray bytes = januar({1, 2, 3, 10, 31});
    // The last second of the day: a --bis that compared with the beginning of its day would lose
    // this drawing.
    bytes += "save-01.02.2026-23:59:59= 1  2  3  4  5  6  7     0   0   0   0   0   0   0   0   0\r\n";
    writeBytes(arch, bytes);

    const Lauf l = pruefen(QStringList{QStringLiteral("-s"), muster, QStringLiteral("--json"),
                                       QStringLiteral("--summe"), QStringLiteral("--archiv"), arch}
                           + args(c.arguments));
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    const auto objects = jsonLines(l.out);
    // The totals follow as one more object, also when no drawing lies in the period.
    ASSERT_EQ(objects.size(), c.tage.size() + 1);
    for (size_t i = 0; i < c.tage.size(); ++i) {
        const int tag = c.tage[i];
        // Stamps are compared and not just the number of drawings, so a period shifted by a day
        // fails even if it holds as many.
        const QString stempel = tag <= 31 ? QStringLiteral("%1.01.2026-20:00:00").arg(tag, 2, 10, QLatin1Char('0'))
                                          : QStringLiteral("01.02.2026-23:59:59");
        EXPECT_EQ(objects[i][QLatin1String("stempel")].toString(), stempel);
    }
    EXPECT_EQ(objects.back()[QLatin1String("ziehungen")].toInt(), int(c.tage.size()));
}

// Both bounds belong to the period: 02.01. to 10.01. takes the days 2, 3 and 10, and the same day
// twice takes that one day. The two forms of a date may be mixed in one call. When an option is
// repeated the later one counts, so --von 01.01. followed by --von 10.01. starts on the 10th.
// DayWithoutDrawing still ends with status 0 and gives nothing but the totals.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckerPeriod,
    ::testing::Values(PeriodCase{"Open", "", {1, 2, 3, 10, 31, 32}},
                      PeriodCase{"BothBounds", "--von 02.01.2026 --bis 10.01.2026", {2, 3, 10}},
                      PeriodCase{"IsoDates", "--von 2026-01-02 --bis 2026-01-10", {2, 3, 10}},
                      PeriodCase{"ShortGermanDates", "--von 2.1.2026 --bis 10.1.2026", {2, 3, 10}},
                      PeriodCase{"OneDay", "--von 03.01.2026 --bis 2026-01-03", {3}},
                      PeriodCase{"DayWithoutDrawing", "--von 04.01.2026 --bis 04.01.2026", {}},
                      PeriodCase{"OnlyVon", "--von 31.01.2026", {31, 32}},
                      PeriodCase{"OnlyBisTakesTheWholeDay", "--bis 01.02.2026", {1, 2, 3, 10, 31, 32}},
                      PeriodCase{"BisBeforeTheLastDay", "--bis 31.01.2026", {1, 2, 3, 10, 31}},
                      PeriodCase{"LaterOptionCounts", "--von 01.01.2026 --von 10.01.2026", {10, 31, 32}}),
    [](const auto &info) { return std::string(info.param.name); });

// A stamp edited into a form without a date cannot lie in a period: named and skipped.
TEST(CheckerTotals, AStampWithoutADateIsSkippedInAPeriod)
{
    QTemporaryDir dir;
    const QString arch = dir.filePath(QStringLiteral("p.arch"));
    QByteArray bytes = januar({1, 2});
    // Its numbers are fine; only the stamp does not tell a day.
    bytes += "save-gestern= 1  2  3  4  5  6  7     0   0   0   0   0   0   0   0   0\r\n";
    writeBytes(arch, bytes);
    const QStringList basis{QStringLiteral("-s"), muster, QStringLiteral("--json"), QStringLiteral("--archiv"), arch};

    EXPECT_EQ(pruefen(basis).status, 0) << "without a period every line counts";

    const Lauf l = pruefen(basis + args("--von 01.01.2026"));
    // Now the line has to be left out, which counts as something refused.
    EXPECT_EQ(l.status, 1);
    // The number is the place in the archive counted from 1, after the two drawings of january.
    // The stamp in brackets helps to find the line.
    EXPECT_EQ(l.err, arch + s(", Ziehung 3 (gestern): Stempel ohne Datum (TT.MM.JJJJ), Zeile übersprungen\n"));
    // The two dated drawings; without --summe there are no totals.
    EXPECT_EQ(jsonLines(l.out).size(), 2u);
}

// A stamp's date has to be exactly ten characters, dd.MM.yyyy, at the start. Something set off by
// a dash may follow or nothing at all, but not another digit, as in 03.01.20261. datumLesen reads
// what a user types and is more lenient: blanks around it, the ISO form, and days or months of one
// digit. Both give a null date for a day that does not exist, such as 31 February.
TEST(CheckerTotals, StampDates)
{
    EXPECT_EQ(engine::stempelDatum(QStringLiteral("03.01.2026-21:14:07")), QDate(2026, 1, 3));
    EXPECT_EQ(engine::stempelDatum(QStringLiteral("03.01.2026")), QDate(2026, 1, 3));
    EXPECT_TRUE(engine::stempelDatum(QStringLiteral("3.1.2026-21:14")).isNull());
    EXPECT_TRUE(engine::stempelDatum(QStringLiteral("03.01.20261")).isNull());
    EXPECT_TRUE(engine::stempelDatum(QStringLiteral("31.02.2026-21:14:07")).isNull());
    EXPECT_EQ(engine::datumLesen(QStringLiteral(" 2024-12-31 ")), QDate(2024, 12, 31));
    EXPECT_EQ(engine::datumLesen(QStringLiteral("29.2.2024")), QDate(2024, 2, 29));
    EXPECT_TRUE(engine::datumLesen(QStringLiteral("29.02.2025")).isNull());
    EXPECT_TRUE(engine::datumLesen(QStringLiteral("2024/12/31")).isNull());
    EXPECT_TRUE(engine::datumLesen(QString()).isNull());
}

// --- CSV files of drawings -------------------------------------------------------------

// The CSV drawings of 2024 count as the same drawings archived do, one by one and in the
// totals of a period.
TEST(CheckerCsv, DrawingsCountAsTheSameDrawingsArchived)
{
    QTemporaryDir dir;
    const QString csv = QStringLiteral(KK_TEST_DATA "/csv/ziehungen-2024.csv");
    // The CSV file is taken apart here without the program's own reader, so a mistake in that
    // reader cannot cancel itself out.
    const QList<QByteArray> zeilen = readBytes(csv).split('\n');
    QByteArray arch = "[archiv1]\r\n";
    int anzahl = 0;
    for (const QByteArray &zeile : zeilen) {
        // Trimming removes a carriage return that would otherwise stick to the last field.
        const QList<QByteArray> f = zeile.trimmed().split(',');
        // Passes over the header and any line that does not have a date and seven numbers.
        if (f.size() != 8 || !f[0].startsWith("2024-"))
            continue;
        const QDate tag = QDate::fromString(QString::fromLatin1(f[0]), Qt::ISODate);
        // Ends at the first later drawing, which relies on the file being sorted by day. It keeps
        // the first quarter.
        if (tag > QDate(2024, 3, 31))
            break;
        QByteArray value;
        // Fields 1 to 7 are the six numbers and the Superzahl, set to the column width of an
        // archive line.
        for (int p = 1; p <= 7; ++p)
            value += f[p].rightJustified(2, ' ') + ' ';
        // The time is midnight, as the day is all that a CSV line tells.
        arch += "save-" + tag.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "-00:00:00=" + value
                + "     0   0   0   0   0   0   0   0   0\r\n";
        ++anzahl;
    }
    // The first quarter of 2024 has 13 Wednesdays and 13 Saturdays. If the file's layout changed
    // and the loop matched nothing, this would stop the test.
    ASSERT_GT(anzahl, 20);
    const QString archDatei = dir.filePath(QStringLiteral("q1.arch"));
    writeBytes(archDatei, arch);

    // Reads the whole year and leaves the limit to --bis.
    const Lauf ausCsv = pruefen({QStringLiteral("-s"), muster, QStringLiteral("--json"), QStringLiteral("--summe"),
                                 QStringLiteral("--bis"), QStringLiteral("31.03.2024"), QStringLiteral("--csv"), csv});
    // The archive ends with the quarter anyway, but the totals also contain the bound. Both runs
    // need the same --bis for their last objects to be equal.
    const Lauf ausArchiv = pruefen({QStringLiteral("-s"), muster, QStringLiteral("--json"), QStringLiteral("--summe"),
                                    QStringLiteral("--bis"), QStringLiteral("31.03.2024"), QStringLiteral("--archiv"),
                                    archDatei});
    ASSERT_EQ(ausCsv.status, 0) << ausCsv.err.toStdString();
    ASSERT_EQ(ausArchiv.status, 0) << ausArchiv.err.toStdString();
    const auto c = jsonLines(ausCsv.out);
    const auto a = jsonLines(ausArchiv.out);
    ASSERT_EQ(c.size(), size_t(anzahl) + 1);
    ASSERT_EQ(a.size(), c.size());
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        const QString datum = c[i][QLatin1String("datum")].toString();
        // A CSV drawing is named by its day, an archived one by its stamp; the day is converted to
        // compare them.
        EXPECT_EQ(a[i][QLatin1String("stempel")].toString(),
                  QDate::fromString(datum, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"))
                      + QStringLiteral("-00:00:00"));
        // The parts both kinds of drawings share. Whole objects cannot be compared, because one
        // has "datum" where the other has "stempel".
        for (const char *key : {"zahlen", "superzahl", "scheine", "summe", "arten"})
            EXPECT_EQ(c[i][QLatin1String(key)], a[i][QLatin1String(key)]) << datum.toStdString() << " " << key;
    }
    // In the totals there is no such difference, so here the complete objects must match, euros
    // included.
    EXPECT_EQ(c.back(), a.back());
    EXPECT_EQ(c.back()[QLatin1String("ziehungen")].toInt(), anzahl);
}

TEST(CheckerCsv, BadLinesAreNamedWithTheirLineAndSkipped)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("z.csv"));
    writeBytes(csv, "Datum;Z1;Z2;Z3;Z4;Z5;Z6;SZ\r\n"
                    "03.01.2024;14;25;28;32;36;49;4\r\n"
                    "06.01.2024;3;5;14;18;34\r\n"
                    "\r\n"
                    "10.01.2024;3;7;21;24;37;49;\r\n");

    const Lauf l = pruefen({QStringLiteral("-s"), muster, QStringLiteral("--json"), QStringLiteral("--csv"), csv});
    EXPECT_EQ(l.status, 1);
    const QStringList err = l.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One report for one refused line; the header and the empty line are passed over in silence.
    ASSERT_EQ(err.size(), 1) << l.err.toStdString();
    EXPECT_TRUE(err[0].startsWith(csv + QStringLiteral(", Zeile 3: "))) << err[0].toStdString();
    const auto objects = jsonLines(l.out);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0][QLatin1String("datum")].toString(), QStringLiteral("2024-01-03"));
    EXPECT_EQ(objects[0][QLatin1String("superzahl")].toInt(), 4);
    EXPECT_EQ(objects[1][QLatin1String("datum")].toString(), QStringLiteral("2024-01-10"));
    // A missing Superzahl is null, so it cannot be confused with a drawn 0.
    EXPECT_TRUE(objects[1][QLatin1String("superzahl")].isNull());
    EXPECT_FALSE(objects[0].contains(QLatin1String("stempel")));

    // The table heads each drawing with its date.
    const Lauf text = pruefen({QStringLiteral("-s"), muster, QStringLiteral("--csv"), csv});
    // The day stands on a line of its own, in the German form, above the usual heading of the
    // drawing.
    EXPECT_TRUE(
        text.out.startsWith(QLatin1String("Ziehung vom 03.01.2024\nZiehung: 14 25 28 32 36 49  Superzahl: 4\n")))
        << text.out.toStdString();
}

struct CsvStatusCase {
    const char *name;
    const char *arguments;
    const char *errText;
};

void PrintTo(const CsvStatusCase &c, std::ostream *os) { *os << c.name << " (" << c.arguments << ")"; }

// Calls that must be refused before anything is evaluated.
class CheckerCsvStatus : public ::testing::TestWithParam<CsvStatusCase> {};

TEST_P(CheckerCsvStatus, BadCallsGiveStatus2)
{
    const CsvStatusCase &c = GetParam();
    QTemporaryDir dir;
    // Tickets and archive are present and good, so the arguments are the only reason for the
    // refusal.
    ASSERT_TRUE(QFile::copy(dataFile("beispiel.src"), dir.filePath(QStringLiteral("tessaro.src"))));
    ASSERT_TRUE(QFile::copy(dataFile("zwei.arch"), dir.filePath(QStringLiteral("zwei.arch"))));
    writeBytes(dir.filePath(QStringLiteral("z.csv")), "2024-01-03,14,25,28,32,36,49,4\n");
    // The cases use names without a folder, so the call is made from inside the temporary folder.
    const QString vorher = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const Lauf l = pruefen(args(c.arguments));
    // Set back right after the call, before the checks.
    QDir::setCurrent(vorher);
    EXPECT_EQ(l.status, 2);
    EXPECT_TRUE(l.err.contains(s(c.errText))) << l.err.toStdString();
    EXPECT_TRUE(l.out.isEmpty());
}

// The same period rules hold for a CSV file as for an archive: the month 13 is refused with the
// text as it was typed. An archive and a CSV file cannot be given in one call, and neither goes
// together with numbers.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckerCsvStatus,
    ::testing::Values(CsvStatusCase{"Missing", "--csv fehlt.csv", "CSV-Datei fehlt.csv nicht vorhanden"},
                      CsvStatusCase{"NoFileName", "--csv", "--csv verlangt einen Dateinamen"},
                      CsvStatusCase{"WithNumbers", "--csv z.csv 1 2 3 4 5 6", "Mit --csv werden keine Zahlen"},
                      CsvStatusCase{"WithArchive", "--csv z.csv --archiv zwei.arch", "nicht zusammen"},
                      CsvStatusCase{"BadPeriod", "--csv z.csv --von 2024-13-01", "2024-13-01"}),
    [](const auto &info) { return std::string(info.param.name); });

// A CSV text, the drawings the checker evaluates from it ("date sz N"), its reports in the
// order of the lines (after "FILE, ") and the exit status. A drawing the file repeats counts
// once, in the drawings and in the totals.
struct CsvRepeatCase {
    const char *name;
    // May be empty; otherwise a period that decides whether a repeat is reported.
    const char *extra; // arguments before --csv
    const char *csv;
    std::vector<const char *> ziehungen;
    std::vector<const char *> meldungen;
    int status;
};

void PrintTo(const CsvRepeatCase &c, std::ostream *os) { *os << c.name; }

// Each row is a small file in which drawings may occur more than once.
class CheckerCsvRepeat : public ::testing::TestWithParam<CsvRepeatCase> {};

TEST_P(CheckerCsvRepeat, CountsOnceAndNamesTheLine)
{
    const CsvRepeatCase &c = GetParam();
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("z.csv"));
    writeBytes(csv, c.csv);

    const Lauf l = pruefen(
        QStringList{QStringLiteral("-s"), muster, QStringLiteral("--json"), QStringLiteral("--summe")} + args(c.extra)
        + QStringList{QStringLiteral("--csv"), csv});
    EXPECT_EQ(l.status, c.status) << l.err.toStdString();
    // The file's path is put in front here, because the temporary folder has another name in each
    // run.
    QStringList meldungen;
    for (const char *m : c.meldungen)
        meldungen << csv + QStringLiteral(", ") + s(m);
    // Compares the complete stderr in its order, so a report that is missing, doubled or misplaced
    // fails.
    EXPECT_EQ(l.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts), meldungen);

    const auto objects = jsonLines(l.out);
    ASSERT_EQ(objects.size(), c.ziehungen.size() + 1);
    QStringList ziehungen;
    std::vector<int> gesamt(11, 0);
    // Collects the drawings and adds up their counts, leaving out the last object with the totals.
    for (size_t i = 0; i + 1 < objects.size(); ++i) {
        ziehungen << objects[i][QLatin1String("datum")].toString() + QStringLiteral(" sz ")
                         + QString::number(objects[i][QLatin1String("superzahl")].toInt());
        gesamt = plus(gesamt, ints(objects[i][QLatin1String("summe")]));
    }
    QStringList erwartet;
    for (const char *z : c.ziehungen)
        erwartet << s(z);
    EXPECT_EQ(ziehungen, erwartet);
    const QJsonObject &summe = objects.back();
    // The number of drawings in the totals leaves the repeats out as well.
    EXPECT_EQ(summe[QLatin1String("ziehungen")].toInt(), int(c.ziehungen.size()));
    EXPECT_EQ(ints(summe[QLatin1String("summe")]), gesamt);
    EXPECT_GT(sum(gesamt), 0) << "a drawing counted twice would show";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckerCsvRepeat,
    ::testing::Values(
        CsvRepeatCase{"SameLineTwice",
                      "",
                      "2024-01-03,1,2,3,4,5,6,7\n2024-01-03,1,2,3,4,5,6,7\n",
                      {"2024-01-03 sz 7"},
                      {"Zeile 2: doppelte Ziehung vom 03.01.2024"},
                      1},
        // The key is the day and the six numbers, whatever the layout and order of the line.
        CsvRepeatCase{"OtherLayoutAndOrder",
                      "",
                      "Datum;Z1;Z2;Z3;Z4;Z5;Z6;SZ\r\n03.01.2024;1;2;3;4;5;6;7\r\n2024-01-03,6,5,4,3,2,1,7\r\n",
                      {"2024-01-03 sz 7"},
                      {"Zeile 3: doppelte Ziehung vom 03.01.2024"},
                      1},
        // As the import tells drawings apart: the first line counts, with its Superzahl.
        CsvRepeatCase{"OtherSuperzahl",
                      "",
                      "2024-01-03,1,2,3,4,5,6,7\n2024-01-03,1,2,3,4,5,6,8\n",
                      {"2024-01-03 sz 7"},
                      {"Zeile 2: doppelte Ziehung vom 03.01.2024"},
                      1},
        CsvRepeatCase{"ReportsInTheOrderOfTheLines",
                      "",
                      "2024-01-03,1,2,3,4,5,6,7\n2024-01-06,1,2,3,4,5,8,0\n2024-01-03,1,2,3,4,5,6,7\n"
                      "2024-01-10,1,2,3\n2024-01-03,1,2,3,4,5,6,7\n2024-01-06,8,5,4,3,2,1,0\n",
                      {"2024-01-03 sz 7", "2024-01-06 sz 0"},
                      {"Zeile 3: doppelte Ziehung vom 03.01.2024", "Zeile 4: 3 statt 6 Zahlen",
                       "Zeile 5: doppelte Ziehung vom 03.01.2024", "Zeile 6: doppelte Ziehung vom 06.01.2024"},
                      1},
        CsvRepeatCase{"SameNumbersAnotherDay",
                      "",
                      "2024-01-03,1,2,3,4,5,6,7\n2024-01-06,1,2,3,4,5,6,7\n",
                      {"2024-01-03 sz 7", "2024-01-06 sz 7"},
                      {},
                      0},
        // Outside the period the repeat is passed over in silence, as its drawing is.
        CsvRepeatCase{"OutsideThePeriod",
                      "--von 2024-01-05",
                      "2024-01-03,1,2,3,4,5,6,7\n2024-01-03,1,2,3,4,5,6,7\n2024-01-06,1,2,3,4,5,6,7\n",
                      {"2024-01-06 sz 7"},
                      {},
                      0},
        CsvRepeatCase{"InsideThePeriod",
                      "--von 2024-01-05",
                      "2024-01-03,1,2,3,4,5,6,7\n2024-01-06,1,2,3,4,5,6,7\n2024-01-06,1,2,3,4,5,6,7\n",
                      {"2024-01-06 sz 7"},
                      {"Zeile 3: doppelte Ziehung vom 06.01.2024"},
                      1}),
    [](const auto &info) { return std::string(info.param.name); });

// --- euros -------------------------------------------------------------------------------

// A folder of its own for each run, made the current one: a tessaro.ini there is the default.
class ImOrdner : public ::testing::Test {
protected:
    // The old folder is stored before the change. Members are set up before the body runs, so the
    // temporary folder already exists when it becomes the current one.
    ImOrdner() : m_vorher(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    // Goes back first; the temporary folder is deleted after this, when the members are destroyed.
    // Some systems refuse to delete a folder that is the current one.
    ~ImOrdner() override { QDir::setCurrent(m_vorher); }

    // An absolute path, so it stays right whatever the current folder is.
    QString pfad(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    void datei(const char *name, const QByteArray &bytes) const { writeBytes(pfad(name), bytes); }

private:
    // Lives as long as one test, so a tessaro.ini written by one case cannot reach the next.
    QTemporaryDir m_dir;
    QString m_vorher;
};

// Joins the folder with a table parameter. gtest provides WithParamInterface for fixtures that
// already have a base class of their own.
template <typename Case>
class ImOrdnerMit : public ImOrdner, public ::testing::WithParamInterface<Case> {};

// The "geld" member of the last JSON object of a run.
QJsonObject geldTeil(const Lauf &l)
{
    // Without any output an empty object is returned, and the checks of its members then fail on
    // their default values.
    const auto objects = jsonLines(l.out);
    return objects.empty() ? QJsonObject() : objects.back()[QLatin1String("geld")].toObject();
}

// A key that is missing, null or no integer gives -999999, so it cannot pass for an amount of 0.
qint64 cent(const QJsonObject &o, const char *key) { return o[QLatin1String(key)].toInteger(-999999); }

// For runs with one ticket, or where the first one is the one of interest.
QJsonObject ersterSchein(const QJsonObject &geld) { return geld[QLatin1String("scheine")].toArray()[0].toObject(); }

// {"class": rows} as the JSON writes it.
QJsonObject klassen(const std::vector<std::pair<int, int>> &rows)
{
    // The class is a key and so becomes text: {{1, 1}, {3, 1}} gives {"1":1,"3":1}.
    QJsonObject o;
    for (const auto &[c, n] : rows)
        o[QString::number(c)] = n;
    return o;
}

// The euro block of a table run, from its heading to the end.
QString euroBlock(const QString &out)
{
    // Everything before the heading is cut off; a run without the euro block gives an empty
    // string.
    const qsizetype at = out.indexOf(QLatin1String("Einsatz und Gewinn in Euro\n"));
    return at < 0 ? QString() : out.mid(at);
}

// The cells of the euro table's line that starts with `anfang` (a Losnummer).
QStringList euroZellen(const QString &out, const QString &anfang)
{
    // Searches the euro block alone, since lines in the tables of counts begin with the same
    // Losnummer. Without such a line the list is empty, and the size check of the caller fails.
    for (const QString &line : euroBlock(out).split(QLatin1Char('\n')))
        if (line.startsWith(anfang))
            return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return {};
}

QString euro(qint64 c)
{
    // Uses the program's own formatting, so a change in the way amounts are written does not break
    // the comparisons of the tables.
    return geld::betragZahl(c); // the table's cells carry no " €"
}

// One drawing, 1 2 3 4 5 6 with Superzahl 7. The expected stakes hold for a single drawing, and
// the classes expected in the winning tests follow from these numbers.
const QByteArray eineZiehung =
    "[archiv1]\r\nsave-07.01.2026-20:00:00= 1  2  3  4  5  6  7     0   0   0   0   0   0   0   0   0\r\n";

QByteArray zahlenBis(int n)
{
    // The numbers 1 to n, each with a blank in front: zahlenBis(3) is " 1 2 3".
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += ' ' + QByteArray::number(i);
    return out;
}

struct EinsatzCase {
    // A std::string, because some names are put together while the table is built.
    std::string name;
    QByteArray schein; // the ticket's lines after its section header
    QByteArray ini;    // tessaro.ini; empty: none
    // With one drawing this is also the stake of the whole run.
    qint64 einsatz;    // cents per drawing
    // 1 where the program reports something about the ticket but still counts it.
    int status = 0;
};

void PrintTo(const EinsatzCase &c, std::ostream *os) { *os << c.name; }

std::vector<EinsatzCase> einsatzFaelle()
{
    // Prices that differ from the defaults of 120 cents a row and no fee, so a case with this file
    // shows that the settings were used.
    const QByteArray gebuehr = "[geld]\r\neinsatz-reihe=1,00\r\ngebuehr=0,35\r\n";
    // The sums are written out so the parts can be seen. Both lotteries add 250 and 125 cents to
    // three rows: 360 + 250 + 125 = 735. In OwnPricesAndFee Super 6 has a price but is not played,
    // so it is missing from 150 + 200 + 50 = 400. The system ticket pays for every row of its
    // games, 7 + 7 + 28 + 12 = 54 rows at 120 cents, and 125 for Super 6, which makes 6605. "JA"
    // counts like "ja", while "nein" and "0" mean not played.
    std::vector<EinsatzCase> faelle{
        {"NormalThreeGames",
         "typ=normal\nspiel-1=1 2 3 4 5 6\nspiel-2=7 8 9 10 11 12\nspiel-3=1 9 17 25 33 41\n",
         {},
         3 * 120},
        {"NormalWithBothLotteries",
         "typ=normal\nspiel-1=1 2 3 4 5 6\nspiel-2=7 8 9 10 11 12\nspiel-3=1 9 17 25 33 41\nspiel77=ja\nsuper6=JA\n",
         {},
         3 * 120 + 250 + 125},
        {"OwnPricesAndFee", "typ=normal\nspiel-1=1 2 3 4 5 6\nspiel77=ja\n",
         "[geld]\r\neinsatz-reihe=1,50\r\neinsatz-spiel77=2,00\r\neinsatz-super6=9,99\r\ngebuehr=0,50\r\n",
         150 + 200 + 50},
        {"LotteriesSaidNo", "typ=normal\nspiel-1=1 2 3 4 5 6\nspiel77=nein\nsuper6=0\n", gebuehr, 100 + 35},
        {"SystemTicketOfSeveralGames",
         "typ=system\nspiel-1-vollsystem-6aus7=" + zahlenBis(7) + "\nspiel-2-vollsystem-6aus7=" + zahlenBis(7)
             + "\nspiel-1-vollsystem-6aus8=" + zahlenBis(8) + "\nspiel-1-vew-system-12=" + zahlenBis(9)
             + "\nsuper6=ja\n",
         {},
         (7 + 7 + 28 + 12) * 120 + 125},
        // Four games of 3003 rows: the window holds three, the ticket is paid for all four.
        {"GameTheWindowLeavesOutIsPaidFor",
         "typ=system\nspiel-1-vollsystem-6aus14=" + zahlenBis(14) + "\nspiel-2-vollsystem-6aus14=" + zahlenBis(14)
             + "\nspiel-3-vollsystem-6aus14=" + zahlenBis(14) + "\nspiel-4-vollsystem-6aus14=" + zahlenBis(14) + "\n",
         gebuehr, 4 * 3003 * 100 + 35, 1},
    };
    // Vollsystem 6 aus k plays C(k,6) rows.
    const std::vector<std::pair<int, int>> voll{{7, 7},    {8, 28},   {9, 84},    {10, 210},
                                                {11, 462}, {12, 924}, {13, 1716}, {14, 3003}};
    // The odd sizes play Spiel 77 as well, so the loop covers tickets with and without it. For 7
    // numbers: 7 * 100 + 250 + 35 = 985 cents; for 8 numbers: 28 * 100 + 35 = 2835.
    for (const auto &[k, reihen] : voll)
        faelle.push_back({"Vollsystem6aus" + std::to_string(k),
                          "typ=system\nspiel-1-vollsystem-6aus" + QByteArray::number(k) + '=' + zahlenBis(k)
                              + (k % 2 ? "\nspiel77=ja\n" : "\n"),
                          gebuehr, reihen * 100 + (k % 2 ? 250 : 0) + 35});
    // VEW system R plays R rows from its own count of numbers.
    const std::vector<std::pair<int, int>> vew{{12, 9},  {15, 10}, {22, 12},  {30, 10},
                                               {66, 11}, {77, 22}, {112, 16}, {132, 12}};
    // Here the systems with an even number of rows play Super 6. System 12: 12 * 120 + 125 = 1565
    // cents; system 15: 15 * 120 = 1800. Each needs exactly its own count of numbers, given as the
    // second value of the pair.
    for (const auto &[reihen, laenge] : vew)
        faelle.push_back({"VewSystem" + std::to_string(reihen),
                          "typ=system\nspiel-1-vew-system-" + QByteArray::number(reihen) + '=' + zahlenBis(laenge)
                              + (reihen % 2 ? "\n" : "\nsuper6=ja\n"),
                          {},
                          reihen * 120 + (reihen % 2 ? 0 : 125)});
    return faelle;
}

// Checks one stake in three places: the ticket and the total in the JSON, and the cell in the
// table.
class CheckerEinsatz : public ImOrdnerMit<EinsatzCase> {};

TEST_P(CheckerEinsatz, IsRowsTimesStakePlusLotteriesPlusFee)
{
    const EinsatzCase &c = GetParam();
    // The section header, the name and the Losnummer are common to the cases; each adds its type,
    // games and lotteries.
    datei("t.src", "[schein-4]\nname=t\nlosnummer=1234567\n" + c.schein);
    datei("j.arch", eineZiehung);
    // Without the file the built-in prices apply.
    if (!c.ini.isEmpty())
        datei("tessaro.ini", c.ini);

    const Lauf json = pruefen(args("-s t.src --json --summe --archiv j.arch"));
    // The money part is expected even with status 1, since a game left out of the window is still
    // paid for.
    ASSERT_EQ(json.status, c.status) << json.err.toStdString();
    const QJsonObject geld = geldTeil(json);
    EXPECT_EQ(cent(ersterSchein(geld), "einsatz"), c.einsatz);
    // With a single ticket the total stake is the stake of that ticket.
    EXPECT_EQ(cent(geld[QLatin1String("summe")].toObject(), "einsatz"), c.einsatz);

    const Lauf text = pruefen(args("-s t.src --summe --archiv j.arch"));
    ASSERT_EQ(text.status, c.status);
    // The table is found by the Losnummer at the start of the line, in the euro block.
    const QStringList zellen = euroZellen(text.out, QStringLiteral("1234567"));
    ASSERT_GE(zellen.size(), 4) << text.out.toStdString();
    // Cell 3 is the stake, after Losnummer, ticket number and name; the name is a single word so
    // that it fills one cell.
    EXPECT_EQ(zellen[3], euro(c.einsatz)) << euroBlock(text.out).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, CheckerEinsatz, ::testing::ValuesIn(einsatzFaelle()),
                         [](const auto &info) { return info.param.name; });

// Where the prices come from: --ini before tessaro.ini before the defaults; a key that is no
// amount keeps its default.
struct EinstellungenCase {
    const char *name;
    QByteArray tessaroIni; // empty: none
    // May be empty, and is then still written as an empty file.
    QByteArray andereIni;  // written as andere.ini
    const char *arguments;
    std::vector<qint64> erwartet; // reihe, spiel77, super6, gebuehr, quote9
};

void PrintTo(const EinstellungenCase &c, std::ostream *os) { *os << c.name; }

// The settings are read back from the JSON, which lists the prices a run was calculated with.
class CheckerEinstellungen : public ImOrdnerMit<EinstellungenCase> {};

TEST_P(CheckerEinstellungen, ComeFromTheNamedFileTheDefaultFileOrTheDefaults)
{
    const EinstellungenCase &c = GetParam();
    datei("t.src", "[schein-1]\ntyp=normal\nname=t\nspiel-1=1 2 3 4 5 6\nspiel77=ja\nsuper6=ja\nlosnummer=1234567\n");
    datei("j.arch", eineZiehung);
    if (!c.tessaroIni.isEmpty())
        datei("tessaro.ini", c.tessaroIni);
    // Always written, so that in the cases without --ini its presence alone must not change
    // anything.
    datei("andere.ini", c.andereIni);

    const Lauf l = pruefen(args("-s t.src --json --summe --archiv j.arch") + args(c.arguments));
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    const QJsonObject geld = geldTeil(l);
    const QJsonObject e = geld[QLatin1String("einstellungen")].toObject();
    // The order has to match the one in erwartet, as the two are compared place by place.
    const std::vector<qint64> gelesen{cent(e, "reihe"), cent(e, "spiel77"), cent(e, "super6"), cent(e, "gebuehr"),
                                      cent(e, "quote9")};
    EXPECT_EQ(gelesen, c.erwartet);
    // One row with both lotteries: every price but the Quote is in the stake.
    EXPECT_EQ(cent(ersterSchein(geld), "einsatz"), c.erwartet[0] + c.erwartet[1] + c.erwartet[2] + c.erwartet[3]);
}

// Begins with a section that has nothing to do with prices, so the keys must be read from [geld]
// and not from the file as a whole.
const QByteArray eigeneIni = "[show]\r\ndetails=1\r\n[geld]\r\neinsatz-reihe=1,00\r\neinsatz-spiel77=2,00\r\n"
                             "einsatz-super6=1,00\r\ngebuehr=0,20\r\nquote-gwkl9=5,00\r\n";

// The files are not mixed: with --ini andere.ini the row costs its 130 cents, and the rest comes
// from the defaults, not from the tessaro.ini in the folder. In BadValuesKeepTheDefault the word
// and the negative fee leave 120 and 0, while the good value beside them is used, 6,50 as 650. Bad
// prices do not change the status, which stays 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckerEinstellungen,
    ::testing::Values(EinstellungenCase{"Defaults", {}, "", "", {120, 250, 125, 0, 600}},
                      EinstellungenCase{"TessaroIniInTheFolder", eigeneIni, "", "", {100, 200, 100, 20, 500}},
                      EinstellungenCase{"NamedFileBeforeTessaroIni",
                                        eigeneIni,
                                        "[geld]\r\neinsatz-reihe=1,30\r\n",
                                        "--ini andere.ini",
                                        {130, 250, 125, 0, 600}},
                      EinstellungenCase{"NoGeldSection", "[show]\r\ndetails=1\r\n", "", "", {120, 250, 125, 0, 600}},
                      EinstellungenCase{"BadValuesKeepTheDefault",
                                        "[geld]\r\neinsatz-reihe=teuer\r\ngebuehr=-1,00\r\nquote-gwkl9=6,50\r\n",
                                        "",
                                        "",
                                        {120, 250, 125, 0, 650}}),
    [](const auto &info) { return std::string(info.param.name); });

// A normal ticket (Losnummer 1234567, Superzahl 7) whose games take classes 1, 3, 7 and 9 of
// the drawing 1 2 3 4 5 6 / 7 on 07.01.2026; a fifth game has one hit only.
const QByteArray gewinnSchein = "[schein-1]\ntyp=normal\nname=t\nspiel-1=1 2 3 4 5 6\nspiel-2=1 2 3 4 5 10\n"
                                "spiel-3=1 2 3 10 11 12\nspiel-4=1 2 10 11 12 13\nspiel-5=1 10 11 12 13 14\n"
                                "losnummer=1234567\n";
// Names the columns for the classes the ticket wins, so a CSV line can bring the same Quoten as
// the file does.
const QByteArray csvKopf = "Datum;Z1;Z2;Z3;Z4;Z5;Z6;SZ;q1;q3;q7;q9\r\n";
// Quoten for the classes 1, 3 and 7. Class 9 is left out, as it has a fixed Quote. The section
// header is added by each case, because the stamp is part of what is tested.
const QByteArray quotenAlle = "q1=8.000.000,00\r\nq3=10.000,00\r\nq7=20,00\r\n";

struct GewinnCase {
    const char *name;
    const char *arguments;
    QByteArray archivQuoten; // j.quoten beside the archive; empty: none
    QByteArray andereQuoten; // andere.quoten
    QByteArray csv;          // z.csv
    QByteArray ini;          // tessaro.ini
    // Cents won with the Quoten that are known; the rows in ohneQuote add nothing to it.
    qint64 lotto;
    // Class and number of rows for each win without a known Quote.
    std::vector<std::pair<int, int>> ohneQuote;
    int ohneQuoten; // drawings without a Quote of classes 1..8
};

void PrintTo(const GewinnCase &c, std::ostream *os) { *os << c.name; }

// Each row is checked in the JSON and in the table, so both have to mark an incomplete amount.
class CheckerGewinn : public ImOrdnerMit<GewinnCase> {};

TEST_P(CheckerGewinn, CountsKnownQuotenAndNamesTheUnknownOnes)
{
    const GewinnCase &c = GetParam();
    datei("t.src", gewinnSchein);
    datei("j.arch", eineZiehung);
    // The name of the archive with another ending; the program looks for such a file on its own.
    // When a case has none, the file must not exist.
    if (!c.archivQuoten.isEmpty())
        datei("j.quoten", c.archivQuoten);
    // Written for every case but read only when --quoten names it.
    datei("andere.quoten", c.andereQuoten);
    datei("z.csv", c.csv);
    // Beside a CSV file no Quoten file is looked for.
    datei("z.quoten", "[07.01.2026-00:00:00]\r\n" + quotenAlle);
    // An own price for class 9 is the one setting the table varies.
    if (!c.ini.isEmpty())
        datei("tessaro.ini", c.ini);

    const Lauf l = pruefen(args("-s t.src --json --summe") + args(c.arguments));
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    const QJsonObject geld = geldTeil(l);
    const QJsonObject schein = ersterSchein(geld);
    const QJsonObject ohneQuote = klassen(c.ohneQuote);
    EXPECT_EQ(cent(schein, "lotto"), c.lotto);
    // The ticket plays neither lottery, so the winnings are those of the Lotto games.
    EXPECT_EQ(cent(schein, "gewinn"), c.lotto);
    // Five games at the default of 120 cents. In NoQuotenFile the 600 cents of class 9 just cover
    // them and the balance is 0.
    EXPECT_EQ(cent(schein, "bilanz"), c.lotto - 5 * 120);
    EXPECT_EQ(schein[QLatin1String("ohneQuote")].toObject(), ohneQuote);
    // The amounts are complete exactly when no won class is without a Quote.
    EXPECT_EQ(schein[QLatin1String("vollstaendig")].toBool(), ohneQuote.isEmpty());
    EXPECT_EQ(geld[QLatin1String("summe")].toObject()[QLatin1String("ohneQuote")].toObject(), ohneQuote);
    // Counts drawings and not rows. A drawing with at least one of the Quoten known is not among
    // them, even when the Quote of a won class is missing.
    EXPECT_EQ(geld[QLatin1String("ohneQuoten")].toInt(), c.ohneQuoten);

    // The table marks every figure that is only a least amount and says why below.
    const Lauf text = pruefen(args("-s t.src --summe") + args(c.arguments));
    const QString block = euroBlock(text.out);
    const QStringList zellen = euroZellen(text.out, QStringLiteral("1234567"));
    // Losnummer, number, name, stake, Lotto, Spiel 77, Super 6, winnings and balance; the indices
    // below follow this order.
    ASSERT_EQ(zellen.size(), 9) << block.toStdString();
    // The star goes on the Lotto amount and on what is derived from it, winnings and balance. The
    // stake is always exact.
    const QString stern = ohneQuote.isEmpty() ? QString() : QStringLiteral("*");
    EXPECT_EQ(zellen[4], euro(c.lotto) + stern);
    EXPECT_EQ(zellen[7], euro(c.lotto) + stern);
    EXPECT_EQ(zellen[8], euro(c.lotto - 5 * 120) + stern);
    // Builds the list below the table, such as "Gwkl 1 (1 Reihe), Gwkl 3 (1 Reihe)". The singular
    // fits because each class is won by one row here.
    QStringList unbekannt;
    for (const auto &[klasse, reihen] : c.ohneQuote)
        unbekannt << QStringLiteral("Gwkl %1 (%2 Reihe)").arg(klasse).arg(reihen);
    if (ohneQuote.isEmpty()) {
        // With everything known there must be no star anywhere in the block, neither at an amount
        // nor in front of a note.
        EXPECT_FALSE(block.contains(QLatin1Char('*'))) << block.toStdString();
    } else {
        EXPECT_TRUE(block.contains(QStringLiteral("\n* Schein 1: ohne Quote: ") + unbekannt.join(QStringLiteral(", "))
                                   + QLatin1Char('\n')))
            << block.toStdString();
    }
    // The sentence has to be there when the drawing has no Quoten and be absent otherwise.
    EXPECT_EQ(block.contains(s("Für 1 Ziehung sind keine Quoten bekannt")), c.ohneQuoten == 1) << block.toStdString();
}

// With all Quoten known the ticket wins 800000000 + 1000000 + 2000 + 600 cents. In
// ClassWithoutQuote an empty value and a word both leave their class open, but class 3 is known,
// so the drawing does not count as one without Quoten. SectionOfAnotherStamp has the right day
// with another time and finds nothing. A drawing from a CSV file has the time 00:00:00, so a file
// named with --quoten needs that stamp. Sources are not mixed, neither two Quoten files nor the
// CSV columns and a file.
INSTANTIATE_TEST_SUITE_P(Table, CheckerGewinn,
                         ::testing::Values(
                             // Class 9 always has its fixed Quote.
                             GewinnCase{
                                 "NoQuotenFile", "--archiv j.arch", {}, {}, {}, {}, 600, {{1, 1}, {3, 1}, {7, 1}}, 1},
                             GewinnCase{"FixedQuoteFromTheSettings",
                                        "--archiv j.arch",
                                        {},
                                        {},
                                        {},
                                        "[geld]\r\nquote-gwkl9=7,25\r\n",
                                        725,
                                        {{1, 1}, {3, 1}, {7, 1}},
                                        1},
                             GewinnCase{"QuotenFileBesideTheArchive",
                                        "--archiv j.arch",
                                        "[07.01.2026-20:00:00]\r\n" + quotenAlle,
                                        {},
                                        {},
                                        {},
                                        800000000 + 1000000 + 2000 + 600,
                                        {},
                                        0},
                             GewinnCase{"ClassWithoutQuote",
                                        "--archiv j.arch",
                                        "[07.01.2026-20:00:00]\r\nq1=\r\nq3=10.000,00\r\nq7=zwanzig\r\n",
                                        {},
                                        {},
                                        {},
                                        1000000 + 600,
                                        {{1, 1}, {7, 1}},
                                        0},
                             GewinnCase{"GivenClass9Quote",
                                        "--archiv j.arch",
                                        "[07.01.2026-20:00:00]\r\n" + quotenAlle + "q9=5,50\r\n",
                                        {},
                                        {},
                                        {},
                                        800000000 + 1000000 + 2000 + 550,
                                        {},
                                        0},
                             GewinnCase{"SectionOfAnotherStamp",
                                        "--archiv j.arch",
                                        "[07.01.2026-00:00:00]\r\n" + quotenAlle,
                                        {},
                                        {},
                                        {},
                                        600,
                                        {{1, 1}, {3, 1}, {7, 1}},
                                        1},
                             GewinnCase{"NamedFileBeforeTheOneBesideTheArchive",
                                        "--archiv j.arch --quoten andere.quoten",
                                        "[07.01.2026-20:00:00]\r\n" + quotenAlle,
                                        "[07.01.2026-20:00:00]\r\nq3=1,00\r\n",
                                        {},
                                        {},
                                        100 + 600,
                                        {{1, 1}, {7, 1}},
                                        0},
                             GewinnCase{"CsvColumns",
                                        "--csv z.csv",
                                        {},
                                        {},
                                        csvKopf + "07.01.2026;1;2;3;4;5;6;7;8000000;10000,00;20;\r\n",
                                        {},
                                        800000000 + 1000000 + 2000 + 600,
                                        {},
                                        0},
                             GewinnCase{"CsvWithoutColumns",
                                        "--csv z.csv",
                                        {},
                                        {},
                                        "2026-01-07,1,2,3,4,5,6,7\n",
                                        {},
                                        600,
                                        {{1, 1}, {3, 1}, {7, 1}},
                                        1},
                             GewinnCase{"EmptyCsvColumnsTakeTheNamedFile",
                                        "--csv z.csv --quoten andere.quoten",
                                        {},
                                        "[07.01.2026-00:00:00]\r\n" + quotenAlle,
                                        csvKopf + "07.01.2026;1;2;3;4;5;6;7;;;;\r\n",
                                        {},
                                        800000000 + 1000000 + 2000 + 600,
                                        {},
                                        0},
                             // A drawing with Quoten of its own takes nothing from the file, not even a missing one.
                             GewinnCase{"CsvColumnsBeforeTheNamedFile",
                                        "--csv z.csv --quoten andere.quoten",
                                        {},
                                        "[07.01.2026-00:00:00]\r\n" + quotenAlle,
                                        csvKopf + "07.01.2026;1;2;3;4;5;6;7;;1,00;;\r\n",
                                        {},
                                        100 + 600,
                                        {{1, 1}, {7, 1}},
                                        0}),
                         [](const auto &info) { return std::string(info.param.name); });

// Spiel 77 and Super 6 against the Losnummer: end digits from the right, the first digit
// that differs ends the run. The drawing hits no Lotto row.
struct ZusatzCase {
    const char *name;
    const char *losnummer;
    // Left empty, the ticket plays neither lottery.
    const char *spielt;            // the ticket's keys
    // Without the header, which the test puts in front.
    QByteArray quoten;             // the drawing's section
    std::optional<qint64> spiel77; // nullopt: not played
    // As for Spiel 77, 0 means played without a win and nullopt not played.
    std::optional<qint64> super6;
    // Drawings for which the ticket played but no winning number is known.
    int spiel77OhneZahl = 0;
    int super6OhneZahl = 0;
    // Wins of the jackpot whose amount is not known and which are counted with the least amount.
    int jackpotMindestens = 0;
};

void PrintTo(const ZusatzCase &c, std::ostream *os) { *os << c.name; }

// Varies the Losnummer and the drawn lottery numbers, with the Lotto part always losing.
class CheckerZusatz : public ImOrdnerMit<ZusatzCase> {};

TEST_P(CheckerZusatz, PaysTheMatchingEndDigits)
{
    const ZusatzCase &c = GetParam();
    // The game 40 to 45 shares no number with the drawing 1 to 6, so the winnings can come from
    // the lotteries alone.
    datei("t.src", QByteArray("[schein-1]\ntyp=normal\nname=t\nspiel-1=40 41 42 43 44 45\nlosnummer=") + c.losnummer
                       + "\n" + c.spielt);
    datei("j.arch", eineZiehung);
    datei("j.quoten", "[07.01.2026-20:00:00]\r\n" + c.quoten);

    const Lauf l = pruefen(args("-s t.src --json --summe --archiv j.arch"));
    ASSERT_EQ(l.status, 0) << l.err.toStdString();
    const QJsonObject schein = ersterSchein(geldTeil(l));
    // Both lotteries follow the same rule: an amount when played, null when not. A 0 in place of
    // the null would claim that the ticket took part.
    for (const auto &[key, wert] : {std::pair{"spiel77", c.spiel77}, std::pair{"super6", c.super6}}) {
        if (wert) {
            EXPECT_EQ(cent(schein, key), *wert) << key;
        } else {
            EXPECT_TRUE(schein[QLatin1String(key)].isNull()) << key;
        }
    }
    EXPECT_EQ(cent(schein, "lotto"), 0);
    // A lottery that was not played adds nothing.
    EXPECT_EQ(cent(schein, "gewinn"), c.spiel77.value_or(0) + c.super6.value_or(0));
    // cent reads any integer member; these three are counts and not amounts.
    EXPECT_EQ(cent(schein, "spiel77OhneZahl"), c.spiel77OhneZahl);
    EXPECT_EQ(cent(schein, "super6OhneZahl"), c.super6OhneZahl);
    EXPECT_EQ(cent(schein, "jackpotMindestens"), c.jackpotMindestens);
    // Any of the three counts makes the amounts least amounts, which the ticket has to say.
    const bool vollstaendig = c.spiel77OhneZahl + c.super6OhneZahl + c.jackpotMindestens == 0;
    EXPECT_EQ(schein[QLatin1String("vollstaendig")].toBool(), vollstaendig);

    const Lauf text = pruefen(args("-s t.src --summe --archiv j.arch"));
    // The table shows the Losnummer padded, 42 as 0000042, so the line is looked up by that form.
    const QStringList zellen = euroZellen(text.out, tickets::losnummerText(QString::fromLatin1(c.losnummer).toInt()));
    ASSERT_EQ(zellen.size(), 9) << euroBlock(text.out).toStdString();
    const QString stern = QStringLiteral("*");
    // Spiel 77 gets a star for two reasons, an unknown number or an unknown jackpot; Super 6 has
    // just the first. A lottery that was not played shows a dash.
    EXPECT_EQ(zellen[5], c.spiel77 ? euro(*c.spiel77) + (c.spiel77OhneZahl + c.jackpotMindestens ? stern : QString())
                                   : QStringLiteral("-"));
    EXPECT_EQ(zellen[6], c.super6 ? euro(*c.super6) + (c.super6OhneZahl ? stern : QString()) : QStringLiteral("-"));
}

// The lines that make a ticket play both lotteries.
const char *beide = "spiel77=ja\nsuper6=ja\n";

// In EndDigits 9994567 agrees with 1234567 in the last four digits, worth 777,00, and 999967 in
// the last two, worth 6,00. LastDigitDiffers has the first six digits right and wins nothing,
// because the comparison starts on the right. Super 6 uses the last six digits of the Losnummer,
// so 234567 matches in full. 42 is compared as 0000042 and agrees with 5000042 in six digits.
// Seven digits without a known jackpot pay the least amount, 17777700 cents, and are marked as
// such.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckerZusatz,
    ::testing::Values(
        ZusatzCase{"NoDigitMatches", "1234567", beide, "spiel77=7654320\r\nsuper6=765430\r\n", 0, 0},
        ZusatzCase{"SevenDigitsPayTheJackpot", "1234567", beide,
                   "spiel77=1234567\r\nsuper6=000000\r\nspiel77-jackpot=2.345.678,90\r\n", 234567890, 0},
        ZusatzCase{"JackpotNotKnown", "1234567", beide, "spiel77=1234567\r\nsuper6=000000\r\n", 17777700, 0, 0, 0, 1},
        ZusatzCase{"EndDigits", "1234567", beide, "spiel77=9994567\r\nsuper6=999967\r\n", 77700, 600},
        ZusatzCase{"LastDigitDiffers", "1234567", beide, "spiel77=1234566\r\nsuper6=234567\r\n", 0, 10000000},
        ZusatzCase{"ShortLosnummerIsPadded", "42", beide, "spiel77=5000042\r\nsuper6=100042\r\n", 7777700, 666600},
        ZusatzCase{"NumbersWithBlanks", "1234567", beide, "spiel77=123 4567\r\nsuper6=99 99 99\r\n", 17777700, 0, 0, 0,
                   1},
        ZusatzCase{"NoNumbersDrawn", "1234567", beide, "q1=\r\n", 0, 0, 1, 1},
        ZusatzCase{"OnlySuper6Played", "1234567", "super6=ja\n", "spiel77=1234567\r\nsuper6=234567\r\n", std::nullopt,
                   10000000},
        ZusatzCase{"NotPlayedWinsNothing", "1234567", "", "spiel77=1234567\r\nsuper6=234567\r\n", std::nullopt,
                   std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

class CheckerGeld : public ImOrdner {};

// Adds one drawing's Bilanz of a ticket (or of all) to `summe`, field by field as the
// JSON gives them.
void addieren(QJsonObject &summe, const QJsonObject &teil)
{
    // The first part is taken over whole. This also brings the members that are not sums, such as
    // number and name, so the result can be compared as a complete object.
    if (summe.isEmpty()) {
        summe = teil;
        return;
    }
    for (const char *key : {"einsatz", "lotto", "spiel77", "super6", "gewinn", "bilanz", "spiel77OhneZahl",
                            "super6OhneZahl", "jackpotMindestens"}) {
        const QString k = QLatin1String(key);
        // A lottery that was not played is null in each drawing and has to stay null; adding would
        // turn it into 0.
        if (!summe[k].isNull())
            summe[k] = summe[k].toInteger() + teil[k].toInteger();
    }
    // A period is complete only if each of its drawings is.
    summe[QLatin1String("vollstaendig")] = summe[QLatin1String("vollstaendig")].toBool()
                                           && teil[QLatin1String("vollstaendig")].toBool();
    QJsonObject ohne = summe[QLatin1String("ohneQuote")].toObject();
    const QJsonObject dazu = teil[QLatin1String("ohneQuote")].toObject();
    // Adds class by class; a class that was not in the sum yet starts at 0.
    for (auto it = dazu.begin(); it != dazu.end(); ++it)
        ohne[it.key()] = ohne[it.key()].toInteger() + it.value().toInteger();
    // toObject gave a copy, so the changed object has to be stored again.
    summe[QLatin1String("ohneQuote")] = ohne;
}

// The balance of a period is the sum of its drawings' balances, ticket by ticket and cent by
// cent; a drawing outside the period adds nothing.
TEST_F(CheckerGeld, APeriodIsTheSumOfItsDrawings)
{
    // Three kinds of tickets: a normal one with both lotteries, a Vollsystem with Super 6 alone
    // and a VEW system with neither. The null members are thus part of the comparison.
    datei("t.src", "[schein-1]\ntyp=normal\nname=a\nspiel-1=1 2 3 4 5 6\nspiel-2=2 4 6 8 10 12\nspiel77=ja\n"
                   "super6=ja\nlosnummer=1234567\n"
                   "[schein-2]\ntyp=system\nname=b\nspiel-1-vollsystem-6aus8=1 2 3 4 5 6 7 8\nsuper6=ja\n"
                   "losnummer=7654321\n"
                   "[schein-3]\ntyp=system\nname=c\nspiel-1-vew-system-12=1 2 3 4 5 6 7 8 9\nlosnummer=42\n");
    // The drawing of 03.01. lies before the period and would bring the largest win, so it would
    // show at once if it were counted.
    datei("j.arch", "[archiv1]\r\n"
                    "save-03.01.2026-20:00:00= 1  2  3  4  5  6  7     0   0   0   0   0   0   0   0   0\r\n"
                    "save-07.01.2026-20:00:00= 1  2  3 10 20 30  1     0   0   0   0   0   0   0   0   0\r\n"
                    "save-10.01.2026-20:00:00= 2  4  6  8  9 44  7     0   0   0   0   0   0   0   0   0\r\n"
                    "save-14.01.2026-20:00:00= 5  6  7  8 40 41  2     0   0   0   0   0   0   0   0   0\r\n"
                    "save-17.01.2026-20:00:00=11 12 13 14 15 16  0     0   0   0   0   0   0   0   0   0\r\n");
    // The gaps are intended: 14.01. has no section at all, 07.01. lacks most classes, and 17.01.
    // has a Super 6 number but none for Spiel 77. The sums therefore have to carry the open
    // classes and missing numbers as well.
    datei("j.quoten", "[03.01.2026-20:00:00]\r\nq1=1.000.000,00\r\nspiel77=1234567\r\n"
                      "[07.01.2026-20:00:00]\r\nq8=10,00\r\nq9=5,00\r\nspiel77=0004567\r\nsuper6=654321\r\n"
                      "[10.01.2026-20:00:00]\r\nq3=5.000,00\r\nq5=100,00\r\nq6=50,00\r\nq7=20,00\r\nq8=10,00\r\n"
                      "spiel77=1234567\r\nspiel77-jackpot=1.000.000,00\r\nsuper6=000021\r\n"
                      "[17.01.2026-20:00:00]\r\nq8=11,10\r\nsuper6=004321\r\n");
    // A fee of 20 cents, which is the one part of the stake that does not grow with the number of
    // drawings.
    datei("tessaro.ini", "[geld]\r\ngebuehr=0,20\r\n");

    const Lauf ganz = pruefen(args("-s t.src --json --summe --von 07.01.2026 --bis 17.01.2026 --archiv j.arch"));
    ASSERT_EQ(ganz.status, 0) << ganz.err.toStdString();
    const QJsonObject zeitraum = geldTeil(ganz);

    // One empty object for each ticket; addieren fills it with the first day.
    std::vector<QJsonObject> scheine(3);
    QJsonObject summe;
    int ohneQuoten = 0;
    // The drawing days inside the period. Each is evaluated alone, with the same day as --von and
    // --bis.
    for (const char *tag : {"07.01.2026", "10.01.2026", "14.01.2026", "17.01.2026"}) {
        const Lauf l = pruefen(args("-s t.src --json --summe --archiv j.arch --von") + QStringList{s(tag)}
                               + args("--bis") + QStringList{s(tag)});
        ASSERT_EQ(l.status, 0) << l.err.toStdString();
        const QJsonObject geld = geldTeil(l);
        const QJsonArray teile = geld[QLatin1String("scheine")].toArray();
        // Guards the access to the three tickets in the loop.
        ASSERT_EQ(teile.size(), 3) << tag;
        for (qsizetype i = 0; i < 3; ++i)
            addieren(scheine[size_t(i)], teile[i].toObject());
        addieren(summe, geld[QLatin1String("summe")].toObject());
        // Added up separately, since this number belongs to the whole money part and not to a
        // single ticket.
        ohneQuoten += geld[QLatin1String("ohneQuoten")].toInt();
    }
    // The fee is paid once per ticket: each of the four days charged it, the whole period once.
    auto ohneGebuehren = [](QJsonObject &o, qint64 cent) {
        // Less stake means a better balance, so the two change by the same amount in opposite
        // directions.
        o[QLatin1String("einsatz")] = o[QLatin1String("einsatz")].toInteger() - cent;
        o[QLatin1String("bilanz")] = o[QLatin1String("bilanz")].toInteger() + cent;
    };
    // Four runs charged 4 * 20 cents where the period charges 20, so 3 * 20 are too many for each
    // ticket.
    for (QJsonObject &o : scheine)
        ohneGebuehren(o, 3 * 20);
    // The same for the total, which holds the fees of three tickets: 3 * 3 * 20 = 180 cents.
    ohneGebuehren(summe, 3 * 3 * 20);
    const QJsonArray gesamt = zeitraum[QLatin1String("scheine")].toArray();
    ASSERT_EQ(gesamt.size(), 3);
    // Whole objects are compared, so numbers, names, open classes and flags have to agree along
    // with the amounts.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(gesamt[qsizetype(i)].toObject(), scheine[i]) << "ticket " << i;
    EXPECT_EQ(zeitraum[QLatin1String("summe")].toObject(), summe);
    EXPECT_EQ(zeitraum[QLatin1String("ohneQuoten")].toInt(), ohneQuoten);
    EXPECT_EQ(ohneQuoten, 1) << "only 14.01. has no section";

    // The drawings win in every lottery, and 03.01. (outside) would have added the jackpot.
    const QJsonObject alle = summe;
    // Each part must have won something, or the sums would be equal without showing anything.
    EXPECT_GT(cent(alle, "lotto"), 0);
    EXPECT_GT(cent(alle, "spiel77"), 0);
    EXPECT_GT(cent(alle, "super6"), 0);
    // Without a period 03.01. counts too. Its numbers 1 to 6 and the Superzahl 7 give the first
    // ticket class 1, with q1 = 1.000.000,00 or 100000000 cents, so the winnings must rise at
    // least by that.
    const Lauf offen = pruefen(args("-s t.src --json --summe --archiv j.arch"));
    EXPECT_GE(cent(geldTeil(offen)[QLatin1String("summe")].toObject(), "gewinn"), cent(alle, "gewinn") + 100000000);
}

// --format csv holds the cents the JSON gives, ticket by ticket and drawing by drawing; the
// other two formats are the outputs they name.
TEST_F(CheckerGeld, CsvHoldsTheCentsOfTheJson)
{
    datei("t.src", "[schein-1]\ntyp=normal\nname=a\nspiel-1=1 2 3 4 5 6\nspiel77=ja\nsuper6=ja\nlosnummer=1234567\n"
                   "[schein-2]\ntyp=system\nname=b\nspiel-1-vollsystem-6aus8=1 2 3 4 5 6 7 8\nlosnummer=7654321\n");
    datei("j.arch", "[archiv1]\r\n"
                    "save-07.01.2026-20:00:00= 1  2  3 10 20 30  1     0   0   0   0   0   0   0   0   0\r\n"
                    "save-10.01.2026-20:00:00= 2  4  6  8  9 44  7     0   0   0   0   0   0   0   0   0\r\n"
                    "save-14.01.2026-20:00:00= 5  6  7  8 40 41  2     0   0   0   0   0   0   0   0   0\r\n");
    // 14.01. is left out again, so that the CSV output has an incomplete drawing to mark.
    datei("j.quoten", "[07.01.2026-20:00:00]\r\nq8=10,00\r\nq9=5,00\r\nspiel77=0004567\r\nsuper6=654321\r\n"
                      "[10.01.2026-20:00:00]\r\nq6=50,00\r\nq7=20,00\r\nq8=10,00\r\nspiel77=1234567\r\n"
                      "spiel77-jackpot=1.000.000,00\r\nsuper6=000021\r\n");
    datei("tessaro.ini", "[geld]\r\ngebuehr=0,20\r\n");

    const Lauf json = pruefen(args("-s t.src --json --summe --archiv j.arch"));
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    // --json and --format json have to give the same bytes, and --format tabelle the same as no
    // option at all.
    EXPECT_EQ(pruefen(args("-s t.src --format json --summe --archiv j.arch")).out, json.out);
    EXPECT_EQ(pruefen(args("-s t.src --format tabelle --summe --archiv j.arch")).out,
              pruefen(args("-s t.src --summe --archiv j.arch")).out);
    const QJsonObject geld = geldTeil(json);

    // Splits the CSV output into lines, which end in CR LF, and these into fields at the
    // semicolon.
    auto zeilen = [](const Lauf &l) {
        QList<QStringList> out;
        for (const QString &z : l.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            out << z.split(QLatin1Char(';'));
        return out;
    };
    // Turns a field with euros back into cents for the comparison with the JSON.
    auto centVon = [](const QString &feld) { return geld::betragLesen(feld).value_or(-999999); };
    const Lauf jeSchein = pruefen(args("-s t.src --summe --format csv --archiv j.arch"));
    ASSERT_EQ(jeSchein.status, 0) << jeSchein.err.toStdString();
    const QList<QStringList> scheine = zeilen(jeSchein);
    // The header, two tickets and the total.
    ASSERT_EQ(scheine.size(), 4);
    const QJsonArray ausJson = geld[QLatin1String("scheine")].toArray();
    // In the order of the CSV lines, with the total as the last, so one loop can check tickets and
    // total alike.
    const std::vector<QJsonObject> objekte = {ausJson[0].toObject(), ausJson[1].toObject(),
                                              geld[QLatin1String("summe")].toObject()};
    for (size_t i = 0; i < objekte.size(); ++i) {
        const QStringList &f = scheine[qsizetype(i) + 1];
        ASSERT_GE(f.size(), 13) << f.join(QLatin1Char(';')).toStdString(); // "Unbekannt" may hold ';'

        const QJsonObject &o = objekte[i];
        EXPECT_EQ(centVon(f[4]), cent(o, "einsatz")) << i;
        EXPECT_EQ(centVon(f[5]), cent(o, "lotto")) << i;
        // A lottery that was not played is an empty field here and null in the JSON, and in
        // neither a 0.
        EXPECT_EQ(f[6].isEmpty(), o[QLatin1String("spiel77")].isNull()) << i;
        EXPECT_EQ(centVon(f[8]), cent(o, "gewinn")) << i;
        EXPECT_EQ(centVon(f[9]), cent(o, "bilanz")) << i;
        // The flag is written as a word, ja or nein.
        EXPECT_EQ(f[10], o[QLatin1String("vollstaendig")].toBool() ? s("ja") : s("nein")) << i;
    }

    // Per drawing: the lines add up to the line "Summe", and that is the JSON's sum.
    const Lauf jeZiehung = pruefen(args("-s t.src --summe --format csv --je-ziehung --archiv j.arch"));
    ASSERT_EQ(jeZiehung.status, 0) << jeZiehung.err.toStdString();
    const QList<QStringList> ziehungen = zeilen(jeZiehung);
    // The header, three drawings and the total.
    ASSERT_EQ(ziehungen.size(), 5);
    // A drawing's line begins with the day, the six numbers in one field and the Superzahl.
    EXPECT_EQ(ziehungen[1].mid(0, 3), (QStringList{s("07.01.2026"), s("1 2 3 10 20 30"), s("1")}));
    qint64 einsatz = 0;
    qint64 gewinn = 0;
    // From 1 to 3, leaving out the header and the line with the total.
    for (qsizetype i = 1; i <= 3; ++i) {
        einsatz += centVon(ziehungen[i][3]);
        gewinn += centVon(ziehungen[i][7]);
    }
    EXPECT_EQ(ziehungen[4][0], s("Summe"));
    EXPECT_EQ(centVon(ziehungen[4][3]), einsatz);
    EXPECT_EQ(centVon(ziehungen[4][7]), gewinn);
    // The stake in the JSON holds the fee once for each ticket. As the drawings' lines add up to
    // it, they have to contain that fee, and no more than once.
    EXPECT_EQ(einsatz, cent(objekte[2], "einsatz"));
    EXPECT_EQ(gewinn, cent(objekte[2], "gewinn"));
    EXPECT_EQ(ziehungen[3][9], s("nein")) << "14.01. has no Quoten";
}

// Files written before the euros: tickets without the lottery keys and an archive without a
// Quoten file. The drawings come out as without --summe, then the counts, then the euros.
TEST_F(CheckerGeld, OldFilesKeepTheirOutputAndTheCountsComeFirst)
{
    // Copied under the default names, so the calls need no -s, and the folder has neither a
    // tessaro.ini nor a Quoten file.
    ASSERT_TRUE(QFile::copy(dataFile("beispiel.src"), pfad("tessaro.src")));
    ASSERT_TRUE(QFile::copy(dataFile("zwei.arch"), pfad("zwei.arch")));

    const Lauf ohne = pruefen(args("--archiv zwei.arch"));
    const Lauf mit = pruefen(args("--summe --archiv zwei.arch"));
    ASSERT_EQ(mit.status, 0) << mit.err.toStdString();
    // The totals are appended; what stands before them is the output without --summe, byte for
    // byte.
    ASSERT_TRUE(mit.out.startsWith(ohne.out)) << mit.out.toStdString();
    // The first drawing gives 4 rows in class 8 and 3 with two hits, the second drawing none. The
    // stake is 2 drawings * 7 rows * 1,20 = 16,80. No Quote for class 8 is known, so the winnings
    // are 0,00 with a star and the balance is -16,80 with one. Ticket files without the lottery
    // keys count as not playing, hence the dashes.
    EXPECT_EQ(mit.out.mid(ohne.out.size()),
              s("\n"
                "Summe über 2 Ziehungen\n"
                "Losnr.    Nr  Name   Gwkl 1 Gwkl 2 Gwkl 3 Gwkl 4 Gwkl 5 Gwkl 6 Gwkl 7 Gwkl 8 Gwkl 9     2R     1R\n"
                "                        6+S      6    5+S      5    4+S      4    3+S      3    2+S\n"
                "1234564    7  x1          0      0      0      0      0      0      0      4      0      3      0\n"
                "-------------------------------------------------------------------------------------------------\n"
                "              Voll7       0      0      0      0      0      0      0      4      0      3      0\n"
                "              Summe       0      0      0      0      0      0      0      4      0      3      0\n"
                "\n"
                "Einsatz und Gewinn in Euro\n"
                "Losnr.    Nr  Name    Einsatz    Lotto Spiel 77  Super 6   Gewinn   Bilanz\n"
                "1234564    7  x1        16,80    0,00*        -        -    0,00*  -16,80*\n"
                "--------------------------------------------------------------------------\n"
                "              Summe     16,80    0,00*        -        -    0,00*  -16,80*\n"
                "* Nur Mindestbeträge:\n"
                "* Schein 7: ohne Quote: Gwkl 8 (4 Reihen)\n"
                "Für 2 Ziehungen sind keine Quoten bekannt (Gewinnklasse 9 zählt mit ihrer festen Quote).\n"));

    // The same for the JSON: the objects of the drawings come first and unchanged.
    const Lauf ohneJson = pruefen(args("--json --archiv zwei.arch"));
    const Lauf mitJson = pruefen(args("--json --summe --archiv zwei.arch"));
    ASSERT_TRUE(mitJson.out.startsWith(ohneJson.out));
    const auto objects = jsonLines(mitJson.out);
    ASSERT_EQ(objects.size(), 3u);
    QStringList keys = objects.back().keys();
    keys.sort();
    // The euros stand under a single new key, so the members that were there before keep their
    // names and places.
    EXPECT_EQ(keys.join(QLatin1Char(' ')), QStringLiteral("arten bis geld scheine summe von ziehungen"));
    const QJsonObject geld = geldTeil(mitJson);
    // Not played, as the ticket file has no key for either lottery.
    EXPECT_TRUE(ersterSchein(geld)[QLatin1String("spiel77")].isNull());
    EXPECT_TRUE(ersterSchein(geld)[QLatin1String("super6")].isNull());
    EXPECT_EQ(ersterSchein(geld)[QLatin1String("nummer")].toInt(), 7);
    EXPECT_EQ(cent(ersterSchein(geld), "einsatz"), 2 * 7 * 120);
    // Neither drawing has Quoten, which the last line of the table also says.
    EXPECT_EQ(geld[QLatin1String("ohneQuoten")].toInt(), 2);
}

struct GeldStatusCase {
    const char *name;
    const char *arguments;
    const char *ordner; // a folder of this name in the way; empty: none
    int status;
    const char *errText;
};

void PrintTo(const GeldStatusCase &c, std::ostream *os) { *os << c.name << " (" << c.arguments << ")"; }

// The cases need real files and folders under default names, so each gets its own current folder.
class CheckerGeldStatus : public ImOrdnerMit<GeldStatusCase> {};

TEST_P(CheckerGeldStatus, BadQuotenOrSettingsGiveStatus2)
{
    const GeldStatusCase &c = GetParam();
    ASSERT_TRUE(QFile::copy(dataFile("beispiel.src"), pfad("tessaro.src")));
    ASSERT_TRUE(QFile::copy(dataFile("zwei.arch"), pfad("zwei.arch")));
    // The files that are named in some cases are written for all, and are good, so a failure comes
    // from the arguments or from the folder in the way.
    datei("z.csv", "2026-01-03,3,8,15,25,38,49,5\n");
    datei("q.quoten", "[03.01.2026-21:14:07]\r\nq8=10,00\r\n");
    datei("x.ini", "[geld]\r\ngebuehr=0,20\r\n");
    if (*c.ordner) {
        // A folder with the name of the file exists but cannot be read as one. This gives an
        // unreadable file without touching access rights.
        ASSERT_TRUE(QDir(pfad(".")).mkdir(QLatin1String(c.ordner)));
    }

    const Lauf l = pruefen(args(c.arguments));
    EXPECT_EQ(l.status, c.status) << l.err.toStdString();
    EXPECT_TRUE(l.err.contains(s(c.errText))) << l.err.toStdString();
    // With status 2 stdout stays empty, so the drawings must not be printed before the Quoten and
    // settings are known to be readable.
    if (c.status == 2) {
        EXPECT_TRUE(l.out.isEmpty()) << l.out.toStdString();
    } else {
        // The other cases expect status 0 and with it a silent stderr.
        EXPECT_TRUE(l.err.isEmpty()) << l.err.toStdString();
    }
}

// A file named by an option has to exist and be readable. A file with a default name may be
// missing, but if something is there that cannot be read, the run stops with status 2 and does not
// go on with default prices or without Quoten. Both options need --summe, since nothing else uses
// them. Each message names the file as it was given, so the cases can look for the bare name.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckerGeldStatus,
    ::testing::Values(
        GeldStatusCase{"BothNamed", "--summe --quoten q.quoten --ini x.ini --archiv zwei.arch", "", 0, ""},
        GeldStatusCase{"QuotenMissing", "--summe --quoten fehlt.quoten --archiv zwei.arch", "", 2,
                       "Quotendatei fehlt.quoten nicht vorhanden"},
        GeldStatusCase{"QuotenFolder", "--summe --quoten ordner --archiv zwei.arch", "ordner", 2,
                       "Quotendatei ordner kann nicht gelesen werden"},
        GeldStatusCase{"QuotenBesideTheArchiveUnreadable", "--summe --archiv zwei.arch", "zwei.quoten", 2,
                       "Quotendatei zwei.quoten kann nicht gelesen werden"},
        GeldStatusCase{"QuotenWithoutName", "--archiv zwei.arch --summe --quoten", "", 2,
                       "Option --quoten verlangt einen Dateinamen"},
        GeldStatusCase{"QuotenWithoutSumme", "--archiv zwei.arch --quoten q.quoten", "", 2,
                       "Option --quoten gilt nur mit --summe"},
        GeldStatusCase{"QuotenWithNumbers", "--quoten q.quoten 1 2 3 4 5 6", "", 2,
                       "Option --quoten gilt nur mit --summe"},
        GeldStatusCase{"IniMissing", "--summe --ini fehlt.ini --csv z.csv", "", 2,
                       "Konfigurationsdatei fehlt.ini nicht vorhanden"},
        GeldStatusCase{"IniFolder", "--summe --ini ordner --archiv zwei.arch", "ordner", 2,
                       "Konfigurationsdatei ordner kann nicht gelesen werden"},
        GeldStatusCase{"TessaroIniUnreadable", "--summe --archiv zwei.arch", "tessaro.ini", 2,
                       "Konfigurationsdatei tessaro.ini kann nicht gelesen werden"},
        GeldStatusCase{"IniWithoutName", "--archiv zwei.arch --summe --ini", "", 2,
                       "Option --ini verlangt einen Dateinamen"},
        GeldStatusCase{"IniWithoutSumme", "--csv z.csv --ini x.ini", "", 2, "Option --ini gilt nur mit --summe"},
        // Without --summe neither file is read, so neither can stop a run that needs none.
        GeldStatusCase{"UnreadableDefaultsWithoutSumme", "--archiv zwei.arch", "tessaro.ini", 0, ""},
        GeldStatusCase{"NoQuotenFileLookedForBesideACsvFile", "--summe --csv z.csv", "z.quoten", 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
