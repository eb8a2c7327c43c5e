#pragma once
// The About box: product, version, maker and the paths in use.

#include "ui/form.h"

class TAboutBox : public ui::Form {
    Q_OBJECT

public:
    TAboutBox();
};
