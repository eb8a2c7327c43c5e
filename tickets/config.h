#pragma once
// The configuration file tessaro.ini (`inifile`): settings, details display and window
// positions. Sections [common] (editor, archiv, srcfile, archivfile), [show] (details,
// sort, positions), [intern] (window positions, read and written only while `keepPos`) and
// [geld] (stakes, fee and the Quote of prize class 9; geld/geld.h).

#include "geld/geld.h"
#include "ui/barray.h"

#include <QString>

#include <optional>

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
    bool keepPos = true;                     // the default of "positions" is the menu's check mark
    std::optional<Fensterplaetze> plaetze;   // only from a file, only while keepPos
    std::optional<geld::Einstellungen> geld; // only from a file
};

// Reads `inifile` without touching any state; a missing file asks whether to go on with
// the defaults. A bare name of an existing file is taken from `rundir`.
CommonPar readCommonPar(const QString &inifile, const QString &rundir, const CommonPar &start);

// "c:\windows\notepad.exe" on Windows. Elsewhere the first that exists of $VISUAL, a
// graphical text editor on the PATH and xdg-open; "/usr/bin/xdg-open" when none does.
QString defaultEditor();

// The editor program exists: a file of that name, or a bare name found on the PATH.
bool editorFound(const QString &editor);

// Reads the configuration (at start, before the tickets are read) into the shared state
// and returns what it read, for the caller to set the menu's check marks. A missing file
// asks whether to go on with the defaults; "Abbrechen" requests the end of the program and
// takes nothing. A missing editor program is not checked here: editing reports it.
CommonPar LoadCommonPar(bool keepPositionsChecked);

// Writes the configuration, keeping every other line of the file; asks first when the
// file was handed to the editor in this run. Rebuilds `details` from `detailsShown`.
// Nothing is written unless the whole file can be: raises ui::IoError (cannotWrite).
void SaveCommonPar();

// The details check boxes `details6` .. `details15` as the setting `details` wants them.
struct DetailsBoxes {
    ui::BArray<bool, 6, 15> enabled{false};
    ui::BArray<bool, 6, 15> checked{false};
};

// Turns `details` into `detailsBlocked` and `detailsShown` and returns the states of the
// details check boxes. The caller (applyDetails of the main window, at the end of a build
// run) sets the boxes, asks confirmHeavyDetails for the checked boxes of 14 and 13, and
// hands a details pass over all kinds to the scheduler.
DetailsBoxes readDetails();

// The warning about the expensive details display of kind 13 or 14. "OK" switches it off
// for good (`detailsShown`, and the kind's digit in `details` becomes its block letter) and
// returns true: the box is then to be unchecked and disabled.
bool confirmHeavyDetails(int kind);

} // namespace tickets
