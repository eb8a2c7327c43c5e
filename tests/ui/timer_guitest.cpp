// The timer ticks back to back while work is pending, handles events between its ticks and
// waits its interval when idle.

#include "ui/controls.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        timer.setInterval(2);
        timer.onTimer = [this] {
            ++ticks;
            if (work > 0)
                --work;
            if (ticks == 10) { // as a rebuild does in the middle of the work
                timer.setEnabled(false);
                timer.setEnabled(true);
            }
        };
        timer.hasWork = [this] { return work > 0; };
    }
    void TearDown() override { ui::Timer::setBackToBack(true); }

    template <typename Done>
    void runUntil(Done done)
    {
        const QDeadlineTimer deadline(20000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        timer.setEnabled(false);
    }

    ui::Timer timer;
    int work = 0;
    quint64 ticks = 0;
};

TEST_F(TimerTest, TicksBackToBackWhileThereIsWorkAndWaitsWhenIdle)
{
    work = 50;
    timer.setEnabled(true);
    runUntil([&] { return ticks >= 60; });
    EXPECT_EQ(work, 0);
    EXPECT_EQ(timer.ticks(), ticks);
    // The work's 50 ticks followed at once (there was work when it started); idle, every
    // tick waits.
    EXPECT_EQ(timer.waits(), ticks - 50);
}

TEST_F(TimerTest, EventsAreHandledBetweenBackToBackTicks)
{
    work = 1 << 30; // more than any test waits for
    bool handled = false;
    timer.onTimer = [&] {
        if (++ticks == 20) // an event that arrives while the work runs
            QMetaObject::invokeMethod(
                &timer,
                [&] {
                    handled = true;
                    work = 0;
                },
                Qt::QueuedConnection);
    };
    timer.setEnabled(true);
    runUntil([&] { return handled; });
    EXPECT_TRUE(handled);
    EXPECT_LT(ticks, 1000u);
    EXPECT_EQ(timer.waits(), 0u);
}

TEST_F(TimerTest, WithoutBackToBackEveryTickWaits)
{
    ui::Timer::setBackToBack(false);
    work = 20;
    timer.setEnabled(true);
    runUntil([&] { return ticks >= 25; });
    EXPECT_EQ(work, 0);
    EXPECT_EQ(timer.waits(), ticks);
}

// Told to wait for nothing, it ticks no more until woken; a wait it is told is kept.
TEST_F(TimerTest, SleepsWhenIdleWaitSaysSoUntilWoken)
{
    int idle = -1;
    timer.idleWait = [&] { return idle; };
    work = 5;
    timer.setEnabled(true);
    const QDeadlineTimer deadline(20000);
    while (!timer.sleeping() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(timer.sleeping());
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(work, 0);
    const quint64 asleep = ticks;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(ticks, asleep);

    idle = 0; // something needs a tick
    timer.wake();
    EXPECT_FALSE(timer.sleeping());
    runUntil([&] { return ticks >= asleep + 3; });
    EXPECT_GE(ticks, asleep + 3);

    idle = -1;
    timer.setEnabled(true);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.sleeping()) << "disabled is not asleep";
    timer.wake();
    EXPECT_FALSE(timer.enabled()) << "a disabled timer is not woken";
}

} // namespace
