#pragma once
#include "app/host.h"
#include "ui/form.h"
