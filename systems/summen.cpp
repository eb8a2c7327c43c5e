/*
 * Adds drawings up into prize class counts and euro balances and tests days against a period. An
 * archive line is parsed into the scratch platz, evaluated against the tickets there, and then
 * goes into Summen for the counts and GeldSummen for the money. zeileZaehlen is the step shared
 * with drawings that are no archive lines. GeldSummen remembers from drawing to drawing whose fee
 * is paid, so the order of the calls decides which drawing bears a fee.
 */
#include "systems/summen.h"

#include <algorithm>

namespace engine {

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
    // Tickets are matched by index, and the sum only grows: a drawing evaluated for fewer tickets
    // leaves the later ones as they are.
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
                                  const geld::Preise &p, const QDate &tag)
{
    const std::vector<ScheinInfo> &info = pruefer.scheine();
    if (scheine.size() < info.size())
        scheine.resize(info.size());
    if (gebuehrGezahlt.size() < info.size())
        gebuehrGezahlt.resize(info.size(), 0);
    ++ziehungen;
    // This branch returns before the fee is looked at, so a ticket's fee stays open for a later
    // drawing with euros.
    if (!geld::mitEuro(tag)) {
        // Neither the stake nor the classes of that prize plan are today's.
        ++ohneEuro;
        geld::Bilanz keine;
        keine.ziehungen = 1;
        summe.addieren(keine);
        return keine;
    }
    // Today's date is looked up once: a sum of undated drawings would ask the clock for each.
    if (!tag.isValid() && !heute.isValid())
        heute = QDate::currentDate();
    const geld::Einstellungen e = p.am(tag.isValid() ? tag : heute);
    // The fee is paid per ticket bought, not per drawing: it is added below at most once.
    geld::Einstellungen ohneGebuehr = e;
    ohneGebuehr.gebuehr = 0;
    bool bekannt = false;
    // Class 9 is left out: a drawing whose only known Quote is that of class 9 still counts in
    // ohneQuoten.
    for (int c = 1; c <= 8 && !bekannt; ++c)
        bekannt = q.quote[size_t(c)].has_value();
    if (!bekannt)
        ++ohneQuoten;
    if (!tag.isValid() && !pruefer.alleImmer())
        ++ohneDatum;
    geld::Bilanz alle;
    for (size_t i = 0; i < info.size(); ++i) {
        if (!pruefer.alleImmer() && !info[i].spieltAm(tag))
            continue;
        const systems::GwklZaehler keine{};
        geld::Bilanz b = geld::ziehungsBilanz(info[i].einsatz, i < a.scheine.size() ? a.scheine[i] : keine, q,
                                              ohneGebuehr);
        // A ticket plays from its first drawing day on, so the first drawing of a period that
        // holds that day is the first it played there. Looked for only while the fee is open.
        auto ersteHier = [&] {
            // Say the first day is 04.03. and its drawing is missing. With a period holding that
            // day, a drawing of 07.03. passes tag >= erste and takes the fee; without a period tag
            // == erste fails and no fee is charged.
            const QDate erste = info[i].ersteZiehung();
            return tag.isValid() && erste.isValid()
                   && (zeitraum ? zeitraum->enthaelt(erste) && tag >= erste : tag == erste);
        };
        if (!gebuehrGezahlt[i] && (!info[i].gueltigAb.isValid() || ersteHier())) {
            gebuehrGezahlt[i] = 1;
            geld::Bilanz gebuehr;
            gebuehr.einsatz = e.gebuehr;
            b.addieren(gebuehr);
        }
        scheine[i].addieren(b);
        alle.addieren(b);
    }
    // Set, not added up: three tickets in one drawing still make 1, and a drawing no ticket played
    // counts as well.
    alle.ziehungen = 1;
    // What the tickets together miss here is counted in drawings: two tickets without the
    // drawing's Spiel 77 number make one drawing without it, not two.
    for (int *ziehungenOhne :
         {&alle.spiel77OhneZahl, &alle.super6OhneZahl, &alle.spiel77OhneLos, &alle.super6OhneLos, &alle.ausgelassen})
        *ziehungenOhne = std::min(*ziehungenOhne, 1);
    // summe takes the capped counts, so its missing numbers can be fewer than those of the tickets
    // added together.
    summe.addieren(alle);
    return alle;
}

QString archivZeileLesen(const QString &line, ArchivZeile &out)
{
    const archive::ListLineRead r = archive::readListLine(line, archive::LineUse::Totals);
    // platz is reused from line to line, so the old drawing is cleared first. Stamp and date are
    // filled in even for a refused line; its numbers and counts are not.
    out = ArchivZeile{};
    out.stempel = r.stamp;
    out.datum = r.date;
    out.ziehung.stempel = r.stamp;
    if (!r.ok)
        return r.reason;
    std::copy(r.row.begin(), r.row.begin() + 6, out.ziehung.zahlen.begin());
    out.ziehung.superzahl = r.row[6];
    for (int c = 1; c <= 9; ++c)
        out.gespeichert[size_t(c)] = r.counts[size_t(c)];
    return {};
}

void zeileZaehlen(ZeilenSummen &z, const Pruefer &pruefer, const geld::ZiehungsQuoten &q, const geld::Preise &p,
                  ZeilenPlatz &platz)
{
    const ArchivZeile &zeile = platz.zeile;
    pruefer.auswertenAm(zeile.ziehung, zeile.datum, platz.auswertung);
    z.summen.addieren(platz.auswertung);
    // addieren returns only the balance, so whether this drawing lacked Quoten or euros is seen
    // from its counters having moved. A drawing without euros returns before the Quoten are
    // checked, so at most one of the two flags is set.
    const int ohneQuoten = z.geld.ohneQuoten;
    const int ohneEuro = z.geld.ohneEuro;
    const geld::Bilanz alle = z.geld.addieren(platz.auswertung, pruefer, q, p, zeile.datum);
    z.jeZiehung.push_back({zeile, alle, z.geld.ohneQuoten > ohneQuoten, z.geld.ohneEuro > ohneEuro});
    if (zeile.datum.isValid()) {
        if (z.erste.isNull() || zeile.datum < z.erste)
            z.erste = zeile.datum;
        if (z.letzte.isNull() || zeile.datum > z.letzte)
            z.letzte = zeile.datum;
    }
}

bool zeileAddieren(ZeilenSummen &z, const QStringList &lines, int i, const Pruefer &pruefer,
                   const geld::QuotenDatei *quoten, const geld::Preise &p, ZeilenPlatz &platz)
{
    ArchivZeile &zeile = platz.zeile;
    const QString grund = archivZeileLesen(lines[i], zeile);
    // A refused line leaves the totals untouched; only its index is kept, and the reason of the
    // first one.
    if (!grund.isEmpty()) {
        if (z.uebergangen.empty())
            z.grund = grund;
        z.uebergangen.push_back(i);
        return false;
    }
    zeileZaehlen(z, pruefer, quoten ? quoten->lesen(zeile.stempel) : geld::ZiehungsQuoten{}, p, platz);
    for (int c = 1; c <= 9; ++c)
        z.gespeichert[size_t(c)] += zeile.gespeichert[size_t(c)];
    return true;
}

ZeilenSummen zeilenSummen(const QStringList &lines, const std::vector<int> &indices, const Pruefer &pruefer,
                          const geld::QuotenDatei *quoten, const geld::Preise &p)
{
    ZeilenSummen z;
    // Gives the counts an entry for each ticket even when no line is counted; geld.scheine stays
    // empty until the first drawing.
    z.summen.auswertung.scheine.resize(pruefer.scheine().size(), systems::GwklZaehler{});
    ZeilenPlatz platz;
    for (int i : indices)
        zeileAddieren(z, lines, i, pruefer, quoten, p, platz);
    return z;
}

} // namespace engine
