// Reading archive list lines for the period totals, quietly, with the counts as stored.

#include "cli/summen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// A list line of the normal form: stamp, blank, the 22-character row text, counts 9..1.
QString listLine(const char *stamp, const std::vector<int> &seven, const std::vector<int> &counts91)
{
    QString line = q(stamp) + QLatin1Char(' ');
    // Seven numbers, each two wide with a blank after it, make 21 characters; the single blank
    // added below brings the row text to 22.
    for (int x : seven)
        line += QString::number(x).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ');
    line += QLatin1Char(' ');
    // Counts are right-aligned in four columns with no separator. rightJustified does not cut a
    // longer text, so 1300 fills its column and a five-digit count would shift what follows.
    for (int c : counts91)
        line += QString::number(c).rightJustified(4, QLatin1Char(' '));
    return line;
}

// A non-empty reason is compared as the exact text the reader returns; stored is then ignored, so
// such cases leave it empty.
struct LineCase {
    const char *name;
    QString line;
    const char *reason;      // empty: a drawing
    std::vector<int> stored; // classes 1..9
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. A failing case then prints its name instead of raw bytes.
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class ArchiveLineRead : public ::testing::TestWithParam<LineCase> {};

TEST_P(ArchiveLineRead, GivesTheDrawingAndItsStoredCountsOrWhyNot)
{
    const LineCase &c = GetParam();
    cli::ArchivZeile z;
    // An accepted line gives an empty text. QString compares null and empty as equal, so either
    // form passes.
    EXPECT_EQ(cli::archivZeileLesen(c.line, z), q(c.reason));
    if (*c.reason)
        return;
    // The line runs from class 9 down to class 1, while gespeichert is indexed by the class
    // itself. In NormalForm the third count, 1, therefore lands in slot 7 and the last, 2, in slot
    // 1.
    std::vector<int> stored;
    for (int k = 1; k <= 9; ++k)
        stored.push_back(z.gespeichert[size_t(k)]);
    EXPECT_EQ(stored, c.stored);
}

// Six drawn numbers, then the Superzahl 5.
const std::vector<int> drawing{3, 8, 15, 25, 38, 49, 5};

INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveLineRead,
    ::testing::Values(
        LineCase{"NormalForm",
                 listLine("03.01.2026-21:14:07", drawing, {0, 0, 1, 0, 0, 0, 0, 0, 2}),
                 "",
                 {2, 0, 0, 0, 0, 0, 1, 0, 0}},
        // Four digits fill their column and touch the count before them.
        LineCase{"FourDigitCountsTouch",
                 listLine("03.01.2026-21:14:07", drawing, {730, 1300, 25, 1000, 0, 0, 0, 0, 1}),
                 "",
                 {1, 0, 0, 0, 0, 1000, 25, 1300, 730}},
        LineCase{"EditedSpacing",
                 q("03.01.2026-21:14:07 3 8 15 25 38 49 5 0 0 1 0 0 0 0 0 2"),
                 "",
                 {2, 0, 0, 0, 0, 0, 1, 0, 0}},
        LineCase{"Number50",
                 listLine("03.01.2026-21:14:07", {3, 8, 15, 25, 38, 50, 5}, std::vector<int>(9, 0)),
                 "Zahl 50 liegt nicht im Bereich 1..49",
                 {}},
        LineCase{"Repeated",
                 listLine("03.01.2026-21:14:07", {3, 8, 15, 8, 38, 49, 5}, std::vector<int>(9, 0)),
                 "Zahl 8 ist doppelt",
                 {}},
        LineCase{"Superzahl12",
                 listLine("03.01.2026-21:14:07", {3, 8, 15, 25, 38, 49, 12}, std::vector<int>(9, 0)),
                 "Superzahl 12 liegt nicht im Bereich 0..9",
                 {}},
        LineCase{"NoNumber", q("03.01.2026-21:14:07  3  x 15 25 38 49  5     0"), "'x' ist keine Zahl", {}},
        LineCase{"TooFewNumbers", q("03.01.2026-21:14:07  1  2  3"), "3 statt 7 Zahlen", {}},
        LineCase{"NoCounts", q("03.01.2026-21:14:07  3  8 15 25 38 49  5"), "0 statt 9 Gewinnklassen", {}},
        LineCase{"CountNoNumber",
                 q("03.01.2026-21:14:07  3  8 15 25 38 49  5     0   0   a   0   0   0   0   0   0"),
                 "Gewinnklasse 7: 'a' ist keine Anzahl",
                 {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ArchiveLineRead, AnEditedStampKeepsTheDrawingWithoutADate)
{
    cli::ArchivZeile z;
    // The stamp lacks leading zeros and seconds, yet the line is accepted: the text stays as
    // written and datum is null, so users of datum must expect that.
    ASSERT_EQ(cli::archivZeileLesen(q("3.1.2026-21:14  3  8 15 25 38 49  5     0   0   1   0   0   0   0   0   0"), z),
              QString());
    EXPECT_EQ(z.stempel, q("3.1.2026-21:14"));
    EXPECT_TRUE(z.datum.isNull());
    EXPECT_EQ(z.ziehung.zahlen, (std::array<int, 6>{3, 8, 15, 25, 38, 49}));
    EXPECT_EQ(z.ziehung.superzahl, 5);
}

} // namespace
