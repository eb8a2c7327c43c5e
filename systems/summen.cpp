#include "systems/summen.h"

#include "archive/archivfile.h"
#include "ui/integers.h"

#include <algorithm>

namespace engine {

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

geld::Bilanz GeldSummen::addieren(const Auswertung &a, const Pruefer &pruefer, const geld::ZiehungsQuoten &q,
                                  const geld::Einstellungen &e)
{
    const std::vector<ScheinInfo> &info = pruefer.scheine();
    if (scheine.size() < info.size())
        scheine.resize(info.size());
    ++ziehungen;
    bool bekannt = false;
    for (int c = 1; c <= 8 && !bekannt; ++c)
        bekannt = q.quote[size_t(c)].has_value();
    if (!bekannt)
        ++ohneQuoten;
    geld::Bilanz alle;
    for (size_t i = 0; i < info.size(); ++i) {
        const systems::GwklZaehler keine{};
        const geld::Bilanz b = geld::ziehungsBilanz(info[i].einsatz, i < a.scheine.size() ? a.scheine[i] : keine, q, e);
        scheine[i].addieren(b);
        alle.addieren(b);
    }
    alle.ziehungen = 1;
    summe.addieren(alle);
    return alle;
}

namespace {

// The words of a text between blanks (a regular expression would take most of the time of
// reading a line).
std::vector<QStringView> woerter(QStringView text)
{
    std::vector<QStringView> out;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        const qsizetype begin = i;
        while (i < text.size() && !text[i].isSpace())
            ++i;
        if (i > begin)
            out.push_back(text.mid(begin, i - begin));
    }
    return out;
}

} // namespace

QString archivZeileLesen(const QString &line, ArchivZeile &out)
{
    const archive::ListLineParts parts = archive::splitListLine(line);
    out = ArchivZeile{};
    out.stempel = parts.stamp;
    out.datum = stempelDatum(parts.stamp);
    out.ziehung.stempel = parts.stamp;
    const std::vector<QStringView> tokens = woerter(parts.value);
    if (tokens.size() < 7)
        return QStringLiteral("%1 statt 7 Zahlen").arg(tokens.size());
    for (size_t i = 0; i < 7; ++i) {
        const std::optional<int> zahl = ui::decimalInt(tokens[i]);
        if (!zahl)
            return QStringLiteral("'%1' ist keine Zahl").arg(tokens[i]);
        if (i < 6) {
            if (*zahl < 1 || *zahl > 49)
                return QStringLiteral("Zahl %1 liegt nicht im Bereich 1..49").arg(*zahl);
            const auto begin = out.ziehung.zahlen.begin();
            if (std::find(begin, begin + qsizetype(i), *zahl) != begin + qsizetype(i))
                return QStringLiteral("Zahl %1 ist doppelt").arg(*zahl);
            out.ziehung.zahlen[i] = *zahl;
        } else {
            if (*zahl < 0 || *zahl > 9)
                return QStringLiteral("Superzahl %1 liegt nicht im Bereich 0..9").arg(*zahl);
            out.ziehung.superzahl = *zahl;
        }
    }
    // The counts stand in columns of four; a count of four digits touches the one before
    // it, so a value of the normal form is read by its columns.
    std::vector<QStringView> counts;
    const QStringView v = parts.value;
    if (v.size() == 58 && woerter(v.left(22)).size() == 7) {
        for (int i = 0; i < 9; ++i)
            counts.push_back(v.mid(22 + 4 * i, 4).trimmed());
    } else {
        counts.assign(tokens.begin() + 7, tokens.end());
    }
    if (counts.size() != 9)
        return QStringLiteral("%1 statt 9 Gewinnklassen").arg(counts.size());
    for (int i = 0; i < 9; ++i) {
        const std::optional<int> n = ui::decimalInt(counts[size_t(i)]);
        if (!n || *n < 0)
            return QStringLiteral("Gewinnklasse %1: '%2' ist keine Anzahl").arg(9 - i).arg(counts[size_t(i)]);
        out.gespeichert[size_t(9 - i)] = *n;
    }
    return {};
}

ZeilenSummen zeilenSummen(const QStringList &lines, const std::vector<int> &indices, const Pruefer &pruefer,
                          const geld::QuotenDatei *quoten, const geld::Einstellungen &e)
{
    ZeilenSummen z;
    z.summen.auswertung.scheine.resize(pruefer.scheine().size(), systems::GwklZaehler{});
    Auswertung a;
    ArchivZeile zeile;
    for (int i : indices) {
        const QString grund = archivZeileLesen(lines[i], zeile);
        if (!grund.isEmpty()) {
            if (z.uebergangen.empty())
                z.grund = grund;
            z.uebergangen.push_back(i);
            continue;
        }
        pruefer.auswerten(zeile.ziehung, a);
        z.summen.addieren(a);
        const int ohneQuoten = z.geld.ohneQuoten;
        const geld::Bilanz alle = z.geld.addieren(a, pruefer,
                                                  quoten ? quoten->lesen(zeile.stempel) : geld::ZiehungsQuoten{}, e);
        z.jeZiehung.push_back({zeile, alle, z.geld.ohneQuoten > ohneQuoten});
        for (int c = 1; c <= 9; ++c)
            z.gespeichert[size_t(c)] += zeile.gespeichert[size_t(c)];
        if (zeile.datum.isValid()) {
            if (z.erste.isNull() || zeile.datum < z.erste)
                z.erste = zeile.datum;
            if (z.letzte.isNull() || zeile.datum > z.letzte)
                z.letzte = zeile.datum;
        }
    }
    return z;
}

} // namespace engine
