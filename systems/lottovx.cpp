#include "systems/lottovx.h"

TLottvx::TLottvx(int kind) : SystemWindow(QStringLiteral("Lottvx%1").arg(kind), kind)
{
    setCaption(QStringLiteral(" Vollsystem  6 aus X"));
    setClientWidth(472);
    setClientHeight(92);
    setScrollBars(Both);
}
