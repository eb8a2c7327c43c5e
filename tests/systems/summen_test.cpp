// Reading archive list lines for the period totals, quietly, with the counts as stored.

#include "../test_files.h"
#include "systems/summen.h"

#include "app/state.h"
#include "archive/archivfile.h"
#include "cli/checker.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"
#include "ui/inifile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Archive lines are tested at two levels. A table of single lines goes through archivZeileLesen,
// which gives back an empty string and fills an ArchivZeile, or gives back the reason why the line
// is no drawing. Then one small archive is summed twice, by cli::run with --json --summe and by
// zeilenSummen on the lines as the list holds them, and the two results are compared cent by cent.
// The second way works on the shared lotto::state(), so the tickets must be loaded, packed and
// built into the Pruefer in that order before anything is summed.
QString q(const char *text) { return QString::fromUtf8(text); }

// A list line of the normal form: stamp, blank, the 22-character row text, counts 9..1.
QString listLine(const char *stamp, const std::vector<int> &seven, const std::vector<int> &counts91)
{
    QString line = q(stamp) + QLatin1Char(' ');
    // Seven fields of two characters and a blank, then one more blank, make 7 * 3 + 1 = 22
    // characters. The counts behind them rely on that width, because they are found by column when
    // no blank parts them.
    for (int x : seven)
        line += QString::number(x).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ');
    line += QLatin1Char(' ');
    // No blank is added between counts: 730, 1300, 25 and 1000 become " 7301300  251000".
    for (int c : counts91)
        line += QString::number(c).rightJustified(4, QLatin1Char(' '));
    return line;
}

// A row of the table. When reason is not empty, stored is not looked at and stays empty.
struct LineCase {
    const char *name;
    QString line;
    const char *reason;      // empty: a drawing
    std::vector<int> stored; // classes 1..9
};

// GoogleTest finds this overload by the argument's namespace and shows the case name in its
// messages instead of a dump of the struct.
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class ArchiveLineRead : public ::testing::TestWithParam<LineCase> {};

TEST_P(ArchiveLineRead, GivesTheDrawingAndItsStoredCountsOrWhyNot)
{
    const LineCase &c = GetParam();
    engine::ArchivZeile z;
    // One comparison covers both outcomes, since an accepted line gives an empty reason. After a
    // refusal the test makes no statement about the contents of z.
    EXPECT_EQ(engine::archivZeileLesen(c.line, z), q(c.reason));
    if (*c.reason)
        return;
    // The line holds its counts from class 9 down to class 1, but gespeichert is indexed by class.
    // In NormalForm the third count, 1, is therefore class 7 and the last, 2, is class 1.
    std::vector<int> stored;
    for (int k = 1; k <= 9; ++k)
        stored.push_back(z.gespeichert[size_t(k)]);
    EXPECT_EQ(stored, c.stored);
}

const std::vector<int> drawing{3, 8, 15, 25, 38, 49, 5};

// FourDigitCountsTouch and EditedSpacing pull in opposite directions: the first can't be split at
// blanks, the second has lost its columns and can be split no other way. The reader has to manage
// both. In CountNoNumber the 'a' stands third, and counting down from 9 gives the class 7 named in
// the reason.
INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveLineRead,
    ::testing::Values(
        LineCase{"NormalForm",
                 listLine("03.01.2026-21:14:07", drawing, {0, 0, 1, 0, 0, 0, 0, 0, 2}),
                 "",
                 {2, 0, 0, 0, 0, 0, 1, 0, 0}},
        // Four digits fill their column and touch the count before them.
        LineCase{"FourDigitCountsTouch",
                 listLine("03.01.2026-21:14:07", drawing, {730, 1300, 25, 1000, 0, 0, 0, 0, 1}),
                 "",
                 {1, 0, 0, 0, 0, 1000, 25, 1300, 730}},
        LineCase{"EditedSpacing",
                 q("03.01.2026-21:14:07 3 8 15 25 38 49 5 0 0 1 0 0 0 0 0 2"),
                 "",
                 {2, 0, 0, 0, 0, 0, 1, 0, 0}},
        LineCase{"Number50",
                 listLine("03.01.2026-21:14:07", {3, 8, 15, 25, 38, 50, 5}, std::vector<int>(9, 0)),
                 "Zahl 50 liegt nicht im Bereich 1..49",
                 {}},
        LineCase{"Repeated",
                 listLine("03.01.2026-21:14:07", {3, 8, 15, 8, 38, 49, 5}, std::vector<int>(9, 0)),
                 "Zahl 8 ist doppelt",
                 {}},
        LineCase{"Superzahl12",
                 listLine("03.01.2026-21:14:07", {3, 8, 15, 25, 38, 49, 12}, std::vector<int>(9, 0)),
                 "Superzahl 12 liegt nicht im Bereich 0..9",
                 {}},
        LineCase{"NoNumber", q("03.01.2026-21:14:07  3  x 15 25 38 49  5     0"), "'x' ist keine Zahl", {}},
        LineCase{"TooFewNumbers", q("03.01.2026-21:14:07  1  2  3"), "3 statt 7 Zahlen", {}},
        LineCase{"NoCounts", q("03.01.2026-21:14:07  3  8 15 25 38 49  5"), "0 statt 9 Gewinnklassen", {}},
        LineCase{"CountNoNumber",
                 q("03.01.2026-21:14:07  3  8 15 25 38 49  5     0   0   a   0   0   0   0   0   0"),
                 "Gewinnklasse 7: 'a' ist keine Anzahl",
                 {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ArchiveLineRead, AnEditedStampKeepsTheDrawingWithoutADate)
{
    engine::ArchivZeile z;
    // Day and month have one digit and the seconds are missing, so the stamp yields no date. That
    // is no reason to refuse the line: the stamp is kept letter by letter and the numbers still
    // count.
    ASSERT_EQ(
        engine::archivZeileLesen(q("3.1.2026-21:14  3  8 15 25 38 49  5     0   0   1   0   0   0   0   0   0"), z),
        QString());
    EXPECT_EQ(z.stempel, q("3.1.2026-21:14"));
    EXPECT_TRUE(z.datum.isNull());
    EXPECT_EQ(z.ziehung.zahlen, (std::array<int, 6>{3, 8, 15, 25, 38, 49}));
    EXPECT_EQ(z.ziehung.superzahl, 5);
}

// --- euros of archive lines --------------------------------------------------------------

class Schweigend : public tickets::ReaderAnswers {
public:
    // Any question the ticket reader raises is answered with Cancel, so the test can't wait for a
    // user.
    ui::Button answer(const tickets::Diagnostic &) override { return ui::Cancel; }
};

// Makes a folder the current one while it lives.
using Hier = testfiles::ImOrdner;

// The archive window's totals of some lines and the checker's --summe over the same archive
// come to the same cents: each line with the Quoten of its stamp, a line that is no drawing
// with no stake.
TEST(ZeilenSummenGeld, AgreeWithTheChecker)
{
    QTemporaryDir dir;
    const Hier hier(dir.path());
    // Losnummer 1234567 gives ticket 1 the Superzahl 7, and 42 gives ticket 2 the Superzahl 2. The
    // system ticket plays neither lottery, which covers the null amounts in the JSON.
    testfiles::writeBytes(QStringLiteral("t.src"),
                          "[schein-1]\ntyp=normal\nname=a\nspiel-1=1 2 3 4 5 6\nspiel-2=2 4 6 8 10 12\n"
                          "spiel77=ja\nsuper6=ja\nlosnummer=1234567\n"
                          "[schein-2]\ntyp=system\nname=b\nspiel-1-vollsystem-6aus8=1 2 3 4 5 6 7 8\nlosnummer=42\n");
    // The stored counts are all 0 although the tickets do win, so winnings can only come from
    // checking the rows again. On 07.01. row 1 has 1, 2, 3 without the Superzahl, which is class
    // 8.
    testfiles::writeBytes(QStringLiteral("a.arch"),
                          "[archiv1]\r\n"
                          "save-07.01.2026-20:00:00= 1  2  3 10 20 30  1     0   0   0   0   0   0   0   0   0\r\n"
                          "save-08.01.2026-20:00:00= 1  2  3 10 20 50  1     0   0   0   0   0   0   0   0   0\r\n"
                          "save-10.01.2026-20:00:00= 2  4  6  8  9 44  7     0   0   0   0   0   0   0   0   0\r\n"
                          "save-14.01.2026-20:00:00= 5  6  7  8 40 41  2     0   0   0   0   0   0   0   0   0\r\n");
    // Quoten are missing in two ways: 14.01. has no section at all, and the section of 10.01.
    // lacks q6 and q8, which ticket 2 hits there with 2, 4, 6, 8.
    testfiles::writeBytes(QStringLiteral("a.quoten"),
                          "[07.01.2026-20:00:00]\r\nq8=10,00\r\nq9=5,00\r\nspiel77=0004567\r\nsuper6=654321\r\n"
                          "[10.01.2026-20:00:00]\r\nq3=5.000,00\r\nq5=100,00\r\nq7=20,00\r\nspiel77=1234567\r\n");
    testfiles::writeBytes(QStringLiteral("g.ini"), "[geld]\r\neinsatz-reihe=1,00\r\ngebuehr=0,25\r\n");

    QString out;
    QString err;
    {
        QTextStream o(&out);
        QTextStream e(&err);
        EXPECT_EQ(cli::run(QStringList{QStringLiteral("-s"), QStringLiteral("t.src"), QStringLiteral("--json"),
                                       QStringLiteral("--summe"), QStringLiteral("--ini"), QStringLiteral("g.ini"),
                                       QStringLiteral("--archiv"), QStringLiteral("a.arch")},
                           o, e),
                  1);
    }
    const QJsonObject geld = QJsonDocument::fromJson(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).last().toUtf8())
                                 .object()[QLatin1String("geld")]
                                 .toObject();
    // Must stop here, because a missing key reads as 0 further down and would look like an amount.
    ASSERT_FALSE(geld.isEmpty()) << out.toStdString();

    // The window's way: the tickets as the main window reads them, the lines as the list holds them.
    lotto::resetState();
    lotto::state().rundir = dir.path() + QLatin1Char('/');
    lotto::state().srcfile = QStringLiteral("t.src");
    Schweigend schweigend;
    // cli::run has worked in the same process before, hence the reset of the shared state.
    // packSpiele needs the loaded tickets, and build comes after both.
    ASSERT_TRUE(tickets::loadScheine(schweigend));
    tickets::packSpiele();
    engine::Pruefer pruefer;
    pruefer.build();
    const QStringList lines = archive::readArchivForCheck(QStringLiteral("a.arch")).lines;
    // The line with 50 is still in the list; it is zeilenSummen that leaves it out.
    ASSERT_EQ(lines.size(), 4);
    const geld::QuotenDatei quoten(QStringLiteral("a.quoten"));
    const geld::Einstellungen e = geld::einstellungenLesen(ui::IniFile(QStringLiteral("g.ini")));
    const engine::ZeilenSummen z = engine::zeilenSummen(lines, {0, 1, 2, 3}, pruefer, &quoten, e);

    // uebergangen holds positions in lines, counted from 0, so 1 is the drawing of 08.01.
    EXPECT_EQ(z.uebergangen, std::vector<int>{1}) << "50 is no number of a drawing";
    EXPECT_EQ(z.geld.ziehungen, 3);
    EXPECT_EQ(z.geld.ohneQuoten, geld[QLatin1String("ohneQuoten")].toInt());
    const QJsonArray scheine = geld[QLatin1String("scheine")].toArray();
    ASSERT_EQ(z.geld.scheine.size(), 2u);
    ASSERT_EQ(scheine.size(), 2);
    // Compares one balance of the window with its JSON object; wer names the ticket in a failure.
    auto gleich = [](const geld::Bilanz &b, const QJsonObject &o, const char *wer) {
        auto c = [&o](const char *key) { return o[QLatin1String(key)].toInteger(0); }; // null: not played, 0
        EXPECT_EQ(b.einsatz, c("einsatz")) << wer;
        EXPECT_EQ(b.lotto, c("lotto")) << wer;
        EXPECT_EQ(b.spiel77, c("spiel77")) << wer;
        EXPECT_EQ(b.super6, c("super6")) << wer;
        EXPECT_EQ(b.saldo(), c("bilanz")) << wer;
        const QJsonObject ohne = o[QLatin1String("ohneQuote")].toObject();
        // Classes run from 1 to 9 and index the array directly. A class that the JSON leaves out
        // reads as 0.
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(b.ohneQuote[size_t(k)], ohne[QString::number(k)].toInteger(0)) << wer << " class " << k;
        EXPECT_EQ(b.vollstaendig(), o[QLatin1String("vollstaendig")].toBool()) << wer;
    };
    gleich(z.geld.scheine[0], scheine[0].toObject(), "ticket 1");
    gleich(z.geld.scheine[1], scheine[1].toObject(), "ticket 2");
    gleich(z.geld.summe, geld[QLatin1String("summe")].toObject(), "all");
    // Three drawings of two rows at 1,00 and both lotteries, plus the fee once.
    EXPECT_EQ(z.geld.scheine[0].einsatz, 3 * (2 * 100 + 250 + 125) + 25);
    // Without a win, the comparisons above could agree on nothing but zeros.
    EXPECT_GT(z.geld.summe.gewinn(), 0);
}

} // namespace
