// The clearing of the evaluation's counts: each scope clears what it names and nothing more.

#include "app/state.h"

#include <gtest/gtest.h>

namespace {

// Every count of every ticket, kind and class set to a mark.
void fillCounts(int mark)
{
    auto &s = lotto::state();
    for (int t = 1; t <= tickets::maxScheine; ++t)
        s.ergebnis.gwklCount[t].fill(mark);
    s.ergebnis.kindGwkl.fill(mark);
    s.ergebnis.gwklSumme.fill(mark);
}

TEST(ClearCounts, EachScopeClearsOnlyItsCounts)
{
    struct Case {
        const char *name;
        void (*clear)();
        bool scheine; // ergebnis.gwklCount[t] all 0
        int kind;     // the kind whose kindGwkl is 0; 0 for none
        bool totals;  // gwklSumme[1..11] 0
    };
    const Case cases[] = {
        {"tickets", [] { lotto::clearScheinCounts(); }, true, 0, false},
        {"kind 6", [] { lotto::clearKindCounts(6); }, false, 6, false},
        {"kind 15", [] { lotto::clearKindCounts(15); }, false, 15, false},
        {"shown totals", [] { lotto::clearShownTotals(); }, false, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lotto::resetState();
        fillCounts(7);

        c.clear();

        const auto &s = lotto::state();
        for (int t : {1, 50, tickets::maxScheine})
            for (int cl : {1, 11})
                for (int k : {6, 15})
                    EXPECT_EQ(s.ergebnis.gwklCount[t][cl][k], c.scheine ? 0 : 7);
        for (int cl = 1; cl <= 12; ++cl)
            for (int k = 6; k <= 15; ++k)
                EXPECT_EQ(s.ergebnis.kindGwkl[cl][k], k == c.kind ? 0 : 7) << "class " << cl << " kind " << k;
        for (int cl = 1; cl <= 11; ++cl)
            EXPECT_EQ(s.ergebnis.gwklSumme[cl], c.totals ? 0 : 7) << "class " << cl;
        EXPECT_EQ(s.ergebnis.gwklSumme[12], 7) << "the no-hit total is never cleared with the shown ones";
    }
}

} // namespace
