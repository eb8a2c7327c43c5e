#pragma once
// Connects the configuration (tickets/config.h) to the main window's menu check marks and
// details check boxes.

class Tflotto;

namespace lotto {

// To be called in Tflotto's constructor before FormCreate, so that LoadCommonPar sees the
// menu.
void installConfigHooks(Tflotto *main);
// Called by the main window as it goes.
void removeConfigHooks(Tflotto *main);

} // namespace lotto
