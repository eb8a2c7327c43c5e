/*
 * Writes the totals as CSV and reads CSV files of drawings to be summed. For output, geldFelder
 * turns a balance into nine fields, each table puts its own columns around them, and zeile quotes,
 * joins and encodes the line; the header lists must keep the same order as the fields. For input,
 * CsvSummenLeser collects the file piece by piece through lesen until it returns true, then
 * ergebnis sorts out repeats, and ziehungAddieren takes one drawing at a time into the totals.
 */
#include "systems/summencsv.h"

#include "geld/geld.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

const QString ja = QStringLiteral("ja");
const QString nein = QStringLiteral("nein");

QString feld(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair goes on, or that pair would be doubled too:
    // Los "A" becomes "Los ""A""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void zeile(QByteArray &out, const QStringList &felder)
{
    QString text;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(';');
        text += feld(felder[i]);
    }
    out += text.toUtf8();
    out += "\r\n";
}

// Einsatz .. Unbekannt of one balance; a lottery nobody plays there is an empty field.
QStringList geldFelder(const geld::Bilanz &b, bool spiel77, bool super6)
{
    const bool vollstaendig = b.vollstaendig();
    QStringList mindestens;
    if (b.lottoMindestens())
        mindestens << QStringLiteral("Lotto");
    // A lottery's name goes in only when its column is filled, so Mindestbetrag does not name an
    // empty field.
    if (spiel77 && b.spiel77Mindestens())
        mindestens << QStringLiteral("Spiel 77");
    if (super6 && b.super6Mindestens())
        mindestens << QStringLiteral("Super 6");
    if (!vollstaendig) {
        // A sum held at its bound is a least amount in every figure, the stake too.
        if (b.ueberlauf)
            mindestens.prepend(QStringLiteral("Einsatz"));
        mindestens << QStringLiteral("Gewinn") << QStringLiteral("Bilanz");
    }
    // Six amounts in the order of geldKopf, then three fields in that of offenKopf;
    // summenCsvJeZiehung relies on Vollständig standing at index 6.
    return {geld::betragWert(b.einsatz),
            geld::betragWert(b.lotto),
            spiel77 ? geld::betragWert(b.spiel77) : QString(),
            super6 ? geld::betragWert(b.super6) : QString(),
            geld::betragWert(b.gewinn()),
            geld::betragWert(b.saldo()),
            vollstaendig ? ja : nein,
            mindestens.join(QStringLiteral(", ")),
            vollstaendig ? QString() : geld::unbekanntText(b)};
}

const QStringList geldKopf = {QStringLiteral("Einsatz"), QStringLiteral("Lotto"),  QStringLiteral("Spiel 77"),
                              QStringLiteral("Super 6"), QStringLiteral("Gewinn"), QStringLiteral("Bilanz")};
const QStringList offenKopf = {QStringLiteral("Vollständig"), QStringLiteral("Mindestbetrag"),
                               QStringLiteral("Unbekannt")};

// The drawings of another prize plan, which carry no euros, named in the field Unbekannt.
void ohneEuroNennen(QStringList &felder, int ohneEuro)
{
    if (ohneEuro <= 0)
        return;
    // Unbekannt has to be the last field when this is called. Text already there is kept and the
    // sentence added behind a semicolon, which makes feld put the field in quotes.
    QString &text = felder.last();
    const QString satz =
        ohneEuro == 1
            ? QStringLiteral("vor dem 04.05.2013: anderer Gewinnplan, ohne Euro (1 Ziehung)")
            : QStringLiteral("vor dem 04.05.2013: anderer Gewinnplan, ohne Euro (%1 Ziehungen)").arg(ohneEuro);
    text = text.isEmpty() ? satz : text + QStringLiteral("; ") + satz;
}

} // namespace

QByteArray summenCsvJeSchein(const ZeilenSummen &z, const Pruefer &p)
{
    const std::vector<ScheinInfo> &info = p.scheine();
    QByteArray out;
    zeile(out, QStringList{QStringLiteral("Losnr."), QStringLiteral("Nr"), QStringLiteral("Name"),
                           QStringLiteral("Ziehungen")}
                   + geldKopf + offenKopf);
    bool spielt77 = false;
    bool spielt6 = false;
    for (size_t i = 0; i < info.size(); ++i) {
        const ScheinInfo &s = info[i];
        spielt77 = spielt77 || s.einsatz.spiel77;
        spielt6 = spielt6 || s.einsatz.super6;
        // With no drawing counted geld.scheine is still empty, and each ticket gets a line from an
        // empty balance.
        const geld::Bilanz b = i < z.geld.scheine.size() ? z.geld.scheine[i] : geld::Bilanz{};
        zeile(out, QStringList{s.losnummer, QString::number(s.nummer), s.name, QString::number(b.ziehungen)}
                       + geldFelder(b, s.einsatz.spiel77, s.einsatz.super6));
    }
    QStringList summe = geldFelder(z.geld.summe, spielt77, spielt6);
    ohneEuroNennen(summe, z.geld.ohneEuro);
    // The number of drawings is not the column added up: two tickets in the same five drawings
    // give 5, not 10. Drawings without euros count here too, though in no ticket's line.
    zeile(out,
          QStringList{QString(), QString(), QStringLiteral("Summe"), QString::number(z.geld.summe.ziehungen)} + summe);
    return out;
}

QByteArray summenCsvJeZiehung(const ZeilenSummen &z)
{
    // Without the tickets it cannot tell who plays Spiel 77 or Super 6: the columns show
    // what was won there, 0,00 when nobody plays them.
    geld::Bilanz summe;
    for (const ZeilenSummen::Ziehungsgeld &d : z.jeZiehung)
        summe.addieren(d.alle);

    QByteArray out;
    zeile(out, QStringList{QStringLiteral("Datum"), QStringLiteral("Zahlen"), QStringLiteral("Superzahl")} + geldKopf
                   + QStringList{QStringLiteral("Quoten")} + offenKopf);
    for (const ZeilenSummen::Ziehungsgeld &d : z.jeZiehung) {
        const Ziehung &w = d.zeile.ziehung;
        QStringList zahlen;
        for (int n : w.zahlen)
            zahlen << QString::number(n);
        QStringList felder = geldFelder(d.alle, true, true);
        // Quoten goes behind Bilanz, the field at index 5, and before Vollständig, as in the
        // header. Unbekannt stays last, as ohneEuroNennen needs it.
        felder.insert(6, d.ohneQuoten ? nein : ja);
        ohneEuroNennen(felder, d.ohneEuro ? 1 : 0);
        zeile(out,
              QStringList{d.zeile.datum.isValid() ? d.zeile.datum.toString(QStringLiteral("dd.MM.yyyy"))
                                                  : d.zeile.stempel,
                          zahlen.join(QLatin1Char(' ')), w.superzahl >= 0 ? QString::number(w.superzahl) : QString()}
                  + felder);
    }
    QStringList felder = geldFelder(summe, true, true);
    felder.insert(6, QString());
    ohneEuroNennen(felder, z.geld.ohneEuro);
    zeile(out, QStringList{QStringLiteral("Summe"), QString(), QString()} + felder);
    return out;
}

Ziehung csvZiehung(const archive::CsvZiehung &c)
{
    Ziehung z;
    z.zahlen = c.zahlen;
    z.superzahl = c.superzahl;
    z.datum = c.datum;
    z.quoten = c.quoten;
    return z;
}

archive::CsvFehler doppelteZiehung(const archive::CsvZiehung &c)
{
    return {c.zeile, QStringLiteral("doppelte Ziehung vom ") + c.datum.toString(QStringLiteral("dd.MM.yyyy"))};
}

void ziehungAddieren(ZeilenSummen &z, const Ziehung &ziehung, const Pruefer &pruefer, const geld::Preise &e,
                     ZeilenPlatz &platz)
{
    ArchivZeile &zeile = platz.zeile;
    // Clears the stored counts and what the drawing before left behind. ziehung must not refer to
    // platz.zeile.ziehung, which is emptied here before it is copied.
    zeile = ArchivZeile{};
    zeile.stempel = ziehung.stempel;
    zeile.datum = ziehung.datum.isValid() ? ziehung.datum : stempelDatum(ziehung.stempel);
    zeile.ziehung = ziehung;
    zeileZaehlen(z, pruefer, ziehung.quoten, e, platz);
}

CsvSummenLeser::CsvSummenLeser(const QByteArray &bytes) : m_bytes(bytes)
{
    if (m_bytes.startsWith("\xEF\xBB\xBF"))
        m_bytes.remove(0, 3);
    m_zeilen = int(m_bytes.count('\n')) + 1;
    qsizetype pos = 0;
    // Blank lines at the top are passed over but counted, so m_kopfZeile is the line's number in
    // the file. It stays 0 when no line has text.
    for (int zeile = 1; pos < m_bytes.size(); ++zeile) {
        qsizetype ende = m_bytes.indexOf('\n', pos);
        ende = ende < 0 ? m_bytes.size() : ende + 1;
        const QByteArray line = m_bytes.mid(pos, ende - pos);
        if (!line.trimmed().isEmpty()) {
            m_kopf = line.endsWith('\n') ? line : line + '\n';
            m_kopfZeile = zeile;
            break;
        }
        pos = ende;
    }
}

bool CsvSummenLeser::lesen(int anzahl)
{
    if (fertig())
        return true;
    const int erste = m_zeile;
    qsizetype ende = m_pos;
    // A last line without a line end runs to the end of the bytes. With anzahl 0 nothing advances,
    // so a loop until true needs a positive number.
    for (int n = 0; n < anzahl && ende < m_bytes.size(); ++n) {
        const qsizetype nl = m_bytes.indexOf('\n', ende);
        ende = nl < 0 ? m_bytes.size() : nl + 1;
        ++m_zeile;
    }
    // Behind the first line with text, a line of a piece is read as it is read in the whole
    // file; that line's own result is dropped.
    const bool davor = m_kopfZeile > 0 && erste > m_kopfZeile;
    const QByteArray stueck = davor ? m_kopf + m_bytes.mid(m_pos, ende - m_pos) : m_bytes.mid(m_pos, ende - m_pos);
    const int versatz = davor ? erste - 2 : erste - 1;
    m_pos = ende;
    archive::CsvZiehungen teil = archive::readZiehungenCsv(stueck);
    auto uebernehmen = [&](auto &aus, auto &nach) {
        for (auto &x : aus) {
            // In a file without a header this line is itself a drawing and would come in again
            // with each piece.
            if (davor && x.zeile == 1)
                continue;
            x.zeile += versatz;
            nach.push_back(std::move(x));
        }
    };
    uebernehmen(teil.ziehungen, m_gelesen.ziehungen);
    uebernehmen(teil.fehler, m_gelesen.fehler);
    uebernehmen(teil.zellen, m_gelesen.zellen);
    return fertig();
}

CsvSummenZiehungen CsvSummenLeser::ergebnis()
{
    const archive::CsvZiehungen &gelesen = m_gelesen;
    CsvSummenZiehungen out;
    out.abgelehnt = gelesen.fehler;
    out.zellen = gelesen.zellen;
    // Repeats are looked for over all that was read, since a drawing and its repeat may lie in
    // different pieces.
    const std::vector<int> wiederholt = archive::repeatOf(gelesen.ziehungen);
    out.ziehungen.reserve(gelesen.ziehungen.size());
    for (size_t i = 0; i < gelesen.ziehungen.size(); ++i) {
        const archive::CsvZiehung &c = gelesen.ziehungen[i];
        if (wiederholt[i] >= 0)
            out.abgelehnt.push_back(doppelteZiehung(c));
        else
            out.ziehungen.push_back(csvZiehung(c));
    }
    // Repeats were appended behind the reader's refusals, so both are merged by line; being
    // stable, the sort keeps the reader's reason first where a line has both.
    std::stable_sort(out.abgelehnt.begin(), out.abgelehnt.end(),
                     [](const archive::CsvFehler &a, const archive::CsvFehler &b) { return a.zeile < b.zeile; });
    return out;
}

CsvSummenZiehungen csvSummenZiehungen(const QByteArray &bytes)
{
    CsvSummenLeser leser(bytes);
    leser.lesen(std::numeric_limits<int>::max());
    return leser.ergebnis();
}

} // namespace engine
