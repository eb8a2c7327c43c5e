/*
 * Checks how a lottery game line becomes rows of six numbers. Two sources of positions feed the
 * expansion: the full-system tables for 7 to 14 numbers, which are built at run time and kept in
 * shared state, and the VEW systems, which are read place by place through vewPos. The first tests
 * pin down those positions, by known rows and by counting properties, and the last ones feed game
 * lines through expandGame and compare the numbers picked. Tests that need a full-system table use
 * the fixture, which empties that state around them.
 */
#include "systems/expansion.h"

#include "app/state.h"
#include "ui/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>

using systems::Positionen;
using Row = std::array<int, 6>;

namespace {

// Builds a game line by field index: code in field 1, the numbers from field 2 on, the ticket
// index in 25 and 26. Number i therefore sits in field 1 + i, and even the 22 numbers of the
// largest VEW system end at field 23, clear of the ticket fields.
tickets::TReihe makeGame(int code, std::initializer_list<int> zahlen, int scheinIndex = 1)
{
    tickets::TReihe game;
    game.typ = tickets::TReihe::Typ::Spiel;
    game[1] = code;
    int p = 2;
    for (int z : zahlen)
        game[p++] = z;
    game[25] = scheinIndex;
    game[26] = scheinIndex;
    game[27] = 1;
    return game;
}

// The array is indexed by the kind itself, from 6 to 15, so no offset is needed. Kinds not listed
// stay false.
ui::BArray<bool, 6, 15> kinds(std::initializer_list<int> set)
{
    ui::BArray<bool, 6, 15> k{false};
    for (int kind : set)
        k[kind] = true;
    return k;
}

// Colexicographic order: the highest differing position decides.
bool colexLess(const Positionen &a, const Positionen &b)
{
    // Reverse iterators make the last position count first. {1,2,3,4,5,7} sorts before
    // {1,2,3,4,6,7}: both end in 7, then 5 is less than 6.
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// The full-system tables outlive a single test, so they are emptied before and after. Otherwise a
// table built by one test would make the "not built" expectations of another depend on the order
// of the run.
class VollTabTest : public ::testing::Test {
protected:
    void SetUp() override { systems::resetVollTab(); }
    void TearDown() override
    {
        systems::resetVollTab();
        // One test sets kindInFile in the shared state; without this the flags would stay set for
        // later tests.
        lotto::resetState();
    }
};

} // namespace

TEST(KombAnz, IsSixOutOfN)
{
    // The values are n! / (6! * (n - 6)!), for example 8 * 7 / 2 = 28 for n = 8.
    const std::map<int, int> expected{{7, 7},    {8, 28},   {9, 84},    {10, 210},
                                      {11, 462}, {12, 924}, {13, 1716}, {14, 3003}};
    for (const auto &[n, anz] : expected)
        EXPECT_EQ(systems::kombAnz(n), anz) << n;
    // 6 is refused although six out of six would be one row, and 1012 is a game code, not a count
    // of numbers.
    for (int n : {0, 6, 15, 1012})
        EXPECT_THROW(systems::kombAnz(n), ui::RangeError) << n;
}

TEST_F(VollTabTest, FillsOnlyTheKindsInTheFile)
{
    systems::buildVollTab(kinds({6, 8, 12, 15}));
    for (int n = 7; n <= 14; ++n) {
        // Kinds 6 and 15 are set as well but must not lead to a table between 7 and 14. Asking for
        // a table that was not built gives an empty one, not an error.
        const bool wanted = n == 8 || n == 12;
        EXPECT_EQ(systems::vollTabBuilt(n), wanted) << n;
        EXPECT_EQ(systems::vollTab(n).size(), wanted ? size_t(systems::kombAnz(n)) : 0u) << n;
    }
}

TEST_F(VollTabTest, NormalGamesOnlyBuildNoTable)
{
    systems::buildVollTab(kinds({6}));
    for (int n = 7; n <= 14; ++n)
        EXPECT_FALSE(systems::vollTabBuilt(n)) << n;
}

TEST_F(VollTabTest, ReadsKindInFileOfTheSharedState)
{
    // The call without an argument takes its kinds from these flags.
    lotto::state().kindInFile[9] = true;
    lotto::state().kindInFile[14] = true;
    systems::buildVollTab();
    EXPECT_TRUE(systems::vollTabBuilt(9));
    EXPECT_TRUE(systems::vollTabBuilt(14));
    EXPECT_FALSE(systems::vollTabBuilt(7));
    EXPECT_FALSE(systems::vollTabBuilt(13));
}

TEST_F(VollTabTest, SevenRowsOfSixOutOfSeven)
{
    systems::buildVollTab(kinds({7}));
    // Row r leaves out the number 8 - r: the first row lacks 7, the last lacks 1.
    const std::vector<Positionen> expected{
        {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 5, 6, 7},
        {1, 2, 4, 5, 6, 7}, {1, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7},
    };
    EXPECT_EQ(systems::vollTab(7), expected);
}

TEST_F(VollTabTest, KnownRows)
{
    systems::buildVollTab(kinds({7, 8, 9, 10, 11, 12, 13, 14}));
    struct Case {
        int n;
        int r;
        Positionen row;
    };
    // The rows at 8 and 29 mark where a new highest number comes in. The 7 rows of six out of
    // seven come first, so row 8 is the first to hold an 8; after the 28 rows of six out of eight,
    // row 29 is the first with a 9.
    const Case cases[] = {
        {8, 1, {1, 2, 3, 4, 5, 6}},          {8, 8, {1, 2, 3, 4, 5, 8}},  {8, 28, {3, 4, 5, 6, 7, 8}},
        {9, 29, {1, 2, 3, 4, 5, 9}},         {9, 84, {4, 5, 6, 7, 8, 9}}, {12, 924, {7, 8, 9, 10, 11, 12}},
        {14, 3003, {9, 10, 11, 12, 13, 14}},
    };
    for (const Case &c : cases) {
        // vollPos takes the row before the place, vewPos the place before the row. Both count from
        // 1, while the arrays here start at 0.
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(systems::vollPos(c.n, c.r, p), c.row[size_t(p - 1)]) << c.n << " row " << c.r << " place " << p;
    }
}

TEST_F(VollTabTest, EveryTableIsTheColexOrderOfAllCombinations)
{
    // The checks together prove completeness: rows that stay within 1..n and rise strictly in
    // colex order cannot repeat, and as many of them as there are combinations must be all of
    // them.
    systems::buildVollTab(kinds({7, 8, 9, 10, 11, 12, 13, 14}));
    const std::vector<Positionen> &full = systems::vollTab(14);
    for (int n = 7; n <= 14; ++n) {
        const std::vector<Positionen> &tab = systems::vollTab(n);
        ASSERT_EQ(tab.size(), size_t(systems::kombAnz(n))) << n;
        for (size_t r = 0; r < tab.size(); ++r) {
            const Positionen &row = tab[r];
            EXPECT_GE(row[0], 1) << n << " row " << r + 1;
            EXPECT_LE(row[5], n) << n << " row " << r + 1;
            // adjacent_find looks for a neighbour pair whose left value is not smaller than the
            // right one, so reaching the end means strictly ascending. That is why testing only
            // row[0] and row[5] against the limits is enough.
            EXPECT_TRUE(std::adjacent_find(row.begin(), row.end(), std::greater_equal<int>()) == row.end())
                << n << " row " << r + 1 << " not strictly ascending";
            if (r > 0) {
                EXPECT_TRUE(colexLess(tab[r - 1], row)) << n << " row " << r + 1;
            }
        }
        // Each smaller table is the start of the one for 14.
        EXPECT_TRUE(std::equal(tab.begin(), tab.end(), full.begin())) << n;
    }
}

TEST_F(VollTabTest, RebuildGivesTheSameRows)
{
    systems::buildVollTab(kinds({11}));
    // A copy on purpose: a reference could show the rebuilt table and compare it with itself.
    const std::vector<Positionen> first = systems::vollTab(11);
    systems::buildVollTab(kinds({11, 13}));
    EXPECT_EQ(systems::vollTab(11), first);
    EXPECT_EQ(systems::vollTab(13).size(), 1716u);
}

TEST_F(VollTabTest, VollPosBounds)
{
    // Anything that is no Vollsystem gives the place itself, table or not.
    for (int n : {0, 6, 15, 1012}) {
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(systems::vollPos(n, 1, p), p) << n;
    }
    // 7 is a full system, so the missing table raises here. vollPos does not build it, unlike
    // expandGame.
    EXPECT_THROW(systems::vollPos(7, 1, 1), ui::RangeError); // not built

    systems::buildVollTab(kinds({7}));
    // Row 7 is {2,3,4,5,6,7}, so its first place holds 2.
    EXPECT_EQ(systems::vollPos(7, 7, 1), 2);
    EXPECT_THROW(systems::vollPos(7, 0, 1), ui::RangeError);
    EXPECT_THROW(systems::vollPos(7, 8, 1), ui::RangeError);
    EXPECT_THROW(systems::vollPos(7, 1, 0), ui::RangeError);
    EXPECT_THROW(systems::vollPos(7, 1, 7), ui::RangeError);
}

// --- VEW tables -----------------------------------------------------------------------

namespace {

// R names the system and is also its number of rows, so it serves as the loop limit.
std::vector<Positionen> vewRows(int R)
{
    std::vector<Positionen> rows;
    for (int r = 1; r <= R; ++r) {
        Positionen row{};
        for (int p = 1; p <= 6; ++p)
            row[size_t(p - 1)] = systems::vewPos(R, p, r);
        rows.push_back(row);
    }
    return rows;
}

// Only positions that occur get an entry, so the size of the map shows whether one is missing
// altogether.
std::map<int, int> positionCounts(const std::vector<Positionen> &rows)
{
    std::map<int, int> counts;
    for (const Positionen &row : rows) {
        for (int pos : row)
            ++counts[pos];
    }
    return counts;
}

} // namespace

TEST(VewTab, LaengeByRows)
{
    // Maps rows to the count of numbers played. The loop also covers the values in between, which
    // must give 0.
    const std::map<int, int> expected{{12, 9}, {15, 10}, {22, 12}, {30, 10}, {66, 11}, {77, 22}, {112, 16}, {132, 12}};
    for (int r = 0; r <= 140; ++r) {
        const auto it = expected.find(r);
        EXPECT_EQ(systems::vewLaenge(r), it == expected.end() ? 0 : it->second) << r;
    }
}

TEST(VewTab, RowsAreDistinctAscendingPositionsWithinTheSystem)
{
    for (int R : systems::vewSysteme) {
        const int M = systems::vewLaenge(R);
        const std::vector<Positionen> rows = vewRows(R);
        // One row past the end must raise, so the table holds no more than R rows.
        EXPECT_THROW(systems::vewPos(R, 1, R + 1), ui::RangeError) << R;
        // Whole rows are compared. As they are also checked to be ascending, the same six
        // positions cannot pass as two different rows.
        std::set<Positionen> distinct(rows.begin(), rows.end());
        EXPECT_EQ(distinct.size(), size_t(R)) << R;
        for (int r = 1; r <= R; ++r) {
            const Positionen &row = rows[size_t(r - 1)];
            EXPECT_GE(row[0], 1) << R << " row " << r;
            EXPECT_LE(row[5], M) << R << " row " << r;
            EXPECT_TRUE(std::adjacent_find(row.begin(), row.end(), std::greater_equal<int>()) == row.end())
                << R << " row " << r << " not strictly ascending";
        }
    }
}

// A mistyped position shows up as one position used too often and another too rarely.
TEST(VewTab, EveryPositionIsUsedEquallyOften)
{
    for (int R : systems::vewSysteme) {
        // 112 * 6 / 16 would give an even 42, but this system does not spread its positions
        // evenly; the next test holds its counts.
        if (R == 112)
            continue;
        const int M = systems::vewLaenge(R);
        const std::map<int, int> counts = positionCounts(vewRows(R));
        ASSERT_EQ(counts.size(), size_t(M)) << R;
        // R rows have R * 6 places, shared by M positions: 77 * 6 / 22 = 21.
        for (const auto &[pos, n] : counts)
            EXPECT_EQ(n, R * 6 / M) << "VEW " << R << " position " << pos;
    }
}

TEST(VewTab, PositionCountsOf112)
{
    const std::map<int, int> counts = positionCounts(vewRows(112));
    ASSERT_EQ(counts.size(), 16u);
    for (const auto &[pos, n] : counts) {
        // The counts fill the 112 * 6 = 672 places: 44 + 2 * 41 + 13 * 42.
        const int expected = pos == 15 ? 44 : (pos == 14 || pos == 16) ? 41 : 42;
        EXPECT_EQ(n, expected) << "position " << pos;
    }
}

TEST(VewTab, Position22In21RowsOf77)
{
    const std::vector<Positionen> rows = vewRows(77);
    // 22 is the highest position and rows ascend, so it can only stand in the last place.
    const auto withPos22 = std::count_if(rows.begin(), rows.end(), [](const Positionen &r) { return r[5] == 22; });
    EXPECT_EQ(withPos22, 21);
}

// Apart from 112, each system puts every pair of its numbers into the same number of rows;
// 112 still covers every pair.
TEST(VewTab, PairsOfPositions)
{
    for (int R : systems::vewSysteme) {
        std::map<std::pair<int, int>, int> pairs;
        for (const Positionen &row : vewRows(R)) {
            // With i < j in an ascending row the smaller position comes first, so a pair is never
            // counted under two keys.
            for (size_t i = 0; i < 6; ++i) {
                for (size_t j = i + 1; j < 6; ++j)
                    ++pairs[{row[i], row[j]}];
            }
        }
        const int M = systems::vewLaenge(R);
        EXPECT_EQ(pairs.size(), size_t(M * (M - 1) / 2)) << R;
        if (R == 112)
            continue;
        // A row of six holds 15 pairs. For 77 rows and 22 * 21 / 2 = 231 pairs this gives 77 * 15
        // / 231 = 5.
        const int each = R * 15 / int(pairs.size());
        for (const auto &[pair, n] : pairs)
            EXPECT_EQ(n, each) << "VEW " << R << " pair " << pair.first << "," << pair.second;
    }
}

TEST(VewTab, KnownRows)
{
    struct Case {
        int R;
        int r;
        Positionen row;
    };
    // VEW rows follow no sorted order: in system 66, row 34 {1,5,6,8,10,11} stands before row 35
    // {1,5,6,7,8,9}. Sorting a table would change which row a number refers to.
    const Case cases[] = {
        {12, 1, {1, 2, 3, 4, 5, 6}},         {12, 7, {1, 3, 5, 7, 8, 9}},        {12, 12, {3, 4, 5, 6, 7, 8}},
        {15, 1, {1, 2, 3, 5, 7, 8}},         {15, 9, {1, 4, 5, 6, 7, 9}},        {15, 15, {5, 6, 7, 8, 9, 10}},
        {22, 1, {1, 2, 3, 4, 5, 6}},         {22, 13, {2, 3, 5, 7, 11, 12}},     {22, 22, {7, 8, 9, 10, 11, 12}},
        {30, 1, {1, 2, 3, 4, 5, 6}},         {30, 18, {1, 4, 7, 8, 9, 10}},      {30, 30, {5, 6, 7, 8, 9, 10}},
        {66, 1, {1, 2, 3, 4, 6, 11}},        {66, 34, {1, 5, 6, 8, 10, 11}},     {66, 35, {1, 5, 6, 7, 8, 9}},
        {66, 66, {6, 7, 8, 9, 10, 11}},      {77, 1, {1, 2, 3, 4, 5, 6}},        {77, 40, {3, 4, 11, 13, 20, 22}},
        {77, 62, {7, 8, 15, 18, 20, 22}},    {77, 77, {13, 14, 16, 18, 20, 21}}, {112, 1, {1, 2, 3, 4, 5, 6}},
        {112, 15, {1, 3, 4, 8, 9, 10}},      {112, 16, {1, 3, 4, 7, 15, 16}},    {112, 58, {2, 4, 6, 11, 15, 16}},
        {112, 112, {6, 10, 11, 13, 14, 16}}, {132, 1, {1, 2, 3, 4, 5, 6}},       {132, 66, {1, 6, 8, 9, 10, 11}},
        {132, 100, {2, 6, 7, 8, 9, 10}},     {132, 132, {7, 8, 9, 10, 11, 12}},
    };
    for (const Case &c : cases) {
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(systems::vewPos(c.R, p, c.r), c.row[size_t(p - 1)]) << "VEW " << c.R << " row " << c.r;
    }
}

TEST(VewTab, VewPosBounds)
{
    // A value that is no VEW system gives the place back. This includes 1012: vewPos expects 12,
    // the code less 1000.
    for (int R : {0, 11, 13, 1012, 133}) {
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(systems::vewPos(R, p, 1), p) << R;
    }
    EXPECT_THROW(systems::vewPos(12, 1, 0), ui::RangeError);
    EXPECT_THROW(systems::vewPos(12, 0, 1), ui::RangeError);
    EXPECT_THROW(systems::vewPos(12, 7, 1), ui::RangeError);
}

// --- Expansion of games -----------------------------------------------------------------

TEST(RowsPerGame, ByCode)
{
    // Codes are 6, 7 to 14, or 1000 plus a VEW system. Anything else gives 0 rows and does not
    // raise, in contrast to kombAnz.
    const std::map<int, int> expected{
        {6, 1},      {7, 7},     {8, 28},    {9, 84},    {10, 210},  {11, 462},  {12, 924},  {13, 1716},
        {14, 3003},  {1012, 12}, {1015, 15}, {1022, 22}, {1030, 30}, {1066, 66}, {1077, 77}, {1112, 112},
        {1132, 132}, {0, 0},     {-1, 0},    {5, 0},     {15, 0},    {1000, 0},  {1013, 0},
    };
    for (const auto &[code, rows] : expected)
        EXPECT_EQ(systems::rowsPerGame(code), rows) << code;
}

TEST_F(VollTabTest, NormalGameIsOneRowAsWritten)
{
    std::vector<Row> out;
    // The odd values show that a normal game is copied without sorting or a range check.
    systems::expandGame(makeGame(6, {40, 3, 99, 0, 15, -7}), out);
    EXPECT_EQ(out, (std::vector<Row>{{40, 3, 99, 0, 15, -7}}));
}

TEST_F(VollTabTest, VollsystemSixOutOfSeven)
{
    systems::buildVollTab(kinds({7}));
    std::vector<Row> out;
    systems::expandGame(makeGame(7, {3, 8, 15, 22, 31, 40, 47}), out);
    const std::vector<Row> expected{
        {3, 8, 15, 22, 31, 40}, {3, 8, 15, 22, 31, 47},  {3, 8, 15, 22, 40, 47},  {3, 8, 15, 31, 40, 47},
        {3, 8, 22, 31, 40, 47}, {3, 15, 22, 31, 40, 47}, {8, 15, 22, 31, 40, 47},
    };
    EXPECT_EQ(out, expected);
}

TEST_F(VollTabTest, NumbersFollowTheOrderWritten)
{
    // Positions pick numbers by their place in the line, not by value.
    std::vector<Row> out;
    // The last position row is {2,3,4,5,6,7}, so it drops the number written first, 47, and not
    // the smallest.
    systems::expandGame(makeGame(7, {47, 40, 31, 22, 15, 8, 3}), out);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out.front(), (Row{47, 40, 31, 22, 15, 8}));
    EXPECT_EQ(out.back(), (Row{40, 31, 22, 15, 8, 3}));
}

TEST_F(VollTabTest, MissingTableIsBuiltOnDemand)
{
    // Makes sure the table is really absent, as the later check would otherwise prove nothing.
    ASSERT_FALSE(systems::vollTabBuilt(9));
    std::vector<Row> out;
    systems::expandGame(makeGame(9, {1, 2, 3, 4, 5, 6, 7, 8, 9}), out);
    EXPECT_EQ(out.size(), 84u);
    EXPECT_TRUE(systems::vollTabBuilt(9));
    EXPECT_FALSE(systems::vollTabBuilt(14));
    EXPECT_EQ(out.back(), (Row{4, 5, 6, 7, 8, 9}));
}

TEST_F(VollTabTest, ThreeSixOutOfFourteenGamesFillTheRowStore)
{
    systems::buildVollTab(kinds({14}));
    std::vector<systems::Tippreihe> out;
    for (int t = 1; t <= 3; ++t)
        systems::expandGame(makeGame(14, {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 2}, t), out);
    ASSERT_EQ(out.size(), 9009u);
    std::set<Row> distinct;
    // The first 3003 rows belong to the first game. The other two games repeat the same numbers
    // and would add nothing to the set.
    for (size_t i = 0; i < 3003; ++i)
        distinct.insert(out[i].zahlen);
    EXPECT_EQ(distinct.size(), 3003u);
    EXPECT_EQ(out[0].scheinIndex, 1);
    EXPECT_EQ(out[3003].scheinIndex, 2);
    EXPECT_EQ(out[9008].scheinIndex, 3);
    // Positions 9 to 14 of the line; the 2 written last stays last.
    EXPECT_EQ(out[9008].zahlen, (Row{33, 37, 41, 45, 49, 2}));
}

TEST(ExpandGame, VewTwelve)
{
    std::vector<Row> out;
    systems::expandGame(makeGame(1012, {2, 5, 11, 17, 23, 29, 34, 41, 48}), out);
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(out[0], (Row{2, 5, 11, 17, 23, 29}));
    EXPECT_EQ(out[11], (Row{11, 17, 23, 29, 34, 41}));
}

TEST(ExpandGame, VewSeventySevenUsesAllTwentyTwoNumbers)
{
    tickets::TReihe game = makeGame(1077, {});
    // Position i holds 100 + i, so the position can be read off the output: 122 is position 22,
    // expected in 21 rows.
    for (int i = 1; i <= 22; ++i)
        game[1 + i] = 100 + i;
    std::vector<Row> out;
    systems::expandGame(game, out);
    ASSERT_EQ(out.size(), 77u);
    const auto withLast = std::count_if(out.begin(), out.end(),
                                        [](const Row &r) { return std::find(r.begin(), r.end(), 122) != r.end(); });
    EXPECT_EQ(withLast, 21);
    EXPECT_EQ(out.back(), (Row{113, 114, 116, 118, 120, 121}));
}

TEST(ExpandGame, EveryVewSystemGivesItsRows)
{
    for (int R : systems::vewSysteme) {
        tickets::TReihe game = makeGame(1000 + R, {});
        // Doubled values differ from their positions, so returning positions in place of numbers
        // would be noticed.
        for (int i = 1; i <= systems::vewLaenge(R); ++i)
            game[1 + i] = i * 2;
        std::vector<Row> out;
        systems::expandGame(game, out);
        ASSERT_EQ(out.size(), size_t(R)) << R;
        for (int r = 1; r <= R; ++r) {
            for (int p = 1; p <= 6; ++p)
                EXPECT_EQ(out[size_t(r - 1)][size_t(p - 1)], 2 * systems::vewPos(R, p, r)) << R << " row " << r;
        }
    }
}

TEST(ExpandGame, CodesWithoutRowsAppendNothing)
{
    for (int code : {0, -1, 5, 15, 1000, 1013}) {
        // Starts with one row so that clearing the output would show as well as adding to it.
        std::vector<Row> out{{1, 2, 3, 4, 5, 6}};
        systems::expandGame(makeGame(code, {1, 2, 3, 4, 5, 6, 7}), out);
        EXPECT_EQ(out.size(), 1u) << code;
    }
}

TEST(ExpandGame, AppendsWithTheGamesTicket)
{
    std::vector<systems::Tippreihe> out;
    systems::expandGame(makeGame(6, {1, 2, 3, 4, 5, 6}, 4), out);
    systems::expandGame(makeGame(1015, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 9), out);
    // 1 row of the normal game plus 15 of the VEW game; the second call must leave the first row
    // in place.
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(out[0].scheinIndex, 4);
    EXPECT_EQ(out[0].zahlen, (Row{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(out[1].scheinIndex, 9);
    EXPECT_EQ(out[1].zahlen, (Row{1, 2, 3, 5, 7, 8}));
    EXPECT_EQ(out[15].scheinIndex, 9);
}
