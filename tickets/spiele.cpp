#include "tickets/spiele.h"

#include "app/state.h"

namespace tickets {
namespace {

void setFirstLastKind(KindCounts &kinds)
{
    kinds.first = 0;
    kinds.last = 0;
    for (int k = 6; k <= 15; ++k) {
        if (kinds.count[k] > 0) {
            if (kinds.first == 0)
                kinds.first = k;
            kinds.last = k;
        }
    }
}

void countRow(const TReihe &row, KindCounts &kinds)
{
    if (!row.isSpiel())
        return;
    // A row whose code names no kind counts nothing.
    if (const int kind = kindOf(row.code()))
        kinds.count[kind] += 1;
}

} // namespace

KindCounts packSpiele(const std::function<void(int)> &onTicketLine)
{
    auto &s = lotto::state();
    KindCounts kinds;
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
        countRow(s.Spiele[n], kinds);
    }
    s.spielAnz = n;
    setFirstLastKind(kinds);
    return kinds;
}

KindCounts countKinds()
{
    const auto &s = lotto::state();
    KindCounts kinds;
    for (int j = 1; j <= s.spielAnz; ++j)
        countRow(s.Spiele[j], kinds);
    setFirstLastKind(kinds);
    return kinds;
}

} // namespace tickets
