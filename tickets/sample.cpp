/*
 * Builds the sample ticket file, starts the editor and carries the commands that use both. The
 * ticket commands call writeMuster, which saves the lines held here and may open the result
 * through startEditor and execCommand. execCommand turns every start into a code, where 32 and
 * above means success, and reports a failure itself. Paths and the editor's name are read from the
 * shared state at the moment of use. A start goes to g_starter when one is installed, otherwise to
 * startDetachedProcess.
 */
#include "tickets/sample.h"

#include "app/state.h"
#include "tickets/config.h"
#include "ui/dialogs.h"
#include "ui/errors.h"
#include "ui/inifile.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <array>

using lotto::crlf;
using lotto::state;

namespace tickets {
namespace {

// The size has to match the number of lines: one line more does not compile, one line fewer leaves
// a null pointer at the end. The text is read as Latin-1 in musterZeilen but written byte for byte
// in writeMuster, so both agree as long as the lines stay plain ASCII.
constexpr std::array<const char *, 38> muster{{
    "#################################################################################",
    "# Kugelkontor  V" KK_VERSION ": Tippreihen",
    "#################################################################################",
    "[schein-1]",
    "typ=normal",
    "name=x1",
    "spiel-1=   1  2  3  4  5  6",
    "spiel-2=   1  2  3  4  5  6",
    "losnummer= 1234567",
    "",
    "[schein-2]",
    "typ=system",
    "name=x2",
    "spiel-1-vollsystem-6aus7=   1  2  3  4  5  6  7",
    "spiel-2-vollsystem-6aus7=   1  2  3  4  5  6  7",
    "spiel-1-vollsystem-6aus8=   1  2  3  4  5  6  7  8",
    "spiel-1-vollsystem-6aus9=   1  2  3  4  5  6  7  8  9",
    "#spiel-1-vollsystem-6aus10=  1  2  3  4  5  6  7  8  9 10",
    "#spiel-1-vollsystem-6aus11=  1  2  3  4  5  6  7  8  9 10 11",
    "#spiel-1-vollsystem-6aus12=  1  2  3  4  5  6  7  8  9 10 11 12",
    "#spiel-1-vollsystem-6aus13=  1  2  3  4  5  6  7  8  9 10 11 12 13",
    "#spiel-1-vollsystem-6aus14=  1  2  3  4  5  6  7  8  9 10 11 12 13 14",
    "losnummer= 1234567",
    "",
    "[schein-3]",
    "typ=system",
    "name=x3",
    "spiel-1-vew-system-12=   1  2  3  4  5  6  7  8  9",
    "spiel-2-vew-system-12=   1  2  3  4  5  6  7  8  9",
    "spiel-1-vew-system-15=   1  2  3  4  5  6  7  8  9 10",
    "spiel-1-vew-system-22=   1  2  3  4  5  6  7  8  9 10 11 12",
    "spiel-1-vew-system-30=   1  2  3  4  5  6  7  8  9 10",
    "spiel-1-vew-system-66=   1  2  3  4  5  6  7  8  9 10 11",
    "spiel-1-vew-system-77=   1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22",
    "spiel-1-vew-system-112=  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16",
    "spiel-1-vew-system-132=  1  2  3  4  5  6  7  8  9 10 11 12",
    "losnummer= 1234567",
    "",
}};

// Empty means that execCommand uses startDetachedProcess.
ProcessStarter g_starter;

using ui::fileExists;
using ui::hasPathSeparator;

// The editor on one file, as the editor commands start it.
void startEditor(const QString &file, Quoting quoting = Quoting::Quoted)
{
    execCommand(state().editor, {file}, true, quoting);
}

// The name is appended without a separator, so rundir has to end with one.
QString musterFile() { return state().rundir + QStringLiteral("tessaro.src"); }

// The runtime's code for a file it may not read.
constexpr int accessDenied = 5;

} // namespace

QStringList musterZeilen()
{
    QStringList lines;
    lines.reserve(qsizetype(muster.size()));
    for (const char *line : muster)
        lines << QString::fromLatin1(line);
    return lines;
}

// Tries the names in order and takes the first free one: with .bak and .bak2 present it gives
// .bak3, and a gap left by a deleted .bak is filled first.
QString backupName(const QString &file)
{
    QString name = file + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = file + QStringLiteral(".bak") + QString::number(n);
    return name;
}

QStringList musterDateien()
{
    const QString f = musterFile();
    QStringList files{f, f + QStringLiteral(".bak")};
    // The loop tests the name added last, so the list ends with the first name that does not
    // exist, the one backupName would choose now. With only .bak present the list is the file,
    // .bak and .bak2.
    for (int n = 2; QFileInfo::exists(files.back()); ++n)
        files << f + QStringLiteral(".bak") + QString::number(n);
    return files;
}

int writeMuster(OldFile old)
{
    // The whole content is put together before any file is touched, because it is also what the
    // existing file is compared with.
    const QString f = musterFile();
    QByteArray bytes;
    for (const char *line : muster) {
        bytes += line;
        bytes += "\r\n";
    }
    // The user's own tickets are kept: the sample may only replace them once a copy exists.
    QString backup;
    if (old == OldFile::Backup && QFileInfo::exists(f)) {
        QFile current(f);
        if (!current.open(QIODevice::ReadOnly))
            throw ui::IoError(accessDenied);
        const QByteArray mine = current.readAll();
        // readAll returns what it got before an error, so without this test a shortened copy could
        // pass as the backup and the original would then be replaced.
        if (current.error() != QFileDevice::NoError)
            throw ui::IoError(accessDenied);
        // A file that already equals the sample holds nothing of the user's, so repeated calls do
        // not pile up backups.
        if (mine != bytes) {
            backup = backupName(f);
            // A failed write throws here, before the sample replaces the file.
            ui::writeFileAtomically(backup, mine);
        }
    }
    ui::writeFileAtomically(f, bytes);

    const QString text = QStringLiteral("Das Muster-File ") + f + QStringLiteral(" wurde erzeugt!") + crlf
                         + (backup.isEmpty() ? QString()
                                             : QStringLiteral("Ihr bisheriges File wurde als ") + backup
                                                   + QStringLiteral(" gesichert.") + crlf)
                         + QStringLiteral("Sie müssen Ihre eigenen Daten in ") + f + QStringLiteral(" eingeben") + crlf
                         + QStringLiteral("Klicken Sie auf JA, wenn Sie ") + f
                         + QStringLiteral(" zum Editieren aufschalten wollen") + crlf
                         + QStringLiteral("Die Online Hilfe unterstuetzt Sie bei der Eingabe Ihrer Tippreihen") + crlf
                         + QStringLiteral("Klicken Sie auf ABBRECHEN, wenn Sie diese Aktion beenden wollen");
    if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Yes | ui::Cancel) == ui::Yes)
        startEditor(f);
    // The start-up question is not asked again in this run.
    return -1;
}

// Serves for messages and for the length limit; the process start gets program and arguments
// separately. The argument "a b.src" appears with its quotation marks when Quoted and without them
// when Bare; quotation marks inside an argument are not escaped.
QString commandLine(const QString &program, const QStringList &args, Quoting quoting)
{
    QString line = program;
    for (const QString &arg : args) {
        line += QLatin1Char(' ');
        if (quoting == Quoting::Quoted)
            line += QLatin1Char('"') + arg + QLatin1Char('"');
        else
            line += arg;
    }
    return line;
}

bool execCommand(const QString &program, const QStringList &args, bool show, Quoting quoting)
{
    const QString command = commandLine(program, args, quoting);
    // The old process start took no longer command line; 0 marks that nothing was tried.
    int code = 0;
    // The limit counts the blanks and quotation marks too: 254 characters still start, 255 leave
    // code at 0 and end in the error message.
    if (command.size() <= maxCommandLine)
        code = g_starter ? g_starter(program, args, show) : startDetachedProcess(program, args, show);
    if (code >= 32)
        return true;
    QString text = QStringLiteral("Winexec Error ") + QString::number(code) + QStringLiteral(", Command=") + command;
    // Code 5 gets no such hint, since there the program was found but could not be run.
    if ((code == 2 || code == 3) && !editorFound(program)) {
        // Every command is the editor: tell the user where to name one that exists.
        text += crlf + QStringLiteral("Der Editor \u201E") + program
                + QStringLiteral("\u201C wurde nicht gefunden. Tragen Sie in ") + state().inifile
                + QStringLiteral(" im Abschnitt [common] unter editor= ein vorhandenes Programm ein");
        const QString found = defaultEditor();
        // The default editor is offered as an example only if it differs from the one that just
        // failed and can itself be found.
        if (found != program && editorFound(found))
            text += QStringLiteral(", zum Beispiel ") + found;
        text += QLatin1Char('.');
    }
    ui::errorMsg(text, 1000);
    return false;
}

// Hands back the former starter so that a caller can put it back afterwards. The moved-from
// g_starter is overwritten at once, so its state in between does not matter.
ProcessStarter setProcessStarter(ProcessStarter starter)
{
    ProcessStarter previous = std::move(g_starter);
    g_starter = std::move(starter);
    return previous;
}

// Looks for the program in a fixed order: an existing file first, then a bare name on the search
// path, and only then sorts out why nothing was found.
int startDetachedProcess(const QString &program, const QStringList &args, bool show)
{
    // A detached process opens its own windows; the window state cannot be handed on.
    Q_UNUSED(show)
    QString path;
    const QFileInfo info(program);
    if (fileExists(program)) {
        // Same file as the configuration's existence check, even for a bare name.
        path = info.absoluteFilePath();
    } else if (!hasPathSeparator(program) && !program.isEmpty()) {
        path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return 2;
    } else if (info.isDir()) {
        return 5;
    } else {
        // With the folder present the file is what is missing (2), otherwise the path itself (3).
        return info.absoluteDir().exists() ? 2 : 3;
    }
    if (!QFileInfo(path).isExecutable())
        return 5;
    // 33 stands for any successful start, as execCommand asks only for 32 or above.
    return QProcess::startDetached(path, args) ? 33 : 5;
}

// Returns nullopt whenever no sample was written, so that the caller leaves its scheinAnz as it
// is.
std::optional<int> EditSRCFile1Click()
{
    const auto &s = state();
    if (fileExists(s.srcfile)) {
        startEditor(s.srcfile);
        return std::nullopt;
    }
    const QString text = QStringLiteral("Tippreihen-Quellfile ") + s.srcfile + QStringLiteral(" nicht vorhanden!")
                         + crlf + QStringLiteral("Klicken Sie auf JA, wenn ein Muster-Quellfile ") + s.srcfile
                         + QStringLiteral(" erzeugt werden soll,") + crlf
                         + QStringLiteral("welches dann fuer Sie zum Editieren aufgeschaltet wird") + crlf
                         + QStringLiteral("Klicken Sie auf ABBRECHEN, wenn Sie die Aktion abbrechen wollen");
    if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Yes | ui::Cancel) == ui::Cancel)
        return std::nullopt;
    const int scheinAnz = writeMuster();
    startEditor(s.srcfile, Quoting::Bare);
    return scheinAnz;
}

std::optional<int> WriteSRCTemplate1Click()
{
    const QString f = musterFile();
    if (fileExists(f)) {
        const QString text = QStringLiteral("Tippreihen-Quellfile ") + f + QStringLiteral(" existiert bereits!") + crlf
                             + QStringLiteral("Klicken Sie auf JA, wenn ") + f
                             + QStringLiteral(" ueberschrieben werden soll") + crlf
                             + QStringLiteral("Klicken Sie auf ABBRECHEN, wenn Sie die Aktion abbrechen wollen");
        if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Yes | ui::Cancel) == ui::Cancel)
            return std::nullopt;
    }
    // No backup is made here: either there was no file, or the user has just agreed to lose it.
    return writeMuster(OldFile::Replace);
}

void EditINIFile1Click()
{
    auto &s = state();
    const QString f = s.rundir + QStringLiteral("tessaro.ini");
    if (fileExists(f)) {
        startEditor(f);
        // From now on a save asks before it overwrites the user's edits.
        s.iniInEditor = true;
        return;
    }
    // The file is not created here; the box has a single button, its answer is not looked at and
    // iniInEditor keeps its value.
    ui::messageDlg(QStringLiteral("INI-File ") + f + QStringLiteral(" nicht vorhanden!") + crlf
                       + QStringLiteral("INI-File wird bei Kugelkontor -Ende erzeugt"),
                   ui::MsgType::Confirmation, ui::Yes);
}

} // namespace tickets
