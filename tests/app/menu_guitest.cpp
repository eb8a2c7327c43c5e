// The smaller controls of the main window: options, the details check boxes, the busy
// indicator's neighbour.

#include "program_fixture.h"

#include "systems/lottovx.h"

namespace {

// Drives the options menu, the details check boxes and the label next to the busy indicator, and
// checks which requests they leave in the state. A details click that is accepted sets detstep,
// and the following cycles create or show the cells; a refused one leaves detstep at 0. Tests set
// fields such as busy or gzstep directly to imitate running work. The second fixture starts with
// other details switched on and follows them through a reset.
class MenuTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig({QStringLiteral("[show]"), QStringLiteral("details=6")}); // nothing blocked
        // Rows of the kinds 14 and 9 exist and none of kind 10, which the tests of the silver box
        // and of the busy state depend on.
        writeFile(QStringLiteral("tessaro.src"),
                  {QStringLiteral("[schein-1]"), QStringLiteral("typ=system"),
                   QStringLiteral("spiel-1-vollsystem-6aus14=1 2 3 4 5 6 7 8 9 10 11 12 13 14"),
                   QStringLiteral("spiel-1-vollsystem-6aus9=1 2 3 4 5 6 7 8 9"), QStringLiteral("losnummer=1")});
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        settle();
        dialogs.clear();
    }
};

TEST_F(MenuTest, SortierenSortsAtOnceAndOffDoesNotUnsort)
{
    const int numbers[] = {40, 3, 17, 25, 12, 8};
    for (int i = 1; i <= 6; ++i)
        st().gezogen[i] = numbers[i - 1];
    // Six numbers count as drawn, without any evaluation. Switching the option on must sort them
    // at once to 3, 8, 12, 17, 25, 40; switching it off keeps that order.
    st().gzix = 6;
    main()->Sortieren->trigger();
    EXPECT_TRUE(st().sortOn);
    EXPECT_EQ(st().gezogen[1], 3);
    EXPECT_EQ(st().gezogen[6], 40);
    main()->Sortieren->trigger();
    EXPECT_FALSE(st().sortOn);
    EXPECT_EQ(st().gezogen[1], 3);
}

TEST_F(MenuTest, DetailsOfVollsystem14AskFirstAndCancelUndoesTheClick)
{
    ASSERT_TRUE(main()->details14->enabled());
    dialogs.answers = {ui::Cancel};
    main()->details14->simulateClick();
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_TRUE(
        dialogs.log[0].text.startsWith(QStringLiteral("Detaildarstellung für Vollsystem 14 wurde angestossen.")));
    EXPECT_EQ(dialogs.log[0].buttons, ui::Ignore | ui::Cancel);
    EXPECT_FALSE(main()->details14->checked());
    EXPECT_EQ(st().detstep, 0);

    dialogs.answers = {ui::Ignore};
    main()->details14->simulateClick();
    EXPECT_EQ(st().detstep, 114);
    // The details are built over several cycles. The limit of five makes a build that gets stuck
    // fail the checks below instead of looping forever.
    for (int i = 0; i < 5 && st().detstep > 0; ++i)
        finishCycle();
    EXPECT_TRUE(st().detailsShown[14]);
    EXPECT_TRUE(wd().Lottvx[14]->tippZelle[1]->visible());
    EXPECT_FALSE(st().busy);
    EXPECT_FALSE(st().rebuilding);
}

TEST_F(MenuTest, ASilverBoxStaysUncheckedAndOnlyStopsTheEvaluation)
{
    ui::CheckBox *box = main()->details10; // no rows of kind 10
    ASSERT_EQ(box->color(), lotto::color::silver);
    // The box is enabled by force so that the click reaches its handler. The value in gzstep
    // imitates an evaluation under way, which the click ends without asking for details.
    box->box()->setEnabled(true);
    st().gzstep = 4;
    box->simulateClick();
    EXPECT_FALSE(box->checked());
    EXPECT_EQ(st().gzstep, 0);
    EXPECT_EQ(st().detstep, 0);
}

TEST_F(MenuTest, DetailsClicksWaitWhileBusy)
{
    main()->details9->box()->setEnabled(true);
    // Kind 9 has rows, so busy is what holds the request back here.
    st().busy = true;
    main()->details9->simulateClick();
    EXPECT_EQ(st().detstep, 0);
}

// Details switched on in this run, and a reset after which the configuration decides again.
class ResetDetailsTest : public ProgramTest {
protected:
    void prepare() override
    {
        // With this setting details13 starts checked and details8 does not, which gives the reset
        // one box to keep and one to clear.
        writeConfig({QStringLiteral("[show]"), QStringLiteral("details=6d")});
        writeFile(QStringLiteral("tessaro.src"),
                  {QStringLiteral("[schein-1]"), QStringLiteral("typ=system"),
                   QStringLiteral("spiel-1-vollsystem-6aus8=1 2 3 4 5 6 7 8"),
                   QStringLiteral("spiel-1-vollsystem-6aus13=1 2 3 4 5 6 7 8 9 10 11 12 13"),
                   QStringLiteral("losnummer=1")});
    }
    void SetUp() override
    {
        ProgramTest::SetUp(); // the question for Vollsystem 13 is closed: its details stay on
        settle();
        dialogs.clear();
    }
    // True as soon as one cell is visible. Places without a cell are skipped, but the window of
    // kind k itself must exist.
    bool cellsOnShow(int k) const
    {
        const SystemWindow *w = wd().Lottvx[k];
        for (int i = 1; i <= w->tippAnz(); ++i)
            if (w->tippZelle[i] && w->tippZelle[i]->visible())
                return true;
        return false;
    }
    void reset()
    {
        // The click merely requests the rebuild, so the boxes and cells can be judged after the
        // wait.
        main()->resetbtn->simulateClick();
        waitIdle();
    }
};

TEST_F(ResetDetailsTest, TheCellsOfABoxTheResetUnchecksGo)
{
    // Details 8 comes from the user's click alone. The reset reads the configuration again, so the
    // box is unchecked and its cells have to disappear with it.
    main()->details8->simulateClick();
    waitIdle();
    ASSERT_TRUE(cellsOnShow(8));
    reset();
    EXPECT_FALSE(main()->details8->checked()) << "not in the configuration";
    EXPECT_FALSE(cellsOnShow(8));
    EXPECT_TRUE(cellsOnShow(13)) << "still in the configuration";
}

TEST_F(ResetDetailsTest, TheCellsGoWhenTheQuestionAfterTheResetTakesTheSettingBack)
{
    ASSERT_TRUE(main()->details13->checked());
    ASSERT_TRUE(cellsOnShow(13));
    // Ok is the answer that takes the setting back. The reset asks again about Vollsystem 13, and
    // afterwards the box is unchecked and disabled and its cells are gone.
    dialogs.answers = {ui::Ok};
    reset();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Detaildarstellung für Vollsystem 13 ist eingestellt.")));
    EXPECT_FALSE(main()->details13->checked());
    EXPECT_FALSE(main()->details13->enabled());
    EXPECT_FALSE(cellsOnShow(13));
}

TEST_F(MenuTest, TheLabelBesideTheBusyIndicatorClearsBusy)
{
    st().busy = true;
    // The middle button must change nothing; the right one clears busy.
    wd().gwklLabel[10]->mouseUp(ui::MouseButton::Middle, 0, 1, 1);
    EXPECT_TRUE(st().busy);
    wd().gwklLabel[10]->mouseUp(ui::MouseButton::Right, 0, 1, 1);
    EXPECT_FALSE(st().busy);
}

} // namespace
