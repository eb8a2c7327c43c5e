#include "ui/errors.h"
