// The main menu's bar breaks into lines instead of hiding menus behind an extension button.

#include "ui/controls.h"
#include "ui/form.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The main window's menus, captions with their blanks.
const char *const captions[] = {"Anwendung          ", "FileData           ", "Optionen        ", "Hilfe          ",
                                "Archiv"};

// Serves both the tests run per width and a plain TEST_F; the latter has no parameter and must not
// call GetParam().
class MenuBarTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // Keeps menus in the order of captions, so one index serves both and menus[4] is "Archiv".
        for (const char *c : captions)
            menus.push_back(form.mainMenu()->addMenu(QString::fromLatin1(c)));
        form.setClientHeight(100);
        form.show();
    }
    void setWidth(int w)
    {
        form.setClientWidth(w);
        // Handles the pending resize and layout events, so that rectangles read afterwards belong
        // to the new width.
        QApplication::processEvents();
    }
    ui::MenuBar *bar() { return form.mainMenu()->bar(); }
    QRect rectOf(ui::MenuItem *m) { return bar()->menuRect(form.mainMenu()->menuOf(m)); }
    bool extensionShows()
    {
        // Qt creates this button inside a QMenuBar and may keep it hidden, so finding it is not
        // enough. The search is recursive and reaches nested menu bars.
        for (const QToolButton *b : bar()->findChildren<QToolButton *>())
            if (b->objectName() == QLatin1String("qt_menubar_ext_button") && b->isVisibleTo(bar()))
                return true;
        return false;
    }

    ui::Form form{QStringLiteral("menuform")};
    std::vector<ui::MenuItem *> menus;
};

TEST_P(MenuBarTest, EveryMenuShowsInsideTheBar)
{
    setWidth(GetParam());
    EXPECT_FALSE(extensionShows());
    const QRect inside = bar()->rect();
    for (size_t i = 0; i < menus.size(); ++i) {
        SCOPED_TRACE(captions[i]);
        const QRect r = rectOf(menus[i]);
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(inside.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        // Comparing only with earlier menus covers each pair once.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(r.intersects(rectOf(menus[j])));
        // The trailing blanks must survive the breaking into lines.
        EXPECT_EQ(menus[i]->caption(), QString::fromLatin1(captions[i]));
    }
    // The client area begins below the bar and is as tall as the form says.
    QWidget *client = form.centralWidget();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1.
    EXPECT_GE(client->geometry().top(), bar()->geometry().bottom() + 1);
    EXPECT_EQ(client->height(), form.clientHeight());
    EXPECT_EQ(bar()->height(), bar()->lineCount() * bar()->findChild<QMenuBar *>()->heightForWidth(GetParam()));
}

// 2000 is the width at which the next test finds all menus on one line.
INSTANTIATE_TEST_SUITE_P(Widths, MenuBarTest, ::testing::Values(450, 300, 2000));

TEST_F(MenuBarTest, AMenuThatDoesNotFitOpensALineAndAHiddenOneTakesNone)
{
    // Starts on one line so that the fourth menu's right edge can be measured there; that edge
    // plus 10 pixels then becomes the narrow width.
    setWidth(2000);
    EXPECT_EQ(bar()->lineCount(), 1);
    // Kept for the end, where hiding the fifth menu must give back exactly this height.
    const int oneLine = form.clientHeight();
    // Room for the first four captions only.
    setWidth(rectOf(menus[3]).right() + 10);
    EXPECT_EQ(bar()->lineCount(), 2);
    EXPECT_GT(rectOf(menus[4]).top(), rectOf(menus[0]).bottom()) << "Archiv opens the second line";
    EXPECT_EQ(rectOf(menus[4]).left(), rectOf(menus[0]).left());
    EXPECT_LT(form.clientHeight(), oneLine) << "the client area begins below the taller bar";

    menus[4]->setVisible(false);
    // The bar's new line count and the client height are read only after the events caused by
    // hiding have run.
    QApplication::processEvents();
    EXPECT_EQ(bar()->lineCount(), 1);
    EXPECT_TRUE(rectOf(menus[4]).isEmpty());
    EXPECT_EQ(form.clientHeight(), oneLine) << "the client area takes the freed line";
    EXPECT_FALSE(extensionShows());
}

} // namespace
