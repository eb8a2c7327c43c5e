// The scheduler driven by its real timer: back to back while work is pending, the same
// phases in the same order, one per tick, and the same results as ticked by hand.

#include "program_fixture.h"

#include "ui/controls.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <vector>

namespace {

// Tickets of the kinds 6, 7, 8, 9 and 15.
class PacingTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig();
        QFile f(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        writeFile(QStringLiteral("tessaro.src"), QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")));
    }

    bool atRest() const
    {
        const auto &s = st();
        return s.gzstep == 0 && s.gzend <= s.gzix && s.redo < 0 && s.redoKind == 0 && s.vxstep == 0 && s.wxstep == 0
               && s.detstep == 0 && !s.rebuilding && s.scheinAnz != 0;
    }
    // Lets the timer drive the scheduler, recording the phase after every tick that ran one.
    void runTimer(const std::function<bool()> &done)
    {
        ui::Timer *timer = main()->Timer1;
        const auto tick = timer->onTimer;
        timer->onTimer = [this, tick] {
            const int before = st().phase;
            tick();
            if (st().phase != before)
                phases.push_back(st().phase);
        };
        timer->setEnabled(true);
        const QDeadlineTimer deadline(30000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        timer->setEnabled(false);
        timer->onTimer = tick;
        ASSERT_TRUE(done()) << "the scheduler did not come to rest";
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

    std::vector<int> phases;
};

const int drawing[] = {3, 8, 15, 22, 31, 49, 4};

TEST_F(PacingTest, TheTimerKeepsThePhaseOrderAndGivesTheSameCounts)
{
    // By hand, as every other test does.
    settle();
    for (int z : drawing) {
        wd().zahlPanel[z]->click();
        waitIdle();
    }
    const std::vector<int> byHand = counts();
    ASSERT_EQ(st().gzix, 7);

    lotto::destroyWindows();
    dialogs.clear();
    startProgram();
    runTimer([this] { return atRest(); });
    for (int z : drawing) {
        const quint64 waits = main()->Timer1->waits();
        wd().zahlPanel[z]->click();
        runTimer([this] { return atRest(); });
        // Clicked while the timer waited: at most the tick after the click waits.
        EXPECT_LE(main()->Timer1->waits() - waits, 2u) << "number " << z;
    }
    EXPECT_EQ(st().gzix, 7);
    EXPECT_EQ(counts(), byHand);
    ASSERT_GT(phases.size(), 17u * 11);
    for (size_t i = 1; i < phases.size(); ++i)
        ASSERT_EQ(phases[i], (phases[i - 1] + 1) % 17) << "tick " << i;
}

TEST_F(PacingTest, AtRestAndInADialogTheTimerWaits)
{
    settle();
    EXPECT_FALSE(main()->schedulerHasWork());
    wd().zahlPanel[7]->click();
    EXPECT_TRUE(main()->schedulerHasWork());
    st().pause = true; // a dialog is open: the ticks would do nothing
    EXPECT_FALSE(main()->schedulerHasWork());
    st().pause = false;
    waitIdle();
    EXPECT_FALSE(main()->schedulerHasWork());

    // An archive replay that waits for the user's next press waits with the timer.
    st().replayState = 2;
    EXPECT_FALSE(main()->schedulerHasWork());
    st().replayState = -2;
    EXPECT_TRUE(main()->schedulerHasWork());
    st().replayState = 0;
}

} // namespace
