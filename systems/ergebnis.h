#pragma once
// The result of the drawing so far: per ticket, per kind and in total the rows in each
// class index 1..12 (classify.h). The state holds the one the windows show; the system
// windows count into it kind by kind, and the engine computes the same value from the
// tickets alone (engine::Pruefer::stand).

#include "tickets/model.h"
#include "ui/barray.h"

namespace systems {

struct Ergebnis {
    // One ticket's counts: [class 1..11][kind 6..15] (no-hit rows are not counted).
    using ScheinZaehler = ui::BArray2<int, 1, 11, 6, 15>;

    ui::BArray<ScheinZaehler, 1, tickets::maxScheine> gwklCount; // [ticket][class][kind]
    ui::BArray2<int, 1, 12, 6, 15> kindGwkl{0};                  // [class][kind]
    ui::BArray<int, 1, 12> gwklSumme{0};                         // [class], the kinds counted so far

    // Ticket t's rows in class c over all kinds.
    int scheinSumme(int t, int c) const
    {
        int sum = 0;
        for (int k = 6; k <= 15; ++k)
            sum += gwklCount[t][c][k];
        return sum;
    }

    // Every ticket's counts of every kind.
    void clearScheine();
    // One kind's part of the totals, kindGwkl[1..12][kind].
    void clearKind(int kind);
    // gwklSumme[1..11], the totals the main window shows (class 12 is never shown).
    void clearShownTotals();
    // Ticket t's counts of one kind, classes 1..11.
    void clearSchein(int t, int kind);

    // A kind counts anew on top of the kinds before it: its part is emptied and the totals
    // are the sum of the kinds below it (the kinds above follow in their own turn).
    void beginKind(int kind);
    // One row of ticket t in class c (1..11) of the kind.
    void zaehle(int t, int c, int kind);
    // A row of ticket t moves from class c to class up (the Superzahl).
    void hebe(int t, int kind, int c, int up);

    friend bool operator==(const Ergebnis &a, const Ergebnis &b);
};

} // namespace systems
