#pragma once
#include "ui/errors.h"
