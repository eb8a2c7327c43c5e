// The totals window worked out in steps of the scheduler: the same lines as in one go, the
// program answering between the steps, a run ended by closing the window, by another period
// or by the progress bar, and the progress bar only for a run that takes long.

#include "archive_fixture.h"

#include "archive/lottosav.h"
#include "archive/lottosum.h"
#include "archive/summenlauf.h"
#include "geld/quoten.h"
#include "systems/summen.h"

#include <QListWidget>
#include <QPushButton>

#include <limits>
#include <vector>

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// Forty drawings on Wednesdays and Saturdays from 03.01.2026, one line that is no drawing
// and one without a date in its stamp.
QStringList archivZeilen()
{
    QStringList rows;
    QDate tag(2026, 1, 3);
    for (int i = 0; i < 40; ++i) {
        QString zeile = q("save-") + tag.toString(q("dd.MM.yyyy")) + q("-20:00:00=");
        for (int k = 0; k < 6; ++k)
            zeile += QString::number(1 + (i * 5 + k * 8) % 49).rightJustified(2) + QLatin1Char(' ');
        zeile += QString::number(i % 10).rightJustified(2) + q("  ");
        for (int c = 0; c < 9; ++c)
            zeile += QString::number((i * 7 + c * 3) % 5).rightJustified(4);
        rows << zeile;
        tag = tag.addDays(tag.dayOfWeek() == Qt::Saturday ? 4 : 3);
        if (i == 17)
            rows << q("save-03.01.2026-20:00:00= 1 2 3 4 5 50  7     0   0   0   0   0   0   0   0   0");
        if (i == 29)
            rows << q("save-gestern= 9 12 17 25 38 44  5     0   0   0   0  16   0   0   0   0");
    }
    return rows;
}

class SlicedTotalsTest : public ArchiveProgramTest {
protected:
    void SetUp() override
    {
        ArchiveProgramTest::SetUp();
        writeFile(q("tessaro.arch"), QStringList{q("[archiv1]")} + archivZeilen());
        main()->Archivladen1->trigger();
        ASSERT_TRUE(win()->isVisible());
        ASSERT_EQ(box()->count(), 42);
        // Quoten for some drawings, so that the euros per drawing differ.
        geld::QuotenDatei datei(geld::quotenDateiFuer(st().archivfile));
        geld::ZiehungsQuoten alle;
        for (int c = 1; c <= 9; ++c)
            alle.quote[size_t(c)] = 1000 * c;
        for (const char *stamp : {"07.01.2026-20:00:00", "14.01.2026-20:00:00", "21.02.2026-20:00:00"})
            datei.schreiben(q(stamp), alle);
        datei.save();
        dialogs.clear();
    }

    TLottsumme *sum() const { return win()->Lottsumme.get(); }

    // Every step as long as it needs: the run ends in the click.
    void inEinemGang()
    {
        sum()->schrittMs = std::numeric_limits<int>::max();
        sum()->schrittMax = 0;
    }
    // One line per step, and neither window nor progress bar by the clock.
    void zeilenweise()
    {
        sum()->schrittMax = 1;
        sum()->fensterAbMs = std::numeric_limits<int>::max();
        sum()->fortschrittAbMs = std::numeric_limits<int>::max();
    }
    // Whole cycles until the run ends; returns the number of cycles.
    int bisFertig()
    {
        int n = 0;
        for (; n < 100000 && sum()->rechnet(); ++n)
            finishCycle();
        EXPECT_FALSE(sum()->rechnet());
        return n;
    }
    void zeitraum(const char *von, const char *bis)
    {
        sum()->vonEdit->setText(q(von));
        sum()->bisEdit->setText(q(bis));
        sum()->ZeitraumBtnClick();
    }
    void select(const std::vector<int> &lines)
    {
        box()->clearSelection();
        for (int i : lines)
            box()->setSelected(i, true);
    }

    struct Bild {
        QString info;
        QStringList zeilen;
        bool operator==(const Bild &) const = default;
    };
    Bild bild() const { return {sum()->InfoLabel->caption(), sum()->SummenBox->items()}; }
};

struct Auswahl {
    const char *name;
    const char *von; // nullptr: the selected lines
    const char *bis;
    std::vector<int> markiert;
};

class SlicedTotalsCaseTest : public SlicedTotalsTest, public ::testing::WithParamInterface<Auswahl> {
protected:
    void auswerten()
    {
        const Auswahl &a = GetParam();
        if (a.von) {
            zeitraum(a.von, a.bis);
        } else {
            select(a.markiert);
            sum()->MarkiertBtnClick();
        }
    }
};

TEST_P(SlicedTotalsCaseTest, ShowsLineForLineWhatOneStepShows)
{
    inEinemGang();
    auswerten();
    ASSERT_FALSE(sum()->rechnet());
    ASSERT_TRUE(sum()->isVisible());
    const Bild einGang = bild();
    ASSERT_GT(einGang.zeilen.size(), 20);

    sum()->hide();
    sum()->SummenBox->setItems({});
    sum()->schrittMs = 4;
    zeilenweise();
    auswerten();
    EXPECT_TRUE(sum()->rechnet());
    EXPECT_FALSE(sum()->isVisible()) << "shown with its totals, not before";
    EXPECT_GT(bisFertig(), 40);
    EXPECT_TRUE(sum()->isVisible());
    EXPECT_EQ(sum()->progress(), nullptr);
    EXPECT_EQ(bild(), einGang);
    EXPECT_TRUE(dialogs.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SlicedTotalsCaseTest,
                         ::testing::Values(Auswahl{"WholeArchive", "", "", {}},
                                           Auswahl{"Period", "10.01.2026", "28.02.2026", {}},
                                           Auswahl{"SelectedLines", nullptr, nullptr, {0, 3, 17, 18, 19, 30, 31, 41}}),
                         [](const auto &info) { return std::string(info.param.name); });

// The run's totals are those engine::zeilenSummen gives for the same lines, whatever the steps.
TEST_F(SlicedTotalsTest, TheRunSumsAsTheEngineDoesInOneGo)
{
    const QStringList lines = box()->items();
    std::vector<int> indices(size_t(lines.size()));
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = int(i);
    engine::Pruefer pruefer;
    pruefer.build();
    const geld::QuotenDatei quoten(geld::quotenDateiFuer(st().archivfile));
    const engine::ZeilenSummen soll = engine::zeilenSummen(lines, indices, pruefer, &quoten, st().geld);
    ASSERT_EQ(soll.summen.ziehungen, 41);

    for (int schritt : {1, 7, 0}) {
        archive::Summenlauf lauf(lines, indices, q("Markierte Reihen"), sum()->SummenBox->list()->font());
        int schritte = 1;
        while (!lauf.schritt(std::numeric_limits<int>::max(), schritt))
            ++schritte;
        EXPECT_EQ(schritte > 1, schritt > 0) << schritt;
        const engine::ZeilenSummen &ist = lauf.summen();
        EXPECT_EQ(ist.summen.ziehungen, soll.summen.ziehungen);
        EXPECT_EQ(ist.summen.auswertung.scheine, soll.summen.auswertung.scheine);
        EXPECT_EQ(ist.summen.auswertung.arten, soll.summen.auswertung.arten);
        EXPECT_EQ(ist.summen.auswertung.summe, soll.summen.auswertung.summe);
        EXPECT_EQ(ist.gespeichert, soll.gespeichert);
        EXPECT_EQ(ist.erste, soll.erste);
        EXPECT_EQ(ist.letzte, soll.letzte);
        EXPECT_EQ(ist.uebergangen, soll.uebergangen);
        EXPECT_EQ(ist.grund, soll.grund);
        EXPECT_EQ(ist.geld.summe.gewinn(), soll.geld.summe.gewinn());
        EXPECT_EQ(ist.geld.summe.einsatz, soll.geld.summe.einsatz);
        EXPECT_EQ(ist.geld.ohneQuoten, soll.geld.ohneQuoten);
        ASSERT_EQ(ist.jeZiehung.size(), soll.jeZiehung.size());
        for (size_t i = 0; i < ist.jeZiehung.size(); ++i) {
            EXPECT_EQ(ist.jeZiehung[i].zeile.stempel, soll.jeZiehung[i].zeile.stempel) << i;
            EXPECT_EQ(ist.jeZiehung[i].alle.saldo(), soll.jeZiehung[i].alle.saldo()) << i;
            EXPECT_EQ(ist.jeZiehung[i].ohneQuoten, soll.jeZiehung[i].ohneQuoten) << i;
        }
        EXPECT_EQ(lauf.promille(), 1000);
    }
}

// Between the steps the scheduler runs other work and the windows' handlers answer: numbers
// clicked meanwhile are evaluated, the archive list can be selected in, and the run ends
// with the totals of the lines as they were when it began.
TEST_F(SlicedTotalsTest, TheProgramAnswersBetweenTheSteps)
{
    inEinemGang();
    zeitraum("", "");
    const Bild einGang = bild();

    main()->resetbtnClick();
    waitIdle();
    sum()->schrittMs = 4;
    zeilenweise();
    sum()->ZeitraumBtnClick();
    ASSERT_TRUE(sum()->rechnet());
    EXPECT_TRUE(main()->schedulerHasWork()) << "the timer ticks back to back for the run";
    const Bild vorher = bild();

    for (int v : {3, 8, 15, 22, 31, 49, 4})
        wd().zahlPanel[v]->click();
    select({20, 21});
    sum()->formResize();
    while (sum()->rechnet() && st().gzix == 0)
        finishCycle();
    EXPECT_TRUE(sum()->rechnet());
    EXPECT_GT(st().gzix, 0) << "a number clicked meanwhile is evaluated while the totals run";
    EXPECT_EQ(bild(), vorher) << "the window keeps what it showed until the run ends";
    waitIdle();
    EXPECT_EQ(st().gzix, 7);
    bisFertig();
    EXPECT_EQ(bild(), einGang);
    EXPECT_EQ(box()->selCount(), 2);
    EXPECT_FALSE(main()->schedulerHasWork());
}

struct Abbruch {
    const char *name;
    void (*wie)(TLottsumme *);
};

class CancelTest : public SlicedTotalsTest, public ::testing::WithParamInterface<Abbruch> {};

// Ended meanwhile, a run leaves no progress bar and changes nothing in the cycles after.
TEST_P(CancelTest, EndsTheRunCleanly)
{
    zeilenweise();
    sum()->fensterAbMs = 0;
    sum()->fortschrittAbMs = 0;
    zeitraum("10.01.2026", "28.02.2026");
    ASSERT_TRUE(sum()->rechnet());
    cycles(2);
    ASSERT_NE(sum()->progress(), nullptr);
    const QPointer<QProgressDialog> bar = sum()->progress();
    EXPECT_TRUE(sum()->isVisible());
    EXPECT_EQ(sum()->InfoLabel->caption(), q(" Zeitraum vom 10.01.2026 bis 28.02.2026: wird ausgewertet …"));

    GetParam().wie(sum());
    EXPECT_FALSE(sum()->rechnet());
    EXPECT_EQ(sum()->progress(), nullptr);
    EXPECT_TRUE(!bar || !bar->isVisible());
    const Bild danach = bild();
    EXPECT_TRUE(danach.zeilen.isEmpty());
    const bool sichtbar = sum()->isVisible();
    cycles(50);
    EXPECT_EQ(bild(), danach);
    EXPECT_EQ(sum()->isVisible(), sichtbar);
    EXPECT_FALSE(main()->schedulerHasWork());
    EXPECT_TRUE(dialogs.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CancelTest,
    ::testing::Values(Abbruch{"ClosingTheWindow", [](TLottsumme *s) { s->close(); }},
                      Abbruch{"TheProgressBarsAbbrechen",
                              [](TLottsumme *s) { s->progress()->findChild<QPushButton *>()->click(); }},
                      Abbruch{"ChangingThePeriod", [](TLottsumme *s) { s->bisEdit->setText(q("31.03.2026")); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SlicedTotalsTest, CancelledByTheBarTheWindowSaysSo)
{
    zeilenweise();
    sum()->fensterAbMs = 0;
    sum()->fortschrittAbMs = 0;
    zeitraum("", "");
    cycles(1);
    ASSERT_NE(sum()->progress(), nullptr);
    sum()->progress()->findChild<QPushButton *>()->click();
    EXPECT_TRUE(sum()->isVisible());
    EXPECT_EQ(sum()->InfoLabel->caption(), q(" Ganzes Archiv: abgebrochen"));
}

// Another evaluation started during a run ends it: the window shows the last one asked for.
TEST_F(SlicedTotalsTest, AnotherPeriodDuringARunShowsThatPeriod)
{
    inEinemGang();
    zeitraum("01.02.2026", "");
    const Bild februar = bild();
    select({5, 6});
    sum()->MarkiertBtnClick();
    const Bild markiert = bild();
    ASSERT_NE(februar, markiert);

    sum()->schrittMs = 4;
    zeilenweise();
    zeitraum("10.01.2026", "28.02.2026");
    cycles(5);
    ASSERT_TRUE(sum()->rechnet());
    zeitraum("01.02.2026", "");
    cycles(5);
    sum()->MarkiertBtnClick(); // the selected lines, while that period runs
    bisFertig();
    EXPECT_EQ(bild(), markiert);

    zeitraum("10.01.2026", "28.02.2026");
    cycles(5);
    zeitraum("01.02.2026", "");
    bisFertig();
    EXPECT_EQ(bild(), februar);
}

struct Dauer {
    const char *name;
    bool zeilenweise;      // one line per step, else the run ends in the click
    bool schwelleErreicht; // the run's time is past both thresholds
    bool fortschritt;      // a progress bar shows during the run
};

class ProgressTest : public SlicedTotalsTest, public ::testing::WithParamInterface<Dauer> {};

TEST_P(ProgressTest, ShowsOnlyForARunPastItsTime)
{
    const Dauer &d = GetParam();
    if (d.zeilenweise)
        zeilenweise();
    else
        inEinemGang();
    const int schwelle = d.schwelleErreicht ? 0 : std::numeric_limits<int>::max();
    sum()->fensterAbMs = schwelle;
    sum()->fortschrittAbMs = schwelle;
    zeitraum("", "");
    bool bar = sum()->progress() != nullptr;
    bool leer = sum()->isVisible() && sum()->SummenBox->count() == 0;
    for (int i = 0; i < 100000 && sum()->rechnet(); ++i) {
        finishCycle();
        bar = bar || (sum()->progress() && sum()->progress()->isVisible());
        leer = leer || (sum()->isVisible() && sum()->SummenBox->count() == 0);
        if (sum()->progress()) {
            EXPECT_LE(sum()->progress()->value(), 1000);
        }
    }
    EXPECT_EQ(bar, d.fortschritt);
    EXPECT_EQ(leer, d.fortschritt) << "the window before its totals only with the bar";
    EXPECT_EQ(sum()->progress(), nullptr) << "gone with the run";
    EXPECT_TRUE(sum()->isVisible());
    EXPECT_TRUE(sum()->InfoLabel->caption().startsWith(q(" Ganzes Archiv: 41 Ziehungen vom 03.01.2026 bis ")));
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressTest,
                         ::testing::Values(Dauer{"EndsInTheClick", false, true, false},
                                           Dauer{"StepsWithinTheTime", true, false, false},
                                           Dauer{"StepsPastTheTime", true, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The lines are a view's rows, not an item each.
TEST_F(SlicedTotalsTest, TheListMakesNoItemPerLine)
{
    zeitraum("", "");
    ASSERT_GT(sum()->SummenBox->count(), 40);
    EXPECT_EQ(qobject_cast<QListWidget *>(sum()->SummenBox->list()), nullptr);
    EXPECT_EQ(sum()->SummenBox->list()->model()->rowCount(), sum()->SummenBox->count());
    EXPECT_TRUE(sum()->SummenBox->list()->uniformItemSizes());
}

} // namespace

// The view paints the lines as the list box did, pixel for pixel, also with a selected line.
TEST_F(SlicedTotalsTest, TheListLooksAsTheListBoxDid)
{
    inEinemGang();
    zeitraum("", "");
    const QStringList lines = sum()->SummenBox->items();
    ASSERT_GT(lines.size(), 40);

    ui::Form form(QStringLiteral("Vergleich"));
    // The form deletes its controls.
    ui::ListBox &alt = *new ui::ListBox(&form);
    SummenListe &neu = *new SummenListe(&form);
    for (ui::ControlBase *c : {static_cast<ui::ControlBase *>(&alt), static_cast<ui::ControlBase *>(&neu)})
        c->setBounds(1, 1, 600, 300);
    const ui::Font font{QStringLiteral("Lucida Console"), 12, true, lotto::color::gray};
    alt.setFont(font, 12);
    neu.setFont(font, 12);
    for (QAbstractItemView *v :
         {static_cast<QAbstractItemView *>(alt.list()), static_cast<QAbstractItemView *>(neu.list())}) {
        v->setTextElideMode(Qt::ElideNone);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    alt.setItems(lines);
    neu.setItems(lines);
    form.show();
    const auto bild = [](QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(bild(alt.list()), bild(neu.list()));
    alt.setSelected(3, true);
    neu.list()->selectionModel()->select(neu.list()->model()->index(3, 0), QItemSelectionModel::Select);
    EXPECT_EQ(bild(alt.list()), bild(neu.list()));
}

// A small archive shows with the click however slow the machine: the first step takes a few
// hundred lines before it looks at the clock.
TEST_F(SlicedTotalsTest, ASmallArchiveShowsWithTheClickWhateverTheClock)
{
    sum()->schrittMs = 0;
    zeitraum("", "");
    EXPECT_FALSE(sum()->rechnet());
    EXPECT_TRUE(sum()->isVisible());
    EXPECT_TRUE(sum()->InfoLabel->caption().startsWith(q(" Ganzes Archiv: 41 Ziehungen")));
}
