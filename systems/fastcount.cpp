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

unsigned musterSlot(std::uint32_t positionen) { return (positionen * 2654435761u) >> (32 - musterBits); }

// ++treffer[gruppe[i]][j] for every game, j = its numbers that were drawn. Built twice: the
// program takes the one with the popcount instruction where the processor has it.
[[gnu::target_clones("popcnt", "default")]] void zaehleTreffer(const std::uint64_t *zahlen, const std::uint32_t *gruppe,
                                                               size_t n, std::uint64_t gezogen,
                                                               std::array<std::uint32_t, 8> *treffer)
{
    for (size_t i = 0; i < n; ++i)
        ++treffer[gruppe[i]][size_t(std::popcount(zahlen[i] & gezogen))];
}

void addiere(GwklZaehler &c, const GwklZaehler &b, int n)
{
    // All twelve ([0] stays 0) through a local copy, which aliases neither: whole vector adds.
    GwklZaehler plus;
    for (size_t i = 0; i < plus.size(); ++i)
        plus[i] = n * b[i];
    for (size_t i = 0; i < c.size(); ++i)
        c[i] += plus[i];
}

} // namespace

void FastCount::clear()
{
    m_vollZahlen.clear();
    m_vollGruppe.clear();
    m_gruppen.clear();
    m_groessen = 0;
    m_treffer.clear();
    m_vew.clear();
    for (auto &m : m_muster)
        m.clear();
    m_reihen.clear();
    m_scheinIndizes.clear();
    m_reihenAnz = 0;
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
        if (geschlossen)
            zahlen |= std::uint64_t(1) << z;
    }

    if (!geschlossen) {
        expandGame(game, m_reihen);
    } else if (system < 0) {
        if (m_gruppen.empty() || m_gruppen.back().schein != schein || m_gruppen.back().k != code) {
            m_gruppen.push_back({schein, code});
            m_groessen |= 1u << (code - 6);
            m_treffer.emplace_back();
        }
        m_vollZahlen.push_back(zahlen);
        m_vollGruppe.push_back(std::uint32_t(m_gruppen.size() - 1));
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
                         std::vector<GwklZaehler> &counts, GwklZaehler *summe) const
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

    // Normal and Vollsystem games: first how many games of each group have j numbers
    // drawn, then the rows of each group from the table.
    zaehleTreffer(m_vollZahlen.data(), m_vollGruppe.data(), m_vollZahlen.size(), gezogenBits, m_treffer.data());
    const VollTafel &tafel = vollTafel();
    // Rows of 6 aus k with one hit when one number is drawn: C(k - 1, 5).
    static constexpr std::array<int, 9> einTreffer{binom(5, 5),  binom(6, 5),  binom(7, 5),  binom(8, 5), binom(9, 5),
                                                   binom(10, 5), binom(11, 5), binom(12, 5), binom(13, 5)};
    // The class of a row with one hit: [Superzahl digit matches].
    static constexpr std::array<int, 2> einKlasse{gwklFor(1, false), gwklFor(1, true)};
    std::array<std::array<std::array<int, 7>, 2>, 9> gesamt{}; // [k - 6][trifft][j] games, for *summe
    for (size_t g = 0; g < m_gruppen.size(); ++g) {
        std::array<std::uint32_t, 8> &treffer = m_treffer[g];
        const Gruppe &gruppe = m_gruppen[g];
        const size_t k = size_t(gruppe.k - 6);
        const bool t = trifft(gruppe.schein);
        GwklZaehler &c = counts[size_t(gruppe.schein)];
        c[size_t(einKlasse[t])] += int(treffer[1]) * einTreffer[k];
        gesamt[k][t][1] += int(treffer[1]);
        if (treffer[2] | treffer[3] | treffer[4] | treffer[5] | treffer[6]) {
            for (size_t j = 2; j <= 6; ++j) {
                if (treffer[j]) {
                    addiere(c, tafel[k][j][t], int(treffer[j]));
                    gesamt[k][t][j] += int(treffer[j]);
                }
            }
        }
        treffer = {};
    }
    if (summe) {
        for (size_t k = 0; k < gesamt.size(); ++k)
            for (size_t t = 0; t < 2 && (m_groessen >> k) & 1u; ++t)
                for (size_t j = 1; j <= 6; ++j)
                    if (gesamt[k][t][j])
                        addiere(*summe, tafel[k][j][t], gesamt[k][t][j]);
    }

    static constexpr std::array<std::array<int, 7>, 2> klasse{{
        {gwklKeine, gwklFor(1, false), gwklFor(2, false), gwklFor(3, false), gwklFor(4, false), gwklFor(5, false),
         gwklFor(6, false)},
        {gwklKeine, gwklFor(1, true), gwklFor(2, true), gwklFor(3, true), gwklFor(4, true), gwklFor(5, true),
         gwklFor(6, true)},
    }};
    for (const Vew &g : m_vew) {
        std::uint64_t treffer = g.zahlen & gezogenBits;
        if (!treffer)
            continue; // every row without a hit: not counted
        GwklZaehler &c = counts[size_t(g.schein)];
        std::uint32_t positionen = 0;
        for (; treffer; treffer &= treffer - 1)
            positionen |= std::uint32_t(1) << g.position[size_t(std::countr_zero(treffer))];
        if ((positionen & (positionen - 1)) == 0) { // one position
            const int n = vewTafel(g.system).grad[size_t(std::countr_zero(positionen))];
            const size_t ein = size_t(klasse[trifft(g.schein)][1]);
            c[ein] += n;
            if (summe)
                (*summe)[ein] += n;
            continue;
        }
        const Muster &m = muster(g.system, positionen);
        const auto &zu = klasse[trifft(g.schein)];
        for (size_t h = 1; h <= 6; ++h) {
            c[size_t(zu[h])] += m.anz[h];
            if (summe)
                (*summe)[size_t(zu[h])] += m.anz[h];
        }
    }

    if (m_reihen.empty())
        return;
    if (!summe) {
        evaluateRows(m_reihen, gezogen, superzahl, scheinSuperzahl, counts);
        return;
    }
    std::vector<GwklZaehler> zeilen(counts.size());
    evaluateRows(m_reihen, gezogen, superzahl, scheinSuperzahl, zeilen);
    for (size_t t = 0; t < zeilen.size(); ++t) {
        addiere(counts[t], zeilen[t], 1);
        addiere(*summe, zeilen[t], 1);
    }
}

} // namespace systems
