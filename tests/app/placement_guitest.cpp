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

} // namespace
