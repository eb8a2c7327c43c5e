#include "app/state.h"

void build(int kind)
{
    auto &s = lotto::state();
    // s.gzix = 0; a comment writes nothing
    if (s.gzix == 0 && s.kindCount[kind] <= 0)
        return;
    s.kindCount[kind] = 3;
}
