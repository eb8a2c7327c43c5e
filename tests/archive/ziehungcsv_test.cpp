/*
 * Feeds short CSV texts, and one file with the drawings of 2024, to readZiehungenCsv and compares
 * the result with literal strings. asText flattens a result into three lists: the kept drawings,
 * the refused lines, and the cells dropped from lines that were kept. The table test compares all
 * three for every row, so a report too many fails just like a missing one. The plain tests at the
 * end cover the stamp form given to a drawing day and the search for the latest drawing day.
 */
#include "archive/ziehungcsv.h"

#include <gtest/gtest.h>

#include <QFile>

#include <ostream>

using archive::CsvZiehungen;
using archive::readZiehungenCsv;

namespace {

// One CSV text and what the reader makes of it: the drawings as "line: date numbers sz"
// and the rejections as "line: reason".
struct CsvCase {
    // Becomes the last part of the test's name through the generator at the end of the table, so
    // it must be unique there and made of letters, digits or underscores, as gtest demands.
    const char *name;
    // Handed to QByteArray as a C string, so the text ends at its first zero byte and a case
    // cannot contain one.
    const char *bytes;
    // In the order of the file, since the lists are compared element by element.
    std::vector<const char *> ziehungen;
    std::vector<const char *> fehler;
    std::vector<const char *> zellen = {}; // cells of kept lines named
};

// gtest finds this by the argument's namespace and prints the case name in a failure; without it
// the struct would be shown as raw bytes.
void PrintTo(const CsvCase &c, std::ostream *os) { *os << c.name; }

// Returns the drawings and appends the reports to the two lists handed in. It does not clear them
// first, so the caller passes empty ones, and both pointers must be valid.
QStringList asText(const CsvZiehungen &r, QStringList *fehler, QStringList *zellen)
{
    // Absent values leave no trace in a line, so a case states that a Quote or number was not read
    // simply by not naming it. A drawing without any gives just "1: 2024-01-03 14 25 28 32 36 49
    // sz 4".
    QStringList out;
    for (const archive::CsvZiehung &z : r.ziehungen) {
        QString line = QStringLiteral("%1: %2").arg(z.zeile).arg(z.datum.toString(Qt::ISODate));
        for (int n : z.zahlen)
            line += QLatin1Char(' ') + QString::number(n);
        // Written as it stands, so a drawing without a Superzahl shows up as "sz -1" and cannot be
        // mistaken for one with Superzahl 0.
        line += QStringLiteral(" sz ") + QString::number(z.superzahl);
        // What the named columns brought, amounts in cents.
        for (int c = 1; c <= 9; ++c)
            if (z.quoten.quote[size_t(c)])
                line += QStringLiteral(" q%1=%2").arg(c).arg(*z.quoten.quote[size_t(c)]);
        // Both lottery numbers are kept as text, with an empty string for "no value". That is why
        // 0012345 comes out with its leading zeros.
        if (!z.quoten.spiel77.isEmpty())
            line += QStringLiteral(" s77=") + z.quoten.spiel77;
        if (!z.quoten.super6.isEmpty())
            line += QStringLiteral(" s6=") + z.quoten.super6;
        // Checked for presence before it is dereferenced; the file's 2.000.000,00 then appears as
        // j=200000000.
        if (z.quoten.jackpot77)
            line += QStringLiteral(" j=%1").arg(*z.quoten.jackpot77);
        out.append(line);
    }
    // A report in fehler costs the whole line, one in zellen only the named cell. Keeping the
    // lists apart makes a case fail when a report moves from one kind to the other, even if its
    // text is unchanged.
    for (const archive::CsvFehler &f : r.fehler)
        fehler->append(QStringLiteral("%1: %2").arg(f.zeile).arg(f.text));
    for (const archive::CsvFehler &f : r.zellen)
        zellen->append(QStringLiteral("%1: %2").arg(f.zeile).arg(f.text));
    return out;
}

// The expected texts hold umlauts and the euro sign as UTF-8, so they are decoded before being
// compared with the reader's QStrings.
QStringList fromUtf8(const std::vector<const char *> &texts)
{
    QStringList out;
    for (const char *t : texts)
        out.append(QString::fromUtf8(t));
    return out;
}

// Holds no state of its own; each table row becomes a separate test, so one failing text does not
// hide the others.
class CsvLines : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvLines, ReadAsExpected)
{
    const CsvCase &c = GetParam();
    QStringList fehler;
    QStringList zellen;
    // Has to run before the comparisons, since fehler and zellen are filled by this call.
    const QStringList ziehungen = asText(readZiehungenCsv(QByteArray(c.bytes)), &fehler, &zellen);
    EXPECT_EQ(ziehungen, fromUtf8(c.ziehungen));
    EXPECT_EQ(fehler, fromUtf8(c.fehler));
    EXPECT_EQ(zellen, fromUtf8(c.zellen));
}

INSTANTIATE_TEST_SUITE_P(
    Reader, CsvLines,
    testing::Values(
        CsvCase{"IsoWithHeader",
                "date,n1,n2,n3,n4,n5,n6,superzahl\n2024-01-03,14,25,28,32,36,49,4\n2024-01-06,3,5,14,18,34,47,7\n",
                {"2: 2024-01-03 14 25 28 32 36 49 sz 4", "3: 2024-01-06 3 5 14 18 34 47 sz 7"},
                {}},
        CsvCase{"GermanSemicolons",
                "Datum;Z1;Z2;Z3;Z4;Z5;Z6;SZ\n03.01.2024;14;25;28;32;36;49;4\n6.1.2024;3;5;14;18;34;47;0\n",
                {"2: 2024-01-03 14 25 28 32 36 49 sz 4", "3: 2024-01-06 3 5 14 18 34 47 sz 0"},
                {}},
        CsvCase{"NoHeaderNoTrailingNewline",
                "2024-01-03,14,25,28,32,36,49,4",
                {"1: 2024-01-03 14 25 28 32 36 49 sz 4"},
                {}},
        CsvCase{"EmptyOrMissingSuperzahl",
                "1990-01-06,1,2,3,4,5,6,\n06.01.1990;7;8;9;10;11;12\n1990-01-13,1,2,3,4,5,6, \n",
                {"1: 1990-01-06 1 2 3 4 5 6 sz -1", "2: 1990-01-06 7 8 9 10 11 12 sz -1",
                 "3: 1990-01-13 1 2 3 4 5 6 sz -1"},
                {}},
        CsvCase{"FurtherColumnsIgnored",
                "2024-01-03,14,25,28,32,36,49,4,8.943.218,00 €,x\n",
                {"1: 2024-01-03 14 25 28 32 36 49 sz 4"},
                {}},
        CsvCase{"BomCrLfBlankLines",
                "\xEF\xBB\xBF"
                "date,n1,n2,n3,n4,n5,n6,sz\r\n\r\n2024-01-03,14,25,28,32,36,49,4\r\n  \r\n"
                "2024-01-06,3,5,14,18,34,47,7\r\n",
                {"3: 2024-01-03 14 25 28 32 36 49 sz 4", "5: 2024-01-06 3 5 14 18 34 47 sz 7"},
                {}},
        CsvCase{"QuotedFieldsAndBlanks",
                "\"2024-01-03\", 14 ,\"25\",28,32,36,49,\"4\"\n",
                {"1: 2024-01-03 14 25 28 32 36 49 sz 4"},
                {}},
        CsvCase{"WrongCounts",
                "2024-01-03,14,25,28,32,36\n2024-01-03,14,25,,32,36,49,4\n2024-01-03\n",
                {},
                {"1: 5 statt 6 Zahlen", "2: 5 statt 6 Zahlen", "3: 0 statt 6 Zahlen"}},
        CsvCase{"NumbersOutOfRange",
                "2024-01-03,0,25,28,32,36,49,4\n2024-01-03,14,25,28,32,36,50,4\n"
                "2024-01-03,14,25,28,32,36,49,10\n2024-01-03,14,25,28,32,36,49,-1\n",
                {},
                {"1: Zahl 0 liegt nicht im Bereich 1..49", "2: Zahl 50 liegt nicht im Bereich 1..49",
                 "3: Superzahl 10 liegt nicht im Bereich 0..9", "4: Superzahl -1 liegt nicht im Bereich 0..9"}},
        CsvCase{"NoNumbers",
                "2024-01-03,14,25,28,3x,36,49,4\n2024-01-03,14,25,28,32,36,49,a\n2024-01-03,1.5,2,3,4,5,6,7\n",
                {},
                {"1: \"3x\" ist keine Zahl", "2: Superzahl \"a\" ist keine Zahl", "3: \"1.5\" ist keine Zahl"}},
        CsvCase{"RepeatedNumbers",
                "2024-01-03,14,25,28,14,36,49,4\n2024-01-03,14,25,28,32,36,49,4\n",
                {"2: 2024-01-03 14 25 28 32 36 49 sz 4"},
                {"1: Zahl 14 ist doppelt angegeben"}},
        CsvCase{"BadDates",
                "x,1,2,3,4,5,6,7\n2024-02-30,1,2,3,4,5,6,7\n31.04.2024;1;2;3;4;5;6;7\n24-01-03,1,2,3,4,5,6,7\n"
                ",1,2,3,4,5,6,7\nDatum,1,2,3,4,5,6,7\n2024-02-29,1,2,3,4,5,6,7\n",
                {"7: 2024-02-29 1 2 3 4 5 6 sz 7"},
                {"2: Datum \"2024-02-30\" gibt es nicht", "3: Datum \"31.04.2024\" gibt es nicht",
                 "4: \"24-01-03\" ist kein Datum (erwartet: JJJJ-MM-TT oder TT.MM.JJJJ)", "5: Datum fehlt",
                 "6: \"Datum\" ist kein Datum (erwartet: JJJJ-MM-TT oder TT.MM.JJJJ)"}},
        CsvCase{"QuotenByHeaderName",
                "date,n1,n2,n3,n4,n5,n6,sz,q1,q2,q3,q4,q5,q6,q7,q8,q9,spiel77,super6\n"
                "2024-01-03,14,25,28,32,36,49,4,,\"1234567,80\",10693.40,4711,,,,,6,0012345,000007\n"
                "2024-01-06,3,5,14,18,34,47,7,,,,,,,,,,,\n",
                {"2: 2024-01-03 14 25 28 32 36 49 sz 4 q2=123456780 q3=1069340 q4=471100 q9=600 s77=0012345 s6=000007",
                 "3: 2024-01-06 3 5 14 18 34 47 sz 7"},
                {}},
        CsvCase{"QuotenColumnsInAnyOrderWithSemicolons",
                "Datum;Z1;Z2;Z3;Z4;Z5;Z6;SZ;Super6;Bemerkung;Q5;Spiel77-Jackpot\n"
                "03.01.2024;14;25;28;32;36;49;4;123456;egal;3.210,50;2.000.000,00\n",
                {"2: 2024-01-03 14 25 28 32 36 49 sz 4 q5=321050 s6=123456 j=200000000"},
                {}},
        CsvCase{"BadQuotenKeepTheDrawing",
                "date,n1,n2,n3,n4,n5,n6,sz,q2,q3,spiel77,super6\n2024-01-03,14,25,28,32,36,49,4,viel,7,,\n"
                "2024-01-06,3,5,14,18,34,47,7,,,123456,654321\n2024-01-10,3,5,14,18,34,47,7,,,1234567,1234567\n"
                "2024-01-13,3,5,14,18,34,47,7,-5,,,\n",
                {"2: 2024-01-03 14 25 28 32 36 49 sz 4 q3=700", "3: 2024-01-06 3 5 14 18 34 47 sz 7 s6=654321",
                 "4: 2024-01-10 3 5 14 18 34 47 sz 7 s77=1234567", "5: 2024-01-13 3 5 14 18 34 47 sz 7"},
                {},
                {"2: q2 \"viel\" ist kein Betrag in Euro; ohne diesen Wert gezählt",
                 "3: Spiel 77 \"123456\" hat nicht 7 Ziffern; ohne diesen Wert gezählt",
                 "4: Super 6 \"1234567\" hat nicht 6 Ziffern; ohne diesen Wert gezählt",
                 "5: q2 \"-5\" ist kein Betrag in Euro; ohne diesen Wert gezählt"}},
        // In a ';' file amounts are German and "12.34" is ambiguous; in a ',' file the "." is
        // the decimal point and "1.234" has three decimals.
        CsvCase{"GermanAmountsWithSemicolons",
                "Datum;Z1;Z2;Z3;Z4;Z5;Z6;SZ;q3;q4;q5\n03.01.2024;14;25;28;32;36;49;4;10693.40;1.234;12,34\n",
                {"2: 2024-01-03 14 25 28 32 36 49 sz 4 q4=123400 q5=1234"},
                {},
                {"2: q3 \"10693.40\" ist mehrdeutig (Punkt vor zwei Ziffern; Cent mit Komma: 10693,40); ohne diesen "
                 "Wert gezählt"}},
        CsvCase{"DecimalPointWithCommas",
                "date,n1,n2,n3,n4,n5,n6,sz,q3,q4,q5\n2024-01-06,3,5,14,18,34,47,7,10693.40,1.234,\"12,34\"\n",
                {"2: 2024-01-06 3 5 14 18 34 47 sz 7 q3=1069340 q5=1234"},
                {},
                {"2: q4 \"1.234\" hat mehr als zwei Nachkommastellen (der Punkt ist hier das Dezimalzeichen); ohne "
                 "diesen Wert gezählt"}},
        // A line with more fields than its header stays refused.
        CsvCase{"MoreFieldsThanTheHeader",
                "Datum;Z1;Z2;Z3;Z4;Z5;Z6;SZ;q5\n03.01.2024;14;25;28;32;36;49;4;167;79\n",
                {},
                {"2: 10 Felder, die Kopfzeile hat 9 (Dezimalkomma ohne Anführungszeichen?)"}},
        // An unquoted decimal comma in a comma file makes one cell two: the line is refused.
        CsvCase{"DecimalCommaShiftsTheColumns",
                "date,n1,n2,n3,n4,n5,n6,sz,q5\n2024-01-03,14,25,28,32,36,49,4,167,79\n"
                "2024-01-06,3,5,14,18,34,47,7,\"167,79\"\n",
                {"3: 2024-01-06 3 5 14 18 34 47 sz 7 q5=16779"},
                {"2: 10 Felder, die Kopfzeile hat 9 (Dezimalkomma ohne Anführungszeichen?)"}},
        // A Quote above 100 Mio. € or a jackpot below its least amount cannot be so.
        CsvCase{"ImplausibleAmounts",
                "date,n1,n2,n3,n4,n5,n6,sz,q1,spiel77-jackpot\n2024-01-03,14,25,28,32,36,49,4,100000000,\n"
                "2024-01-06,3,5,14,18,34,47,7,\"100000000,01\",\n2024-01-10,3,5,14,18,34,47,7,,\"1,20\"\n"
                "2024-01-13,3,5,14,18,34,47,7,,177777\n",
                {"2: 2024-01-03 14 25 28 32 36 49 sz 4 q1=10000000000", "3: 2024-01-06 3 5 14 18 34 47 sz 7",
                 "4: 2024-01-10 3 5 14 18 34 47 sz 7", "5: 2024-01-13 3 5 14 18 34 47 sz 7 j=17777700"},
                {},
                {"3: q1 \"100000000,01\" liegt über 100 Mio. €; ohne diesen Wert gezählt",
                 "4: spiel77-jackpot \"1,20\" liegt unter dem Mindestbetrag 177.777,00 €; ohne diesen Wert gezählt"}},
        // Without a header no column beyond the Superzahl counts.
        CsvCase{"NoHeaderNoQuoten",
                "2024-01-03,14,25,28,32,36,49,4,100,200\n",
                {"1: 2024-01-03 14 25 28 32 36 49 sz 4"},
                {}},
        CsvCase{"Empty", "", {}, {}},
        CsvCase{"OnlyHeader",
                "\xEF\xBB\xBF"
                "date,n1,n2,n3,n4,n5,n6,superzahl\r\n",
                {},
                {}}),
    [](const testing::TestParamInfo<CsvCase> &info) { return std::string(info.param.name); });

// Reads a full year as a file holds it. 2024 has 52 Wednesdays from 3 January and 52 Saturdays
// from 6 January, which makes the 104 drawings expected below.
TEST(CsvReader, TheYear2024File)
{
    QFile file(QStringLiteral(KK_TEST_DATA "/csv/ziehungen-2024.csv"));
    // Stops at the cause when the file cannot be opened, instead of failing later on an empty
    // result.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const CsvZiehungen r = readZiehungenCsv(file.readAll());
    EXPECT_TRUE(r.fehler.empty());
    // Fatal on purpose: front() below must not be called on an empty vector.
    ASSERT_EQ(r.ziehungen.size(), 104u);
    EXPECT_EQ(r.ziehungen.front().datum, QDate(2024, 1, 3));
    EXPECT_EQ(r.ziehungen.front().zeile, 2);
    // The streamed value is the line in the file, so a wrong weekday can be looked up at once.
    for (const archive::CsvZiehung &z : r.ziehungen)
        EXPECT_TRUE(z.datum.dayOfWeek() == Qt::Wednesday || z.datum.dayOfWeek() == Qt::Saturday) << z.zeile;
}

// A CSV line gives a day without a time, so the stamp takes midnight. Day and month are padded to
// two digits, as 9 October becomes 09.10., which keeps the fixed length of 19 characters.
TEST(CsvReader, DrawingStampHasTheArchiveForm)
{
    EXPECT_EQ(archive::drawingStamp(QDate(2024, 1, 3)), QStringLiteral("03.01.2024-00:00:00"));
    EXPECT_EQ(archive::drawingStamp(QDate(1955, 10, 9)), QStringLiteral("09.10.1955-00:00:00"));
}

// A drawing day counts as its own latest day; otherwise the answer lies up to three days back, as
// from Tuesday 24 December 2024 to Saturday the 21st. The last two rows cross into a new year,
// where 1 January 2025 is a Wednesday and counts like any other.
TEST(CsvReader, LatestDrawingDayIsTheLastWednesdayOrSaturday)
{
    const struct {
        QDate today, expected;
    } cases[] = {
        {QDate(2024, 12, 18), QDate(2024, 12, 18)}, // Wednesday
        {QDate(2024, 12, 19), QDate(2024, 12, 18)}, {QDate(2024, 12, 20), QDate(2024, 12, 18)},
        {QDate(2024, 12, 21), QDate(2024, 12, 21)}, // Saturday
        {QDate(2024, 12, 22), QDate(2024, 12, 21)}, {QDate(2024, 12, 24), QDate(2024, 12, 21)},
        {QDate(2025, 1, 1), QDate(2025, 1, 1)},     {QDate(2025, 1, 3), QDate(2025, 1, 1)},
    };
    // The loop goes on after a failure, and the streamed date tells which row it was.
    for (const auto &c : cases)
        EXPECT_EQ(archive::latestDrawingDay(c.today), c.expected) << c.today.toString(Qt::ISODate).toStdString();
}

} // namespace
