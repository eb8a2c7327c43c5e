#include "systems/fastcount.h"

#include "ui/errors.h"

#include <algorithm>
#include <bit>

namespace systems {
namespace {

constexpr int binom(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    int r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// Class counts of one game of 6 aus k (k = 6: a normal game) with j of its numbers drawn:
// [k - 6][j][Superzahl digit matches]. A drawing has at most six numbers, so j <= 6.
using VollTafel = std::array<std::array<std::array<GwklZaehler, 2>, 7>, 9>;

const VollTafel &vollTafel()
{
    static const VollTafel tafel = [] {
        VollTafel t{};
        for (int k = 6; k <= vollMax; ++k) {
            for (int j = 0; j <= 6 && j <= k; ++j) {
                for (int trifft = 0; trifft <= 1; ++trifft) {
                    GwklZaehler &c = t[size_t(k - 6)][size_t(j)][size_t(trifft)];
                    for (int h = 0; h <= 6; ++h) {
                        const int g = gwklFor(h, trifft != 0);
                        if (g < gwklKeine)
                            c[size_t(g)] += binom(j, h) * binom(k - j, 6 - h);
                    }
                }
            }
        }
        return t;
    }();
    return tafel;
}

// The rows of one VEW system as sets of positions (bit p - 1 for position p).
struct VewTafel {
    std::vector<std::uint32_t> reihen;
    std::array<int, 32> grad{}; // [p - 1] = rows holding position p
    int laenge = 0;             // highest position a row holds
};

const VewTafel &vewTafel(int system)
{
    static const std::array<VewTafel, vewSysteme.size()> tafeln = [] {
        std::array<VewTafel, vewSysteme.size()> t{};
        for (size_t s = 0; s < vewSysteme.size(); ++s) {
            const int R = vewSysteme[s];
            for (int r = 1; r <= R; ++r) {
                std::uint32_t reihe = 0;
                for (int p = 1; p <= 6; ++p) {
                    const int pos = vewPos(R, p, r);
                    reihe |= 1u << (pos - 1);
                    t[s].laenge = std::max(t[s].laenge, pos);
                }
                t[s].reihen.push_back(reihe);
                for (int b = 0; b < 32; ++b)
                    t[s].grad[size_t(b)] += (reihe >> b) & 1u;
            }
        }
        return t;
    }();
    return tafeln[size_t(system)];
}

int vewIndex(int code)
{
    for (size_t s = 0; s < vewSysteme.size(); ++s) {
        if (code == 1000 + vewSysteme[s])
            return int(s);
    }
    return -1;
}

// Remembered sets of drawn positions per VEW system: a game of a dozen numbers meets few
// sets of two or more, so most drawings find theirs here.
constexpr unsigned musterBits = 12;

unsigned musterSlot(std::uint32_t positionen)
{
    return (positionen * 2654435761u) >> (32 - musterBits);
}

} // namespace

void FastCount::clear()
{
    m_voll.clear();
    m_vew.clear();
    m_reihen.clear();
    m_scheinIndizes.clear();
    m_reihenAnz = 0;
    for (auto &m : m_muster)
        m.clear();
}

void FastCount::nimmSchein(int schein)
{
    const auto it = std::lower_bound(m_scheinIndizes.begin(), m_scheinIndizes.end(), schein);
    if (it == m_scheinIndizes.end() || *it != schein)
        m_scheinIndizes.insert(it, schein);
}

void FastCount::add(const tickets::TReihe &game)
{
    const int code = game.code();
    const int rows = rowsPerGame(code);
    if (rows == 0)
        return;
    const int schein = game.scheinIndex();
    const int system = code > 1000 ? vewIndex(code) : -1;
    const int laenge = system >= 0 ? vewTafel(system).laenge : code;

    std::uint64_t zahlen = 0;
    bool geschlossen = true; // distinct numbers within 1..49
    for (int p = 1; p <= laenge && geschlossen; ++p) {
        const int z = game.zahl(p);
        geschlossen = z >= 1 && z <= 49 && !((zahlen >> z) & 1u);
        zahlen |= std::uint64_t(geschlossen) << z;
    }

    if (!geschlossen) {
        expandGame(game, m_reihen);
    } else if (system < 0) {
        m_voll.push_back({zahlen, code, schein});
    } else {
        Vew v{zahlen, system, schein, {}};
        for (int p = 1; p <= laenge; ++p)
            v.position[size_t(game.zahl(p))] = std::uint8_t(p - 1);
        m_vew.push_back(v);
        if (m_muster[size_t(system)].empty())
            m_muster[size_t(system)].assign(size_t(1) << musterBits, Muster{});
    }
    m_reihenAnz += rows;
    nimmSchein(schein);
}

const FastCount::Muster &FastCount::muster(int system, std::uint32_t positionen) const
{
    Muster &m = m_muster[size_t(system)][musterSlot(positionen)];
    if (m.positionen != positionen) {
        m.positionen = positionen;
        m.anz = {};
        for (const std::uint32_t reihe : vewTafel(system).reihen)
            ++m.anz[size_t(std::popcount(reihe & positionen))];
    }
    return m;
}

void FastCount::evaluate(std::span<const int> gezogen, int superzahl, std::span<const int> scheinSuperzahl,
                         std::vector<GwklZaehler> &counts) const
{
    if (!m_scheinIndizes.empty()) {
        const int hoechster = m_scheinIndizes.back();
        if (m_scheinIndizes.front() < 0 || size_t(hoechster) >= counts.size()
            || (superzahl >= 0 && size_t(hoechster) >= scheinSuperzahl.size()))
            throw ui::RangeError();
    }
    std::uint64_t gezogenBits = 0;
    for (int z : gezogen) {
        if (z >= 1 && z <= 49)
            gezogenBits |= std::uint64_t(1) << z;
    }
    const auto trifft = [&](int schein) { return superzahl >= 0 && scheinSuperzahl[size_t(schein)] == superzahl; };

    const VollTafel &tafel = vollTafel();
    for (const Voll &g : m_voll) {
        const std::uint64_t treffer = g.zahlen & gezogenBits;
        if (!treffer)
            continue; // every row without a hit: not counted
        GwklZaehler &c = counts[size_t(g.schein)];
        const int j = std::popcount(treffer);
        if (j == 1) {
            c[11] += binom(g.k - 1, 5); // one hit never takes the Superzahl
            continue;
        }
        const GwklZaehler &b = tafel[size_t(g.k - 6)][size_t(j)][trifft(g.schein)];
        for (size_t i = 1; i < c.size(); ++i)
            c[i] += b[i];
    }

    static const std::array<std::array<int, 7>, 2> klasse{{
        {gwklKeine, gwklFor(1, false), gwklFor(2, false), gwklFor(3, false), gwklFor(4, false), gwklFor(5, false),
         gwklFor(6, false)},
        {gwklKeine, gwklFor(1, true), gwklFor(2, true), gwklFor(3, true), gwklFor(4, true), gwklFor(5, true),
         gwklFor(6, true)},
    }};
    for (const Vew &g : m_vew) {
        std::uint64_t treffer = g.zahlen & gezogenBits;
        if (!treffer)
            continue;
        GwklZaehler &c = counts[size_t(g.schein)];
        std::uint32_t positionen = 0;
        for (; treffer; treffer &= treffer - 1)
            positionen |= std::uint32_t(1) << g.position[size_t(std::countr_zero(treffer))];
        if (std::has_single_bit(positionen)) {
            c[11] += vewTafel(g.system).grad[size_t(std::countr_zero(positionen))];
            continue;
        }
        const Muster &m = muster(g.system, positionen);
        const auto &zu = klasse[trifft(g.schein)];
        for (size_t h = 1; h <= 6; ++h)
            c[size_t(zu[h])] += m.anz[h];
    }

    if (!m_reihen.empty())
        evaluateRows(m_reihen, gezogen, superzahl, scheinSuperzahl, counts);
}

} // namespace systems
