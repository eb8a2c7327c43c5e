// Where the system windows go, for screens of several sizes: the placement rules alone,
// with the screen given, no window involved.

#include "app/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

using lotto::placement::fitHeight;
using lotto::placement::placeWindow;
using lotto::placement::Request;

// The main window of a first start at the screen's corner, with its number grid.
const QRect mainWindow(0, 0, 450, 420);
const QRect grid(113, 157, 319, 150);

bool onScreen(const QRect &r, QSize screen) { return QRect(QPoint(0, 0), screen).contains(r); }

// A request on a whole screen, without decoration (the sizes are frames).
Request request(QSize screen, const std::vector<QRect> &others, QSize size, std::optional<QPoint> saved)
{
    Request r;
    r.area = QRect(QPoint(0, 0), screen);
    r.main = mainWindow;
    r.keepFree = grid;
    r.others = others;
    r.size = size;
    r.saved = saved;
    return r;
}

// Places the windows one after another, as the build run does, each seeing the ones before.
std::vector<QRect> placeAll(QSize screen, const std::vector<QSize> &sizes)
{
    std::vector<QRect> placed;
    for (const QSize &size : sizes)
        placed.push_back(placeWindow(request(screen, placed, size, std::nullopt)));
    return placed;
}

struct ScreenCase {
    const char *name;
    QSize screen;
};

std::ostream &operator<<(std::ostream &os, const ScreenCase &c) { return os << c.name; }

class PlacementOnScreen : public ::testing::TestWithParam<ScreenCase> {};

// The sample ticket file's five windows (Normalsystem, 6 aus 7, 8, 9 and VEW; the VEW
// window as tall as the build lets it grow) fit side by side on every screen.
TEST_P(PlacementOnScreen, TheSampleWindowsCoverNeitherTheMainWindowNorEachOther)
{
    const QSize screen = GetParam().screen;
    const std::vector<QSize> sizes{{471, 160}, {465, 150}, {465, 90}, {465, 170}, {507, screen.height() - 100}};
    const std::vector<QRect> placed = placeAll(screen, sizes);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(onScreen(placed[i], screen)) << placed[i].x() << "," << placed[i].y();
        EXPECT_FALSE(placed[i].intersects(mainWindow));
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(placed[i].intersects(placed[j])) << "with window " << j;
    }
    EXPECT_EQ(placed[0].topLeft(), QPoint(450, 0)) << "the first goes right of the main window";
    EXPECT_EQ(placed[0].size(), sizes[0]);
}

// All ten windows, most of them taller than the free area: each frame stays on the screen,
// off the number grid and off the main window, and no window hides the left end of the
// title of one placed before it (and shown below it), so every window can be reached.
TEST_P(PlacementOnScreen, TenTallWindowsStayOnTheScreenAndOffTheGrid)
{
    const QSize screen = GetParam().screen;
    std::vector<QSize> sizes;
    for (int k = 6; k <= 14; ++k)
        sizes.emplace_back(465, std::min(60 * k, screen.height() - 100));
    sizes.emplace_back(507, screen.height() - 100);
    const std::vector<QRect> placed = placeAll(screen, sizes);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(onScreen(placed[i], screen))
            << placed[i].x() << "," << placed[i].y() << " " << placed[i].width() << "x" << placed[i].height();
        EXPECT_FALSE(placed[i].intersects(grid));
        EXPECT_FALSE(placed[i].intersects(mainWindow));
        EXPECT_GE(placed[i].height(), lotto::placement::minHeight);
        for (size_t j = 0; j < i; ++j) {
            const QRect handle(placed[j].topLeft(), QSize(lotto::placement::handleWidth, lotto::placement::titleStrip));
            const QRect covered = handle.intersected(placed[i]);
            EXPECT_LE(2 * covered.width() * covered.height(), handle.width() * handle.height())
                << "the title of window " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacementOnScreen,
                         ::testing::Values(ScreenCase{"1366x768", {1366, 768}}, ScreenCase{"1600x1000", {1600, 1000}},
                                           ScreenCase{"1920x1080", {1920, 1080}}),
                         [](const auto &info) { return std::string("s") + info.param.name; });

// A saved place is kept as it is (over the main window, partly off the screen), only a
// window wholly outside comes back onto the screen; its height ends at the lower edge.
struct SavedCase {
    const char *name;
    QPoint saved;
    QRect expected;
};

std::ostream &operator<<(std::ostream &os, const SavedCase &c) { return os << c.name; }

class SavedPlace : public ::testing::TestWithParam<SavedCase> {};

TEST_P(SavedPlace, IsKeptUnlessWhollyOutside)
{
    const SavedCase &c = GetParam();
    const Request r = request({1600, 1000}, {}, {465, 300}, c.saved);
    EXPECT_EQ(placeWindow(r), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Places, SavedPlace,
                         ::testing::Values(SavedCase{"inside", {700, 100}, {700, 100, 465, 300}},
                                           SavedCase{"overTheMainWindow", {120, 140}, {120, 140, 465, 300}},
                                           SavedCase{"partlyLeftOfTheScreen", {-300, 50}, {-300, 50, 465, 300}},
                                           SavedCase{"partlyBelowTheScreen", {900, 800}, {900, 800, 465, 200}},
                                           SavedCase{"whollyLeft", {-900, 200}, {0, 200, 465, 300}},
                                           SavedCase{"whollyRight", {2400, 200}, {1135, 200, 465, 300}},
                                           SavedCase{"whollyBelow", {500, 1300}, {500, 700, 465, 300}},
                                           SavedCase{"whollyAboveAndLeft", {-2000, -700}, {0, 0, 465, 300}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PlacementHeight, AWindowEndsAboveTheScreensLowerEdgeAndAboveTheMainWindowBelowIt)
{
    const QRect screen(0, 0, 1600, 1000);
    EXPECT_EQ(fitHeight(screen, mainWindow, {500, 300}, 465, 950), 700);
    EXPECT_EQ(fitHeight(screen, mainWindow, {500, 100}, 465, 400), 400) << "room enough";
    const QRect lowMain(0, 600, 450, 400);
    EXPECT_EQ(fitHeight(screen, lowMain, {100, 50}, 465, 900), 550) << "stands over the main window";
    EXPECT_EQ(fitHeight(screen, lowMain, {500, 50}, 465, 900), 900) << "beside it";
    EXPECT_EQ(fitHeight(screen, mainWindow, {500, 980}, 465, 400), lotto::placement::minHeight)
        << "never cut below the least height";
}

// What a window reports while the window manager frames the places the program gave it:
// the places themselves (late reports, out of order), or a place less the decoration (the
// window itself was put there, its frame above and left of it), never a place the user
// dragged it to.
struct EchoCase {
    const char *name;
    QPoint current;
    bool echo;
};

class FramingEcho : public ::testing::TestWithParam<EchoCase> {};

TEST_P(FramingEcho, TellsTheWindowManagersReportsFromTheUsersMove)
{
    // Placed at 1430,136 by the build, then at 1392,117 beside the others.
    const std::vector<QPoint> places{{1430, 136}, {1392, 117}};
    const QMargins openbox(1, 20, 1, 5);
    EXPECT_EQ(lotto::placement::framingEcho(GetParam().current, places, openbox), GetParam().echo);
}

INSTANTIATE_TEST_SUITE_P(Reports, FramingEcho,
                         ::testing::Values(EchoCase{"theLatestPlace", {1392, 117}, true},
                                           EchoCase{"anEarlierPlace", {1430, 136}, true},
                                           EchoCase{"theWindowAtThePlaceItsFrameAboveIt", {1391, 97}, true},
                                           EchoCase{"theEarlierPlaceLessTheFrame", {1429, 116}, true},
                                           EchoCase{"draggedByTheUser", {1422, 107}, false},
                                           EchoCase{"draggedByOnePixel", {1393, 117}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FramingEchoWithoutDecoration, OnlyThePlacesThemselves)
{
    const std::vector<QPoint> places{{0, 435}};
    EXPECT_TRUE(lotto::placement::framingEcho({0, 435}, places, QMargins()));
    EXPECT_FALSE(lotto::placement::framingEcho({-1, 415}, places, QMargins()));
    EXPECT_FALSE(lotto::placement::framingEcho({0, 435}, {}, QMargins(1, 20, 1, 5)));
}

} // namespace

namespace {

// --- every window of the largest ticket file, on screens with and without a task bar ----

// The decoration openbox gives every window: a one-pixel border, the title above, a grip
// below.
const QMargins decoration(1, 20, 1, 5);

struct AreaCase {
    const char *name;
    QRect area; // the screen less its task bar
};

std::ostream &operator<<(std::ostream &os, const AreaCase &c) { return os << c.name; }

// What the windows of one session get, in the order they open.
struct Session {
    QRect main, keepFree;
    std::vector<QRect> systemWindows; // kinds 6..15
    QRect archive, totals, help, details;
};

// The main window of the largest file (100 result lines) at the area's corner, as tall as
// its height limit lets it grow, and its number grid with the drawn-number row above it.
Session openEverything(const QRect &area)
{
    Session s;
    s.main = QRect(area.topLeft(), QSize(466, area.height() - 25));
    s.keepFree = QRect(area.topLeft() + QPoint(113, 130), QSize(319, 180));
    std::vector<QRect> open;
    auto place = [&](QSize size, int least, std::optional<QPoint> at = std::nullopt) {
        Request r;
        r.area = area;
        r.frame = decoration;
        r.main = s.main;
        r.keepFree = s.keepFree;
        r.others = open;
        r.size = size;
        r.least = least;
        r.at = at;
        const QRect f = placeWindow(r);
        open.push_back(f);
        return f;
    };
    // Every system window holds more rows than any screen shows; the build lets it ask
    // for the screen's height less 100.
    for (int k = 6; k <= 15; ++k) {
        const int width = k == 6 ? 471 : k == 15 ? 507 : 465;
        s.systemWindows.push_back(place({width, area.height() - 100}, lotto::placement::minHeight));
    }
    const int half = area.height() / 2;
    s.archive = place({661, 400}, 425);                                  // its least height, frame included
    s.totals = place({1900, 1000}, half);                                // as wide and tall as a year's tables ask
    s.help = place({720, 640}, half);                                    // its design size
    s.details = place({37, 90}, 0, area.bottomRight() - QPoint(10, 20)); // at the pointer
    return s;
}

class EveryWindow : public ::testing::TestWithParam<AreaCase> {};

TEST_P(EveryWindow, OpensInsideTheAreaAndOffTheGrid)
{
    const QRect area = GetParam().area;
    const Session s = openEverything(area);
    std::vector<std::pair<const char *, QRect>> all{
        {"archive", s.archive}, {"totals", s.totals}, {"help", s.help}, {"details", s.details}};
    for (size_t i = 0; i < s.systemWindows.size(); ++i)
        all.emplace_back("system window", s.systemWindows[i]);
    for (const auto &[name, f] : all) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(area.contains(f)) << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
        EXPECT_FALSE(f.intersects(s.keepFree)) << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
    }
    // Beside the main window: every screen has room for it there.
    EXPECT_FALSE(s.archive.intersects(s.main));
    EXPECT_EQ(s.archive.size(), QSize(663, 425)) << "the archive window is not cut";
    // The totals are cut to the area where they are larger (their list scrolls), never to
    // less than half its height.
    EXPECT_EQ(s.totals.width(), std::min(1902, area.width()));
    EXPECT_GE(s.totals.height(), area.height() / 2);
    EXPECT_EQ(s.help.width(), 722);
    EXPECT_GE(s.help.height(), area.height() / 2);
    EXPECT_EQ(s.details.size(), QSize(39, 115)) << "a pop-up is moved, not cut";
    EXPECT_EQ(s.details.bottomRight(), area.bottomRight()) << "as near the pointer as the area allows";
    // No system window hides the left end of the title of one opened before it.
    for (size_t i = 0; i < s.systemWindows.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const QRect handle(s.systemWindows[j].topLeft(),
                               QSize(lotto::placement::handleWidth, lotto::placement::titleStrip));
            const QRect covered = handle.intersected(s.systemWindows[i]);
            EXPECT_LE(2 * covered.width() * covered.height(), handle.width() * handle.height())
                << "window " << i << " over the title of window " << j;
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryWindow,
                         ::testing::Values(AreaCase{"s1366x768", {0, 0, 1366, 768}},
                                           AreaCase{"s1600x900", {0, 0, 1600, 900}},
                                           AreaCase{"s1920x1080", {0, 0, 1920, 1080}},
                                           AreaCase{"s1366x768TaskBarBelow", {0, 0, 1366, 728}},
                                           AreaCase{"s1920x1080TaskBarAbove", {0, 32, 1920, 1048}},
                                           AreaCase{"s1600x900TaskBarLeft", {48, 0, 1552, 900}}),
                         [](const auto &info) { return std::string(info.param.name); });

// With a task bar the area does not start at the screen's corner: a place that lies wholly
// under the bar or beyond the screen comes into the area, one that reaches into it stays.
TEST(PlacementArea, SavedPlacesAreMeasuredAgainstTheAreaWithoutItsTaskBar)
{
    const QRect area(0, 32, 1920, 1048); // the bar along the top
    Request r;
    r.area = area;
    r.frame = decoration;
    r.size = {465, 300};
    r.saved = QPoint(500, 0); // 325 high from y = 0: reaches into the area
    EXPECT_EQ(placeWindow(r), QRect(500, 0, 467, 325));
    r.saved = QPoint(500, -400); // wholly above the area
    EXPECT_EQ(placeWindow(r), QRect(500, 32, 467, 325));
    r.saved = QPoint(2000, 900); // wholly right of it: it comes in whole
    EXPECT_EQ(placeWindow(r), QRect(1453, 755, 467, 325));
    r.saved = QPoint(1000, 900); // reaches into the area: its height ends above the area's edge
    EXPECT_EQ(placeWindow(r), QRect(1000, 900, 467, 180));
}

TEST(PlacementArea, TheFrameIsAddedToTheWindowAndTakenOffAgain)
{
    Request r;
    r.area = {0, 0, 1366, 768};
    r.frame = decoration;
    r.size = {720, 900};
    const QRect f = placeWindow(r);
    EXPECT_EQ(f, QRect(0, 0, 722, 768)) << "cut to the screen with its title and grip";
    EXPECT_EQ(lotto::placement::innerSize(f, decoration), QSize(720, 743));
}

} // namespace
