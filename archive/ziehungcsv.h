#pragma once
// CSV files of drawings, as lottery sites and spreadsheets give them, one drawing a line:
//
//   2024-01-03,14,25,28,32,36,49,4      date,n1,...,n6,superzahl with an ISO date
//   03.01.2024;14;25;28;32;36;49;4      the same with semicolons and a German date
//
// The Superzahl column may be empty or missing (drawings before it existed). A header line
// (the first line with text, when its first field holds no digit), blank lines, a UTF-8 byte
// order mark and CR LF line ends are passed over; fields may stand in double quotes (a
// separator inside them belongs to the field).
//
// Columns after the Superzahl count only when the header names them: q1 .. q9 (the Quoten
// of prize classes 1..9, euros per winning row), spiel77 (7 digits), super6 (6 digits) and
// spiel77-jackpot (what 7 digits paid); an empty field is not known, and so is one that
// holds no such value: the drawing is kept and the cell named (CsvZiehungen::zellen). Every
// other column is ignored. A line with more fields than such a header is rejected.
//
// Amounts in a ';' file are German ("10.693,40", "10693,40"); "12.34" is refused as
// ambiguous. In a ',' file a German decimal comma cannot stand unquoted, so there a "." is
// the decimal point: 10693.40 is 10.693,40 €, and "1.234" (three decimals) is refused; a
// quoted field with a comma ("10693,40") reads as German.

#include "geld/geld.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace archive {

// One drawing of a CSV file of drawings.
struct CsvZiehung {
    QDate datum;
    std::array<int, 6> zahlen{}; // as in the file: 1..49, distinct
    int superzahl = -1;          // 0..9; -1 when the file gives none (empty column)
    geld::ZiehungsQuoten quoten; // from the named columns; empty when the file has none
    int zeile = 0;               // line in the file, from 1
};

struct CsvFehler {
    int zeile = 0;
    QString text; // the German reason, e.g. "5 statt 6 Zahlen"
};

struct CsvZiehungen {
    std::vector<CsvZiehung> ziehungen; // in file order
    std::vector<CsvFehler> fehler;     // one per rejected line, in file order
    std::vector<CsvFehler> zellen;     // cells of kept lines whose value is not known, in file order
};

// Reads both layouts above; a line is rejected as a whole with the first reason found.
// Either date form is taken with either separator.
CsvZiehungen readZiehungenCsv(const QByteArray &bytes);

// The archive stamp of a drawing on `datum`: the 19-character form "dd.MM.yyyy-HH:mm:ss"
// of today's stamps, with the time 00:00:00, so that the file format and the sort stay valid.
QString drawingStamp(const QDate &datum);

// The day of the latest drawing on or before `today`: Lotto 6 aus 49 draws on Wednesdays and
// Saturdays.
QDate latestDrawingDay(const QDate &today);

// The list line of an imported drawing, in the form of a take-over: drawingStamp, the row
// text of the six numbers (ascending when sortIt, as the main window sorts a drawing) and
// the Superzahl (0..9), then the counts of the classes 9..1 (gwkl[9] .. gwkl[1]), each
// right-aligned in 4 characters.
QString importLine(const CsvZiehung &ziehung, const std::array<int, 12> &gwkl, bool sortIt);

// What tells two archived drawings apart: the date of the stamp (as a Julian day) and the
// six numbers in any order (as bits 1..49). {0, 0} for a line that holds no such drawing.
using DrawingKey = std::pair<qint64, quint64>;
DrawingKey drawingKey(const QString &listLine);
DrawingKey drawingKey(const CsvZiehung &ziehung);

// For each of `ziehungen`, the index of the first earlier one with the same drawingKey (a
// drawing the file repeats), or -1 when it is the first of its key.
std::vector<int> repeatOf(const std::vector<CsvZiehung> &ziehungen);

// The section index of `added` lines appended after `before` lines of the list: the last
// section is filled up to rowsPerSection, then sections archivN+1, archivN+2 ... follow, so
// that the file stays in the form a load gives it.
void appendToSections(QStringList &sections, std::vector<int> &sectionEnd, int before, int added);

// An archive of more rows than this does not load again.
constexpr int maxArchivRows = 5999;

} // namespace archive
