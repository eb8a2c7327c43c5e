#pragma once
// The VEW window: all VEW systems of the ticket file (kind 15). Its creator starts its
// build run (`wxstep` 1).

#include "systems/systemwindow.h"

class TLottwx : public SystemWindow {
    Q_OBJECT

public:
    explicit TLottwx(lotto::Host &host);
};
