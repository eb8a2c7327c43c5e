#pragma once
// The command-line checker kugelkontor-pruefen: the program's ticket reader, expansion and
// classification without a window, for one drawing from the command line or for every
// drawing of an archive file.
//
//   kugelkontor-pruefen [-s TICKETFILE] [--json] Z1 Z2 Z3 Z4 Z5 Z6 [SZ]
//   kugelkontor-pruefen [-s TICKETFILE] [--json] --archiv ARCHIVFILE
//   kugelkontor-pruefen [-s TICKETFILE] [--json] [--summe [--quoten QUOTENFILE] [--ini INIFILE]]
//                       [--von DATE] [--bis DATE] --archiv ARCHIVFILE
//   kugelkontor-pruefen [-s TICKETFILE] [--json] [--summe [--quoten QUOTENFILE] [--ini INIFILE]]
//                       [--von DATE] [--bis DATE] --csv CSVFILE
//   kugelkontor-pruefen [-s TICKETFILE] --summe --format csv [--je-ziehung] [--quoten QUOTENFILE]
//                       [--ini INIFILE] [--von DATE] [--bis DATE] (--archiv ARCHIVFILE | --csv CSVFILE)
//   kugelkontor-pruefen --help | --version
//
// --summe appends the totals over the drawings evaluated: the class totals, then stake,
// winnings and balance in euros per ticket (a table block, or one last JSON object with
// the euros as integer cents in "geld"); --von and --bis keep the drawings whose date (of
// the stamp, or of the CSV line) lies in the period. --csv evaluates a CSV file of drawings
// (archive/ziehungcsv.h); a drawing it holds twice (archive::drawingKey) counts once.
// --format csv prints only the totals' euros as CSV (engine::summenCsvJeSchein, with
// --je-ziehung engine::summenCsvJeZiehung) in place of the tables; --format json is --json.
//
// The Quoten of the drawings come from --quoten, else with --archiv from the Quoten file
// beside the archive (geld/quoten.h) when there is one. A CSV file's own Quoten columns
// count; a drawing whose columns are all empty takes the Quoten file's section of its
// archive stamp (archive::drawingStamp). The stakes are those of section [geld] of --ini,
// else of tessaro.ini in the current directory when there is one, else the defaults, each
// drawing with the prices of its day (geld::Preise).
// --quoten and --ini are only taken with --summe; the files are read only then.
//
// Exit status: 0 everything was read; 1 rejected ticket, archive or CSV lines, CSV cells
// without a value, or drawings a CSV file repeats, were reported on stderr and skipped; 2 bad input (arguments, missing
// or unreadable files, no valid ticket), reported on stderr with nothing on stdout.

#include "geld/geld.h"
#include "systems/engine.h"
#include "systems/tabellen.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <string>
#include <vector>

namespace engine {
struct GeldSummen;
}

namespace cli {

constexpr int exitOk = 0;
constexpr int exitSkipped = 1;
constexpr int exitBadInput = 2;

// One drawing as a German table: its drawing line, then engine::zaehlerTabelle (ends with
// a newline; a totals line for every kind with rows).
QString tabelle(const engine::Ziehung &ziehung, const engine::Auswertung &auswertung, const engine::Pruefer &pruefer);

// Those tables for many drawings in UTF-8, appended to one byte buffer as JsonZeilen does.
class TabellenZeilen {
public:
    explicit TabellenZeilen(const engine::Pruefer &pruefer);

    void anhaengen(const engine::Ziehung &ziehung, const engine::Auswertung &auswertung);
    void leerzeile() { m_bytes += '\n'; } // between two drawings

    const std::string &bytes() const { return m_bytes; }
    void clear() { m_bytes.clear(); }

private:
    engine::ZaehlerZeilen m_zaehler;
    std::string m_bytes;
};

// Drawings as lines of JSON in UTF-8, each with its newline, appended to one byte buffer that
// is reused from drawing to drawing; the tickets' names and Losnummern are encoded once.
class JsonZeilen {
public:
    explicit JsonZeilen(const engine::Pruefer &pruefer);

    void anhaengen(const engine::Ziehung &ziehung, const engine::Auswertung &auswertung);
    // The totals of --summe: {"ziehungen":N,"von":"2026-01-01","bis":null,"scheine":[...],
    // "summe":[...],"arten":{...},"geld":{...}}, von and bis the period's bounds (null when
    // open). "geld" holds today's settings, "ohneQuoten", "ohneEuro" (drawings before
    // 04.05.2013, only when there are any), and per ticket ("scheine") and in all
    // ("summe") einsatz, lotto, spiel77, super6 (null when not played), gewinn, bilanz in
    // cents, vollstaendig, ohneQuote ({"class":rows}) and the counts of what is not known.
    void summeAnhaengen(int ziehungen, const QDate &von, const QDate &bis, const engine::Auswertung &summen,
                        const engine::GeldSummen &euro, const geld::Preise &preise);

    // What was appended since the last clear().
    const std::string &bytes() const { return m_bytes; }
    void clear() { m_bytes.clear(); }

private:
    void zaehlerAnhaengen(const engine::Auswertung &auswertung);                    // "scheine", "summe" and "arten"
    void geldAnhaengen(const engine::GeldSummen &euro, const geld::Preise &preise); // "geld"
    std::vector<std::string> m_scheinKopf; // {"nummer":7,"name":"x1","losnummer":"1234567","gwkl":
    std::vector<engine::ScheinInfo> m_scheine;
    std::vector<char> m_puffer; // room for "scheine", "summe" and "arten" of any counts
    std::string m_bytes;
};

// Runs the checker on the arguments (without the program name) in the current directory.
// Replaces lotto::state(), the archive state and the dialog service while it runs; returns
// the exit status.
int run(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace cli
