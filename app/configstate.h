#pragma once
// The configuration (tickets/config.h) taken into the shared state. The reader returns
// what it found; these set the settings, window places and details of lotto::state() from
// it, and the menu check marks and details check boxes through the controls their caller
// hands in (the main window's, app/config_ui.h). No window header: tests drive them with
// controls of their own.

#include "app/state.h"
#include "tickets/config.h"

namespace lotto {

// Reads the configuration (at start, before the tickets are read) into the shared state
// and returns what it read, for the caller to set the menu's check marks. Each [geld] value
// passed over is named in an error box with its line. A missing file
// asks whether to go on with the defaults; "Abbrechen" requests the end of the program and
// takes nothing. A missing editor program is not checked here: editing reports it.
tickets::CommonPar takeCommonPar(bool keepPositionsChecked);

// Writes the configuration, keeping every other line of the file; asks first when the
// file was handed to the editor in this run. Rebuilds `details` from `detailsShown`.
// Nothing is written unless the whole file can be: raises ui::IoError (cannotWrite).
void SaveCommonPar();

// Turns `details` into `detailsBlocked` and `detailsShown` and returns the states of the
// details check boxes.
tickets::DetailsBoxes takeDetails();

// The warning about the expensive details display of kind 13 or 14. "OK" switches it off
// for good (`detailsShown`, and the kind's digit in `details` becomes its block letter) and
// returns true: the box is then to be unchecked and disabled.
bool takeBackHeavyDetails(int kind);

// Reads the configuration into the shared state and sets the menu items `Sortieren` and
// `keepPositions` to match (only when a file was read). Menu: keepPositionsChecked(),
// setSortierenChecked(on), setKeepPositionsChecked(on).
template <typename Menu>
void loadCommonParInto(Menu &menu)
{
    const tickets::CommonPar par = takeCommonPar(menu.keepPositionsChecked());
    if (par.herkunft != tickets::CommonPar::Herkunft::Datei)
        return;
    menu.setSortierenChecked(par.sortOn);
    menu.setKeepPositionsChecked(par.keepPos);
}

// The setting `details` turned into the details check boxes, the warnings about
// Vollsystem 14 and 13, then a details pass over all kinds (`detstep` = 6). Boxes:
// boxChecked(k), setBoxChecked(k, on), setBoxEnabled(k, on).
template <typename Boxes>
void applyDetailsTo(Boxes &boxes)
{
    const tickets::DetailsBoxes wanted = takeDetails();
    for (int k = 6; k <= 15; ++k)
        boxes.setBoxEnabled(k, wanted.enabled[k]);
    for (int k = 6; k <= 15; ++k)
        boxes.setBoxChecked(k, wanted.checked[k]);

    // The box is checked while its warning is open; "OK" takes it back.
    for (int kind : {14, 13}) {
        if (boxes.boxChecked(kind) && takeBackHeavyDetails(kind)) {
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
