#include "ui/inifile.h"

#include "ui/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringView>

#include <algorithm>

#ifdef Q_OS_WIN
#include <QSaveFile>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ui {

namespace {

// A header is any line whose first non-blank character is "["; a missing "]" leaves the
// rest of the line as the name.
bool parseHeader(QStringView line, QStringView *name)
{
    qsizetype begin = 0;
    while (begin < line.size() && isBlank(line[begin]))
        ++begin;
    if (begin == line.size() || line[begin] != u'[')
        return false;
    if (name) {
        const QStringView rest = line.sliced(begin + 1);
        const qsizetype close = rest.indexOf(u']');
        *name = trimBlanks(close < 0 ? rest : rest.first(close));
    }
    return true;
}

bool parseKeyLine(QStringView line, QStringView *key, QStringView *rawValue)
{
    if (parseHeader(line, nullptr))
        return false;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = trimBlanks(line.first(eq));
    *rawValue = line.sliced(eq + 1);
    return true;
}

QString cookValue(QStringView rawValue)
{
    QStringView value = trimBlanks(rawValue);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > IniFile::maxValueLength) {
        value = value.first(IniFile::maxValueLength);
        if (value.back().isHighSurrogate())
            value.chop(1); // never hand out half a character
    }
    return value.toString();
}

QString foldName(QStringView name) { return trimBlanks(name).toString().toCaseFolded(); }

} // namespace

IniFile::IniFile(const QString &fileName) { load(fileName); }

bool IniFile::load(const QString &fileName)
{
    m_fileName = fileName;
    m_encoding = TextEncoding::Utf8;
    m_utf8Bom = false;
    setLines({});

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    m_utf8Bom = hasUtf8Bom(bytes);
    setLines(splitLines(decodeText(bytes, &m_encoding)));
    return true;
}

void IniFile::setText(const QString &text) { setLines(splitLines(text)); }

void IniFile::setLines(QStringList lines)
{
    m_lines = std::move(lines);
    rebuildIndex();
}

void IniFile::rebuildIndex()
{
    m_headerLines.clear();
    m_sections.clear();
    m_sectionByName.clear();
    for (int i = 0; i < m_lines.size(); ++i)
        indexLine(i);
}

void IniFile::indexLine(int line)
{
    QStringView name;
    if (parseHeader(m_lines.at(line), &name)) {
        m_headerLines.push_back(line);
        const QString folded = foldName(name);
        if (!m_sectionByName.contains(folded)) {
            m_sectionByName.insert(folded, int(m_sections.size()));
            m_sections.push_back({line, 0, {}});
        }
        return;
    }
    QStringView key, rawValue;
    if (!parseKeyLine(m_lines.at(line), &key, &rawValue))
        return;
    // Keys count only inside the first section of a name.
    if (m_sections.empty() || m_headerLines.empty() || m_sections.back().header != m_headerLines.back())
        return;
    SectionIndex &section = m_sections.back();
    const QString folded = foldName(key);
    if (!section.keys.contains(folded))
        section.keys.insert(folded, line - section.header);
    section.lastKeyOffset = line - section.header;
}

int IniFile::sectionIndexOf(int sectionLine) const
{
    const auto it = std::lower_bound(m_sections.begin(), m_sections.end(), sectionLine,
                                     [](const SectionIndex &s, int line) { return s.header < line; });
    return it != m_sections.end() && it->header == sectionLine ? int(it - m_sections.begin()) : -1;
}

int IniFile::findSection(const QString &section) const
{
    const int index = m_sectionByName.value(foldName(section), -1);
    return index < 0 ? -1 : m_sections[index].header;
}

int IniFile::nextHeaderLine(int sectionLine) const
{
    const auto it = std::upper_bound(m_headerLines.begin(), m_headerLines.end(), sectionLine);
    return it == m_headerLines.end() ? int(m_lines.size()) : *it;
}

int IniFile::findKey(int sectionLine, const QString &key) const
{
    const int index = sectionIndexOf(sectionLine);
    if (index < 0)
        return -1;
    const SectionIndex &section = m_sections[index];
    const int offset = section.keys.value(foldName(key), -1);
    return offset < 0 ? -1 : section.header + offset;
}

int IniFile::sectionEndLine(int sectionLine) const
{
    const int index = sectionIndexOf(sectionLine);
    return sectionLine + (index < 0 ? 0 : m_sections[index].lastKeyOffset) + 1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const int line = findKey(findSection(section), key);
    if (line < 0)
        return def;
    QStringView lineKey, rawValue;
    parseKeyLine(m_lines.at(line), &lineKey, &rawValue);
    return cookValue(rawValue);
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return findKey(findSection(section), key) >= 0;
}

int IniFile::lineOf(const QString &section, const QString &key) const { return findKey(findSection(section), key) + 1; }

bool IniFile::hasSection(const QString &section) const { return findSection(section) >= 0; }

QStringList IniFile::sections() const
{
    QStringList names;
    names.reserve(qsizetype(m_sections.size()));
    for (const SectionIndex &section : m_sections) {
        QStringView name;
        parseHeader(m_lines.at(section.header), &name);
        names.append(name.toString());
    }
    return names;
}

std::vector<IniFile::Entry> IniFile::entries(const QString &section) const
{
    std::vector<Entry> result;
    const int header = findSection(section);
    if (header < 0)
        return result;
    const int end = nextHeaderLine(header);
    for (int i = header + 1; i < end; ++i) {
        QStringView key, rawValue;
        if (parseKeyLine(m_lines.at(i), &key, &rawValue))
            result.push_back({key.toString(), cookValue(rawValue), rawValue.toString()});
    }
    return result;
}

void IniFile::insertLine(int index, const QString &line)
{
    m_lines.insert(index, line);
    for (auto it = std::lower_bound(m_headerLines.begin(), m_headerLines.end(), index); it != m_headerLines.end(); ++it)
        ++*it;
    for (SectionIndex &section : m_sections) {
        if (section.header >= index)
            ++section.header;
    }
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString line = key + u'=' + value;
    const int header = findSection(section);
    if (header < 0) {
        m_lines.append(u'[' + section + u']');
        indexLine(int(m_lines.size()) - 1);
        m_lines.append(line);
        indexLine(int(m_lines.size()) - 1);
        return;
    }
    const int keyLine = findKey(header, key);
    if (keyLine >= 0) {
        m_lines[keyLine] = line;
    } else {
        const int at = sectionEndLine(header);
        insertLine(at, line);
        SectionIndex &index = m_sections[sectionIndexOf(header)];
        index.keys.insert(foldName(key), at - header);
        index.lastKeyOffset = at - header;
    }
    // A key holding "=" or starting with "[" reads back as another key or a header.
    QStringView lineKey, rawValue;
    if (!parseKeyLine(line, &lineKey, &rawValue) || lineKey != trimBlanks(key))
        rebuildIndex();
}

QString IniFile::text() const
{
    QString result;
    qsizetype size = 0;
    for (const QString &line : m_lines)
        size += line.size() + 2;
    result.reserve(size);
    for (const QString &line : m_lines) {
        result += line;
        result += QLatin1String("\r\n");
    }
    return result;
}

QByteArray IniFile::bytes() const
{
    const QString all = text();
    // A value the code page cannot hold (a path with "Ł") would come back as "?"; the
    // whole file then goes to UTF-8, which the next read recognises.
    const TextEncoding encoding = m_encoding == TextEncoding::Windows1252 && !fitsWindows1252(all) ? TextEncoding::Utf8
                                                                                                   : m_encoding;
    QByteArray result = encodeText(all, encoding);
    if (m_utf8Bom && encoding == TextEncoding::Utf8)
        result.prepend("\xEF\xBB\xBF");
    return result;
}

void IniFile::save() const { writeFileAtomically(m_fileName, bytes()); }

void IniFile::saveAs(const QString &fileName) const { writeFileAtomically(fileName, bytes()); }

namespace {
WriteFaultHook g_writeFault;

bool faultAt(const QString &fileName, WriteStep step) { return g_writeFault && g_writeFault(fileName, step); }
} // namespace

WriteFaultHook setWriteFaultHook(WriteFaultHook hook)
{
    WriteFaultHook previous = std::move(g_writeFault);
    g_writeFault = std::move(hook);
    return previous;
}

namespace {

const QString tempInfix = QStringLiteral(".kugelkontor-");
const QString tempSuffix = QStringLiteral(".tmp");
constexpr int tempRandomLength = 6;

// The file a write replaces: a symbolic link is followed to its target, as QSaveFile does,
// so that the link stays a link; past 128 links (a loop) the name itself, as there.
QString writeTarget(const QString &fileName)
{
    QFileInfo info(fileName);
    int depth = 128;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : fileName;
}

// The messages of a failed write: the runtime's text as the first line, then what
// became of the file. oldFileKept: there was one, and it stays as it was.
IoError cannotWriteError(const QString &fileName, bool oldFileKept)
{
    return IoError(IoError::cannotWrite(fileName).text() + QStringLiteral("\r\n")
                   + (oldFileKept ? QStringLiteral("Die bisherige Datei bleibt unverändert.")
                                  : QStringLiteral("Es wurde keine Datei angelegt.")));
}

IoError writeFaultError(const QString &fileName, bool oldFileKept)
{
    // A bare name would leave the user guessing which folder it is in.
    return IoError(IoError(writeFault).text() + QStringLiteral("\r\nDie Datei ")
                   + QFileInfo(fileName).absoluteFilePath() + QStringLiteral(" konnte nicht geschrieben werden; ")
                   + (oldFileKept ? QStringLiteral("die bisherige Datei bleibt unverändert.")
                                  : QStringLiteral("es wurde keine Datei angelegt.")));
}

#ifndef Q_OS_WIN
// The new content on its way: a temporary file beside the target, closed and removed
// unless it has been renamed into place.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    ~TempFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    bool create(const QString &target, bool replacesFile)
    {
        if (target.isEmpty() || QFileInfo(target).isDir())
            return false;
        const QByteArray targetName = QFile::encodeName(target);
        struct stat old {};
        if (replacesFile && (::access(targetName.constData(), W_OK) != 0 || ::stat(targetName.constData(), &old) != 0))
            return false;
        // Nobody else may read the new content of a file before it has the old one's
        // permissions; a new file gets what the umask allows, as any other.
        const mode_t mode = replacesFile ? S_IRUSR | S_IWUSR : 0666;
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            QString random;
            for (int i = 0; i < tempRandomLength; ++i)
                random += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
            const QByteArray name = QFile::encodeName(target + tempInfix + random + tempSuffix);
            m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (m_fd >= 0)
                m_name = name;
            else if (errno != EEXIST)
                return false;
        }
        if (m_fd >= 0 && replacesFile)
            (void)::fchmod(m_fd, old.st_mode & 0777); // as QSaveFile: a failure here fails no save
        return m_fd >= 0;
    }

    bool write(const QByteArray &bytes)
    {
        const char *data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(m_fd, data, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            left -= n;
        }
        return true;
    }

    // Every byte on the disk before the rename, so that a crash cannot leave an empty file
    // in place of the old one.
    bool flush()
    {
        int synced;
        do
            synced = ::fsync(m_fd);
        while (synced != 0 && errno == EINTR);
        const int closed = ::close(m_fd);
        m_fd = -1;
        return synced == 0 && closed == 0;
    }

    bool commit(const QString &target)
    {
        const QByteArray targetName = QFile::encodeName(target);
        if (::rename(m_name.constData(), targetName.constData()) != 0)
            return false;
        m_name.clear();
        // The rename itself reaches the disk with its folder.
        const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
        const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }

private:
    int m_fd = -1;
    QByteArray m_name; // encoded; empty once renamed into place
};
#endif

} // namespace

void writeFileAtomically(const QString &fileName, const QByteArray &bytes)
{
    const QString target = writeTarget(fileName);
    const bool replacesFile = QFileInfo(target).isFile();
#ifdef Q_OS_WIN
    QSaveFile file(fileName);
    if (faultAt(fileName, WriteStep::Open) || !file.open(QIODevice::WriteOnly))
        throw cannotWriteError(fileName, replacesFile);
    // QSaveFile buffers what is written, so a full disk may show only when the buffer is
    // flushed, and commit() renames the temporary file even when that flush failed. Every
    // step is therefore checked before the commit may replace the old file.
    const bool written = !faultAt(fileName, WriteStep::Write) && file.write(bytes) == bytes.size();
    const bool flushed = written && !faultAt(fileName, WriteStep::Flush) && file.flush()
                         && file.error() == QFileDevice::NoError;
    if (!flushed) {
        file.cancelWriting();
        throw writeFaultError(fileName, replacesFile);
    }
    if (faultAt(fileName, WriteStep::Commit)) {
        file.cancelWriting();
        throw cannotWriteError(fileName, replacesFile);
    }
    if (!file.commit())
        throw cannotWriteError(fileName, replacesFile);
#else
    // Not QSaveFile: its temporary names (the name + "." + six characters) look like a
    // user's own backup, so those a kill leaves could never be cleared away safely.
    TempFile file;
    if (faultAt(fileName, WriteStep::Open) || !file.create(target, replacesFile))
        throw cannotWriteError(fileName, replacesFile);
    if (faultAt(fileName, WriteStep::Write) || !file.write(bytes))
        throw writeFaultError(fileName, replacesFile);
    if (faultAt(fileName, WriteStep::Flush) || !file.flush())
        throw writeFaultError(fileName, replacesFile);
    if (faultAt(fileName, WriteStep::Commit) || !file.commit(target))
        throw cannotWriteError(fileName, replacesFile);
#endif
}

bool isOwnTempFile(const QString &fileName, const QString &candidate)
{
    if (fileName.isEmpty()
        || candidate.size() != fileName.size() + tempInfix.size() + tempRandomLength + tempSuffix.size()
        || !candidate.startsWith(fileName) || !candidate.endsWith(tempSuffix)
        || QStringView(candidate).sliced(fileName.size(), tempInfix.size()) != tempInfix)
        return false;
    const QStringView random = QStringView(candidate).sliced(fileName.size() + tempInfix.size(), tempRandomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
}

void removeStaleTempFiles(const QStringList &ownFiles)
{
    // Each folder is listed once, however many of the files lie in it.
    QHash<QString, QStringList> namesByFolder;
    for (const QString &file : ownFiles) {
        if (file.isEmpty())
            continue;
        for (const QString &name : {file, writeTarget(file)}) {
            const QFileInfo info(name);
            QStringList &names = namesByFolder[info.absolutePath()];
            if (!names.contains(info.fileName()))
                names.append(info.fileName());
        }
    }
    for (auto it = namesByFolder.cbegin(); it != namesByFolder.cend(); ++it) {
        const QDir folder(it.key());
        for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            const QString candidate = entry.fileName();
            if (std::any_of(it->cbegin(), it->cend(),
                            [&](const QString &name) { return isOwnTempFile(name, candidate); }))
                QFile::remove(entry.absoluteFilePath());
        }
    }
}

bool fileExists(const QString &name) { return !name.isEmpty() && QFileInfo(name).isFile(); }

bool hasPathSeparator(const QString &name)
{
#ifdef Q_OS_WIN
    return name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'));
#else
    return name.contains(QLatin1Char('/'));
#endif
}

} // namespace ui
