/*
 * Evaluates drawings against the current tickets and builds the result as lines of text, in small
 * units of work so that the caller can do other things in between. The constructors choose the
 * source: archive lines picked by index or by period, ready drawings, or a CSV text still to be
 * read. schritt() is called until it returns true and goes through reading (CSV only), evaluating,
 * writing the lines and measuring them. m_stufe and m_next hold the position between calls, and
 * m_next starts again at 0 in each new stage. Column widths grow while drawings are evaluated, so
 * no line per drawing is written before the last one is counted.
 */
#include "archive/summenlauf.h"

#include "app/state.h"
#include "archive/archivzeile.h"
#include "archive/summentabelle.h"
#include "systems/tabellen.h"

#include <QElapsedTimer>

#include <algorithm>

namespace archive {

namespace {

const QString datumFormat = QStringLiteral("dd.MM.yyyy");

QString anzahlText(int n) { return n == 1 ? QStringLiteral("1 Ziehung") : QStringLiteral("%1 Ziehungen").arg(n); }

// 23 characters for the numbers and the SZ. text() pads to this width and fussZeilen() counts it
// into the length of its rule.
constexpr qsizetype zahlenBreite = 6 * 3 + 4 + 1;

} // namespace

// The other constructors delegate to this one, directly or in two steps, so tickets, Quoten and
// prices are taken once at the start, before a source is set.
Summenlauf::Summenlauf(const QStringList &lines, const QString &was, const QFont &font)
    : m_lines(lines), m_was(was), m_metrics(font)
{
    // The tickets may have been read again since the last time: taken afresh each time (a
    // few milliseconds for the largest file).
    m_pruefer.build();
    // The Quoten file too: the Quoten window or an import may have written it meanwhile.
    m_quoten = std::make_unique<geld::QuotenDatei>(geld::quotenDateiFuer(lotto::state().archivfile));
    m_preise = lotto::state().geld;
    // One counter for each ticket has to exist before the first drawing is added.
    m_z.summen.auswertung.scheine.resize(m_pruefer.scheine().size(), systems::GwklZaehler{});
}

Summenlauf::Summenlauf(const QStringList &lines, std::vector<int> indices, const QString &was, const QFont &font)
    : Summenlauf(lines, was, font)
{
    // Positions in m_lines, not in a filtered list; they are used when neither a period nor ready
    // drawings are set.
    m_indices = std::move(indices);
}

Summenlauf::Summenlauf(const QStringList &lines, const engine::Zeitraum &zeitraum, const QString &was,
                       const QFont &font)
    : Summenlauf(lines, was, font)
{
    // Kept twice: m_zeitraum filters the lines in zeileAnsehen(), while the copy in m_z goes with
    // the totals to whoever reads them.
    m_zeitraum = zeitraum;
    m_z.geld.zeitraum = zeitraum;
}

Summenlauf::Summenlauf(std::vector<engine::Ziehung> ziehungen, QStringList hinweise, const QString &was,
                       const QFont &font)
    : Summenlauf(QStringList(), was, font)
{
    // That m_ziehungen is set, even if empty, is what makes the run one over a file:
    // zeileAnsehen() and kopfZeilen() both branch on it.
    m_ziehungen = std::move(ziehungen);
    m_hinweise = std::move(hinweise);
    // The whole file is the period summed.
    m_z.geld.zeitraum = engine::Zeitraum{};
}

Summenlauf::Summenlauf(const QByteArray &csv, const QString &datei, const QString &was, const QFont &font)
    : Summenlauf(std::vector<engine::Ziehung>(), QStringList(), was, font)
{
    // The delegated constructor has already set an empty list of drawings, so the run counts as
    // one over a file from the start; the reading stage replaces the list.
    m_leser = std::make_unique<engine::CsvSummenLeser>(csv);
    m_datei = datei;
    m_stufe = Stufe::Lesen;
}

int Summenlauf::promille() const
{
    // The drawings take about half of the time, writing and measuring the lines the rest.
    const qsizetype kandidaten = this->kandidaten();
    // The share of a stage from 0 to 250, and 250 for an empty stage so that it counts as
    // finished. 300 of 1200 candidates give 62, doubled to 124 per mille while evaluating, which
    // has half of the scale.
    auto teil = [](qsizetype n, qsizetype von) { return von > 0 ? int(std::min<qsizetype>(n, von) * 250 / von) : 250; };
    switch (m_stufe) {
    case Stufe::Lesen:
        return 0;
    case Stufe::Auswerten:
        return 2 * teil(m_next, kandidaten);
    case Stufe::Texte:
        return 500 + teil(m_next, qsizetype(m_jeZiehung.size()));
    case Stufe::Breite:
        return 750 + teil(m_next, m_zeilen.size());
    case Stufe::Fertig:
        break;
    }
    return 1000;
}

bool Summenlauf::schritt(int budgetMs, int maxSchritte, int minSchritte)
{
    QElapsedTimer clock;
    clock.start();
    int getan = 0;
    // The clock is read every few units: a unit takes some microseconds.
    auto weiter = [&] {
        ++getan;
        if (maxSchritte > 0 && getan >= maxSchritte)
            return false;
        return getan < minSchritte || getan % 8 != 0 || clock.elapsed() < budgetMs;
    };
    while (m_stufe != Stufe::Fertig) {
        switch (m_stufe) {
        case Stufe::Lesen:
            if (m_leser->lesen(64)) {
                // The result is fetched before the reader is released in the next line.
                engine::CsvSummenZiehungen gelesen = m_leser->ergebnis();
                m_leser.reset();
                m_ziehungen = std::move(gelesen.ziehungen);
                // Rejected lines are not counted as drawings, while the second list names cells
                // that could not be read; both become notes that kopfZeilen() puts first.
                for (const archive::CsvFehler &f : gelesen.abgelehnt)
                    m_hinweise
                        << QStringLiteral("Nicht gezählt: %1, Zeile %2: %3").arg(m_datei).arg(f.zeile).arg(f.text);
                for (const archive::CsvFehler &f : gelesen.zellen)
                    m_hinweise
                        << QStringLiteral("Nicht gelesen: %1, Zeile %2: %3").arg(m_datei).arg(f.zeile).arg(f.text);
                m_stufe = Stufe::Auswerten;
                m_next = 0;
                break;
            }
            if (!weiter())
                return false;
            break;
        case Stufe::Auswerten: {
            const qsizetype kandidaten = this->kandidaten();
            if (m_next >= kandidaten) {
                m_stufe = Stufe::Texte;
                m_next = 0;
                // The head needs the final counts, and it also widens the money columns for the
                // sum line, so it has to run between the last evaluation and the first line per
                // drawing.
                kopfZeilen();
                break;
            }
            // m_next moves on before a possible return, so the next call goes on with the
            // following candidate and counts none twice.
            zeileAnsehen(m_next++);
            if (!weiter())
                return false;
            break;
        }
        case Stufe::Texte:
            if (m_next >= qsizetype(m_jeZiehung.size())) {
                fussZeilen();
                // The cells are now held as finished lines and can be freed; fussZeilen() reads
                // the totals in m_z instead.
                m_jeZiehung = {};
                m_stufe = Stufe::Breite;
                m_next = 0;
                break;
            }
            m_zeilen << text(m_jeZiehung[size_t(m_next++)]);
            if (!weiter())
                return false;
            break;
        case Stufe::Breite:
            if (m_next >= m_zeilen.size()) {
                m_stufe = Stufe::Fertig;
                break;
            }
            // The greatest pixel width of a line, found one line a unit because measuring many
            // lines takes time as well.
            m_breite = std::max(m_breite, m_metrics.horizontalAdvance(m_zeilen[m_next++]));
            if (!weiter())
                return false;
            break;
        case Stufe::Fertig:
            break;
        }
    }
    // Reached once the run is finished; further calls come here at once and return true again.
    return true;
}

void Summenlauf::zeileAnsehen(qsizetype k)
{
    if (m_ziehungen) {
        // Ready drawings are added without the Quoten file, unlike the archive lines in
        // ziehungZaehlen().
        engine::ziehungAddieren(m_z, (*m_ziehungen)[size_t(k)], m_pruefer, m_preise, m_platz);
        ziehungsZeile();
        return;
    }
    if (!m_zeitraum) {
        ziehungZaehlen(m_indices[size_t(k)]);
        return;
    }
    const QDate tag = archive::listLineDate(m_lines[k]);
    // A line without a valid date cannot be placed in a bounded period. It is not counted as a
    // drawing but noted, so that kopfZeilen() can report how many there were.
    if (!m_zeitraum->offen() && !tag.isValid())
        ++m_ohneDatum;
    else if (m_zeitraum->enthaelt(tag))
        ziehungZaehlen(int(k));
}

// One line as engine::zeilenSummen adds it up, and its line of the drawings' euros.
void Summenlauf::ziehungZaehlen(int i)
{
    engine::ZeilenSummen &z = m_z;
    // If the line was not added there is no new entry in jeZiehung, and ziehungsZeile() would take
    // the one before a second time.
    if (!engine::zeileAddieren(z, m_lines, i, m_pruefer, m_quoten.get(), m_preise, m_platz))
        return;
    ziehungsZeile();
}

void Summenlauf::ziehungsZeile()
{
    const engine::ZeilenSummen &z = m_z;

    // Reads the last entry of jeZiehung, so this has to follow directly after a drawing was added.
    Zeile neu = ziehungZellen(z.jeZiehung.back());
    m_tagBreite = std::max(m_tagBreite, neu.tag.size());
    // The 2 is the gap before a right-aligned amount: if the longest has 9 characters, the three
    // money columns become 11 wide.
    for (const QString *c : {&neu.einsatz, &neu.gewinn, &neu.bilanz})
        m_geldBreite = std::max(m_geldBreite, c->size() + 2);
    m_jeZiehung.push_back(std::move(neu));
}

QString Summenlauf::text(const Zeile &z) const
{
    // Uses the widths as they stand now, so lines made before the widths are final would not line
    // up with later ones.
    QString t = z.tag.leftJustified(m_tagBreite) + QStringLiteral("  ") + z.zahlen.leftJustified(zahlenBreite)
                + z.einsatz.rightJustified(m_geldBreite) + z.gewinn.rightJustified(m_geldBreite)
                + z.bilanz.rightJustified(m_geldBreite);
    if (!z.hinweis.isEmpty())
        t += QStringLiteral("  ") + z.hinweis;
    // Blanks left by the padding at the end would count in the measured width of the line.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// The caption, the tables of counts and euros, and the head of the lines per drawing.
void Summenlauf::kopfZeilen()
{
    const engine::ZeilenSummen &z = m_z;
    m_info = m_was + QStringLiteral(": ") + anzahlText(z.summen.ziehungen);
    // The drawings' days once: not again when they are the period's bounds.
    const bool wieZeitraum = m_zeitraum && m_zeitraum->von == z.erste && m_zeitraum->bis == z.letzte;
    if (z.erste.isValid() && !wieZeitraum)
        m_info += QStringLiteral(" vom %1 bis %2").arg(z.erste.toString(datumFormat), z.letzte.toString(datumFormat));

    QStringList &lines = m_zeilen;
    // The widest stored count of classes 1 to 9 plus one blank, so 1234 asks for 5. The same width
    // goes into the columns and the table below, which keeps the archive row in line with the rows
    // per ticket.
    int breite = 0;
    for (int c = 1; c <= 9; ++c)
        breite = std::max(breite, int(QString::number(z.gespeichert[size_t(c)]).size()) + 1);
    const engine::TabellenSpalten spalten = engine::tabellenSpalten(z.summen.auswertung, m_pruefer, breite);
    const QStringList tabelle =
        engine::zaehlerTabelle(z.summen.auswertung, m_pruefer, breite).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    if (m_ziehungen) {
        // Drawings of a file have no counts stored with them; what of it was not taken comes first.
        lines << m_hinweise;
        if (!m_hinweise.isEmpty())
            lines << QString();
    } else {
        lines << QStringLiteral("Im Archiv gespeichert (gezählt mit den Scheinen des jeweiligen Ziehungstags):");
        // The first two lines of the evaluated table serve as the head of the archive row too.
        lines << tabelle.mid(0, 2);
        QStringList gespeichert;
        for (int c = 1; c <= 9; ++c)
            gespeichert << QString::number(z.gespeichert[size_t(c)]);
        lines << engine::tabellenZeile(spalten, QString(), QString(), QStringLiteral("Archiv"), gespeichert).chopped(1);
        lines << QString();
    }
    lines << QStringLiteral("Mit den aktuellen Scheinen ausgewertet (je Schein und insgesamt):");
    lines << tabelle;
    if (!z.uebergangen.empty()) {
        lines << QString();
        // Index 0 is shown as row 1. The reason is given for the first skipped row, and a total
        // follows if there are more.
        QString text = QStringLiteral("Nicht gezählt: Reihe Nr. %1 ist keine gültige Ziehung (%2).")
                           .arg(z.uebergangen.front() + 1)
                           .arg(z.grund);
        if (z.uebergangen.size() > 1)
            text += QStringLiteral(" Insgesamt %1 Reihen nicht gezählt.").arg(z.uebergangen.size());
        lines << text;
    }
    if (m_ohneDatum > 0) {
        lines << QString();
        lines << (m_ohneDatum == 1
                      ? QStringLiteral("1 Reihe ohne Datum im Stempel liegt in keinem Zeitraum.")
                      : QStringLiteral("%1 Reihen ohne Datum im Stempel liegen in keinem Zeitraum.").arg(m_ohneDatum));
    }
    lines << QString();
    // Drawings of a file are evaluated without the Quoten file, so its state does not matter to
    // them.
    if (!m_ziehungen && m_quoten->unlesbar())
        lines << QStringLiteral("Die Quoten-Datei ") + m_quoten->fileName()
                     + QStringLiteral(" kann nicht gelesen werden; gezählt wird ohne ihre Quoten.");
    // The euro table stands above these lines, in a table of its own (archive::GeldModell).

    // The sum line's figures widen the columns of every line per drawing.
    m_summe = ziehungSumme(z);
    for (const QString *c : {&m_summe.einsatz, &m_summe.gewinn, &m_summe.bilanz})
        m_geldBreite = std::max(m_geldBreite, c->size() + 2);
    lines << QStringLiteral("Je Ziehung, alle Scheine zusammen, in Euro:");
    // The headings go through text() like a drawing, so they stand over their columns.
    lines << text({QStringLiteral("Datum"), QStringLiteral("Zahlen            SZ"), QStringLiteral("Einsatz"),
                   QStringLiteral("Gewinn"), QStringLiteral("Bilanz"), QString()});
}

void Summenlauf::fussZeilen()
{
    // As long as a line without its note: with days of 10 characters and money columns of 11 this
    // is 10 + 2 + 23 + 33 = 68.
    m_zeilen << QString(m_tagBreite + 2 + zahlenBreite + 3 * m_geldBreite, QLatin1Char('-'));
    m_zeilen << text(m_summe);
    // The star at the end of the sum's Gewinn shows that it is a least amount; the footnote is
    // written only if the star is there to be explained.
    if (m_summe.gewinn.endsWith(QLatin1Char('*')))
        m_zeilen << QStringLiteral("* Gewinn und Bilanz sind nur Mindestbeträge; was fehlt, steht hinter der Ziehung.");
    // Explained once below the table if at least one drawing has the flag, however many do.
    if (std::any_of(m_z.jeZiehung.begin(), m_z.jeZiehung.end(),
                    [](const engine::ZeilenSummen::Ziehungsgeld &d) { return d.ohneQuoten; }))
        m_zeilen << QStringLiteral("keine Quoten: für die Ziehung ist keine Quote der Gewinnklassen 1 bis 8 bekannt; "
                                   "Gewinnklasse 9 zählt mit ihrer festen Quote.");
}

} // namespace archive
