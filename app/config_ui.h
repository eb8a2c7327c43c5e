#pragma once
// The configuration (tickets/config.h) as the main window takes it: the reader returns
// what it found, the main window sets its menu check marks, details check boxes and the
// scheduler's cursors from it.

#include "app/state.h"
#include "tickets/config.h"

class Tflotto;

namespace lotto {

// Reads the configuration into the shared state and sets the menu items `Sortieren` and
// `keepPositions` to match (only when a file was read). On "Abbrechen" at the question
// about a missing file the end of the program is requested and nothing is set.
void LoadCommonPar(Tflotto &main);

// The setting `details` turned into the details check boxes (at the end of a build run,
// while `busy` is set, so that the boxes' OnClick ignores the changes), the warnings about
// Vollsystem 14 and 13, then a details pass over all kinds (`detstep` = 6).
void applyDetails(Tflotto &main);

// The same for any menu and boxes (Menu: keepPositionsChecked(), setSortierenChecked(on),
// setKeepPositionsChecked(on); Boxes: boxChecked(k), setBoxChecked(k, on), setBoxEnabled(k, on)).
template <typename Menu>
void loadCommonParInto(Menu &menu)
{
    const tickets::CommonPar par = tickets::LoadCommonPar(menu.keepPositionsChecked());
    if (par.herkunft != tickets::CommonPar::Herkunft::Datei)
        return;
    menu.setSortierenChecked(par.sortOn);
    menu.setKeepPositionsChecked(par.keepPos);
}

template <typename Boxes>
void applyDetailsTo(Boxes &boxes)
{
    const tickets::DetailsBoxes wanted = tickets::readDetails();
    for (int k = 6; k <= 15; ++k)
        boxes.setBoxEnabled(k, wanted.enabled[k]);
    for (int k = 6; k <= 15; ++k)
        boxes.setBoxChecked(k, wanted.checked[k]);

    // The box is checked while its warning is open; "OK" takes it back.
    for (int kind : {14, 13}) {
        if (boxes.boxChecked(kind) && tickets::confirmHeavyDetails(kind)) {
            boxes.setBoxChecked(kind, false);
            boxes.setBoxEnabled(kind, false);
        }
    }

    auto &s = state();
    s.gzstep = 0;
    s.wxstep = 0;
    s.vxstep = 0;
    s.rebuilding = true;
    s.detstep = 6;
}

} // namespace lotto
