#pragma once
// The ticket reader's findings as the program shows them.

#include "tickets/reader.h"

namespace lotto {

// What "Ja" on "wrong line … EXIT" ends.
enum class WrongLineEnds {
    Program, // at start: the program ends when control returns to the event loop
    Reading, // a read while the program runs: only that read stops, the program goes on
};

// Each report is an error box (errorMsg), each question a confirmation box. The first box
// about a rejected game line also says where the line stands, so that the user can find it.
class ReaderDialogs : public tickets::ReaderAnswers {
public:
    explicit ReaderDialogs(WrongLineEnds ends = WrongLineEnds::Program) : m_ends(ends) {}

    ui::Button answer(const tickets::Diagnostic &finding) override;
    bool ending() const override;

private:
    WrongLineEnds m_ends;
    bool m_placeShown = false; // for the game line being reported
};

} // namespace lotto
