#include "archive/lottosum.h"

#include "app/host.h"
#include "app/state.h"
#include "archive/archivzeile.h"
#include "geld/quoten.h"
#include "systems/engine.h"
#include "systems/summen.h"
#include "systems/tabellen.h"
#include "ui/dialogs.h"

#include <QFontMetrics>
#include <QListWidget>

#include <algorithm>

using lotto::state;
namespace color = lotto::color;

namespace {

const QString lucida = QStringLiteral("Lucida Console");
const QString sans = QStringLiteral("MS Sans Serif");
const QString datumFormat = QStringLiteral("dd.MM.yyyy");

QString anzahlText(int n) { return n == 1 ? QStringLiteral("1 Ziehung") : QStringLiteral("%1 Ziehungen").arg(n); }

// Behind a drawing: that it has no Quoten, and what of its winnings is not known.
QString hinweis(const geld::Bilanz &b, bool ohneQuoten)
{
    const QString unbekannt = b.vollstaendig() ? QString() : geld::unbekanntText(b);
    if (!ohneQuoten)
        return unbekannt;
    return unbekannt.isEmpty() ? QStringLiteral("keine Quoten") : QStringLiteral("keine Quoten; ") + unbekannt;
}

// One line per drawing with stake, winnings and balance of all tickets together, then their
// sum. The figures are those the totals were added up from, so the lines add up to the
// totals' "Summe" to the cent.
QStringList jeZiehung(const engine::ZeilenSummen &z)
{
    struct Zeile {
        QString tag, zahlen, einsatz, gewinn, bilanz, hinweis;
    };
    std::vector<Zeile> zeilen;
    geld::Bilanz summe;
    int ohneQuoten = 0;
    for (const engine::ZeilenSummen::Ziehungsgeld &d : z.jeZiehung) {
        const engine::ArchivZeile &zeile = d.zeile;
        const geld::Bilanz &g = d.alle;
        summe.addieren(g);
        ohneQuoten += d.ohneQuoten ? 1 : 0;
        QStringList zahlen;
        for (int n : zeile.ziehung.zahlen)
            zahlen << QString::number(n).rightJustified(2);
        const QString stern = g.vollstaendig() ? QString() : QStringLiteral("*");
        zeilen.push_back(
            {zeile.datum.isValid() ? zeile.datum.toString(datumFormat) : zeile.stempel,
             zahlen.join(QLatin1Char(' ')) + QStringLiteral("  SZ ") + QString::number(zeile.ziehung.superzahl),
             geld::betragZahl(g.einsatz), geld::betragZahl(g.gewinn()) + stern, geld::betragZahl(g.saldo()) + stern,
             hinweis(g, d.ohneQuoten)});
    }
    const QString stern = summe.vollstaendig() ? QString() : QStringLiteral("*");
    const Zeile summenZeile{QStringLiteral("Summe"),
                            QString(),
                            geld::betragZahl(summe.einsatz),
                            geld::betragZahl(summe.gewinn()) + stern,
                            geld::betragZahl(summe.saldo()) + stern,
                            QString()};

    qsizetype tagBreite = 10;
    qsizetype breite = 9;
    for (const Zeile &z : zeilen) {
        tagBreite = std::max(tagBreite, z.tag.size());
        for (const QString *c : {&z.einsatz, &z.gewinn, &z.bilanz})
            breite = std::max(breite, c->size() + 2);
    }
    for (const QString *c : {&summenZeile.einsatz, &summenZeile.gewinn, &summenZeile.bilanz})
        breite = std::max(breite, c->size() + 2);
    const qsizetype zahlenBreite = 6 * 3 + 4 + 1;
    auto text = [&](const Zeile &z) {
        QString t = z.tag.leftJustified(tagBreite) + QStringLiteral("  ") + z.zahlen.leftJustified(zahlenBreite)
                    + z.einsatz.rightJustified(breite) + z.gewinn.rightJustified(breite)
                    + z.bilanz.rightJustified(breite);
        if (!z.hinweis.isEmpty())
            t += QStringLiteral("  ") + z.hinweis;
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };

    QStringList out;
    out << QStringLiteral("Je Ziehung, alle Scheine zusammen, in Euro:");
    out << text({QStringLiteral("Datum"), QStringLiteral("Zahlen            SZ"), QStringLiteral("Einsatz"),
                 QStringLiteral("Gewinn"), QStringLiteral("Bilanz"), QString()});
    for (const Zeile &z : zeilen)
        out << text(z);
    out << QString(tagBreite + 2 + zahlenBreite + 3 * breite, QLatin1Char('-'));
    out << text(summenZeile);
    if (!stern.isEmpty())
        out << QStringLiteral("* Gewinn und Bilanz sind nur Mindestbeträge; was fehlt, steht hinter der Ziehung.");
    if (ohneQuoten > 0)
        out << QStringLiteral("keine Quoten: für die Ziehung ist keine Quote der Gewinnklassen 1 bis 8 bekannt; "
                              "Gewinnklasse 9 zählt mit ihrer festen Quote.");
    return out;
}

} // namespace

TLottsumme::TLottsumme(const ui::ListBox &archiv, lotto::Host &host)
    : ui::Form(QStringLiteral("Lottsumme")), m_archiv(archiv), m_host(host)
{
    setHideOnClose(true);
    setCaption(QStringLiteral("Gewinnsummen aus dem Archiv"));
    const ui::Font buttonFont{sans, 11, true, color::black};
    const ui::Font textFont{sans, 11, true, color::white};

    summctrl = addPanel();
    summctrl->setBounds(0, 5, 780, 62);
    summctrl->setColor(color::btnShadow);
    VonLabel = addLabel(10, 11, 90, 16, color::btnShadow, textFont, QStringLiteral("Zeitraum von"), summctrl);
    vonEdit = new ui::Edit(this, summctrl);
    vonEdit->setBounds(100, 8, 100, 22);
    vonEdit->setFont({lucida, 12, true, color::gray});
    BisLabel = addLabel(210, 11, 30, 16, color::btnShadow, textFont, QStringLiteral("bis"), summctrl);
    bisEdit = new ui::Edit(this, summctrl);
    bisEdit->setBounds(240, 8, 100, 22);
    bisEdit->setFont({lucida, 12, true, color::gray});
    FormatLabel = addLabel(10, 38, 340, 16, color::btnShadow, {sans, 11, false, color::white},
                           QStringLiteral("Datum als TT.MM.JJJJ; ein leeres Feld setzt keine Grenze"), summctrl);
    ZeitraumBtn = new ui::PushButton(this, QStringLiteral("Zeitraum auswerten"), summctrl);
    ZeitraumBtn->setBounds(360, 8, 209, 22);
    ZeitraumBtn->setFont(buttonFont);
    ZeitraumBtn->onClick = [this] { ZeitraumBtnClick(); };
    MarkiertBtn = new ui::PushButton(this, QStringLiteral("Markierte Reihen auswerten"), summctrl);
    MarkiertBtn->setBounds(360, 36, 209, 22);
    MarkiertBtn->setFont(buttonFont);
    MarkiertBtn->onClick = [this] { MarkiertBtnClick(); };

    InfoLabel = addLabel(1, 72, 780, 16, color::gray, {sans, 12, true, color::aqua}, QString());
    SummenBox = new ui::ListBox(this);
    SummenBox->setBounds(1, 92, 776, 300);
    SummenBox->setFont({lucida, 12, true, color::gray}, 12);
    SummenBox->list()->setTextElideMode(Qt::ElideNone);
    SummenBox->list()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    setClientWidth(780);
    setClientHeight(400);
    setConstraints(400, 200, 0, 0);
}

void TLottsumme::formResize()
{
    const int w = std::max(clientWidth(), 200);
    summctrl->setWidth(w);
    InfoLabel->setWidth(w);
    SummenBox->setWidth(w - 4);
    SummenBox->setHeight(std::max(clientHeight() - SummenBox->top() - 4, 40));
}

void TLottsumme::formClose() { hide(); }

void TLottsumme::datesFromArchive()
{
    QDate erste;
    QDate letzte;
    for (const QString &line : m_archiv.items()) {
        const QDate tag = archive::listLineDate(line);
        if (!tag.isValid())
            continue;
        if (erste.isNull() || tag < erste)
            erste = tag;
        if (letzte.isNull() || tag > letzte)
            letzte = tag;
    }
    if (vonEdit->text().isEmpty() && erste.isValid())
        vonEdit->setText(erste.toString(datumFormat));
    if (bisEdit->text().isEmpty() && letzte.isValid())
        bisEdit->setText(letzte.toString(datumFormat));
}

void TLottsumme::MarkiertBtnClick()
{
    std::vector<int> indices;
    for (int i = 0; i < m_archiv.count(); ++i)
        if (m_archiv.selected(i))
            indices.push_back(i);
    zeigen(indices, QStringLiteral("Markierte Reihen"), 0);
}

void TLottsumme::ZeitraumBtnClick()
{
    engine::Zeitraum zeitraum;
    for (auto [edit, tag] : {std::pair{vonEdit, &zeitraum.von}, std::pair{bisEdit, &zeitraum.bis}}) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty())
            continue;
        *tag = engine::datumLesen(text);
        if (tag->isNull()) {
            ui::messageDlg(QStringLiteral("\"%1\" ist kein gültiges Datum. Bitte als TT.MM.JJJJ eingeben, zum Beispiel "
                                          "03.01.2026.")
                               .arg(text),
                           ui::MsgType::Error, ui::Ok);
            return;
        }
    }
    if (!zeitraum.von.isNull() && !zeitraum.bis.isNull() && zeitraum.von > zeitraum.bis) {
        ui::messageDlg(QStringLiteral("Der Zeitraum ist leer: %1 liegt nach %2.")
                           .arg(zeitraum.von.toString(datumFormat), zeitraum.bis.toString(datumFormat)),
                       ui::MsgType::Error, ui::Ok);
        return;
    }
    std::vector<int> indices;
    int ohneDatum = 0;
    for (int i = 0; i < m_archiv.count(); ++i) {
        const QString line = m_archiv.itemText(i);
        const QDate tag = archive::listLineDate(line);
        if (!zeitraum.offen() && !tag.isValid())
            ++ohneDatum;
        else if (zeitraum.enthaelt(tag))
            indices.push_back(i);
    }
    const QString was = zeitraum.offen() ? QStringLiteral("Ganzes Archiv")
                                         : QStringLiteral("Zeitraum") + zeitraum.text();
    zeigen(indices, was, ohneDatum);
}

void TLottsumme::zeigen(const std::vector<int> &indices, const QString &was, int ohneDatum)
{
    // The tickets may have been read again since the last time: taken afresh each time (a
    // few milliseconds for the largest file).
    engine::Pruefer pruefer;
    pruefer.build();
    // The Quoten file too: the Quoten window or an import may have written it meanwhile.
    const geld::QuotenDatei quoten(geld::quotenDateiFuer(state().archivfile));
    const geld::Einstellungen &einstellungen = state().geld;
    const QStringList archivZeilen = m_archiv.items();
    const engine::ZeilenSummen z = engine::zeilenSummen(archivZeilen, indices, pruefer, &quoten, einstellungen);

    QString info = was + QStringLiteral(": ") + anzahlText(z.summen.ziehungen);
    if (z.erste.isValid())
        info += QStringLiteral(" vom %1 bis %2").arg(z.erste.toString(datumFormat), z.letzte.toString(datumFormat));
    InfoLabel->setCaption(QLatin1Char(' ') + info);

    QStringList lines;
    int breite = 0;
    for (int c = 1; c <= 9; ++c)
        breite = std::max(breite, int(QString::number(z.gespeichert[size_t(c)]).size()) + 1);
    const engine::TabellenSpalten spalten = engine::tabellenSpalten(z.summen.auswertung, pruefer, breite);
    const QStringList tabelle =
        engine::zaehlerTabelle(z.summen.auswertung, pruefer, breite).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    lines << QStringLiteral("Im Archiv gespeichert (gezählt mit den Scheinen des jeweiligen Ziehungstags):");
    lines << tabelle.mid(0, 2);
    QStringList gespeichert;
    for (int c = 1; c <= 9; ++c)
        gespeichert << QString::number(z.gespeichert[size_t(c)]);
    lines << engine::tabellenZeile(spalten, QString(), QString(), QStringLiteral("Archiv"), gespeichert).chopped(1);
    lines << QString();
    lines << QStringLiteral("Mit den aktuellen Scheinen ausgewertet (je Schein und insgesamt):");
    lines << tabelle;
    if (!z.uebergangen.empty()) {
        lines << QString();
        QString text = QStringLiteral("Nicht gezählt: Reihe Nr. %1 ist keine gültige Ziehung (%2).")
                           .arg(z.uebergangen.front() + 1)
                           .arg(z.grund);
        if (z.uebergangen.size() > 1)
            text += QStringLiteral(" Insgesamt %1 Reihen nicht gezählt.").arg(z.uebergangen.size());
        lines << text;
    }
    if (ohneDatum > 0) {
        lines << QString();
        lines << (ohneDatum == 1
                      ? QStringLiteral("1 Reihe ohne Datum im Stempel liegt in keinem Zeitraum.")
                      : QStringLiteral("%1 Reihen ohne Datum im Stempel liegen in keinem Zeitraum.").arg(ohneDatum));
    }
    lines << QString();
    if (quoten.unlesbar())
        lines << QStringLiteral("Die Quoten-Datei ") + quoten.fileName()
                     + QStringLiteral(" kann nicht gelesen werden; gezählt wird ohne ihre Quoten.");
    lines << engine::geldTabelle(z.geld, pruefer).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines << QString();
    lines << jeZiehung(z);
    SummenBox->setItems(lines);
    // Wide enough for the longest line of the tables (more tickets' names make them wider)
    // and tall enough for every line (a year of drawings), as far as the screen allows:
    // beyond it the list scrolls.
    const QFontMetrics metrics(SummenBox->list()->font());
    int breit = 0;
    for (const QString &line : lines)
        breit = std::max(breit, metrics.horizontalAdvance(line));
    const int w = std::max(600, breit + 40);
    const int zeile = std::max(12, SummenBox->list()->sizeHintForRow(0));
    const int h = SummenBox->top() + int(lines.size()) * zeile + 30;
    const QSize now = geometry().size();
    // A window that shows stays where the user has it.
    m_host.placeOpeningWindow(*this, QSize(std::max(w, now.width()), std::max(h, now.height())),
                              isVisible() ? std::optional<QPoint>(pos()) : std::nullopt);
    formResize();
    show();
    bringToFront();
}
