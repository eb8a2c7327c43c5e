// The tick scheduler: its cycle, the pause rule and the order of its phases.

#include "program_fixture.h"

#include "systems/lottovx.h"
#include "systems/lottowx.h"

#include <QApplication>
#include <QFile>

namespace {

class SchedulerTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        dialogs.answers.clear();
    }
};

TEST_F(SchedulerTest, ACycleIsSixteenPhasesAndAClosingTick)
{
    EXPECT_EQ(st().phase, 0);
    tick(16);
    EXPECT_EQ(st().phase, 16);
    EXPECT_EQ(st().cycles, 0);
    tick();
    EXPECT_EQ(st().phase, 0);
    EXPECT_EQ(st().cycles, 1);
}

TEST_F(SchedulerTest, PausedTicksDoNotAdvance)
{
    tick(3);
    st().pause = true;
    tick(50);
    EXPECT_EQ(st().phase, 3);
    st().pause = false;
    tick();
    EXPECT_EQ(st().phase, 4);
}

TEST_F(SchedulerTest, ADialogPausesTheSchedulerWhileItIsOpen)
{
    int phaseInside = -1;
    bool pauseInside = false;
    dialogs.whileOpen = [&] {
        pauseInside = st().pause;
        const int before = st().phase;
        tick(5); // the platform keeps delivering timer events
        phaseInside = st().phase - before;
    };
    ui::messageDlg(QStringLiteral("x"), ui::MsgType::Confirmation, ui::Yes | ui::No);
    EXPECT_TRUE(pauseInside);
    EXPECT_EQ(phaseInside, 0);
    EXPECT_FALSE(st().pause);
}

TEST_F(SchedulerTest, BuildRunPassesKindsWithoutRowsAndEndsBusy)
{
    settle();
    EXPECT_EQ(st().vxstep, 0);
    EXPECT_EQ(st().wxstep, 0);
    EXPECT_FALSE(st().busy);
    EXPECT_EQ(st().aktkind, 14);
}

TEST_F(SchedulerTest, NoTicketsAsksOnceForTheSampleFile)
{
    settle();
    int asked = 0;
    for (const auto &r : dialogs.log)
        asked += r.text.contains(QStringLiteral("Muster-Quellfile")) ? 1 : 0;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(st().scheinAnz, -1);
    cycles(5);
    asked = 0;
    for (const auto &r : dialogs.log)
        asked += r.text.contains(QStringLiteral("Muster-Quellfile")) ? 1 : 0;
    EXPECT_EQ(asked, 1);
}

TEST_F(SchedulerTest, ResetRequestedMidCycleRunsInPhaseSevenBeforePhaseTen)
{
    settle();
    tick(12); // somewhere in the middle of a cycle
    // What the reset button does: request the rebuild and restart the cycle at phase 1.
    st().rebuilding = true;
    st().phase = 1;
    st().redo = 100;
    tick(5); // phases 2..6
    EXPECT_EQ(st().redo, 100);
    tick(); // phase 7
    EXPECT_EQ(st().redo, 1);
    tick(3); // phases 8..10
    EXPECT_EQ(st().redo, -1);
    EXPECT_EQ(st().blink, 1);
    main()->backwardPanel->setColor(lotto::color::yellow);
    finishCycle();
    tick(9); // phase 9 of the next cycle restores the button panels
    EXPECT_EQ(main()->backwardPanel->color(), lotto::color::btnFace);
    EXPECT_EQ(st().blink, 0);
}

TEST_F(SchedulerTest, BlinkCountsDownOncePerCycle)
{
    settle();
    st().blink = 6;
    main()->forwardPanel->setColor(lotto::color::red);
    cycles(5);
    EXPECT_EQ(st().blink, 1);
    EXPECT_EQ(main()->forwardPanel->color(), lotto::color::red);
    cycles(1);
    EXPECT_EQ(main()->forwardPanel->color(), lotto::color::btnFace);
}

TEST_F(SchedulerTest, MenuItemsFollowTheTicketFile)
{
    settle();
    st().srcfile = path(QStringLiteral("tessaro.src"));
    cycles(1);
    EXPECT_TRUE(main()->WriteSRCTemplate1->visible());
    EXPECT_FALSE(main()->EditSRCFile1->visible());
    QFile f(st().srcfile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    st().archivOn = true;
    cycles(1);
    EXPECT_FALSE(main()->WriteSRCTemplate1->visible());
    EXPECT_TRUE(main()->EditSRCFile1->visible());
    EXPECT_TRUE(main()->ExitSaveAll->visible());
}

TEST_F(SchedulerTest, MoveWindowsWaitsForTheBuildRun)
{
    st().vxstep = 1;
    st().keepPos = false;
    main()->move(123, 77);
    main()->moveWindows();
    EXPECT_NE(st().mainx, 123);
    st().vxstep = 0;
    st().wxstep = 2;
    main()->moveWindows();
    EXPECT_NE(st().mainx, 123);
    st().wxstep = 0;
    main()->moveWindows();
    EXPECT_EQ(st().mainx, 123);
    EXPECT_EQ(st().mainy, 77);
}

// The sample's tickets: windows of the kinds 6 to 9 and VEW.
class GroupMoveTest : public SchedulerTest {
protected:
    void prepare() override
    {
        writeConfig();
        QFile sample(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"));
        ASSERT_TRUE(sample.copy(path(QStringLiteral("tessaro.src"))));
    }
};

TEST_F(GroupMoveTest, WithKeepPosOffEveryWindowRecordsItsPlace)
{
    settle();
    // The first group move after the build settles the default places and gives each window
    // the height it was placed with; settle() may end a few cycles before the scheduler's own
    // move runs (the build is sliced by time), so that move is made here, before the change.
    main()->moveWindows();
    st().keepPos = false;
    wd().Lottvx[7]->move(400, 410);
    wd().Lottvx[7]->setHeight(333);
    main()->moveWindows();
    EXPECT_EQ(st().posx[7], 400);
    EXPECT_EQ(st().posy[7], 410);
    EXPECT_EQ(st().height[7], 333);
    EXPECT_EQ(st().posx[8], wd().Lottvx[8]->left()) << "others stay where they are";
}

TEST_F(GroupMoveTest, DraggingTheActiveWindowMovesTheOthersByTheSameOffset)
{
    settle();
    st().keepPos = true;
    main()->moveWindows(); // record where everything is
    TLottvx *w = wd().Lottvx[9];
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    if (!w->isActive())
        GTEST_SKIP() << "this platform gives no window the focus";
    const int x8 = wd().Lottvx[8]->left(), y8 = wd().Lottvx[8]->top();
    const int mx = main()->left(), my = main()->top();
    w->move(w->left() + 30, w->top() - 10); // the user drags it
    main()->moveWindows();
    EXPECT_EQ(wd().Lottvx[8]->left(), x8 + 30);
    EXPECT_EQ(wd().Lottvx[8]->top(), y8 - 10);
    EXPECT_EQ(main()->left(), mx + 30);
    EXPECT_EQ(main()->top(), my - 10);
    EXPECT_EQ(st().posx[9], w->left());
}

// Under load the window manager's reports of the places the program gave come late and out
// of order: such a report from the window the user just brought to the front is no drag.
TEST_F(GroupMoveTest, ALateReportOfAPlaceTheProgramGaveDragsNothing)
{
    lotto::setTaktUhr([] { return qint64(0); }); // the reports come within moments
    settle();
    st().keepPos = true;
    main()->moveWindows();
    main()->show();
    main()->activateWindow();
    QApplication::processEvents();
    if (!main()->isActive())
        GTEST_SKIP() << "this platform gives no window the focus";
    // The user drags the main window: the group follows, moved by the program.
    TLottvx *w = wd().Lottvx[9];
    const QPoint before = w->pos();
    main()->move(main()->pos() + QPoint(40, 25));
    main()->moveWindows();
    ASSERT_EQ(w->pos(), before + QPoint(40, 25));
    const QPoint mainAt = main()->pos(), at8 = wd().Lottvx[8]->pos(), at15 = wd().Lottwx->pos();

    // Window 9 comes to the front; the window manager's report of its old place comes after.
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(w->isActive());
    w->move(before);
    main()->moveWindows();
    EXPECT_EQ(main()->pos(), mainAt);
    EXPECT_EQ(wd().Lottvx[8]->pos(), at8);
    EXPECT_EQ(wd().Lottwx->pos(), at15);
    EXPECT_EQ(w->pos(), before + QPoint(40, 25)) << "put where the group move put it";
    EXPECT_EQ(QPoint(st().posx[9], st().posy[9]), before + QPoint(40, 25));

    // A drag of it by the user still drags the group.
    w->move(w->pos() + QPoint(30, -10));
    main()->moveWindows();
    EXPECT_EQ(main()->pos(), mainAt + QPoint(30, -10));
    EXPECT_EQ(wd().Lottvx[8]->pos(), at8 + QPoint(30, -10));
}

TEST_F(GroupMoveTest, AReportOfAnOldPlaceFromAnInactiveWindowPutsItBack)
{
    lotto::setTaktUhr([] { return qint64(0); });
    settle();
    st().keepPos = true;
    main()->moveWindows();
    TLottvx *w = wd().Lottvx[8];
    const QPoint placed = w->pos();
    // The user drags window 9; the program moves window 8 along.
    TLottvx *dragged = wd().Lottvx[9];
    dragged->show();
    dragged->activateWindow();
    QApplication::processEvents();
    if (!dragged->isActive())
        GTEST_SKIP() << "this platform gives no window the focus";
    dragged->move(dragged->pos() + QPoint(-20, 30));
    main()->moveWindows();
    ASSERT_EQ(w->pos(), placed + QPoint(-20, 30));
    // The report of window 8's old place comes late, while the user holds window 9 still.
    w->move(placed);
    main()->moveWindows();
    EXPECT_EQ(w->pos(), placed + QPoint(-20, 30));
    EXPECT_EQ(QPoint(st().posx[8], st().posy[8]), placed + QPoint(-20, 30));
    EXPECT_EQ(dragged->pos(), QPoint(st().posx[9], st().posy[9]));
}

TEST_F(SchedulerTest, MoveWindowsRunsEveryFifthCycle)
{
    settle();
    st().keepPos = false;
    while (st().cycles % 5 != 4)
        finishCycle();
    main()->move(211, 99);
    tick(16);
    EXPECT_NE(st().mainx, 211);
    tick(); // the closing tick of the fifth cycle
    EXPECT_EQ(st().mainx, 211);
}

TEST_F(SchedulerTest, ComputeBusyCountsTheKindsStillToCome)
{
    st().kindCount[9] = 4;
    st().gzix = 1;
    main()->computeBusy(1, 8);
    EXPECT_TRUE(st().busy);
    main()->computeBusy(1, 9);
    EXPECT_FALSE(st().busy);
    st().gzstep = 0;
    main()->computeBusy(2, 6);
    EXPECT_TRUE(st().busy);
    st().archivReplay = true;
    main()->computeBusy(2, 6);
    EXPECT_FALSE(st().busy);
    st().busy = true;
    main()->computeBusy(2, 0); // outside 1..15: unchanged
    EXPECT_TRUE(st().busy);
}

} // namespace
