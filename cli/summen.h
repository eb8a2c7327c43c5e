#pragma once
// The totals block of the checker's --summe in its table output.

#include "systems/engine.h"
#include "systems/summen.h"

#include <QString>

namespace cli {

// The block --summe adds to the table output: "Summe über N Ziehungen" and the period,
// then the table of the totals.
QString summenTabelle(const engine::Summen &summen, const engine::Zeitraum &zeitraum, const engine::Pruefer &pruefer);

} // namespace cli
