#include "geld/quoten.h"

#include "ui/errors.h"

#include <QFileInfo>

namespace geld {

namespace {

const QString spiel77Key = QStringLiteral("spiel77");
const QString super6Key = QStringLiteral("super6");
const QString jackpotKey = QStringLiteral("spiel77-jackpot");

} // namespace

QString quoteKey(int c) { return QStringLiteral("q%1").arg(c); }

QString quotenDateiFuer(const QString &archivDatei)
{
    const QFileInfo info(archivDatei);
    const QString name = info.fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    const QString stamm = punkt > 0 ? name.left(punkt) : name;
    const QString ordner = archivDatei.left(archivDatei.size() - name.size());
    return ordner + stamm + QStringLiteral(".quoten");
}

QuotenDatei::QuotenDatei(const QString &fileName) { load(fileName); }

bool QuotenDatei::load(const QString &fileName)
{
    const bool ok = m_ini.load(fileName);
    m_unlesbar = !ok && QFileInfo::exists(fileName);
    return !m_unlesbar;
}

ZiehungsQuoten QuotenDatei::lesen(const QString &stempel) const
{
    ZiehungsQuoten q;
    if (!m_ini.hasSection(stempel))
        return q;
    for (int c = 1; c <= 9; ++c) {
        const std::optional<Cent> wert = betragLesen(m_ini.readString(stempel, quoteKey(c), QString()));
        if (wert && *wert >= 0)
            q.quote[size_t(c)] = wert;
    }
    q.spiel77 = zusatzZahlLesen(Zusatz::Spiel77, m_ini.readString(stempel, spiel77Key, QString())).value_or(QString());
    q.super6 = zusatzZahlLesen(Zusatz::Super6, m_ini.readString(stempel, super6Key, QString())).value_or(QString());
    const std::optional<Cent> jackpot = betragLesen(m_ini.readString(stempel, jackpotKey, QString()));
    if (jackpot && *jackpot >= 0)
        q.jackpot77 = jackpot;
    return q;
}

void QuotenDatei::schreiben(const QString &stempel, const ZiehungsQuoten &q)
{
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
