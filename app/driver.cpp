// The evaluation driver: each waiting number kind by kind, the rebuild after a reset or a
// step backward/forward, the replay of the kept numbers, the details update, and the
// selection of a result line.

#include "app/lotto.h"

#include "app/placement.h"
#include "app/results.h"
#include "app/widgets.h"
#include "archive/lottdet1.h"
#include "archive/lottosav.h"
#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "tickets/model.h"
#include "ui/errors.h"

using lotto::state;
using lotto::widgets;
namespace color = lotto::color;

SystemWindow *Tflotto::kindWindow(int k) const
{
    auto &wd = widgets();
    if (k == 15)
        return wd.Lottwx;
    return wd.Lottvx[k];
}

void Tflotto::evalStep()
{
    auto &s = state();
    auto &wd = widgets();
    if (s.gzstep == 1) {
        if (s.gzix >= 7)
            return;
        const int v = s.eingabe[s.gzix + 1];
        if (!decltype(wd.zahlPanel)::inRange(v)) {
            // No number of the grid: the queue cannot be evaluated. Dropping it ends the
            // job, so that the range error is reported once and the next click starts
            // afresh.
            s.gzend = 0;
            s.gzstep = 0;
            s.busy = false;
            showBusy(false);
            if (wd.Lottsave)
                wd.Lottsave->replayedDrawingDone();
            throw ui::RangeError();
        }
        s.gzix += 1;
        if (s.gzend <= s.gzix)
            s.gzend = 0; // nothing waits any more
        s.gezogen[s.gzix] = v;
        s.aktzahl = v;
        ui::Panel *p = wd.zahlPanel[v];
        p->setColor(s.gzix < 7 ? color::yellow : color::superzahl);
        p->setFontBold(true);
        s.gzstep = 2;
        s.aktkind = 6;
        return;
    }
    if (s.gzstep >= 2 && s.gzstep <= 11) {
        s.aktkind = s.gzstep + 4;
        SystemWindow *w = kindWindow(s.aktkind);
        s.kindCount[s.aktkind] = w ? w->reihenAnz() : 0;
        if (s.kindCount[s.aktkind] > 0) {
            // The counts are rebuilt for every drawn number. The Superzahl only moves rows of
            // the sixth number's counts up a class, so those counts must stay.
            if (s.aktkind == s.firstKind && s.gzix < 7)
                lotto::clearScheinCounts();
            w->evalZahl(s.aktzahl);
        }
        // Kinds without rows are passed in the same step.
        do
            s.gzstep += 1;
        while (s.gzstep < 12 && s.kindCount[s.gzstep + 4] <= 0);
        return;
    }
    if (s.gzstep == 12) {
        wd.gezAnzeige[s.gzix]->setCaption(wd.zahlPanel[s.aktzahl]->caption());
        if (s.gzix >= 6 && s.sortOn)
            sortGezogen();
        else
            s.sorted = false;
        if (s.gzix == 7)
            s.busy = false;
        if (s.gzend > s.gzix) {
            s.gzstep = 1;
        } else {
            s.busy = false;
            s.gzstep = 0;
            showBusy(false);
            if (wd.Lottsave)
                wd.Lottsave->replayedDrawingDone(); // the drawing fed by the archive replay is evaluated
        }
    }
}

void Tflotto::rebuildAll(int mode)
{
    auto &s = state();
    auto &wd = widgets();
    Timer1->setEnabled(false);
    if (s.redo != 100)
        showBusy(true);
    s.rebuilding = true;
    s.redo = 1;
    if (wd.Lottsave)
        wd.Lottsave->rebuildStarts();

    lotto::clearScheinCounts();
    for (int c = 1; c <= 11; ++c)
        for (int i = 1; i <= tickets::maxScheine; ++i)
            for (int k = 6; k <= 15; ++k)
                lotto::showScheinGwkl(i, k, c);
    for (int i = 1; i <= tickets::maxScheine; ++i)
        for (int k = 6; k <= 15; ++k)
            if (s.scheinKind[k][i] && wd.scheinZeile[i]) {
                wd.scheinZeile[i]->setColor(scheinresult->color());
                wd.szFeld[i]->setColor(SZPanel->color());
                wd.szFeld[i]->setFontColor(SZPanel->fontColor());
            }

    if (!s.archivReplayAtRebuild)
        s.gzstep = 0;
    s.vxstep = 0;
    s.aktkind = 6;

    const int start = s.gzix;
    int effective = mode;
    if (mode == 0 && start + s.redoDir <= 0)
        effective = 1; // stepping back from the first number: a full reset
    layoutMain();
    for (int k = 6; k <= 15; ++k) {
        if (s.kindCount[k] <= 0)
            continue;
        s.aktkind = k;
        SystemWindow *w = kindWindow(k);
        w->resetTreffer();
        if (effective == 1 && k >= 7 && s.replayState == 0) {
            // The build runs that follow rebuild these windows anyway (hidden, rebuilt,
            // evaluated, shown again), in slices that never stall: hide them at once instead
            // of building every window twice within this one tick. An archive replay needs
            // them built now, since its numbers come before the build runs can reach them.
            w->hide();
            if (k == 15)
                s.wxstep = 1; // the VEW window's own run
        } else if (effective == 1 || k == 6) {
            w->buildSystemWindow(false);
        } else {
            w->resetAnzeige();
        }
    }

    // Nothing to replay: the drawing is empty and the rebuild is over.
    auto endEmpty = [&] {
        s.redoKind = 0;
        s.gzix = 0;
        s.busy = false;
        s.rebuilding = false;
        if (!s.archivReplayAtRebuild)
            s.gzstep = 0;
    };
    if (mode == 0) {
        s.redoTarget = start + s.redoDir;
        if (s.redoTarget > 0) {
            s.gzix = 1;
            s.aktzahl = s.gezogen[1];
            s.redoKind = 6; // the replay starts in the next phase 5
        } else {
            endEmpty();
        }
    } else {
        endEmpty();
        backwardPanel->setColor(color::btnFace);
        forwardPanel->setColor(color::btnFace);
        s.blink = 0;
    }
    s.vxstep = 1;
    s.aktkind = 6;
    s.busy = true; // held by the build run that starts here until its end
    Timer1->setEnabled(true);
}

void Tflotto::replayStep(int startKind)
{
    auto &s = state();
    auto complete = [&] {
        s.aktkind = 0;
        s.rebuilding = false;
        s.redoKind = 0;
        s.gzstep = 0;
        s.vxstep = 0;
        s.busy = false;
        if (s.gzix >= 6 && s.sortOn)
            sortGezogen();
        else
            s.sorted = false;
    };
    if (!decltype(widgets().zahlPanel)::inRange(s.aktzahl)) {
        // A kept number that names no panel of the grid (no kind has evaluated it yet): the
        // replay ends with the numbers before it, and the range error is reported once.
        s.gzix -= 1;
        s.redoTarget = s.gzix;
        complete();
        throw ui::RangeError();
    }
    s.aktkind = startKind;
    s.busy = true;
    for (;;) {
        if (s.aktkind >= 6 && s.aktkind <= 15) {
            const int k = s.aktkind;
            // As in an evaluation step: the window's rows, not the game lines the layout
            // counted, bound the Superzahl pass.
            if (s.kindCount[k] > 0)
                s.kindCount[k] = kindWindow(k)->reihenAnz();
            if (s.kindCount[k] > 0) {
                kindWindow(k)->evalZahl(s.aktzahl);
                s.aktkind = k; // a full-system window sets it to its own kind
                if (s.gzix < 7) {
                    s.redoKind = k + 1; // the next kind follows in the next cycle
                    return;
                }
            }
            s.aktkind = k + 1; // the Superzahl goes to every kind in one call
            continue;
        }
        if (s.gzix < s.redoTarget) {
            s.gzix += 1;
            s.aktzahl = s.gezogen[s.gzix];
            s.redoKind = 6;
            return;
        }
        complete();
        return;
    }
}

namespace {

// Whether the window's cells are laid out as shown (the details display).
bool cellsShown(const SystemWindow &w) { return w.tippAnz() > 0 && w.tippZelle[1] && w.tippZelle[1]->visible(); }

} // namespace

void Tflotto::detailsStep()
{
    auto &s = state();
    const int k = s.detstep > 100 ? s.detstep - 100 : s.detstep;
    const bool want = detailsChecked(k);
    const bool allKinds = s.detstep < 100;
    // A build run lays a window out with the details state it finds; the configuration
    // applied after it may have switched them off (a reset unchecks what the user checked):
    // then the cells still on show go away, for a blocked kind too.
    const bool cellsOnShow = s.kindCount[k] > 0 && cellsShown(*kindWindow(k));
    if (s.kindCount[k] > 0
        && ((!s.detailsBlocked[k] && (s.detailsShown[k] != want || (allKinds && want)))
            || (allKinds && !want && cellsOnShow))) {
        s.aktkind = k;
        showBusy(true);
        s.detailsShown[k] = want;
        if (k == 15)
            s.wxkind = k;
        kindWindow(k)->buildSystemWindow(true);
    }
    if (s.detstep > 100) {
        s.detstep = 0;
        s.busy = false;
        s.rebuilding = false;
    } else if (k < 15) {
        s.detstep = k + 1;
    } else {
        s.detstep = 0;
        s.busy = false;
        s.rebuilding = false;
    }
}

bool Tflotto::detailsChecked(int k) const { return state().kindPresent[k] && detailsBox(k)->checked(); }

namespace {

// As the details questions name a kind ("Vollsystem 13"), shorter than a window caption.
QString boxKindName(int k)
{
    const tickets::KindFacts *f = tickets::factsOfKind(k);
    return f ? tickets::factText(f->question) : QStringLiteral("Vollsystem %1").arg(k);
}

// Why the details box of kind k is disabled, for the user who clicks it.
QString lockedDetailsText(int k)
{
    const auto &s = state();
    const QString what = QStringLiteral("Detaildarstellung für ") + boxKindName(k);
    if (k >= 10) {
        const QChar letter(char16_t(u'A' + (k - 10)));
        if (s.details.contains(letter))
            return what + QStringLiteral(" ist gesperrt: die Konfiguration (tessaro.ini, [show] details=") + s.details
                   + QStringLiteral(") enthält \"") + letter + QStringLiteral("\".");
    }
    if (s.kindCount[k] <= 0)
        return what + QStringLiteral(" nicht möglich: das Scheinfile enthält keine Spiele dieser Art.");
    return what + QStringLiteral(" ist zur Zeit gesperrt.");
}

} // namespace

void Tflotto::colorDetailsBox(int k)
{
    const auto &s = state();
    ui::CheckBox *box = detailsBox(k);
    box->setColor(s.kindPresent[k] ? detailsColor(k) : color::silver);
    // From the first build on, a click on the box while it is disabled says why.
    if (!box->lockedHint)
        box->lockedHint = [k] { return lockedDetailsText(k); };
}

ui::Color Tflotto::detailsColor(int k) { return k == 6 ? color::fuchsia : k == 15 ? color::teal : color::purple; }

void Tflotto::scheinresultMouseUp(ui::Panel &sender, ui::MouseButton, ui::ShiftState, int, int)
{
    auto &s = state();
    auto &wd = widgets();
    if (s.busy)
        return;
    const int i = sender.tag();
    ui::Color h;
    if (sender.color() == color::red) {
        sender.setColor(color::teal);
        h = color::white;
    } else {
        sender.setColor(color::red);
        h = color::aqua;
    }
    for (int k = 6; k <= 15; ++k) {
        if (!s.scheinKind[k][i] || !wd.kindForm[k])
            continue;
        wd.kindForm[k]->bringToFront();
        if (ui::Panel *kopf = kindWindow(k)->kopfPanel[i])
            kopf->setColor(h);
    }
}

void Tflotto::keepPositionsClick()
{
    auto &s = state();
    keepPositions->setChecked(!keepPositions->checked());
    s.keepPos = keepPositions->checked();
    for (int k = 6; k <= 15; ++k) {
        SystemWindow *w = kindWindow(k);
        if (!w)
            continue;
        for (int t = 1; t <= tickets::maxScheine; ++t)
            if (ui::Panel *p = w->scheinKopf[t])
                p->setColor(s.keepPos ? color::green : color::blue);
    }
}

// --- what the system windows and the archive window ask --------------------------------

bool Tflotto::keepsPositions() const { return keepPositions->checked(); }

void Tflotto::placeSystemWindow(SystemWindow &w) { lotto::placeSystemWindow(w); }

void Tflotto::showScheinGwklSum(int t, int c) { lotto::showScheinGwklSum(t, c); }

void Tflotto::showScheinSummen() { lotto::showScheinSummen(); }

void Tflotto::showTotals() { lotto::showTotals(); }

void Tflotto::showRowDetails(ui::Panel &rowPanel, int x, int y) { lotto::showRowDetails(rowPanel, x, y); }

void Tflotto::showDrawnNumber(int zahl, int gzix)
{
    auto &wd = widgets();
    ui::Panel *zp = wd.zahlPanel[zahl];
    zp->setColor(gzix < 7 ? color::yellow : color::superzahl);
    zp->setFontBold(true);
    wd.gezAnzeige[gzix]->setCaption(zp->caption());
}

void Tflotto::showSuperzahlHit(int t, bool moved)
{
    ui::Panel *szf = widgets().szFeld[t];
    if (moved) {
        szf->setColor(color::red);
        szf->setFontColor(color::white);
    } else if (szf->color() == color::gray) {
        szf->setColor(color::yellow);
        szf->setFontColor(color::black);
    }
}
