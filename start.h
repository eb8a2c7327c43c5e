#pragma once
// What program main does before the first window: Qt's own texts in German and the
// folder a start from the desktop menu works in.

#include <QLibraryInfo>
#include <QString>

#include <optional>
#include <string>

class QCoreApplication;
class QTranslator;

namespace lotto {

// The option of the menu entry: work in menuFolder() instead of the current folder.
inline constexpr char menuOption[] = "--menu";

// True when argv holds menuOption. Other arguments are ignored, as ever.
bool menuStart(int argc, char **argv);

// What the command line asks to be printed instead of starting: the help for -h, --help or
// --hilfe, the version for --version (UTF-8, ends with a newline), to go to standard output
// with status 0 before any application object touches the display. nullopt: start.
std::optional<std::string> commandLineAnswer(int argc, char **argv);

// The home folder's "Kugelkontor".
QString menuFolder();

// Creates menuFolder() if needed and makes it the current folder, so that every file
// name built from the current folder at start lands there. Returns false (and stays
// where it is) when the folder cannot be made or entered.
bool enterMenuFolder();

// Installs Qt's German translation (qtbase_de.qm from dir) into app, so that Qt's
// standard texts (file dialogs, standard buttons, context menus of edit fields) are
// German. The program's own texts are not translated. Returns the installed
// translator, owned by app, or nullptr when dir holds no such file.
QTranslator *installGermanQt(QCoreApplication &app,
                             const QString &dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace lotto
