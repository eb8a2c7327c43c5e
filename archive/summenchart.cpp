/*
 * Turns a run's drawings into running sums of stake, winnings and balance and paints them as three
 * lines over a value axis and a row of dates. Data comes in through setDaten(), which keeps copies
 * and ends in setSchein(); that works out the series for the chosen ticket and marks the layout as
 * stale. layout() then computes legend, axis, line points and marks into mutable members when they
 * are next needed, keyed by the widget size in m_layoutFor. Painting, tooltips and the public
 * position queries call layout() before they read those members, so a change that affects geometry
 * has to reset m_layoutFor.
 */
#include "archive/summenchart.h"

#include "archive/summenlauf.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPen>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace archive {

namespace {

const QString datumFormat = QStringLiteral("dd.MM.yyyy");

QString q(const char *text) { return QString::fromUtf8(text); }

// An amount of the value axis: whole euros without their ",00" once the steps are whole euros.
QString achsenBetrag(geld::Cent v, geld::Cent step)
{
    // With steps of 500 cents a label such as "15,00" becomes "15". With steps of 50 cents the
    // ending stays, so that "0,50" and "1,00" keep the same form along the axis.
    const QString text = geld::betragZahl(v);
    return step % 100 == 0 && text.endsWith(QStringLiteral(",00")) ? text.chopped(3) : text;
}

// A step of the value axis of 1, 2 or 5 times a power of ten cents, at least `roh`.
geld::Cent schrittFuer(double roh)
{
    // p becomes the greatest power of ten that is not above roh, but at least 1. For roh = 730 it
    // stops at 100, and the factors give 100, 200, 500 and then 1000, the first that reaches 730.
    // A roh below 1 gives a step of 1 cent, so the loops that advance by the step come to an end.
    geld::Cent p = 1;
    while (double(p) * 10 <= roh)
        p *= 10;
    for (geld::Cent f : {1, 2, 5, 10})
        if (double(p * f) >= roh)
            return p * f;
    return p * 10;
}

geld::Cent abrundenAuf(geld::Cent v, geld::Cent step)
{
    // Integer division cuts towards zero, which is upwards for negative amounts, hence the
    // correction. With a step of 500, 730 gives 500 at once, while -730 first gives -500 and is
    // then taken down to -1000.
    geld::Cent r = v / step * step;
    return r > v ? r - step : r;
}

geld::Cent aufrundenAuf(geld::Cent v, geld::Cent step)
{
    // The mirror case: here positive amounts need the correction. With a step of 500, 730 first
    // gives 500 and is raised to 1000, while -730 gives -500 and stays.
    geld::Cent r = v / step * step;
    return r < v ? r + step : r;
}

} // namespace

SummenChart::SummenChart(QWidget *parent) : QWidget(parent)
{
    // Promises Qt that the widget covers its whole area itself; paintEvent() keeps that by filling
    // the full rectangle before it draws or returns.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setAccessibleName(q("Verlauf von Einsatz, Gewinn und Bilanz"));
    m_titel = titel();
}

void SummenChart::setDaten(const engine::ZeilenSummen &z, const engine::Pruefer &p, const geld::QuotenDatei *quoten,
                           const geld::Preise &e)
{
    m_jeZiehung = z.jeZiehung;
    m_zeitraum = z.geld.zeitraum;
    m_pruefer = p;
    if (quoten)
        m_quoten = *quoten;
    else
        m_quoten.reset();
    m_einstellungen = e;
    // Has to come last, because setSchein() computes the series from the members set above. The
    // chosen ticket is kept by its index, not by its number.
    setSchein(m_schein < int(p.scheine().size()) ? m_schein : -1);
}

void SummenChart::setDaten(const Summenlauf &lauf)
{
    setDaten(lauf.summen(), lauf.pruefer(), lauf.quoten(), lauf.preise());
}

void SummenChart::setSchein(int i)
{
    // An index outside the tickets falls back to -1, and so does a valid one as long as no data
    // was set.
    m_schein = m_pruefer && i >= 0 && i < int(m_pruefer->scheine().size()) ? i : -1;
    m_verlauf = m_pruefer ? engine::summenVerlauf(m_jeZiehung, m_schein, *m_pruefer, m_quoten ? &*m_quoten : nullptr,
                                                  m_einstellungen, m_zeitraum)
                          : engine::Verlauf{};
    // The title takes its count and days from m_verlauf, so it is made after the new series.
    m_titel = titel();
    // A default QSize is invalid and equals no widget size, so the next layout() computes afresh
    // even though the size has not changed.
    m_layoutFor = QSize();
    update();
}

QString SummenChart::titel() const
{
    QString wer = q("Alle Scheine");
    if (m_schein >= 0) {
        const engine::ScheinInfo &s = m_pruefer->scheine()[size_t(m_schein)];
        wer = s.name.isEmpty() ? q("Schein %1").arg(s.nummer) : q("Schein %1 (%2)").arg(s.nummer).arg(s.name);
    }
    const size_t n = m_verlauf.size();
    if (n == 0)
        return wer;
    // Takes the least and greatest valid day instead of the first and last entry, so the span is
    // right for entries in another order and for drawings without a date. With no valid day the
    // title has the count alone.
    QDate von, bis;
    for (const QDate &tag : m_verlauf.tage)
        if (tag.isValid()) {
            if (von.isNull() || tag < von)
                von = tag;
            if (bis.isNull() || tag > bis)
                bis = tag;
        }
    QString text = n == 1 ? q("%1: 1 Ziehung").arg(wer) : q("%1: %2 Ziehungen").arg(wer).arg(n);
    if (von.isValid() && von == bis)
        text += q(" am %1").arg(von.toString(datumFormat));
    else if (von.isValid())
        text += q(" vom %1 bis %2").arg(von.toString(datumFormat), bis.toString(datumFormat));
    return text + q(", in Euro");
}

std::vector<SummenChart::Legende> SummenChart::legende() const
{
    const geld::Bilanz &s = m_verlauf.summe;
    // The addition goes to Gewinn and Bilanz and not to Einsatz: winnings that are not fully known
    // make the balance a lower bound too, but leave the stake as it is.
    const QString mindestens = s.vollstaendig() ? QString() : q(" (mindestens)");
    std::vector<Legende> l{{einsatzFarbe(), q("Einsatz %1").arg(geld::betragText(s.einsatz))},
                           {gewinnFarbe(), q("Gewinn %1%2").arg(geld::betragText(s.gewinn()), mindestens)},
                           {bilanzFarbe(), q("Bilanz %1%2").arg(geld::betragText(s.saldo()), mindestens)}};
    // The mark is explained only if some drawing of the series carries it.
    if (std::find(m_verlauf.mindestens.begin(), m_verlauf.mindestens.end(), 1) != m_verlauf.mindestens.end())
        l.push_back({gewinnFarbe(), q("Gewinn der Ziehung nur als Mindestbetrag bekannt"), true});
    return l;
}

namespace {

constexpr int aussen = 8;        // pixels around everything
constexpr int linienLaenge = 22; // of a line in the legend

int legendeBreite(const QFontMetrics &fm, const QString &text)
{
    // The line, a gap of 6 pixels, the text, and 18 pixels to the next entry. paintEvent() puts
    // the text at linienLaenge + 6 as well, so both places have to change together.
    return linienLaenge + 6 + fm.horizontalAdvance(text) + 18;
}

} // namespace

void SummenChart::layout() const
{
    // The size is the only key of this cache. New data and a new font leave it equal, which is why
    // setSchein() and event() reset m_layoutFor themselves.
    if (m_layoutFor == size())
        return;
    m_layoutFor = size();
    const QFontMetrics fm = fontMetrics();
    const int lh = fm.height();

    // The legend below the title, in as many lines as the width needs.
    m_legende = legende();
    int x = aussen;
    int y = aussen + lh + 4;
    for (Legende &l : m_legende) {
        const int w = legendeBreite(fm, l.text);
        // The first entry of a row is not wrapped, so an entry wider than the widget stays where
        // it is and leaves no empty row above it.
        if (x > aussen && x + w > width() - aussen) {
            x = aussen;
            y += lh;
        }
        l.ort = QRect(x, y, w, lh);
        x += w;
    }
    const int top = y + lh + lh / 2 + 4;
    // Leaves one text line plus 6 pixels below the plot, the place where zeichneAchsen() writes
    // the dates.
    const int bottom = height() - aussen - lh - 6;

    // The value axis: every value of the three lines and 0, in steps of 1, 2 or 5.
    geld::Cent lo = 0, hi = 0;
    for (size_t k = 0; k < m_verlauf.size(); ++k)
        for (geld::Cent v : {m_verlauf.einsatz[k], m_verlauf.gewinn[k], m_verlauf.bilanz(k)}) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    // A series of nothing but zeros gets an axis of one euro; without it the span would be 0 and
    // yVon below would divide by it.
    if (hi == lo)
        hi = lo + 100;
    // Aims at one step for two text heights, but at least two steps. A height of 300 with a line
    // height of 15 gives 10; values from -73000 to 50000 cents then need 12300 a step, which
    // schrittFuer() raises to 20000, and the axis runs from -80000 to 60000.
    const int ticks = std::max(2, (bottom - top) / (lh * 2));
    m_yStep = schrittFuer(double(hi - lo) / ticks);
    // Sums stop at geld::grenze; rounded beyond half as much again, the steps of the axis
    // would leave 64 bits.
    constexpr geld::Cent aeusserst = geld::grenze + geld::grenze / 2;
    m_yVon = std::max(abrundenAuf(lo, m_yStep), -aeusserst);
    m_yBis = std::min(aufrundenAuf(hi, m_yStep), aeusserst);
    int labelBreite = 0;
    // The widest label decides where the plot begins, so the axis has to be settled before the
    // left edge.
    for (geld::Cent v = m_yVon; v <= m_yBis; v += m_yStep)
        labelBreite = std::max(labelBreite, fm.horizontalAdvance(achsenBetrag(v, m_yStep)));
    const int left = aussen + labelBreite + 8;
    const int right = width() - aussen - std::max(8, fm.horizontalAdvance(QStringLiteral("00.00.0000")) / 2);
    // The corners are kept at least one pixel apart, so the plot is two or more pixels wide and
    // high even in a tiny widget. The conversions divide by width() - 1 and rely on that.
    m_plot = QRect(QPoint(left, top), QPoint(std::max(left + 1, right), std::max(top + 1, bottom)));

    // Cleared before the early return, so that an empty series does not keep the points of the one
    // before.
    for (QPolygonF &linie : m_linien)
        linie.clear();
    m_marken.clear();
    const size_t n = m_verlauf.size();
    if (n == 0)
        return;
    const double spanne = double(m_yBis - m_yVon);
    // Maps m_yVon to the bottom pixel row and m_yBis to the top one; QRect::bottom() is the last
    // row inside, hence height() - 1.
    auto yVon = [&](geld::Cent v) { return m_plot.bottom() - double(v - m_yVon) * (m_plot.height() - 1) / spanne; };
    auto xVon = [&](size_t k) {
        // A single drawing stands in the middle, which also avoids dividing by n - 1 = 0.
        return n == 1 ? m_plot.left() + m_plot.width() / 2.0
                      : m_plot.left() + double(k) * (m_plot.width() - 1) / double(n - 1);
    };
    // Each pixel column shows the drawings that fall into it by their first, least, greatest
    // and last value: the outline of every line stays as it is, with at most four points a
    // column however many drawings there are.
    size_t k = 0;
    // Far enough to the left that the first mark passes the distance test.
    double letzteMarke = -1e9;
    while (k < n) {
        const int spalte = int(xVon(k));
        size_t ende = k;
        bool marke = false;
        geld::Cent min[3], max[3];
        for (int s = 0; s < 3; ++s)
            min[s] = max[s] = 0;
        // With no more drawings than pixels each keeps its exact place. Otherwise the points of a
        // column share its centre and form a vertical stroke. For 3000 drawings on 700 pixels,
        // drawings 0 to 4 fall into column 0 and drawing 5 begins column 1.
        const double x0 = n <= size_t(m_plot.width()) ? xVon(k) : spalte + 0.5;
        // Collects drawings until the column changes. Drawing k itself belongs to the column, so
        // ende moves past k and the outer loop advances.
        for (; ende < n && int(xVon(ende)) == spalte; ++ende) {
            const geld::Cent v[3] = {m_verlauf.einsatz[ende], m_verlauf.gewinn[ende], m_verlauf.bilanz(ende)};
            for (int s = 0; s < 3; ++s) {
                min[s] = ende == k ? v[s] : std::min(min[s], v[s]);
                max[s] = ende == k ? v[s] : std::max(max[s], v[s]);
            }
            // One least amount is enough to mark the whole column, which keeps it from getting
            // lost among its neighbours.
            marke = marke || m_verlauf.mindestens[ende];
        }
        const geld::Cent erste[3] = {m_verlauf.einsatz[k], m_verlauf.gewinn[k], m_verlauf.bilanz(k)};
        const geld::Cent letzte[3] = {m_verlauf.einsatz[ende - 1], m_verlauf.gewinn[ende - 1],
                                      m_verlauf.bilanz(ende - 1)};
        for (int s = 0; s < 3; ++s) {
            QPolygonF &linie = m_linien[s];
            // A point within half a pixel of the one before it on the column adds nothing.
            auto punkt = [&](geld::Cent v) {
                const QPointF neu(x0, yVon(v));
                if (linie.isEmpty() || linie.back().x() != x0 || std::abs(linie.back().y() - neu.y()) >= 0.5)
                    linie << neu;
            };
            punkt(erste[s]);
            // A column with one drawing has the same value four times, so its first point is
            // enough.
            if (ende - k > 1) {
                punkt(min[s]);
                punkt(max[s]);
                punkt(letzte[s]);
            }
        }
        // Marks closer than their size to the one before would only cover it.
        if (marke && x0 - letzteMarke >= 6) {
            // Index 1 is Gewinn; the mark sits at the column's last value, where the line leaves
            // the column.
            m_marken.emplace_back(x0, yVon(letzte[1]));
            letzteMarke = x0;
        }
        k = ende;
    }
}

QRect SummenChart::plotRect() const
{
    layout();
    return m_plot;
}

int SummenChart::ziehungBei(int x) const
{
    layout();
    const size_t n = m_verlauf.size();
    if (n == 0 || x < m_plot.left() || x > m_plot.right())
        return -1;
    if (n == 1)
        return 0;
    // The inverse of xVon in layout(), rounded to the nearest drawing. With 5 drawings on a plot
    // 401 pixels wide, 130 pixels from the left edge gives 1.3 and so drawing 1, and 160 pixels
    // gives 1.6 and so drawing 2.
    const double k = double(x - m_plot.left()) * double(n - 1) / (m_plot.width() - 1);
    return std::clamp(int(std::lround(k)), 0, int(n) - 1);
}

QString SummenChart::ziehungText(int k) const
{
    if (k < 0 || size_t(k) >= m_verlauf.size())
        return {};
    const size_t i = size_t(k);
    // The sums run on from drawing to drawing, so one least amount at or before k makes the
    // winnings and balance at k least amounts too. The end of the search, k + 1, includes k
    // itself.
    const bool mindestens = std::find(m_verlauf.mindestens.begin(), m_verlauf.mindestens.begin() + k + 1, 1)
                            != m_verlauf.mindestens.begin() + k + 1;
    const QString m = mindestens ? q(" (mindestens)") : QString();
    const QDate &tag = m_verlauf.tage[i];
    // %6 stands twice, so m follows both Gewinn and Bilanz. The last arg() fills %4 to %7
    // together, in the order of its arguments.
    return q("%1, Ziehung %2 von %3\nEinsatz %4\nGewinn %5%6\nBilanz %7%6")
        .arg(tag.isValid() ? tag.toString(datumFormat) : q("ohne Datum"))
        .arg(k + 1)
        .arg(m_verlauf.size())
        .arg(geld::betragText(m_verlauf.einsatz[i]), geld::betragText(m_verlauf.gewinn[i]), m,
             geld::betragText(m_verlauf.bilanz(i)));
}

void SummenChart::zeichneAchsen(QPainter &p) const
{
    const QFontMetrics fm = p.fontMetrics();
    const double spanne = double(m_yBis - m_yVon);
    // The same scale as in layout(), but rounded to whole pixels, because the grid is drawn
    // without antialiasing and has to meet its labels.
    auto yVon = [&](geld::Cent v) {
        return int(std::lround(m_plot.bottom() - double(v - m_yVon) * (m_plot.height() - 1) / spanne));
    };
    const QColor gitter(0xe4, 0xe4, 0xe4);
    for (geld::Cent v = m_yVon; v <= m_yBis; v += m_yStep) {
        const int y = yVon(v);
        p.setPen(gitter);
        // The line at 0 is left out here, as it is drawn darker at the end; its label is still
        // written.
        if (v != 0)
            p.drawLine(m_plot.left(), y, m_plot.right(), y);
        p.setPen(schrift());
        const QString text = achsenBetrag(v, m_yStep);
        p.drawText(QRect(aussen, y - fm.height() / 2, m_plot.left() - 8 - aussen, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // The days: the first and the last at the ends, years or months between where there is room.
    const size_t n = m_verlauf.size();
    auto xVon = [&](size_t k) {
        return n == 1 ? m_plot.left() + m_plot.width() / 2
                      : m_plot.left() + int(std::lround(double(k) * (m_plot.width() - 1) / double(n - 1)));
    };
    // Drawings without a valid day are passed over; if erster stays -1, there are no date labels
    // at all.
    int erster = -1, letzter = -1;
    for (size_t k = 0; k < n; ++k)
        if (m_verlauf.tage[k].isValid()) {
            if (erster < 0)
                erster = int(k);
            letzter = int(k);
        }
    const int textY = m_plot.bottom() + 6;
    struct Belegt {
        int von, bis;
    };
    std::vector<Belegt> belegt;
    // Places a label unless it would come within 12 pixels of one already there. Earlier calls
    // therefore win, which is why the two end dates are placed before the months or years.
    auto beschrifte = [&](int x, const QString &text, Qt::Alignment wie) {
        const int w = fm.horizontalAdvance(text);
        int von = wie == Qt::AlignLeft ? x : wie == Qt::AlignRight ? x - w : x - w / 2;
        // Moves the text into the widget while the tick below stays at x. The inner max keeps the
        // upper bound from falling under the lower one, which std::clamp requires, when the text
        // is wider than the widget.
        von = std::clamp(von, aussen, std::max(aussen, width() - aussen - w));
        for (const Belegt &b : belegt)
            if (von < b.bis + 12 && von + w + 12 > b.von)
                return false;
        belegt.push_back({von, von + w});
        p.setPen(schrift());
        p.drawText(QRect(von, textY, w, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
        p.setPen(nullFarbe());
        p.drawLine(x, m_plot.bottom() + 1, x, m_plot.bottom() + 4);
        return true;
    };
    if (erster >= 0) {
        const QDate &von = m_verlauf.tage[size_t(erster)];
        const QDate &bis = m_verlauf.tage[size_t(letzter)];
        beschrifte(xVon(size_t(erster)), von.toString(datumFormat), Qt::AlignLeft);
        if (letzter != erster)
            beschrifte(xVon(size_t(letzter)), bis.toString(datumFormat), Qt::AlignRight);
        const qint64 tage = von.daysTo(bis);
        // More than 1095 days are divided by years, more than 62 by months; a shorter span shows
        // its ends alone.
        const bool jahre = tage > 3 * 365;
        if (tage > 62) {
            const QString muster = jahre ? QStringLiteral("0000") : QStringLiteral("00.0000");
            const int platz = fm.horizontalAdvance(muster) + 16;
            const double einheiten = jahre ? tage / 365.25 : tage / 30.44;
            int schritt = 1;
            // Takes the first step that leaves platz pixels for a label. 3650 days are about 10
            // years: on 400 pixels with platz 45, a step of 1 leaves 40 and is too narrow, a step
            // of 2 leaves 80 and is taken. If none fits the largest stays, and beschrifte() drops
            // what would overlap.
            for (int s : jahre ? std::vector<int>{1, 2, 5, 10, 20, 50, 100} : std::vector<int>{1, 2, 3, 6, 12}) {
                schritt = s;
                if (m_plot.width() / std::max(1.0, einheiten / s) >= platz)
                    break;
            }
            QDate vorher;
            for (size_t k = 0; k < n; ++k) {
                const QDate &tag = m_verlauf.tage[k];
                if (!tag.isValid())
                    continue;
                // A label belongs to the first drawing of a new month or year. The very first
                // dated drawing has no predecessor and is left to the end label.
                const bool neu = vorher.isValid()
                                 && (jahre ? tag.year() != vorher.year()
                                           : tag.month() != vorher.month() || tag.year() != vorher.year());
                vorher = tag;
                if (!neu)
                    continue;
                // Counting months from 0 makes the steps start in January: a step of 3 labels
                // January, April, July and October. Years are taken when they divide by the step.
                if (jahre ? tag.year() % schritt != 0 : (tag.month() - 1) % schritt != 0)
                    continue;
                beschrifte(xVon(k), jahre ? QString::number(tag.year()) : tag.toString(QStringLiteral("MM.yyyy")),
                           Qt::AlignHCenter);
            }
        }
    }

    // The zero line last of the axes, so that no grid line covers it.
    p.setPen(QPen(nullFarbe(), 1));
    // layout() starts its range at 0 on both sides, so 0 lies on the axis even if the values are
    // all above or all below it.
    const int y0 = yVon(0);
    p.drawLine(m_plot.left(), y0, m_plot.right(), y0);
    p.drawLine(m_plot.left(), m_plot.top(), m_plot.left(), m_plot.bottom());
}

void SummenChart::zeichneDaten(QPainter &p) const
{
    p.save();
    // The clip reaches 4 pixels beyond the plot, so that lines and marks on its edge are not cut
    // in half.
    p.setClipRect(m_plot.adjusted(-4, -4, 4, 4));
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor farben[3] = {einsatzFarbe(), gewinnFarbe(), bilanzFarbe()};
    // Later lines cover earlier ones, so Bilanz lies on top where they meet.
    for (int s = 0; s < 3; ++s) {
        p.setPen(QPen(farben[s], 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        if (m_linien[s].size() == 1) {
            // One drawing: a dot, which a line of no length would not be.
            p.setBrush(farben[s]);
            p.drawEllipse(m_linien[s].front(), 2.5, 2.5);
            p.setBrush(Qt::NoBrush);
        } else
            p.drawPolyline(m_linien[s]);
    }
    p.setPen(QPen(gewinnFarbe(), 1.5));
    // Filled with the background, a mark is a ring that hides the line under it; it is therefore
    // drawn after the lines.
    p.setBrush(hintergrund());
    for (const QPointF &m : m_marken)
        p.drawEllipse(m, 3.5, 3.5);
    p.restore();
}

void SummenChart::paintEvent(QPaintEvent *)
{
    // Needed before painting reads the legend, the plot and the lines; it does nothing if they
    // still fit the size.
    layout();
    QPainter p(this);
    p.fillRect(rect(), hintergrund());
    p.setFont(font());
    const QFontMetrics fm = p.fontMetrics();
    const int lh = fm.height();
    p.setPen(schrift());
    p.drawText(QRect(aussen, aussen, width() - 2 * aussen, lh), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(m_titel, Qt::ElideRight, width() - 2 * aussen));
    // Without drawings the title and this message are the whole picture; legend and axes would
    // show no values.
    if (m_verlauf.size() == 0) {
        p.drawText(rect(), Qt::AlignCenter, q("Keine Ziehungen im Zeitraum"));
        return;
    }

    for (const Legende &l : m_legende) {
        const int x = l.ort.x();
        const int y = l.ort.y();
        const int mitte = y + lh / 2;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        if (l.marke) {
            p.setPen(QPen(l.farbe, 1.5));
            p.setBrush(hintergrund());
            p.drawEllipse(QPointF(x + linienLaenge / 2.0, mitte), 3.5, 3.5);
        } else {
            p.setPen(QPen(l.farbe, 2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(x, mitte), QPointF(x + linienLaenge, mitte));
        }
        p.restore();
        p.setPen(schrift());
        p.drawText(l.ort.translated(linienLaenge + 6, 0), Qt::AlignLeft | Qt::AlignVCenter, l.text);
    }

    // Axes before data, so that the grid and the zero line run beneath the three lines.
    zeichneAchsen(p);
    zeichneDaten(p);
}

void SummenChart::resizeEvent(QResizeEvent *event)
{
    m_layoutFor = QSize();
    QWidget::resizeEvent(event);
}

bool SummenChart::event(QEvent *event)
{
    // A new font changes text widths and heights but not necessarily the widget size, so the
    // layout would otherwise be kept. The event still goes on to QWidget below.
    if (event->type() == QEvent::FontChange)
        m_layoutFor = QSize();
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // m_plot is read directly in the next line, and a tooltip may be asked for after a change
        // and before the next paint.
        layout();
        const int k = m_plot.contains(help->pos()) ? ziehungBei(help->pos().x()) : -1;
        if (k < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), ziehungText(k), this);
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace archive
