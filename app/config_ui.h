#pragma once
// The configuration (tickets/config.h) as the main window takes it: the reader returns
// what it found, the main window sets its menu check marks, details check boxes and the
// scheduler's cursors from it (app/configstate.h, with the main window's controls).

#include "app/configstate.h"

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

} // namespace lotto
