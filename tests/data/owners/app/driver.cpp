/*
 * Moves the shared lotto state's gzix on by one and clears kindCount[6] and replayIndex.
 */
#include "app/state.h"

void step()
{
    auto &s = lotto::state();
    s.gzix += 1;
    s.kindCount[6] = 0;
    s.replayIndex = 0;
}
