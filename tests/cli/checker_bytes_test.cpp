// The checker's stdout, byte for byte, in both formats: tables and JSON lines are read by
// scripts, so a faster writer must not move a blank. The golden files under
// data/cli/golden were written by the checker before its output was rewritten; a case too
// large to keep as a file (column widths above the least width) keeps its SHA-256.
//
// KK_WRITE_GOLDEN=DIR writes what the checker prints now into DIR instead of comparing.

#include "../test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using testfiles::readBytes;
using testfiles::writeBytes;

// Gives the raw bytes of a file below the test data folder, with no decoding, since some of these
// files are deliberately not UTF-8.
QByteArray testData(const char *name) { return readBytes(QStringLiteral(KK_TEST_DATA "/") + QLatin1String(name)); }

// Names with umlauts and one wider than the name column, Losnummern short and long, a
// ticket with both lotteries, and a ticket of the VEW window next to a Vollsystem.
const QByteArray umlautScheine = "[schein-3]\ntyp=normal\nname=M\xc3\xbcller-L\xc3\xbc"
                                 "denscheidt Gr\xc3\xb6\xc3\x9f"
                                 "e\nspiel-1=1 2 3 4 5 6\nspiel-2=7 8 9 10 11 12\nlosnummer=42\n"
                                 "spiel77=ja\nsuper6=ja\n"
                                 "[schein-12]\ntyp=system\nname=\xc3\x84\n"
                                 "spiel-1-vollsystem-6aus10=1 2 3 4 5 6 7 8 9 10\n"
                                 "spiel-2-vew-system-12=3 8 15 22 31 40 47 49 11\nlosnummer=9876543\n"
                                 "[schein-99]\ntyp=normal\nname=ohne Spiel\nlosnummer=1234567\n";

// The days are spread so that the period 05.01. to 12.01. in the cases below takes the middle two.
// The first drawing matches a whole game of schein-3, the second lies within the numbers of the
// VEW game of schein-12.
const QByteArray vierZiehungen =
    "[archiv1]\r\n"
    "save-03.01.2026-20:00:00= 1  2  3  4  5  6  2     0   0   0   0   0   0   0   0   0\r\n"
    "save-07.01.2026-20:00:00= 3  8 15 22 31 40  7     0   0   0   0   0   0   0   0   0\r\n"
    "save-10.01.2026-20:00:00= 2  4  6  8  9 44  3     0   0   0   0   0   0   0   0   0\r\n"
    "save-14.01.2026-20:00:00= 1  7  9 10 11 12  9     0   0   0   0   0   0   0   0   0\r\n";

// Sections are found by the full stamp. 14.01. has none, so the totals always include a drawing
// without Quoten and the output has to mark incomplete amounts.
const QByteArray vierQuoten = "[03.01.2026-20:00:00]\r\nq1=1.000.000,00\r\nspiel77=1234567\r\n"
                              "[07.01.2026-20:00:00]\r\nq8=10,00\r\nq9=5,00\r\nspiel77=0004567\r\nsuper6=654321\r\n"
                              "[10.01.2026-20:00:00]\r\nq3=5.000,00\r\nq5=100,00\r\nq6=50,00\r\nq8=10,00\r\n";

// Quoten in the file's own columns, a drawing without Superzahl, one line rejected.
const QByteArray quotenCsv = "datum;n1;n2;n3;n4;n5;n6;superzahl;q8;q9;spiel77;super6\r\n"
                             "03.01.2026;3;8;15;1;2;4;;\"10,00\";;1234567;\r\n"
                             "07.01.2026;3;8;15;22;5;6;2;10,00;5,00;;654321\r\n"
                             "10.01.2026;3;8;15;22;5\r\n";

// Ten games of the largest Vollsystem and 300 drawings: totals of seven digits and more.
QByteArray grosseScheine()
{
    // A Vollsystem 6 aus 14 stands for C(14,6) = 3003 rows, so the ten games ask for 30030 rows in
    // each drawing.
    QByteArray out = "[schein-1]\ntyp=system\nname=Gro\xc3\x9f\nlosnummer=7654321\n";
    for (int g = 1; g <= 10; ++g) {
        out += "spiel-" + QByteArray::number(g) + "-vollsystem-6aus14=";
        // Steps of 5 modulo 49 do not meet again within 14 numbers, so no game repeats one. Game 1
        // runs 4, 9, 14 up to 49 and goes on with 5, 10, 15, 20.
        for (int i = 0; i < 14; ++i)
            out += QByteArray::number((g * 3 + i * 5) % 49 + 1) + (i < 13 ? " " : "\n");
    }
    return out;
}

QByteArray grossesArchiv()
{
    QByteArray out = "[archiv1]\r\n";
    // A fixed seed and a generator written out here give the same archive on every platform. The
    // case is compared by hash, so a single other number would fail it. The unsigned 32-bit
    // arithmetic wraps by definition.
    quint32 seed = 4711;
    for (int i = 0; i < 300; ++i) {
        bool used[50] = {};
        QByteArray zahlen;
        // Counts up only when a new number was added; a repeat goes round again, so each drawing
        // ends with six different numbers.
        for (int n = 0; n < 6;) {
            seed = seed * 1103515245u + 12345u;
            // Uses the upper half of the state, as the low bits of such a generator repeat after a
            // short cycle.
            const int v = int((seed >> 16) % 49) + 1;
            if (used[v])
                continue;
            used[v] = true;
            zahlen += QByteArray::number(v).rightJustified(2, ' ') + ' ';
            ++n;
        }
        // Days run from 10 to 27 and minutes from 10 to 59, so both have two digits without
        // padding. The pair repeats after 450 steps, the least common multiple of 18 and 50, so
        // the 300 stamps all differ.
        out += "save-" + QByteArray::number(10 + i % 18) + ".02.2026-20:" + QByteArray::number(10 + i % 50)
               + ":00=" + zahlen + ' ' + QByteArray::number(i % 10) + "     0   0   0   0   0   0   0   0   0\r\n";
    }
    return out;
}

// The two flags are given by position: a CSV row has to write false for hashOnly before it can set
// ohneJson.
struct BytesCase {
    const char *name;
    // A file called tessaro.src is the ticket file taken when the arguments have no -s.
    std::vector<std::pair<const char *, QByteArray>> files; // written into the working folder
    const char *args;                                       // split at blanks; --json is added for the JSON twin
    // The golden file then holds the size and the SHA-256 instead of the output.
    bool hashOnly = false;
    bool ohneJson = false; // an output of its own (CSV): no JSON twin
};

// A function rather than a constant, because the rows read their files from the test data. It runs
// while the tests are registered, before the first of them starts.
std::vector<BytesCase> cases()
{
    const QByteArray beispiel = testData("cli/beispiel.src");
    const QByteArray arten = testData("cli/arten.src");
    const QByteArray zeilen = testData("cli/zeilen.src");
    return {
        {"SixNumbers", {{"tessaro.src", beispiel}}, "3 8 15 22 31 40"},
        {"WithSuperzahl", {{"tessaro.src", beispiel}}, "3 8 15 22 31 40 4"},
        {"NoHit", {{"tessaro.src", beispiel}}, "1 2 4 5 6 7 0"},
        {"EveryKind", {{"tessaro.src", arten}}, "1 2 3 4 5 6 3"},
        {"EveryKindNamedFile", {{"a.src", arten}}, "-s a.src 6 5 4 3 2 1"},
        {"Umlauts", {{"tessaro.src", umlautScheine}}, "3 8 15 22 31 40 2"},
        {"ArchiveWithBlankLines", {{"tessaro.src", zeilen}, {"z.arch", testData("cli/zwei.arch")}}, "--archiv z.arch"},
        {"ArchiveWithRejectedLines",
         {{"tessaro.src", arten}, {"f.arch", testData("cli/fehler.arch")}},
         "--archiv f.arch"},
        {"ArchiveOfOddLines",
         {{"tessaro.src", umlautScheine}, {"g.arch", testData("archive/gemischt.arch")}},
         "--archiv g.arch"},
        {"ArchiveInCp1252", {{"tessaro.src", arten}, {"c.arch", testData("archive/cp1252.arch")}}, "--archiv c.arch"},
        {"TotalsWithQuoten",
         {{"tessaro.src", umlautScheine},
          {"v.arch", vierZiehungen},
          {"v.quoten", vierQuoten},
          {"tessaro.ini", "[geld]\r\ngebuehr=0,20\r\n"}},
         "--summe --archiv v.arch"},
        {"TotalsOfAPeriod",
         {{"tessaro.src", arten}, {"v.arch", vierZiehungen}},
         "--summe --von 05.01.2026 --bis 2026-01-12 --archiv v.arch"},
        {"TotalsOfAnEmptyPeriod",
         {{"tessaro.src", arten}, {"v.arch", vierZiehungen}},
         "--summe --von 01.06.2026 --archiv v.arch"},
        {"EmptyPeriodWithoutTotals",
         {{"tessaro.src", arten}, {"v.arch", vierZiehungen}},
         "--bis 01.01.2020 --archiv v.arch"},
        {"CsvTotals",
         {{"tessaro.src", umlautScheine}, {"z.csv", testData("csv/ziehungen-2024.csv")}},
         "--summe --csv z.csv"},
        {"WideColumns",
         {{"tessaro.src", grosseScheine()}, {"g.arch", grossesArchiv()}},
         "--summe --archiv g.arch",
         true},
        {"TotalsAsCsv",
         {{"tessaro.src", umlautScheine},
          {"v.arch", vierZiehungen},
          {"v.quoten", vierQuoten},
          {"tessaro.ini", "[geld]\r\ngebuehr=0,20\r\n"}},
         "--summe --format csv --archiv v.arch",
         false,
         true},
        {"TotalsPerDrawingAsCsv",
         {{"tessaro.src", umlautScheine}, {"v.arch", vierZiehungen}, {"v.quoten", vierQuoten}},
         "--summe --format csv --je-ziehung --von 05.01.2026 --archiv v.arch",
         false,
         true},
        {"CsvFileAsCsv",
         {{"tessaro.src", umlautScheine}, {"z.csv", quotenCsv}},
         "--summe --format csv --csv z.csv",
         false,
         true},
        {"CsvFilePerDrawingAsCsv",
         {{"tessaro.src", umlautScheine}, {"z.csv", quotenCsv}},
         "--format csv --je-ziehung --summe --csv z.csv",
         false,
         true},
    };
}

// One run of the program: a case together with its format.
struct Variant {
    BytesCase c;
    bool json;
};

class CheckerBytes : public ::testing::TestWithParam<Variant> {};

// SixNumbers is stored as SixNumbers.txt and SixNumbers.json. A hashed case uses the same names,
// with the hash as content.
std::string goldenName(const Variant &v) { return std::string(v.c.name) + (v.json ? ".json" : ".txt"); }

// Writes the case's files into a fresh folder, runs the program there and compares status and
// stdout with the golden file. What the program says on stderr is not part of the comparison.
TEST_P(CheckerBytes, StayAsTheyWere)
{
    const Variant &v = GetParam();
    QTemporaryDir dir;
    for (const auto &[name, bytes] : v.c.files)
        writeBytes(dir.filePath(QLatin1String(name)), bytes);
    QStringList arguments = QString::fromLatin1(v.c.args).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (v.json)
        arguments.prepend(QStringLiteral("--json"));

    // The arguments name their files without a path, so the program has to start in the folder
    // that holds them.
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(KK_CHECKER), arguments);
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    QByteArray out = p.readAllStandardOutput();
    // The exit code becomes the first line of the compared bytes, so a change of status fails even
    // when the output is the same.
    out = "status " + QByteArray::number(p.exitCode()) + '\n' + out;
    // Done after the status line was added, so the hash covers the status too. The size in front
    // shows whether bytes came or went.
    if (v.c.hashOnly)
        out = QByteArray::number(out.size()) + ' ' + QCryptographicHash::hash(out, QCryptographicHash::Sha256).toHex()
              + '\n';

    const QString golden = QString::fromStdString(goldenName(v));
    // In this mode the test ends without comparing anything and passes, so a writing run has to be
    // followed by a normal one. An unset or empty variable means compare.
    if (const QByteArray writeDir = qgetenv("KK_WRITE_GOLDEN"); !writeDir.isEmpty()) {
        writeBytes(QDir(QString::fromLocal8Bit(writeDir)).filePath(golden), out);
        return;
    }
    const QByteArray expected = readBytes(QStringLiteral(KK_TEST_DATA "/cli/golden/") + golden);
    // Compared as std::string, because gtest prints those as text and shows the differing lines.
    EXPECT_EQ(out.toStdString(), expected.toStdString()) << golden.toStdString();
}

// Each case runs as text, and a second time with --json unless it has an output format of its own.
std::vector<Variant> variants()
{
    std::vector<Variant> out;
    for (const BytesCase &c : cases()) {
        out.push_back({c, false});
        if (!c.ohneJson)
            out.push_back({c, true});
    }
    return out;
}

// The suffix keeps the two variants of one case apart, since gtest wants each name once.
INSTANTIATE_TEST_SUITE_P(Golden, CheckerBytes, ::testing::ValuesIn(variants()), [](const auto &info) {
    return std::string(info.param.c.name) + (info.param.json ? "Json" : "Text");
});

} // namespace
