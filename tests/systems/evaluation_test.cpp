// The windows' evaluation without a window: prize classes, the Superzahl, reset, the counts
// the program shows and what each operation reports as changed.

#include "systems/evaluation.h"

#include "ui/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using systems::EvalChanges;
using systems::RowEvaluation;
using systems::Tippreihe;

namespace {

constexpr int noDigit = -1;

// The program's counts, of one test's own.
struct Counts : systems::Ergebnis {
    int ticket(int t, int c, int kind) const { return gwklCount[t][c][kind]; }
};

// Fills the store as the build pass does, row by row.
void fill(RowEvaluation &eval, const std::vector<Tippreihe> &rows, bool keepMarks = false)
{
    // Starts a new layout pass. Calling fill again on the same store replaces its rows instead of
    // adding to them: seven rows laid out twice are still seven.
    eval.beginStore();
    for (const Tippreihe &row : rows) {
        // The row being filled is not part of rows() yet, hence the + 1; addRows(1) at the end
        // completes it and moves on to the next.
        eval.setTicket(eval.rows() + 1, row.scheinIndex);
        for (int z : row.zahlen)
            eval.addCell(z, keepMarks);
        eval.addRows(1);
    }
}

// Lays a game out for expandGame: the code in [1], the numbers from [2] on, the ticket in [26].
// Seven numbers with code 7 fill [2] to [8] and give seven rows.
std::vector<Tippreihe> game(int code, std::initializer_list<int> zahlen, int scheinIndex)
{
    tickets::TReihe g;
    g.typ = tickets::TReihe::Typ::Spiel;
    g[1] = code;
    int p = 2;
    for (int z : zahlen)
        g[p++] = z;
    g[26] = scheinIndex;
    std::vector<Tippreihe> rows;
    systems::expandGame(g, rows);
    return rows;
}

std::vector<int> digitsOf(std::initializer_list<std::pair<int, int>> set)
{
    // Indexed by ticket number from 1, with place 0 unused. The pair {1, 4} gives ticket 1 the
    // digit 4, and the tickets not named keep noDigit.
    std::vector<int> digits(size_t(tickets::maxScheine) + 1, noDigit);
    for (const auto &[t, d] : set)
        digits[size_t(t)] = d;
    return digits;
}

void drawAll(RowEvaluation &eval, std::initializer_list<int> numbers)
{
    for (int z : numbers)
        eval.numberDrawn(z);
}

} // namespace

// One row against drawings: its hits, its class and the class the Superzahl gives it.
TEST(RowEvaluation, PrizeClassOfARow)
{
    // hits and gwkl come from the numbers alone, counted is the class after the Superzahl. With 1
    // 2 3 drawn and the digit matching, the row has 3 hits and gwkl 8 but is counted in 7.
    struct Case {
        std::vector<int> drawn;
        bool digitMatches;
        int hits, gwkl, counted;
    };
    const Case cases[] = {
        {{}, false, 0, 12, 12},
        {{}, true, 0, 12, 12},
        {{1}, false, 1, 11, 11},
        {{1}, true, 1, 11, 11}, // one hit never gets the Superzahl
        {{1, 2}, false, 2, 10, 10},
        {{1, 2}, true, 2, 10, 9},
        {{1, 2, 3}, false, 3, 8, 8},
        {{1, 2, 3}, true, 3, 8, 7},
        {{1, 2, 3, 4}, false, 4, 6, 6},
        {{1, 2, 3, 4}, true, 4, 6, 5},
        {{1, 2, 3, 4, 5}, false, 5, 4, 4},
        {{1, 2, 3, 4, 5}, true, 5, 4, 3},
        {{1, 2, 3, 4, 5, 6}, false, 6, 2, 2},
        {{1, 2, 3, 4, 5, 6}, true, 6, 2, 1},
        {{40, 41, 42, 43, 44, 45}, true, 0, 12, 12},
        {{6, 40, 5, 41}, true, 2, 10, 9}, // the order of the numbers does not matter
    };
    for (const Case &c : cases) {
        Counts counts;
        RowEvaluation eval(7, counts);
        fill(eval, {{{1, 2, 3, 4, 5, 6}, 1}});
        for (int z : c.drawn)
            eval.numberDrawn(z);
        eval.superzahlDrawn(4, digitsOf({{1, c.digitMatches ? 4 : 5}}), eval.rows());
        const std::string what = ::testing::PrintToString(c.drawn) + (c.digitMatches ? " with Superzahl" : "");
        EXPECT_EQ(eval.hits(1), c.hits) << what;
        EXPECT_EQ(eval.gwkl(1), c.gwkl) << what;
        EXPECT_EQ(eval.counted(1), c.counted) << what;
        for (int k = 1; k <= 11; ++k) {
            const int n = k == c.counted ? 1 : 0;
            EXPECT_EQ(counts.ticket(1, k, 7), n) << what << ", class " << k;
            EXPECT_EQ(counts.kindGwkl[k][7], n) << what << ", class " << k;
            EXPECT_EQ(counts.gwklSumme[k], n) << what << ", class " << k;
        }
    }
}

TEST(RowEvaluation, ANumberWrittenTwiceCountsTwice)
{
    Counts counts;
    RowEvaluation eval(15, counts);
    fill(eval, {{{7, 7, 1, 2, 3, 50}, 1}});
    const EvalChanges changes = eval.numberDrawn(7);
    EXPECT_EQ(changes.cells, (std::vector<int>{1, 2}));
    EXPECT_EQ(eval.hits(1), 2);
    eval.numberDrawn(49);
    EXPECT_EQ(eval.hits(1), 2) << "the cell of 50 (shown \"??\") is no number of the grid";
}

// The Vollsystem 6 aus 7 of the worked example, 3 8 15 22 31 49 drawn: two rows of five hits,
// five of four.
class WorkedExample : public ::testing::Test {
protected:
    // The rows leaving out 40 or 47 keep all of 3 8 15 22 31 and have five hits; the other five
    // rows lose one of those and have four. 49 is on no row.
    void SetUp() override
    {
        fill(eval, game(7, {3, 8, 15, 22, 31, 40, 47}, 1));
        drawAll(eval, {3, 8, 15, 22, 31, 49});
    }
    // Must stay declared before eval, which is constructed with it; members are initialised in the
    // order of declaration.
    Counts counts;
    RowEvaluation eval{7, counts};
};

TEST_F(WorkedExample, SuperzahlMovesTheRowsAndTheirCountsUp)
{
    ASSERT_EQ(counts.kindGwkl[4][7], 2);
    ASSERT_EQ(counts.kindGwkl[6][7], 5);
    const EvalChanges changes = eval.superzahlDrawn(4, digitsOf({{1, 4}}), eval.rows());
    EXPECT_EQ(changes.rows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(changes.superzahlTickets, std::vector<int>{1});
    // The pairs are ticket and class. A moved row reports the class it left and the one it
    // entered, so seven rows give 14 entries, and row 1 begins by leaving class 4.
    EXPECT_EQ(changes.counts.front(), std::make_pair(1, 4));
    EXPECT_EQ(changes.counts.size(), 14u);
    // The two rows go from 4 to 3 and the five from 6 to 5; the classes left behind drop to zero.
    for (auto [c, n] : {std::pair{3, 2}, {4, 0}, {5, 5}, {6, 0}}) {
        EXPECT_EQ(counts.ticket(1, c, 7), n) << "class " << c;
        EXPECT_EQ(counts.kindGwkl[c][7], n) << "class " << c;
        EXPECT_EQ(counts.gwklSumme[c], n) << "class " << c;
    }
    EXPECT_TRUE(eval.superzahl(1));
    EXPECT_EQ(eval.gwkl(1), 4) << "the cells keep the class of the hits";
    EXPECT_EQ(eval.counted(1), 3);
}

TEST_F(WorkedExample, SuperzahlCases)
{
    struct Case {
        const char *name;
        std::vector<int> digits; // of tickets 1..
        int superzahl;
        // Rows with a higher number are left alone: with 3, rows 1 to 3 move and 4 to 7 keep their
        // class. With 0 the ticket is not reported either, although its digit agrees.
        int rowLimit;
        std::vector<int> movedRows;
        std::vector<int> matchedTickets;
    };
    const Case cases[] = {
        {"other digit", {5}, 4, 7, {}, {}},
        {"no digit", {noDigit}, 4, 7, {}, {}},
        {"rows beyond the limit stay", {4}, 4, 3, {1, 2, 3}, {1}},
        {"no row", {4}, 4, 0, {}, {}},
        {"a Superzahl above 9 matches no digit", {4}, 14, 7, {}, {}},
    };
    for (const Case &c : cases) {
        Counts fresh;
        RowEvaluation e(7, fresh);
        fill(e, game(7, {3, 8, 15, 22, 31, 40, 47}, 1));
        drawAll(e, {3, 8, 15, 22, 31, 49});
        std::vector<int> digits(size_t(tickets::maxScheine) + 1, noDigit);
        std::copy(c.digits.begin(), c.digits.end(), digits.begin() + 1);
        const EvalChanges changes = e.superzahlDrawn(c.superzahl, digits, c.rowLimit);
        EXPECT_EQ(changes.rows, c.movedRows) << c.name;
        EXPECT_EQ(changes.superzahlTickets, c.matchedTickets) << c.name;
        int moved = 0;
        for (int r = 1; r <= e.rows(); ++r)
            moved += e.superzahl(r) ? 1 : 0;
        EXPECT_EQ(moved, int(c.movedRows.size())) << c.name;
        // Before the Superzahl the seven rows sit in classes 4 and 6, so 3 and 5 can hold nothing
        // but moved rows. With the limit 3 that makes 3 moved and 4 left.
        EXPECT_EQ(fresh.gwklSumme[3] + fresh.gwklSumme[5], moved) << c.name;
        EXPECT_EQ(fresh.gwklSumme[4] + fresh.gwklSumme[6], 7 - moved) << c.name;
    }
}

TEST(RowEvaluation, SuperzahlOnlyForTheTicketsWithTheDigit)
{
    Counts counts;
    RowEvaluation eval(6, counts);
    // Ticket 1 one hit, ticket 2 three hits, ticket 3 none; tickets 1 and 2 have the digit.
    fill(eval, {{{1, 20, 21, 22, 23, 24}, 1}, {{1, 2, 3, 25, 26, 27}, 2}, {{30, 31, 32, 33, 34, 35}, 3}});
    drawAll(eval, {1, 2, 3, 4, 5, 6});
    // 0 is an ordinary Superzahl, distinct from noDigit. Ticket 2 has three hits and goes from 8
    // to 7; ticket 1 has one hit, class 11, and stays; ticket 3 has another digit.
    const EvalChanges changes = eval.superzahlDrawn(0, digitsOf({{1, 0}, {2, 0}, {3, 7}}), eval.rows());
    EXPECT_EQ(changes.rows, std::vector<int>{2});
    EXPECT_EQ(changes.superzahlTickets, (std::vector<int>{1, 2})) << "ticket 1 matches without a row to move";
    EXPECT_EQ(changes.counts, (std::vector<std::pair<int, int>>{{2, 8}, {2, 7}}));
    EXPECT_EQ(counts.ticket(1, 11, 6), 1);
    EXPECT_EQ(counts.ticket(2, 7, 6), 1);
    EXPECT_EQ(counts.ticket(2, 8, 6), 0);
}

TEST(RowEvaluation, ATicketOutsideTheDigitsIsARangeError)
{
    Counts counts;
    RowEvaluation eval(6, counts);
    fill(eval, {{{1, 2, 3, 4, 5, 6}, 5}});
    eval.numberDrawn(1);
    // Covers tickets 0 and 1 while the row belongs to ticket 5; the lookup must throw and not read
    // past the end.
    const std::vector<int> digits{noDigit, 4};
    EXPECT_THROW(eval.superzahlDrawn(4, digits, 1), ui::RangeError);
}

TEST(RowEvaluation, EachKindCountsOnTopOfTheKindsBeforeIt)
{
    Counts counts;
    counts.kindGwkl[11][6] = 3;  // an earlier kind
    counts.kindGwkl[11][7] = 50; // this kind's count of the last number
    counts.kindGwkl[11][9] = 20; // a later kind: it adds itself in its own turn
    // The old total of the three kinds, 3 + 50 + 20. The next number replaces it and does not add
    // to it.
    counts.gwklSumme[11] = 73;
    RowEvaluation eval(7, counts);
    fill(eval, game(7, {1, 2, 3, 4, 5, 6, 7}, 1));
    eval.numberDrawn(1);
    // Number 1 is in six of the seven rows, so the 50 becomes 6. The total is rebuilt from the
    // kinds up to this one, 3 + 6 = 9, and the 20 of kind 9 is not in it yet.
    EXPECT_EQ(counts.kindGwkl[11][7], 6);
    EXPECT_EQ(counts.gwklSumme[11], 3 + 6);
    EXPECT_EQ(counts.kindGwkl[11][9], 20);

    // A count without a number adds to what is there (the build run's count).
    eval.countRows();
    // The same six rows are added once more: 6 + 6 = 12 for the kind, 9 + 6 = 15 in total.
    EXPECT_EQ(counts.kindGwkl[11][7], 12);
    EXPECT_EQ(counts.gwklSumme[11], 15);
    EXPECT_EQ(counts.ticket(1, 11, 7), 6) << "the ticket's counts start anew";
}

TEST(RowEvaluation, TicketCountsStartAnewAtTheirFirstCountedRow)
{
    Counts counts;
    counts.gwklCount[1][5][8] = 9;
    counts.gwklCount[2][5][8] = 9;
    counts.gwklCount[2][5][9] = 9;
    RowEvaluation eval(8, counts);
    fill(eval, {{{1, 2, 3, 4, 5, 6}, 1}, {{10, 11, 12, 13, 14, 15}, 2}});
    // 1 is on ticket 1's row alone, so that ticket's counts of kind 8 are cleared and get one
    // entry in class 11, while ticket 2 has no counted row.
    eval.numberDrawn(1);
    EXPECT_EQ(counts.ticket(1, 5, 8), 0);
    EXPECT_EQ(counts.ticket(1, 11, 8), 1);
    EXPECT_EQ(counts.ticket(2, 5, 8), 9) << "a ticket without a counted row keeps its counts";
    EXPECT_EQ(counts.ticket(2, 5, 9), 9) << "another kind";
}

TEST(RowEvaluation, ResetClearsTheMarksAndTheVewKindItsCounts)
{
    // 6 and 14 are kinds whose ticket counts survive a reset, 15 is the VEW kind, which clears
    // them.
    for (int kind : {6, 14, 15}) {
        Counts counts;
        RowEvaluation eval(kind, counts);
        // With 1 to 6 drawn the first row has six hits and the second three; the Superzahl 7 takes
        // them from 2 to 1 and from 8 to 7.
        fill(eval, {{{1, 2, 3, 4, 5, 6}, 1}, {{1, 2, 3, 7, 8, 9}, 2}});
        drawAll(eval, {1, 2, 3, 4, 5, 6});
        eval.superzahlDrawn(7, digitsOf({{1, 7}, {2, 7}}), 2);
        const std::vector<int> after{counts.gwklSumme[1], counts.gwklSumme[7], counts.ticket(1, 1, kind),
                                     counts.ticket(2, 7, kind)};
        ASSERT_EQ(after, (std::vector<int>{1, 1, 1, 1})) << kind;

        const EvalChanges reset = eval.reset();
        for (int k = 1; k <= eval.cells(); ++k)
            EXPECT_FALSE(eval.hit(k)) << "kind " << kind << ", cell " << k;
        const bool vew = kind == 15;
        EXPECT_EQ(counts.ticket(1, 1, kind), vew ? 0 : 1) << kind;
        EXPECT_EQ(counts.ticket(2, 7, kind), vew ? 0 : 1) << kind;
        // One cleared count per ticket: class 1 of ticket 1 and class 7 of ticket 2.
        EXPECT_EQ(reset.counts.size(), vew ? 2u : 0u) << kind;
        EXPECT_EQ(counts.gwklSumme[1], 1) << "the totals start anew with the next number";

        // The same drawing again: the same counts, and every row is shown anew.
        for (int t = 1; t <= 2; ++t)
            counts.gwklCount[t].fill(0); // as the driver does before each number
        const EvalChanges first = eval.numberDrawn(1);
        EXPECT_EQ(first.rows, (std::vector<int>{1, 2})) << kind;
        drawAll(eval, {2, 3, 4, 5, 6});
        eval.superzahlDrawn(7, digitsOf({{1, 7}, {2, 7}}), 2);
        EXPECT_EQ((std::vector<int>{counts.gwklSumme[1], counts.gwklSumme[7], counts.ticket(1, 1, kind),
                                    counts.ticket(2, 7, kind)}),
                  after)
            << kind;
    }
}

TEST(RowEvaluation, ANumberReportsOnlyTheRowsItChanged)
{
    Counts counts;
    RowEvaluation eval(6, counts);
    fill(eval, {{{1, 2, 3, 4, 5, 6}, 1}, {{7, 8, 9, 10, 11, 12}, 1}, {{1, 8, 13, 14, 15, 16}, 2}});
    EXPECT_EQ(eval.numberDrawn(40).rows, (std::vector<int>{1, 2, 3})) << "a new layout shows every row";
    EXPECT_EQ(eval.numberDrawn(41).rows, std::vector<int>{});
    const EvalChanges one = eval.numberDrawn(1);
    EXPECT_EQ(one.rows, (std::vector<int>{1, 3}));
    // Cells are numbered through, six to a row, so row 3 begins at cell 13.
    EXPECT_EQ(one.cells, (std::vector<int>{1, 13}));
    // Row 3 now has hits on 1 and 8, two in all. Rows 1 and 2 have one each, so the Superzahl
    // below will not move them.
    EXPECT_EQ(eval.numberDrawn(8).rows, (std::vector<int>{2, 3}));

    // Rows the Superzahl moved are shown again by the next count.
    eval.superzahlDrawn(3, digitsOf({{1, 3}, {2, 3}}), eval.rows());
    EXPECT_TRUE(eval.superzahl(3));
    // Counting again goes by the hits alone: row 3 falls from class 9 back to 10, loses its
    // Superzahl mark and is therefore reported.
    EXPECT_EQ(eval.countRows().rows, std::vector<int>{3});
    EXPECT_FALSE(eval.superzahl(3));

    // Without this call the next count would report nothing, as no row has changed since the last
    // one.
    eval.markAllChanged();
    EXPECT_EQ(eval.countRows().rows, (std::vector<int>{1, 2, 3}));
}

TEST(RowEvaluation, ALayoutPassKeepsTheMarksOnlyWhenAskedTo)
{
    const std::vector<Tippreihe> rows = game(7, {3, 8, 15, 22, 31, 40, 47}, 1);
    for (bool keep : {true, false}) {
        Counts counts;
        RowEvaluation eval(7, counts);
        fill(eval, rows);
        drawAll(eval, {3, 8});
        fill(eval, rows, keep); // the details switched on or off, or a new build
        EXPECT_EQ(eval.rows(), 7);
        EXPECT_EQ(eval.cells(), 42);
        EXPECT_EQ(eval.hit(1), keep) << keep;
        // Hits are held per row and marks per cell, so the hits lag behind the marks until
        // countRows.
        EXPECT_EQ(eval.hits(1), 2) << "the rows keep their hits until they are counted";
        eval.countRows();
        EXPECT_EQ(eval.hits(1), keep ? 2 : 0) << keep;
    }
}

TEST(RowEvaluation, ClearEmptiesTheStore)
{
    Counts counts;
    RowEvaluation eval(9, counts);
    fill(eval, game(9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 1));
    drawAll(eval, {1, 2});
    eval.clear();
    EXPECT_EQ(eval.rows(), 0);
    EXPECT_EQ(eval.cells(), 0);
    // Row 1 and cell 1 can still be read after clear() and come back empty. The indexes that throw
    // below, 0 and maxReihen + 1, lie outside the store's capacity and not merely beyond rows().
    EXPECT_FALSE(eval.hit(1));
    EXPECT_EQ(eval.hits(1), 0);
    EXPECT_EQ(eval.gwkl(1), systems::gwklKeine);
    EXPECT_THROW(eval.hits(0), ui::RangeError);
    EXPECT_THROW(eval.hits(systems::maxReihen + 1), ui::RangeError);
}

// The window's way, number by number and the Superzahl after the sixth, counts what the
// checker's evaluateRows counts for the whole drawing.
TEST(RowEvaluation, NumberByNumberEqualsTheCheckersRating)
{
    std::mt19937 rng(11);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int round = 0; round < 200; ++round) {
        std::vector<int> pool(49);
        std::iota(pool.begin(), pool.end(), 1);
        std::vector<Tippreihe> rows;
        const int tickets = 1 + pick(3);
        for (int t = 1; t <= tickets; ++t) {
            std::shuffle(pool.begin(), pool.end(), rng);
            const int code = 6 + pick(6);
            // The int tickets does not hide the namespace here, because a name before :: is looked
            // up among namespaces and types only.
            tickets::TReihe g;
            g.typ = tickets::TReihe::Typ::Spiel;
            g[1] = code;
            for (int i = 0; i < code; ++i)
                g[2 + i] = pool[size_t(i)];
            g[26] = t;
            // Appends, so the rows of all tickets gather in one vector, in ticket order.
            systems::expandGame(g, rows);
        }
        std::shuffle(pool.begin(), pool.end(), rng);
        const std::vector<int> drawn(pool.begin(), pool.begin() + 6);
        const int superzahl = pick(10);
        std::vector<int> digits(size_t(tickets::maxScheine) + 1, noDigit);
        for (int t = 1; t <= tickets; ++t)
            digits[size_t(t)] = pick(10);

        Counts counts;
        // All rows are counted under kind 8, whatever code their game has, so a ticket's counts
        // stand in one place and can be compared with evaluateRows, which is given no kind.
        RowEvaluation eval(8, counts);
        fill(eval, rows);
        for (int z : drawn)
            eval.numberDrawn(z);
        eval.superzahlDrawn(superzahl, digits, eval.rows());

        std::vector<systems::GwklZaehler> expected(size_t(tickets) + 1);
        std::vector<systems::Wertung> wertung;
        // expected is indexed by ticket number and wertung by row from 0, while eval numbers its
        // rows from 1.
        systems::evaluateRows(rows, drawn, superzahl, digits, expected, &wertung);
        for (int t = 1; t <= tickets; ++t)
            for (int c = 1; c <= 11; ++c)
                ASSERT_EQ(counts.ticket(t, c, 8), expected[size_t(t)][size_t(c)])
                    << "round " << round << ", ticket " << t << ", class " << c;
        for (int r = 1; r <= eval.rows(); ++r) {
            ASSERT_EQ(eval.hits(r), wertung[size_t(r - 1)].treffer) << "round " << round << ", row " << r;
            ASSERT_EQ(eval.counted(r), wertung[size_t(r - 1)].gwkl) << "round " << round << ", row " << r;
        }
    }
    systems::resetVollTab();
}
