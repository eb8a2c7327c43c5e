#pragma once
// The archive file tessaro.arch and the list lines it turns into.
//
// File: INI form, CR LF line ends, sections [archiv1], [archiv2] ... of 600 rows each in
// normal form; a row is "save-" + stamp + "=" + value. List line: stamp (19 characters,
// dd.mm.yyyy-hh:mm:ss) + " " + value (58 characters): 78 characters. The section index
// (archSections, sectionEnd) ties the list lines to the sections of the file.
//
// Reading rules for the sections of a normalised file, kept in step with ui::IniFile:
//  - a header is a line whose first non-blank character is "["; its name is the text up
//    to the first "]" (or the end of the line), without surrounding blanks; every header
//    opens a section of its own, even when its name repeats;
//  - a key line is any other line containing "="; its key is the text before the first
//    "=", without surrounding blanks (blank = space or TAB);
//  - only keys beginning with "save-" (case-sensitive) with a non-empty value are rows;
//    every row line is read, so two rows with the same key are both kept;
//  - other lines (no "=", other keys, lines before the first header) are passed over.
//
// Failures raise the runtime's reports: ui::IoError for a missing, unreadable or
// unwritable file, ui::ConvertError and ui::RangeError from readRow / RowFromHistory.

#include "archive/archivzeile.h"
#include "ui/barray.h"
#include "ui/textcodec.h"

#include <QDateTime>
#include <QHash>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace archive {

constexpr int rowsPerSection = 600;

// How a file was encoded when it was read, so that a rewrite keeps it.
struct FileCoding {
    ui::TextEncoding encoding = ui::TextEncoding::Utf8;
    bool utf8Bom = false;
};

// The module values of the archive, shared by the menu commands, the archive window,
// the replay and the statistics.
struct ArchivState {
    QStringList archSections;    // section names in file order, as loaded
    std::vector<int> sectionEnd; // [i] = list lines owned by sections 0..i together
    int archivChanges = 0;       // changes of the list since the last save
    QString firstStamp;
    QString lastStamp;
    ui::BArray<int, 1, 7> archRow{-1}; // numbers of the row last read by readRow, [7] = Superzahl

    // Encoding of each file as last loaded, by absolute file name; saveArchiv keeps it.
    QHash<QString, FileCoding> codings;

    bool loaded = false; // a load (or a save to the archive file) has filled the list in this run

    // The list as a file held it at the last load or save: what is not in it is unsaved.
    QStringList savedLines;
    // The archive file's normal-form rewrite failed at the last load: the list shows it
    // unchanged, and a save reports the failure again.
    bool readOnly = false;
    // The list when its unsaved drawings were settled for the end: dropped by the user
    // ("Verwerfen") or kept in the recovery file. As long as it is so, ending asks no more.
    std::optional<QStringList> settled;

    // The lock of the run's archive file (claimArchiv).
    std::unique_ptr<QLockFile> lock;
    QString lockTried;           // absolute name of the archive file it was tried for
    bool inUseElsewhere = false; // another Kugelkontor holds that lock
    bool lockBlocked = false;    // an entry of the lock's name stands in the way
    bool lockWarned = false;     // the refusal has been reported once
};

ArchivState &archiv();
void resetArchiv(); // back to the values at program start (tests)

// What a load puts into the list and the section index.
struct ArchivList {
    QStringList lines;           // list lines in file order
    QStringList sections;        // section names in file order
    std::vector<int> sectionEnd; // one entry per section
    QString firstStamp;
    QString lastStamp;
    QString periodText;     // " " + firstStamp + " - " + lastStamp
    bool periodSet = false; // periodText is set only when at least two rows were read
};

// The normal form of the lines of an archive file: blank lines (nothing but spaces and
// TABs) dropped, every line that contains "[arch" dropped as a header, headers [archiv1],
// [archiv2] ... before the first row and after every 600 rows, an empty last section when
// the row count is a multiple of 600 and above 0. Lines that are no rows (other keys,
// comments) count as rows here. The first line of a file without a header is not
// counted, so such a file of exactly 600 k rows gets its empty last section only at the
// next pass. Never empty: an empty file becomes the single line "[archiv1]".
QStringList normalizedLines(const QStringList &fileLines);

// Rewrites the file in its normal form (atomically, CR LF, in the encoding it was read
// in); leaves it alone when it is in normal form already.
void normalizeArchiv(const QString &fileName);

// The list lines and section index of normalised lines (see the reading rules above).
ArchivList parseArchiv(const QStringList &normalLines);

// Normalises the file and reads its rows. Sets archSections, sectionEnd, firstStamp and
// lastStamp of archiv() and raises archivChanges by the number of lines; a file without
// sections shows "Keine Archiv-Sections!". On an error archiv() stays as it was.
// The caller fills the list box, sets the window caption and applies periodText.
// A file that claimArchiv refuses is read in its normal form but not rewritten. A file
// whose rewrite fails is read all the same and shown read-only (readOnly), with one message
// that says so. The lines read become savedLines.
ArchivList loadArchiv(const QString &fileName);

// The lines a load would give, without rewriting the file and without touching archiv().
ArchivList readArchivForCheck(const QString &fileName);

// Writes listLines into the file by the section index of archiv(), atomically, and sets
// archivChanges to 0. Lines beyond sectionEnd go into the last section, lines without
// any section under [archiv1]; with neither the file is written empty. The encoding is
// the one the file had when last loaded, UTF-8 otherwise. Each line is written as
// "save-" + stamp + "=" + value by splitListLine. Nothing is written, and archivChanges
// stays, when claimArchiv refuses the file. A written file marks the list saved (markSaved).
void saveArchiv(const QString &fileName, const QStringList &listLines);

// What the list holds that is not saved, measured against the lines of the last load or
// save (ArchivState::savedLines).
struct Unsaved {
    bool changed = false; // the list differs from those lines (order included)
    int drawings = 0;     // lines added, edited or removed, at least 1 when changed
    QStringList lines;    // the list's lines that the file does not hold, in list order
};
Unsaved unsavedOf(const QStringList &listLines);
// The list now matches the file fileName (a save wrote it, or a load read it).
void markSaved(const QString &fileName, const QStringList &listLines);

// The recovery file of an archive file: archivfile + ".offen". It holds, in the archive's
// own form, drawings that a run could not save before it had to end.
QString recoveryFileName(const QString &archivFile);
// Adds lines to the recovery file (keeping the lines it held, without doubles), atomically.
// Raises ui::IoError when it cannot be written.
void writeRecovery(const QString &archivFile, const QStringList &lines);
// The lines of the recovery file; empty when there is none. Raises ui::IoError when it
// exists but cannot be read.
QStringList readRecovery(const QString &archivFile);

// Two Kugelkontor in one folder must not save over each other's drawings: from its first
// use in a run, the run's archive file (`archivfile`) is locked with a lock file beside it
// (its name + ".lock"). claimArchiv(fileName) tells whether fileName may be written: any
// other file may; the archive file may unless another running Kugelkontor holds its lock,
// which the first refusal reports in a message (and, with remind, every refusal: saves the
// user asks for). While the lock is not held it is tried again at every call, so that the
// archive may be saved once the other Kugelkontor has ended. A lock left behind by a process
// that has ended is taken over; an entry of the lock's name that holds no lock and cannot be
// removed (a folder, say) refuses the save as well, and its message names it.
bool claimArchiv(const QString &fileName, bool remind = false);
// Gives the lock up (at the end of the run).
void releaseArchivLock();

// Reads seven numbers from the start of text into archiv().archRow[1..7] by the row rules
// of archivzeile.h (scanRow); rest receives what follows the seventh. Reports repeated
// numbers among the first six and a wrong count through errorMsg and returns false then; a
// token that is no integer raises ui::ConvertError. Does not check the range of the numbers.
bool readRow(const QString &text, QString &rest);

// The 22-character row text of gezogen[1..7] (fromDraw) or archRow[1..7]: each number
// right-aligned in 2 characters and a blank, then one more blank; sortIt orders the six
// numbers (a number above 49 raises ui::RangeError). A negative value is reported and
// gives an empty string.
QString RowFromHistory(bool fromDraw, bool sortIt);
// The numbers RowFromHistory formats, with its report and its range error; none when a
// place is empty.
std::optional<RowNumbers> historyRow(bool fromDraw, bool sortIt);

// Removes list line index0 (0-based) and lowers the sectionEnd entries of its section and
// all later ones by 1. An index outside the list raises ui::RangeError. Does not touch
// archivChanges.
void deleteLine(int index0, QStringList &lines, std::vector<int> &sectionEnd);

// Sorts the lines by date and time (year, month, day, time, then the whole line, in
// character-code order). Returns the number of positions whose line changed.
int sortByDate(QStringList &lines);

// The stamp dd.mm.yyyy-hh:mm:ss of a moment, and of now.
QString stampOf(const QDateTime &moment);
QString stampNow();

} // namespace archive
