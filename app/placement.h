#pragma once
// Where the system windows go on the screen. The rules are pure functions of the screen
// size and the rectangles involved, so that they can be checked for any screen; the
// program-side functions feed them with the windows of this run.
//
// Every rectangle is a window's frame in screen pixels (origin at the screen's top left).

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class SystemWindow;

namespace lotto::placement {

// Height a window keeps at the least when it is cut to fit (unless it is smaller).
constexpr int minHeight = 120;
// The strip at a window's top that other windows should leave free: its title.
constexpr int titleStrip = 30;
// The left end of the title, which has to stay visible so that the window can be reached
// (raised, dragged) when the screen is too small for all windows side by side.
constexpr int handleWidth = 100;

struct Request {
    QSize screen;
    QRect main;                // the main window
    QRect grid;                // its number grid, which must stay reachable
    std::vector<QRect> others; // system windows already on the screen
    QSize size;                // the window, as tall as its content asks (within its height limit)
    // From the configuration, or where the window stood in this run.
    std::optional<QPoint> saved;
};

// A saved place is kept; a window that would lie wholly outside the screen is brought
// onto it. Without one the window goes where it covers neither the main window nor the
// others, as far as the screen allows, with its whole frame on the screen; where it must
// cover others it leaves the left ends of their titles free if it can (it is shown above
// them). In both cases the height is cut so that the frame ends above the screen's lower
// edge.
QRect placeWindow(const Request &r);

// The height a window at topLeft may take of the height it asks for: its frame ends above
// the screen's lower edge and above the main window when it stands over it. Never below
// minHeight (or the asked height, if that is smaller).
int fitHeight(QSize screen, const QRect &main, QPoint topLeft, int width, int height);

} // namespace lotto::placement

namespace lotto {

// Called at the end of every build pass of a system window, once its size is known. The
// first build of a run places the window (at its saved position or, without one, in the
// free area) and records the place in posx, posy and height; a later build keeps the
// place and only fits the height.
void placeSystemWindow(SystemWindow &w);

// The build run lays out the windows one at a time, and the details update that follows
// it changes their sizes. Once both are over, the windows placed without a saved position
// (and not moved by the user since) are laid out again together, in kind order, at their
// final sizes. Called by moveWindows; does something once per run.
void settleDefaultPlaces();

// Forgets the places of the last run (start-up and tests).
void resetPlaces();

} // namespace lotto
