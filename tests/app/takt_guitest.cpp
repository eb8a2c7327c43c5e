// The pace of what the user sees and the idle scheduler: the blink, the chart highlight and
// the busy indicator last the same time on the count-downs' clock at any tick rate, each
// stepping in its own phase; idle, the timer sleeps until an input or a move wakes it.

#include "program_fixture.h"

#include "archive/lottosav.h"
#include "ui/controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMouseEvent>

#include <functional>
#include <vector>

namespace {

class TaktTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig();
        QFile sample(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"));
        ASSERT_TRUE(sample.copy(path(QStringLiteral("tessaro.src"))));
    }

    struct Schritt {
        int phase;
        int wert;
        qint64 ms; // since the count-down was set
    };
    // Ticks of tickMs each until done(); every change of value() with its phase and time.
    std::vector<Schritt> laufen(int tickMs, const std::function<int()> &value, const std::function<bool()> &done)
    {
        std::vector<Schritt> out;
        const qint64 start = m_uhrMs;
        int vorher = value();
        for (int i = 0; i < 200000 && !done(); ++i) {
            main()->Timer1Timer();
            if (value() != vorher) {
                vorher = value();
                out.push_back({st().phase, vorher, m_uhrMs - start});
            }
            m_uhrMs += tickMs;
        }
        return out;
    }
};

class TaktRate : public TaktTest, public ::testing::WithParamInterface<int> {};

// Six steps in phase 9, one at the next phase 9 and then one per 270 ms: about 1.4 to 1.6 s
// whether a cycle takes 17 ms or 270.
TEST_P(TaktRate, TheBlinkLastsSixCyclesOf270Ms)
{
    const int tickMs = GetParam();
    settle();
    main()->backwardbtnMouseUp(ui::MouseButton::Left); // nothing to step back over
    ASSERT_EQ(st().blink, 6);
    ASSERT_EQ(main()->backwardPanel->color(), lotto::color::red);
    qint64 rotBis = -1;
    const qint64 start = m_uhrMs;
    const std::vector<Schritt> schritte = laufen(
        tickMs, [&] { return st().blink; },
        [&] {
            if (main()->backwardPanel->color() != lotto::color::red && rotBis < 0)
                rotBis = m_uhrMs - start;
            return rotBis >= 0;
        });
    ASSERT_EQ(schritte.size(), 6u);
    for (size_t i = 0; i < schritte.size(); ++i) {
        EXPECT_EQ(schritte[i].phase, 9) << i;
        EXPECT_EQ(schritte[i].wert, 5 - int(i));
        if (i > 0) {
            EXPECT_GE(schritte[i].ms - schritte[i - 1].ms, lotto::taktMs) << i;
        }
    }
    EXPECT_EQ(main()->backwardPanel->color(), lotto::color::btnFace);
    const qint64 zyklus = 17 * tickMs;
    EXPECT_GE(rotBis, 5 * lotto::taktMs);
    EXPECT_LE(rotBis, 6 * lotto::taktMs + zyklus);
}

// The chart stays white from the first step of its highlight to the fifth, in phase 16.
TEST_P(TaktRate, TheChartHighlightLastsItsCyclesOf270Ms)
{
    const int tickMs = GetParam();
    settle();
    TLottsave *archiv = wd().Lottsave;
    ASSERT_NE(archiv, nullptr);
    st().statFlash = 5; // as refreshStatistik(true) starts it
    std::vector<qint64> weiss;
    const std::vector<Schritt> schritte = laufen(
        tickMs, [&] { return st().statFlash; },
        [&] {
            if (archiv->GezStatisticPanel->color() == lotto::color::white)
                weiss.push_back(m_uhrMs);
            return st().statFlash == 0;
        });
    ASSERT_EQ(schritte.size(), 5u);
    for (size_t i = 0; i < schritte.size(); ++i) {
        EXPECT_EQ(schritte[i].phase, 16) << i;
        EXPECT_EQ(schritte[i].wert, 4 - int(i));
    }
    EXPECT_LE(schritte.front().ms, 17 * tickMs) << "the highlight starts in the first cycle";
    const qint64 weissMs = schritte.back().ms - schritte.front().ms;
    EXPECT_GE(weissMs, 4 * lotto::taktMs);
    EXPECT_LE(weissMs, 4 * (lotto::taktMs + 17 * tickMs));
    EXPECT_EQ(archiv->GezStatisticPanel->color(), lotto::color::silver);
    EXPECT_EQ(archiv->gezLabel1->color(), lotto::color::gray);
}

INSTANTIATE_TEST_SUITE_P(TickMs, TaktRate, ::testing::Values(1, 4, 16),
                         [](const auto &info) { return std::to_string(info.param) + "ms"; });

// Busy, the indicator is white in every tenth cycle of 270 ms and red in the others, as often
// as the ticks come.
TEST_F(TaktTest, TheBusyIndicatorFlashesWhiteEveryTenthCycleOf270Ms)
{
    settle();
    st().busy = true;
    int weiss = 0, rot = 0;
    for (int i = 0; i < 4 * 17 * 270; ++i) { // ticks of 1 ms: about 4 s
        main()->Timer1Timer();
        if (st().phase == 8) {
            const bool zehnter = lotto::taktZyklen(m_uhrMs) % 10 == 0;
            ui::Panel *label = wd().gwklLabel[11];
            ASSERT_EQ(label->caption(), QStringLiteral("  busy  "));
            EXPECT_EQ(label->color(), zehnter ? lotto::color::white : lotto::color::red) << m_uhrMs;
            EXPECT_EQ(label->fontColor(), zehnter ? lotto::color::red : lotto::color::white) << m_uhrMs;
            (zehnter ? weiss : rot) += 1;
        }
        m_uhrMs += 1;
    }
    EXPECT_GT(weiss, 0);
    EXPECT_GT(rot, 8 * weiss);
    st().busy = false;
}

// What the timer is told to wait while idle.
TEST_F(TaktTest, IdleTheSchedulerWaitsOnlyForWhatNeedsATick)
{
    settle();
    // The windows shown and placed at the start moved: at most the cycles to a group move.
    for (int i = 0; i < 5 && main()->schedulerIdleWait() != -1; ++i)
        cycles(1);
    ASSERT_EQ(st().phase, 0);
    EXPECT_EQ(main()->schedulerIdleWait(), -1) << "nothing pending: sleep";

    tick(3);
    EXPECT_EQ(main()->schedulerIdleWait(), 0) << "a cycle under way ends first";
    finishCycle();

    st().pause = true;
    EXPECT_EQ(main()->schedulerIdleWait(), main()->Timer1->interval()) << "a dialog is open";
    st().pause = false;

    main()->backwardbtnMouseUp(ui::MouseButton::Left);
    EXPECT_EQ(main()->schedulerIdleWait(), 0) << "the blink's first step is due";
    finishCycle(); // its first step; 17 ticks of 16 ms later
    ASSERT_EQ(st().blink, 5);
    const int wait = main()->schedulerIdleWait();
    EXPECT_GE(wait, 0);
    EXPECT_LT(wait, lotto::taktMs);
    m_uhrMs += wait;
    cycles(1);
    EXPECT_EQ(st().blink, 4) << "woken when due, the step is taken";
    while (st().blink > 0)
        cycles(1);
    EXPECT_EQ(main()->schedulerIdleWait(), -1);

    // An input: one whole cycle; a move of a window: the cycles up to the group move.
    main()->schedulerWake(false);
    EXPECT_EQ(main()->schedulerIdleWait(), 0);
    finishCycle();
    EXPECT_EQ(main()->schedulerIdleWait(), -1);
    while (st().cycles % 5 != 1)
        cycles(1);
    main()->schedulerWake(true);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(main()->schedulerIdleWait(), 0) << c;
        finishCycle();
    }
    EXPECT_EQ(st().cycles % 5, 0);
    EXPECT_EQ(main()->schedulerIdleWait(), -1);
}

// The real timer and event loop: it sleeps at rest, a click wakes it for a whole cycle and a
// move of the main window until that move is recorded.
class SleepingTimerTest : public TaktTest {
protected:
    template <typename Done>
    bool runUntil(Done done, int limitMs = 20000)
    {
        const QDeadlineTimer deadline(limitMs);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    ui::Timer *timer() const { return main()->Timer1; }
};

TEST_F(SleepingTimerTest, SleepsAtRestAndWakesForInputAndMoves)
{
    settle();
    st().keepPos = false;
    timer()->setEnabled(true);
    ASSERT_TRUE(runUntil([&] { return timer()->sleeping(); }));
    EXPECT_EQ(st().phase, 0);

    quint64 ticks = timer()->ticks();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(timer()->ticks(), ticks) << "asleep, nothing ticks";

    // A click anywhere: the phases see it in the next whole cycle.
    const int cycles = st().cycles;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(main(), &press);
    EXPECT_FALSE(timer()->sleeping());
    ASSERT_TRUE(runUntil([&] { return timer()->sleeping(); }));
    EXPECT_GE(st().cycles, cycles + 1);
    EXPECT_EQ(st().phase, 0);

    // The user moves the main window: recorded by the group move, without polling for it.
    main()->move(main()->left() + 23, main()->top() + 7);
    QMoveEvent moved(main()->pos(), main()->pos() - QPoint(23, 7));
    QCoreApplication::sendEvent(main(), &moved);
    ticks = timer()->ticks();
    ASSERT_TRUE(runUntil([&] { return timer()->sleeping() && st().mainx == main()->left(); }));
    EXPECT_EQ(st().mainx, main()->left());
    EXPECT_EQ(st().mainy, main()->top());
    EXPECT_EQ(st().cycles % 5, 0);
    EXPECT_LE(timer()->ticks() - ticks, 17u * 11) << "at most the cycles to the group move and one more";
    timer()->setEnabled(false);
}

} // namespace
