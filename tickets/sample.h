#pragma once
// The sample ticket file ("Muster-Quellfile").

namespace tickets {

// Writes the sample ticket file; filled in with the sample writer. Always leaves
// `scheinAnz` at -1, so that the start-up question is not asked again.
void writeMuster();

} // namespace tickets
