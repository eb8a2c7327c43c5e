#pragma once
// The configuration file tessaro.ini: settings, details display and window positions.

namespace tickets {

// Reads the configuration; may end the program when the user cancels its question about
// a missing file.
void LoadCommonPar();
// Writes the configuration, keeping the rest of the file.
void SaveCommonPar();
// Turns the `details` setting into the state of the details check boxes and hands over
// to the details pass of the scheduler.
void applyDetails();

} // namespace tickets
