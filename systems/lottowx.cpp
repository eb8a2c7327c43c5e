/*
 * Builds the window for systems of kind 15 and leaves it hidden when the ticket state counts none.
 */
#include "systems/lottowx.h"

#include "app/state.h"

TLottwx::TLottwx(lotto::Host &host) : SystemWindow(QStringLiteral("Lottwx"), 15, host)
{
    const auto &s = lotto::state();
    setCaption(QStringLiteral(" VEW-System"));
    setWidth(480);
    setHeight(161);
    setScrollBars(Vertical);
    initStore();
    if (s.kindCount[15] == 0)
        hide();
    setMaxHeight(s.screenH - 50);
}
