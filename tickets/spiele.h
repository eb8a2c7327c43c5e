#pragma once
// Preparing the table of game rows after the ticket file has been read.

#include <functional>

namespace tickets {

// Walks Spiele[1..spielAnz] once: the Losnummer of every summary row goes to the ticket
// whose index it names, the summary rows are removed and the game rows packed to the front
// in their order (vacated rows become `spielLeer`), and `kindCount`, `firstKind` and
// `lastKind` are counted. Calls onTicketLine(r) once per summary row, r = 1, 2, ...
// Returns the number of summary rows.
int packSpiele(const std::function<void(int)> &onTicketLine = {});

// Recounts `kindCount`, `firstKind` and `lastKind` from the packed game rows.
void countKinds();

} // namespace tickets
