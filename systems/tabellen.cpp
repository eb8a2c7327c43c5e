/*
 * Renders counts per winning class and sums in euros as fixed-width German plain text. Rows share
 * one layout: the ticket's number left-justified in 7 columns, a blank, the running number in 4,
 * two blanks, the name, then right-justified cells of equal width. Widths must be known before the
 * first line is written, so the count table takes them from a helper that callers can use too,
 * while the euro table formats its cells first and then measures them. Tickets and their results
 * are matched by position, so both lists must have the same order.
 */
#include "systems/tabellen.h"

#include "tickets/model.h"
#include "tickets/systemfacts.h"

#include <algorithm>

namespace engine {
namespace {

// Dereferences what factsOfKind returns, so the kind has to be one the facts know; the caller here
// stays within firstKind to lastKind.
QString artName(int kind) { return tickets::factText(tickets::factsOfKind(kind)->shortName); }

} // namespace

TabellenSpalten tabellenSpalten(const Auswertung &auswertung, const Pruefer &pruefer, int mindestBreite)
{
    TabellenSpalten t;
    t.breite = std::max(7, mindestBreite); // one column per class
    // Class numbers start at 1, so entry 0 is left out. Only the totals are measured, as the other
    // rows count parts of them. The extra 1 keeps a blank between columns: a total of 1234567 has
    // 7 digits and widens the column from 7 to 8.
    for (int c = 1; c <= gwklAnz; ++c)
        t.breite = std::max(t.breite, int(QString::number(auswertung.summe[size_t(c)]).size()) + 1);
    for (const ScheinInfo &s : pruefer.scheine())
        t.nameBreite = std::max(t.nameBreite, s.name.size());
    return t;
}

QString tabellenZeile(const TabellenSpalten &spalten, const QString &los, const QString &nr, const QString &name,
                      const QStringList &zellen)
{
    // The justify calls pad but do not cut, so a longer text stays whole and pushes the cells
    // after it to the right. With a name width of 6 the cells start after 7 + 1 + 4 + 2 + 6 = 20
    // characters.
    QString text = los.leftJustified(7) + QLatin1Char(' ') + nr.rightJustified(4) + QStringLiteral("  ")
                   + name.leftJustified(spalten.nameBreite);
    for (const QString &s : zellen)
        text += s.rightJustified(spalten.breite);
    // Empty cells and padded names leave blanks at the end; a line with no text at all shrinks to
    // its newline.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text + QLatin1Char('\n');
}

QString zaehlerTabelle(const Auswertung &auswertung, const Pruefer &pruefer, int mindestBreite)
{
    const std::vector<ScheinInfo> &scheine = pruefer.scheine();
    const TabellenSpalten spalten = tabellenSpalten(auswertung, pruefer, mindestBreite);
    const qsizetype nameBreite = spalten.nameBreite;
    const int breite = spalten.breite;
    auto zeile = [&](const QString &los, const QString &nr, const QString &name, const QStringList &zellen) {
        return tabellenZeile(spalten, los, nr, name, zellen);
    };
    auto zahlen = [](const systems::GwklZaehler &counts) {
        QStringList out;
        for (int c = 1; c <= gwklAnz; ++c)
            out << QString::number(counts[size_t(c)]);
        return out;
    };

    // "Gwkl 1" over "6+S" for the prize classes, "2R" and "1R" for the rest.
    QStringList kopf1;
    // Filled for the prize classes only. These come first, so the shorter list simply leaves the
    // last columns of the second header line blank.
    QStringList kopf2;
    for (int c = 1; c <= gwklAnz; ++c) {
        const systems::GwklKlasse &k = systems::gwklKlassen[size_t(c)];
        if (c <= systems::gwklPreise) {
            kopf1 << QStringLiteral("Gwkl %1").arg(c);
            kopf2 << QString::number(k.treffer) + (k.superzahl ? QStringLiteral("+S") : QString());
        } else {
            kopf1 << QString::number(k.treffer) + QLatin1Char('R');
        }
    }

    QString text;
    text += zeile(QStringLiteral("Losnr."), QStringLiteral("Nr"), QStringLiteral("Name"), kopf1);
    text += zeile(QString(), QString(), QString(), kopf2);
    // The same i picks the ticket and its counts, so auswertung.scheine needs an entry for each
    // ticket, in the order of pruefer.scheine().
    for (size_t i = 0; i < scheine.size(); ++i) {
        const ScheinInfo &s = scheine[i];
        text += zeile(s.losnummer, QString::number(s.nummer), s.name, zahlen(auswertung.scheine[i]));
    }
    // The rule repeats the fixed widths of tabellenZeile, so a change there has to be made here
    // too.
    text += QString(7 + 1 + 4 + 2 + nameBreite + breite * gwklAnz, QLatin1Char('-')) + QLatin1Char('\n');
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        if (pruefer.reihenAnz(kind) > 0)
            text += zeile(QString(), QString(), artName(kind), zahlen(auswertung.art(kind)));
    }
    text += zeile(QString(), QString(), QStringLiteral("Summe"), zahlen(auswertung.summe));
    return text;
}

QString geldTabelle(const GeldSummen &geld, const Pruefer &pruefer)
{
    const std::vector<ScheinInfo> &info = pruefer.scheine();
    qsizetype nameBreite = 6;
    for (const ScheinInfo &s : info)
        nameBreite = std::max(nameBreite, s.name.size());

    const auto betrag = geld::betragZahl;
    std::vector<QStringList> zeilen;
    const QStringList kopf = {QStringLiteral("Einsatz"), QStringLiteral("Lotto"),  QStringLiteral("Spiel 77"),
                              QStringLiteral("Super 6"), QStringLiteral("Gewinn"), QStringLiteral("Bilanz")};
    // A part that is only a least amount is marked too: its 0,00 must not read as nothing won.
    auto mindestens = [&](geld::Cent c, bool unbekannt) {
        return betrag(c) + (unbekannt ? QStringLiteral("*") : QString());
    };
    // The stake never gets a star. A single lottery is starred for its own gaps, while winnings
    // and balance are starred as soon as the Bilanz is incomplete.
    auto zellen = [&](const geld::Bilanz &b, bool spiel77, bool super6) {
        const bool offen = !b.vollstaendig();
        return QStringList{betrag(b.einsatz),
                           mindestens(b.lotto, b.reihenOhneQuote() > 0),
                           spiel77 ? mindestens(b.spiel77, b.spiel77OhneZahl > 0 || b.jackpotMindestens > 0)
                                   : QStringLiteral("-"),
                           super6 ? mindestens(b.super6, b.super6OhneZahl > 0) : QStringLiteral("-"),
                           mindestens(b.gewinn(), offen),
                           mindestens(b.saldo(), offen)};
    };
    // The sum line shows "-" for an extra lottery only if no ticket plays it, so the flags are
    // gathered over the tickets.
    bool spielt77 = false;
    bool spielt6 = false;
    for (size_t i = 0; i < info.size(); ++i) {
        spielt77 = spielt77 || info[i].einsatz.spiel77;
        spielt6 = spielt6 || info[i].einsatz.super6;
        // A ticket without an entry in geld.scheine gets a default Bilanz, so that zeilen keeps
        // one row per ticket and can be indexed like info below.
        const geld::Bilanz b = i < geld.scheine.size() ? geld.scheine[i] : geld::Bilanz{};
        zeilen.push_back(zellen(b, info[i].einsatz.spiel77, info[i].einsatz.super6));
    }
    const QStringList summe = zellen(geld.summe, spielt77, spielt6);

    // The header "Spiel 77" has 8 characters, so 9 leaves it one blank. Cells get at least two: a
    // cell of 9 characters, star included, widens the columns to 11.
    qsizetype breite = 9;
    for (const QStringList &z : zeilen)
        for (const QString &c : z)
            breite = std::max(breite, c.size() + 2);
    for (const QString &c : summe)
        breite = std::max(breite, c.size() + 2);

    // Uses the fixed columns of tabellenZeile, but with the name and cell widths measured in this
    // function.
    auto zeile = [&](const QString &los, const QString &nr, const QString &name, const QStringList &z) {
        QString text = los.leftJustified(7) + QLatin1Char(' ') + nr.rightJustified(4) + QStringLiteral("  ")
                       + name.leftJustified(nameBreite);
        for (const QString &c : z)
            text += c.rightJustified(breite);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text + QLatin1Char('\n');
    };

    QString text = QStringLiteral("Einsatz und Gewinn in Euro\n");
    text += zeile(QStringLiteral("Losnr."), QStringLiteral("Nr"), QStringLiteral("Name"), kopf);
    for (size_t i = 0; i < info.size(); ++i)
        text += zeile(info[i].losnummer, QString::number(info[i].nummer), info[i].name, zeilen[i]);
    // With the least widths and the 6 columns of kopf this is 14 + 6 + 9 * 6 = 74 dashes.
    text += QString(7 + 1 + 4 + 2 + nameBreite + breite * kopf.size(), QLatin1Char('-')) + QLatin1Char('\n');
    text += zeile(QString(), QString(), QStringLiteral("Summe"), summe);

    QStringList fussnoten;
    // Stops at the shorter list, so a ticket that was given the default Bilanz above gets no
    // footnote.
    for (size_t i = 0; i < info.size() && i < geld.scheine.size(); ++i)
        if (!geld.scheine[i].vollstaendig())
            fussnoten << QStringLiteral("* Schein %1: ").arg(info[i].nummer) + geld::unbekanntText(geld.scheine[i]);
    if (!fussnoten.isEmpty())
        text += QStringLiteral("* Nur Mindestbeträge:\n") + fussnoten.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (geld.ohneQuoten > 0)
        text += (geld.ohneQuoten == 1
                     ? QStringLiteral("Für 1 Ziehung sind keine Quoten bekannt")
                     : QStringLiteral("Für %1 Ziehungen sind keine Quoten bekannt").arg(geld.ohneQuoten))
                + QStringLiteral(" (Gewinnklasse 9 zählt mit ihrer festen Quote).\n");
    return text;
}

} // namespace engine
