#include "ui/inifile.h"

#include "ui/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringView>

#include <algorithm>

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

QString foldName(QStringView name)
{
    return trimBlanks(name).toString().toCaseFolded();
}

} // namespace

IniFile::IniFile(const QString &fileName)
{
    load(fileName);
}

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

void IniFile::setText(const QString &text)
{
    setLines(splitLines(text));
}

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

int IniFile::lineOf(const QString &section, const QString &key) const
{
    return findKey(findSection(section), key) + 1;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) >= 0;
}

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
    for (auto it = std::lower_bound(m_headerLines.begin(), m_headerLines.end(), index); it != m_headerLines.end();
         ++it)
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
    const TextEncoding encoding =
        m_encoding == TextEncoding::Windows1252 && !fitsWindows1252(all) ? TextEncoding::Utf8 : m_encoding;
    QByteArray result = encodeText(all, encoding);
    if (m_utf8Bom && encoding == TextEncoding::Utf8)
        result.prepend("\xEF\xBB\xBF");
    return result;
}

void IniFile::save() const
{
    writeFileAtomically(m_fileName, bytes());
}

void IniFile::saveAs(const QString &fileName) const
{
    writeFileAtomically(fileName, bytes());
}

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

void writeFileAtomically(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (faultAt(fileName, WriteStep::Open) || !file.open(QIODevice::WriteOnly))
        throw IoError::cannotWrite(fileName);
    // QSaveFile buffers what is written, so a full disk may show only when the buffer is
    // flushed, and commit() renames the temporary file even when that flush failed. Every
    // step is therefore checked before the commit may replace the old file.
    const bool written = !faultAt(fileName, WriteStep::Write) && file.write(bytes) == bytes.size();
    const bool flushed = written && !faultAt(fileName, WriteStep::Flush) && file.flush()
                         && file.error() == QFileDevice::NoError;
    if (!flushed) {
        file.cancelWriting();
        throw IoError(writeFault);
    }
    if (faultAt(fileName, WriteStep::Commit)) {
        file.cancelWriting();
        throw IoError::cannotWrite(fileName);
    }
    if (!file.commit())
        throw IoError::cannotWrite(fileName);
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
