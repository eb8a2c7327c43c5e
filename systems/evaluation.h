#pragma once
// The evaluation of one system window's rows: the row store's numbers, the hit of each cell,
// the hits and prize class of each row, and what changed for the window to paint. The rows'
// counts go into the one result value (ergebnis.h) that all windows share. Without a
// widget, so that the rules can be tested on their own; the window paints what an
// operation reports as changed. The class of a row follows gwklFor (classify.h), as in
// evaluateRows, the checker's evaluation of a whole drawing.
//
// Rows and cells are 1-based; row r holds the cells 6(r-1)+1 .. 6r. Class indices as in
// classify.h.

#include "systems/classify.h"
#include "systems/ergebnis.h"
#include "systems/expansion.h"
#include "tickets/model.h"
#include "ui/barray.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace systems {

// What one operation changed.
struct EvalChanges {
    // Rows whose hits, class or Superzahl mark changed (every row after a reset or a new
    // layout), ascending.
    std::vector<int> rows;
    // Cells that hold the drawn number.
    std::vector<int> cells;
    // (ticket, class) whose count of this kind changed, in the order of the changes.
    std::vector<std::pair<int, int>> counts;
    // Tickets whose Superzahl digit is the drawn Superzahl (Superzahl only), ascending.
    std::vector<int> superzahlTickets;
};

class RowEvaluation {
public:
    // The store of a window of kind 6..15 (empty, with room for maxReihen rows; the tables grow with the rows),
    // counting into `ergebnis`.
    RowEvaluation(int kind, Ergebnis &ergebnis);

    int kind() const { return m_kind; }

    // --- the row store, as the build pass fills it ---

    int rows() const { return m_rows; }
    int cells() const { return m_cells; }
    // Empties the store and every mark (the window's creation, new tickets).
    void clear();
    // A new layout pass: no rows and cells, the numbers and marks of the cells stay for a
    // pass that keeps them.
    void beginStore();
    // The rows and cells of an earlier pass again, as a pass with keepMark = false over the
    // same games would store them: the numbers and tickets stay, the marks go.
    void restoreStore(int rows, int cells);
    // Appends a cell with its number and returns its index. keepMark: a pass that keeps the
    // marks of the cells (the same rows laid out anew).
    int addCell(int zahl, bool keepMark);
    // The ticket index of row r, set before the row is complete.
    void setTicket(int r, int scheinIndex);
    // The next n rows are complete: their cells are placed.
    void addRows(int n);

    int zahl(int k) const { return stored(m_zahl, k, maxZellen, 0); }
    bool hit(int k) const { return stored(m_hit, k, maxZellen, std::uint8_t(0)) != 0; }
    int ticket(int r) const { return stored(m_ticket, r, maxReihen, 0); }
    int hits(int r) const { return stored(m_hits, r, maxReihen, 0); }
    // The class from the hits, without the Superzahl (the cells show it).
    int gwkl(int r) const { return stored(m_gwkl, r, maxReihen, gwklKeine); }
    // Whether the Superzahl moved row r up a class since the last count.
    bool superzahl(int r) const { return stored(m_moved, r, maxReihen, std::uint8_t(0)) != 0; }
    // The class row r is counted in.
    int counted(int r) const { return superzahl(r) ? withSuperzahl(gwkl(r)) : gwkl(r); }

    // The next evaluation reports every row, since the rows' look was reset outside it.
    void markAllChanged() { m_allChanged = true; }

    // --- operations ---

    // One of the six numbers drawn: marks its cells, recounts this kind's counts from the
    // earlier kinds' (kinds above this one follow in their own turn) and counts every row.
    EvalChanges numberDrawn(int zahl);
    // Counts every row from the marks of its cells and adds them to the counts; the tickets'
    // counts of this kind start anew at the first counted row of each run of their rows.
    EvalChanges countRows();
    // The Superzahl: rows 1..rowLimit whose ticket's digit (digits[t], -1 for none) equals it
    // move up a class, with their counts. A ticket index outside digits raises ui::RangeError.
    EvalChanges superzahlDrawn(int superzahl, std::span<const int> digits, int rowLimit);
    // The drawing is gone: every mark goes; the VEW kind also empties its tickets' counts.
    EvalChanges reset();

private:
    // Index i-1 of a table of `size` entries; outside raises ui::RangeError.
    static size_t index(int i, size_t size)
    {
        if (i < 1 || size_t(i) > size)
            throw ui::RangeError();
        return size_t(i - 1);
    }
    // Entry i of a table with room for max entries, stored only as far as it was written:
    // an entry not written yet has its initial value; outside 1..max raises ui::RangeError.
    template <typename T>
    static T stored(const std::vector<T> &v, int i, int max, T initial)
    {
        const size_t k = index(i, size_t(max));
        return k < v.size() ? v[k] : initial;
    }
    // The row tables hold at least r rows.
    void growRows(int r);
    void recountRows(EvalChanges &changes);

    int m_kind;
    Ergebnis &m_ergebnis;
    int m_rows = 0;
    int m_cells = 0;
    bool m_allChanged = true;
    // Per cell.
    std::vector<int> m_zahl;
    std::vector<std::uint8_t> m_hit;
    // Per row.
    std::vector<int> m_ticket;
    std::vector<int> m_hits;
    std::vector<int> m_gwkl;
    std::vector<std::uint8_t> m_moved;
};

} // namespace systems
