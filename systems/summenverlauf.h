#pragma once
// The course of a period's totals: stake and winnings summed up drawing by drawing, for one
// ticket or for all, as the totals window's chart draws them. The last point is the period's
// figure of engine::GeldSummen to the cent.

#include "geld/geld.h"
#include "geld/quoten.h"
#include "systems/engine.h"
#include "systems/summen.h"

#include <QDate>

#include <vector>

namespace engine {

struct Verlauf {
    std::vector<QDate> tage;         // [k]: the day of drawing k; null when its stamp holds none
    std::vector<geld::Cent> einsatz; // [k]: the stake of drawings 0..k
    std::vector<geld::Cent> gewinn;  // [k]: what drawings 0..k are known to have won
    std::vector<char> mindestens;    // [k]: drawing k won more than is known (a Quote missing, ...)
    geld::Bilanz summe;              // the whole period, as GeldSummen has it

    size_t size() const { return tage.size(); }
    geld::Cent bilanz(size_t k) const { return gewinn[k] - einsatz[k]; }
};

// The drawings of jeZiehung in their order. schein -1: all tickets, from the figures stored
// with each drawing. schein i (an index into GeldSummen::scheine): each drawing evaluated
// again for that ticket, with the Quoten of its stamp from `quoten` (those held by the drawing
// when null), the settings `e` and the period of the fees (GeldSummen::zeitraum); these must
// be the ones the totals were made with. A ticket
// that did not play a drawing adds nothing there; an index beyond the tickets gives no points.
// Only the chosen ticket's series is kept.
Verlauf summenVerlauf(const std::vector<ZeilenSummen::Ziehungsgeld> &jeZiehung, int schein, const Pruefer &pruefer,
                      const geld::QuotenDatei *quoten, const geld::Preise &e,
                      const std::optional<Zeitraum> &zeitraum = std::nullopt);

} // namespace engine
