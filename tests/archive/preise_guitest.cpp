// Prices by date in the program: dated [geld] values read at start, a bad one named in a
// box with its line, and the totals window's run with the prices of each drawing's day.

#include "archive_fixture.h"

#include "archive/lottosum.h"
#include "archive/summenlauf.h"
#include "geld/geld.h"
#include "systems/tabellen.h"

#include <QListWidget>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Starts the program with an INI file that holds one dated price and one unreadable one, then
// checks the start messages, the prices in the settings and a totals run over six drawings. The
// fixture puts ticket and prices in place before the start and keeps the start's dialogs for the
// first test. The second test writes and loads its own archive and compares cents day by day, then
// in sum.
QString q(const char *text) { return QString::fromUtf8(text); }

class PreiseProgramTest : public ArchiveProgramTest {
protected:
    QStringList ticketLines() const override
    {
        // Losnummer ...0: Superzahl 0. Game 1 takes class 9 (2 + Superzahl) of every drawing
        // below, game 2 nothing.
        return {q("[schein-1]"),
                q("typ=normal"),
                q("name=Anna"),
                q("losnummer=1234560"),
                q("spiel-1=1 2 40 41 42 43"),
                q("spiel-2=11 12 13 14 15 16")};
    }
    // The expected message counts lines of the whole INI file, so a line added ahead of
    // quote-gwkl9 moves its number, though it is only the fourth string here.
    void prepare() override
    {
        ArchiveProgramTest::prepare();
        writeConfig({q("archiv=1"), q("[geld]"), q("einsatz-reihe=1,10 ab 01.01.2019"), q("quote-gwkl9=viel")});
    }
    // Goes straight to ProgramTest::SetUp instead of through ArchiveProgramTest, and copies the
    // dialogs before clearing them, so that the start's messages stay readable in beimStart.
    void SetUp() override
    {
        ProgramTest::SetUp();
        settle();
        beimStart = dialogs.texts();
        dialogs.clear();
    }

    TLottsumme *sum() const { return win()->Lottsumme.get(); }

    QStringList beimStart;
};

TEST_F(PreiseProgramTest, TheStartNamesTheBadValueWithItsLineAndKeepsTheDatedOnes)
{
    const QString erwartet =
        q("INI-File ") + st().inifile
        + q(", Zeile 7\r\n[geld] quote-gwkl9=viel ist kein Betrag, es gilt 5,00; 6,00 ab 23.09.2020");
    // Other start messages may be there too; exactly one has to end this way, so the same message
    // given twice fails as well.
    int gesehen = 0;
    for (const QString &t : beimStart)
        gesehen += t.endsWith(erwartet) ? 1 : 0;
    EXPECT_EQ(gesehen, 1) << beimStart.join(q(" | ")).toStdString();
    EXPECT_EQ(st().geld.am(QDate(2018, 12, 31)).proReihe, 100);
    EXPECT_EQ(st().geld.am(QDate(2019, 1, 1)).proReihe, 110);
    EXPECT_EQ(st().geld.am(QDate(2020, 9, 23)).quote9, 600);
}

TEST_F(PreiseProgramTest, TheTotalsRunTakesThePricesOfEachDay)
{
    // Day, stake and winnings of the ticket, worked out by hand: 2 rows at 1,00 € until
    // 31.12.2018 and 1,10 € after; class 9 at 5,00 € until 22.09.2020, 6,00 € after; nothing
    // before 04.05.2013.
    struct Tag {
        const char *stempel;
        geld::Cent einsatz, gewinn;
    };
    // The days lie on both sides of each change. On 19.09.2020 two rows at 110 give 220 and class
    // 9 gives 500; on 23.09.2020 the stake is the same and the win 600.
    const std::vector<Tag> tage = {
        {"01.05.2013-20:00:00", 0, 0},     {"04.05.2013-20:00:00", 200, 500}, {"29.12.2018-20:00:00", 200, 500},
        {"02.01.2019-20:00:00", 220, 500}, {"19.09.2020-20:00:00", 220, 500}, {"23.09.2020-20:00:00", 220, 600},
    };
    QStringList zeilen{q("[archiv1]")};
    for (const Tag &t : tage)
        zeilen << q("save-") + q(t.stempel) + q("= 1  2  3 10 20 30  0     0   0   0   0   0   0   0   0   0");
    writeFile(q("tessaro.arch"), zeilen);
    main()->Archivladen1->trigger();
    ASSERT_EQ(box()->count(), qsizetype(tage.size()));

    const QStringList lines = box()->items();
    std::vector<int> indices(size_t(lines.size()));
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = int(i);
    archive::Summenlauf lauf(lines, indices, q("Markierte Reihen"), sum()->SummenBox->list()->font());
    while (!lauf.schritt(std::numeric_limits<int>::max(), 0)) {}
    const engine::ZeilenSummen &z = lauf.summen();
    ASSERT_EQ(z.jeZiehung.size(), tage.size());
    geld::Cent einsatz = 0;
    geld::Cent gewinn = 0;
    for (const engine::ZeilenSummen::Ziehungsgeld &d : z.jeZiehung) {
        // Looked up by stamp, so the order of the run's drawings does not matter; the assertion
        // below stops the test before end() would be dereferenced.
        const auto t = std::find_if(tage.begin(), tage.end(),
                                    [&](const Tag &tag) { return d.zeile.stempel == q(tag.stempel); });
        ASSERT_NE(t, tage.end()) << d.zeile.stempel.toStdString();
        EXPECT_EQ(d.alle.einsatz, t->einsatz) << t->stempel;
        EXPECT_EQ(d.alle.gewinn(), t->gewinn) << t->stempel;
        einsatz += t->einsatz;
        gewinn += t->gewinn;
    }
    EXPECT_EQ(z.geld.summe.einsatz, einsatz);
    EXPECT_EQ(z.geld.summe.gewinn(), gewinn);
    // The drawing of 01.05.2013 still has its entry in jeZiehung, with zero amounts, and is the
    // one counted here. The other five add up to 1060 cents staked and 2600 won.
    EXPECT_EQ(z.geld.ohneEuro, 1);
    // The notes under the window's euro table.
    const QStringList noten = engine::geldFussnoten(z.geld, lauf.pruefer());
    EXPECT_EQ(noten.count(q("vor dem 04.05.2013: anderer Gewinnplan, ohne Euro")), 1)
        << noten.join(QLatin1Char('\n')).toStdString();
}

} // namespace
