#pragma once
// The German tables of counts and of euros, as the checker prints them and the totals
// window shows them.

#include "systems/engine.h"
#include "systems/summen.h"

#include <QString>
#include <QStringList>

namespace engine {

// The counts of a drawing or of a sum of drawings as a table: the two header lines, one
// line per ticket, a rule, one line per kind with rows and the line "Summe", each with its newline. The
// columns are as wide as the largest total needs.
// mindestBreite: the least width of a class column (another table to stand beside it).
QString zaehlerTabelle(const Auswertung &auswertung, const Pruefer &pruefer, int mindestBreite = 7);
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
// Gwkl 2 (1 Reihe)").
QString geldTabelle(const GeldSummen &geld, const Pruefer &pruefer);

} // namespace engine
