#pragma once
// A logic header that pulls in a window header.
#include "ui/form.h"
