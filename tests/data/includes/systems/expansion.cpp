#include "systems/expansion.h"
#include "app/state.h"
