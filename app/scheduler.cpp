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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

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
// the user's click are not: the count-downs keep their pace in cycles of taktMs
// (schedulerIdleWait), the replay waits for the press.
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

int Tflotto::schedulerIdleWait() const
{
    const auto &s = state();
    // A dialog is open: its ticks do nothing, and what woke the timer for it is still owed.
    // No ticket yet: phase 14 asks until there is an answer.
    if (s.pause || s.scheinAnz == 0)
        return Timer1->interval();
    if (s.phase != 0 || s.cycles < m_wachBis)
        return 0;
    const qint64 jetzt = lotto::taktJetzt();
    qint64 wait = -1;
    auto bis = [&wait](qint64 ms) { wait = wait < 0 ? ms : std::min(wait, ms); };
    if (s.blink > 0)
        bis(m_blinkTakt.bis(jetzt));
    if (s.statFlash > 0 && widgets().Lottsave)
        bis(m_flashTakt.bis(jetzt));
    if (s.busy) {
        // The indicator turns white at the start of every tenth cycle and red at its end.
        const qint64 k = lotto::taktZyklen(jetzt);
        const qint64 wechsel = k % 10 == 0 ? k + 1 : (k / 10 + 1) * 10;
        bis(wechsel * lotto::taktMs - jetzt);
    }
    return wait < 0 ? -1 : int(std::min<qint64>(wait, 60000));
}

void Tflotto::schedulerWake(bool gruppe)
{
    const auto &s = state();
    // A cycle under way ends first: the phases before it have not seen the input yet.
    int bis = s.cycles + (s.phase == 0 ? 1 : 2);
    if (gruppe)
        bis = std::max(bis, (s.cycles / 5 + 1) * 5); // moveWindows runs as cycles reaches it
    m_wachBis = std::max(m_wachBis, bis);
    if (Timer1)
        Timer1->wake();
}

namespace {

// Wakes the sleeping scheduler for what may give a phase something to do: an input (a
// click, a key, a menu), and a window shown, hidden, activated, moved or resized, without
// polling for them.
class SchedulerWecker : public QObject {
public:
    explicit SchedulerWecker(Tflotto *main) : QObject(main), m_main(main) {}

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            m_main->schedulerWake(false);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowStateChange:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                m_main->schedulerWake(e->type() == QEvent::Move || e->type() == QEvent::Resize);
            break;
        default:
            break;
        }
        return false;
    }

private:
    Tflotto *m_main;
};

std::function<qint64()> &taktUhr()
{
    static std::function<qint64()> uhr;
    return uhr;
}

} // namespace

qint64 lotto::taktJetzt()
{
    if (const auto &uhr = taktUhr())
        return uhr();
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return start.elapsed();
}

void lotto::setTaktUhr(std::function<qint64()> uhr) { taktUhr() = std::move(uhr); }

void Tflotto::installSchedulerWakes()
{
    Timer1->idleWait = [this] { return schedulerIdleWait(); };
    // Deleted first in ~Tflotto: the windows' events while the main window is taken apart
    // must not reach it.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        m_wecker = new SchedulerWecker(this);
        app->installEventFilter(m_wecker);
    }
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
        // One step per taktMs, however fast the cycles run.
        if (m_blinkTakt.schritt(s.blink > 0, lotto::taktJetzt())) {
            s.blink -= 1;
            if (s.blink <= 0) {
                backwardPanel->setColor(color::btnFace);
                forwardPanel->setColor(color::btnFace);
                s.blink = 0;
                m_blinkTakt.ende();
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
            s.scheinAnz = tickets::askForMuster();
        break;
    case 15:
        // A phase of its own: the import's steps take turns with every other work.
        if (m_import && m_import->running())
            m_import->step();
        if (wd.Lottsave && wd.Lottsave->Lottsumme)
            wd.Lottsave->Lottsumme->schritt(); // the totals window's evaluation
        break;
    case 16:
        if (m_flashTakt.schritt(s.statFlash > 0 && wd.Lottsave, lotto::taktJetzt())) {
            wd.Lottsave->statFlashStep();
            if (s.statFlash <= 0)
                m_flashTakt.ende();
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
        if (on || lotto::taktZyklen(lotto::taktJetzt()) % 10 == 0) {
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

    // A window that reports a place the program just gave it, or the one it had before, or
    // either less its decoration, is being framed by the window manager: that is no move of
    // the user's, so it neither drags the group nor is recorded; it is put where it belongs.
    auto echoes = [&](int i, const ui::Form &w) {
        return (w.left() != storedX(i) || w.top() != storedY(i)) && lotto::isFramingEcho(w);
    };
    int dx = 0, dy = 0, anchor = -1;
    if (s.keepPos) {
        for (int i = 5; i <= 15; ++i) {
            ui::Form *w = windowOf(i);
            if (w && w->isActive()) {
                if (!echoes(i, *w)) {
                    dx = storedX(i) - w->left();
                    dy = storedY(i) - w->top();
                }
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
        if (i >= 6) {
            lotto::undoStaleSize(*w);
            s.height[i] = w->height();
        }
        const bool own = !s.keepPos || i == anchor;
        if (own && !echoes(i, *w)) {
            storedX(i) = w->left();
            storedY(i) = w->top();
            continue;
        }
        if (!own) {
            storedX(i) -= dx;
            storedY(i) -= dy;
        }
        const QPoint to(storedX(i), storedY(i));
        if (w->pos() != to) {
            lotto::noteProgramGeometry(*w, to);
            w->move(to);
        }
    }
    if (wd.Lottsave && wd.Lottsave->isVisible()) {
        s.svposx = wd.Lottsave->left();
        s.svposy = wd.Lottsave->top();
        s.svheight = wd.Lottsave->height();
    }
}
