/*
 * Prepares one full-system window; a kind without games returns early, before its store is emptied
 * and the ticket counts are cleared.
 */
#include "systems/lottovx.h"

#include "app/state.h"

TLottvx::TLottvx(int kind, lotto::Host &host) : SystemWindow(QStringLiteral("Lottvx%1").arg(kind), kind, host)
{
    auto &s = lotto::state();
    setCaption(QStringLiteral(" Vollsystem  6 aus X"));
    setClientWidth(472);
    setClientHeight(92);
    setScrollBars(Both);
    if (s.kindCount[kind] < 1)
        return;
    initStore();
    lotto::clearScheinCounts();
}
