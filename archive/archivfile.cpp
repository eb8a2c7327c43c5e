#include "archive/archivfile.h"

#include "app/state.h"
#include "ui/dialogs.h"
#include "ui/errors.h"
#include "ui/inifile.h"
#include "ui/integers.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <optional>

namespace archive {

namespace {

const QLatin1String headerMark("[arch");
const QLatin1String rowPrefix("save-");
const QString lineEnd = QStringLiteral("\r\n");

using ui::isBlank;
using ui::trimBlanks;

bool isBlankLine(const QString &line) { return std::all_of(line.cbegin(), line.cend(), isBlank); }

bool parseHeader(QStringView line, QString *name)
{
    qsizetype begin = 0;
    while (begin < line.size() && isBlank(line[begin]))
        ++begin;
    if (begin == line.size() || line[begin] != u'[')
        return false;
    const QStringView rest = line.sliced(begin + 1);
    const qsizetype close = rest.indexOf(u']');
    *name = trimBlanks(close < 0 ? rest : rest.first(close)).toString();
    return true;
}

struct FileText {
    QByteArray bytes;
    QStringList lines;
    FileCoding coding;
};

QString absoluteName(const QString &fileName) { return QFileInfo(fileName).absoluteFilePath(); }

FileText readFileText(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        throw ui::IoError::fileNotFound();
    // A directory cannot be read as text; the runtime reports it as access denied.
    constexpr int accessDenied = 5;
    if (info.isDir())
        throw ui::IoError(accessDenied);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ui::IoError(accessDenied);
    FileText text;
    text.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ui::IoError(accessDenied);
    text.coding.utf8Bom = ui::hasUtf8Bom(text.bytes);
    text.lines = ui::splitLines(ui::decodeText(text.bytes, &text.coding.encoding));
    return text;
}

QByteArray fileBytes(const QStringList &lines, const FileCoding &coding)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += lineEnd;
    }
    QByteArray bytes = ui::encodeText(text, coding.encoding);
    if (coding.utf8Bom && coding.encoding == ui::TextEncoding::Utf8)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

// A list line as the file holds it: "save-" + stamp + "=" + value.
QString fileRow(const QString &listLine)
{
    const ListLineParts parts = splitListLine(listLine);
    return rowPrefix + parts.stamp + QLatin1Char('=') + parts.value;
}

// Normalises the file and returns the lines it now holds (or, without rewrite, would hold).
// A failed rewrite is handed to failed, when given, and the lines are returned all the same.
FileText normalizeFile(const QString &fileName, bool rewrite = true,
                       const std::function<void(const ui::IoError &)> &failed = {})
{
    FileText text = readFileText(fileName);
    text.lines = normalizedLines(text.lines);
    const QByteArray bytes = fileBytes(text.lines, text.coding);
    // Same bytes, same file: a rewrite would only change its time.
    if (rewrite && bytes != text.bytes) {
        try {
            ui::writeFileAtomically(fileName, bytes);
            text.bytes = bytes;
        } catch (const ui::IoError &e) {
            if (!failed)
                throw;
            failed(e);
        }
    }
    return text;
}

} // namespace

ArchivState &archiv()
{
    static ArchivState state;
    return state;
}

void resetArchiv() { archiv() = ArchivState(); }

QStringList normalizedLines(const QStringList &fileLines)
{
    // Pass 1: the rows in file order, and the row counts at which sections begin.
    QStringList buffer;
    buffer.reserve(fileLines.size());
    std::vector<int> blockEnd;
    int rows = 0;
    int headers = 0;
    qsizetype next = 0;
    for (;;) {
        const QString *line = nullptr;
        while (next < fileLines.size()) {
            const QString &candidate = fileLines[next++];
            if (!isBlankLine(candidate)) {
                line = &candidate;
                break;
            }
        }
        const bool atEnd = next >= fileLines.size();
        if (line) {
            if (line->contains(headerMark)) {
                ++headers;
            } else {
                buffer.append(*line);
                ++rows;
                // The first line of a file without a header stays but is not counted.
                if (rows == 1 && headers == 0 && buffer.size() == 1) {
                    rows = 0;
                    headers = 1;
                }
            }
        }
        if (rows % rowsPerSection == 0)
            blockEnd.push_back(rows);
        if (atEnd) {
            blockEnd.push_back(rows);
            break;
        }
    }

    // Pass 2: a header wherever the count of lines written meets an entry other than the
    // last. The entries never decrease, so a binary search finds them.
    QStringList out;
    out.reserve(buffer.size() + qsizetype(blockEnd.size()));
    const auto entriesEnd = blockEnd.end() - 1;
    int section = 0;
    for (int written = 0;; ++written) {
        if (std::binary_search(blockEnd.begin(), entriesEnd, written))
            out.append(QStringLiteral("[archiv%1]").arg(++section));
        if (written >= buffer.size())
            break;
        out.append(buffer[written]);
    }
    return out;
}

void normalizeArchiv(const QString &fileName) { normalizeFile(fileName); }

ArchivList parseArchiv(const QStringList &normalLines)
{
    ArchivList list;
    list.lines.reserve(normalLines.size());
    bool inSection = false;
    bool firstRow = true;
    for (const QString &line : normalLines) {
        QString name;
        if (parseHeader(line, &name)) {
            list.sections.append(name);
            list.sectionEnd.push_back(int(list.lines.size()));
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inSection || eq < 0)
            continue;
        const QStringView key = trimBlanks(QStringView(line).first(eq));
        if (!key.startsWith(rowPrefix))
            continue;
        QString value = trimBlanks(QStringView(line).sliced(eq + 1)).toString();
        if (value.isEmpty())
            continue;
        const QString stamp = key.sliced(rowPrefix.size()).toString();
        if (firstRow) {
            list.firstStamp = stamp;
            firstRow = false;
        } else {
            list.lastStamp = stamp;
            list.periodText = QLatin1Char(' ') + list.firstStamp + QStringLiteral(" - ") + list.lastStamp;
            list.periodSet = true;
        }
        // The trimming took the blank before a one-digit first number.
        if (value.indexOf(u' ') == 1)
            value.prepend(QLatin1Char(' '));
        // Older files lack the count of prize class 9.
        if (value.size() == 56)
            value = value.first(18) + value.sliced(21, 4) + QStringLiteral("   0 ") + value.sliced(25);
        list.lines.append(stamp + QLatin1Char(' ') + value);
        list.sectionEnd.back() = int(list.lines.size());
    }
    return list;
}

ArchivList loadArchiv(const QString &fileName)
{
    // The lines just normalised are what the file now holds; parsing them spares a second
    // read whose encoding guess could differ from the first one.
    std::optional<QString> writeFailure;
    const FileText text = normalizeFile(fileName, claimArchiv(fileName), [&](const ui::IoError &e) {
        // Its first line; the rest speaks of a save.
        writeFailure = e.text().section(lotto::crlf, 0, 0);
    });
    ArchivList list = parseArchiv(text.lines);

    ArchivState &a = archiv();
    // Seeing the drawings needs no write; the save that does will report it again.
    a.readOnly = writeFailure.has_value();
    if (writeFailure)
        ui::messageDlg(QStringLiteral("Das Archiv-File ") + fileName
                           + QStringLiteral(" kann nicht geschrieben werden (") + *writeFailure + QStringLiteral(").")
                           + lotto::crlf
                           + QStringLiteral("Es wird nur zum Ansehen geladen; Speichern ist erst wieder möglich, "
                                            "wenn das File geschrieben werden kann."),
                       ui::MsgType::Warning, ui::Ok);
    a.codings.insert(absoluteName(fileName), text.coding);
    a.archSections = list.sections;
    if (list.sections.isEmpty())
        ui::messageDlg(QStringLiteral("Keine Archiv-Sections!"), ui::MsgType::Confirmation, ui::Ok);
    a.sectionEnd = list.sectionEnd;
    a.firstStamp = list.firstStamp;
    a.lastStamp = list.lastStamp;
    a.archivChanges = ui::checkedAdd(a.archivChanges, int(list.lines.size()));
    a.loaded = true;
    a.savedLines = list.lines;
    return list;
}

ArchivList readArchivForCheck(const QString &fileName)
{
    return parseArchiv(normalizedLines(readFileText(fileName).lines));
}

void saveArchiv(const QString &fileName, const QStringList &listLines)
{
    if (!claimArchiv(fileName, true))
        return;
    ArchivState &a = archiv();
    const int total = int(listLines.size());
    QStringList out;
    out.reserve(total + a.archSections.size() + 1);
    auto writeRows = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            out.append(fileRow(listLines[i]));
    };

    // The index should cover every line exactly; where it does not, lines are written
    // rather than lost.
    int pos = 0;
    const int sectionCount = int(a.archSections.size());
    for (int s = 0; s < sectionCount; ++s) {
        out.append(QLatin1Char('[') + a.archSections[s] + QLatin1Char(']'));
        int end = s < int(a.sectionEnd.size()) ? a.sectionEnd[size_t(s)] : pos;
        end = std::clamp(end, pos, total);
        if (s == sectionCount - 1)
            end = total;
        writeRows(pos, end);
        pos = end;
    }
    if (sectionCount == 0 && total > 0) {
        out.append(QStringLiteral("[archiv1]"));
        writeRows(0, total);
    }

    const FileCoding coding = a.codings.value(absoluteName(fileName));
    ui::writeFileAtomically(fileName, fileBytes(out, coding));
    a.archivChanges = 0;
    markSaved(fileName, listLines);
}

Unsaved unsavedOf(const QStringList &listLines)
{
    const ArchivState &a = archiv();
    Unsaved u;
    u.changed = listLines != a.savedLines;
    if (!u.changed)
        return u;
    // Both ways as multisets: a line written twice is two drawings.
    QHash<QString, int> saved;
    saved.reserve(a.savedLines.size());
    for (const QString &line : a.savedLines)
        ++saved[line];
    for (const QString &line : listLines) {
        auto it = saved.find(line);
        if (it != saved.end() && *it > 0)
            --*it;
        else
            u.lines.append(line);
    }
    int removed = 0;
    for (const int left : std::as_const(saved))
        removed += left;
    // An edited line is one line added and one removed, a sort moves lines only.
    u.drawings = std::max({int(u.lines.size()), removed, 1});
    return u;
}

void markSaved(const QString &fileName, const QStringList &listLines)
{
    ArchivState &a = archiv();
    a.savedLines = listLines;
    if (absoluteName(fileName) == absoluteName(lotto::state().archivfile)) {
        a.loaded = true;
        a.readOnly = false;
    }
}

QString recoveryFileName(const QString &archivFile) { return archivFile + QStringLiteral(".offen"); }

QStringList readRecovery(const QString &archivFile)
{
    const QString name = recoveryFileName(archivFile);
    if (!QFileInfo(name).isFile())
        return {};
    return readArchivForCheck(name).lines;
}

void writeRecovery(const QString &archivFile, const QStringList &lines)
{
    QStringList kept;
    // What an earlier run left stays: a second Kugelkontor may end the same way.
    try {
        kept = readRecovery(archivFile);
    } catch (const ui::IoError &) {}
    QSet<QString> known(kept.cbegin(), kept.cend());
    QStringList out{QStringLiteral("[archiv1]")};
    for (const QString &line : std::as_const(kept))
        out.append(fileRow(line));
    for (const QString &line : lines)
        if (!known.contains(line)) {
            known.insert(line);
            out.append(fileRow(line));
        }
    ui::writeFileAtomically(recoveryFileName(archivFile), fileBytes(out, FileCoding()));
}

namespace {
const QString viewOnly = QStringLiteral("Das Archiv kann hier geladen und angesehen, aber nicht gespeichert werden.");

void warnInUse()
{
    ui::messageDlg(QStringLiteral("Archiv-File ") + lotto::state().archivfile
                       + QStringLiteral(" wird von einem anderen Kugelkontor benutzt!") + lotto::crlf + viewOnly,
                   ui::MsgType::Warning, ui::Ok);
}

void warnBlocked(const QString &lockName, const QString &reason)
{
    ui::messageDlg(QStringLiteral("Das Sperr-File ") + lockName
                       + QStringLiteral(" für das Archiv kann nicht angelegt werden: ") + reason + lotto::crlf
                       + viewOnly + lotto::crlf
                       + QStringLiteral("Entfernen Sie es, dann kann wieder gespeichert werden."),
                   ui::MsgType::Warning, ui::Ok);
}

// Why an entry of the lock's name that holds no lock of a running program stays.
QString blockReason(const QString &lockName)
{
    const QFileInfo info(lockName);
    if (info.isDir())
        return QStringLiteral("an seiner Stelle steht ein Ordner.");
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral(
            "es ist kein gültiges Sperr-File und kann nicht entfernt werden (keine Schreibrechte im Ordner).");
    return QStringLiteral("es ist kein gültiges Sperr-File und kann nicht entfernt werden.");
}
} // namespace

bool claimArchiv(const QString &fileName, bool remind)
{
    ArchivState &a = archiv();
    const QString &archivfile = lotto::state().archivfile;
    if (archivfile.isEmpty() || fileName.isEmpty())
        return true;
    const QString archive = absoluteName(archivfile);
    if (absoluteName(fileName) != archive)
        return true;
    if (a.lockTried != archive) {
        a.lock.reset();
        a.lockTried = archive;
        a.lockWarned = false;
    }
    if (a.lock)
        return true;
    // Tried again at every use, so that the other Kugelkontor's end frees the archive.
    const QString lockName = archive + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(lockName);
    // The lock is held for the whole run, so its age says nothing; one whose process
    // has ended is stale all the same and is taken over.
    lock->setStaleLockTime(0);
    bool locked = lock->tryLock(0);
    a.inUseElsewhere = false;
    a.lockBlocked = false;
    if (!locked && lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, app;
        const QFileInfo entry(lockName);
        // A lock file that names no running program was left or put there: it is removed, as
        // a stale lock is. One just made by a program starting now may not hold its name yet.
        const bool justMade = entry.lastModified().secsTo(QDateTime::currentDateTime()) < 3;
        if (lock->getLockInfo(&pid, &host, &app) || (entry.isFile() && justMade))
            a.inUseElsewhere = true;
        else if (entry.isFile() && lock->removeStaleLockFile() && lock->tryLock(0))
            locked = true;
        else
            a.lockBlocked = lock->error() == QLockFile::LockFailedError;
    }
    if (locked) {
        a.lock = std::move(lock);
        a.lockWarned = false;
        return true;
    }
    // No lock file at all (a folder without write access): the writes report that.
    if (!a.inUseElsewhere && !a.lockBlocked)
        return true;
    // The first refusal is told, and a save the user asked for each time.
    if (!a.lockWarned || remind) {
        a.lockWarned = true;
        if (a.lockBlocked)
            warnBlocked(lockName, blockReason(lockName));
        else
            warnInUse();
    }
    return false;
}

void releaseArchivLock() { archiv().lock.reset(); }

bool readRow(const QString &text, QString &rest)
{
    const RowScan scan = scanRow(text);
    ui::BArray<int, 1, 7> &archRow = archiv().archRow;
    for (int i = 1; i <= scan.count; ++i)
        archRow[i] = scan.row[size_t(i - 1)];
    rest = scan.rest;
    if (scan.noInteger)
        throw ui::ConvertError(*scan.noInteger);
    for (const QString &message : scan.messages)
        ui::errorMsg(message, 1000);
    return scan.ok;
}

std::optional<RowNumbers> historyRow(bool fromDraw, bool sortIt)
{
    const ui::BArray<int, 1, 7> &source = fromDraw ? lotto::state().gezogen : archiv().archRow;
    RowNumbers v{};
    for (int i = 1; i <= 7; ++i) {
        v[size_t(i - 1)] = source[i];
        if (v[size_t(i - 1)] < 0) {
            ui::errorMsg(QStringLiteral("RowFromHistory: No value at %1").arg(i), 1000);
            return std::nullopt;
        }
    }
    if (sortIt) {
        // The numbers are sorted as members of 1..49.
        if (std::any_of(v.begin(), v.begin() + 6, [](int x) { return x > 49; }))
            throw ui::RangeError();
        std::sort(v.begin(), v.begin() + 6);
    }
    return v;
}

QString RowFromHistory(bool fromDraw, bool sortIt)
{
    const std::optional<RowNumbers> v = historyRow(fromDraw, sortIt);
    return v ? rowText(*v) : QString();
}

void deleteLine(int index0, QStringList &lines, std::vector<int> &sectionEnd)
{
    if (index0 < 0 || index0 >= lines.size())
        throw ui::RangeError();
    const auto owner = std::find_if(sectionEnd.begin(), sectionEnd.end(), [&](int end) { return index0 + 1 <= end; });
    for (auto it = owner; it != sectionEnd.end(); ++it)
        --*it;
    lines.removeAt(index0);
}

int sortByDate(QStringList &lines)
{
    const qsizetype n = lines.size();
    if (n < 2)
        return 0;
    std::vector<QString> keys;
    keys.reserve(size_t(n));
    for (const QString &line : lines)
        keys.push_back(line.mid(6, 4) + line.mid(3, 2) + line.left(2) + line.mid(11, 8) + line);
    std::vector<qsizetype> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) { return keys[size_t(x)] < keys[size_t(y)]; });
    // Rebuilt from the lines themselves: cutting 16 characters off the key would damage a
    // line shorter than a stamp.
    QStringList sorted;
    sorted.reserve(n);
    int moved = 0;
    for (qsizetype i = 0; i < n; ++i) {
        sorted.append(lines[order[size_t(i)]]);
        if (sorted.back() != lines[i])
            ++moved;
    }
    lines = std::move(sorted);
    return moved;
}

QString stampOf(const QDateTime &moment) { return moment.toString(QStringLiteral("dd.MM.yyyy-HH:mm:ss")); }

QString stampNow() { return stampOf(QDateTime::currentDateTime()); }

} // namespace archive
