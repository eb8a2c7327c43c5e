#pragma once
// Prize-class index of a row from its hits and the Superzahl, and the evaluation of
// expanded rows against one drawing that the command-line checker uses.
//
// Index 1..9 = Gwkl 1..9, 10 = two hits, 11 = one hit, 12 = no hit (never counted).

#include "ui/errors.h"

#include <array>
#include <span>
#include <vector>

namespace systems {

constexpr int gwklKeine = 12;
constexpr int gwklPreise = 9; // indices 1..9 are the prize classes Gwkl 1..9

// The one table of classes: the hits of each index 1..12 and whether it has the Superzahl.
// Every class decision below, and every caption of a class that is not a window's, comes
// from it.
struct GwklKlasse {
    int treffer = 0;
    bool superzahl = false;
};
constexpr std::array<GwklKlasse, 13> gwklKlassen{{
    {},         // [0] unused
    {6, true},  // 1
    {6, false}, // 2
    {5, true},  // 3
    {5, false}, // 4
    {4, true},  // 5
    {4, false}, // 6
    {3, true},  // 7
    {3, false}, // 8
    {2, true},  // 9
    {2, false}, // 10
    {1, false}, // 11
    {0, false}, // 12
}};

// The index of a row with `hits` hits, with or without the Superzahl; 0 when the table has
// none.
constexpr int gwklSuchen(int hits, bool superzahl)
{
    for (int c = 1; c <= gwklKeine; ++c) {
        if (gwklKlassen[size_t(c)].treffer == hits && gwklKlassen[size_t(c)].superzahl == superzahl)
            return c;
    }
    return 0;
}

namespace detail {
// The lookups of the table, worked out once: the windows ask them for every row.
constexpr std::array<int, 7> gwklNachTreffer = [] {
    std::array<int, 7> t{};
    for (int h = 0; h <= 6; ++h)
        t[size_t(h)] = gwklSuchen(h, false);
    return t;
}();
constexpr std::array<int, 13> gwklHoch = [] {
    std::array<int, 13> t{};
    for (int c = 0; c <= gwklKeine; ++c) {
        const int up = c >= 1 && !gwklKlassen[size_t(c)].superzahl ? gwklSuchen(gwklKlassen[size_t(c)].treffer, true)
                                                                   : 0;
        t[size_t(c)] = up ? up : c;
    }
    return t;
}();
} // namespace detail

// 6 -> 2, 5 -> 4, 4 -> 6, 3 -> 8, 2 -> 10, 1 -> 11, 0 -> 12; other hit counts raise
// ui::RangeError.
constexpr int gwklIndex(int hits)
{
    if (hits < 0 || hits > 6)
        throw ui::RangeError();
    return detail::gwklNachTreffer[size_t(hits)];
}

// The class a row moves to when its ticket's Superzahl digit was drawn: the even indices
// 2..10 move up by one. One hit (11), no hit (12) and indices already with Superzahl stay.
constexpr int withSuperzahl(int index)
{
    return index >= 0 && index <= gwklKeine ? detail::gwklHoch[size_t(index)] : index;
}

// The drawn numbers as a lookup over 0..49. Entries outside 1..49 (-1 = not drawn yet)
// mark nothing, so a row number outside 1..49 never hits.
class Ziehung {
public:
    Ziehung() = default;
    explicit Ziehung(std::span<const int> gezogen)
    {
        for (int z : gezogen) {
            if (z >= 1 && z <= 49)
                m_gezogen[size_t(z)] = true;
        }
    }

    bool gezogen(int zahl) const { return zahl >= 1 && zahl <= 49 && m_gezogen[size_t(zahl)]; }

    // Hits of a row: its places that hold a drawn number (a number written twice counts
    // twice, as its two cells do in the window).
    int treffer(const std::array<int, 6> &zahlen) const
    {
        int n = 0;
        for (int z : zahlen)
            n += gezogen(z) ? 1 : 0;
        return n;
    }

private:
    std::array<bool, 50> m_gezogen{};
};

// One expanded row with the index of its ticket in Scheine.
struct Tippreihe {
    std::array<int, 6> zahlen{};
    int scheinIndex = 0;
};

struct Wertung {
    int treffer = 0;
    int gwkl = gwklKeine;
};

// Counts of one ticket by class index; [1..11] are used, [0] and class 12 are not.
using GwklZaehler = std::array<int, 12>;

// Class of a row with `treffer` hits; superzahlTrifft: the ticket's digit equals the
// drawn Superzahl.
constexpr int gwklFor(int treffer, bool superzahlTrifft)
{
    const int c = gwklIndex(treffer);
    return superzahlTrifft ? withSuperzahl(c) : c;
}

// Evaluates `reihen` against the drawn numbers and adds each row's class to
// counts[scheinIndex][class] (class 12 is not counted). superzahl: the drawn Superzahl,
// or -1 for none; scheinSuperzahl[scheinIndex] is the ticket's Superzahl digit 0..9
// (only read when a Superzahl is given; -1 matches nothing). When `wertung` is given it
// receives one entry per row. A scheinIndex outside counts (or outside scheinSuperzahl
// while a Superzahl is given) raises ui::RangeError.
// (Defined in systems/evaluation.cpp, beside the windows' evaluation.)
void evaluateRows(const std::vector<Tippreihe> &reihen, std::span<const int> gezogen, int superzahl,
                  std::span<const int> scheinSuperzahl, std::vector<GwklZaehler> &counts,
                  std::vector<Wertung> *wertung = nullptr);

} // namespace systems
