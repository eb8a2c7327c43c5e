/*
 * Checks how expanded rows are compared with a drawing and counted by winning class for each
 * ticket. Games are expanded to rows, evaluateRows finds each row's hits, gwklIndex turns hits
 * into a class index, and a matching Superzahl moves that index up. The counts are added to a
 * table indexed by ticket, and the digits table is indexed the same way, so both must reach the
 * highest ticket index in the rows when a Superzahl is given. Expected values come from worked
 * examples and, for whole systems, from binomial coefficients.
 */
#include "systems/classify.h"
#include "systems/expansion.h"

#include "ui/errors.h"

#include <gtest/gtest.h>

#include <numeric>

using systems::GwklZaehler;
using systems::Tippreihe;
using systems::Wertung;

namespace {

using Draw = std::array<int, 6>;
constexpr int noSuperzahl = -1;

// Field 1 holds the system code, the numbers follow from field 2, and field 26 holds the ticket
// index. The list is not checked against the code; an empty one leaves the numbers for the caller
// to fill.
tickets::TReihe makeGame(int code, std::initializer_list<int> zahlen, int scheinIndex)
{
    tickets::TReihe game;
    game.typ = tickets::TReihe::Typ::Spiel;
    game[1] = code;
    int p = 2;
    for (int z : zahlen)
        game[p++] = z;
    game[26] = scheinIndex;
    return game;
}

int binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    // The division leaves no remainder, as b is itself a binomial coefficient after each step. For
    // 5 over 2 it goes 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10.
    int b = 1;
    for (int i = 1; i <= k; ++i)
        b = b * (n - k + i) / i;
    return b;
}

// One Vollsystem 6 aus 7 game 3 8 15 22 31 40 47 on ticket 1 with Superzahl digit 4.
class EvaluateWorkedExample : public ::testing::Test {
protected:
    void SetUp() override
    {
        systems::expandGame(makeGame(7, {3, 8, 15, 22, 31, 40, 47}, 1), reihen);
        ASSERT_EQ(reihen.size(), 7u);
    }

    // Evaluates the fixture's rows into fresh counts. The game belongs to ticket 1, so slot 0 must
    // stay zero; a change there would mean a wrong ticket index.
    GwklZaehler run(const Draw &draw, int superzahl)
    {
        std::vector<GwklZaehler> counts(2, GwklZaehler{});
        systems::evaluateRows(reihen, draw, superzahl, digits, counts, &wertung);
        EXPECT_EQ(counts[0], GwklZaehler{}) << "ticket slot 0 touched";
        return counts[1];
    }

    std::vector<Tippreihe> reihen;
    std::vector<int> digits{-1, 4};
    std::vector<Wertung> wertung;
};

GwklZaehler classes(std::initializer_list<std::pair<int, int>> set)
{
    GwklZaehler c{};
    for (const auto &[index, n] : set)
        c[size_t(index)] = n;
    return c;
}

} // namespace

TEST(GwklIndex, IndexByHits)
{
    // From six hits down to two the index rises in steps of two, which leaves the odd index before
    // each one for the same hits with the Superzahl. One hit and none have no such pair.
    const int expected[7] = {12, 11, 10, 8, 6, 4, 2};
    for (int hits = 0; hits <= 6; ++hits)
        EXPECT_EQ(systems::gwklIndex(hits), expected[hits]) << hits;
    EXPECT_THROW(systems::gwklIndex(-1), ui::RangeError);
    EXPECT_THROW(systems::gwklIndex(7), ui::RangeError);
}

TEST(GwklIndex, WithSuperzahl)
{
    // Index 1..12 -> index after a matching Superzahl. One hit (11) and no hit (12) stay.
    const int expected[13] = {0, 1, 1, 3, 3, 5, 5, 7, 7, 9, 9, 11, 12};
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(systems::withSuperzahl(c), expected[c]) << c;
}

TEST(Ziehung, OnlyDrawnNumbersInsideOneTo49Hit)
{
    const systems::Ziehung z(Draw{1, 49, -1, 0, 50, 7});
    EXPECT_TRUE(z.gezogen(1));
    EXPECT_TRUE(z.gezogen(49));
    EXPECT_TRUE(z.gezogen(7));
    for (int n : {-1, 0, 50, 99, 2, 48})
        EXPECT_FALSE(z.gezogen(n)) << n;
    EXPECT_EQ(z.treffer({1, 49, 50, 0, -1, 99}), 2);
    // The two 7s and the two 1s each count, so this gives four hits.
    EXPECT_EQ(z.treffer({7, 7, 1, 1, 2, 3}), 4); // a number written twice is two cells
}

TEST_F(EvaluateWorkedExample, DrawWithSuperzahl)
{
    // Each row leaves out one of the seven numbers, and 40 and 47 are not drawn. The two rows
    // without one of them have five hits, index 4 moved to 3; the other five have four hits, index
    // 6 moved to 5.
    const GwklZaehler c = run({3, 8, 15, 22, 31, 49}, 4);
    EXPECT_EQ(c, classes({{3, 2}, {5, 5}}));
    std::vector<int> hits;
    for (const Wertung &w : wertung)
        hits.push_back(w.treffer);
    EXPECT_EQ(hits, (std::vector<int>{5, 5, 4, 4, 4, 4, 4}));
    EXPECT_EQ(wertung[0].gwkl, 3);
    EXPECT_EQ(wertung[6].gwkl, 5);
}

TEST_F(EvaluateWorkedExample, DrawWithoutOrWithOtherSuperzahl)
{
    EXPECT_EQ(run({3, 8, 15, 22, 31, 49}, noSuperzahl), classes({{4, 2}, {6, 5}}));
    EXPECT_EQ(run({3, 8, 15, 22, 31, 49}, 5), classes({{4, 2}, {6, 5}}));
    // 0 is a real Superzahl that does not match digit 4, not a sign for none.
    EXPECT_EQ(run({3, 8, 15, 22, 31, 49}, 0), classes({{4, 2}, {6, 5}}));
}

TEST_F(EvaluateWorkedExample, PartialDraws)
{
    struct Case {
        const char *name;
        Draw draw;
        int superzahl;
        GwklZaehler expected;
    };
    // For 3 and 47, five rows hold both and two lack one of them, giving index 10 five times and
    // 11 twice. The row without any hit in "one number" appears in no class.
    const Case cases[] = {
        {"nothing drawn", {-1, -1, -1, -1, -1, -1}, noSuperzahl, classes({})},
        {"nothing drawn, Superzahl", {-1, -1, -1, -1, -1, -1}, 4, classes({})},
        // Six rows hold the 3, the last one does not.
        {"one number", {3, -1, -1, -1, -1, -1}, noSuperzahl, classes({{11, 6}})},
        {"one hit never gets the Superzahl", {3, -1, -1, -1, -1, -1}, 4, classes({{11, 6}})},
        {"two numbers", {3, 47, -1, -1, -1, -1}, noSuperzahl, classes({{10, 5}, {11, 2}})},
        {"two numbers, Superzahl", {3, 47, -1, -1, -1, -1}, 4, classes({{9, 5}, {11, 2}})},
        {"three numbers", {3, 8, 15, -1, -1, -1}, noSuperzahl, classes({{8, 4}, {10, 3}})},
        {"three numbers, Superzahl", {3, 8, 15, -1, -1, -1}, 4, classes({{7, 4}, {9, 3}})},
        {"six of the seven", {3, 8, 15, 22, 31, 40}, noSuperzahl, classes({{2, 1}, {4, 6}})},
        {"six of the seven, Superzahl", {3, 8, 15, 22, 31, 40}, 4, classes({{1, 1}, {3, 6}})},
        {"none of the game", {1, 2, 4, 5, 6, 7}, 4, classes({})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.draw, c.superzahl), c.expected) << c.name;
}

TEST(EvaluateRows, NumbersOutsideOneTo49NeverHit)
{
    const std::vector<Tippreihe> reihen{{{50, 0, -3, 99, 1, 2}, 0}};
    std::vector<GwklZaehler> counts(1);
    std::vector<Wertung> wertung;
    // The draw holds none of the outside numbers: entries outside 1..49 are not drawn numbers.
    systems::evaluateRows(reihen, Draw{50, 0, -3, 99, 1, 2}, noSuperzahl, {}, counts, &wertung);
    ASSERT_EQ(wertung.size(), 1u);
    EXPECT_EQ(wertung[0].treffer, 2);
    EXPECT_EQ(counts[0], classes({{10, 1}}));
}

TEST(EvaluateRows, CountsPerTicketAndAddsToWhatIsThere)
{
    // Ticket 1 (digit 4) and ticket 2 (digit 7), both with the same row 1 2 3 4 5 6.
    const std::vector<Tippreihe> reihen{
        {{1, 2, 3, 4, 5, 6}, 1},
        {{1, 2, 3, 10, 11, 12}, 1},
        {{1, 2, 3, 4, 5, 6}, 2},
        {{20, 21, 22, 23, 24, 25}, 2},
    };
    const std::vector<int> digits{-1, 4, 7};
    std::vector<GwklZaehler> counts(3);
    counts[2][2] = 5; // counts of an earlier kind
    systems::evaluateRows(reihen, Draw{1, 2, 3, 4, 5, 6}, 7, digits, counts);
    EXPECT_EQ(counts[0], classes({}));
    // Ticket 1 has digit 4, so its six hits stay at index 2 and its three hits at 8. Ticket 2
    // matches the 7 and reaches index 1, beside the 5 already there.
    EXPECT_EQ(counts[1], classes({{2, 1}, {8, 1}}));
    EXPECT_EQ(counts[2], classes({{1, 1}, {2, 5}}));
}

TEST(EvaluateRows, TicketIndexOutsideTheTablesIsARangeError)
{
    const std::vector<Tippreihe> reihen{{{1, 2, 3, 4, 5, 6}, 3}};
    std::vector<GwklZaehler> small(3);
    EXPECT_THROW(systems::evaluateRows(reihen, Draw{1, 2, 3, 4, 5, 6}, noSuperzahl, {}, small, nullptr),
                 ui::RangeError);

    std::vector<GwklZaehler> counts(4);
    const std::vector<int> digits{-1, 4};
    EXPECT_THROW(systems::evaluateRows(reihen, Draw{1, 2, 3, 4, 5, 6}, 4, digits, counts, nullptr), ui::RangeError);
    // Without a Superzahl the digits are not read.
    systems::evaluateRows(reihen, Draw{1, 2, 3, 4, 5, 6}, noSuperzahl, digits, counts, nullptr);
    // Exactly one row is counted, so the failed call before added nothing to this ticket.
    EXPECT_EQ(counts[3], classes({{2, 1}}));
}

// A Vollsystem 6 aus N with all six drawn numbers among its N: C(6,k) * C(N-6,6-k) rows
// have k hits.
TEST(EvaluateRows, VollsystemHitDistribution)
{
    for (int n = 7; n <= 14; ++n) {
        tickets::TReihe game = makeGame(n, {}, 0);
        for (int i = 1; i <= n; ++i)
            game[1 + i] = 50 - 3 * i; // 47, 44, ... the drawn ones are spread over the line
        // Six different positions from n = 7 on; with n = 6, position 4 would be taken twice.
        const Draw draw{game.zahl(1), game.zahl(2), game.zahl(4), game.zahl(n - 2), game.zahl(n - 1), game.zahl(n)};
        std::vector<Tippreihe> reihen;
        systems::expandGame(game, reihen);
        std::vector<GwklZaehler> counts(1);
        systems::evaluateRows(reihen, draw, noSuperzahl, {}, counts);
        for (int k = 0; k <= 6; ++k) {
            const int c = systems::gwklIndex(k);
            // For n = 7 this gives one row with six hits and 6 * 1 = 6 with five. Fewer hits are
            // impossible there, and binomial returns 0 for them.
            const int expected = binomial(6, k) * binomial(n - 6, 6 - k);
            if (c < systems::gwklKeine) {
                EXPECT_EQ(counts[0][size_t(c)], expected) << "6 aus " << n << ", " << k << " hits";
            }
        }
        const int counted = std::accumulate(counts[0].begin(), counts[0].end(), 0);
        // For n = 14 there are 3003 rows, of which 28 hold none of the drawn numbers, so 2975 are
        // counted.
        EXPECT_EQ(counted, systems::kombAnz(n) - binomial(n - 6, 6)) << "rows without hits are not counted";
    }
    systems::resetVollTab();
}
