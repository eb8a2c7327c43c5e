// The main menu's bar breaks into lines instead of hiding menus behind an extension button.

#include "ui/controls.h"
#include "ui/form.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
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

// The keys go through every menu of the bar, across its lines and around, as in a one-line
// bar; Alt and F10 open the first menu.
class MenuKeysTest : public MenuBarTest {
protected:
    void SetUp() override
    {
        MenuBarTest::SetUp();
        for (ui::MenuItem *m : menus) {
            items.push_back(form.mainMenu()->addItem(m, QStringLiteral("eins")));
            form.mainMenu()->addItem(m, QStringLiteral("zwei"));
        }
        for (ui::MenuItem *i : items)
            i->onClick = [this, i] { ran.push_back(i); };
        // Room for the first four captions only: "Archiv" stands alone on the second line.
        setWidth(2000);
        setWidth(rectOf(menus[3]).right() + 10);
        ASSERT_EQ(bar()->lineCount(), 2);
        form.activateWindow();
        form.canvasWidget()->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (QWidget *p = QApplication::activePopupWidget())
            p->close();
        MenuBarTest::TearDown();
    }
    QMenu *menuOf(size_t i) { return form.mainMenu()->menuOf(menus[i]); }
    // Which menu is open, by its index; -1 for none.
    int open()
    {
        QApplication::processEvents();
        for (size_t i = 0; i < menus.size(); ++i)
            if (menuOf(i)->isVisible())
                return int(i);
        return -1;
    }
    void key(Qt::Key k)
    {
        QWidget *to = QApplication::activePopupWidget();
        QTest::keyClick(to ? to : form.canvasWidget(), k);
        QApplication::processEvents();
    }
    std::vector<ui::MenuItem *> items; // the first item of each menu
    std::vector<ui::MenuItem *> ran;
};

TEST_F(MenuKeysTest, AltOpensTheFirstMenuAndTheArrowsGoThroughAllLinesAndAround)
{
    key(Qt::Key_Alt);
    EXPECT_EQ(open(), 0) << "Alt opens Anwendung";
    std::vector<int> right;
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Right);
        right.push_back(open());
    }
    EXPECT_EQ(right, (std::vector<int>{1, 2, 3, 4, 0}));
    std::vector<int> left;
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Left);
        left.push_back(open());
    }
    EXPECT_EQ(left, (std::vector<int>{4, 3, 2, 1, 0}));
    key(Qt::Key_Escape);
    EXPECT_EQ(open(), -1);
    EXPECT_TRUE(ran.empty());

    key(Qt::Key_F10);
    EXPECT_EQ(open(), 0) << "F10 as Alt";
}

TEST_F(MenuKeysTest, AHiddenMenuIsPassedOver)
{
    menus[4]->setVisible(false);
    QApplication::processEvents();
    key(Qt::Key_F10);
    key(Qt::Key_Left);
    EXPECT_EQ(open(), 3) << "from the first menu around to the last shown";
    key(Qt::Key_Right);
    EXPECT_EQ(open(), 0);
}

TEST_F(MenuKeysTest, AltWithAnotherKeyOpensNothing)
{
    QTest::keyPress(form.canvasWidget(), Qt::Key_Alt);
    QTest::keyClick(form.canvasWidget(), Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(form.canvasWidget(), Qt::Key_Alt);
    EXPECT_EQ(open(), -1);
}

// A menu opened by a key has its first item chosen, Enter runs it; a guarded menu has none,
// and Enter runs nothing until an item is chosen.
TEST_F(MenuKeysTest, EnterRunsOnlyAChosenItemOfAGuardedMenu)
{
    bar()->setGuarded(menuOf(0), true);
    key(Qt::Key_Alt);
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(menuOf(0)->activeAction(), nullptr);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_TRUE(ran.empty()) << "Enter chose nothing";
    EXPECT_EQ(open(), 0);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(ran, std::vector<ui::MenuItem *>{items[0]});

    ran.clear();
    key(Qt::Key_Alt);
    key(Qt::Key_Left); // Archiv, on the second line
    ASSERT_EQ(open(), 4);
    EXPECT_EQ(menuOf(4)->activeAction(), items[4]->action());
    key(Qt::Key_Return);
    EXPECT_EQ(ran, std::vector<ui::MenuItem *>{items[4]});
}

} // namespace
