#pragma once
// The chart of a period's totals: stake (Einsatz), winnings (Gewinn) and balance (Bilanz)
// summed up over the period's drawings, for one ticket or for all, in euros over the drawings
// in their order, with the dates below. A drawing whose winnings are only a least amount (a
// Quote not known, ...) is marked on the Gewinn line. Painted with QPainter; thousands of
// drawings are reduced to the plot's pixel columns (the least and greatest value of each).

#include "geld/geld.h"
#include "geld/quoten.h"
#include "systems/engine.h"
#include "systems/summen.h"
#include "systems/summenverlauf.h"

#include <QColor>
#include <QDate>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace archive {

class Summenlauf;

class SummenChart : public QWidget {
public:
    explicit SummenChart(QWidget *parent = nullptr);

    // The totals of a run and the tickets, Quoten and settings it was made with (the chart
    // keeps copies): a ticket's series is the run's drawings evaluated again for it, and
    // needs the same Quoten and settings to come to the run's cents. quoten null: the
    // Quoten the drawings hold. Shows the ticket chosen before, all tickets when it is gone.
    void setDaten(const engine::ZeilenSummen &z, const engine::Pruefer &p, const geld::QuotenDatei *quoten = nullptr,
                  const geld::Preise &e = {});
    // The same of a run that is done.
    void setDaten(const Summenlauf &lauf);
    // -1: all tickets; otherwise an index into z.geld.scheine. Its series is worked out now.
    void setSchein(int i);
    int schein() const { return m_schein; }
    const engine::Verlauf &verlauf() const { return m_verlauf; }

    // The colours, each with a contrast of at least 3 : 1 (lines) or 4.5 : 1 (text) on the
    // background.
    static QColor hintergrund() { return QColor(0xff, 0xff, 0xff); }
    static QColor schrift() { return QColor(0x20, 0x20, 0x20); }
    static QColor einsatzFarbe() { return QColor(0xc8, 0x52, 0x00); }
    static QColor gewinnFarbe() { return QColor(0x00, 0x72, 0xb2); }
    static QColor bilanzFarbe() { return QColor(0x00, 0x00, 0x00); }
    static QColor nullFarbe() { return QColor(0x76, 0x76, 0x76); }

    // Once painted (or after plotRect() is asked): the plot area in widget pixels, and the
    // drawing under x (-1 outside the plot or with no drawings).
    QRect plotRect() const;
    int ziehungBei(int x) const;
    // The tooltip of drawing k: its day and the three sums at it.
    QString ziehungText(int k) const;

    QSize sizeHint() const override { return {800, 400}; }
    QSize minimumSizeHint() const override { return {320, 200}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Legende {
        QColor farbe;
        QString text;
        bool marke = false; // the least-amount mark instead of a line
        QRect ort = {};     // where it stands, once laid out
    };
    std::vector<Legende> legende() const;
    QString titel() const;
    void layout() const;
    void zeichneAchsen(QPainter &p) const;
    void zeichneDaten(QPainter &p) const;

    std::vector<engine::ZeilenSummen::Ziehungsgeld> m_jeZiehung;
    std::optional<engine::Zeitraum> m_zeitraum; // the sum's, for the fees
    std::optional<engine::Pruefer> m_pruefer;
    std::optional<geld::QuotenDatei> m_quoten;
    geld::Preise m_einstellungen;
    int m_schein = -1;
    engine::Verlauf m_verlauf;
    QString m_titel; // of m_verlauf, for the paint

    // Worked out for the widget's size (m_layoutFor), in widget pixels.
    mutable QSize m_layoutFor;
    mutable QRect m_plot;
    mutable std::vector<Legende> m_legende;
    mutable geld::Cent m_yVon = 0, m_yBis = 0, m_yStep = 0; // the value axis, in cents
    mutable QPolygonF m_linien[3];                          // Einsatz, Gewinn, Bilanz
    mutable std::vector<QPointF> m_marken;                  // on the Gewinn line
};

} // namespace archive
