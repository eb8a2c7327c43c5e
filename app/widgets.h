#pragma once
// The windows and the main window's widget tables, apart from the numbers in
// lotto::state(): only window code includes this header, so that the logic libraries never
// see a widget. Only the user-interface thread touches it. Bounds are inclusive, as in
// lotto::state().

#include "tickets/model.h"
#include "ui/barray.h"

namespace ui {
class Form;
class Panel;
} // namespace ui

class Tflotto;
class TLottvx;
class TLottwx;
class TLottsave;
class TLottdet;
class TAboutBox;

namespace lotto {

struct Widgets {
    // Windows (non-owning; set once by start-up).
    Tflotto *flotto = nullptr;
    ui::BArray<TLottvx *, 6, 14> Lottvx{nullptr};
    TLottwx *Lottwx = nullptr;
    TLottsave *Lottsave = nullptr;
    TLottdet *Lottdet = nullptr;
    TAboutBox *AboutBox = nullptr;
    ui::BArray<ui::Form *, 6, 15> kindForm{nullptr};

    // Widget tables of the main window (owned by the main window).
    ui::BArray<ui::Panel *, 0, 49> zahlPanel{nullptr};
    ui::BArray<ui::Panel *, 1, 7> gezAnzeige{nullptr};
    ui::BArray<ui::Panel *, 1, 11> gwklLabel{nullptr};
    ui::BArray<ui::Panel *, 1, 11> gwklPanel{nullptr};
    ui::BArray<ui::Panel *, 1, tickets::maxScheine> scheinZeile{nullptr};
    ui::BArray2<ui::Panel *, 1, tickets::maxScheine, 1, 11> gwklCell{nullptr};
    ui::BArray<ui::Panel *, 1, tickets::maxScheine> losnrFeld{nullptr};
    ui::BArray<ui::Panel *, 1, tickets::maxScheine> szFeld{nullptr};
};

Widgets &widgets();
// Back to the initial values, once the windows are gone (tests; the program starts with
// them).
void resetWidgets();

} // namespace lotto
