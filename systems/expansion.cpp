/*
 * Turns a game into its six-number rows, choosing the method by the game's code: 6 gives the
 * numbers as they are, 7 to 14 every choice of six out of n, and codes above vewCodeBase the rows
 * of a fixed table. All tables hold 1-based positions in the game's number list, not lottery
 * numbers. The combination tables are shared by all callers, without a lock; buildVollTab fills
 * those a file needs, and expandGame adds a missing one on demand. The fixed tables are checked
 * against the system facts while compiling.
 */
#include "systems/expansion.h"

#include "app/state.h"
#include "ui/errors.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace systems {
namespace {

// Index n - 7.
std::array<std::vector<Positionen>, 8> vollTabs;

// The VEW row tables: six positions per row, rows in order, six rows to a line.
// clang-format off
// VEW-System 12: 9 numbers, 12 rows.
constexpr int vew12[] = {
    1,2,3,4,5,6, 1,2,3,4,7,8, 1,2,3,6,7,9, 1,2,4,5,8,9, 1,2,5,6,7,8, 1,3,4,6,8,9,
    1,3,5,7,8,9, 1,4,5,6,7,9, 2,3,4,5,7,9, 2,3,5,6,8,9, 2,4,6,7,8,9, 3,4,5,6,7,8,
};
// One number too many or too few would shift every later row by a position, so a wrong length
// stops the build.
static_assert(std::size(vew12) == 12 * 6);

// VEW-System 15: 10 numbers, 15 rows.
constexpr int vew15[] = {
    1,2,3,5,7,8, 1,2,3,6,9,10, 1,2,4,5,9,10, 1,2,4,6,7,8, 1,2,7,8,9,10, 1,3,4,5,8,9,
    1,3,4,6,7,10, 1,3,5,6,8,10, 1,4,5,6,7,9, 2,3,4,5,7,10, 2,3,4,6,8,9, 2,3,5,6,7,9,
    2,4,5,6,8,10, 3,4,7,8,9,10, 5,6,7,8,9,10,
};
static_assert(std::size(vew15) == 15 * 6);

// VEW-System 22: 12 numbers, 22 rows.
constexpr int vew22[] = {
    1,2,3,4,5,6, 1,2,3,7,8,9, 1,2,4,7,10,11, 1,2,5,8,10,12, 1,2,6,9,11,12, 1,3,4,8,11,12,
    1,3,5,9,10,11, 1,3,6,7,10,12, 1,4,5,7,9,12, 1,4,6,8,9,10, 1,5,6,7,8,11, 2,3,4,9,10,12,
    2,3,5,7,11,12, 2,3,6,8,10,11, 2,4,5,8,9,11, 2,4,6,7,8,12, 2,5,6,7,9,10, 3,4,5,7,8,10,
    3,4,6,7,9,11, 3,5,6,8,9,12, 4,5,6,10,11,12, 7,8,9,10,11,12,
};
static_assert(std::size(vew22) == 22 * 6);

// VEW-System 30: 10 numbers, 30 rows.
constexpr int vew30[] = {
    1,2,3,4,5,6, 1,2,3,4,7,8, 1,2,3,4,9,10, 1,2,3,5,8,9, 1,2,3,6,7,10, 1,2,4,5,8,10,
    1,2,4,6,7,9, 1,2,5,6,7,8, 1,2,5,7,9,10, 1,2,6,8,9,10, 1,3,4,5,7,9, 1,3,4,6,8,10,
    1,3,5,6,9,10, 1,3,5,7,8,10, 1,3,6,7,8,9, 1,4,5,6,7,10, 1,4,5,6,8,9, 1,4,7,8,9,10,
    2,3,4,5,7,10, 2,3,4,6,8,9, 2,3,5,6,7,9, 2,3,5,6,8,10, 2,3,7,8,9,10, 2,4,5,6,9,10,
    2,4,5,7,8,9, 2,4,6,7,8,10, 3,4,5,6,7,8, 3,4,5,8,9,10, 3,4,6,7,9,10, 5,6,7,8,9,10,
};
static_assert(std::size(vew30) == 30 * 6);

// VEW-System 66: 11 numbers, 66 rows.
constexpr int vew66[] = {
    1,2,3,4,6,11, 1,2,3,4,7,8, 1,2,3,4,9,10, 1,2,3,5,6,7, 1,2,3,5,8,9, 1,2,3,5,10,11,
    1,2,3,6,8,10, 1,2,3,7,9,11, 1,2,4,5,6,8, 1,2,4,5,7,10, 1,2,4,5,9,11, 1,2,4,6,7,9,
    1,2,4,8,10,11, 1,2,5,6,9,10, 1,2,5,7,8,11, 1,2,6,7,10,11, 1,2,6,8,9,11, 1,2,7,8,9,10,
    1,3,4,5,6,10, 1,3,4,5,7,9, 1,3,4,5,8,11, 1,3,4,6,8,9, 1,3,4,7,10,11, 1,3,5,6,9,11,
    1,3,5,7,8,10, 1,3,6,7,8,11, 1,3,6,7,9,10, 1,3,8,9,10,11, 1,4,5,6,7,11, 1,4,5,8,9,10,
    1,4,6,7,8,10, 1,4,6,9,10,11, 1,4,7,8,9,11, 1,5,6,8,10,11, 1,5,6,7,8,9, 1,5,7,9,10,11,
    2,3,4,5,6,9, 2,3,4,5,7,11, 2,3,4,5,8,10, 2,3,4,6,7,10, 2,3,4,8,9,11, 2,3,5,6,8,11,
    2,3,5,7,9,10, 2,3,6,7,8,9, 2,3,6,9,10,11, 2,3,7,8,10,11, 2,4,5,6,10,11, 2,4,5,7,8,9,
    2,4,6,7,8,11, 2,4,6,8,9,10, 2,4,7,9,10,11, 2,5,6,7,8,10, 2,5,6,7,9,11, 2,5,8,9,10,11,
    3,4,5,6,7,8, 3,4,5,9,10,11, 3,4,6,7,9,11, 3,4,6,8,10,11, 3,4,7,8,9,10, 3,5,6,7,10,11,
    3,5,6,8,9,10, 3,5,7,8,9,11, 4,5,6,7,9,10, 4,5,6,8,9,11, 4,5,7,8,10,11, 6,7,8,9,10,11,
};
static_assert(std::size(vew66) == 66 * 6);

// VEW-System 77: 22 numbers, 77 rows.
constexpr int vew77[] = {
    1,2,3,4,5,6, 1,2,7,8,9,10, 1,2,11,12,13,14, 1,2,15,16,17,18, 1,2,19,20,21,22, 1,3,7,11,15,19,
    1,3,8,12,16,20, 1,3,9,13,17,21, 1,3,10,14,18,22, 1,4,7,14,17,20, 1,4,8,13,18,19, 1,4,9,12,15,22,
    1,4,10,11,16,21, 1,5,7,12,18,21, 1,5,8,11,17,22, 1,5,9,14,16,19, 1,5,10,13,15,20, 1,6,7,13,16,22,
    1,6,8,14,15,21, 1,6,9,11,18,20, 1,6,10,12,17,19, 2,3,7,12,17,22, 2,3,8,11,18,21, 2,3,9,14,15,20,
    2,3,10,13,16,19, 2,4,7,13,15,21, 2,4,8,14,16,22, 2,4,9,11,17,19, 2,4,10,12,18,20, 2,5,7,11,16,20,
    2,5,8,12,15,19, 2,5,9,13,18,22, 2,5,10,14,17,21, 2,6,7,14,18,19, 2,6,8,13,17,20, 2,6,9,12,16,21,
    2,6,10,11,15,22, 3,4,7,9,16,18, 3,4,8,10,15,17, 3,4,11,13,20,22, 3,4,12,14,19,21, 3,5,7,8,13,14,
    3,5,9,10,11,12, 3,5,15,16,21,22, 3,5,17,18,19,20, 3,6,7,10,20,21, 3,6,8,9,19,22, 3,6,11,14,16,17,
    3,6,12,13,15,18, 4,5,7,10,19,22, 4,5,8,9,20,21, 4,5,11,14,15,18, 4,5,12,13,16,17, 4,6,7,8,11,12,
    4,6,9,10,13,14, 4,6,15,16,19,20, 4,6,17,18,21,22, 5,6,7,9,15,17, 5,6,8,10,16,18, 5,6,11,13,19,21,
    5,6,12,14,20,22, 7,8,15,18,20,22, 7,8,16,17,19,21, 7,9,11,14,21,22, 7,9,12,13,19,20, 7,10,11,13,17,18,
    7,10,12,14,15,16, 8,9,11,13,15,16, 8,9,12,14,17,18, 8,10,11,14,19,20, 8,10,12,13,21,22, 9,10,15,18,19,21,
    9,10,16,17,20,22, 11,12,15,17,20,21, 11,12,16,18,19,22, 13,14,15,17,19,22, 13,14,16,18,20,21,
};
static_assert(std::size(vew77) == 77 * 6);

// VEW-System 112: 16 numbers, 112 rows.
constexpr int vew112[] = {
    1,2,3,4,5,6, 1,2,3,7,9,13, 1,2,3,8,11,16, 1,2,3,10,12,15, 1,2,4,7,8,14, 1,2,4,9,12,16,
    1,2,4,10,11,13, 1,2,5,7,11,15, 1,2,5,8,12,13, 1,2,5,9,10,14, 1,2,6,7,10,16, 1,2,6,8,9,15,
    1,2,6,11,12,14, 1,2,13,14,15,16, 1,3,4,8,9,10, 1,3,4,7,15,16, 1,3,4,12,13,14, 1,3,5,8,14,15,
    1,3,5,9,11,12, 1,3,5,10,13,16, 1,3,6,7,8,12, 1,3,6,9,14,16, 1,3,6,11,13,15, 1,3,7,10,11,14,
    1,4,5,7,10,12, 1,4,5,11,14,16, 1,4,5,9,13,15, 1,4,6,7,9,11, 1,4,6,10,14,15, 1,4,6,8,13,16,
    1,4,8,11,12,15, 1,5,6,8,10,11, 1,5,6,7,13,14, 1,5,6,12,15,16, 1,5,7,8,9,16, 1,6,9,10,12,13,
    1,7,8,10,13,15, 1,7,9,12,14,15, 1,7,11,12,13,16, 1,8,9,11,13,14, 1,8,10,12,14,16, 1,9,10,11,15,16,
    2,3,4,7,11,12, 2,3,4,8,13,15, 2,3,4,10,14,16, 2,3,5,7,8,10, 2,3,5,9,15,16, 2,3,5,11,13,15,
    2,3,6,7,14,15, 2,3,6,9,10,11, 2,3,6,12,13,16, 2,3,8,9,12,14, 2,4,5,7,13,16, 2,4,5,8,9,11,
    2,4,5,12,14,15, 2,4,6,8,10,12, 2,4,6,9,13,14, 2,4,6,11,15,16, 2,4,7,9,10,15, 2,5,6,7,9,12,
    2,5,6,8,14,15, 2,5,6,10,13,15, 2,5,10,11,12,16, 2,6,7,8,11,13, 2,7,8,12,15,16, 2,7,9,11,14,16,
    2,7,10,12,13,14, 2,8,9,10,13,16, 2,8,10,11,14,15, 2,9,11,12,13,15, 3,4,5,7,9,14, 3,4,5,8,12,16,
    3,4,5,10,11,15, 3,4,6,7,10,13, 3,4,6,8,11,14, 3,4,6,9,12,15, 3,4,9,11,13,16, 3,5,6,7,11,16,
    3,5,6,8,9,13, 3,5,6,10,12,14, 3,5,7,12,13,15, 3,6,8,10,15,16, 3,7,8,9,11,15, 3,7,8,13,14,16,
    3,7,9,10,12,16, 3,8,10,11,12,13, 3,9,10,13,14,15, 3,11,12,14,15,16, 4,5,6,7,8,15, 4,5,6,9,10,16,
    4,5,6,11,12,13, 4,5,8,10,13,14, 4,6,7,12,14,16, 4,7,8,9,12,13, 4,7,8,10,11,16, 4,7,11,13,14,15,
    4,8,9,14,15,16, 4,9,10,11,12,14, 4,10,12,13,15,16, 5,6,9,11,14,15, 5,7,8,11,12,14, 5,7,9,10,11,13,
    5,7,10,14,15,16, 5,8,9,10,12,15, 5,8,11,13,15,16, 5,9,12,13,14,16, 6,7,8,9,10,14, 6,7,9,13,15,16,
    6,7,10,11,12,15, 6,8,9,11,12,16, 6,8,12,13,14,15, 6,10,11,13,14,16,
};
static_assert(std::size(vew112) == 112 * 6);

// VEW-System 132: 12 numbers, 132 rows.
constexpr int vew132[] = {
    1,2,3,4,5,6, 1,2,3,4,7,10, 1,2,3,4,8,11, 1,2,3,4,9,12, 1,2,3,5,7,11, 1,2,3,5,8,12,
    1,2,3,5,9,10, 1,2,3,6,7,12, 1,2,3,6,8,10, 1,2,3,6,9,11, 1,2,3,7,8,9, 1,2,3,10,11,12,
    1,2,4,5,7,8, 1,2,4,5,9,11, 1,2,4,5,10,12, 1,2,4,6,7,9, 1,2,4,6,8,12, 1,2,4,6,10,11,
    1,2,4,7,11,12, 1,2,4,8,9,10, 1,2,5,6,7,10, 1,2,5,6,8,9, 1,2,5,6,11,12, 1,2,5,7,9,12,
    1,2,5,8,10,11, 1,2,6,7,8,11, 1,2,6,9,10,12, 1,2,7,8,10,12, 1,2,7,9,10,11, 1,2,8,9,11,12,
    1,3,4,5,7,9, 1,3,4,5,8,10, 1,3,4,5,11,12, 1,3,4,6,7,11, 1,3,4,6,8,9, 1,3,4,6,10,12,
    1,3,4,7,8,12, 1,3,4,9,10,11, 1,3,5,6,7,8, 1,3,5,6,9,12, 1,3,5,6,10,11, 1,3,5,7,10,12,
    1,3,5,8,9,11, 1,3,6,7,9,10, 1,3,6,8,11,12, 1,3,7,8,10,11, 1,3,7,9,11,12, 1,3,8,9,10,12,
    1,4,5,6,7,12, 1,4,5,6,8,11, 1,4,5,6,9,10, 1,4,5,7,10,11, 1,4,5,8,9,12, 1,4,6,7,8,10,
    1,4,6,9,11,12, 1,4,7,8,9,11, 1,4,7,9,10,12, 1,4,8,10,11,12, 1,5,6,7,9,11, 1,5,6,8,10,12,
    1,5,7,8,9,10, 1,5,7,8,11,12, 1,5,9,10,11,12, 1,6,7,8,9,12, 1,6,7,10,11,12, 1,6,8,9,10,11,
    2,3,4,5,7,12, 2,3,4,5,8,9, 2,3,4,5,10,11, 2,3,4,6,7,8, 2,3,4,6,9,10, 2,3,4,6,11,12,
    2,3,4,7,9,11, 2,3,4,8,10,12, 2,3,5,6,7,9, 2,3,5,6,8,11, 2,3,5,6,10,12, 2,3,5,7,8,10,
    2,3,5,9,11,12, 2,3,6,7,10,11, 2,3,6,8,9,12, 2,3,7,8,11,12, 2,3,7,9,10,12, 2,3,8,9,10,11,
    2,4,5,6,7,11, 2,4,5,6,8,10, 2,4,5,6,9,12, 2,4,5,7,9,10, 2,4,5,8,11,12, 2,4,6,7,10,12,
    2,4,6,8,9,11, 2,4,7,8,9,12, 2,4,7,8,10,11, 2,4,9,10,11,12, 2,5,6,7,8,12, 2,5,6,9,10,11,
    2,5,7,8,9,11, 2,5,7,10,11,12, 2,5,8,9,10,12, 2,6,7,8,9,10, 2,6,7,9,11,12, 2,6,8,10,11,12,
    3,4,5,6,7,10, 3,4,5,6,8,12, 3,4,5,6,9,11, 3,4,5,7,8,11, 3,4,5,9,10,12, 3,4,6,7,9,12,
    3,4,6,8,10,11, 3,4,7,8,9,10, 3,4,7,10,11,12, 3,4,8,9,11,12, 3,5,6,7,11,12, 3,5,6,8,9,10,
    3,5,7,8,9,12, 3,5,7,9,10,11, 3,5,8,10,11,12, 3,6,7,8,9,11, 3,6,7,8,10,12, 3,6,9,10,11,12,
    4,5,6,7,8,9, 4,5,6,10,11,12, 4,5,7,8,10,12, 4,5,7,9,11,12, 4,5,8,9,10,11, 4,6,7,8,11,12,
    4,6,7,9,10,11, 4,6,8,9,10,12, 5,6,7,8,10,11, 5,6,7,9,10,12, 5,6,8,9,11,12, 7,8,9,10,11,12,
};
static_assert(std::size(vew132) == 132 * 6);

// clang-format on

struct VewTab {
    // Both members refer to tables elsewhere and own nothing. pos has lost the length of its
    // array, so whoever reads it must keep to facts.rows * 6 entries.
    const tickets::SystemFacts &facts;
    const int *pos;
};

// The row tables by their system's row count; length and rows are the table of systems'.
constexpr std::array<std::pair<int, const int *>, 8> vewRows{{
    {12, vew12},
    {15, vew15},
    {22, vew22},
    {30, vew30},
    {66, vew66},
    {77, vew77},
    {112, vew112},
    {132, vew132},
}};

// Every row table has its system's rows and positions 1..length, the highest used.
template <size_t N>
constexpr bool fitsItsSystem(const int (&tab)[N], int rows)
{
    // Taking the table as an array reference keeps its length N known. For vew12 N is 72, which
    // must equal 12 rows times 6, and the highest position found, 9, must equal the system's
    // laenge.
    const tickets::SystemFacts *f = tickets::factsOfCode(tickets::vewCodeBase + rows);
    if (!f || f->rows * 6 != int(N))
        return false;
    int highest = 0;
    for (const int p : tab) {
        if (p < 1)
            return false;
        highest = std::max(highest, p);
    }
    // A higher position would reach past the numbers of the game, a lower maximum would leave its
    // last number out of every row.
    return highest == f->laenge;
}
static_assert(fitsItsSystem(vew12, 12) && fitsItsSystem(vew15, 15) && fitsItsSystem(vew22, 22)
              && fitsItsSystem(vew30, 30) && fitsItsSystem(vew66, 66) && fitsItsSystem(vew77, 77)
              && fitsItsSystem(vew112, 112) && fitsItsSystem(vew132, 132));
// Each entry of vewRows must name a known VEW system and stand in the same place as in
// vewRowCounts. This also proves that vewTab may dereference the facts it looks up.
static_assert([] {
    for (size_t i = 0; i < vewRows.size(); ++i) {
        const tickets::SystemFacts *f = tickets::factsOfCode(tickets::vewCodeBase + vewRows[i].first);
        if (!f || f->kind != tickets::kindVew || vewRows[i].first != tickets::vewRowCounts[i])
            return false;
    }
    return vewRows.size() == tickets::vewRowCounts.size();
}());

// R is compared before any code is formed from it, so that no R overflows.
std::optional<VewTab> vewTab(int R)
{
    // Only a row count listed in the table gets past the comparison, so the lookup of its facts
    // cannot yield null. Any other R, also a negative one, ends in nullopt.
    for (const auto &[rows, pos] : vewRows) {
        if (rows == R)
            return VewTab{*tickets::factsOfCode(tickets::vewCodeBase + R), pos};
    }
    return std::nullopt;
}

// One walk over the integers with six of their lowest 14 bits set, in ascending order,
// serves all tables: the first C(N, 6) of them use only bits 1..N, so each table is a
// prefix of the one for 14.
void fillTables(const std::array<bool, 8> &wanted)
{
    // The wanted tables get their full size first, because the walk writes by index. A table that
    // is not wanted is left as it is, and one already filled receives the same rows again.
    for (int n = vollMin; n <= vollMax; ++n) {
        if (wanted[size_t(n - vollMin)])
            vollTabs[size_t(n - vollMin)].resize(size_t(kombAnz(n)));
    }
    // The widest table sets the length of the walk, 3003 combinations for 14, even if only a
    // smaller one is wanted.
    const int total = kombAnz(vollMax);
    Positionen komb{};
    int found = 0;
    // 63 has the lowest six bits set and gives 1,2,3,4,5,6; the next hit is 95 with 1,2,3,4,5,7.
    // The last is 16128 with 9 to 14, so x never needs a bit above 14. Row numbers depend on this
    // order, which is not the lexicographic one: row 7 is 2,3,4,5,6,7 and row 8 is 1,2,3,4,5,8.
    for (int x = 63; found < total; ++x) {
        int bits = 0;
        for (int b = 1; b <= vollMax; ++b) {
            if (x & (1 << (b - 1))) {
                // Counting goes on past six so that such an x is rejected below, but a seventh
                // position must not be written. With exactly six bits all slots are fresh and
                // ascending.
                if (bits < 6)
                    komb[size_t(bits)] = b;
                ++bits;
            }
        }
        if (bits != 6)
            continue;
        ++found;
        for (int n = vollMin; n <= vollMax; ++n) {
            // This cuts the prefix: the table for 7 takes the first 7 combinations, the one for 8
            // the first 28.
            if (wanted[size_t(n - vollMin)] && found <= kombAnz(n))
                vollTabs[size_t(n - vollMin)][size_t(found - 1)] = komb;
        }
    }
}

std::vector<Positionen> &tableOf(int n)
{
    // Every access by n passes through here, so 6 and 15 raise an error and do not index outside
    // the eight tables.
    if (n < vollMin || n > vollMax)
        throw ui::RangeError();
    return vollTabs[size_t(n - vollMin)];
}

// A built table for n, built now when it is missing (a game of a kind the reader did not
// flag still expands).
const std::vector<Positionen> &ensureTable(int n)
{
    // Empty can stand for not built, since even the smallest finished table has 7 rows.
    std::vector<Positionen> &tab = tableOf(n);
    if (tab.empty()) {
        std::array<bool, 8> wanted{};
        wanted[size_t(n - vollMin)] = true;
        fillTables(wanted);
    }
    return tab;
}

// Calls add once per row, in table order. The array passed is reused for the next row, so add has
// to copy it. A code that matches no branch produces no row and no error.
template <typename Add>
void expandInto(const tickets::TReihe &game, Add add)
{
    const int code = game.code();
    std::array<int, 6> reihe{};
    if (code == 6) {
        for (int p = 1; p <= 6; ++p)
            reihe[size_t(p - 1)] = game.zahl(p);
        add(reihe);
    } else if (code >= vollMin && code <= vollMax) {
        // A row picks places from the game's list: with the numbers 3, 8, 12, 20, 31, 40, 44 the
        // row 1,2,3,4,5,7 becomes 3, 8, 12, 20, 31, 44. The table must not be reset while this
        // loop runs.
        for (const Positionen &row : ensureTable(code)) {
            for (size_t p = 0; p < 6; ++p)
                reihe[p] = game.zahl(row[p]);
            add(reihe);
        }
    } else if (const std::optional<VewTab> t = code > tickets::vewCodeBase ? vewTab(code - tickets::vewCodeBase)
                                                                           : std::nullopt) {
        // r counts from 0 here, unlike in vewPos. In vew12, r = 2 reads the entries 12 to 17,
        // which are 1,2,3,6,7,9.
        for (int r = 0; r < t->facts.rows; ++r) {
            for (size_t p = 0; p < 6; ++p)
                reihe[p] = game.zahl(t->pos[r * 6 + int(p)]);
            add(reihe);
        }
    }
}

} // namespace

int kombAnz(int n)
{
    // The range check comes first because the result of the lookup is dereferenced unchecked. The
    // row count has to be the number of combinations of six out of n, as fillTables sizes and cuts
    // its tables by it.
    if (n < vollMin || n > vollMax)
        throw ui::RangeError();
    return tickets::factsOfCode(n)->rows;
}

// Reads the flags from the shared state, so they must be set before this call.
void buildVollTab() { buildVollTab(lotto::state().kindInFile); }

void buildVollTab(const ui::BArray<bool, 6, 15> &kindInFile)
{
    std::array<bool, 8> wanted{};
    bool any = false;
    // Of the flags for kinds 6 to 15 only those with a combination table are read. Tables built
    // earlier stay, also when their flag is now false.
    for (int n = vollMin; n <= vollMax; ++n) {
        wanted[size_t(n - vollMin)] = kindInFile[n];
        any = any || kindInFile[n];
    }
    // Without a full system in the file the walk over some sixteen thousand integers is saved.
    if (any)
        fillTables(wanted);
}

void resetVollTab()
{
    // A reference obtained from vollTab stays usable but then shows an empty table. Until the next
    // build vollPos raises an error for these kinds, while expandGame builds what it needs.
    for (auto &tab : vollTabs)
        tab = {};
}

bool vollTabBuilt(int n) { return !tableOf(n).empty(); }

// Unlike ensureTable this never builds: a table not yet filled comes back empty.
const std::vector<Positionen> &vollTab(int n) { return tableOf(n); }

// Position p of row r, both from 1: vollPos(7, 2, 6) is 7, from the row 1,2,3,4,5,7. An n outside
// the full systems returns p itself, with no check of r or p.
int vollPos(int n, int r, int p)
{
    if (n < vollMin || n > vollMax)
        return p;
    const std::vector<Positionen> &tab = tableOf(n);
    // A table not yet built has size 0, so every r fails here.
    if (r < 1 || size_t(r) > tab.size() || p < 1 || p > 6)
        throw ui::RangeError();
    return tab[size_t(r - 1)][size_t(p - 1)];
}

// 0 means that no VEW table has R rows.
int vewLaenge(int R)
{
    const std::optional<VewTab> t = vewTab(R);
    return t ? t->facts.laenge : 0;
}

// The position comes before the row here, the other way round than in vollPos. vewPos(12, 5, 2)
// reads entry 10 of vew12, the fifth number of row 2, which is 7. An unknown R returns p
// unchanged.
int vewPos(int R, int p, int r)
{
    const std::optional<VewTab> t = vewTab(R);
    if (!t)
        return p;
    if (r < 1 || r > t->facts.rows || p < 1 || p > 6)
        throw ui::RangeError();
    // 22 is the highest position in the tables, reached in vew77, so the limit changes none of the
    // present entries.
    return std::min(t->pos[(r - 1) * 6 + (p - 1)], 22);
}

// An unknown code gives 0 and no error; Pruefer::build takes that as the sign to skip the game.
int rowsPerGame(int code)
{
    const tickets::SystemFacts *f = tickets::factsOfCode(code);
    return f ? f->rows : 0;
}

int kopfZahlen(int code)
{
    const tickets::SystemFacts *f = tickets::factsOfCode(code);
    return f ? f->kopfZahlen : 0;
}

QString kindName(int kind)
{
    // A kind without facts still gets a name, formed from its number.
    const tickets::KindFacts *k = tickets::factsOfKind(kind);
    return k ? tickets::factText(k->window) : QStringLiteral("Vollsystem 6 aus %1").arg(kind);
}

QString leftOutText(int scheinNummer, int spielNummer, int code)
{
    // With an unknown code the text keeps its form and the brackets stay empty, as in "Schein 4,
    // Spiel 1 ()".
    const tickets::SystemFacts *f = tickets::factsOfCode(code);
    const QString key = f ? tickets::factText(f->key) : QString();
    return QStringLiteral("Schein %1, Spiel %2 (%3)").arg(scheinNummer).arg(spielNummer).arg(key);
}

// Appends to out without clearing it, so the rows of several games can be gathered in one list.
void expandGame(const tickets::TReihe &game, std::vector<std::array<int, 6>> &out)
{
    expandInto(game, [&out](const std::array<int, 6> &reihe) { out.push_back(reihe); });
}

void expandGame(const tickets::TReihe &game, std::vector<Tippreihe> &out)
{
    // Each row carries the ticket index of its game, which evaluateRows uses to find the ticket's
    // counts and Superzahl digit.
    const int schein = game.scheinIndex();
    expandInto(game, [&out, schein](const std::array<int, 6> &reihe) { out.push_back(Tippreihe{reihe, schein}); });
}

} // namespace systems
