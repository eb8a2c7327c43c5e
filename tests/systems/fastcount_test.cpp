#include "systems/fastcount.h"

#include "systems/expansion.h"
#include "ui/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int scheinAnz = 6; // scheinIndex 0..5 in these cases

std::vector<int> allCodes()
{
    std::vector<int> codes{6};
    for (int k = systems::vollMin; k <= systems::vollMax; ++k)
        codes.push_back(k);
    for (int R : systems::vewSysteme)
        codes.push_back(1000 + R);
    return codes;
}

int numbersOf(int code) { return code > 1000 ? systems::vewLaenge(code - 1000) : code; }

tickets::TReihe makeGame(int code, const std::vector<int> &zahlen, int scheinIndex)
{
    tickets::TReihe game;
    game.typ = tickets::TReihe::Typ::Spiel;
    game[1] = code;
    for (size_t i = 0; i < zahlen.size(); ++i)
        game[int(i) + 2] = zahlen[i];
    game[25] = scheinIndex + 1;
    game[26] = scheinIndex;
    game[27] = 1;
    return game;
}

std::string describe(const tickets::TReihe &game)
{
    std::ostringstream os;
    os << "code " << game.code() << " schein " << game.scheinIndex() << ":";
    for (int p = 1; p <= numbersOf(game.code()); ++p)
        os << ' ' << game.zahl(p);
    return os.str();
}

// Random games and drawings, mostly as tickets and the archive hold them, but also with the
// numbers the closed count cannot take: outside 1..49 and written twice.
class Cases {
public:
    explicit Cases(unsigned seed) : m_rng(seed) {}

    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(m_rng); }
    bool chance(int percent) { return upTo(99) < percent; }

    std::vector<int> distinct(int count, int lo, int hi)
    {
        std::vector<int> pool;
        for (int z = lo; z <= hi; ++z)
            pool.push_back(z);
        std::shuffle(pool.begin(), pool.end(), m_rng);
        pool.resize(size_t(count));
        return pool;
    }

    // Numbers of a game: distinct within 1..49, sometimes with a slip. A small range makes
    // games of many numbers meet the drawing often.
    std::vector<int> gameNumbers(int count)
    {
        const int hi = chance(50) ? 49 : std::max(count, 16);
        std::vector<int> z = distinct(count, 1, hi);
        if (chance(15)) { // a number outside 1..49
            static const int outside[] = {0, 50, -3, 99, -1, 64};
            z[size_t(upTo(count - 1))] = outside[upTo(5)];
        }
        if (chance(15)) { // a number written twice
            const size_t a = size_t(upTo(count - 1));
            const size_t b = size_t(upTo(count - 1));
            z[a] = z[b];
        }
        return z;
    }

    // Six drawn numbers, usually distinct within 1..49; sometimes with a repeat, a number
    // outside 1..49 or -1 for a place not drawn yet.
    std::vector<int> drawing(int hi)
    {
        std::vector<int> z = distinct(6, 1, hi);
        if (chance(10))
            z[size_t(upTo(5))] = z[size_t(upTo(5))];
        if (chance(10)) {
            static const int outside[] = {-1, 0, 50, 77};
            z[size_t(upTo(5))] = outside[upTo(3)];
        }
        return z;
    }

    int superzahl() { return upTo(10) - 1; } // -1: none

    std::vector<int> scheinDigits()
    {
        std::vector<int> d(scheinAnz);
        for (int &x : d)
            x = upTo(10) - 1; // -1 matches nothing
        return d;
    }

    std::mt19937 &rng() { return m_rng; }

private:
    std::mt19937 m_rng;
};

void expectSameCounts(const std::vector<systems::GwklZaehler> &expected,
                      const std::vector<systems::GwklZaehler> &actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t t = 0; t < expected.size(); ++t) {
        for (size_t c = 0; c < expected[t].size(); ++c)
            EXPECT_EQ(actual[t][c], expected[t][c]) << "schein " << t << " class " << c;
    }
}

} // namespace

// Every kind, on its own and mixed on tickets, against many drawings: the counts equal the
// rows' counts ticket by ticket and class by class. Several drawings per set of games, so
// that the remembered VEW patterns are met again (and replaced) as in a long archive run.
TEST(FastCount, EqualsTheRowEvaluation)
{
    const std::vector<int> codes = allCodes();
    Cases cases(20261218);
    int drawings = 0;
    std::set<int> closedCodes, rowCodes;
    for (int round = 0; round < 3000; ++round) {
        std::vector<tickets::TReihe> games;
        const int gameAnz = round < int(codes.size()) * 20 ? 1 : 1 + cases.upTo(5);
        for (int g = 0; g < gameAnz; ++g) {
            const int code = round < int(codes.size()) * 20 ? codes[size_t(round) % codes.size()]
                                                            : codes[size_t(cases.upTo(int(codes.size()) - 1))];
            games.push_back(makeGame(code, cases.gameNumbers(numbersOf(code)), cases.upTo(scheinAnz - 1)));
        }

        systems::FastCount fast;
        std::vector<systems::Tippreihe> reihen;
        std::set<int> scheine;
        for (const tickets::TReihe &game : games) {
            fast.add(game);
            systems::expandGame(game, reihen);
            scheine.insert(game.scheinIndex());
        }
        ASSERT_EQ(fast.reihenAnz(), int(reihen.size()));
        EXPECT_EQ(fast.scheinIndizes(), std::vector<int>(scheine.begin(), scheine.end()));

        std::string what;
        for (const tickets::TReihe &game : games)
            what += describe(game) + "\n";
        const std::vector<int> digits = cases.scheinDigits();
        for (int d = 0; d < 8; ++d) {
            const std::vector<int> draw = cases.drawing(cases.chance(50) ? 49 : 20);
            const int superzahl = cases.superzahl();
            // Both add to what the counts hold already (the checker adds kind after kind).
            std::vector<systems::GwklZaehler> expected(scheinAnz);
            for (auto &c : expected)
                for (size_t i = 1; i < c.size(); ++i)
                    c[i] = cases.upTo(3);
            std::vector<systems::GwklZaehler> actual = expected;
            systems::evaluateRows(reihen, draw, superzahl, digits, expected);
            systems::GwklZaehler summe{};
            summe[4] = 5;
            const bool mitSumme = d % 2 == 0;
            fast.evaluate(draw, superzahl, digits, actual, mitSumme ? &summe : nullptr);
            std::ostringstream drawText;
            for (int z : draw)
                drawText << z << ' ';
            SCOPED_TRACE(what + "drawing " + drawText.str() + "Superzahl " + std::to_string(superzahl));
            expectSameCounts(expected, actual);
            if (mitSumme) { // what was added, over all tickets
                systems::GwklZaehler added{};
                added[4] = 5;
                std::vector<systems::GwklZaehler> rows(scheinAnz);
                systems::evaluateRows(reihen, draw, superzahl, digits, rows);
                for (const auto &c : rows)
                    for (size_t i = 0; i < c.size(); ++i)
                        added[i] += c[i];
                EXPECT_EQ(summe, added);
            }
            if (HasFailure())
                return;
            ++drawings;
        }
        for (const tickets::TReihe &game : games) {
            // Whether this game could take the closed count; both ways must be met.
            std::set<int> z;
            bool closed = true;
            for (int p = 1; p <= numbersOf(game.code()); ++p) {
                closed = closed && game.zahl(p) >= 1 && game.zahl(p) <= 49;
                z.insert(game.zahl(p));
            }
            closed = closed && int(z.size()) == numbersOf(game.code());
            (closed ? closedCodes : rowCodes).insert(game.code());
        }
    }
    EXPECT_EQ(drawings, 3000 * 8);
    EXPECT_EQ(closedCodes.size(), codes.size());
    EXPECT_EQ(rowCodes.size(), codes.size());
}

// One VEW 77 game (22 numbers) against every drawing of six of its numbers and of the
// numbers around them: far more sets of drawn positions than are remembered at once.
TEST(FastCount, VewPatternsStayRightWhenTheyAreReplaced)
{
    std::vector<int> zahlen;
    for (int i = 0; i < 22; ++i)
        zahlen.push_back(2 * i + 3);
    const tickets::TReihe game = makeGame(1077, zahlen, 1);
    systems::FastCount fast;
    fast.add(game);
    std::vector<systems::Tippreihe> reihen;
    systems::expandGame(game, reihen);
    const std::vector<int> digits{-1, 7};

    std::vector<systems::GwklZaehler> expected(2), actual(2);
    std::mt19937 rng(77);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20000; ++i) {
            std::vector<int> draw(6);
            for (int &z : draw)
                z = std::uniform_int_distribution<int>(1, 49)(rng);
            const int superzahl = i % 11 - 1;
            systems::evaluateRows(reihen, draw, superzahl, digits, expected);
            fast.evaluate(draw, superzahl, digits, actual);
        }
        expectSameCounts(expected, actual);
    }
}

TEST(FastCount, LeavesOutCodesWithoutRowsAndClears)
{
    systems::FastCount fast;
    fast.add(makeGame(5, {1, 2, 3, 4, 5}, 1));
    fast.add(makeGame(1013, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 1));
    EXPECT_EQ(fast.reihenAnz(), 0);
    EXPECT_TRUE(fast.scheinIndizes().empty());

    fast.add(makeGame(7, {1, 2, 3, 4, 5, 6, 7}, 2));
    fast.add(makeGame(6, {1, 2, 3, 4, 5, 50}, 3));
    EXPECT_EQ(fast.reihenAnz(), 8);
    fast.clear();
    EXPECT_EQ(fast.reihenAnz(), 0);
    std::vector<systems::GwklZaehler> counts(4);
    fast.evaluate(std::vector<int>{1, 2, 3, 4, 5, 6}, 3, {}, counts);
    expectSameCounts(std::vector<systems::GwklZaehler>(4), counts);
}

struct RangeCase {
    const char *name;
    int code;      // of one game of ticket index 3
    size_t counts; // entries of counts
    size_t digits; // entries of scheinSuperzahl
    int superzahl;
    bool raises;
    bool rowPath = false; // a number outside 1..49: counted row by row
};

void PrintTo(const RangeCase &c, std::ostream *os) { *os << c.name; }

class FastCountRange : public ::testing::TestWithParam<RangeCase> {};

// The same arguments raise ui::RangeError as for evaluateRows, on either path.
TEST_P(FastCountRange, AsTheRowEvaluation)
{
    const RangeCase &c = GetParam();
    std::vector<int> zahlen(size_t(numbersOf(c.code)));
    for (size_t i = 0; i < zahlen.size(); ++i)
        zahlen[i] = int(i) + 1;
    if (c.rowPath)
        zahlen[0] = 0;
    const tickets::TReihe game = makeGame(c.code, zahlen, 3);
    systems::FastCount fast;
    fast.add(game);
    std::vector<systems::Tippreihe> reihen;
    systems::expandGame(game, reihen);
    const std::vector<int> draw{1, 2, 3, 4, 5, 6};
    const std::vector<int> digits(c.digits, 4);

    std::vector<systems::GwklZaehler> expected(c.counts), actual(c.counts);
    bool rowsRaise = false;
    try {
        systems::evaluateRows(reihen, draw, c.superzahl, digits, expected);
    } catch (const ui::RangeError &) {
        rowsRaise = true;
    }
    ASSERT_EQ(rowsRaise, c.raises);
    if (c.raises) {
        EXPECT_THROW(fast.evaluate(draw, c.superzahl, digits, actual), ui::RangeError);
        expectSameCounts(std::vector<systems::GwklZaehler>(c.counts), actual); // nothing counted
    } else {
        fast.evaluate(draw, c.superzahl, digits, actual);
        expectSameCounts(expected, actual);
    }
}

INSTANTIATE_TEST_SUITE_P(FastCount, FastCountRange,
                         ::testing::Values(RangeCase{"Fits", 8, 4, 4, 4, false},
                                           RangeCase{"CountsTooShort", 8, 3, 4, 4, true},
                                           RangeCase{"VewCountsTooShort", 1022, 3, 4, -1, true},
                                           RangeCase{"DigitsTooShortWithSuperzahl", 6, 4, 3, 0, true},
                                           RangeCase{"DigitsNotReadWithoutSuperzahl", 1132, 4, 0, -1, false},
                                           RangeCase{"RowPathFits", 9, 4, 4, 4, false, true},
                                           RangeCase{"RowPathCountsTooShort", 9, 3, 4, 4, true, true},
                                           RangeCase{"RowPathDigitsTooShort", 1015, 4, 2, 4, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });
