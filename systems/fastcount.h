#pragma once
// The counts of evaluateRows for whole games, without walking their rows: the command-line
// checker evaluates thousands of drawings against the same games.
//
// A game whose numbers are distinct and within 1..49 is counted from the numbers of it that
// were drawn: a Vollsystem 6 aus k (and a normal game, k = 6) from how many (j rows of
// C(j,h)·C(k−j,6−h) with h hits), a VEW game from which of its positions. Any other game
// (a number outside 1..49, a number written twice) keeps its expanded rows and goes through
// evaluateRows, so that every game counts exactly as its rows do.

#include "systems/classify.h"
#include "systems/expansion.h"
#include "tickets/model.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace systems {

class FastCount {
public:
    // Takes the rows expandGame makes of `game`, tagged with its scheinIndex. A code
    // without rows takes nothing.
    void add(const tickets::TReihe &game);
    void clear();

    // Rows of the games taken.
    int reihenAnz() const { return m_reihenAnz; }

    // The scheinIndex values of the games taken, ascending and each once: the only entries
    // of `counts` that evaluate adds to.
    const std::vector<int> &scheinIndizes() const { return m_scheinIndizes; }

    // Adds to counts[scheinIndex][class] exactly what evaluateRows adds for the rows of the
    // games taken, with the same arguments, and the same counts summed over the tickets to
    // *summe when given. A scheinIndex outside counts (or outside scheinSuperzahl while a
    // Superzahl is given) raises ui::RangeError before anything is counted. Keeps scratch
    // space and remembers VEW patterns between calls: not for two threads at once.
    void evaluate(std::span<const int> gezogen, int superzahl, std::span<const int> scheinSuperzahl,
                  std::vector<GwklZaehler> &counts, GwklZaehler *summe = nullptr) const;

private:
    // Games of one ticket and one size k (6: normal games, 7..14: Vollsystem 6 aus k) that
    // were taken one after the other.
    struct Gruppe {
        int schein = 0;
        int k = 0;
    };
    struct Vew {
        std::uint64_t zahlen = 0; // bit z for number z
        int system = 0;           // index in vewSysteme
        int schein = 0;
        std::array<std::uint8_t, 50> position{}; // [z] = position - 1 of number z in the game
    };
    // Hits 0..6 of a VEW system's rows for one set of drawn positions.
    struct Muster {
        std::uint32_t positionen = 0; // 0: empty slot (a remembered set has two or more)
        std::array<std::uint8_t, 7> anz{};
    };

    void nimmSchein(int schein);
    const Muster &muster(int system, std::uint32_t positionen) const;

    // Normal and Vollsystem games: their numbers (bit z for number z) and their group.
    std::vector<std::uint64_t> m_vollZahlen;
    std::vector<std::uint32_t> m_vollGruppe;
    std::vector<Gruppe> m_gruppen;
    unsigned m_groessen = 0;                                     // bit k - 6 for every k of a group
    mutable std::vector<std::array<std::uint32_t, 8>> m_treffer; // [group][j] games with j drawn; 0 at rest

    std::vector<Vew> m_vew;
    mutable std::array<std::vector<Muster>, vewSysteme.size()> m_muster; // per VEW system

    std::vector<Tippreihe> m_reihen; // the games counted row by row
    std::vector<int> m_scheinIndizes;
    int m_reihenAnz = 0;
};

} // namespace systems
