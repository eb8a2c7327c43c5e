/*
 * Prepares the VEW window, hidden when kind 15 has no games, and holds wxstep at 0 until the store
 * is empty.
 */
#include "systems/lottowx.h"

#include "app/state.h"

TLottwx::TLottwx(lotto::Host &host) : SystemWindow(QStringLiteral("Lottwx"), 15, host)
{
    auto &s = lotto::state();
    s.wxstep = 0;
    setCaption(QStringLiteral(" VEW-System"));
    setWidth(480);
    setHeight(161);
    setScrollBars(Vertical);
    initStore();
    if (s.kindCount[15] == 0)
        hide();
    setMaxHeight(s.screenH - 50);
    s.wxstep = 1; // starts the VEW build run
}
