#include "systems/systemwindow.h"

#include "app/lotto.h"
#include "app/state.h"
#include "tickets/config.h"

SystemWindow::SystemWindow(const QString &name, int kind) : ui::Form(name), m_kind(kind)
{
    setHideOnClose(true);
    setTag(kind);
}

int &SystemWindow::stepCounter()
{
    auto &s = lotto::state();
    return isVew() ? s.wxstep : s.vxstep;
}

void SystemWindow::systemStep(int kind)
{
    auto &s = lotto::state();
    int &step = stepCounter();
    if (isVew())
        kind = 15; // the VEW run covers kind 15 only, whatever wxkind holds
    else {
        s.aktkind = kind;
        s.busy = true;
    }
    if (s.kindCount[kind] == 0)
        step = 5; // the kind has no games
    switch (step) {
    case 1:
        if (s.replayState == 0)
            hide();
        step = 3;
        break;
    case 3:
        // The full-system run waits while numbers of the draw are evaluated.
        if (isVew() || s.gzix <= 0) {
            buildSystemWindow(false);
            step = 4;
        }
        break;
    case 4:
        evalReihen();
        step = 5;
        show();
        break;
    default:
        s.flotto->colorDetailsBox(kind);
        if (isVew()) {
            step = 0;
        } else if (s.aktkind < 14) {
            s.aktkind += 1;
            step = 1;
        } else {
            step = 0;
            tickets::applyDetails();
            s.busy = false;
        }
        break;
    }
}

void SystemWindow::buildSystemWindow(bool) {}
void SystemWindow::evalZahl(int) {}
void SystemWindow::evalReihen() {}
void SystemWindow::resetTreffer() {}
void SystemWindow::resetAnzeige() {}
