/*
 * Moves the configuration between its file and the shared state. takeCommonPar() copies in what
 * the reader found, as far as its origin allows, and SaveCommonPar() writes the state back. The
 * details setting exists twice, as the text `details` and as flags per kind: takeDetails() derives
 * the flags from the text, SaveCommonPar() the text from the flags, so a change to one has to be
 * carried to the other.
 */
#include "app/configstate.h"

#include "ui/appcore.h"
#include "ui/dialogs.h"
#include "ui/inifile.h"

namespace lotto {

tickets::CommonPar takeCommonPar(bool keepPositionsChecked)
{
    using tickets::CommonPar;
    auto &s = state();
    CommonPar start;
    start.editor = s.editor;
    start.srcfile = s.srcfile;
    start.archivfile = s.archivfile;
    start.details = s.details;
    start.archivOn = s.archivOn;
    start.sortOn = s.sortOn;
    // The start value comes from the menu's check mark, not from s.keepPos.
    start.keepPos = keepPositionsChecked;
    const CommonPar par = tickets::readCommonPar(s.inifile, s.rundir, start);

    switch (par.herkunft) {
    // Returns before any assignment, so the state stays as it was.
    case CommonPar::Herkunft::Abgebrochen:
        ui::requestTerminate();
        return par;
    case CommonPar::Herkunft::OhneDatei:
        // All other settings keep their start values.
        s.editor = par.editor;
        s.srcfile = par.srcfile;
        s.details = par.details;
        return par;
    case CommonPar::Herkunft::Datei:
        break;
    }
    s.editor = par.editor;
    s.archivOn = par.archivOn;
    s.srcfile = par.srcfile;
    s.archivfile = par.archivfile;
    s.details = par.details;
    s.sortOn = par.sortOn;
    s.keepPos = par.keepPos;
    // Without stored places the window positions in the state remain; the same goes for the [geld]
    // values below.
    if (par.plaetze) {
        const tickets::Fensterplaetze &p = *par.plaetze;
        s.mainx = p.mainx;
        s.mainy = p.mainy;
        s.posx = p.posx;
        s.posy = p.posy;
        s.height = p.height;
        s.svposx = p.svposx;
        s.svposy = p.svposy;
        s.svheight = p.svheight;
    }
    if (par.geld)
        s.geld = *par.geld;
    // Named as the ticket reader names its findings; the value of the default holds.
    for (const geld::EinstellungBefund &b : par.geldBefunde)
        ui::errorMsg(QStringLiteral("INI-File ") + s.inifile
                     + (b.line > 0 ? QStringLiteral(", Zeile %1").arg(b.line) : QString()) + crlf + b.text);
    return par;
}

void SaveCommonPar()
{
    // Without an opened file `details` is not rebuilt either.
    const std::unique_ptr<ui::IniFile> ini = tickets::openCommonPar();
    if (!ini)
        return;
    auto &s = state();
    // Must come before the write, which is handed only the file and not this value.
    s.details = tickets::detailsSetting(s.detailsShown);
    tickets::writeCommonPar(*ini);
}

tickets::DetailsBoxes takeDetails()
{
    auto &s = state();
    const tickets::DetailsBoxes boxes = tickets::readDetails(s.details, s.kindCount);
    // Only kinds 10 to 15 have a blocked flag to take, while shown covers 6 to 15.
    for (int k = 10; k <= 15; ++k)
        s.detailsBlocked[k] = boxes.blocked[k];
    for (int k = 6; k <= 15; ++k)
        s.detailsShown[k] = boxes.shown[k];
    return boxes;
}

// Changes the state only; unchecking and disabling the box is left to the caller, as
// applyDetailsTo() does.
bool takeBackHeavyDetails(int kind)
{
    if (!tickets::confirmHeavyDetails(kind))
        return false;
    auto &s = state();
    s.detailsShown[kind] = false;
    s.details = tickets::blockedDetails(s.details, kind);
    return true;
}

} // namespace lotto
