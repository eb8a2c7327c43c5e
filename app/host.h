#pragma once
// What a system window or the archive window may ask of the main window. The main window
// implements it and hands itself to the windows it creates; they reach it only through
// this, so that their libraries need not link the main window's (which links theirs).

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;
class SystemWindow;

namespace ui {
class Panel;
}

namespace lotto {

class Host {
public:
    // The menu's "Exit" (ends without saving), for a window that cannot go on.
    virtual void exitNoSave() = 0;
    // The Reset button, as if the user pressed it.
    virtual void pressReset() = 0;

    // The menu item "Bildschirm-Positionen beibehalten": its check and a click on it.
    virtual bool keepsPositions() const = 0;
    virtual void toggleKeepPositions() = 0;

    // The details box of a kind once its build step is done: colour and locked hint.
    virtual void colorDetailsBox(int kind) = 0;
    // The configured details at the end of a build run (app/config_ui.h).
    virtual void applyDetails() = 0;
    // Sets busy while kinds are left to evaluate (mode 1: after startKind, for a drawn
    // number; otherwise from startKind on).
    virtual void computeBusy(int mode, int startKind) = 0;
    // Places a system window at the end of a build pass, once its size is known.
    virtual void placeSystemWindow(SystemWindow &w) = 0;
    // Places a window that opens, sized to its content (size, without the decoration) as
    // far as the screen allows, at its saved place if it has one (app/placement.h).
    virtual void placeOpeningWindow(QWidget &w, QSize size, std::optional<QPoint> saved) = 0;

    // The scheduler's cursors are the main window's: a window reports its build run's
    // step (`vxstep`, or `wxstep` for VEW), the kind in work (`aktkind`) and `busy`.
    virtual void setBuildStep(bool vew, int step) = 0;
    virtual void setAktkind(int kind) = 0;
    virtual void setBusy(bool on) = 0;
    // What a build found: ticket t has rows of the kind (`scheinKind`, `kindPresent`), and
    // the rows the kind's window holds (`kindCount`).
    virtual void kindHasTicket(int kind, int t) = 0;
    virtual void setKindRows(int kind, int rows) = 0;

    // The main window's result lines and totals (app/results.h) and the details pop-up.
    virtual void showScheinGwklSum(int t, int c) = 0;
    virtual void showScheinSummen() = 0;
    virtual void showTotals() = 0;
    virtual void showRowDetails(ui::Panel &rowPanel, int x, int y) = 0;

    // The number grid and the drawn-number display: number zahl drawn as the gzix-th.
    virtual void showDrawnNumber(int zahl, int gzix) = 0;
    // A number of an archive replay joins the queue (`eingabe`, silver in the grid); the
    // queue is then handed to the evaluation (`gzstep` 1, unless it runs already).
    virtual void queueNumber(int zahl) = 0;
    virtual void startEvaluation() = 0;
    // The drawing shown went into the archive: its numbers count as drawn no more (`gzix`
    // 0), their marks stay.
    virtual void drawingArchived() = 0;
    // Ticket t's Superzahl field once the drawn Superzahl matched: moved says whether rows
    // of the ticket changed class in the calling window.
    virtual void showSuperzahlHit(int t, bool moved) = 0;

    // A key pressed in a system window: the main window takes it as typed draw entry where it
    // is one (digits, separators, Backspace); true when taken. key is a Qt::Key.
    virtual bool typedKey(int key, unsigned shift) = 0;

protected:
    ~Host() = default;
};

} // namespace lotto
