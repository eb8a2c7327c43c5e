// Draw entry: clicks on the number grid, Reset, backward and forward, the sort of the
// six drawn numbers.

#include "app/lotto.h"

#include "app/widgets.h"
#include "ui/dialogs.h"

using lotto::state;
using lotto::widgets;
namespace color = lotto::color;

namespace {

// The player's sentence under the log line of an ignored click: why the grid took no
// number, and what to do. The first reason that holds is the one named.
QString ignoredSentence(int zahl, bool silver, bool init, bool building, bool stepWaits, bool rebuilding)
{
    if (init || building)
        return QStringLiteral("Das Programm baut noch seine Fenster auf; klicken Sie die %1 noch einmal an, sobald "
                              "„busy“ nicht mehr blinkt.")
            .arg(zahl);
    if (stepWaits)
        return QStringLiteral("Das Programm rechnet nach <<< oder >>> neu; klicken Sie die %1 danach noch einmal an.")
            .arg(zahl);
    if (rebuilding)
        return QStringLiteral("Das Programm baut die Auswertung neu auf; klicken Sie die %1 danach noch einmal an.")
            .arg(zahl);
    if (silver)
        return QStringLiteral("Die %1 ist schon angeklickt und wartet auf ihre Auswertung; sie zählt nur einmal.")
            .arg(zahl);
    return QStringLiteral("Die %1 ist schon gezogen; noch einmal geht sie nur als Superzahl, nach der sechsten Zahl.")
        .arg(zahl);
}

// The player's sentence under the log line of an invalid click.
QString invalidSentence(int zahl, bool superzahl)
{
    if (superzahl)
        return QStringLiteral("Die Superzahl geht von 0 bis 9, %1 macht die Ziehung ungültig: Drücken Sie Reset und "
                              "geben Sie die Ziehung neu ein.")
            .arg(zahl);
    return QStringLiteral("Lottozahlen gehen von 1 bis 49, %1 macht die Ziehung ungültig: Drücken Sie Reset und geben "
                          "Sie die Ziehung neu ein.")
        .arg(zahl);
}

} // namespace

void Tflotto::selzahlClick(ui::Panel &sender)
{
    auto &s = state();
    const int zahl = sender.tag();
    s.clicks += 1;
    // Digits typed before a click would land on another place than the user saw them at.
    dropTyped();

    const int place = nextPlace();
    // A number still waiting (silver) is already queued; a second click would queue it
    // twice. It may come again as the Superzahl, like a drawn (yellow) one: the Superzahl is
    // the click that takes place 7, also while the sixth number still waits or is being
    // evaluated. While a backward/forward step waits for its rebuild (redo 0), a click would
    // be taken before that step and move the drawing under it.
    if ((sender.color() == color::yellow && place != 7 && s.gzix + 1 != 7)
        || (sender.color() == color::silver && place != 7) || s.init || s.vxstep > 0 || s.wxstep > 0 || s.redo >= 0
        || s.rebuilding) {
        ui::errorMsg(QStringLiteral("selzahlClick: ignore zahl=%1, init=%2, clicks=%3, vxstep=%4, wxstep=%5")
                             .arg(zahl)
                             .arg(s.init ? 1 : 0)
                             .arg(s.clicks)
                             .arg(s.vxstep)
                             .arg(s.wxstep)
                         + lotto::crlf
                         + ignoredSentence(zahl, sender.color() == color::silver, s.init, s.vxstep > 0 || s.wxstep > 0,
                                           s.redo >= 0, s.rebuilding),
                     1000);
        return;
    }

    bool valid = true;
    if (s.gzix < 6) {
        // A valid number is queued also while an evaluation runs, however many clicks came
        // before: the next one would take its place.
        valid = s.gzend < 6 ? zahl >= 1 && zahl <= 49 : zahl >= 0 && zahl <= 9;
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

    // Which rule the click broke: the place it would have taken is the Superzahl's.
    const bool superzahl = s.gzix == 6 || (s.gzix < 6 && s.gzend >= 6);
    ui::errorMsg(QStringLiteral("selzahlClick: ERROR, zahl=%1 gzix=%2").arg(zahl).arg(s.gzix) + lotto::crlf
                     + invalidSentence(zahl, superzahl),
                 1000);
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

int Tflotto::nextPlace() const
{
    const auto &s = state();
    return s.gzend == 0 ? s.gzix + 1 : s.gzend + 1;
}

void Tflotto::resetbtnClick()
{
    auto &s = state();
    dropTyped();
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
    dropTyped();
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

// --- typed entry ---------------------------------------------------------------------

bool Tflotto::FormKeyDown(int key, ui::ShiftState shift)
{
    if (shift & (ui::ssCtrl | ui::ssAlt))
        return false;
    const ui::TypedKeys typing;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        typeDigit(key - Qt::Key_0);
        return true;
    }
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: // a separator here, not a move to the next control
        enterTyped();
        return true;
    case Qt::Key_Backspace:
        takeBack();
        return true;
    case Qt::Key_Escape:
        dropTyped(); // and never closes the main window
        return true;
    default:
        return false;
    }
}

bool Tflotto::typedKey(int key, unsigned shift)
{
    // Escape stays the system window's own: it closes it.
    if (key == Qt::Key_Escape)
        return false;
    return FormKeyDown(key, shift);
}

bool Tflotto::appKeyDown(int key, ui::ShiftState shift)
{
    if (key == Qt::Key_F1 && shift == 0) {
        OnlineHilfe1->trigger();
        return true;
    }
    if (key == Qt::Key_Q && shift == ui::ssCtrl) {
        ExitNoSave->trigger();
        return true;
    }
    return false;
}

void Tflotto::formShow()
{
    // The keys go to the number grid from the start, without a click into the window.
    if (!focusWidget())
        canvasWidget()->setFocus(Qt::OtherFocusReason);
}

void Tflotto::typeDigit(int digit)
{
    // After an invalid entry the grid takes no clicks until Reset, and no digits either.
    const ui::Panel *any = widgets().zahlPanel[1];
    if (!any || !any->enabledChain())
        return;
    m_typed += QChar(u'0' + digit);
    // A number has two digits at most, the Superzahl one: then no separator is needed.
    if (m_typed.size() >= (nextPlace() == 7 ? 1 : 2))
        enterTyped();
    else
        showTyped();
}

void Tflotto::enterTyped()
{
    if (m_typed.isEmpty())
        return;
    const int zahl = m_typed.toInt();
    dropTyped();
    if (zahl > 49) {
        // No panel to click: refused without touching the drawing.
        ui::messageDlg(QStringLiteral("Die Zahl %1 gibt es im Lotto nicht.").arg(zahl) + lotto::crlf
                           + QStringLiteral("Lottozahlen gehen von 1 bis 49, die Superzahl von 0 bis 9."),
                       ui::MsgType::Warning, ui::Ok);
        return;
    }
    ui::Panel *panel = widgets().zahlPanel[zahl];
    // What the canvas would let a mouse click through.
    if (panel->showing() && panel->enabledChain())
        panel->click();
}

void Tflotto::takeBack()
{
    if (!m_typed.isEmpty()) {
        m_typed.chop(1);
        showTyped();
        return;
    }
    auto &s = state();
    // Only a number that waits in the queue, put there by a click or by typing: the archive
    // replay's numbers and those of a rebuild are not the user's to take back.
    if (s.gzend <= s.gzix || s.init || s.vxstep > 0 || s.wxstep > 0 || s.redo >= 0 || s.rebuilding || s.archivReplay
        || s.replayPending)
        return;
    const int zahl = s.eingabe[s.gzend];
    s.eingabe[s.gzend] = -1;
    s.gzend -= 1;
    if (s.gzend <= s.gzix) {
        s.gzend = 0; // nothing waits any more
        if (s.gzstep == 1)
            s.gzstep = 0; // and no evaluation runs
    }
    if (!decltype(widgets().zahlPanel)::inRange(zahl))
        return;
    // The panel shows what is left of it: still waiting (the same digit once more as the
    // Superzahl), evaluated as a drawn number, or not entered.
    bool waiting = false;
    for (int i = s.gzix + 1; i <= s.gzend; ++i)
        waiting = waiting || s.eingabe[i] == zahl;
    bool drawn = false;
    for (int i = 1; i <= s.gzix && i <= 6; ++i)
        drawn = drawn || s.gezogen[i] == zahl;
    widgets().zahlPanel[zahl]->setColor(waiting ? color::silver : drawn ? color::yellow : selzahl->color());
}

void Tflotto::dropTyped()
{
    if (m_typed.isEmpty())
        return;
    m_typed.clear();
    showTyped();
}

void Tflotto::showTyped()
{
    auto &wd = widgets();
    const int place = nextPlace();
    if (m_typed.isEmpty() || place < 1 || place > 7 || !wd.gezAnzeige[place]) {
        if (typedPanel)
            typedPanel->hide();
        return;
    }
    const ui::Panel *slot = wd.gezAnzeige[place];
    if (!typedPanel) {
        // Made after the display so that it lies on top of it.
        typedPanel = addPanel(showgezpanel);
        typedPanel->setColor(color::white);
        typedPanel->setFont(gezzahl->font());
        typedPanel->setFontBold(false);
        typedPanel->setBevelOuter(ui::BevelCut::Raised);
        typedPanel->setBevelInner(ui::BevelCut::Lowered);
        typedPanel->setHint(QStringLiteral("Getippte Zahl: Leertaste, Enter oder Tab übernimmt sie, "
                                           "die Rücktaste nimmt eine Ziffer zurück"));
        typedPanel->setShowHint(true);
    }
    typedPanel->setBounds(slot->left(), slot->top(), slot->width(), slot->height());
    typedPanel->setCaption(m_typed);
    typedPanel->show();
}
