// A system window that calls the main window behind its host.
#include "systems/lottovx.h"
#include "app/lotto.h"
