// Window positions survive "Exit + Save Config" and the next start.

#include "program_fixture.h"

#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "tickets/config.h"
#include "ui/application.h"

#include <QFile>

namespace {

class PositionsTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig({QStringLiteral("[show]"), QStringLiteral("positions=1")});
        QFile sample(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"));
        ASSERT_TRUE(sample.copy(path(QStringLiteral("tessaro.src"))));
    }
};

TEST_F(PositionsTest, ExitSaveConfigKeepsWherePlacedWindowsStand)
{
    settle();
    main()->keepPositionsClick(); // off: every window records where the user put it
    ASSERT_FALSE(st().keepPos);
    wd().Lottvx[7]->move(510, 333);
    wd().Lottwx->move(620, 40);
    main()->move(12, 34);
    main()->moveWindows();
    main()->keepPositionsClick(); // on again, so that the positions are saved
    main()->ExitSaveConfig->trigger();
    ASSERT_TRUE(ui::Application::instance().terminated());

    lotto::destroyWindows();
    startProgram();
    EXPECT_EQ(st().posx[7], 510);
    EXPECT_EQ(st().posy[7], 333);
    EXPECT_EQ(st().mainx, 12);
    settle();
    EXPECT_EQ(wd().Lottvx[7]->left(), 510);
    EXPECT_EQ(wd().Lottvx[7]->top(), 333);
    EXPECT_EQ(wd().Lottwx->left(), 620);
    EXPECT_EQ(wd().Lottwx->top(), 40);
    EXPECT_EQ(main()->left(), 12);
}

} // namespace
