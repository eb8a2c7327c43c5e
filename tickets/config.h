#pragma once
// The configuration file tessaro.ini (`inifile`): settings, details display and window
// positions. Sections [common] (editor, archiv, srcfile, archivfile), [show] (details,
// sort, positions), [intern] (window positions, read and written only while `keepPos`) and
// [geld] (stakes, fee and the Quote of prize class 9; geld/geld.h).

#include <QString>

namespace tickets {

// The main window's controls that the configuration reads and sets. The main window
// installs its own; until then a stand-in that only keeps the states is used.
class ConfigControls {
public:
    virtual ~ConfigControls() = default;
    // Menu item `keepPositions` (checked at design).
    virtual bool keepPositionsChecked() const = 0;
    virtual void setKeepPositionsChecked(bool on) = 0;
    // Menu item `Sortieren`.
    virtual void setSortierenChecked(bool on) = 0;
    // Details check boxes `details6` .. `details15`, kind 6..15. Checking a box runs its
    // OnClick, which ignores the change while `busy` is set.
    virtual bool detailsBoxChecked(int kind) const = 0;
    virtual void setDetailsBoxChecked(int kind, bool on) = 0;
    virtual void setDetailsBoxEnabled(int kind, bool on) = 0;
};

// Non-owning; nullptr brings the stand-in back.
void setConfigControls(ConfigControls *controls);
ConfigControls &configControls();

// "c:\windows\notepad.exe" on Windows. Elsewhere the first that exists of $VISUAL, a
// graphical text editor on the PATH and xdg-open; "/usr/bin/xdg-open" when none does.
QString defaultEditor();

// The editor program exists: a file of that name, or a bare name found on the PATH.
bool editorFound(const QString &editor);

// Reads the configuration (at start, before the tickets are read). A missing file asks
// whether to go on with the defaults; "Abbrechen" requests the end of the program and
// returns at once. A missing editor program is not checked here: editing reports it.
void LoadCommonPar();

// Writes the configuration, keeping every other line of the file; asks first when the
// file was handed to the editor in this run. Rebuilds `details` from `detailsShown`.
// Nothing is written unless the whole file can be: raises ui::IoError (cannotWrite).
void SaveCommonPar();

// Turns `details` into `detailsBlocked`, `detailsShown` and the states of the details
// check boxes (called at the end of a build run, while `busy` is set), then starts a
// details pass over all kinds (`detstep` = 6).
void applyDetails();

} // namespace tickets
