#pragma once
// Where a window goes on the screen when it opens. The rule is a pure function of the
// screen's available area, the frame the window manager puts around the window and the
// rectangles of the windows already there, so that it can be checked for any screen; the
// program-side functions feed it with the windows of this run.
//
// Every rectangle is in screen pixels. The frame of a window is the window and its
// decoration (title bar, borders); placeWindow returns frames.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QWidget;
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
    QRect area;                // the screen's available area (task bars excluded)
    QMargins frame;            // the decoration around the window
    QRect main;                // the main window's frame (empty: there is none)
    QRect keepFree;            // the number grid and the drawn-number row: never covered
    std::vector<QRect> others; // frames of the other windows on the screen
    QSize size;                // the window without decoration, as large as its content asks
    int least = minHeight;     // the frame height it may be cut to at the least
    // A place from the configuration or from earlier in this run (the frame's top left):
    // kept unless the window would lie wholly outside the area.
    std::optional<QPoint> saved;
    // A place asked for now (a pop-up at the pointer): the frame is moved wholly into the
    // area.
    std::optional<QPoint> at;
};

// The frame the window gets. Never wider or taller than the area: a larger window is cut
// to it (its content scrolls). A saved place is kept; a window that would lie wholly
// outside the area is brought onto it. Without a place the window goes where it covers
// neither what is kept free nor the main window nor the others, as far as the area allows,
// with its whole frame inside; where it must cover others it leaves the left ends of their
// titles free if it can (it is shown above them). In every case the height is cut so that
// the frame ends above the area's lower edge.
QRect placeWindow(const Request &r);

// The window's own size in a frame that placeWindow returned.
QSize innerSize(const QRect &frame, const QMargins &m);

// The frame height a window at topLeft may take of the height it asks for: its frame ends
// above the area's lower edge and above the main window when it stands over it. Never
// below least (or the asked height, if that is smaller).
int fitHeight(const QRect &area, const QRect &main, QPoint topLeft, int width, int height, int least = minHeight);

// A window manager frames a window the program moved in steps of its own, and under load
// the reports of them come late and out of order: for a while the window may say it stands
// at a place it was moved from or to, or at one of them less its decoration's top left.
// Whether current is such a place of the places the program gave the window (and those it
// stood at before), m being its decoration.
bool framingEcho(QPoint current, const std::vector<QPoint> &places, const QMargins &m);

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

// The program moves w to the frame position pos and sizes it to size (without decoration),
// either when given: what the window manager reports of w meanwhile is not taken for the
// user's doing (isFramingEcho, undoStaleSize). Called before the move.
void noteProgramGeometry(const QWidget &w, std::optional<QPoint> pos, std::optional<QSize> size = std::nullopt);

// w reports a place it stood at or was moved to by the program a moment ago, or that place
// less its decoration: a late report of the window manager, or the window manager put the
// window itself, not its frame, at the place because it had not framed it yet. Either way
// the user did not move it, and it belongs where the program put it.
bool isFramingEcho(const QWidget &w);

// A late report of the size w had before the program last sized it made w that size
// again: it gets the size the program gave it. Returns whether it was resized.
bool undoStaleSize(QWidget &w);

// Forgets the places of the last run (start-up and tests).
void resetPlaces();

// A window that opens (the archive, the totals, the help): placed by placeWindow beside
// the main window and the system windows, at size (without decoration), or at its saved
// place. Moves and sizes it.
void placeOpeningWindow(QWidget &w, QSize size, std::optional<QPoint> saved);

// The screen's available area where the main window stands, and the decoration the window
// manager gives w (the main window's while w has none yet).
QRect availableArea();
QMargins decorationOf(const QWidget &w);

} // namespace lotto
