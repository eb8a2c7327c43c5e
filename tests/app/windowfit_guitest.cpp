// Every window fits on the screen and leaves the number grid free; the main window scrolls
// and its menu bar shows every menu.

#include "program_fixture.h"

#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "ui/application.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>

#include <map>

namespace {

// Numbers up to 14 pick from Lottvx, and 15, the highest number the tests pass, gives the single
// Lottwx. Both pointers are cast to their common base because the two branches of the conditional
// must have one type.
SystemWindow *windowOf(int k)
{
    auto &wd = lotto::widgets();
    return k <= 14 ? static_cast<SystemWindow *>(wd.Lottvx[k]) : static_cast<SystemWindow *>(wd.Lottwx);
}

// QRect counts whole pixels, so right() and bottom() name the last pixel inside: a window at top
// 100 with height 150 has bottom 249. That is why the tests compare bottom edges with screenH - 1.
QRect frameOf(const ui::Form &w) { return {w.left(), w.top(), w.width(), w.height()}; }

// One game of every kind: ten system windows.
class EveryKindTest : public ProgramTest {
protected:
    // One normal ticket, one system ticket with the full systems 6 aus 7 to 6 aus 14 and one VEW
    // system together give rows to the windows 6 to 15, over which the tests loop.
    void prepare() override
    {
        writeConfig();
        QStringList lines{QStringLiteral("[schein-1]"),  QStringLiteral("typ=normal"),
                          QStringLiteral("name=n"),      QStringLiteral("spiel-1=1 2 3 4 5 6"),
                          QStringLiteral("losnummer=1"), QStringLiteral("[schein-2]"),
                          QStringLiteral("typ=system"),  QStringLiteral("name=s")};
        for (int n = 7; n <= 14; ++n) {
            QStringList numbers;
            for (int z = 1; z <= n; ++z)
                numbers << QString::number(z);
            // For n = 7 this gives "spiel-1-vollsystem-6aus7=1 2 3 4 5 6 7". All the systems carry
            // spiel-1, so the keys differ by the system's name alone.
            lines << QStringLiteral("spiel-1-vollsystem-6aus%1=%2").arg(n).arg(numbers.join(QLatin1Char(' ')));
        }
        lines << QStringLiteral("spiel-1-vew-system-22=1 2 3 4 5 6 7 8 9 10 11 12") << QStringLiteral("losnummer=2");
        writeFile(QStringLiteral("tessaro.src"), lines);
    }
    // The start-up is over and the windows have been recorded where they stand. The main
    // window shows first, as in the program.
    void startUp()
    {
        main()->show();
        settle();
        waitIdle();
        cycles(5);
    }
    // The rectangles are copied out under their window numbers, so the map stays valid after the
    // windows it was taken from have been destroyed.
    std::map<int, QRect> frames() const
    {
        std::map<int, QRect> out;
        for (int k = 6; k <= 15; ++k)
            out[k] = frameOf(*windowOf(k));
        return out;
    }
};

TEST_F(EveryKindTest, AFirstStartLeavesTheGridFreeAndExitSaveConfigKeepsTheLayout)
{
    startUp();
    const QRect screen(0, 0, st().screenW, st().screenH);
    const QRect grid = main()->screenRectOf(*main()->gezpanel);
    // If the grid lay outside the screen, the overlap check below would pass for any window on the
    // screen and prove nothing.
    ASSERT_TRUE(screen.contains(grid));
    for (int k = 6; k <= 15; ++k) {
        SCOPED_TRACE(k);
        SystemWindow *w = windowOf(k);
        ASSERT_TRUE(w->isVisible());
        const QRect f = frameOf(*w);
        EXPECT_TRUE(screen.contains(f)) << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
        EXPECT_FALSE(f.intersects(grid));
        // The configuration's values are where the window stands.
        EXPECT_EQ(QPoint(st().posx[k], st().posy[k]), f.topLeft());
        EXPECT_EQ(st().height[k], f.height());
    }

    // The frames must be taken before the exit, because destroyWindows ends the windows they are
    // read from. The second start in the same process then has to arrive at the same ten
    // rectangles, height included.
    const std::map<int, QRect> first = frames();
    main()->ExitSaveConfig->trigger();
    ASSERT_TRUE(ui::Application::instance().terminated());
    lotto::destroyWindows();
    startProgram();
    startUp();
    for (int k = 6; k <= 15; ++k) {
        SCOPED_TRACE(k);
        const QRect f = frameOf(*windowOf(k));
        EXPECT_EQ(f, first.at(k)) << f.x() << "," << f.y() << " " << f.width() << "x" << f.height() << " was "
                                  << first.at(k).height();
    }
}

TEST_F(EveryKindTest, ARebuildKeepsEveryFrameOnTheScreen)
{
    startUp();
    main()->resetbtnClick();
    waitIdle();
    for (int k = 6; k <= 15; ++k) {
        SCOPED_TRACE(k);
        const QRect f = frameOf(*windowOf(k));
        // Here the lower edge is what counts: a window whose last row is the screen's last row,
        // screenH - 1, still passes.
        EXPECT_LE(f.bottom(), st().screenH - 1);
    }
}

// The build gives a system window the height of all its rows, and the placement cuts it to
// the room below its top. Under load the window manager's report of the first size comes
// after the second: the window gets the height it was placed with again, its frame inside
// the screen.
TEST_F(EveryKindTest, ALateReportOfTheBuiltHeightIsUndone)
{
    lotto::setTaktUhr([] { return qint64(0); }); // the report comes within moments
    startUp();
    // A window whose rows take more than the room below its top.
    int k = 6;
    while (k <= 15 && std::min(windowOf(k)->tipppanel->bottom(), windowOf(k)->maximumHeight()) <= windowOf(k)->height())
        ++k;
    ASSERT_LE(k, 15) << "no window was cut";
    SCOPED_TRACE(k);
    SystemWindow *w = windowOf(k);
    const QSize placed = w->size();
    const int built = std::min(w->tipppanel->bottom(), w->maximumHeight());
    w->resize(placed.width(), built); // the late report
    ASSERT_GT(frameOf(*w).bottom(), st().screenH - 1);
    main()->moveWindows();
    EXPECT_EQ(w->size(), placed);
    EXPECT_LE(frameOf(*w).bottom(), st().screenH - 1);
    EXPECT_EQ(st().height[k], frameOf(*w).height());

    // A height the user gives it stays.
    w->setHeight(placed.height() - 40);
    main()->moveWindows();
    EXPECT_EQ(w->height(), placed.height() - 40);
}

// Saved places: one on the screen, one wholly below and left of it.
class SavedPlacesTest : public ProgramTest {
protected:
    void prepare() override
    {
        // Window 7 is saved far to the left of the screen and far below it, window 8 at a visible
        // place with a height of its own. No height is given for window 7.
        writeConfig({QStringLiteral("[intern]"), QStringLiteral("vx7posx=-3000"), QStringLiteral("vx7posy=5000"),
                     QStringLiteral("vx8posx=300"), QStringLiteral("vx8posy=100"), QStringLiteral("vx8height=150")});
        QFile sample(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"));
        // QFile::copy does not overwrite, so this also requires that no ticket file exists yet in
        // the test's directory.
        ASSERT_TRUE(sample.copy(path(QStringLiteral("tessaro.src"))));
    }
};

TEST_F(SavedPlacesTest, AreKeptUnlessWhollyOffTheScreen)
{
    main()->show();
    settle();
    waitIdle();
    cycles(5);
    const QRect screen(0, 0, st().screenW, st().screenH);
    const QRect eight = frameOf(*wd().Lottvx[8]);
    EXPECT_EQ(eight.topLeft(), QPoint(300, 100)) << "kept, even over the main window";
    EXPECT_EQ(eight.height(), 150);
    const QRect seven = frameOf(*wd().Lottvx[7]);
    EXPECT_TRUE(screen.contains(seven)) << seven.x() << "," << seven.y();
    // Each direction is corrected by itself: left goes from -3000 to 0, and top from 5000 to
    // screenH minus the window's height, which puts the bottom edge on the screen's last row.
    EXPECT_EQ(seven.left(), 0) << "moved only as far as needed";
    EXPECT_EQ(seven.bottom(), screen.bottom());
    // The state must hold the corrected place, no longer the -3000 and 5000 read from the
    // configuration.
    EXPECT_EQ(QPoint(st().posx[7], st().posy[7]), seven.topLeft());
}

// The sample's tickets: no rows of Vollsystem 6 aus 10 to 14.
class SampleTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig({QStringLiteral("archiv=1")});
        QFile sample(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"));
        ASSERT_TRUE(sample.copy(path(QStringLiteral("tessaro.src"))));
    }
};

TEST_F(SampleTest, WindowsWithoutRowsKeepTheirUnsavedPlace)
{
    settle();
    waitIdle();
    st().keepPos = false; // every window records where it stands
    main()->moveWindows();
    // These are the windows of Vollsystem 6 aus 10 to 14, which have no rows in the sample.
    // Position and height still being 0 shows that moveWindows passed them over.
    for (int k = 10; k <= 14; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(st().posx[k], 0);
        EXPECT_EQ(st().posy[k], 0);
        EXPECT_EQ(st().height[k], 0);
    }
    // Without this counter-check the zeros above would also appear if moveWindows had recorded
    // nothing at all.
    EXPECT_EQ(st().posx[7], wd().Lottvx[7]->left()) << "a window with rows records its place";
}

TEST_F(SampleTest, TheMenuBarShowsEveryMenuAtTheWindowsWidth)
{
    settle();
    main()->show();
    QApplication::processEvents();
    ASSERT_EQ(main()->clientWidth(), 450);
    ui::MenuBar *bar = main()->mainMenu()->bar();
    for (ui::MenuItem *m : {main()->File1, main()->filedat1, main()->Optionen1, main()->Hilfe1, main()->Archiv1}) {
        SCOPED_TRACE(m->caption().toStdString());
        const QRect r = bar->menuRect(main()->mainMenu()->menuOf(m));
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(bar->rect().contains(r));
    }
    // isVisibleTo asks about the button relative to the bar, so the answer does not depend on
    // whether the windows above the bar are shown.
    for (const QToolButton *b : bar->findChildren<QToolButton *>())
        EXPECT_FALSE(b->isVisibleTo(bar)) << "no extension button";
    // Nothing of the client area lies under the bar.
    EXPECT_GE(main()->centralWidget()->geometry().top(), bar->geometry().bottom() + 1);
    EXPECT_EQ(main()->clientHeight(), main()->centralWidget()->height());
    // The height follows the content: the client area ends 5 pixels below the panel with the
    // ticket lines.
    EXPECT_EQ(main()->clientHeight(), main()->scheinepanel->bottom() + 5);
}

// More tickets than the screen's height shows.
class SixtyTicketsTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig();
        QStringList lines;
        // Tickets are numbered from 1 without gaps, so the last of them is scheinZeile[60] in the
        // test below.
        for (int t = 1; t <= 60; ++t)
            lines << QStringLiteral("[schein-%1]").arg(t) << QStringLiteral("typ=normal")
                  << QStringLiteral("name=t%1").arg(t) << QStringLiteral("spiel-1=1 2 3 4 5 6")
                  << QStringLiteral("losnummer=%1").arg(t);
        writeFile(QStringLiteral("tessaro.src"), lines);
    }
};

TEST_F(SixtyTicketsTest, TheMainWindowScrollsToTheLastLine)
{
    settle();
    main()->show();
    QApplication::processEvents();
    ASSERT_EQ(st().scheinAnz, 60);
    const QRect frame = frameOf(*main());
    EXPECT_GE(frame.top(), 0);
    EXPECT_LE(frame.bottom(), st().screenH - 1) << "the window is capped by the screen";
    EXPECT_EQ(main()->maxHeight(), st().screenH - 50);

    main()->setVertScrollPos(main()->vertScrollMax());
    const QRect shown = main()->visibleContent();
    const QRect last = wd().scheinZeile[60]->absoluteRect();
    EXPECT_TRUE(shown.contains(last)) << "line 60 at " << last.top() << ", shown " << shown.top() << ".."
                                      << shown.bottom();
    // The scroll bar stands beside the lines, not over them.
    EXPECT_LE(main()->scheinepanel->absoluteRect().right(), shown.right());
}

} // namespace
