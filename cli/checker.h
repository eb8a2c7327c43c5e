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
//
// --summe appends the totals over the drawings evaluated: the class totals, then stake,
// winnings and balance in euros per ticket (a table block, or one last JSON object with
// the euros as integer cents in "geld"); --von and --bis keep the drawings whose date (of
// the stamp, or of the CSV line) lies in the period. --csv evaluates a CSV file of drawings
// (archive/ziehungcsv.h); a drawing it holds twice (archive::drawingKey) counts once.
//
// The Quoten of the drawings come from --quoten, else with --archiv from the Quoten file
// beside the archive (geld/quoten.h) when there is one. A CSV file's own Quoten columns
// count; a drawing whose columns are all empty takes the Quoten file's section of its
// archive stamp (archive::drawingStamp). The stakes are those of section [geld] of --ini,
// else of tessaro.ini in the current directory when there is one, else the defaults.
// --quoten and --ini are only taken with --summe; the files are read only then.
//
// Exit status: 0 everything was read; 1 rejected ticket, archive or CSV lines, or drawings a
// CSV file repeats, were reported on stderr and skipped; 2 bad input (arguments, missing or
// unreadable files, no valid ticket), reported on stderr with nothing on stdout.

#include "geld/geld.h"
#include "systems/classify.h"
#include "systems/fastcount.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <string>
#include <vector>

namespace cli {

struct GeldSummen; // cli/summen.h

constexpr int exitOk = 0;
constexpr int exitSkipped = 1;
constexpr int exitBadInput = 2;

constexpr int firstKind = 6;
constexpr int lastKind = 15;
constexpr int kindAnz = lastKind - firstKind + 1;
constexpr int gwklAnz = 11; // class indices 1..11 are counted

struct Ziehung {
    std::array<int, 6> zahlen{};
    int superzahl = -1; // -1: none given
    QString stempel;    // archive stamp; empty for a drawing from the command line
    QDate datum;        // the drawing's date from a CSV file; null otherwise
    geld::ZiehungsQuoten quoten; // its Quoten and lottery numbers, where known
};

// Counts of one drawing by class index 1..11 ([0] unused), after the Superzahl.
struct Auswertung {
    std::vector<systems::GwklZaehler> scheine; // [i] = ticket Scheine[i + 1]
    std::array<systems::GwklZaehler, kindAnz> arten{}; // [k - 6] = kind k
    systems::GwklZaehler summe{};

    const systems::GwklZaehler &art(int kind) const { return arten[size_t(kind - firstKind)]; }
};

struct ScheinInfo {
    int nummer = 0;
    QString name;
    QString losnummer; // the 7-character text the main window shows
    geld::ScheinEinsatz einsatz; // what it plays per drawing: every accepted game line counts
};

// The games of the tickets in lotto::state(), taken once and evaluated per drawing. Not for
// two threads at once.
class Pruefer {
public:
    // Takes Scheine and the packed game rows Spiele[1..spielAnz] (after tickets::packSpiele).
    void build();

    const std::vector<ScheinInfo> &scheine() const { return m_scheine; }

    // A game its window cannot hold: left out of every count, as the window leaves it out.
    struct Ausgelassen {
        int kind = 0;
        QString spiel; // "Schein 4, Spiel 1 (vollsystem-6aus14)"
    };
    const std::vector<Ausgelassen> &ausgelassen() const { return m_ausgelassen; }
    int reihenAnz(int kind) const { return m_spiele[size_t(kind - firstKind)].reihenAnz(); }

    // The six numbers are taken as they are; numbers outside 1..49 hit nothing.
    Auswertung auswerten(const Ziehung &ziehung) const;
    // The same into `auswertung`, reusing its storage.
    void auswerten(const Ziehung &ziehung, Auswertung &auswertung) const;

private:
    std::array<systems::FastCount, kindAnz> m_spiele; // the games each kind's window takes
    mutable std::vector<systems::GwklZaehler> m_counts; // scratch, by scheinIndex
    std::vector<int> m_superzahl; // [t] = digit of ticket t (index 0 unused), -1 = none
    std::vector<ScheinInfo> m_scheine;
    std::vector<Ausgelassen> m_ausgelassen;
};

// One drawing as a German table (ends with a newline; a totals line for every kind with
// rows).
QString tabelle(const Ziehung &ziehung, const Auswertung &auswertung, const Pruefer &pruefer);
// The same table without its drawing line: the two header lines, one line per ticket, a
// rule, one line per kind with rows and the line "Summe", each with its newline. The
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

// Drawings as lines of JSON in UTF-8, each with its newline, appended to one byte buffer that
// is reused from drawing to drawing; the tickets' names and Losnummern are encoded once.
class JsonZeilen {
public:
    explicit JsonZeilen(const Pruefer &pruefer);

    void anhaengen(const Ziehung &ziehung, const Auswertung &auswertung);
    // The totals of --summe: {"ziehungen":N,"von":"2026-01-01","bis":null,"scheine":[...],
    // "summe":[...],"arten":{...},"geld":{...}}, von and bis the period's bounds (null when
    // open). "geld" holds the settings, "ohneQuoten", and per ticket ("scheine") and in all
    // ("summe") einsatz, lotto, spiel77, super6 (null when not played), gewinn, bilanz in
    // cents, vollstaendig, ohneQuote ({"class":rows}) and the counts of what is not known.
    void summeAnhaengen(int ziehungen, const QDate &von, const QDate &bis, const Auswertung &summen,
                        const GeldSummen &euro, const geld::Einstellungen &einstellungen);

    // What was appended since the last clear().
    const std::string &bytes() const { return m_bytes; }
    void clear() { m_bytes.clear(); }

private:
    void zaehlerAnhaengen(const Auswertung &auswertung); // "scheine", "summe" and "arten"
    void geldAnhaengen(const GeldSummen &euro, const geld::Einstellungen &einstellungen); // "geld"
    std::vector<std::string> m_scheinKopf; // {"nummer":7,"name":"x1","losnummer":"1234567","gwkl":
    std::vector<ScheinInfo> m_scheine;
    std::string m_bytes;
};

// Runs the checker on the arguments (without the program name) in the current directory.
// Replaces lotto::state(), the archive state and the dialog service while it runs; returns
// the exit status.
int run(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace cli
