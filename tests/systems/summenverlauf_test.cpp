// The course of the period totals, drawing by drawing, for one ticket or for all.

#include "verlauf_archiv.h"

#include "systems/summenverlauf.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Fall {
    const char *name;
    int schein;                   // -1: all
    std::vector<char> mindestens; // per drawing
};

void PrintTo(const Fall &f, std::ostream *os) { *os << f.name; }

class SummenVerlauf : public ::testing::TestWithParam<Fall> {};

// Every point is the totals of the drawings up to it, to the cent, and the last one the
// period's; a drawing is marked where what it won is not all known.
TEST_P(SummenVerlauf, EachPointIsTheTotalsUpToItsDrawing)
{
    const Fall &f = GetParam();
    verlauftest::KleinesArchiv a;
    ASSERT_NO_FATAL_FAILURE(a.aufbauen());
    const engine::Verlauf v = engine::summenVerlauf(a.z.jeZiehung, f.schein, a.pruefer, &a.quoten, a.e);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v.mindestens, f.mindestens);

    const geld::Bilanz &periode = f.schein < 0 ? a.z.geld.summe : a.z.geld.scheine[size_t(f.schein)];
    EXPECT_EQ(v.summe.einsatz, periode.einsatz);
    EXPECT_EQ(v.summe.gewinn(), periode.gewinn());
    EXPECT_EQ(v.summe.saldo(), periode.saldo());
    EXPECT_EQ(v.summe.vollstaendig(), periode.vollstaendig());
    EXPECT_EQ(v.einsatz.back(), periode.einsatz);
    EXPECT_EQ(v.bilanz(3), periode.saldo());

    // The drawings so far, summed on their own: lines 0..j (line 1 is none).
    const std::vector<int> bisZiehung{0, 2, 3, 4};
    for (size_t k = 0; k < v.size(); ++k) {
        const std::vector<int> bis(a.indices.begin(), a.indices.begin() + bisZiehung[k] + 1);
        const engine::ZeilenSummen teil = engine::zeilenSummen(a.lines, bis, a.pruefer, &a.quoten, a.e);
        const geld::Bilanz &b = f.schein < 0 ? teil.geld.summe : teil.geld.scheine[size_t(f.schein)];
        EXPECT_EQ(v.einsatz[k], b.einsatz) << "drawing " << k;
        EXPECT_EQ(v.gewinn[k], b.gewinn()) << "drawing " << k;
        EXPECT_EQ(v.tage[k], a.z.jeZiehung[k].zeile.datum);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SummenVerlauf,
    ::testing::Values(
        // 10.01.: the Spiel 77 jackpot without its amount, no Super 6 number; 14.01.: no Spiel 77 number.
        Fall{"AllTickets", -1, {0, 1, 1, 0}}, Fall{"WithBothLotteries", 0, {0, 1, 1, 0}},
        // Saturdays only: 10.01. without the Quoten of classes 6 and 8 it hit; 14.01. not played.
        Fall{"SaturdaysOnly", 1, {0, 1, 0, 0}},
        // From 10.01. on: its fee with that drawing.
        Fall{"ValidFromTheSecondDrawing", 2, {0, 0, 0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SummenVerlauf, FlatWhereTheTicketDidNotPlayAndEmptyForNoTicket)
{
    verlauftest::KleinesArchiv a;
    ASSERT_NO_FATAL_FAILURE(a.aufbauen());
    const engine::Verlauf samstags = engine::summenVerlauf(a.z.jeZiehung, 1, a.pruefer, &a.quoten, a.e);
    EXPECT_EQ(samstags.einsatz[0], 0) << "07.01. is a Wednesday";
    EXPECT_EQ(samstags.einsatz[2], samstags.einsatz[1]) << "14.01. is a Wednesday";
    // 28 rows at 1,00 and the fee, once.
    EXPECT_EQ(samstags.einsatz[1], 2800 + 25);
    EXPECT_EQ(samstags.einsatz[3], 2 * 2800 + 25);

    const engine::Verlauf ab = engine::summenVerlauf(a.z.jeZiehung, 2, a.pruefer, &a.quoten, a.e);
    EXPECT_EQ(ab.einsatz, (std::vector<geld::Cent>{0, 125, 225, 325}));

    EXPECT_EQ(engine::summenVerlauf(a.z.jeZiehung, 3, a.pruefer, &a.quoten, a.e).size(), 0u);
    EXPECT_EQ(engine::summenVerlauf({}, 0, a.pruefer, &a.quoten, a.e).size(), 0u);
}

} // namespace
