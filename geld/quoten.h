#pragma once
// The Quoten file beside the archive (tessaro.arch -> tessaro.quoten): INI syntax, one
// section per archived drawing, named by the stamp of its archive line:
//
//   [03.01.2024-00:00:00]
//   q1=
//   q2=1234567,80
//   ...
//   q9=6,00
//   spiel77=1234567
//   super6=123456
//   spiel77-jackpot=1777777,00
//
// Amounts are euros per winning row; an empty or missing key is a Quote not known. Older
// versions of the program know nothing of this file, so the archive stays as it was.

#include "geld/geld.h"

#include "ui/inifile.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace geld {

// The Quoten file that belongs to an archive file: its name with the last suffix replaced
// by ".quoten" (or ".quoten" appended when it has none), in the same folder.
QString quotenDateiFuer(const QString &archivDatei);

class QuotenDatei {
public:
    QuotenDatei() = default;
    // Loads; a missing file is an empty one.
    explicit QuotenDatei(const QString &fileName);

    // False when the file exists but cannot be read; then save() refuses to write over it,
    // so that Quoten entered before are never lost.
    bool load(const QString &fileName);
    bool unlesbar() const { return m_unlesbar; }
    QString fileName() const { return m_ini.fileName(); }

    // What the file knows of the drawing with this stamp; an empty record when nothing.
    // Values that are no amount (or no number of the lottery) count as not known.
    ZiehungsQuoten lesen(const QString &stempel) const;
    bool hat(const QString &stempel) const { return m_ini.hasSection(stempel); }
    // Sets every key of the drawing's section (empty values for what is not known).
    void schreiben(const QString &stempel, const ZiehungsQuoten &q);

    // Writes the whole file atomically (ui::writeFileAtomically): raises ui::IoError and
    // keeps the old file when it cannot, or when it could not be read.
    void save() const;
    void saveAs(const QString &fileName) const;

    const ui::IniFile &ini() const { return m_ini; }

private:
    ui::IniFile m_ini;
    bool m_unlesbar = false;
};

// The key of class c's Quote: "q1" .. "q9".
QString quoteKey(int c);

// What a key of the Quoten file (or a column of an import CSV of the same name) holds:
// 1..9 the Quote of that class, or one of the fields below; nullopt for any other name.
// Matched without regard to case.
enum class QuotenFeld { Spiel77 = 10, Super6 = 11, Jackpot77 = 12 };
constexpr int quotenFeldAnz = 13; // slots 1..12 ([0] unused)
std::optional<int> quotenFeld(QStringView name);

} // namespace geld
