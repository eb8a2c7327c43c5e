// Fast hands and odd orders: clicks, backward, forward and Reset given faster than the
// scheduler works, each sequence played through the scheduler tick by tick.

#include "program_fixture.h"

#include "systems/lottovx.h"
#include "systems/lottowx.h"

#include <QFile>

#include <vector>

namespace {

// Tickets of the kinds 6, 7, 8, 9 and 15: every number takes five evaluation cycles.
class FastHandsTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig();
        QFile f(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        writeFile(QStringLiteral("tessaro.src"), QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")));
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        settle();
        dialogs.clear();
    }

    // One user action per token: a number clicks its panel, "<" and ">" press backward and
    // forward, "R" presses Reset, "~" lets the scheduler come to rest, "@N" ticks on until
    // phase N has run, "r" ticks on until a backward/forward replay is under way.
    void play(const QString &steps)
    {
        for (const QString &token : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool isNumber = false;
            const int number = token.toInt(&isNumber);
            if (isNumber) {
                wd().zahlPanel[number]->click();
            } else if (token == QLatin1String("<") || token == QLatin1String(">")) {
                const bool back = token == QLatin1String("<");
                ui::Panel *panel = back ? main()->backwardPanel : main()->forwardPanel;
                panel->setColor(lotto::color::btnFace);
                (back ? main()->backwardbtn : main()->forwardbtn)->simulateClick();
                refused += panel->color() == lotto::color::yellow ? 1 : 0;
            } else if (token == QLatin1String("R")) {
                main()->resetbtn->simulateClick();
            } else if (token == QLatin1String("~")) {
                waitIdle();
            } else if (token.startsWith(QLatin1Char('@'))) {
                const int phase = token.mid(1).toInt();
                do
                    tick();
                while (st().phase != phase);
            } else if (token == QLatin1String("r")) {
                for (int i = 0; i < 100 && st().redoKind == 0; ++i)
                    tick();
                ASSERT_GT(st().redoKind, 0) << "no replay began";
            } else {
                FAIL() << "unknown step " << token.toStdString();
            }
        }
    }
    std::vector<int> drawing() const
    {
        std::vector<int> v;
        for (int i = 1; i <= st().gzix; ++i)
            v.push_back(st().gezogen[i]);
        return v;
    }
    int ignoredClicks() const
    {
        int n = 0;
        for (const QString &m : messages())
            n += m.startsWith(QLatin1String("selzahlClick: ignore")) ? 1 : 0;
        return n;
    }
    // Every count a drawing leaves: totals, per kind and per ticket.
    std::vector<int> counts() const
    {
        std::vector<int> v;
        for (int c = 1; c <= 12; ++c) {
            v.push_back(st().ergebnis.gwklSumme[c]);
            for (int k = 6; k <= 15; ++k)
                v.push_back(st().ergebnis.kindGwkl[c][k]);
        }
        for (int t = 1; t <= st().scheinRowMax; ++t)
            for (int c = 1; c <= 11; ++c)
                for (int k = 6; k <= 15; ++k)
                    v.push_back(st().ergebnis.gwklCount[t][c][k]);
        return v;
    }

    int refused = 0; // backward/forward presses that only painted their panel yellow
};

struct Sequence {
    const char *name;
    const char *steps;
    std::vector<int> drawing; // gezogen[1..gzix] once the scheduler is at rest
    int ignored;              // clicks answered with the ignore box
    int refused;              // backward/forward presses refused as busy
};

class FastSequenceTest : public FastHandsTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(FastSequenceTest, EndsWithTheDrawingTheUserEnteredAndItsCounts)
{
    const Sequence &c = GetParam();
    play(QString::fromLatin1(c.steps));
    waitIdle();

    EXPECT_EQ(drawing(), c.drawing);
    EXPECT_EQ(ignoredClicks(), c.ignored) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(runtimeErrors(), QStringList());
    EXPECT_EQ(st().gzend, 0) << "nothing waits";
    EXPECT_FALSE(st().busy);

    // The counts equal those of the same drawing entered calmly after a Reset.
    const std::vector<int> got = counts();
    play(QStringLiteral("R ~"));
    for (int v : c.drawing)
        wd().zahlPanel[v]->click();
    waitIdle();
    ASSERT_EQ(drawing(), c.drawing);
    EXPECT_EQ(got, counts());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FastSequenceTest,
    ::testing::Values(
        // A waiting (silver) number clicked again is ignored; as the Superzahl it is taken.
        Sequence{"WaitingNumberClickedAgain", "1 2 2 3 4 5 6 6", {1, 2, 3, 4, 5, 6, 6}, 1, 0},
        Sequence{"WaitingSuperzahlClickedAgain", "1 2 3 4 5 6 7 7", {1, 2, 3, 4, 5, 6, 7}, 1, 0},
        // A drawn (yellow) number is the Superzahl also while the sixth number still waits.
        Sequence{"DrawnNumberAsSuperzahlWhileTheSixthWaits", "1 2 3 4 5 ~ 6 5", {1, 2, 3, 4, 5, 6, 5}, 0, 0},
        // Before place 7 it is still refused.
        Sequence{"DrawnNumberBeforeTheSuperzahl", "1 2 3 4 ~ 6 4 5", {1, 2, 3, 4, 6, 5}, 1, 0},
        // A click after the Superzahl stores nothing and leaves nothing waiting.
        Sequence{"ClickAfterTheSuperzahl", "1 2 3 4 5 6 7 ~ 40", {1, 2, 3, 4, 5, 6, 7}, 0, 0},
        Sequence{"BackwardWhileANumberWaits", "1 2 3 ~ 4 < ~ 49", {1, 2, 3, 4, 49}, 0, 1},
        Sequence{"ForwardWhileANumberWaits", "1 2 3 ~ < ~ 9 > ~ 49", {1, 2, 9, 49}, 0, 1},
        Sequence{"BackwardWhileANumberIsEvaluated", "1 2 3 ~ 4 @11 @5 <", {1, 2, 3, 4}, 0, 1},
        Sequence{"TwoBackwardsInOneCycle", "1 2 3 ~ < <", {1, 2}, 0, 1},
        // Between phases 10 and 11: the click would be taken before the forward step.
        Sequence{"ClickThenForwardInOneCycle", "1 2 3 ~ < ~ @10 9 >", {1, 2, 9}, 0, 1},
        Sequence{"ForwardThenClickInOneCycle", "1 2 3 ~ < ~ @10 > 9", {1, 2, 3}, 1, 0},
        Sequence{"ResetWhileABackwardReplayRuns", "1 2 3 4 5 6 ~ < r R", {}, 0, 0},
        Sequence{"ResetWhileAForwardReplayRuns", "1 2 3 4 5 6 7 ~ < ~ > r @6 R ~ 8", {8}, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// --- numbers outside the grid -----------------------------------------------------------

TEST_F(FastHandsTest, AReplayMeetingANumberOutsideTheGridReportsOnceAndEnds)
{
    play(QStringLiteral("1 2 3 ~ < ~"));
    ASSERT_EQ(drawing(), (std::vector<int>{1, 2}));
    main()->forwardbtn->simulateClick();
    ASSERT_EQ(st().redo, 0);
    st().gezogen[3] = -1; // what a click taken before the forward step used to leave

    waitIdle();

    EXPECT_EQ(runtimeErrors(), QStringList{QStringLiteral("Fehler bei Bereichsprüfung")});
    EXPECT_EQ(drawing(), (std::vector<int>{1, 2})) << "the numbers replayed so far stay";
    EXPECT_FALSE(st().busy);
    play(QStringLiteral("R ~ 5 ~"));
    EXPECT_EQ(drawing(), std::vector<int>{5});
    EXPECT_EQ(runtimeErrors().size(), 1);
}

TEST_F(FastHandsTest, AnEvaluationMeetingANumberOutsideTheGridReportsOnceAndEnds)
{
    play(QStringLiteral("1 2"));
    st().eingabe[2] = -1; // a stale queue entry
    st().eingabe[3] = 50;
    st().gzend = 3;

    waitIdle();

    EXPECT_EQ(runtimeErrors(), QStringList{QStringLiteral("Fehler bei Bereichsprüfung")});
    EXPECT_EQ(drawing(), std::vector<int>{1});
    EXPECT_EQ(st().gzend, 0) << "the rest of the queue is dropped";
    EXPECT_FALSE(st().busy);
    play(QStringLiteral("7 ~"));
    EXPECT_EQ(drawing(), (std::vector<int>{1, 7}));
    EXPECT_EQ(runtimeErrors().size(), 1);
}

// --- the build run ----------------------------------------------------------------------

TEST_F(FastHandsTest, BusyHoldsThroughTheBuildRunSoDetailsClicksCannotCutItShort)
{
    play(QStringLiteral("1 2 3 ~ R"));
    int idleTicks = 0;
    for (int i = 0; i < 5000 && (st().redo > 0 || st().vxstep > 0 || st().wxstep > 0); ++i) {
        tick();
        if (st().vxstep > 0 || st().wxstep > 0) {
            idleTicks += st().busy ? 0 : 1;
            main()->details8->simulateClick(); // the user keeps clicking
        }
    }
    EXPECT_EQ(idleTicks, 0);
    waitIdle();
    for (int k : {6, 7, 8, 9})
        EXPECT_TRUE(wd().Lottvx[k]->isVisible()) << "kind " << k;
    EXPECT_TRUE(wd().Lottwx->isVisible());
    EXPECT_EQ(wd().Lottvx[9]->reiheFeld[1]->caption(), QStringLiteral("-")) << "rebuilt without the old marks";
}

} // namespace
