/*
 * Steps the shared state's replayIndex and, through a reference, zeroes gzix.
 */
#include "app/state.h"

void replay()
{
    auto &state = lotto::state();
    ++state.replayIndex;
    int &at = lotto::state().gzix;
    at = 0;
}
