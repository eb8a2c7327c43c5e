/*
 * Keeps the prize amounts and side-lottery numbers of drawings as sections of an INI file held in
 * memory. Reading goes through quotenFeld, which turns a key into a slot number; a value that
 * fails its check stays unknown. schreiben changes the memory alone, and the disk follows with
 * save or saveAs. A failed load of an existing file sets the flag that makes save throw.
 */
#include "geld/quoten.h"

#include "ui/errors.h"

#include <QFileInfo>

namespace geld {

namespace {

// Lower case, because quotenFeld lowers a name before it compares it with these keys.
const QString spiel77Key = QStringLiteral("spiel77");
const QString super6Key = QStringLiteral("super6");
const QString jackpotKey = QStringLiteral("spiel77-jackpot");

} // namespace

QString quoteKey(int c) { return QStringLiteral("q%1").arg(c); }

std::optional<int> quotenFeld(QStringView name)
{
    const QString key = name.trimmed().toString().toLower();
    // The length test keeps out "q10" and the range test "q0"; " Q3 " arrives here as "q3" and
    // gives 3.
    if (key.size() == 2 && key[0] == QLatin1Char('q') && key[1] >= QLatin1Char('1') && key[1] <= QLatin1Char('9'))
        return key[1].unicode() - u'0';
    if (key == spiel77Key)
        return int(QuotenFeld::Spiel77);
    if (key == super6Key)
        return int(QuotenFeld::Super6);
    if (key == jackpotKey)
        return int(QuotenFeld::Jackpot77);
    return std::nullopt;
}

QString quotenDateiFuer(const QString &archivDatei)
{
    const QFileInfo info(archivDatei);
    const QString name = info.fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts no suffix: ".arch" becomes ".arch.quoten", while "a.b.arch"
    // becomes "a.b.quoten".
    const QString stamm = punkt > 0 ? name.left(punkt) : name;
    // Cut from the path as given, so "x/a.arch" keeps "x/" and a relative path stays relative.
    const QString ordner = archivDatei.left(archivDatei.size() - name.size());
    return ordner + stamm + QStringLiteral(".quoten");
}

QuotenDatei::QuotenDatei(const QString &fileName) { load(fileName); }

bool QuotenDatei::load(const QString &fileName)
{
    const bool ok = m_ini.load(fileName);
    // A missing file may be created by a later save; one that exists but did not load must block
    // it.
    m_unlesbar = !ok && QFileInfo::exists(fileName);
    return !m_unlesbar;
}

ZiehungsQuoten QuotenDatei::lesen(const QString &stempel) const
{
    ZiehungsQuoten q;
    if (!m_ini.hasSection(stempel))
        return q;
    // One pass over the section's lines (a period reads thousands of sections); the first
    // line of a key counts, as for every INI key.
    std::array<bool, quotenFeldAnz> gesehen{};
    for (const ui::IniFile::Entry &e : m_ini.entries(stempel)) {
        const std::optional<int> feld = quotenFeld(e.key);
        if (!feld || gesehen[size_t(*feld)])
            continue;
        const int slot = *feld;
        // Marked before the value is checked, so a rejected first line still shuts out a later
        // line with the same key.
        gesehen[size_t(slot)] = true;
        if (slot <= 9 || slot == int(QuotenFeld::Jackpot77)) {
            const std::optional<Cent> wert = betragLesen(e.value);
            // A value that cannot be so is not known, as one that is no amount.
            if (!wert || *wert < 0 || !unplausibel(slot <= 9 ? slot : 0, *wert).isEmpty())
                continue;
            if (slot == int(QuotenFeld::Jackpot77))
                q.jackpot77 = wert;
            else
                q.quote[size_t(slot)] = wert;
        } else {
            const bool s77 = slot == int(QuotenFeld::Spiel77);
            const Zusatz art = s77 ? Zusatz::Spiel77 : Zusatz::Super6;
            (s77 ? q.spiel77 : q.super6) = zusatzZahlLesen(art, e.value).value_or(QString());
        }
    }
    return q;
}

void QuotenDatei::schreiben(const QString &stempel, const ZiehungsQuoten &q)
{
    // Unknown amounts are written empty, which replaces whatever the section held for that class.
    for (int c = 1; c <= 9; ++c)
        m_ini.writeString(stempel, quoteKey(c), q.quote[size_t(c)] ? betragWert(*q.quote[size_t(c)]) : QString());
    m_ini.writeString(stempel, spiel77Key, q.spiel77);
    m_ini.writeString(stempel, super6Key, q.super6);
    m_ini.writeString(stempel, jackpotKey, q.jackpot77 ? betragWert(*q.jackpot77) : QString());
}

void QuotenDatei::save() const
{
    if (m_unlesbar)
        throw ui::IoError::cannotWrite(m_ini.fileName());
    m_ini.save();
}

void QuotenDatei::saveAs(const QString &fileName) const { m_ini.saveAs(fileName); }

} // namespace geld
