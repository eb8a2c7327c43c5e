#pragma once
// A small state: the draw cursor the main window owns, a replay value of the archive
// window, and a field the table forgets.

namespace lotto {

struct State {
    int gzix = 0;
    ui::BArray<int, 6, 15> kindCount{0};
    int replayIndex = 0;
    bool forgotten = false;
};

State &state();

} // namespace lotto
