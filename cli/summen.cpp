#include "cli/summen.h"

namespace cli {

QDate stempelDatum(const QString &stempel)
{
    if (stempel.size() < 10 || (stempel.size() > 10 && stempel.at(10) != QLatin1Char('-')))
        return {};
    return QDate::fromString(stempel.left(10), QStringLiteral("dd.MM.yyyy"));
}

QDate datumLesen(const QString &text)
{
    const QString t = text.trimmed();
    // QDate's "d" and "M" take one digit or two, so 1.3.2026 and 01.03.2026 both read.
    QDate tag = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    if (!tag.isValid())
        tag = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return tag.isValid() ? tag : QDate();
}

bool Zeitraum::enthaelt(const QDate &tag) const
{
    if (offen())
        return true;
    if (!tag.isValid())
        return false;
    return (von.isNull() || tag >= von) && (bis.isNull() || tag <= bis);
}

QString Zeitraum::text() const
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    if (!von.isNull() && !bis.isNull())
        return QStringLiteral(" vom %1 bis %2").arg(von.toString(format), bis.toString(format));
    if (!von.isNull())
        return QStringLiteral(" ab %1").arg(von.toString(format));
    if (!bis.isNull())
        return QStringLiteral(" bis %1").arg(bis.toString(format));
    return {};
}

void Summen::addieren(const Auswertung &a)
{
    ++ziehungen;
    Auswertung &s = auswertung;
    if (s.scheine.size() < a.scheine.size())
        s.scheine.resize(a.scheine.size(), systems::GwklZaehler{});
    for (size_t i = 0; i < a.scheine.size(); ++i)
        for (size_t c = 0; c < a.scheine[i].size(); ++c)
            s.scheine[i][c] += a.scheine[i][c];
    for (size_t k = 0; k < a.arten.size(); ++k)
        for (size_t c = 0; c < a.arten[k].size(); ++c)
            s.arten[k][c] += a.arten[k][c];
    for (size_t c = 0; c < a.summe.size(); ++c)
        s.summe[c] += a.summe[c];
}

QString summenTabelle(const Summen &summen, const Zeitraum &zeitraum, const Pruefer &pruefer)
{
    Auswertung a = summen.auswertung;
    a.scheine.resize(pruefer.scheine().size(), systems::GwklZaehler{}); // no drawing: all 0
    const QString anzahl = summen.ziehungen == 1 ? QStringLiteral("1 Ziehung")
                                                 : QStringLiteral("%1 Ziehungen").arg(summen.ziehungen);
    return QStringLiteral("Summe über ") + anzahl + zeitraum.text() + QLatin1Char('\n') + zaehlerTabelle(a, pruefer);
}

} // namespace cli
