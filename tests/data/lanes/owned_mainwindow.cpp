// Compiled as a source that links kk_systems_gui: the main window's interface for the
// windows it owns is found, the main window's own header is not.
#include "app/host.h"
#include "app/lotto.h"
