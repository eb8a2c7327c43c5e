#pragma once
// The full-system windows, one per kind 6..14 (kind 6 shows the normal games).

#include "systems/systemwindow.h"

class TLottvx : public SystemWindow {
    Q_OBJECT

public:
    TLottvx(int kind, lotto::Host &host);
};
