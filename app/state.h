#pragma once
// The numbers that all windows share: the draw, the cursors, the counters, the tickets, the
// flags, the files and the window positions. Event handlers and scheduler steps read it
// directly; a later scheduler phase reacts to what it finds. Each field is written from one
// folder (docs/ARCHITECTURE.md, "Who writes the shared state"); the others hand what they
// found to it. Only the user-interface thread touches it. Bounds are inclusive; an index outside them raises the
// range error. The windows and widget tables are apart, in lotto::widgets() (app/widgets.h).

#include "geld/geld.h"
#include "systems/ergebnis.h"
#include "tickets/model.h"
#include "ui/barray.h"

#include <QString>

#include <memory>

namespace ui {
class IniFile;
} // namespace ui

namespace lotto {

// Colours, 0xBBGGRR.
namespace color {
constexpr quint32 white = 0xFFFFFF;
constexpr quint32 black = 0x000000;
constexpr quint32 red = 0x0000FF;
constexpr quint32 blue = 0xFF0000;
constexpr quint32 lime = 0x00FF00;
constexpr quint32 green = 0x008000;
constexpr quint32 yellow = 0x00FFFF;
constexpr quint32 aqua = 0xFFFF00;
constexpr quint32 teal = 0x808000;
constexpr quint32 gray = 0x808080;
constexpr quint32 silver = 0xC0C0C0;
constexpr quint32 fuchsia = 0xFF00FF;
constexpr quint32 purple = 0x800080;
constexpr quint32 superzahl = 0xC080FF; // an evaluated Superzahl
constexpr quint32 btnFace = 0x8000000F;
constexpr quint32 appWorkspace = 0x8000000C;
constexpr quint32 windowText = 0x80000008;
constexpr quint32 btnShadow = 0x80000010;
} // namespace color

// Prize-class tables, index 1..11.
QString gwklShort(int c);
QString gwklLong(int c);
quint32 gwklColor(int c);
quint32 gwklFontColor(int c);

inline const QString crlf = QStringLiteral("\r\n");

struct State {
    // The draw.
    ui::BArray<int, 1, 7> eingabe{-1};
    ui::BArray<int, 1, 7> gezogen{-1};
    int gzix = 0;
    int gzend = 0;
    int aktzahl = 0;
    int clicks = 0;

    // The evaluation cursor.
    int gzstep = 0;
    int aktkind = 0;
    int firstKind = 0;
    int lastKind = 0;
    ui::BArray<int, 6, 15> kindCount{0};

    // Ticket data.
    ui::BArray<tickets::TScheindata, 1, tickets::maxScheine> Scheine;
    ui::BArray<tickets::TReihe, 1, tickets::maxSpiele> Spiele;
    int spielAnz = 0;
    // The counts of the drawing so far: ergebnis.gwklCount[t][c][k], kindGwkl[c][k], gwklSumme[c].
    systems::Ergebnis ergebnis;
    int scheinAnz = 0;
    int scheinRow = 0;
    int scheinRowMax = 0;
    tickets::TReihe spielLeer = blankRow();
    ui::BArray<bool, 6, 15> kindInFile{false};

    // Scheduler and mode flags.
    int phase = 0;
    int cycles = 0;
    bool pause = false;
    bool busy = false;
    bool init = false;
    bool rebuilding = false;
    int vxstep = 0;
    int wxstep = 0;
    int wxkind = 0;
    int redo = -1;
    int redoDir = 0;
    int redoTarget = 0;
    int redoKind = 0;
    int blink = 0;
    int detstep = 0;
    ui::BArray<bool, 6, 15> detailsShown{false};
    ui::BArray<bool, 6, 15> kindPresent{false};
    ui::BArray<bool, 6, 15> detailsBlocked{false};
    ui::BArray2<bool, 6, 15, 1, tickets::maxScheine> scheinKind{false};
    bool archivReplay = false;
    bool archivReplayAtRebuild = false;
    bool sortOn = false;
    bool sorted = false;
    bool keepPos = true;
    bool archivOn = false;
    bool iniInEditor = false;
    int resultWidth = 0;

    // The archive window's replay and chart values that the scheduler reads.
    int replayState = 0;
    int replayIndex = 0;
    bool replayPending = false;
    int statFlash = 0;

    // Files and environment.
    QString rundir;
    QString inifile;
    QString archivfile;
    QString srcfile;
    QString editor;
    QString details;
    geld::Preise geld; // stakes, fee and the Quote of class 9 by date ([geld]); geld.am({}): today's
    std::shared_ptr<ui::IniFile> scheinIni;
    int screenH = 0;
    int screenW = 0;

    // Window positions (screen pixels).
    int mainx = 0;
    int mainy = 0;
    ui::BArray<int, 6, 15> posx{0};
    ui::BArray<int, 6, 15> posy{0};
    ui::BArray<int, 6, 15> height{0};
    int svposx = 0;
    int svposy = 0;
    int svheight = 0;

    static tickets::TReihe blankRow()
    {
        tickets::TReihe r;
        r.clear(0);
        return r;
    }
};

State &state();
// Back to the initial values (tests; the program starts with them).
void resetState();

// The evaluation's counts are cleared only through these (on state().ergebnis); each caller
// clears the scope its step starts anew. Every ticket's counts of every kind and class:
void clearScheinCounts();
// kindGwkl[1..12][kind]: one kind's part of the totals.
void clearKindCounts(int kind);
// gwklSumme[1..11], the totals the main window shows (the no-hit count 12 is not shown).
void clearShownTotals();

} // namespace lotto

namespace lotto {
// Makes every modal dialog set `pause` while it is open.
void installPauseBracket();
} // namespace lotto
