#include "app/lotto.h"
