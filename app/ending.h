#pragma once
// Nothing taken into the archive list is lost when the program ends: every ending asks about
// unsaved drawings, the desktop session's end and the signals of a logout or `kill` put them
// into the recovery file beside the archive, and the next start offers them again.

#include "archive/archivfile.h"

#include <QString>

namespace lotto {

// The archive window's list against the last load or save.
archive::Unsaved unsavedArchiv();

// "1 Ziehung", "N Ziehungen".
QString ziehungenText(qsizetype n);

// Before what would drop unsaved drawings (beforeWhat: "Beenden", "Laden"), asks
// "Das Archiv enthält ungespeicherte Änderungen (N Ziehungen). Vor dem … speichern?" with
// "Speichern" (the default), "Verwerfen" and "Abbrechen". Returns whether to go on: without
// unsaved drawings at once, after "Speichern" only when the save worked, after "Verwerfen"
// (which also keeps them out of the recovery file) always, after "Abbrechen" never.
bool mayDropUnsavedArchiv(const QString &beforeWhat);

// Loads fileName into the archive window and shows it with the recounted chart.
void loadArchivIntoWindow(const QString &fileName);

// Before the first load the list is not the archive: saving it would wipe the archived
// drawings. So the archive file is loaded first, and rows the list held before (taken over,
// imported, recovered) join its rows rather than go.
void loadBeforeTheFirstSave();

// Saves the list into the archive file as "Archiv in Archiv-File speichern" does, the
// archive file loaded first when this run has not; returns whether all is saved now.
bool saveArchivList();

// Appends the lines the list does not hold yet (the section index and change counter
// follow); returns how many were added.
int appendToArchivList(const QStringList &lines);

// Puts the unsaved drawings into the recovery file without asking (a signal, the session's
// end without a dialog); the end then asks no more. Reports a failure on stderr; returns
// whether nothing is left out.
bool writeRecoveryNow();

// At start: "N Ziehungen der letzten Sitzung wurden nicht gespeichert. Ins Archiv
// übernehmen?" when the recovery file holds drawings. Ja adds them and saves (the file goes
// once they are saved), Nein removes the file, closing the box keeps it for the next start.
void offerRecovery();

// The desktop session ends: asks as an ending does when the session manager lets it,
// otherwise writes the recovery file. Returns false when the user cancelled the end.
bool endOfSession(bool interactionAllowed);

// SIGTERM, SIGINT and SIGHUP end the program with status 0 after writeRecoveryNow, from the
// message loop; the session manager's request to save goes to endOfSession. Once, after the
// application object exists.
void installEndHandlers();

// What a signal does in the loop (tests call it directly).
void endBySignal();

} // namespace lotto
