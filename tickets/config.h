#pragma once
// The configuration file tessaro.ini (`inifile`): settings, details display and window
// positions. Sections [common] (editor, archiv, srcfile, archivfile), [show] (details,
// sort, positions), [intern] (window positions, read and written only while `keepPos`) and
// [geld] (stakes, fee and the Quote of prize class 9; geld/geld.h).

#include "geld/geld.h"
#include "ui/barray.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ui {
class IniFile;
} // namespace ui

namespace tickets {

// The [intern] section: the places of the main, system and archive windows.
struct Fensterplaetze {
    int mainx = 0;
    int mainy = 0;
    ui::BArray<int, 6, 15> posx{0};
    ui::BArray<int, 6, 15> posy{0};
    ui::BArray<int, 6, 15> height{0};
    int svposx = 0;
    int svposy = 0;
    int svheight = 0;
};

// What the configuration file gave, or the values a read starts from (a key that is
// missing keeps them).
struct CommonPar {
    enum class Herkunft {
        Datei,       // read from the file
        OhneDatei,   // no file, "OK": editor, srcfile and details are the defaults
        Abgebrochen, // no file, "Abbrechen": nothing is taken, the program ends
    };
    Herkunft herkunft = Herkunft::Datei;
    QString editor;
    QString srcfile;
    QString archivfile;
    QString details;
    bool archivOn = false;
    bool sortOn = false;
    bool keepPos = true;                              // the default of "positions" is the menu's check mark
    std::optional<Fensterplaetze> plaetze;            // only from a file, only while keepPos
    std::optional<geld::Preise> geld;                 // only from a file
    std::vector<geld::EinstellungBefund> geldBefunde; // [geld] values passed over, with their lines
};

// Reads `inifile` without touching any state; a missing file asks whether to go on with
// the defaults. A bare name of an existing file is taken from `rundir`.
CommonPar readCommonPar(const QString &inifile, const QString &rundir, const CommonPar &start);

// "c:\windows\notepad.exe" on Windows. Elsewhere the first that exists of $VISUAL, a
// graphical text editor on the PATH and xdg-open; "/usr/bin/xdg-open" when none does.
QString defaultEditor();

// The editor program exists: a file of that name, or a bare name found on the PATH.
bool editorFound(const QString &editor);

// A save of the configuration (lotto::SaveCommonPar, app/configstate.h) in three steps.
// The file as it is, every other line kept: asks first when the file was handed to the
// editor in this run (null on "Nein"). Raises ui::IoError (cannotWrite) when the file is
// there but cannot be read, so that nothing is written unless the whole file can be.
std::unique_ptr<ui::IniFile> openCommonPar();
// The setting `details` a save writes: the digits of the kinds shown, and the block of
// Vollsystem 6 aus 14.
QString detailsSetting(const ui::BArray<bool, 6, 15> &shown);
// Writes the settings of the shared state into ini and saves it (raises ui::IoError).
void writeCommonPar(ui::IniFile &ini);

// The setting `details` read for the details check boxes `details6` .. `details15`: the
// kinds blocked by their letter and shown by their digit, and the boxes' states for the
// rows each kind has (`kindCount`).
struct DetailsBoxes {
    ui::BArray<bool, 6, 15> blocked{false};
    ui::BArray<bool, 6, 15> shown{false};
    ui::BArray<bool, 6, 15> enabled{false};
    ui::BArray<bool, 6, 15> checked{false};
};
DetailsBoxes readDetails(const QString &details, const ui::BArray<int, 6, 15> &kindCount);

// The warning about the expensive details display of kind 13 or 14; true on "OK", which
// switches it off for good: the caller clears `detailsShown`, takes blockedDetails as
// `details`, unchecks and disables the box.
bool confirmHeavyDetails(int kind);
// details with the kind's first lower-case digit turned into its block letter, so that a
// save keeps the block.
QString blockedDetails(QString details, int kind);

} // namespace tickets
