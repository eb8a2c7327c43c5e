/*
 * Keeps three tallies of the same rows in step: by ticket, class and kind, by class and kind, and
 * by class alone. A count of one kind opens with beginKind, adds rows with zaehle and may shift
 * them with hebe.
 */
#include "systems/ergebnis.h"

namespace systems {

void Ergebnis::clearScheine()
{
    for (int t = 1; t <= tickets::maxScheine; ++t)
        gwklCount[t].fill(0);
}

void Ergebnis::clearKind(int kind)
{
    for (int c = 1; c <= 12; ++c)
        kindGwkl[c][kind] = 0;
}

void Ergebnis::clearShownTotals()
{
    for (int c = 1; c <= 11; ++c)
        gwklSumme[c] = 0;
}

void Ergebnis::clearSchein(int t, int kind)
{
    for (int c = 1; c <= 11; ++c)
        gwklCount[t][c][kind] = 0;
}

void Ergebnis::beginKind(int kind)
{
    clearKind(kind);
    for (int c = 1; c <= 12; ++c) {
        int sum = 0;
        // The total restarts from the lower kinds, so kinds must be counted in ascending order:
        // with 2 in kind 6 and 3 in kind 7, kind 8 starts at 5.
        for (int k = 6; k < kind; ++k)
            sum += kindGwkl[c][k];
        gwklSumme[c] = sum;
    }
}

void Ergebnis::zaehle(int t, int c, int kind)
{
    gwklSumme[c] += 1;
    kindGwkl[c][kind] += 1;
    gwklCount[t][c][kind] += 1;
}

// Moves one row already counted in class c, say from 4 to 3 for five hits with the Superzahl; the
// number of rows stays the same.
void Ergebnis::hebe(int t, int kind, int c, int up)
{
    kindGwkl[up][kind] += 1;
    kindGwkl[c][kind] -= 1;
    gwklSumme[up] += 1;
    gwklSumme[c] -= 1;
    gwklCount[t][up][kind] += 1;
    gwklCount[t][c][kind] -= 1;
}

bool operator==(const Ergebnis &a, const Ergebnis &b)
{
    for (int c = 1; c <= 12; ++c) {
        if (a.gwklSumme[c] != b.gwklSumme[c])
            return false;
        for (int k = 6; k <= 15; ++k)
            if (a.kindGwkl[c][k] != b.kindGwkl[c][k])
                return false;
    }
    for (int t = 1; t <= tickets::maxScheine; ++t)
        for (int c = 1; c <= 11; ++c)
            for (int k = 6; k <= 15; ++k)
                if (a.gwklCount[t][c][k] != b.gwklCount[t][c][k])
                    return false;
    return true;
}

} // namespace systems
