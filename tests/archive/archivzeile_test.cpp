// The archive list line: one writer, one reader, and the verdict of each use on odd lines.

#include "../test_files.h"
#include "archive/archivzeile.h"

#include "archive/archivfile.h"
#include "archive/ziehungcsv.h"
#include "cli/checker.h"
#include "systems/summen.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Checks the archive's list line from both sides: what the writers produce, and what each use of
// the reader makes of it. Odd rows are first passed through a load, so the reader sees them as the
// list would hold them, while the checker gets the same row in a file of its own. Totals and
// checker must reach the same verdict, whereas the replay is more lenient and has its own reports.
// The round trips then show that a written line survives reading, saving and loading.
QString q(const char *text) { return QString::fromUtf8(text); }

// The list line a load makes of one stored row.
QString loadedLine(const char *stamp, const char *value)
{
    // The row is built as the file stores it, "save-", stamp, "=", value, below a section header.
    const archive::ArchivList list = archive::parseArchiv(
        {q("[archiv1]"), q("save-") + q(stamp) + QLatin1Char('=') + q(value)});
    // If the load keeps no line, value(0) gives an empty string instead of reading past the end.
    return list.lines.value(0);
}

// Whether kugelkontor-pruefen --archiv takes the one row of an archive as a drawing.
bool checkerTakes(const char *stamp, const char *value)
{
    QTemporaryDir dir;
    const QString arch = dir.filePath(q("eine.arch"));
    // Written as raw bytes with CR LF, so the checker does its own loading of the row.
    testfiles::writeBytes(arch, QByteArray("[archiv1]\r\nsave-") + stamp + "=" + value + "\r\n");
    QString out, err;
    QTextStream o(&out), e(&err);
    cli::run({q("-s"), q(KK_TEST_DATA "/cli/beispiel.src"), q("--json"), q("--archiv"), arch}, o, e);
    o.flush();
    // A row taken as a drawing shows as exactly one line of output; the exit code is not looked
    // at.
    return out.count(QLatin1Char('\n')) == 1;
}

struct OddLine {
    const char *name;
    const char *stamp;
    const char *value;        // as stored in the file
    bool replayed;            // the replay plays it
    const char *replayReport; // readRow's reports, "|"-separated, or the reason nothing was reported
    const char *totalsReason; // empty: the totals and the checker count it
};

// gtest prints a failing parameter through this, by name instead of as raw bytes.
void PrintTo(const OddLine &c, std::ostream *os) { *os << c.name; }

class OddLines : public ::testing::TestWithParam<OddLine> {};

TEST_P(OddLines, TotalsAndCheckerAgreeAndTheReplayKeepsReadRow)
{
    const OddLine &c = GetParam();
    const QString line = loadedLine(c.stamp, c.value);

    // Both outcomes are compared: whether the line plays, and what is said about it. Reports go
    // first; the reason counts only when there are none, as for "Above49".
    const archive::ListLineRead replay = archive::readListLine(line, archive::LineUse::Replay);
    EXPECT_EQ(replay.ok, c.replayed);
    const QString report = replay.messages.isEmpty() ? replay.reason : replay.messages.join(QLatin1Char('|'));
    EXPECT_EQ(report, q(c.replayReport));

    // Three ways to one verdict: the totals' reader, the line reader in its checker use, and the
    // checker itself run on the stored row. An empty reason means the line counts.
    engine::ArchivZeile zeile;
    const QString totals = engine::archivZeileLesen(line, zeile);
    EXPECT_EQ(totals, q(c.totalsReason));
    EXPECT_EQ(archive::readListLine(line, archive::LineUse::Checker).reason, totals);
    EXPECT_EQ(checkerTakes(c.stamp, c.value), totals.isEmpty());
}

// The replay accepts 0 and a Superzahl of 12, which the totals refuse, and it plays a line without
// counts. Counts stand from class 9 down to class 1, so the "a" in third place of "CountNoNumber"
// is reported as class 7.
INSTANTIATE_TEST_SUITE_P(
    Table, OddLines,
    ::testing::Values(
        OddLine{"NormalForm", "03.01.2026-21:14:07", " 3  8 15 25 38 49  5     0   0   1   0   0   0   0   0   0", true,
                "", ""},
        OddLine{"Superzahl12", "03.01.2026-21:14:07", " 3  8 15 25 38 49 12     0   0   0   0   0   0   0   0   0",
                true, "", "Superzahl 12 liegt nicht im Bereich 0..9"},
        OddLine{"Zero", "03.01.2026-21:14:07", " 0  8 15 25 38 49  5     0   0   0   0   0   0   0   0   0", true, "",
                "Zahl 0 liegt nicht im Bereich 1..49"},
        OddLine{"Repeated", "03.01.2026-21:14:07", " 3  8  8 25 38 49  5     0   0   0   0   0   0   0   0   0", false,
                "readRow: ERROR 4|readRow: not OK", "Zahl 8 ist doppelt"},
        OddLine{"Above49", "03.01.2026-21:14:07", " 3  8 15 25 38 50  5     0   0   0   0   0   0   0   0   0", false,
                "Zahl 50 liegt nicht in 0..49", "Zahl 50 liegt nicht im Bereich 1..49"},
        OddLine{"TooFewNumbers", "03.01.2026-21:14:07", " 1  2  3", false,
                "readRow: incorrect length=3/7|readRow: not OK", "3 statt 7 Zahlen"},
        OddLine{"ShortStamp", "3.1.2026-21:14", " 3  8 15 25 38 49  5     0   0   1   0   0   0   0   0   0", true, "",
                ""},
        OddLine{"LongStamp", "10.01.2026-20:58:44.5", "11 19 23 30 41 46  0     2   1   0   0   0   0   0   0   0",
                true, "", ""},
        OddLine{"EditedWithoutCounts", "03.01.2026-21:14:07", "3 8 15 25 38 49 5", true, "", "0 statt 9 Gewinnklassen"},
        OddLine{"CountNoNumber", "03.01.2026-21:14:07", " 3  8 15 25 38 49  5     0   0   a   0   0   0   0   0   0",
                true, "", "Gewinnklasse 7: 'a' ist keine Anzahl"},
        // An older value: 56 characters, without the count of class 9.
        OddLine{"OlderValue56", "03.01.2026-21:14:07", " 3  8 15 25 38 49     5    2   0   1   0   0   0   0   0", true,
                "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OddLines, TheOlderValueGivesItsCountsToTheirClasses)
{
    // The eight counts 2 0 1 0 0 0 0 0 begin at class 8: the 2 belongs to index 8, the 1 to index
    // 6, and class 9 becomes 0.
    const QString line = loadedLine("03.01.2026-21:14:07", " 3  8 15 25 38 49     5    2   0   1   0   0   0   0   0");
    // The load brings the shorter value to the normal line length.
    ASSERT_EQ(line.size(), archive::listLineLength);
    const archive::ListLineRead r = archive::readListLine(line, archive::LineUse::Totals);
    ASSERT_TRUE(r.ok) << r.reason.toStdString();
    EXPECT_EQ(r.row, (archive::RowNumbers{3, 8, 15, 25, 38, 49, 5}));
    EXPECT_EQ(r.counts, (archive::ClassCounts{0, 0, 0, 0, 0, 0, 1, 0, 2, 0}));
}

TEST(OddLines, StampDatesOfShortAndLongStamps)
{
    // The first ten characters, "3.1.2026-2", are no dd.MM.yyyy date. Such a line has no date,
    // though the table above shows that the totals still count it.
    EXPECT_TRUE(archive::listLineDate(loadedLine("3.1.2026-21:14", " 3  8 15 25 38 49  5")).isNull());
    EXPECT_EQ(archive::listLineDate(loadedLine("10.01.2026-20:58:44.5", " 3  8 15 25 38 49  5")), QDate(2026, 1, 10));
    // A stamp edited down to its date still dates the line, as the checker and the totals cut it.
    EXPECT_EQ(archive::listLineDate(q("03.01.2026 3 8 15 25 38 49 5")), QDate(2026, 1, 3));
}

// The stamp's date is read as QDate's own parser reads "dd.MM.yyyy", on the days where a
// shortcut could slip: leap days, day and month 0 or past their end, year 0, signs, blanks.
TEST(OddLines, StampDatesAgreeWithQDate)
{
    for (const char *stamp :
         {"29.02.2024", "29.02.2025", "29.02.2000", "29.02.1900", "31.04.2026", "30.04.2026", "00.01.2026",
          "01.00.2026", "32.01.2026", "01.13.2026", "31.12.9999", "01.01.0001", "01.01.0000", "+1.01.2026",
          " 1.01.2026", "01.01.-026", "01.01.2026-20:00:00", "01-01-2026-20:00:00", "01.01.2026x"}) {
        const QString s = q(stamp);
        // An eleventh character must be "-": "01.01.2026x" gives no date, "01.01.2026-20:00:00"
        // gives 1 January 2026. Otherwise QDate's verdict on the first ten characters decides.
        const QDate expected = s.size() > 10 && s.at(10) != QLatin1Char('-')
                                   ? QDate()
                                   : QDate::fromString(s.left(10), QStringLiteral("dd.MM.yyyy"));
        EXPECT_EQ(archive::stempelDatum(s), expected) << stamp;
        EXPECT_EQ(archive::stempelDatum(s).isNull(), expected.isNull()) << stamp;
    }
}

// --- writer and reader -----------------------------------------------------------------

struct RoundTrip {
    const char *name;
    // Six numbers, then the Superzahl at index 6.
    archive::RowNumbers row;
    // Indexed by class, so index 0 belongs to none and stays 0.
    archive::ClassCounts counts;
};

void PrintTo(const RoundTrip &c, std::ostream *os) { *os << c.name; }

class WriterReader : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(WriterReader, EveryUseReadsWhatWasWritten)
{
    const RoundTrip &c = GetParam();
    const QString stamp = q("03.01.2026-21:14:07");
    const QString line = archive::writeListLine(stamp, c.row, c.counts);
    EXPECT_EQ(line.size(), archive::listLineLength);
    // The numbers start at column 20, after the 19-character stamp and one blank.
    EXPECT_EQ(line.mid(20, archive::rowTextLength), archive::rowText(c.row));

    // These two uses must give back everything, the date and the counts included.
    for (const archive::LineUse use : {archive::LineUse::Totals, archive::LineUse::Checker}) {
        const archive::ListLineRead r = archive::readListLine(line, use);
        ASSERT_TRUE(r.ok) << r.reason.toStdString();
        EXPECT_EQ(r.stamp, stamp);
        EXPECT_EQ(r.date, QDate(2026, 1, 3));
        EXPECT_EQ(r.row, c.row);
        EXPECT_EQ(r.counts, c.counts);
    }
    // For these only the numbers are compared, not the stamp or the counts.
    for (const archive::LineUse use : {archive::LineUse::Replay, archive::LineUse::Chart}) {
        const archive::ListLineRead r = archive::readListLine(line, use);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.row, c.row);
    }
    const archive::ListLineRead imported = archive::readListLine(line, archive::LineUse::Import);
    ASSERT_TRUE(imported.ok);
    // The import is held to the six numbers; the Superzahl at index 6 is left out of the
    // comparison.
    EXPECT_EQ(std::vector<int>(imported.row.begin(), imported.row.begin() + 6),
              std::vector<int>(c.row.begin(), c.row.begin() + 6));

    // What a save writes and a load reads back is the same line.
    const archive::ListLineParts parts = archive::splitListLine(line);
    // The line is split and put together again as a stored row, so a load has to restore the blank
    // between stamp and value.
    EXPECT_EQ(archive::parseArchiv({q("[archiv1]"), q("save-") + parts.stamp + QLatin1Char('=') + parts.value}).lines,
              QStringList{line});
}

// In "FourDigitCounts" class 8 has 730 and class 7 has 1300, which stand in the line as "
// 7301300". Cutting at blanks would make one number of them; the four-character columns keep them
// apart.
INSTANTIATE_TEST_SUITE_P(
    Table, WriterReader,
    ::testing::Values(
        RoundTrip{"OneDigitFirst", {3, 8, 15, 25, 38, 49, 5}, {0, 2, 0, 0, 0, 0, 1, 0, 0, 0}},
        RoundTrip{"TwoDigitsFirstSuperzahl0", {11, 19, 23, 30, 41, 46, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
        // Four digits fill their columns and touch the counts before them.
        RoundTrip{"FourDigitCounts", {1, 2, 3, 4, 5, 6, 9}, {0, 1, 9999, 25, 1000, 0, 0, 1300, 730, 9999}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WriterReader, TheImportWritesTheTakeOversLine)
{
    archive::CsvZiehung z;
    z.datum = QDate(2026, 1, 3);
    // Deliberately out of order, so that the last argument of importLine makes a difference: true
    // sorts the numbers, false keeps them as given.
    z.zahlen = {49, 3, 17, 25, 12, 8};
    z.superzahl = 5;
    std::array<int, 12> gwkl{};
    gwkl[9] = 4;
    gwkl[7] = 1;
    gwkl[10] = 77; // two hits and one hit are no prize class and are not stored
    gwkl[11] = 99;
    EXPECT_EQ(archive::importLine(z, gwkl, true),
              q("03.01.2026-00:00:00  3  8 12 17 25 49  5     4   0   1   0   0   0   0   0   0"));
    // 22 characters from column 20 are the six numbers with a blank after each (18), the Superzahl
    // (2) and two blanks.
    EXPECT_EQ(archive::importLine(z, gwkl, false).mid(20, 22), q("49  3 17 25 12  8  5  "));
}

} // namespace
