/*
 * Takes the tickets and their games out of the shared state once and then counts prize classes for
 * as many drawings as asked. build must run first: it fills one FastCount per kind, the Superzahl
 * digits and the ticket list. The evaluations run over the kinds, let FastCount count the rows by
 * ticket, and gather the counts by ticket, kind and class. They share scratch vectors even though
 * they are const, so two of them must not overlap on one object.
 */
#include "systems/engine.h"

#include "app/state.h"
#include "systems/expansion.h"
#include "tickets/model.h"

namespace engine {

bool ScheinInfo::spieltAm(const QDate &tag) const
{
    return tickets::spieltAn(ziehungstage, gueltigAb, gueltigBis, tag);
}

QDate ScheinInfo::ersteZiehung() const
{
    if (!gueltigAb.isValid())
        return {};
    // Seven days in a row hold one Wednesday and one Saturday. From a Thursday the loop tries the
    // Saturday two days on, then the Wednesday six days on, its last day.
    for (QDate tag = gueltigAb; tag < gueltigAb.addDays(7); tag = tag.addDays(1))
        if ((tag.dayOfWeek() == Qt::Wednesday || tag.dayOfWeek() == Qt::Saturday) && spieltAm(tag))
            return tag;
    return {};
}

void Pruefer::build()
{
    const auto &st = lotto::state();
    m_scheine.clear();
    // One slot per possible ticket plus the unused 0, so a ticket's index needs no shift; slots
    // without a ticket keep -1.
    m_superzahl.assign(size_t(tickets::maxScheine) + 1, -1);
    m_alleImmer = true;

    // Stops at the first ticket without a positive number. The list therefore has no gaps, and
    // m_scheine[i] is Scheine[i + 1], which the index shifts below rely on.
    for (int t = 1; t <= tickets::maxScheine && st.Scheine[t].nummer > 0; ++t) {
        const tickets::TScheindata &s = st.Scheine[t];
        m_scheine.push_back({s.nummer, s.name, tickets::losnummerText(s.losnummer),
                             geld::ScheinEinsatz{0, s.spiel77, s.super6, s.losnummer, s.losnummerGueltig, 0},
                             s.ziehungstage, s.gueltigAb, s.gueltigBis});
        m_superzahl[size_t(t)] = tickets::superzahlZiffer(s.losnummer);
        m_alleImmer = m_alleImmer && s.immer();
    }
    m_ausgelassen.clear();
    for (auto &spiele : m_spiele)
        spiele.clear();
    // The games each window takes: one that does not fit its row store is left out there,
    // so it is left out here too.
    std::array<systems::RowStoreFit, kindAnz> fit{};
    for (int j = 1; j <= st.spielAnz; ++j) {
        const tickets::TReihe &game = st.Spiele[j];
        if (!game.isSpiel())
            continue;
        const int kind = tickets::kindOf(game.code());
        if (!kind)
            continue;
        const int rows = systems::rowsPerGame(game.code());
        if (rows == 0)
            continue;
        // The stake is what the ticket plays, also a game that no window can hold.
        const int t = game.scheinIndex();
        if (t >= 1 && size_t(t) <= m_scheine.size())
            m_scheine[size_t(t - 1)].einsatz.reihen += rows;
        // A game of 84 rows that is refused here has already added 84 to its ticket's reihen; it
        // now adds 1 to ausgelassen and stays out of m_spiele.
        if (!fit[size_t(kind - firstKind)].take(rows, game.code())) {
            if (t >= 1 && size_t(t) <= m_scheine.size())
                ++m_scheine[size_t(t - 1)].einsatz.ausgelassen;
            m_ausgelassen.push_back({kind, systems::leftOutText(game.scheinNummer(), game.spielNummer(), game.code())});
            continue;
        }
        m_spiele[size_t(kind - firstKind)].add(game);
    }
}

Auswertung Pruefer::auswerten(const Ziehung &ziehung) const
{
    Auswertung a;
    auswerten(ziehung, a);
    return a;
}

void Pruefer::auswerten(const Ziehung &ziehung, Auswertung &a) const
{
    // The caller may pass in a used result, and the totals below are added up, so old counts have
    // to go first.
    a.arten = {};
    a.summe = {};
    // Indexed by scheinIndex 0..100, so that every index a row can carry has its slot; the
    // kinds add up in it ticket by ticket.
    m_counts.assign(size_t(tickets::maxScheine) + 1, systems::GwklZaehler{});
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        const systems::FastCount &spiele = m_spiele[size_t(kind - firstKind)];
        if (spiele.reihenAnz() == 0)
            continue;
        systems::GwklZaehler &art = a.arten[size_t(kind - firstKind)];
        spiele.evaluate(ziehung.zahlen, ziehung.superzahl, m_superzahl, m_counts, &art);
        for (int c = 1; c <= gwklAnz; ++c)
            a.summe[size_t(c)] += art[size_t(c)];
    }
    // Skips the unused slot 0 and drops the slots behind the last ticket: with three tickets,
    // slots 1 to 3 become scheine[0] to [2].
    a.scheine.assign(m_counts.begin() + 1, m_counts.begin() + 1 + qsizetype(m_scheine.size()));
}

void Pruefer::auswertenAm(const Ziehung &ziehung, const QDate &tag, Auswertung &a) const
{
    // With no ticket limited to certain drawings the filter would drop nothing, so the plain count
    // does.
    if (m_alleImmer) {
        auswerten(ziehung, a);
        return;
    }
    std::vector<bool> spielt(size_t(tickets::maxScheine) + 1, false);
    for (size_t i = 0; i < m_scheine.size(); ++i)
        spielt[i + 1] = m_scheine[i].spieltAm(tag);
    a.arten = {};
    a.summe = {};
    m_counts.assign(size_t(tickets::maxScheine) + 1, systems::GwklZaehler{});
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        const systems::FastCount &spiele = m_spiele[size_t(kind - firstKind)];
        if (spiele.reihenAnz() == 0)
            continue;
        // Each kind on its own, so that what a ticket that did not play hit leaves the kind's
        // count too.
        m_artCounts.assign(size_t(tickets::maxScheine) + 1, systems::GwklZaehler{});
        // No total for the kind is asked for here, since it would include tickets that did not
        // play; the loop below builds it from those that did.
        spiele.evaluate(ziehung.zahlen, ziehung.superzahl, m_superzahl, m_artCounts);
        systems::GwklZaehler &art = a.arten[size_t(kind - firstKind)];
        // The counts are added, so this needs scheinIndizes to name a ticket once; a repeated
        // index would count its rows twice.
        for (int t : spiele.scheinIndizes()) {
            // If ticket 2 has three rows in class 8 but did not play that day, those three reach
            // neither its own counts nor the kind's nor the total.
            if (t < 1 || t > tickets::maxScheine || !spielt[size_t(t)])
                continue;
            for (int c = 1; c <= gwklAnz; ++c) {
                const auto n = m_artCounts[size_t(t)][size_t(c)];
                m_counts[size_t(t)][size_t(c)] += n;
                art[size_t(c)] += n;
                a.summe[size_t(c)] += n;
            }
        }
    }
    a.scheine.assign(m_counts.begin() + 1, m_counts.begin() + 1 + qsizetype(m_scheine.size()));
}

systems::Ergebnis Pruefer::stand(std::span<const int> gezogen, int superzahl) const
{
    systems::Ergebnis e;
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        const systems::FastCount &spiele = m_spiele[size_t(kind - firstKind)];
        if (spiele.reihenAnz() == 0)
            continue;
        // Each kind on its own, so that a ticket's counts stay apart by kind.
        m_counts.assign(size_t(tickets::maxScheine) + 1, systems::GwklZaehler{});
        systems::GwklZaehler art{};
        spiele.evaluate(gezogen, superzahl, m_superzahl, m_counts, &art);
        for (int c = 1; c <= gwklAnz; ++c) {
            // Ergebnis is indexed by the kind itself, 6 to 15, unlike arten and m_spiele, which
            // start at 0.
            e.kindGwkl[c][kind] = art[size_t(c)];
            e.gwklSumme[c] += art[size_t(c)];
        }
        // Copied out now, because the next kind clears m_counts.
        for (int t : spiele.scheinIndizes())
            if (t >= 1 && t <= tickets::maxScheine)
                for (int c = 1; c <= gwklAnz; ++c)
                    e.gwklCount[t][c][kind] = m_counts[size_t(t)][size_t(c)];
    }
    return e;
}

} // namespace engine
