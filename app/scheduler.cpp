// The tick scheduler: 16 phases, one per tick, and a closing tick; the busy indicator;
// the group movement of the windows.

#include "app/lotto.h"

#include "app/archivimport.h"
#include "app/placement.h"
#include "app/widgets.h"

#include "archive/lottosav.h"
#include "archive/lottosum.h"
#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "tickets/reader.h"
#include "ui/errors.h"

#include <QFileInfo>

using lotto::state;
using lotto::widgets;
namespace color = lotto::color;

void Tflotto::Timer1Timer()
{
    auto &s = state();
    if (s.pause)
        return;
    s.phase += 1;
    if (s.phase >= 1 && s.phase <= 16) {
        const int phase = s.phase;
        ui::guard([&] { runPhase(phase); });
        return;
    }
    s.phase = 0;
    s.cycles += 1;
    if (s.cycles % 5 == 0)
        ui::guard([this] { moveWindows(); });
}

// Work that the phases take a step of in some cycle. Count-downs that pace what the user
// sees (the blink, the chart highlight, the busy indicator) and a replay that waits for
// the user's click are not: they keep their pace in cycles of the waiting timer.
bool Tflotto::schedulerHasWork() const
{
    const auto &s = state();
    if (s.pause)
        return false; // a dialog is open: the ticks do nothing
    return (s.gzstep > 1 && s.gzix > 0) || s.gzend > s.gzix || s.vxstep > 0 || s.wxstep > 0 || s.redoKind > 0
           || s.detstep > 0 || s.redo >= 0 || s.replayState < 0 || s.replayState == 1 || s.replayState == 4
           || (m_import && m_import->running())
           || (widgets().Lottsave && widgets().Lottsave->Lottsumme && widgets().Lottsave->Lottsumme->rechnet());
}

void Tflotto::runPhase(int phase)
{
    auto &s = state();
    auto &wd = widgets();
    switch (phase) {
    case 1:
        if (s.gzstep > 1 && s.gzix > 0 && s.redo <= 0)
            evalStep();
        break;
    case 2:
        if (s.vxstep > 0 && s.redoKind == 0 && s.aktkind < 15) {
            wd.Lottvx[s.aktkind]->systemStep(s.aktkind);
            holdBusyForBuildRuns();
        }
        break;
    case 3:
        if (s.wxstep > 0 && wd.Lottwx) {
            wd.Lottwx->systemStep(s.wxkind);
            holdBusyForBuildRuns();
        }
        break;
    case 4:
        if (s.archivOn && s.replayState == 0 && wd.Lottsave)
            wd.Lottsave->updateArchivControls();
        break;
    case 5:
        if (s.redoKind > 0)
            replayStep(s.redoKind);
        break;
    case 6:
        if (s.detstep > 0)
            detailsStep();
        break;
    case 7:
        if (s.redo == 100)
            rebuildAll(1);
        break;
    case 8:
        showBusy(false);
        break;
    case 9:
        if (s.blink > 0) {
            s.blink -= 1;
            if (s.blink <= 0) {
                backwardPanel->setColor(color::btnFace);
                forwardPanel->setColor(color::btnFace);
                s.blink = 0;
            }
        }
        break;
    case 10:
        if (s.redo >= 0) {
            if (s.redo == 0) {
                rebuildAll(0);
            } else if (s.redoKind == 0) {
                s.redo = -1; // the rebuild is over
                s.blink = 1;
            }
        }
        break;
    case 11:
        if (s.gzend > s.gzix) {
            computeBusy(2, 6);
            if (!s.busy && s.gzstep == 1)
                evalStep();
        }
        break;
    case 12: {
        const bool srcExists = !s.srcfile.isEmpty() && QFileInfo::exists(s.srcfile);
        WriteSRCTemplate1->setVisible(!srcExists);
        ExitSaveAll->setVisible(s.archivOn);
        EditSRCFile1->setVisible(srcExists);
        break;
    }
    case 13:
        if (s.replayState != 0 && s.redo <= 0 && wd.Lottsave)
            wd.Lottsave->replayRowsStep();
        break;
    case 14:
        if (s.scheinAnz == 0)
            tickets::askForMuster();
        break;
    case 15:
        // A phase of its own: the import's steps take turns with every other work.
        if (m_import && m_import->running())
            m_import->step();
        if (wd.Lottsave && wd.Lottsave->Lottsumme)
            wd.Lottsave->Lottsumme->schritt(); // the totals window's evaluation
        break;
    case 16:
        if (s.statFlash > 0 && wd.Lottsave) {
            s.statFlash -= 1;
            if (s.statFlash > 0) {
                wd.Lottsave->GezStatisticPanel->setColor(color::white);
            } else {
                wd.Lottsave->GezStatisticPanel->setColor(color::silver);
                wd.Lottsave->gezLabel1->setColor(color::gray);
            }
        }
        break;
    default:
        break;
    }
}

void Tflotto::showBusy(bool on)
{
    auto &s = state();
    if (on)
        s.busy = true;
    ui::Panel *label = widgets().gwklLabel[11];
    if (!label)
        return; // not laid out yet
    if (s.busy) {
        label->setCaption(QStringLiteral("  busy  "));
        if (on || s.cycles % 10 == 0) {
            label->setColor(color::white);
            label->setFontColor(color::red);
        } else {
            label->setColor(color::red);
            label->setFontColor(color::white);
        }
    } else {
        label->setCaption(lotto::gwklShort(11));
        label->setFont(respanel->font());
        label->setColor(respanel->color());
    }
}

void Tflotto::holdBusyForBuildRuns()
{
    auto &s = state();
    // The first evaluation of a built window recounts busy from the kinds still to be
    // evaluated, which drops it; until the next step a details click would end the run
    // and leave the windows not yet built hidden with their old rows. The full-system run
    // ends last (its end stops the VEW run too) and clears busy itself.
    if (s.vxstep > 0 || s.wxstep > 0)
        s.busy = true;
}

void Tflotto::computeBusy(int mode, int startKind)
{
    auto &s = state();
    if (startKind < 1 || startKind > 15)
        return;
    int count = 0;
    if (mode == 1) {
        for (int k = std::max(6, startKind + 1); k <= 15; ++k)
            if (s.gzix > 0 && s.kindCount[k] > 0)
                ++count;
    } else {
        for (int k = std::max(6, startKind); k <= 15; ++k)
            if (s.gzstep != 1 && s.kindCount[k] > 0 && !s.replayPending && !s.archivReplay)
                ++count;
    }
    s.busy = count > 0;
    if (mode == 1)
        showBusy(s.busy);
}

void Tflotto::moveWindows()
{
    auto &s = state();
    auto &wd = widgets();
    if (s.vxstep > 0 || s.wxstep > 0)
        return;
    lotto::settleDefaultPlaces();

    // Index 5 is the main window, 6..14 the full-system windows, 15 the VEW window.
    auto windowOf = [&](int i) -> ui::Form * {
        if (i == 5)
            return this;
        if (i <= 14)
            return wd.Lottvx[i];
        return wd.Lottwx;
    };
    auto storedX = [&](int i) -> int & { return i == 5 ? s.mainx : s.posx[i]; };
    auto storedY = [&](int i) -> int & { return i == 5 ? s.mainy : s.posy[i]; };

    int dx = 0, dy = 0, anchor = -1;
    if (s.keepPos) {
        for (int i = 5; i <= 15; ++i) {
            ui::Form *w = windowOf(i);
            if (w && w->isActive()) {
                dx = storedX(i) - w->left();
                dy = storedY(i) - w->top();
                anchor = i;
                break;
            }
        }
    }
    for (int i = 5; i <= 15; ++i) {
        ui::Form *w = windowOf(i);
        // A window whose kind has no rows never shows: it keeps its values, so that an
        // unsaved place (0) is not written as a saved one.
        if (!w || (i >= 6 && s.kindCount[i] <= 0))
            continue;
        if (i >= 6)
            s.height[i] = w->height();
        if (!s.keepPos || i == anchor) {
            storedX(i) = w->left();
            storedY(i) = w->top();
        } else {
            storedX(i) -= dx;
            storedY(i) -= dy;
            w->move(storedX(i), storedY(i));
        }
    }
    if (wd.Lottsave && wd.Lottsave->isVisible()) {
        s.svposx = wd.Lottsave->left();
        s.svposy = wd.Lottsave->top();
        s.svheight = wd.Lottsave->height();
    }
}
