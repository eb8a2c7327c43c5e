#pragma once
// Preparing the table of game rows after the ticket file has been read.

#include "ui/barray.h"

#include <functional>

namespace tickets {

// The game rows of each kind, and the first and the last kind that has any (0: none), as
// the caller takes them into `kindCount`, `firstKind` and `lastKind`.
struct KindCounts {
    ui::BArray<int, 6, 15> count{0};
    int first = 0;
    int last = 0;
};

// Walks Spiele[1..spielAnz] once: the Losnummer of every summary row goes to the ticket
// whose index it names, the summary rows are removed and the game rows packed to the front
// in their order (vacated rows become `spielLeer`). Calls onTicketLine(r) once per summary
// row, r = 1, 2, ... Returns the kinds of the packed game rows.
KindCounts packSpiele(const std::function<void(int)> &onTicketLine = {});

// Counts the kinds of the packed game rows.
KindCounts countKinds();

} // namespace tickets
