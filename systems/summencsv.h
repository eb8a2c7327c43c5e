#pragma once
// The totals as CSV for a spreadsheet, and totals over drawings that are no archive lines
// (a CSV file of drawings summed without archiving it).
//
// The CSV is UTF-8 without a byte order mark (the checker's output goes through pipes and
// into other files, where a BOM in the middle is a stray character), fields separated by
// ';' (German spreadsheets open it as columns), lines ended by CR LF (as RFC 4180 has it
// and every spreadsheet writes it; the program's own CSV reader takes them too), a header
// line first. Amounts are euros as "1234,56": a decimal comma, no thousands separator, so
// that a German spreadsheet reads them as numbers. A field holding ';', '"' or a line end
// stands in double quotes, a '"' in it doubled.
//
// A figure that is only a least amount is never shown as if it were the whole: the column
// "Mindestbetrag" names the columns of its line that are least amounts, "Unbekannt" says
// what is not known (geld::unbekanntText), and "Vollständig" is "ja" or "nein".

#include "archive/ziehungcsv.h"
#include "systems/engine.h"
#include "systems/summen.h"

#include <QByteArray>

namespace engine {

// The euros per ticket: Losnr.;Nr;Name;Ziehungen;Einsatz;Lotto;Spiel 77;Super 6;Gewinn;
// Bilanz;Vollständig;Mindestbetrag;Unbekannt, one line per ticket of p (Spiel 77 and Super 6
// empty for a ticket that does not play them), then the line "Summe" of all tickets.
QByteArray summenCsvJeSchein(const ZeilenSummen &z, const Pruefer &p);

// The euros per drawing, all tickets together: Datum;Zahlen;Superzahl;Einsatz;Lotto;
// Spiel 77;Super 6;Gewinn;Bilanz;Quoten;Vollständig;Mindestbetrag;Unbekannt, one line per
// drawing of z.jeZiehung (Datum dd.MM.yyyy, or the stamp when it holds no date; Zahlen the six
// numbers with blanks between them; Superzahl empty when the drawing has none; Spiel 77 and
// Super 6 what was won there, 0,00 when no ticket plays them; Quoten "nein" when no Quote of
// the classes 1..8 is known), then the line "Summe".
QByteArray summenCsvJeZiehung(const ZeilenSummen &z);

// Adds one drawing to z as zeileAddieren adds an archive line: its counts of the tickets that
// played on its day (ziehung.datum, else the date of its stamp), its euros against its own
// Quoten (ziehung.quoten), its dates, and its entry in z.jeZiehung (stored counts 0). A
// drawing without Superzahl (-1) counts the classes that need none. platz.zeile holds the
// drawing afterwards.
void ziehungAddieren(ZeilenSummen &z, const Ziehung &ziehung, const Pruefer &pruefer, const geld::Preise &e,
                     ZeilenPlatz &platz);

// The drawing of a line of a CSV file of drawings: its numbers, date and Quoten.
Ziehung csvZiehung(const archive::CsvZiehung &c);
// Why a drawing the file repeats (archive::repeatOf) is not taken again:
// "doppelte Ziehung vom TT.MM.JJJJ", at its line.
archive::CsvFehler doppelteZiehung(const archive::CsvZiehung &c);

// The drawings of a CSV file of drawings (archive/ziehungcsv.h) to be summed, in file order,
// each with its date and the Quoten of its own columns; a drawing the file repeats
// (archive::repeatOf) is taken once, as the checker's --csv takes it. `abgelehnt`: the lines
// not taken, with the reader's reason or "doppelte Ziehung vom TT.MM.JJJJ", by line;
// `zellen`: the values of lines taken that are not known (the drawing counts without them).
struct CsvSummenZiehungen {
    std::vector<Ziehung> ziehungen;
    std::vector<archive::CsvFehler> abgelehnt;
    std::vector<archive::CsvFehler> zellen;
};
CsvSummenZiehungen csvSummenZiehungen(const QByteArray &bytes);

// The same a few lines at a time, so that a window reads a file of every drawing since 1955
// in steps: each piece is read by archive::readZiehungenCsv behind the file's first line with
// text, so that its header (or the lack of one) holds for every piece.
class CsvSummenLeser {
public:
    explicit CsvSummenLeser(const QByteArray &bytes);
    // Reads up to `anzahl` more lines; returns whether the whole file is read.
    bool lesen(int anzahl);
    bool fertig() const { return m_pos >= m_bytes.size(); }
    int zeilen() const { return m_zeilen; } // of the file
    // Once the file is read: as csvSummenZiehungen gives it.
    CsvSummenZiehungen ergebnis();

private:
    QByteArray m_bytes; // without a byte order mark
    QByteArray m_kopf;  // the first line with text, with its line end
    int m_kopfZeile = 0;
    qsizetype m_pos = 0; // where the next line starts
    int m_zeile = 1;     // its number
    int m_zeilen = 0;
    archive::CsvZiehungen m_gelesen;
};

} // namespace engine
