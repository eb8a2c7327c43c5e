#include "tickets/reader.h"
#include "app/state.h"
