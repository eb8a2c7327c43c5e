#include "tickets/spiele.h"

#include "app/state.h"

namespace tickets {
namespace {

void setFirstLastKind()
{
    auto &s = lotto::state();
    s.firstKind = 0;
    s.lastKind = 0;
    for (int k = 6; k <= 15; ++k) {
        if (s.kindCount[k] > 0) {
            if (s.firstKind == 0)
                s.firstKind = k;
            s.lastKind = k;
        }
    }
}

void countRow(const TReihe &row)
{
    if (!row.isSpiel())
        return;
    // A row whose code names no kind counts nothing.
    if (const int kind = kindOf(row.code()))
        lotto::state().kindCount[kind] += 1;
}

} // namespace

int packSpiele(const std::function<void(int)> &onTicketLine)
{
    auto &s = lotto::state();
    for (int k = 6; k <= 15; ++k)
        s.kindCount[k] = 0;
    int n = 0;
    int lines = 0;
    for (int j = 1; j <= s.spielAnz; ++j) {
        TReihe &row = s.Spiele[j];
        // Summary rows are known by their row type, so that a game whose first number is 0
        // and a system ticket without any system line both keep their meaning.
        if (row.isSumme()) {
            const int t = row[3];
            if (t >= 1 && t <= maxScheine)
                s.Scheine[t].losnummer = row[4];
            row = s.spielLeer;
            ++lines;
            if (onTicketLine)
                onTicketLine(lines);
            continue;
        }
        ++n;
        if (n < j) {
            s.Spiele[n] = row;
            row = s.spielLeer;
        }
        countRow(s.Spiele[n]);
    }
    s.spielAnz = n;
    setFirstLastKind();
    return lines;
}

void countKinds()
{
    auto &s = lotto::state();
    for (int k = 6; k <= 15; ++k)
        s.kindCount[k] = 0;
    for (int j = 1; j <= s.spielAnz; ++j)
        countRow(s.Spiele[j]);
    setFirstLastKind();
}

} // namespace tickets
