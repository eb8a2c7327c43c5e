#pragma once
// The euro table of the totals window as a table model, the cells of a drawing's line, and
// the totals as one HTML document that the printer and the PDF share.

#include "systems/engine.h"
#include "systems/summen.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace archive {

// One drawing's line of the euros per drawing, all tickets together.
struct ZiehungZellen {
    QString tag, zahlen, einsatz, gewinn, bilanz, hinweis;
};
ZiehungZellen ziehungZellen(const engine::ZeilenSummen::Ziehungsgeld &d);
// The drawings' sum line; its cells add up those of ziehungZellen to the cent.
ZiehungZellen ziehungSumme(const engine::ZeilenSummen &z);

// The euros per ticket and their sum: Losnr., Nr, Name, Einsatz, Lotto, Spiel 77, Super 6,
// Gewinn, Bilanz; one row per ticket, then "Summe". The cells are those of the checker's
// table (engine::geldZellen), so both show the same cents and marks.
class GeldModell : public QAbstractTableModel {
public:
    enum Spalte { Losnr, Nr, Name, Einsatz, Lotto, Spiel77, Super6, Gewinn, Bilanz, Spalten };
    // Black on white, and a dark red for a negative balance: both above 4.5:1.
    static constexpr QRgb textFarbe = 0x000000;
    static constexpr QRgb minusFarbe = 0x9B0000;

    using QAbstractTableModel::QAbstractTableModel;

    void setDaten(const engine::GeldSummen &geld, const engine::Pruefer &pruefer);
    void leeren();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QString zelle(int row, int column) const;
    bool negativ(int row) const { return m_zeilen.at(size_t(row)).negativ; }
    bool summenZeile(int row) const { return row == rowCount() - 1 && !m_zeilen.empty(); }
    static bool rechts(int column) { return column != Losnr && column != Name; }
    // The explanation of the "*" and of what was not counted, line by line.
    const QStringList &fussnoten() const { return m_fussnoten; }

private:
    struct Zeile {
        QStringList zellen;
        bool negativ = false;
    };
    std::vector<Zeile> m_zeilen;
    QStringList m_fussnoten;
};

// The totals as an HTML document: the caption, the euro table with its notes and the
// euros per drawing with their sum.
QString summenHtml(const QString &titel, const QString &info, const GeldModell &geld, const engine::ZeilenSummen &z);

} // namespace archive
