#pragma once
// The details pop-up: the six numbers of one row as a column of cells, the hits coloured
// like the clicked row panel. A click puts it away: hidden, its Top -1000 (parked).

#include "ui/form.h"

#include <QString>

#include <array>

class TLottdet : public ui::Form {
    Q_OBJECT

public:
    TLottdet();

    ui::Panel *DetPanel = nullptr;
    ui::Panel *det[7] = {}; // det1 .. det6 (templates), [0] unused
    ui::Panel *detCell[7] = {};

    // text: the row panel's hint, the numbers after its first ": ". drawn: the captions of
    // the drawn-number display 1..6 ([0] unused). x, y: screen position.
    void showRowDetails(ui::Panel &sender, const QString &text, const std::array<QString, 7> &drawn, int x, int y);
    void DetPanelClick();

    // Hidden with Top -1000 until the next showRowDetails.
    void park();
    bool parked() const { return !isVisible() && top() == -1000; }

private:
    void FormCreate();
};
