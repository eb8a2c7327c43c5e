#pragma once
// Connects the configuration (tickets/config.h) to the main window's menu check marks and
// details check boxes.

class Tflotto;

namespace lotto {

// To be called in Tflotto's constructor before FormCreate, so that LoadCommonPar sees the
// menu. The hookup falls back to the stand-in when the window is destroyed.
void installConfigHooks(Tflotto *main);

} // namespace lotto
