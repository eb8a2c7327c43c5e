#include "tickets/sample.h"

#include "app/state.h"

namespace tickets {

void writeMuster()
{
    // Writes the sample ticket file; filled in with the sample writer.
    lotto::state().scheinAnz = -1;
}

} // namespace tickets
