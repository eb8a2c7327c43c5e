#pragma once
// The ticket reader's findings as the program shows them.

#include "tickets/reader.h"

namespace lotto {

// Each report is an error box (errorMsg), each question a confirmation box; "Ja" on
// "wrong line … EXIT" ends the program when control returns to the event loop. The first
// box about a rejected game line also says where the line stands, so that the user can
// find it.
class ReaderDialogs : public tickets::ReaderAnswers {
public:
    ui::Button answer(const tickets::Diagnostic &finding) override;
    bool ending() const override;

private:
    bool m_placeShown = false; // for the game line being reported
};

} // namespace lotto
