#include "tickets/model.h"
