#pragma once
// The details pop-up: the six numbers of one row with its hits coloured.

#include "ui/form.h"

class TLottdet : public ui::Form {
    Q_OBJECT

public:
    TLottdet();
};
