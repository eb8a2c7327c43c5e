#pragma once
// The sample ticket file ("Muster-Quellfile"), the start of the external editor and the
// commands that use them.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tickets {

// The 38 lines of the sample file, without line ends.
QStringList musterZeilen();

// What becomes of a ticket file that the sample replaces.
enum class OldFile {
    Backup,  // copied beside it first: the user was not asked about that file
    Replace, // the user has agreed to overwrite it
};

// Writes the sample to `rundir` + "tessaro.src" (CR LF line ends, atomically) and asks
// whether to open it in the editor. Returns the `scheinAnz` for the caller to set: -1, so
// that the start-up question is not asked again in this run. A failed write raises
// ui::IoError before the question.
// With OldFile::Backup an existing file that is not the sample already is first copied to
// a backup beside it, backupName(); the question names the copy. A backup that cannot be
// written raises ui::IoError, and the file is not replaced.
int writeMuster(OldFile old = OldFile::Backup);

// The first of file + ".bak", ".bak2", ".bak3" ... that does not exist, so that no earlier
// backup is overwritten.
QString backupName(const QString &file);

// Every file writeMuster may write: the sample and the backup names up to backupName()'s,
// so that what a write of any of them cut short can be found.
QStringList musterDateien();

// How an argument appears in the command line that messages show.
enum class Quoting { Quoted, Bare };

// Longest command line that is started.
constexpr int maxCommandLine = 254;

// Starts program with args as a separate process without waiting for it; never through a
// shell, every argument reaches the program as it is. The command line shown in messages
// is the program and each argument after a blank (in double quotation marks when
// Quoted). A command line above maxCommandLine characters is not started and reported
// with code 0. A failed start reports "Winexec Error <code>, Command=<command line>"
// through errorMsg. True when the process was started.
bool execCommand(const QString &program, const QStringList &args, bool show, Quoting quoting = Quoting::Quoted);

// The command line as execCommand shows it.
QString commandLine(const QString &program, const QStringList &args, Quoting quoting);

// The process start behind execCommand. Returns a code in the manner of WinExec: 32 and
// above for success, below 32 a failure (2 file not found, 3 path not found, 5 access
// denied). `show` asks for a normal window (false: hidden).
using ProcessStarter = std::function<int(const QString &program, const QStringList &args, bool show)>;
// Replaces the process start (tests); an empty function brings the real one back.
// Returns the one installed before.
ProcessStarter setProcessStarter(ProcessStarter starter);
int startDetachedProcess(const QString &program, const QStringList &args, bool show);

// Menu "Scheine  editieren": the editor on `srcfile`, or the offer to write the sample.
// Returns writeMuster's `scheinAnz` when the sample was written.
std::optional<int> EditSRCFile1Click();
// Menu "Scheine: Musterfile erzeugen": writes the sample, asking first when it exists.
// Returns writeMuster's `scheinAnz` when the sample was written.
std::optional<int> WriteSRCTemplate1Click();
// Button "Einstellungen": the editor on the configuration file; sets `iniInEditor`.
void EditINIFile1Click();

} // namespace tickets
