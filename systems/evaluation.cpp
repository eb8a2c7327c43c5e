/*
 * Turns drawn numbers into hits and prize classes per row and counts the rows by ticket. A layout
 * pass fills the store through beginStore, addCell, setTicket and addRows; numberDrawn then marks
 * cells and recounts the rows from the marks, and superzahlDrawn works from the hits and classes
 * which that count left behind, so it has to follow one. The layout calls and reset set
 * m_allChanged, and the next recount uses it up by reporting every row. evaluateRows stands apart:
 * it keeps no state between calls and adds to the caller's counts.
 */
#include "systems/evaluation.h"

#include <algorithm>

namespace systems {

RowEvaluation::RowEvaluation(int kind, Ergebnis &ergebnis) : m_kind(kind), m_ergebnis(ergebnis) {}

void RowEvaluation::growRows(int r)
{
    // The four row tables grow together and never shrink, so the size of m_ticket speaks for all
    // of them.
    if (size_t(r) <= m_ticket.size())
        return;
    m_ticket.resize(size_t(r), 0);
    m_hits.resize(size_t(r), 0);
    m_gwkl.resize(size_t(r), gwklKeine);
    m_moved.resize(size_t(r), 0);
}

void RowEvaluation::clear()
{
    std::fill(m_hit.begin(), m_hit.end(), 0);
    std::fill(m_hits.begin(), m_hits.end(), 0);
    std::fill(m_gwkl.begin(), m_gwkl.end(), gwklKeine);
    std::fill(m_moved.begin(), m_moved.end(), 0);
    m_rows = 0;
    m_cells = 0;
    m_allChanged = true;
}

void RowEvaluation::beginStore()
{
    m_rows = 0;
    m_cells = 0;
    m_allChanged = true;
}

void RowEvaluation::restoreStore(int rows, int cells)
{
    if (rows < 0 || rows > maxReihen || cells < 0 || size_t(cells) > m_zahl.size())
        throw ui::RangeError(); // rows or cells never stored
    growRows(rows);
    // Only the marks of the restored cells are wiped; hits and classes stay stale until the next
    // count overwrites them.
    std::fill(m_hit.begin(), m_hit.begin() + cells, 0);
    m_rows = rows;
    m_cells = cells;
    m_allChanged = true;
}

int RowEvaluation::addCell(int zahl, bool keepMark)
{
    // With m_cells = 12 the new cell is number 13 at index 12. A full store raises here, before
    // anything has changed.
    const size_t i = index(m_cells + 1, size_t(maxZellen));
    if (i >= m_zahl.size()) {
        m_zahl.resize(i + 1, 0);
        m_hit.resize(i + 1, 0);
    }
    ++m_cells;
    m_zahl[i] = zahl;
    // A kept mark belongs to the position, not to the number, so keepMark is right only when the
    // same numbers come back in the same order.
    if (!keepMark)
        m_hit[i] = 0;
    return m_cells;
}

void RowEvaluation::setTicket(int r, int scheinIndex)
{
    const size_t i = index(r, size_t(maxReihen));
    // The ticket is set before addRows counts the row, so the tables may have to grow here
    // already.
    growRows(r);
    m_ticket[i] = scheinIndex;
}

void RowEvaluation::addRows(int n)
{
    m_rows += n;
    growRows(m_rows);
    m_allChanged = true; // the new rows' stored hits belong to an earlier layout
}

EvalChanges RowEvaluation::numberDrawn(int zahl)
{
    EvalChanges changes;
    for (int k = 0; k < m_cells; ++k) {
        if (m_zahl[size_t(k)] == zahl) {
            m_hit[size_t(k)] = 1;
            changes.cells.push_back(k + 1);
        }
    }
    // Has to come before the recount, which only adds to the totals: without it, rows counted at
    // the previous number would be counted again.
    m_ergebnis.beginKind(m_kind);
    recountRows(changes);
    return changes;
}

EvalChanges RowEvaluation::countRows()
{
    EvalChanges changes;
    recountRows(changes);
    return changes;
}

void RowEvaluation::recountRows(EvalChanges &changes)
{
    const bool all = m_allChanged;
    m_allChanged = false;
    int lastTicket = -1;
    for (int r = 1; r <= m_rows; ++r) {
        const size_t i = index(r, m_hits.size());
        // Row 3 starts at base 12 and takes indexes 12 to 17, which are cells 13 to 18. The check
        // against m_cells below keeps a row without all its cells from reading past the stored
        // ones.
        const int base = 6 * (r - 1);
        int hits = 0;
        for (int p = 0; p < 6 && base + p < m_cells; ++p)
            hits += m_hit[size_t(base + p)];
        const int c = gwklFor(hits, false);
        // m_moved counts as a change because this pass puts the row back into the class of its
        // hits alone, even if hits and class are the same as before.
        if (all || hits != m_hits[i] || c != m_gwkl[i] || m_moved[i])
            changes.rows.push_back(r);
        m_hits[i] = hits;
        m_gwkl[i] = c;
        m_moved[i] = 0;
        if (c < gwklKeine) {
            const int t = m_ticket[i];
            if (t != lastTicket) {
                m_ergebnis.clearSchein(t, m_kind);
                lastTicket = t;
            }
            m_ergebnis.zaehle(t, c, m_kind);
        }
    }
}

EvalChanges RowEvaluation::superzahlDrawn(int superzahl, std::span<const int> digits, int rowLimit)
{
    EvalChanges changes;
    std::vector<bool> matched(digits.size(), false);
    const int limit = std::min(rowLimit, m_rows);
    for (int r = 1; r <= limit; ++r) {
        const size_t i = index(r, m_ticket.size());
        const int t = m_ticket[i];
        // Tickets are 0-based while index() expects 1-based values, hence t + 1; a ticket of -1
        // raises as well.
        if (digits[index(t + 1, digits.size())] != superzahl)
            continue;
        matched[size_t(t)] = true;
        // From the class of the hits: a second Superzahl without a count in between moves
        // the row's counts once more.
        const int c = m_gwkl[i];
        const int up = gwklFor(m_hits[i], true);
        if (up == c)
            continue;
        m_ergebnis.hebe(t, m_kind, c, up);
        // m_gwkl keeps the class without the Superzahl; counted() derives the raised class from
        // this flag.
        m_moved[i] = 1;
        changes.rows.push_back(r);
        changes.counts.emplace_back(t, c);
        changes.counts.emplace_back(t, up);
    }
    // Going through the flags lists a ticket once, however many rows it has, and also when none of
    // its rows changed class.
    for (size_t t = 0; t < matched.size(); ++t)
        if (matched[t])
            changes.superzahlTickets.push_back(int(t));
    return changes;
}

EvalChanges RowEvaluation::reset()
{
    EvalChanges changes;
    std::fill(m_hit.begin(), m_hit.end(), 0);
    // The VEW window's counts are its own to clear; the driver clears the other kinds'.
    if (m_kind == 15) {
        for (int t = 1; t <= tickets::maxScheine; ++t) {
            // The classes with counts must be noted before clearSchein empties them.
            for (int c = 1; c <= 11; ++c)
                if (m_ergebnis.gwklCount[t][c][15] != 0)
                    changes.counts.emplace_back(t, c);
            m_ergebnis.clearSchein(t, 15);
        }
    }
    m_allChanged = true;
    return changes;
}

void evaluateRows(const std::vector<Tippreihe> &reihen, std::span<const int> gezogen, int superzahl,
                  std::span<const int> scheinSuperzahl, std::vector<GwklZaehler> &counts, std::vector<Wertung> *wertung)
{
    // A whole drawing at once: the hits from a lookup of the drawn numbers, not from marks,
    // so that the checker's thousands of drawings need no row store.
    const Ziehung ziehung(gezogen);
    const bool mitSuperzahl = superzahl >= 0;
    if (wertung)
        wertung->resize(reihen.size());
    for (size_t i = 0; i < reihen.size(); ++i) {
        const Tippreihe &reihe = reihen[i];
        const int t = reihe.scheinIndex;
        if (t < 0 || size_t(t) >= counts.size())
            throw ui::RangeError();
        bool trifft = false;
        if (mitSuperzahl) {
            if (size_t(t) >= scheinSuperzahl.size())
                throw ui::RangeError();
            // The ticket digits are read only when a Superzahl is given, so a negative superzahl
            // allows an empty scheinSuperzahl.
            trifft = scheinSuperzahl[size_t(t)] == superzahl;
        }
        const int treffer = ziehung.treffer(reihe.zahlen);
        const int c = gwklFor(treffer, trifft);
        if (c < gwklKeine)
            ++counts[size_t(t)][size_t(c)];
        if (wertung)
            (*wertung)[i] = Wertung{treffer, c};
    }
}

} // namespace systems
