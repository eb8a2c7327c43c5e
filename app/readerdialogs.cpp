/*
 * Turns the ticket reader's findings into boxes: a question hands back the button the user picked,
 * a report hands back Ok.
 */
#include "app/readerdialogs.h"

#include "app/state.h"
#include "ui/appcore.h"

namespace lotto {

ui::Button ReaderDialogs::answer(const tickets::Diagnostic &finding)
{
    using Kind = tickets::Diagnostic::Kind;
    if (finding.isQuestion()) {
        m_placeShown = false; // the question ends what is said about its line
        const ui::Button button = ui::messageDlg(finding.text, ui::MsgType::Confirmation, finding.buttons);
        // With Reading, "Yes" requests no program end; the reader only gets the button back.
        if (finding.kind == Kind::WrongLine && button == ui::Yes && m_ends == WrongLineEnds::Program)
            ui::requestTerminate();
        return button;
    }
    QString text = finding.text;
    // Later game-line reports leave the place out until a question clears the flag.
    if (finding.kind == Kind::GameLine && !m_placeShown) {
        m_placeShown = true;
        text += crlf + QStringLiteral("Tippreihen-Quellfile ") + finding.file;
        // A line number of 0 or less is left out of the text.
        if (finding.line > 0)
            text += QStringLiteral(", Zeile %1").arg(finding.line);
        text += QStringLiteral(", Abschnitt [") + finding.section + QStringLiteral("], ") + finding.key;
    }
    ui::errorMsg(text, 1000);
    return ui::Ok;
}

bool ReaderDialogs::ending() const { return ui::terminateRequested(); }

} // namespace lotto
