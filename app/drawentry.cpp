// Draw entry: clicks on the number grid, Reset, backward and forward, the sort of the
// six drawn numbers.

#include "app/lotto.h"

#include "ui/dialogs.h"

using lotto::state;
namespace color = lotto::color;

void Tflotto::selzahlClick(ui::Panel &sender)
{
    auto &s = state();
    const int zahl = sender.tag();
    s.clicks += 1;

    if ((sender.color() == color::yellow && s.gzix + 1 != 7) || s.init || s.vxstep > 0 || s.wxstep > 0
        || s.redo > 0 || s.rebuilding) {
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
        s.gzend = s.gzend == 0 ? s.gzix + 1 : s.gzend + 1;
        if (s.gzend <= 7) {
            s.eingabe[s.gzend] = zahl;
            sender.setColor(color::silver);
            if (s.gzstep == 0)
                s.gzstep = 1;
        }
        return;
    }

    ui::errorMsg(QStringLiteral("selzahlClick: ERROR, zahl=%1 gzix=%2").arg(zahl).arg(s.gzix), 1000);
    sender.setColor(color::gray);
    for (int i = 0; i <= 49; ++i)
        s.zahlPanel[i]->setEnabled(false);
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
    showBusy(true);
    // Phase 1 again, so that the reset (phase 7) comes before phase 10 of this cycle.
    s.rebuilding = true;
    s.phase = 1;
    s.redo = 100;
}

void Tflotto::stepRequest(ui::Panel *panel, int dir, bool possible)
{
    auto &s = state();
    if (s.redo > 0 || s.rebuilding || s.init || s.vxstep > 0 || s.wxstep > 0) {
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
        s.gezAnzeige[pos]->setCaption(QString::number(v));
        ++pos;
    }
    s.sorted = true;
}
