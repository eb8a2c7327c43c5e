#include "app/state.h"
