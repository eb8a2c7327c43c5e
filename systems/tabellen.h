#pragma once
// The German tables of counts and of euros, as the checker prints them and the totals
// window shows them.

#include "systems/engine.h"
#include "systems/summen.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace engine {

// The counts of a drawing or of a sum of drawings as a table: the two header lines, one
// line per ticket, a rule, one line per kind with rows and the line "Summe", each with its newline. The
// columns are as wide as the largest total needs.
// mindestBreite: the least width of a class column (another table to stand beside it).
QString zaehlerTabelle(const Auswertung &auswertung, const Pruefer &pruefer, int mindestBreite = 7);

// The same table as UTF-8 bytes appended to a buffer, for many drawings of one Pruefer: the
// table with every count 0 is laid out once for its widths and copied whole, then the counts
// are written over their zeros.
class ZaehlerZeilen {
public:
    explicit ZaehlerZeilen(const Pruefer &pruefer, int mindestBreite = 7);
    void anhaengen(std::string &out, const Auswertung &auswertung);

private:
    void breiteSetzen(int breite);
    bool eintragen(char *zellen, const systems::GwklZaehler &counts) const;
    void zeile(std::string &out, const std::string &kopf, const systems::GwklZaehler &counts) const;

    const Pruefer &m_pruefer;
    int m_mindestBreite;
    qsizetype m_nameBreite = 6;
    std::vector<std::string> m_scheinKopf; // Losnr., Nr and name, padded to the first cell
    std::vector<std::string> m_artKopf;    // of each kind with rows, else empty
    std::string m_summeKopf;
    int m_breite = 0;             // of the class columns the texts below are for
    long long m_hoechste = 0;     // the largest count a cell holds with a blank before it
    std::string m_kopfzeilen;     // the two header lines
    std::string m_linie;          // the rule
    std::string m_nullen;         // the cells of one line, every count 0
    std::string m_nullTabelle;    // the whole table, every count 0
    std::vector<size_t> m_zellen; // where the cells of each line of counts start in it
};

// The widths of that table, and one line of it (trailing blanks removed, with its newline).
struct TabellenSpalten {
    qsizetype nameBreite = 6;
    int breite = 7;
};
TabellenSpalten tabellenSpalten(const Auswertung &auswertung, const Pruefer &pruefer, int mindestBreite = 7);
QString tabellenZeile(const TabellenSpalten &spalten, const QString &los, const QString &nr, const QString &name,
                      const QStringList &zellen);

// The euros of GeldSummen as a German table, each line with its newline:
//   "Einsatz und Gewinn in Euro"
//   Losnr.    Nr  Name  Einsatz  Lotto  Spiel 77  Super 6  Gewinn  Bilanz
//   one line per ticket ("-" for a lottery it does not play), a rule, "Summe";
// a winnings figure (Lotto, Spiel 77, Super 6, Gewinn) or balance that is only a least
// amount carries a "*", explained below the table line by line ("* Schein 3: ohne Quote:
// Gwkl 2 (1 Reihe)"). Drawings before geld::euroAb() are named once: "vor dem 04.05.2013:
// anderer Gewinnplan, ohne Euro" and how many.
QString geldTabelle(const GeldSummen &geld, const Pruefer &pruefer);

// One line's cells of that table: Einsatz, Lotto, Spiel 77, Super 6, Gewinn, Bilanz, a "*"
// behind each least amount, "-" for a lottery not played.
QStringList geldZellen(const geld::Bilanz &b, bool spiel77, bool super6);
// The lines below that table: the least amounts ticket by ticket, the drawings without
// Quoten and those without a date; empty when everything is known.
QStringList geldFussnoten(const GeldSummen &geld, const Pruefer &pruefer);

} // namespace engine
