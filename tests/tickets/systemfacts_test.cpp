// The table of systems and kinds against values worked out by hand, and every lookup that
// is derived from it: the ticket model's, the expansion's and the row store's.

#include "tickets/systemfacts.h"

#include "systems/expansion.h"
#include "tickets/model.h"
#include "ui/errors.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

namespace {

// Decodes as UTF-8, so an umlaut in a literal stays one character.
QString s(const char *text) { return QString::fromUtf8(text); }

// Rows of a Vollsystem are C(k, 6): 7, 7·8/2 = 28, 84, 210, 462, 924, 1716, 3003. The
// numbers a VEW line has are the highest position its row table uses.
struct SystemCase {
    // In both groups the code follows from another column: a Vollsystem's code is its k, and a VEW
    // system's is 1000 plus its row count, so 112 rows give code 1112.
    const char *key;
    int code, laenge, rows, kopf, kind;
    const char *name;
};

// Position matters: the entry at index j - 1 is system number j, so vew-system-12 at index 8 is
// system 9. A new system needs its row here at the same place as in tickets::systemFacts.
constexpr SystemCase systemsByHand[] = {
    {"vollsystem-6aus7", 7, 7, 7, 7, 7, "Vollsystem 6 aus 7"},
    {"vollsystem-6aus8", 8, 8, 28, 8, 8, "Vollsystem 6 aus 8"},
    {"vollsystem-6aus9", 9, 9, 84, 9, 9, "Vollsystem 6 aus 9"},
    {"vollsystem-6aus10", 10, 10, 210, 10, 10, "Vollsystem 6 aus 10"},
    {"vollsystem-6aus11", 11, 11, 462, 11, 11, "Vollsystem 6 aus 11"},
    {"vollsystem-6aus12", 12, 12, 924, 12, 12, "Vollsystem 6 aus 12"},
    {"vollsystem-6aus13", 13, 13, 1716, 13, 13, "Vollsystem 6 aus 13"},
    {"vollsystem-6aus14", 14, 14, 3003, 14, 14, "Vollsystem 6 aus 14"},
    {"vew-system-12", 1012, 9, 12, 9, 15, "VEW-System 12"},
    {"vew-system-15", 1015, 10, 15, 10, 15, "VEW-System 15"},
    {"vew-system-22", 1022, 12, 22, 12, 15, "VEW-System 22"},
    {"vew-system-30", 1030, 10, 30, 10, 15, "VEW-System 30"},
    {"vew-system-66", 1066, 11, 66, 11, 15, "VEW-System 66"},
    {"vew-system-77", 1077, 22, 77, 22, 15, "VEW-System 77"},
    {"vew-system-112", 1112, 16, 112, 16, 15, "VEW-System 112"},
    {"vew-system-132", 1132, 12, 132, 12, 15, "VEW-System 132"},
};

TEST(SystemFacts, EverySystemInTheReadersOrder)
{
    ASSERT_EQ(tickets::systemCount, int(std::size(systemsByHand)));
    for (int j = 1; j <= tickets::systemCount; ++j) {
        const SystemCase &c = systemsByHand[j - 1];
        SCOPED_TRACE(c.key);
        const tickets::SystemFacts &f = tickets::systemFacts[size_t(j - 1)];
        EXPECT_EQ(std::string(f.key), c.key);
        EXPECT_EQ(f.code, c.code);
        EXPECT_EQ(f.laenge, c.laenge);
        EXPECT_EQ(f.rows, c.rows);
        EXPECT_EQ(f.kopfZahlen, c.kopf);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(std::string(f.name), c.name);

        EXPECT_EQ(tickets::systemKey(j), s(c.key));
        EXPECT_EQ(tickets::systemCode(j), c.code);
        EXPECT_EQ(tickets::systemLaenge(j), c.laenge);
        // The entry of this system: the table is a constant of each translation unit, so its
        // copies are compared by what they hold, not by address.
        const tickets::SystemFacts *found = tickets::factsOfCode(c.code);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(std::string(found->key), c.key);
        EXPECT_EQ(found->code, c.code);
        EXPECT_EQ(tickets::kindOf(c.code), c.kind);
        EXPECT_EQ(systems::rowsPerGame(c.code), c.rows);
        EXPECT_EQ(systems::kopfZahlen(c.code), c.kopf);
        EXPECT_EQ(systems::leftOutText(4, 1, c.code), QStringLiteral("Schein 4, Spiel 1 (%1)").arg(s(c.key)));
        if (c.kind == tickets::kindVew) {
            EXPECT_EQ(systems::vewLaenge(c.rows), c.laenge);
        } else {
            EXPECT_EQ(systems::kombAnz(c.code), c.rows);
            EXPECT_EQ(systems::vewLaenge(c.rows), 0) << "a row count of a Vollsystem is no VEW system";
        }
    }
}

TEST(SystemFacts, NormalGamesAreOneRowWithoutHeaderNumbers)
{
    // Code 6 has facts but no place among the sixteen numbered systems, so it is looked up by
    // code. Its single row is C(6, 6) = 1.
    const tickets::SystemFacts *f = tickets::factsOfCode(6);
    // Stops here on null, since the lines below read through the pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::string(f->key), "normal");
    EXPECT_EQ(f->laenge, 6);
    EXPECT_EQ(f->rows, 1);
    EXPECT_EQ(f->kopfZahlen, 0);
    EXPECT_EQ(f->kind, tickets::kindNormal);
    EXPECT_EQ(systems::rowsPerGame(6), 1);
    EXPECT_EQ(systems::kopfZahlen(6), 0);
    EXPECT_EQ(systems::leftOutText(2, 3, 6), s("Schein 2, Spiel 3 (normal)"));
}

// Codes next to the real ones: no facts, no rows, no header numbers, an empty key; the
// kind rule still gives every code from 1000 on to the VEW window.
TEST(SystemFacts, CodesOfNoSystem)
{
    // The values sit where a loose lookup would slip: 5 is just below the normal game's code, 15
    // is a kind but no code, 999 and 1000 lie on either side of the VEW boundary, and 1013 falls
    // between the systems 1012 and 1015.
    const struct {
        int code, kind;
    } cases[] = {{0, 0}, {-1, 0}, {5, 0}, {15, 0}, {999, 0}, {1000, 15}, {1013, 15}, {1005, 15}, {2012, 15}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tickets::factsOfCode(c.code), nullptr);
        EXPECT_EQ(tickets::kindOf(c.code), c.kind);
        EXPECT_EQ(systems::rowsPerGame(c.code), 0);
        EXPECT_EQ(systems::kopfZahlen(c.code), 0);
        // An unknown code still yields a complete sentence, with nothing between the brackets
        // where the key would stand.
        EXPECT_EQ(systems::leftOutText(1, 1, c.code), s("Schein 1, Spiel 1 ()"));
    }
    // Row counts that would land on a normal or Vollsystem code are no VEW systems.
    for (const int R : {-994, -993, -986, 0, 5, 13, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        EXPECT_EQ(systems::vewLaenge(R), 0) << R;
    // Valid numbers run from 1 to 16, so 0 and 17 are the nearest misses. A bad system number
    // throws, whereas an unknown code above only gave null or 0.
    EXPECT_THROW(tickets::systemKey(0), ui::RangeError);
    EXPECT_THROW(tickets::systemCode(17), ui::RangeError);
}

TEST(SystemFacts, VewRowCountsInTableOrder)
{
    EXPECT_EQ(systems::vewSysteme, (std::array<int, 8>{12, 15, 22, 30, 66, 77, 112, 132}));
    // The set drops repeated keys, so it reaches the table's size only if no two systems share
    // one.
    std::set<std::string> keys;
    for (const tickets::SystemFacts &f : tickets::systemFacts)
        keys.insert(std::string(f.key));
    EXPECT_EQ(keys.size(), tickets::systemFacts.size()) << "every key names one system";
}

// Each kind's digit in tessaro.ini, its window's caption, its details box and checker
// column, its name in the details questions and its [intern] key prefix.
TEST(KindFacts, EveryKind)
{
    // The digit is the kind in hexadecimal, 10 being 'a' and 15 being 'f'. The Vollsystem prefixes
    // end in the last decimal digit of k, so 10 gives vx0 and 14 gives vx4, which never meets vx6
    // to vx9.
    const struct {
        int kind;
        char ziffer;
        const char *window, *shortName, *question, *iniPrefix;
    } kinds[] = {
        {6, '6', "Normalsystem", "Normal", "Normalsystem", "vx6"},
        {7, '7', "Vollsystem 6 aus 7", "Voll7", "Vollsystem 7", "vx7"},
        {8, '8', "Vollsystem 6 aus 8", "Voll8", "Vollsystem 8", "vx8"},
        {9, '9', "Vollsystem 6 aus 9", "Voll9", "Vollsystem 9", "vx9"},
        {10, 'a', "Vollsystem 6 aus 10", "Voll10", "Vollsystem 10", "vx0"},
        {11, 'b', "Vollsystem 6 aus 11", "Voll11", "Vollsystem 11", "vx1"},
        {12, 'c', "Vollsystem 6 aus 12", "Voll12", "Vollsystem 12", "vx2"},
        {13, 'd', "Vollsystem 6 aus 13", "Voll13", "Vollsystem 13", "vx3"},
        {14, 'e', "Vollsystem 6 aus 14", "Voll14", "Vollsystem 14", "vx4"},
        {15, 'f', "VEW-System", "VEW", "VEW-System", "vw"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        const tickets::KindFacts *f = tickets::factsOfKind(k.kind);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind, k.kind);
        EXPECT_EQ(f->ziffer, k.ziffer);
        EXPECT_EQ(std::string(f->window), k.window);
        EXPECT_EQ(std::string(f->shortName), k.shortName);
        EXPECT_EQ(std::string(f->question), k.question);
        EXPECT_EQ(std::string(f->iniPrefix), k.iniPrefix);
        EXPECT_EQ(tickets::kindZiffer(k.kind), QLatin1Char(k.ziffer));
        EXPECT_EQ(systems::kindName(k.kind), s(k.window));
    }
    // 5 and 16 border the valid range from 6 to 15, and 1012 is a system's code passed where a
    // kind is expected. The pointer lookup answers null, while kindZiffer throws.
    for (const int kind : {0, 5, 16, 1012}) {
        EXPECT_EQ(tickets::factsOfKind(kind), nullptr) << kind;
        EXPECT_THROW(tickets::kindZiffer(kind), ui::RangeError) << kind;
    }
}

} // namespace
