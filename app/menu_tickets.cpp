// Menu "Scheine neu einlesen": the ticket file read again and every window rebuilt, as at
// start, without ending the program. A read that does not go through keeps the old tickets.
// Menu "Scheine bearbeiten …": the window of the tickets, which reads them again the same way
// after each save.

#include "app/lotto.h"
#include "app/readerdialogs.h"

#include "app/widgets.h"
#include "archive/lottdet1.h"
#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "tickets/reader.h"
#include "tickets/scheinliste.h"
#include "ui/appcore.h"
#include "ui/dialogs.h"
#include "ui/inifile.h"

#include <memory>

using lotto::state;
using lotto::widgets;
namespace color = lotto::color;

namespace {

// An evaluation, a rebuild, a build run or a replay is under way: its rows and counts
// would change under it.
bool workUnderWay()
{
    const auto &s = state();
    return s.busy || s.gzstep != 0 || s.gzend > s.gzix || s.redo >= 0 || s.redoKind > 0 || s.vxstep > 0 || s.wxstep > 0
           || s.rebuilding || s.detstep > 0 || s.archivReplay || s.replayPending;
}

} // namespace

void Tflotto::ReloadSRCFile1Click() { scheineNeuEinlesen(); }

void Tflotto::ScheineBearbeiten1Click()
{
    const auto &s = state();
    if (!m_scheinListe) {
        m_scheinListe = new tickets::TScheinListe(
            s.srcfile, s.geld.am({}), [this] { return scheineNeuEinlesen(); }, this);
        m_scheinListe->setWindowIcon(windowIcon());
    }
    m_scheinListe->setPreise(s.geld.am({}));
    if (!m_scheinListe->isVisible()) {
        m_scheinListe->aktualisieren();
        placeOpeningWindow(*m_scheinListe, m_scheinListe->passendeGroesse(), std::nullopt);
    }
    m_scheinListe->show();
    m_scheinListe->raise();
    m_scheinListe->activateWindow();
}

bool Tflotto::scheineNeuEinlesen()
{
    auto &s = state();
    auto &wd = widgets();
    if (workUnderWay()) {
        ui::messageDlg(QStringLiteral("Die Scheine können nicht neu eingelesen werden, solange eine Ziehung "
                                      "ausgewertet wird.")
                           + lotto::crlf + QStringLiteral("Bitte warten Sie, bis \"busy\" erloschen ist."),
                       ui::MsgType::Information, ui::Ok);
        return false;
    }
    if (!ui::fileExists(s.srcfile)) {
        ui::messageDlg(QStringLiteral("Tippreihen-Quellfile ") + s.srcfile + QStringLiteral(" nicht vorhanden!")
                           + lotto::crlf + QStringLiteral("Die bisherigen Scheine bleiben."),
                       ui::MsgType::Information, ui::Ok);
        return false;
    }

    // The file is read before anything of the old tickets goes: a read that the user stops
    // at a rejected line, or one that finds no ticket, leaves the tickets, the drawing and
    // its counts as they were. A new reader object reads the file as it is now.
    lotto::ReaderDialogs readerDialogs(lotto::WrongLineEnds::Reading);
    const std::unique_ptr<tickets::TicketRead> read = tickets::readScheinFile(readerDialogs, s.srcfile, nullptr,
                                                                              tickets::ScheinTable{});
    if (!read->ok) {
        if (ui::terminateRequested())
            return false; // the program ends anyway: no box on the way out
        ui::messageDlg(QStringLiteral("Die Scheine wurden nicht neu eingelesen.") + lotto::crlf
                           + QStringLiteral("Die bisherigen Scheine bleiben."),
                       ui::MsgType::Information, ui::Ok);
        return false;
    }
    tickets::takeScheine(*read);

    // The drawing ends: its counts belong to the old tickets.
    for (int i = 1; i <= 7; ++i) {
        s.eingabe[i] = -1;
        s.gezogen[i] = -1;
    }
    s.gzix = 0;
    s.gzend = 0;
    s.sorted = false;
    s.blink = 0;
    backwardPanel->setColor(color::btnFace);
    forwardPanel->setColor(color::btnFace);
    if (wd.Lottdet && wd.Lottdet->isVisible())
        wd.Lottdet->hide();
    hideSystemWindows();
    // Every row store is emptied: a kind the file no longer has keeps no rows that an
    // evaluation would count.
    for (int k = 6; k <= 15; ++k) {
        if (SystemWindow *w = kindWindow(k)) {
            w->initStore();
            w->setCaption(lotto::systemCaption(k)); // the build names the new tickets
        }
    }

    // Nothing of the old tickets may stay (kindInFile is the new file's already).
    for (int k = 6; k <= 15; ++k) {
        s.kindCount[k] = 0;
        s.kindPresent[k] = false;
        s.detailsShown[k] = false;
        for (int t = 1; t <= tickets::maxScheine; ++t)
            s.scheinKind[k][t] = false;
        // The totals add up the kinds' counts, also of kinds that no longer have rows.
        lotto::clearKindCounts(k);
    }
    const int oldLines = s.scheinRow;
    s.scheinAnz = 0;

    s.rebuilding = false;
    layoutMain();
    for (int r = s.scheinRow + 1; r <= oldLines; ++r) {
        wd.scheinZeile[r]->hide();
        for (int c = 1; c <= 11; ++c)
            wd.gwklCell[r][c]->hide();
        wd.losnrFeld[r]->hide();
        wd.szFeld[r]->hide();
    }
    if (s.scheinAnz == 0) {
        // The reader has said what is wrong; the sample is offered at start only.
        s.scheinAnz = -1;
        sizeMain();
    }
    resetDetailsBoxes();

    // The build run of the start: every kind expanded, laid out, evaluated and shown.
    showBusy(true);
    s.vxstep = 1;
    s.aktkind = 6;
    s.wxstep = 1;
    return true;
}
