#include "tickets/config.h"

namespace tickets {

// Not read yet: every setting keeps its start value.
void LoadCommonPar() {}

void SaveCommonPar() {}

// The details settings are not applied yet: the check boxes stay as start-up left them.
void applyDetails() {}

} // namespace tickets
