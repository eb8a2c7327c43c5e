#pragma once
// The archive window: the list of archived drawings, its commands, the frequency chart
// and the replay.

#include "ui/form.h"

class TLottsave : public ui::Form {
    Q_OBJECT

public:
    TLottsave();

    ui::Panel *GezStatisticPanel = nullptr;
    ui::Panel *gezLabel1 = nullptr;
    ui::Panel *gezLabel2 = nullptr;

    // Scheduler phase 4.
    void updateArchivControls();
    // Scheduler phase 13.
    void replayRowsStep();
};
