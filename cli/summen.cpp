/*
 * Heads the totals with their drawing count and period, then has the engine render the table.
 */
#include "cli/summen.h"

#include "systems/tabellen.h"

namespace cli {

QString summenTabelle(const engine::Summen &summen, const engine::Zeitraum &zeitraum, const engine::Pruefer &pruefer)
{
    // A copy, because the resize to one entry per ticket must leave the caller's totals alone.
    engine::Auswertung a = summen.auswertung;
    a.scheine.resize(pruefer.scheine().size(), systems::GwklZaehler{}); // no drawing: all 0
    const QString anzahl = summen.ziehungen == 1 ? QStringLiteral("1 Ziehung")
                                                 : QStringLiteral("%1 Ziehungen").arg(summen.ziehungen);
    return QStringLiteral("Summe über ") + anzahl + zeitraum.text() + QLatin1Char('\n')
           + engine::zaehlerTabelle(a, pruefer);
}

} // namespace cli
