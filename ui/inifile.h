#pragma once
// INI (profile) files as the Windows profile functions read and write them:
//  - "[name]" starts a section; "key=value" is a value line; names and keys are matched
//    without regard to case; the first occurrence of a section or key counts.
//  - The value is the text after the first "=", trimmed, with one pair of enclosing
//    quotation marks removed, at most 2047 characters.
//  - Lines that are neither a section header nor a key line are ignored; a "#" line is a
//    key nobody asks for, so it acts as a comment.
//  - Writing a key replaces its first line in place or adds it at the end of its section;
//    a new section is added at the end of the file; every other line is kept.
//  - Files are read as UTF-8 or Windows-1252 and written back in the encoding read,
//    with CR LF line ends, atomically (the old file stays intact until the new one is
//    complete). A Windows-1252 file whose text no longer fits that code page is written
//    as UTF-8, so that no character is lost.

#include "ui/textcodec.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ui {

class IniFile {
public:
    static constexpr int maxValueLength = 2047;

    struct Entry {
        QString key;      // as written, trimmed
        QString value;    // trimmed, quotes removed, at most 2047 characters
        QString rawValue; // text after the first "=", untrimmed
    };

    IniFile() = default;
    explicit IniFile(const QString &fileName); // loads; a missing file is an empty one

    // Loads the file; false when it does not exist or cannot be read (the object is then
    // empty). A missing file is not an error for the profile functions.
    bool load(const QString &fileName);
    void setText(const QString &text); // for tests and in-memory use
    QString fileName() const { return m_fileName; }
    TextEncoding encoding() const { return m_encoding; }

    QString readString(const QString &section, const QString &key, const QString &def) const;
    bool hasKey(const QString &section, const QString &key) const;
    // 1-based line of the key as readString finds it; 0 when there is none.
    int lineOf(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;

    // Section names in file order (first occurrence of each name).
    QStringList sections() const;
    // Every key line of the first section of that name, in file order, duplicates
    // included (the archive reads its rows this way).
    std::vector<Entry> entries(const QString &section) const;

    void writeString(const QString &section, const QString &key, const QString &value);

    // Writes all lines back atomically; raises IoError (cannotWrite) on failure.
    void save() const;
    void saveAs(const QString &fileName) const;

    const QStringList &lines() const { return m_lines; }
    QString text() const; // lines joined by CR LF, with a final CR LF

private:
    int findSection(const QString &section) const;          // header line index or -1
    int findKey(int sectionLine, const QString &key) const; // line index or -1
    int sectionEndLine(int sectionLine) const;              // index after the last key line
    int nextHeaderLine(int sectionLine) const;              // next header line or lines().size()
    int sectionIndexOf(int sectionLine) const;              // index into m_sections or -1
    void setLines(QStringList lines);
    void rebuildIndex();
    void indexLine(int line); // line must come after every line indexed so far
    void insertLine(int index, const QString &line);
    QByteArray bytes() const;

    QString m_fileName;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_utf8Bom = false; // written back when the file had one
    QStringList m_lines;

    // Kept in step with m_lines so that a lookup never scans the file. Key lines are only
    // ever inserted after the last key line of a section, so offsets from the header stay.
    struct SectionIndex {
        int header = 0;           // line of the header
        int lastKeyOffset = 0;    // last key line, relative to the header; 0 when none
        QHash<QString, int> keys; // case-folded key -> first key line, relative to the header
    };
    std::vector<int> m_headerLines;       // every section header, ascending
    std::vector<SectionIndex> m_sections; // the first section of each name, in file order
    QHash<QString, int> m_sectionByName;  // case-folded name -> index into m_sections
};

// True when name names an existing regular file (a folder does not count).
bool fileExists(const QString &name);
// The name holds a path separator ("/", and on Windows also "\\").
bool hasPathSeparator(const QString &name);

// Writes bytes atomically: they go to a temporary file of the program's own name (see
// isOwnTempFile) beside the file, which replaces the old file by a rename only once every
// byte has reached the disk. The old file's permissions are kept; a symbolic link is
// followed and stays a link. A file that cannot be created or renamed into place raises
// IoError(cannotWrite); a write or flush that fails (a full disk) raises
// IoError(writeFault), "E/A-Fehler 101". Either text is the first line of the message; a
// second names the file and says that the old file stays as it was (or that none was
// made), which it does in every failure. The temporary file is removed in every failure.
void writeFileAtomically(const QString &fileName, const QByteArray &bytes);

// True when candidate (a bare file name) is a temporary file of writeFileAtomically for
// the file named fileName (a bare name as well): fileName + ".kugelkontor-" + six ASCII
// letters or digits + ".tmp".
bool isOwnTempFile(const QString &fileName, const QString &candidate);

// Removes what a write cut short by a kill left behind: in the folder of each of ownFiles
// (and of the file a symbolic link names) the regular files named as isOwnTempFile says.
// Nothing else is touched; a file that cannot be removed stays.
void removeStaleTempFiles(const QStringList &ownFiles);

// The runtime's code for a failed write.
constexpr int writeFault = 101;

// The steps of writeFileAtomically, for the fault seam below.
enum class WriteStep { Open, Write, Flush, Commit };

// Test seam: called before every step of writeFileAtomically; returning true makes that
// step fail the way the system would (a full disk at Write or Flush). An empty function
// removes it. Returns the one installed before.
using WriteFaultHook = std::function<bool(const QString &fileName, WriteStep step)>;
WriteFaultHook setWriteFaultHook(WriteFaultHook hook);

} // namespace ui
