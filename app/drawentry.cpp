// Draw entry: clicks on the number grid, Reset, backward and forward, the sort of the
// six drawn numbers.

#include "app/lotto.h"

#include "app/widgets.h"
#include "ui/dialogs.h"

using lotto::state;
using lotto::widgets;
namespace color = lotto::color;

void Tflotto::selzahlClick(ui::Panel &sender)
{
    auto &s = state();
    const int zahl = sender.tag();
    s.clicks += 1;

    // Where an accepted click would be queued; 7 is the Superzahl.
    const int place = s.gzend == 0 ? s.gzix + 1 : s.gzend + 1;
    // A number still waiting (silver) is already queued; a second click would queue it
    // twice. It may come again as the Superzahl, like a drawn (yellow) one. While a
    // backward/forward step waits for its rebuild (redo 0), a click would be taken before
    // that step and move the drawing under it.
    if ((sender.color() == color::yellow && s.gzix + 1 != 7) || (sender.color() == color::silver && place != 7)
        || s.init || s.vxstep > 0 || s.wxstep > 0 || s.redo >= 0 || s.rebuilding) {
        ui::errorMsg(QStringLiteral("selzahlClick: ignore zahl=%1, init=%2, clicks=%3, vxstep=%4, wxstep=%5")
                         .arg(zahl)
                         .arg(s.init ? 1 : 0)
                         .arg(s.clicks)
                         .arg(s.vxstep)
                         .arg(s.wxstep),
                     1000);
        return;
    }

    bool valid = true;
    if (s.gzix < 6) {
        valid = s.gzend < 6 ? zahl >= 1 && zahl <= 49 : zahl >= 0 && zahl <= 9;
        if (valid && s.clicks > 100 && s.gzstep != 0)
            return; // dropped without a message while an evaluation runs
    } else if (s.gzix == 6) {
        valid = zahl >= 0 && zahl <= 9;
    }

    if (valid) {
        // A click after the Superzahl stores nothing. Counting it would leave gzend ahead
        // of gzix for good, and phase 11 would then hold busy, and with it backward and
        // forward, until Reset.
        if (place > 7)
            return;
        s.gzend = place;
        s.eingabe[s.gzend] = zahl;
        sender.setColor(color::silver);
        if (s.gzstep == 0)
            s.gzstep = 1;
        return;
    }

    ui::errorMsg(QStringLiteral("selzahlClick: ERROR, zahl=%1 gzix=%2").arg(zahl).arg(s.gzix), 1000);
    sender.setColor(color::gray);
    for (int i = 0; i <= 49; ++i)
        widgets().zahlPanel[i]->setEnabled(false);
    for (int i = 1; i <= 7; ++i) {
        s.gezogen[i] = -1;
        s.eingabe[i] = -1;
    }
    s.gzend = 0;
    s.gzix = 0;
    s.busy = false;
    ui::messageDlg(QStringLiteral("Ungültige Eingabe! Weiter mit RESET!"), ui::MsgType::Error, ui::Ok);
}

void Tflotto::resetbtnClick()
{
    auto &s = state();
    s.busy = false;
    for (int i = 1; i <= 7; ++i)
        s.gezogen[i] = -1;
    s.gzix = 0;
    s.gzend = 0;
    s.gzstep = 0;
    // A backward/forward replay under way ends here as at its own end, together with the
    // build run that waits for it: its next step (phase 5 comes before the rebuild in
    // phase 7) would evaluate into the empty drawing.
    if (s.redoKind > 0) {
        s.redoKind = 0;
        s.vxstep = 0;
    }
    showBusy(true);
    // Phase 1 again, so that the reset (phase 7) comes before phase 10 of this cycle.
    s.rebuilding = true;
    s.phase = 1;
    s.redo = 100;
}

void Tflotto::stepRequest(ui::Panel *panel, int dir, bool possible)
{
    auto &s = state();
    // A step rebuilds everything and replays the evaluated numbers only; numbers waiting
    // or in evaluation would be left queued behind it.
    if (s.redo >= 0 || s.rebuilding || s.init || s.vxstep > 0 || s.wxstep > 0 || s.busy || s.gzstep != 0
        || s.gzend > s.gzix) {
        panel->setColor(color::yellow); // busy: the request is not remembered
    } else if (possible) {
        s.redoDir = dir;
        showBusy(true);
        s.redo = 0;
    } else {
        s.blink = 6;
        panel->setColor(color::red);
    }
}

void Tflotto::backwardbtnMouseUp(ui::MouseButton button)
{
    if (button != ui::MouseButton::Left)
        return;
    stepRequest(backwardPanel, -1, state().gzix > 0);
}

void Tflotto::forwardbtnMouseUp(ui::MouseButton button)
{
    if (button != ui::MouseButton::Left)
        return;
    const auto &s = state();
    stepRequest(forwardPanel, +1, s.gzix >= 0 && s.gzix < 7 && s.gezogen[s.gzix + 1] != -1);
}

void Tflotto::sortGezogen()
{
    auto &s = state();
    if (s.gzix < 6 || s.sorted)
        return;
    bool seen[50] = {};
    for (int i = 1; i <= 6; ++i) {
        const int v = s.gezogen[i];
        if (v > 0 && v <= 49)
            seen[v] = true;
    }
    int pos = 1;
    for (int v = 0; v <= 49; ++v) {
        if (!seen[v])
            continue;
        s.gezogen[pos] = v;
        widgets().gezAnzeige[pos]->setCaption(QString::number(v));
        ++pos;
    }
    s.sorted = true;
}
