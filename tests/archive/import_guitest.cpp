// "Ziehungen importieren …" as a user meets it: a CSV file of drawings chosen in the file
// dialog, evaluated against the tickets in steps of the scheduler, archived under the
// drawing dates and saved at once, with one box that sums up.

#include "../test_files.h"
#include "archive_fixture.h"

#include "app/archivimport.h"
#include "archive/archivfile.h"
#include "archive/lottosav.h"
#include "archive/ziehungcsv.h"
#include "geld/quoten.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLockFile>
#include <QProgressDialog>
#include <QPushButton>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// Drives the import of drawings from CSV files through the whole program and checks list, archive
// file, message boxes and Quoten file against results worked out by hand. A test usually seeds
// tessaro.arch, loads it through the menu, clears the dialog log, imports and then compares. That
// clearing matters, because the checks on boxes count what the log has gathered. Files are
// compared as bytes or lines read back from disk, so an archive that is right only in memory does
// not pass. Later tests force write errors, hold the lock, cancel a running import and follow the
// Quoten into their own file.
QString q(const char *text) { return QString::fromUtf8(text); }

// Three games of one ticket whose Superzahl digit is 4 (the 7th digit of its Losnummer).
// By hand, against the 2024 drawings:
//   03.01. 14 25 28 32 36 49 SZ 4: game 1 has all six and the Superzahl    -> class 1 (6+S)
//   06.01.  3  5 14 18 34 47 SZ 7: game 2 has 3 5 14 18                    -> class 6 (4)
//   10.01.  3  7 21 24 37 49 SZ 9: game 3 has 3 7 21                       -> class 8 (3)
//   20.01.  1  8 11 25 45 49 SZ 4: game 1 has 25 49 and the Superzahl      -> class 9 (2+S)
//   27.01. 14 20 24 29 33 43 SZ 4: one number in games 1 and 2 each         -> nothing
const QStringList smallTickets = {q("[schein-1]"),
                                  q("typ=normal"),
                                  q("name=Hand"),
                                  q("losnummer=1234564"),
                                  q("spiel-1=14 25 28 32 36 49"),
                                  q("spiel-2=3 5 14 18 1 2"),
                                  q("spiel-3=3 7 21 40 41 42")};

// The value of a list line: six numbers, the Superzahl, the counts of classes 9..1.
QString value(const std::vector<int> &seven, const std::vector<int> &counts = std::vector<int>(9, 0))
{
    // The widths are fixed: seven numbers of two characters with a blank each make 21, one more
    // blank makes 22, nine counts of four characters make 58 in all. The counts run from class 9
    // down to class 1, so {0, 1, 0, ...} is one win in class 8 and a 1 in the last place is class
    // 1.
    QString v;
    for (int x : seven)
        v += QString::number(x).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ');
    v += QLatin1Char(' ');
    for (int c : counts)
        v += QString::number(c).rightJustified(4, QLatin1Char(' '));
    return v;
}

// Splits at CRLF only, so a file written with bare LF comes back as one line and fails the size
// checks. The line end after the last entry leaves one empty piece, which is dropped; the size is
// then the section headings plus the drawings.
QStringList readLines(const QString &file)
{
    QStringList lines = QString::fromUtf8(testfiles::readBytes(file)).split(q("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Supplies the three hand-worked games as the tickets and short cuts for writing a CSV file,
// importing it and reading what the boxes said. The CSV file has one fixed name, which the
// expected summaries repeat.
class ImportTest : public ArchiveProgramTest {
protected:
    QStringList ticketLines() const override { return smallTickets; }

    // Kept apart from importCsv() because the test that cancels has to trigger the menu itself and
    // look at the import between its steps.
    void writeCsv(const QByteArray &bytes) { testfiles::writeBytes(path(q("ziehungen.csv")), bytes); }
    void importCsv(const QByteArray &bytes)
    {
        writeCsv(bytes);
        import(path(q("ziehungen.csv")));
    }
    // Takes only the Message records, in order; file dialogs and runtime errors are left out.
    // Comparing the result with a list of one text therefore also proves that no second box came
    // up.
    QStringList boxTexts() const
    {
        QStringList out;
        for (const auto &r : dialogs.log)
            if (r.kind == ui::ScriptedDialogs::Record::Message)
                out << r.text;
        return out;
    }
    // The form of the list box: stamp, blank, value. The archive file holds the same value behind
    // "save-", the stamp and "=".
    QString line(const char *stamp, const std::vector<int> &seven,
                 const std::vector<int> &counts = std::vector<int>(9, 0))
    {
        return q(stamp) + QLatin1Char(' ') + value(seven, counts);
    }
};

TEST_F(ImportTest, TheYear2024GivesTheHandWorkedCountsUnderTheDrawingDates)
{
    import(q(KK_TEST_DATA "/csv/ziehungen-2024.csv"));

    // Exactly two records, the file dialog and the summary: the import asks nothing in between,
    // although no archive was loaded before.
    ASSERT_EQ(dialogs.log.size(), 2u);
    EXPECT_EQ(dialogs.log[0].kind, ui::ScriptedDialogs::Record::OpenFile);
    EXPECT_EQ(dialogs.log[0].title, q("Ziehungen importieren"));
    EXPECT_EQ(dialogs.log[1].text,
              q("Ziehungen importieren aus ziehungen-2024.csv:\r\n104 Ziehungen ins Archiv übernommen"));
    EXPECT_EQ(dialogs.log[1].type, ui::MsgType::Information);
    ASSERT_EQ(box()->count(), 104);
    EXPECT_EQ(box()->itemText(0),
              line("03.01.2024-00:00:00", {14, 25, 28, 32, 36, 49, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(box()->itemText(1), line("06.01.2024-00:00:00", {3, 5, 14, 18, 34, 47, 7}, {0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(box()->itemText(2), line("10.01.2024-00:00:00", {3, 7, 21, 24, 37, 49, 9}, {0, 1, 0, 0, 0, 0, 0, 0, 0}));
    // Drawings fall on Wednesdays and Saturdays, so January gives 03., 06., 10., 13., 17., 20.,
    // 24. and 27., and 20.01. is index 5.
    EXPECT_EQ(box()->itemText(5), line("20.01.2024-00:00:00", {1, 8, 11, 25, 45, 49, 4}, {1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The default counts are nine zeros: the Superzahl fits, but one right number beside it is no
    // class.
    EXPECT_EQ(box()->itemText(7), line("27.01.2024-00:00:00", {14, 20, 24, 29, 33, 43, 4}));
    // 19 characters of stamp, a blank and 58 of value() make 78.
    for (const QString &l : box()->items())
        EXPECT_EQ(l.size(), 78) << l.toStdString();
    EXPECT_TRUE(win()->isVisible());
    EXPECT_EQ(win()->gezLabel2->caption(), q(" 03.01.2024-00:00:00 - 28.12.2024-00:00:00"));

    // Saved at once, in the file form a load gives.
    const QStringList file = readLines(st().archivfile);
    // One section heading and 104 drawings.
    ASSERT_EQ(file.size(), 105);
    EXPECT_EQ(file[0], q("[archiv1]"));
    EXPECT_EQ(file[1],
              q("save-03.01.2024-00:00:00=") + value({14, 25, 28, 32, 36, 49, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // Zero means that no change is waiting for a save.
    EXPECT_EQ(archive::archiv().archivChanges, 0);
    // Reads the file back through the archive's own reader, so the saved lines must give the same
    // text as the list shows, not merely look right as bytes.
    const archive::ArchivList reread = archive::readArchivForCheck(st().archivfile);
    EXPECT_EQ(reread.lines, box()->items());

    // The same file again: nothing doubled, nothing written.
    const QByteArray saved = testfiles::readBytes(st().archivfile);
    // Without this the summary of the first import would still be in the log and the comparison
    // with a single text below would fail.
    dialogs.clear();
    import(q(KK_TEST_DATA "/csv/ziehungen-2024.csv"));
    EXPECT_EQ(box()->count(), 104);
    EXPECT_EQ(boxTexts(), QStringList{q("Ziehungen importieren aus ziehungen-2024.csv:\r\n0 Ziehungen ins Archiv "
                                        "übernommen\r\n104 Ziehungen schon im Archiv, nicht doppelt übernommen")});
    EXPECT_EQ(testfiles::readBytes(st().archivfile), saved);
}

TEST_F(ImportTest, TheCountsAreThoseOfATakeOver)
{
    // The drawing of 06.01.2024 clicked and taken over against the same tickets.
    main()->Archivladen1->trigger();
    dialogs.answers = {ui::No}; // no archive file: take an empty one
    main()->Archivladen1->trigger();
    ASSERT_TRUE(win()->isVisible());
    // The order counts: the first six clicks are the numbers, the seventh is the Superzahl, here
    // 7.
    for (int v : {3, 5, 14, 18, 34, 47, 7})
        wd().zahlPanel[v]->click();
    waitIdle();
    dialogs.answers = {ui::Yes};
    // The date given here becomes the stamp, with midnight as its time, which is the same stamp
    // the import makes from a CSV date. Only so can the two lines be compared as whole texts.
    dialogs.dateAnswers = {QDate(2024, 1, 6)};
    win()->SaveZiehungClick();
    ASSERT_EQ(box()->count(), 1);
    const QString takenOver = box()->itemText(0);

    // The first line repeats the drawing taken over, the second is new, so the list must grow from
    // one to two.
    importCsv("2024-01-06,3,5,14,18,34,47,7\n2024-01-10,3,7,21,24,37,49,9\n");

    ASSERT_EQ(box()->count(), 2) << "the drawing taken over is not added twice";
    EXPECT_EQ(box()->itemText(0), takenOver);
    // Ties the line to the hand-worked result as well; comparing only the two ways with each other
    // would pass if both counted wrongly alike.
    EXPECT_EQ(takenOver, line("06.01.2024-00:00:00", {3, 5, 14, 18, 34, 47, 7}, {0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

// A CSV text, the list lines it adds to an archive that holds one drawing of 03.01.2024,
// and the summary.
struct CsvImportCase {
    // Becomes part of the test's name through the lambda at the end of the suite, so it may hold
    // only letters, digits and underscores and must differ from the other cases.
    const char *name;
    // Turned into a QByteArray as a C string, so the text ends at the first zero byte.
    const char *bytes;
    // Written out in full instead of built with value(), so these cases also pin the column
    // layout. Empty when the file brings nothing new.
    std::vector<const char *> added; // stamp and value of each line added, in order
    const char *summary;             // after "Ziehungen importieren aus ziehungen.csv:\r\n"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CsvImportCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const CsvImportCase &c, std::ostream *os) { *os << c.name; }

class CsvImportTest : public ImportTest, public ::testing::WithParamInterface<CsvImportCase> {};

TEST_P(CsvImportTest, ArchivesWhatTheFileHolds)
{
    const CsvImportCase &c = GetParam();
    // The archived drawing has its numbers in descending order and a time of day. The cases that
    // repeat it in ascending order under a plain date show that neither order nor time makes it a
    // different drawing.
    writeFile(q("tessaro.arch"), {q("[archiv1]"), q("save-03.01.2024-21:14:07=") + value({49, 36, 32, 28, 25, 14, 4})});
    main()->Archivladen1->trigger();
    ASSERT_EQ(box()->count(), 1);
    dialogs.clear();

    importCsv(QByteArray(c.bytes));

    // The seeded line has to stay first and unchanged: its numbers are not put in order and its
    // zero counts are not worked out anew, though game 1 would win class 1 with them.
    QStringList expected{q("03.01.2024-21:14:07 ") + value({49, 36, 32, 28, 25, 14, 4})};
    for (const char *a : c.added)
        expected << q(a);
    EXPECT_EQ(box()->items(), expected);
    ASSERT_EQ(boxTexts().size(), 1) << "one box, whatever the file holds";
    EXPECT_EQ(boxTexts()[0], q("Ziehungen importieren aus ziehungen.csv:\r\n") + q(c.summary));
    const QStringList file = readLines(st().archivfile);
    // Heading plus list: the case with two new drawings gives 1 + 3 = 4 lines, the one with only
    // repeats stays at 2.
    EXPECT_EQ(file.size(), 1 + expected.size()) << "saved with the import";
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvImportTest,
    ::testing::Values(
        CsvImportCase{"iso_with_header",
                      "date,n1,n2,n3,n4,n5,n6,superzahl\n2024-01-06,3,5,14,18,34,47,7\n",
                      {"06.01.2024-00:00:00  3  5 14 18 34 47  7     0   0   0   1   0   0   0   0   0"},
                      "1 Ziehung ins Archiv übernommen"},
        CsvImportCase{"german_semicolons_bom_crlf_blank_lines",
                      "\xEF\xBB\xBF"
                      "Datum;Z1;Z2;Z3;Z4;Z5;Z6;SZ\r\n\r\n10.01.2024;3;7;21;24;37;49;9\r\n \r\n"
                      "20.01.2024;1;8;11;25;45;49;4;8.943.218,00\r\n",
                      {"10.01.2024-00:00:00  3  7 21 24 37 49  9     0   1   0   0   0   0   0   0   0",
                       "20.01.2024-00:00:00  1  8 11 25 45 49  4     1   0   0   0   0   0   0   0   0"},
                      "2 Ziehungen ins Archiv übernommen"},
        CsvImportCase{"already_archived_in_another_order_and_repeated_in_the_file",
                      "2024-01-03,14,25,28,32,36,49,4\n2024-01-06,3,5,14,18,34,47,7\n06.01.2024;47;34;18;14;5;3;7\n",
                      {"06.01.2024-00:00:00  3  5 14 18 34 47  7     0   0   0   1   0   0   0   0   0"},
                      "1 Ziehung ins Archiv übernommen\r\n1 Ziehung schon im Archiv, nicht doppelt übernommen\r\n"
                      "1 Ziehung doppelt in der Datei, nicht doppelt übernommen"},
        // Each line is counted once: the first of a drawing the archive holds is "schon im
        // Archiv", every further one a repeat within the file.
        CsvImportCase{"archived_drawing_repeated_in_the_file",
                      "2024-01-03,14,25,28,32,36,49,4\n2024-01-03,14,25,28,32,36,49,4\n"
                      "2024-01-10,3,7,21,24,37,49,9\n2024-01-10,3,7,21,24,37,49,9\n2024-01-10,3,7,21,24,37,49,9\n",
                      {"10.01.2024-00:00:00  3  7 21 24 37 49  9     0   1   0   0   0   0   0   0   0"},
                      "1 Ziehung ins Archiv übernommen\r\n1 Ziehung schon im Archiv, nicht doppelt übernommen\r\n"
                      "3 Ziehungen doppelt in der Datei, nicht doppelt übernommen"},
        CsvImportCase{"only_repeats_of_the_archive",
                      "2024-01-03,14,25,28,32,36,49,4\n03.01.2024;49;36;32;28;25;14;4\n",
                      {},
                      "0 Ziehungen ins Archiv übernommen\r\n1 Ziehung schon im Archiv, nicht doppelt übernommen\r\n"
                      "1 Ziehung doppelt in der Datei, nicht doppelt übernommen"},
        CsvImportCase{"same_numbers_another_day_is_another_drawing",
                      "2024-01-04,14,25,28,32,36,49,4\n",
                      {"04.01.2024-00:00:00 14 25 28 32 36 49  4     0   0   0   0   0   0   0   0   1"},
                      "1 Ziehung ins Archiv übernommen"},
        CsvImportCase{"empty_superzahl",
                      "1990-01-06,3,5,14,18,34,47,\n1990-01-13;3;5;14;18;34;48\n2024-01-06,3,5,14,18,34,47,7\n",
                      {"06.01.2024-00:00:00  3  5 14 18 34 47  7     0   0   0   1   0   0   0   0   0"},
                      "1 Ziehung ins Archiv übernommen\r\n2 Ziehungen ohne Superzahl nicht übernommen (das Archiv "
                      "speichert jede Ziehung mit Superzahl), Zeile 1, 2"},
        CsvImportCase{"bad_lines_in_one_summary",
                      "date,n1,n2,n3,n4,n5,n6,superzahl\n2024-01-06,3,5,14,18,34\n2024-01-06,3,5,14,18,34,50,7\n"
                      "2024-01-06,3,5,14,18,34,47,10\n2024-01-06,3,5,14,14,34,47,7\n2024-02-30,3,5,14,18,34,47,7\n"
                      "2024-01-10,3,7,21,24,37,49,9\n",
                      {"10.01.2024-00:00:00  3  7 21 24 37 49  9     0   1   0   0   0   0   0   0   0"},
                      "1 Ziehung ins Archiv übernommen\r\n5 fehlerhafte Zeilen übergangen:\r\n"
                      "Zeile 2: 5 statt 6 Zahlen\r\nZeile 3: Zahl 50 liegt nicht im Bereich 1..49\r\n"
                      "Zeile 4: Superzahl 10 liegt nicht im Bereich 0..9\r\nZeile 5: Zahl 14 ist doppelt angegeben\r\n"
                      "Zeile 6: Datum \"2024-02-30\" gibt es nicht"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ImportTest, WithSortingOnTheNumbersAreStoredAscendingAsByATakeOver)
{
    main()->Sortieren->trigger();
    // The menu item is triggered, not set to a value, so the state it leaves is checked before the
    // import relies on it.
    ASSERT_TRUE(st().sortOn);

    importCsv("2024-01-06,47,3,34,5,18,14,7\n");

    ASSERT_EQ(box()->count(), 1);
    // Only the six numbers are put in order; the Superzahl 7 keeps its seventh place instead of
    // moving between 5 and 14.
    EXPECT_EQ(box()->itemText(0), line("06.01.2024-00:00:00", {3, 5, 14, 18, 34, 47, 7}, {0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(ImportTest, AFileWithoutDrawingsChangesNothing)
{
    writeFile(q("tessaro.arch"), {q("[archiv1]")});
    main()->Archivladen1->trigger();
    const QByteArray before = testfiles::readBytes(st().archivfile);
    dialogs.clear();

    // The first line is passed over as a heading and not counted as faulty; the second has a valid
    // date but three numbers.
    importCsv("Ziehung vom;Zahlen\n1.1.2024;1;2;3\n");

    EXPECT_EQ(box()->count(), 0);
    EXPECT_EQ(boxTexts(),
              QStringList{q("Ziehungen importieren aus ziehungen.csv:\r\n0 Ziehungen ins Archiv übernommen\r\n"
                            "1 fehlerhafte Zeile übergangen:\r\nZeile 2: 3 statt 6 Zahlen")});
    EXPECT_EQ(dialogs.log.back().type, ui::MsgType::Warning);
    EXPECT_EQ(testfiles::readBytes(st().archivfile), before);
}

TEST_F(ImportTest, NewLinesFillTheLastSectionThenOpenNewOnes)
{
    QStringList rows{q("[archiv1]")};
    // 6 + d % 40 runs from 6 to 45, so the sixth number stays within 1..49 and never meets 1 to 5.
    // One day per row keeps the drawings distinct.
    for (int d = 0; d < 590; ++d)
        rows << q("save-") + archive::drawingStamp(QDate(2000, 1, 1).addDays(d)) + QLatin1Char('=')
                    + value({1, 2, 3, 4, 5, 6 + d % 40, 0});
    writeFile(q("tessaro.arch"), rows);
    main()->Archivladen1->trigger();
    ASSERT_EQ(box()->count(), 590);
    QByteArray csv;
    for (int d = 0; d < 20; ++d)
        csv += QDate(2024, 1, 1).addDays(d).toString(Qt::ISODate).toLatin1() + ",7,8,9,10,11,12,3\n";

    importCsv(csv);

    ASSERT_EQ(box()->count(), 610);
    const QStringList file = readLines(st().archivfile);
    // 590 + 20 = 610 drawings, 600 of them in the first section: 1 + 600 + 1 + 10 = 612 lines.
    ASSERT_EQ(file.size(), 612);
    EXPECT_EQ(file[0], q("[archiv1]"));
    EXPECT_EQ(file[601], q("[archiv2]"));
    // Ten new drawings fill the first section up, so the second opens with the eleventh,
    // 11.01.2024. The 25 characters are "save-", the 19 of the stamp and "=".
    EXPECT_EQ(file[602].left(25), q("save-11.01.2024-00:00:00="));
    // The ends are running totals over the whole list, not the sizes of the sections.
    EXPECT_EQ(archive::archiv().sectionEnd, (std::vector<int>{600, 610}));
}

TEST_F(ImportTest, AnArchiveThatWouldNotLoadAgainIsNotWritten)
{
    QStringList rows{q("[archiv1]")};
    for (int d = 0; d < 5990; ++d)
        rows << q("save-") + archive::drawingStamp(QDate(1960, 1, 1).addDays(d)) + QLatin1Char('=')
                    + value({1, 2, 3, 4, 5, 6 + d % 40, 0});
    writeFile(q("tessaro.arch"), rows);
    main()->Archivladen1->trigger();
    ASSERT_EQ(box()->count(), 5990);
    const QByteArray before = testfiles::readBytes(st().archivfile);
    QByteArray csv;
    // 5990 + 10 = 6000, one more than the 5999 that can still be loaded.
    for (int d = 0; d < 10; ++d)
        csv += QDate(2024, 1, 1).addDays(d).toString(Qt::ISODate).toLatin1() + ",7,8,9,10,11,12,3\n";
    dialogs.clear();

    importCsv(csv);

    // All or nothing: nine of the ten would still fit, but none is added.
    EXPECT_EQ(box()->count(), 5990);
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(boxTexts()[0], q("Nichts importiert: das Archiv hätte danach 6000 Ziehungen, ein Archiv-File mit mehr "
                               "als 5999 Ziehungen kann nicht mehr geladen werden."));
    EXPECT_EQ(testfiles::readBytes(st().archivfile), before);
}

TEST_F(ImportTest, AFailedSaveKeepsTheFileAndReportsAsEverySave)
{
    writeFile(q("tessaro.arch"), {q("[archiv1]"), q("save-03.01.2024-21:14:07=") + value({14, 25, 28, 32, 36, 49, 4})});
    main()->Archivladen1->trigger();
    const QByteArray before = testfiles::readBytes(st().archivfile);
    const int changes = archive::archiv().archivChanges;
    dialogs.clear();
    // Set up after the load and the first read, so that only the save of the import meets it; it
    // lasts to the end of the test.
    testfiles::ScopedWriteFault fault(ui::WriteStep::Flush, st().archivfile);

    importCsv("2024-01-06,3,5,14,18,34,47,7\n2024-01-10,3,7,21,24,37,49,9\n");

    // One failed write, so the save is not tried again by itself.
    EXPECT_EQ(fault.failures(), 1);
    EXPECT_EQ(testfiles::readBytes(st().archivfile), before);
    ASSERT_FALSE(dialogs.log.empty());
    // The runtime error is the last record; no summary follows it that would report the drawings
    // as archived.
    EXPECT_EQ(dialogs.log.back().kind, ui::ScriptedDialogs::Record::RuntimeError);
    EXPECT_EQ(dialogs.log.back().text,
              q("E/A-Fehler 101\r\nDie Datei ") + QFileInfo(st().archivfile).absoluteFilePath()
                  + q(" konnte nicht geschrieben werden; die bisherige Datei bleibt unverändert."));
    EXPECT_EQ(box()->count(), 3) << "the drawings stay in the list for another save";
    // Both new drawings still count as unsaved, in step with the three lines in the list.
    EXPECT_EQ(archive::archiv().archivChanges, changes + 2);
}

TEST_F(ImportTest, AnArchiveHeldByAnotherKugelkontorIsNotTouched)
{
    QLockFile other(path(q("tessaro.arch.lock")));
    // Taken before the program touches the archive, with no waiting. No load comes before the
    // import here, so it is the import that opens the archive and runs into the lock.
    ASSERT_TRUE(other.tryLock(0));
    writeFile(q("tessaro.arch"), {q("[archiv1]"), q("save-03.01.2024-21:14:07=") + value({14, 25, 28, 32, 36, 49, 4})});
    const QByteArray before = testfiles::readBytes(st().archivfile);

    importCsv("2024-01-06,3,5,14,18,34,47,7\n");

    EXPECT_EQ(testfiles::readBytes(st().archivfile), before);
    EXPECT_FALSE(main()->archivImport()->running());
    EXPECT_EQ(box()->count(), 1) << "the archive is shown, nothing added";
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_TRUE(boxTexts().back().contains(q("wird von einem anderen Kugelkontor benutzt")))
        << boxTexts().back().toStdString();
}

TEST_F(ImportTest, ThousandsOfDrawingsRunInStepsWithAProgressBarAndCanBeCancelled)
{
    writeFile(q("tessaro.arch"), {q("[archiv1]")});
    main()->Archivladen1->trigger();
    QByteArray csv;
    // The first number runs from 1 to 40 and the others are 41 to 45, so no line holds a number
    // twice; one day per line rules out repeats, and all 4000 must arrive.
    for (int d = 0; d < 4000; ++d)
        csv += QDate(1992, 1, 1).addDays(d).toString(Qt::ISODate).toLatin1() + ','
               + QString::number(1 + d % 40).toLatin1() + ",41,42,43,44,45," + QByteArray::number(d % 10) + '\n';
    writeCsv(csv);
    const QByteArray before = testfiles::readBytes(st().archivfile);
    dialogs.clear();
    dialogs.fileAnswers = {path(q("ziehungen.csv"))};
    // A second import would slow every tick: the import runs one step per cycle, in phase 15.
    main()->Ziehungenimportieren1->trigger();
    lotto::ArchivImport *imp = main()->archivImport();
    ASSERT_TRUE(imp->running());
    EXPECT_EQ(imp->evaluated(), 0) << "the click only starts it";
    int steps = 0;
    // Stops halfway through the 4000. The test for running() ends the loop if the import finishes
    // early, and the checks on the bar then fail instead of the test hanging.
    while (imp->running() && imp->evaluated() < 2000) {
        finishCycle();
        ++steps;
        EXPECT_EQ(box()->count(), 0) << "nothing changes before the end";
    }
    EXPECT_GT(steps, 1);
    ASSERT_NE(imp->progress(), nullptr);
    EXPECT_TRUE(imp->progress()->isVisible());
    EXPECT_EQ(imp->progress()->value(), imp->evaluated());
    EXPECT_EQ(imp->progress()->maximum(), 4000);
    EXPECT_TRUE(imp->progress()->labelText().endsWith(q(" von 4000")));
    EXPECT_TRUE(main()->schedulerHasWork()) << "the timer ticks back to back meanwhile";

    dialogs.fileAnswers = {path(q("ziehungen.csv"))};
    main()->Ziehungenimportieren1->trigger();
    // The only box since the log was cleared: the second request is turned down and the running
    // import goes on, as the button is then pressed on its bar.
    EXPECT_EQ(boxTexts(), QStringList{q("Es werden schon Ziehungen importiert.")});

    QPushButton *abbrechen = imp->progress()->findChild<QPushButton *>();
    ASSERT_NE(abbrechen, nullptr);
    EXPECT_EQ(abbrechen->text(), q("Abbrechen"));
    abbrechen->click();
    EXPECT_FALSE(imp->running());
    // Further cycles give a step left over in the scheduler the chance to show itself; list and
    // file must still be untouched.
    cycles(3);
    EXPECT_EQ(box()->count(), 0);
    EXPECT_EQ(testfiles::readBytes(st().archivfile), before);
    // The one text is the refusal from above, so cancelling has added none.
    EXPECT_EQ(boxTexts().size(), 1) << "a cancelled import asks nothing";

    // Escape on the bar cancels too.
    dialogs.fileAnswers = {path(q("ziehungen.csv"))};
    main()->Ziehungenimportieren1->trigger();
    // The bar is not there from the start of a run, so cycles are run until it appears; the loop
    // also ends if the import does.
    while (imp->running() && !imp->progress())
        finishCycle();
    ASSERT_NE(imp->progress(), nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the dialog, so the test does not depend on which window has the keyboard
    // focus. sendEvent() returns after delivery, which is why the event may live on the stack.
    QApplication::sendEvent(imp->progress(), &escape);
    cycles(2);
    EXPECT_FALSE(imp->running());
    EXPECT_EQ(box()->count(), 0);
    EXPECT_EQ(testfiles::readBytes(st().archivfile), before);

    // Once more, to the end.
    dialogs.clear();
    import(path(q("ziehungen.csv")));
    EXPECT_EQ(box()->count(), 4000);
    // At 600 drawings a section, 4000 need seven sections, hence seven headings.
    EXPECT_EQ(readLines(st().archivfile).size(), 4000 + 7);
    EXPECT_EQ(imp->progress(), nullptr);
}

// Three drawings, two of them with Quoten or lottery numbers, one without any.
const QByteArray csvMitQuoten =
    "datum;z1;z2;z3;z4;z5;z6;sz;q1;q2;q3;q4;q5;q6;q7;q8;q9;spiel77;super6;spiel77-jackpot\r\n"
    "03.01.2024;14;25;28;32;36;49;4;;1234567,80;12345,60;;;;;;6,00;1234567;123456;\r\n"
    "06.01.2024;3;5;14;18;34;47;7;;;;;;;;;;;;\r\n"
    "10.01.2024;3;7;21;24;37;49;9;;;;;;45,60;;10,00;;0000001;;2.000.000,00\r\n";
// Must hold the same three drawings as csvMitQuoten: one test imports this text first and then
// expects the other to find all three archived.
const QByteArray csvOhneQuoten = "2024-01-03,14,25,28,32,36,49,4\n2024-01-06,3,5,14,18,34,47,7\n"
                                 "2024-01-10,3,7,21,24,37,49,9\n";

class ImportQuotenTest : public ImportTest {
protected:
    QString quotenFile() const { return geld::quotenDateiFuer(st().archivfile); }
    // Opens the file anew on each call, so the tests compare what was stored and not an object
    // they filled themselves.
    geld::ZiehungsQuoten stored(const char *stamp) const { return geld::QuotenDatei(quotenFile()).lesen(q(stamp)); }
    // Amounts are in cents and the index is the class: 1234567,80 in column q2 becomes quote[2] =
    // 123456780. Classes whose column is empty keep their default, and the comparison expects that
    // too.
    static geld::ZiehungsQuoten ersteQuoten()
    {
        geld::ZiehungsQuoten z;
        z.quote[2] = 123456780;
        z.quote[3] = 1234560;
        z.quote[9] = 600;
        z.spiel77 = q("1234567");
        z.super6 = q("123456");
        return z;
    }
    // The lottery number is text, so 0000001 keeps its zeros; the jackpot 2.000.000,00 is
    // 200000000 cents.
    static geld::ZiehungsQuoten dritteQuoten()
    {
        geld::ZiehungsQuoten z;
        z.quote[6] = 4560;
        z.quote[8] = 1000;
        z.spiel77 = q("0000001");
        z.jackpot77 = 200000000;
        return z;
    }
    // A file with only a heading loads as an empty archive, and whatever the load logged is
    // dropped before the import is checked.
    void loadEmptyArchive()
    {
        writeFile(q("tessaro.arch"), {q("[archiv1]")});
        main()->Archivladen1->trigger();
        dialogs.clear();
    }
};

TEST_F(ImportQuotenTest, TheQuotenOfTheFileGoIntoTheQuotenFileUnderTheNewStamps)
{
    loadEmptyArchive();
    importCsv(csvMitQuoten);

    EXPECT_EQ(boxTexts(), QStringList{q("Ziehungen importieren aus ziehungen.csv:\r\n3 Ziehungen ins Archiv übernommen"
                                        "\r\nQuoten für 2 Ziehungen gespeichert in tessaro.quoten")});
    ASSERT_EQ(box()->count(), 3);
    EXPECT_EQ(stored("03.01.2024-00:00:00"), ersteQuoten());
    EXPECT_EQ(stored("10.01.2024-00:00:00"), dritteQuoten());
    // The drawing is archived, but no entry is made for it, not even an empty one.
    EXPECT_FALSE(geld::QuotenDatei(quotenFile()).hat(q("06.01.2024-00:00:00"))) << "a drawing without Quoten";
}

TEST_F(ImportQuotenTest, ASecondImportFillsInTheQuotenOfLinesArchivedBefore)
{
    // A take-over of the first drawing, stamped with its moment, with a Quote typed in by hand.
    writeFile(q("tessaro.arch"), {q("[archiv1]"), q("save-03.01.2024-21:14:07=") + value({14, 25, 28, 32, 36, 49, 4})});
    main()->Archivladen1->trigger();
    geld::ZiehungsQuoten vonHand;
    // Class 5 is empty in the CSV line and must survive. Class 2 is given there, so the 1 cent
    // below has to give way to 123456780.
    vonHand.quote[5] = 990000;
    vonHand.quote[2] = 1;
    {
        geld::QuotenDatei datei(quotenFile());
        datei.schreiben(q("03.01.2024-21:14:07"), vonHand);
        datei.save();
    }
    importCsv(csvOhneQuoten);
    // One line from before and two new ones; 03.01. is recognised despite its time of day.
    ASSERT_EQ(box()->count(), 3);
    const QByteArray archiv = testfiles::readBytes(st().archivfile);
    dialogs.clear();

    importCsv(csvMitQuoten);

    EXPECT_EQ(boxTexts(), QStringList{q("Ziehungen importieren aus ziehungen.csv:\r\n0 Ziehungen ins Archiv übernommen"
                                        "\r\n3 Ziehungen schon im Archiv, nicht doppelt übernommen\r\nQuoten für 2 "
                                        "Ziehungen gespeichert in tessaro.quoten")});
    EXPECT_EQ(testfiles::readBytes(st().archivfile), archiv) << "the archive itself is unchanged";
    geld::ZiehungsQuoten erste = ersteQuoten();
    erste.quote[5] = 990000; // what the file leaves empty keeps the hand's value
    EXPECT_EQ(stored("03.01.2024-21:14:07"), erste) << "under the stamp of the line archived before";
    EXPECT_EQ(stored("10.01.2024-00:00:00"), dritteQuoten());
    // An entry under the midnight stamp would belong to no line of the archive.
    EXPECT_FALSE(geld::QuotenDatei(quotenFile()).hat(q("03.01.2024-00:00:00")));
}

// A repeat within the file is not archived again, but its Quoten fill in the line of the
// first, as a second import fills in a line archived before.
TEST_F(ImportQuotenTest, ARepeatInTheFileBringsItsQuotenToTheFirst)
{
    loadEmptyArchive();
    // The heading names only some of the Quoten columns, so they are found by name and not by
    // place: the first amount here is class 2.
    importCsv("datum;z1;z2;z3;z4;z5;z6;sz;q2;q3;q9;spiel77;super6\r\n"
              "03.01.2024;14;25;28;32;36;49;4;;;;;\r\n"
              "03.01.2024;14;25;28;32;36;49;4;1234567,80;12345,60;6,00;1234567;123456\r\n");

    EXPECT_EQ(boxTexts(), QStringList{q("Ziehungen importieren aus ziehungen.csv:\r\n1 Ziehung ins Archiv übernommen"
                                        "\r\n1 Ziehung doppelt in der Datei, nicht doppelt übernommen\r\nQuoten für "
                                        "1 Ziehung gespeichert in tessaro.quoten")});
    EXPECT_EQ(box()->items(),
              QStringList{line("03.01.2024-00:00:00", {14, 25, 28, 32, 36, 49, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 1})});
    EXPECT_EQ(stored("03.01.2024-00:00:00"), ersteQuoten());
}

TEST_F(ImportQuotenTest, AFailedWriteOfTheQuotenKeepsTheirOldFileAndTheArchiveSaved)
{
    loadEmptyArchive();
    geld::ZiehungsQuoten alt;
    // An entry of a date that the import does not bring, so the file has content that a half-done
    // write would lose.
    alt.quote[1] = 5;
    {
        geld::QuotenDatei datei(quotenFile());
        datei.schreiben(q("01.01.2000-00:00:00"), alt);
        datei.save();
    }
    const QByteArray before = testfiles::readBytes(quotenFile());
    testfiles::ScopedWriteFault fault(ui::WriteStep::Flush, quotenFile()); // a full disk

    importCsv(csvMitQuoten);

    EXPECT_EQ(fault.failures(), 1);
    EXPECT_EQ(testfiles::readBytes(quotenFile()), before);
    // Heading and three drawings: the archive is complete although its Quoten are not stored.
    EXPECT_EQ(readLines(st().archivfile).size(), 4) << "the archive's save stays done";
    EXPECT_EQ(archive::archiv().archivChanges, 0);
    EXPECT_EQ(runtimeErrors(),
              QStringList{q("E/A-Fehler 101\r\nDie Datei ") + QFileInfo(quotenFile()).absoluteFilePath()
                          + q(" konnte nicht geschrieben werden; die bisherige Datei bleibt unverändert.")});
    // Unlike a failed save of the archive, this still ends with the summary, which then names the
    // Quoten that were not stored.
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].endsWith(q("\r\nDie Quoten von 2 Ziehungen konnten nicht gespeichert werden")))
        << boxTexts()[0].toStdString();
}

} // namespace
