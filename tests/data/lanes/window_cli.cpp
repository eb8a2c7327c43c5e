// Compiled as a source that links kk_archive_gui: the totals are found, the checker's front
// is not.
#include "systems/summen.h"

#include "cli/checker.h"
