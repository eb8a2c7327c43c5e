#pragma once
// Expansion of ticket games into rows of six numbers: the Vollsystem position tables
// (computed), the eight VEW row tables (constant) and the expansion of one game row.
//
// A position p selects the p-th number of a game (1-based, as in tickets::TReihe::zahl).
// Places 1..6 are the six numbers of one expanded row. Lookups with an index outside its
// bounds raise ui::RangeError.

#include "systems/classify.h"
#include "tickets/model.h"
#include "ui/barray.h"

#include <array>
#include <vector>

namespace systems {

using Positionen = std::array<int, 6>;

constexpr int vollMin = tickets::kindVollMin;
constexpr int vollMax = tickets::kindVollMax;

// The row counts R of the eight VEW systems, in table order.
constexpr std::array<int, 8> vewSysteme = tickets::vewRowCounts;

// C(n, 6) for n = 7..14; any other n raises ui::RangeError.
int kombAnz(int n);

// Fills vollTab[N] for every N in 7..14 whose kind is set in lotto::state().kindInFile.
// Tables of other kinds are left as they are (empty at program start). Refilling a table
// gives the same rows.
void buildVollTab();
void buildVollTab(const ui::BArray<bool, 6, 15> &kindInFile);

// Empties all eight tables (the state at program start).
void resetVollTab();

bool vollTabBuilt(int n);

// The rows of vollTab[n], row r at index r-1; empty when not built. n outside 7..14
// raises ui::RangeError.
const std::vector<Positionen> &vollTab(int n);

// Position at place p (1..6) of row r (1..kombAnz(n)) of vollTab[n]. For n outside 7..14
// the result is p. A table that is not built raises ui::RangeError.
int vollPos(int n, int r, int p);

// M, the count of numbers of the VEW system with R rows; 0 for any other R.
int vewLaenge(int R);

// Position at place p (1..6) of row r (1..R) of the VEW table with R rows. For an R that
// is no VEW system the result is p. Never above 22.
int vewPos(int R, int p, int r);

// Rows one game of system code `code` expands to: 1 for 6, kombAnz for 7..14, R for
// 1000 + R with a known R, 0 for anything else.
int rowsPerGame(int code);

// Appends the rows of one game row in table order: code 6 gives its numbers 1..6 as
// written, code N = 7..14 the combinations of vollTab[N] (built on demand when missing),
// code 1000 + R the rows of the VEW table. Codes without rows append nothing.
// Numbers are taken unchanged, also those outside 1..49.
void expandGame(const tickets::TReihe &game, std::vector<std::array<int, 6>> &out);

// The same, each row tagged with the game's scheinIndex.
void expandGame(const tickets::TReihe &game, std::vector<Tippreihe> &out);

// The row store of one system window: rows, their cells (six a row) and the numbers shown
// in the games' headers. A game that does not fit as a whole is left out of the window and
// of every count; the windows and the checker take the same games.
constexpr int maxReihen = 9009;
constexpr int maxZellen = 150000;
constexpr int maxKopfZahlen = 9009;

// Header numbers a game of system code `code` shows: none for a normal game (6), N for a
// Vollsystem 6 aus N, the VEW system's length for 1000 + R.
int kopfZahlen(int code);

// Counts what a window's row store holds and decides game by game, in ticket order.
class RowStoreFit {
public:
    // The store already holds reihen rows, zellen cells and kopf header numbers.
    RowStoreFit(int reihen = 0, int zellen = 0, int kopf = 0) : m_reihen(reihen), m_zellen(zellen), m_kopf(kopf) {}
    bool fits(int rows, int code) const
    {
        return m_reihen + rows <= maxReihen && m_zellen + 6 * rows <= maxZellen
               && m_kopf + kopfZahlen(code) <= maxKopfZahlen;
    }
    // Takes the game when it fits; false (nothing taken) otherwise.
    bool take(int rows, int code)
    {
        if (!fits(rows, code))
            return false;
        m_reihen += rows;
        m_zellen += 6 * rows;
        m_kopf += kopfZahlen(code);
        return true;
    }

private:
    int m_reihen, m_zellen, m_kopf;
};

// The name of kind 6..15 as its window's caption begins: "Normalsystem", "Vollsystem 6 aus 9",
// "VEW-System".
QString kindName(int kind);

// How the windows and the checker name a left-out game: "Schein 4, Spiel 1 (vollsystem-6aus14)".
QString leftOutText(int scheinNummer, int spielNummer, int code);

} // namespace systems
