/*
 * Builds two German plain-text tables in fixed-width columns: the counts per prize class and the
 * euros staked and won. The counts come about in two ways that must keep the same columns:
 * tabellenSpalten and tabellenZeile give a caller widths and single lines, while ZaehlerZeilen
 * copies a ready table of zeros and writes the digits into it. Its constructor fixes the line
 * heads, breiteSetzen lays out what depends on the column width, and anhaengen fills in one result
 * after another. geldTabelle takes its cells from geldZellen, measures them, and only then writes
 * its lines, with those of geldFussnoten at the end.
 */
#include "systems/tabellen.h"

#include "tickets/model.h"
#include "tickets/systemfacts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

namespace engine {
namespace {

QString artName(int kind) { return tickets::factText(tickets::factsOfKind(kind)->shortName); }

} // namespace

TabellenSpalten tabellenSpalten(const Auswertung &auswertung, const Pruefer &pruefer, int mindestBreite)
{
    TabellenSpalten t;
    // Seven holds "Gwkl 1" with one blank before it.
    t.breite = std::max(7, mindestBreite); // one column per class
    // The extra character is the blank that parts neighbouring columns: a total of 1234567 has
    // seven digits and widens the columns to 8.
    for (int c = 1; c <= gwklAnz; ++c)
        t.breite = std::max(t.breite, int(QString::number(auswertung.summe[size_t(c)]).size()) + 1);
    for (const ScheinInfo &s : pruefer.scheine())
        t.nameBreite = std::max(t.nameBreite, s.name.size());
    return t;
}

QString tabellenZeile(const TabellenSpalten &spalten, const QString &los, const QString &nr, const QString &name,
                      const QStringList &zellen)
{
    // The name starts after 7 + 1 + 4 + 2 = 14 characters. The heads in ZaehlerZeilen and the
    // rule's length rest on the same sum, so a change here must be made there too. leftJustified
    // and rightJustified don't cut: a longer text pushes the rest of its line to the right.
    QString text = los.leftJustified(7) + QLatin1Char(' ') + nr.rightJustified(4) + QStringLiteral("  ")
                   + name.leftJustified(spalten.nameBreite);
    for (const QString &s : zellen)
        text += s.rightJustified(spalten.breite);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text + QLatin1Char('\n');
}

namespace {

// "Gwkl 1" over "6+S" for the prize classes, "2R" and "1R" for the rest.
std::pair<QStringList, QStringList> kopfZellen()
{
    // The second list is shorter than the first, as the classes after gwklPreise have no entry in
    // it. It is still aligned, because those classes come last.
    QStringList kopf1;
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
    return {kopf1, kopf2};
}

// Widths must be settled before this conversion: "ü" is one character in a QString but two bytes
// here.
std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// 0..999 right-aligned in three characters.
const std::array<std::array<char, 3>, 1000> rechtsBuendig = [] {
    // 7 becomes two blanks and "7", 42 one blank and "42". The tests look at the whole number, not
    // at the digit, so the inner zero of 305 is written as 0 and not as a blank.
    std::array<std::array<char, 3>, 1000> t{};
    for (int i = 0; i < 1000; ++i)
        t[size_t(i)] = {i >= 100 ? char('0' + i / 100) : ' ', i >= 10 ? char('0' + i / 10 % 10) : ' ',
                        char('0' + i % 10)};
    return t;
}();

// Counts a minus sign as well, as the size of QString::number does, so both ways arrive at the
// same column width.
int stellen(int zahl)
{
    char text[16];
    return int(std::to_chars(text, text + sizeof text, zahl).ptr - text);
}

} // namespace

// Names, numbers and the choice of kinds are read from the Pruefer here and kept as text;
// anhaengen doesn't look at them again. m_breite stays 0, so the first anhaengen always lays the
// table out.
ZaehlerZeilen::ZaehlerZeilen(const Pruefer &pruefer, int mindestBreite)
    : m_pruefer(pruefer), m_mindestBreite(mindestBreite)
{
    for (const ScheinInfo &s : pruefer.scheine())
        m_nameBreite = std::max(m_nameBreite, s.name.size());
    // The cells start right after the name column; tabellenZeile lays these out alike.
    auto kopf = [&](const QString &los, const QString &nr, const QString &name) {
        return utf8(los.leftJustified(7) + QLatin1Char(' ') + nr.rightJustified(4) + QStringLiteral("  ")
                    + name.leftJustified(m_nameBreite));
    };
    for (const ScheinInfo &s : pruefer.scheine())
        m_scheinKopf.push_back(kopf(s.losnummer, QString::number(s.nummer), s.name));
    // A kind without rows gets an empty text instead of being left out, so that kind - firstKind
    // remains the index of its head.
    for (int kind = firstKind; kind <= lastKind; ++kind)
        m_artKopf.push_back(pruefer.reihenAnz(kind) > 0 ? kopf(QString(), QString(), artName(kind)) : std::string());
    m_summeKopf = kopf(QString(), QString(), QStringLiteral("Summe"));
}

void ZaehlerZeilen::breiteSetzen(int breite)
{
    m_breite = breite;
    m_hoechste = 1;
    // One character of the cell is kept for the blank: width 7 gives 10^6 - 1 = 999999. The loop
    // ends once the power is beyond int, at 10^10 for a 32-bit int, so a very wide column can't
    // overflow it.
    for (int i = 1; i < breite && m_hoechste <= std::numeric_limits<int>::max(); ++i)
        m_hoechste *= 10;
    m_hoechste -= 1;
    TabellenSpalten spalten;
    spalten.nameBreite = m_nameBreite;
    spalten.breite = breite;
    const auto [kopf1, kopf2] = kopfZellen();
    m_kopfzeilen = utf8(
        tabellenZeile(spalten, QStringLiteral("Losnr."), QStringLiteral("Nr"), QStringLiteral("Name"), kopf1)
        + tabellenZeile(spalten, QString(), QString(), QString(), kopf2));
    m_linie.assign(size_t(7 + 1 + 4 + 2 + m_nameBreite + breite * gwklAnz), '-');
    m_linie += '\n';
    m_nullen.assign(size_t(breite * gwklAnz), ' ');
    // The last character of cell c: with width 7 these are the places 6, 13, 20 and so on.
    for (int c = 1; c <= gwklAnz; ++c)
        m_nullen[size_t(c * breite - 1)] = '0';

    m_nullTabelle = m_kopfzeilen;
    m_zellen.clear();
    // Notes where the cells start as a byte offset, since the string may move in memory while it
    // grows. The offsets are stored in the order tickets, kinds with rows, sum, and anhaengen must
    // use them in just that order.
    auto nullZeile = [&](const std::string &kopf) {
        m_nullTabelle += kopf;
        m_zellen.push_back(m_nullTabelle.size());
        m_nullTabelle += m_nullen;
        m_nullTabelle += '\n';
    };
    for (const std::string &kopf : m_scheinKopf)
        nullZeile(kopf);
    m_nullTabelle += m_linie;
    for (const std::string &kopf : m_artKopf)
        if (!kopf.empty())
            nullZeile(kopf);
    nullZeile(m_summeKopf);
}

// Writes the counts over the zeros of one line; false when one does not fit its cell.
bool ZaehlerZeilen::eintragen(char *zellen, const systems::GwklZaehler &counts) const
{
    // A zero is skipped because it already stands in the copied table. When a later cell doesn't
    // fit, the earlier ones of the line are already written, so after false the caller has to
    // discard the table.
    for (int c = 1; c <= gwklAnz; ++c) {
        const int zahl = counts[size_t(c)];
        if (zahl == 0)
            continue;
        char *p = zellen + c * m_breite; // after the cell
        if (zahl > 0 && zahl < 1000) {   // three characters of a cell of at least 7
            std::memcpy(p - 3, rechtsBuendig[size_t(zahl)].data(), 3);
            continue;
        }
        if (zahl < 0 || zahl > m_hoechste)
            return false;
        // Writes from the last digit to the left, over the zero first: 1234 in a cell of 7 leaves
        // three blanks before it. The limit checked above keeps the cell's first character blank.
        for (unsigned v = unsigned(zahl); v > 0; v /= 10)
            *--p = char('0' + v % 10);
    }
    return true;
}

void ZaehlerZeilen::zeile(std::string &out, const std::string &kopf, const systems::GwklZaehler &counts) const
{
    out += kopf;
    for (int c = 1; c <= gwklAnz; ++c) {
        const std::string zelle = std::to_string(counts[size_t(c)]);
        // A count as wide as the column or wider gets no padding and is written in full, which
        // shifts the rest of its line: 12345678 in a column of 7 takes eight characters.
        if (zelle.size() < size_t(m_breite))
            out.append(size_t(m_breite) - zelle.size(), ' ');
        out += zelle;
    }
    out += '\n';
}

// auswertung must come from the same tickets in the same order as the constructor's Pruefer:
// scheine[i] is put behind head i without a check of its size.
void ZaehlerZeilen::anhaengen(std::string &out, const Auswertung &auswertung)
{
    int breite = std::max(7, m_mindestBreite);
    for (int c = 1; c <= gwklAnz; ++c)
        breite = std::max(breite, stellen(auswertung.summe[size_t(c)]) + 1);
    // The layout is redone for a narrower table too, so tables appended one after another can
    // differ in width.
    if (breite != m_breite)
        breiteSetzen(breite);

    // Earlier content of the buffer stays in front of this table, and the fallback below cuts back
    // to this place.
    const size_t anfang = out.size();
    out += m_nullTabelle;
    // Taken after the append, which may move the buffer; nothing may change the length of out
    // while this pointer is in use.
    char *tabelle = out.data() + anfang;
    bool passt = true;
    size_t z = 0;
    for (size_t i = 0; i < m_scheinKopf.size() && passt; ++i)
        passt = eintragen(tabelle + m_zellen[z++], auswertung.scheine[i]);
    for (int kind = firstKind; kind <= lastKind && passt; ++kind)
        if (!m_artKopf[size_t(kind - firstKind)].empty())
            passt = eintragen(tabelle + m_zellen[z++], auswertung.art(kind));
    // z now stands at the last offset, that of the sum line. This holds only if every line before
    // it fitted, hence the test of passt first.
    if (passt && eintragen(tabelle + m_zellen[z], auswertung.summe))
        return;

    // A count wider than its column (a ticket's above the total, or below 0): cell by cell,
    // padded as tabellenZeile pads.
    out.resize(anfang);
    out += m_kopfzeilen;
    for (size_t i = 0; i < m_scheinKopf.size(); ++i)
        zeile(out, m_scheinKopf[i], auswertung.scheine[i]);
    out += m_linie;
    for (int kind = firstKind; kind <= lastKind; ++kind)
        if (!m_artKopf[size_t(kind - firstKind)].empty())
            zeile(out, m_artKopf[size_t(kind - firstKind)], auswertung.art(kind));
    zeile(out, m_summeKopf, auswertung.summe);
}

QString zaehlerTabelle(const Auswertung &auswertung, const Pruefer &pruefer, int mindestBreite)
{
    std::string text;
    ZaehlerZeilen(pruefer, mindestBreite).anhaengen(text, auswertung);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList geldZellen(const geld::Bilanz &b, bool spiel77, bool super6)
{
    const auto betrag = geld::betragZahl;
    // A part that is only a least amount is marked too: its 0,00 must not read as nothing won.
    auto mindestens = [&](geld::Cent c, bool unbekannt) {
        return betrag(c) + (unbekannt ? QStringLiteral("*") : QString());
    };
    // One open part is enough to mark both the winnings and the balance, as both include it.
    const bool offen = !b.vollstaendig();
    // A "-" means the lottery isn't played, unlike an amount of zero for one that is.
    return QStringList{betrag(b.einsatz),
                       mindestens(b.lotto, b.lottoMindestens()),
                       spiel77 ? mindestens(b.spiel77, b.spiel77Mindestens()) : QStringLiteral("-"),
                       super6 ? mindestens(b.super6, b.super6Mindestens()) : QStringLiteral("-"),
                       mindestens(b.gewinn(), offen),
                       mindestens(b.saldo(), offen)};
}

QStringList geldFussnoten(const GeldSummen &geld, const Pruefer &pruefer)
{
    const std::vector<ScheinInfo> &info = pruefer.scheine();
    QStringList lines;
    QStringList fussnoten;
    // The text from unbekanntText is added after arg, so a percent sign in it could not be taken
    // for a placeholder. The notes are gathered first because their heading is written only when
    // there is one.
    for (size_t i = 0; i < info.size() && i < geld.scheine.size(); ++i)
        if (!geld.scheine[i].vollstaendig())
            fussnoten << QStringLiteral("* Schein %1: ").arg(info[i].nummer) + geld::unbekanntText(geld.scheine[i]);
    if (!fussnoten.isEmpty())
        lines << QStringLiteral("* Nur Mindestbeträge:") << fussnoten;
    if (geld.ohneQuoten > 0)
        lines << (geld.ohneQuoten == 1
                      ? QStringLiteral("Für 1 Ziehung sind keine Quoten bekannt")
                      : QStringLiteral("Für %1 Ziehungen sind keine Quoten bekannt").arg(geld.ohneQuoten))
                     + QStringLiteral(" (Gewinnklasse 9 zählt mit ihrer festen Quote).");
    if (geld.ohneDatum > 0)
        lines << (geld.ohneDatum == 1 ? QStringLiteral("1 Ziehung ohne Datum")
                                      : QStringLiteral("%1 Ziehungen ohne Datum").arg(geld.ohneDatum))
                     + QStringLiteral(": Scheine mit ziehungstage, gueltig-ab oder gueltig-bis dort nicht gezählt.");
    if (geld.ohneEuro > 0)
        lines << QStringLiteral("vor dem %1: anderer Gewinnplan, ohne Euro")
                     .arg(geld::euroAb().toString(QStringLiteral("dd.MM.yyyy")))
              << (geld.ohneEuro == 1 ? QStringLiteral("(1 Ziehung ohne Einsatz und Gewinn)")
                                     : QStringLiteral("(%1 Ziehungen ohne Einsatz und Gewinn)").arg(geld.ohneEuro));
    return lines;
}

QString geldTabelle(const GeldSummen &geld, const Pruefer &pruefer)
{
    const std::vector<ScheinInfo> &info = pruefer.scheine();
    qsizetype nameBreite = 6;
    for (const ScheinInfo &s : info)
        nameBreite = std::max(nameBreite, s.name.size());

    std::vector<QStringList> zeilen;
    const QStringList kopf = {QStringLiteral("Einsatz"), QStringLiteral("Lotto"),  QStringLiteral("Spiel 77"),
                              QStringLiteral("Super 6"), QStringLiteral("Gewinn"), QStringLiteral("Bilanz")};
    // The sum line shows an amount for a lottery as soon as one ticket plays it, and "-" only if
    // none does.
    bool spielt77 = false;
    bool spielt6 = false;
    for (size_t i = 0; i < info.size(); ++i) {
        spielt77 = spielt77 || info[i].einsatz.spiel77;
        spielt6 = spielt6 || info[i].einsatz.super6;
        // A ticket without an entry in geld.scheine still gets its line, from a default Bilanz, so
        // that zeilen keeps one entry per ticket.
        const geld::Bilanz b = i < geld.scheine.size() ? geld.scheine[i] : geld::Bilanz{};
        zeilen.push_back(geldZellen(b, info[i].einsatz.spiel77, info[i].einsatz.super6));
    }
    const QStringList summe = geldZellen(geld.summe, spielt77, spielt6);

    // All six columns share one width. Nine holds the longest heading, "Spiel 77", with a blank; a
    // cell of 10 characters, its "*" included, widens them to 12.
    qsizetype breite = 9;
    for (const QStringList &z : zeilen)
        for (const QString &c : z)
            breite = std::max(breite, c.size() + 2);
    for (const QString &c : summe)
        breite = std::max(breite, c.size() + 2);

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
    // With the least widths this is 14 + 6 + 6 * 9 = 74 dashes.
    text += QString(7 + 1 + 4 + 2 + nameBreite + breite * kopf.size(), QLatin1Char('-')) + QLatin1Char('\n');
    text += zeile(QString(), QString(), QStringLiteral("Summe"), summe);
    for (const QString &line : geldFussnoten(geld, pruefer))
        text += line + QLatin1Char('\n');
    return text;
}

} // namespace engine
