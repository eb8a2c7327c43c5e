/*
 * Turns computed lottery totals into text for display: the cells of one drawing's line, a table
 * model with a row per ticket and a sum row, and an HTML document holding both tables. The model
 * formats its rows once in setDaten, and painting as well as summenHtml then read those stored
 * strings. summenHtml takes the ticket table from the model but builds the drawing table from the
 * ZeilenSummen, so the model must have been filled from the same totals for both halves to agree.
 */
#include "archive/summentabelle.h"

#include "systems/tabellen.h"

#include <QFont>

namespace archive {

namespace {

const QString datumFormat = QStringLiteral("dd.MM.yyyy");

// Behind a drawing: that it has no Quoten, and what of its winnings is not known.
QString hinweis(const geld::Bilanz &b, bool ohneQuoten, bool ohneEuro)
{
    // A drawing without euros gets this text alone; missing Quoten and unknown winnings are then
    // not mentioned.
    if (ohneEuro)
        return QStringLiteral("anderer Gewinnplan, ohne Euro");
    // Empty when the Bilanz is complete, so the two notes join only if both apply: "keine Quoten;
    // " followed by what is unknown.
    const QString unbekannt = b.vollstaendig() ? QString() : geld::unbekanntText(b);
    if (!ohneQuoten)
        return unbekannt;
    return unbekannt.isEmpty() ? QStringLiteral("keine Quoten") : QStringLiteral("keine Quoten; ") + unbekannt;
}

// The mark goes behind the amount, so a leading minus stays the first character, which summenHtml
// looks for.
QString stern(const geld::Bilanz &b) { return b.vollstaendig() ? QString() : QStringLiteral("*"); }

QString html(const QString &text) { return text.toHtmlEscaped(); }

} // namespace

ZiehungZellen ziehungZellen(const engine::ZeilenSummen::Ziehungsgeld &d)
{
    const engine::ArchivZeile &zeile = d.zeile;
    const geld::Bilanz &g = d.alle;
    QStringList zahlen;
    // One-digit numbers are padded to two characters, so that 3 and 12 take the same room in a
    // fixed-width font.
    for (int n : zeile.ziehung.zahlen)
        zahlen << QString::number(n).rightJustified(2);
    // The values follow the field order of ZiehungZellen. All its fields are QString, so a swapped
    // pair would compile and show up in the wrong column. Without a valid date the raw stamp is
    // shown, and a negative Superzahl, meaning none, becomes "-".
    return {zeile.datum.isValid() ? zeile.datum.toString(datumFormat) : zeile.stempel,
            zahlen.join(QLatin1Char(' ')) + QStringLiteral("  SZ ")
                + (zeile.ziehung.superzahl >= 0 ? QString::number(zeile.ziehung.superzahl) : QStringLiteral("-")),
            geld::betragZahl(g.einsatz),
            geld::betragZahl(g.gewinn()) + stern(g),
            geld::betragZahl(g.saldo()) + stern(g),
            hinweis(g, d.ohneQuoten, d.ohneEuro)};
}

ZiehungZellen ziehungSumme(const engine::ZeilenSummen &z)
{
    // Adds the Bilanz values themselves, not the formatted cells; the star is then decided by the
    // sum's own completeness.
    geld::Bilanz summe;
    for (const engine::ZeilenSummen::Ziehungsgeld &d : z.jeZiehung)
        summe.addieren(d.alle);
    return {QStringLiteral("Summe"),
            QString(),
            geld::betragZahl(summe.einsatz),
            geld::betragZahl(summe.gewinn()) + stern(summe),
            geld::betragZahl(summe.saldo()) + stern(summe),
            QString()};
}

void GeldModell::setDaten(const engine::GeldSummen &geld, const engine::Pruefer &pruefer)
{
    // The rows may change only between beginResetModel and endResetModel; attached views drop
    // their indexes there and read everything anew.
    beginResetModel();
    m_zeilen.clear();
    const std::vector<engine::ScheinInfo> &info = pruefer.scheine();
    // Whether at least one ticket plays the extra lottery; the sum row needs this for its own
    // cells, as each ticket's row uses the ticket's own flags.
    bool spielt77 = false;
    bool spielt6 = false;
    for (size_t i = 0; i < info.size(); ++i) {
        const engine::ScheinInfo &s = info[i];
        spielt77 = spielt77 || s.einsatz.spiel77;
        spielt6 = spielt6 || s.einsatz.super6;
        // Tickets and amounts are matched by position. A ticket beyond the end of geld.scheine
        // still gets its row, with an empty Bilanz.
        const geld::Bilanz b = i < geld.scheine.size() ? geld.scheine[i] : geld::Bilanz{};
        // Three leading cells plus those of geldZellen have to follow the order of the enum
        // Spalte, because cells are later fetched by column number.
        m_zeilen.push_back({QStringList{s.losnummer, QString::number(s.nummer), s.name}
                                + engine::geldZellen(b, s.einsatz.spiel77, s.einsatz.super6),
                            b.saldo() < 0});
    }
    // Must stay the last row: summenZeile recognises the sum by its position alone.
    m_zeilen.push_back(
        {QStringList{QString(), QString(), QStringLiteral("Summe")} + engine::geldZellen(geld.summe, spielt77, spielt6),
         geld.summe.saldo() < 0});
    m_fussnoten = engine::geldFussnoten(geld, pruefer);
    endResetModel();
}

void GeldModell::leeren()
{
    // Leaves no row at all, not even the sum row, so summenZeile is false for every row
    // afterwards.
    beginResetModel();
    m_zeilen.clear();
    m_fussnoten.clear();
    endResetModel();
}

// A valid parent is a cell, and cells of a flat table have no children.
int GeldModell::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_zeilen.size()); }

int GeldModell::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Spalten; }

// A row out of range throws, while a column without a cell gives an empty string; data therefore
// checks its index first.
QString GeldModell::zelle(int row, int column) const { return m_zeilen.at(size_t(row)).zellen.value(column); }

QVariant GeldModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= Spalten)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return zelle(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (rechts(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::ForegroundRole:
        // Text and background colours are both fixed, so a dark palette cannot put light text on
        // the white cells.
        return QColor::fromRgb(index.column() == Bilanz && negativ(index.row()) ? minusFarbe : textFarbe);
    case Qt::BackgroundRole:
        return QColor(Qt::white);
    case Qt::FontRole:
        if (summenZeile(index.row())) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole:
        if (index.column() == Bilanz && negativ(index.row()))
            return QStringLiteral("Verlust");
        return {};
    default:
        return {};
    }
}

QVariant GeldModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // In the order of the enum Spalte; a section outside the list yields an empty caption.
    static const QStringList kopf{QStringLiteral("Losnr."),  QStringLiteral("Nr"),     QStringLiteral("Name"),
                                  QStringLiteral("Einsatz"), QStringLiteral("Lotto"),  QStringLiteral("Spiel 77"),
                                  QStringLiteral("Super 6"), QStringLiteral("Gewinn"), QStringLiteral("Bilanz")};
    if (role == Qt::DisplayRole)
        return kopf.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (rechts(section) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

QString summenHtml(const QString &titel, const QString &info, const GeldModell &geld, const engine::ZeilenSummen &z)
{
    const QString minus = QColor::fromRgb(GeldModell::minusFarbe).name();
    // Escapes the text first and wraps it in tags afterwards; the other way round the tags
    // themselves would be printed as text.
    auto zelle = [](const QString &text, bool rechts, const QString &farbe = QString(), bool fett = false) {
        QString attr = rechts ? QStringLiteral(" align=\"right\"") : QString();
        QString inhalt = html(text);
        // The two-argument arg fills both places in one pass, so a "%1" inside a ticket's name is
        // left as it is.
        if (!farbe.isEmpty())
            inhalt = QStringLiteral("<font color=\"%1\">%2</font>").arg(farbe, inhalt);
        if (fett)
            inhalt = QStringLiteral("<b>") + inhalt + QStringLiteral("</b>");
        return QStringLiteral("<td") + attr + QLatin1Char('>') + inhalt + QStringLiteral("</td>");
    };
    const QString tabelle = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-collapse: collapse\">");

    QString out = QStringLiteral("<html><body style=\"color: #000000; background: #ffffff\">");
    out += QStringLiteral("<h2>") + html(titel) + QStringLiteral("</h2>");
    out += QStringLiteral("<p>") + html(info) + QStringLiteral("</p>");

    out += QStringLiteral("<h3>Einsatz und Gewinn in Euro</h3>") + tabelle + QStringLiteral("<tr>");
    // Captions and cells come from the model, so the document shows the same strings as the table
    // on screen.
    for (int c = 0; c < GeldModell::Spalten; ++c)
        out += QStringLiteral("<th align=\"%1\">").arg(GeldModell::rechts(c) ? u"right" : u"left")
               + html(geld.headerData(c, Qt::Horizontal).toString()) + QStringLiteral("</th>");
    out += QStringLiteral("</tr>");
    for (int r = 0; r < geld.rowCount(); ++r) {
        out += QStringLiteral("<tr>");
        for (int c = 0; c < GeldModell::Spalten; ++c)
            out += zelle(geld.zelle(r, c), GeldModell::rechts(c),
                         c == GeldModell::Bilanz && geld.negativ(r) ? minus : QString(), geld.summenZeile(r));
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</table>");
    for (const QString &line : geld.fussnoten())
        out += QStringLiteral("<p>") + html(line) + QStringLiteral("</p>");

    out += QStringLiteral("<h3>Je Ziehung, alle Scheine zusammen, in Euro</h3>") + tabelle;
    out += QStringLiteral("<tr><th align=\"left\">Datum</th><th align=\"left\">Zahlen</th><th "
                          "align=\"right\">Einsatz</th><th align=\"right\">Gewinn</th><th "
                          "align=\"right\">Bilanz</th><th align=\"left\">Hinweis</th></tr>");
    auto zeile = [&](const ZiehungZellen &d, bool fett) {
        // The sign is read from the finished text, which relies on betragZahl writing a plain "-"
        // in front; a trailing star does not matter.
        const bool negativ = d.bilanz.startsWith(QLatin1Char('-'));
        return QStringLiteral("<tr>") + zelle(d.tag, false, {}, fett) + zelle(d.zahlen, false, {}, fett)
               + zelle(d.einsatz, true, {}, fett) + zelle(d.gewinn, true, {}, fett)
               + zelle(d.bilanz, true, negativ ? minus : QString(), fett) + zelle(d.hinweis, false, {}, fett)
               + QStringLiteral("</tr>");
    };
    for (const engine::ZeilenSummen::Ziehungsgeld &d : z.jeZiehung)
        out += zeile(ziehungZellen(d), false);
    // Written in bold even when there are no drawings.
    out += zeile(ziehungSumme(z), true);
    out += QStringLiteral("</table></body></html>");
    return out;
}

} // namespace archive
