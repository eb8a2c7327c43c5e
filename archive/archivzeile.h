#pragma once
// The archive list line: the one writer and the one reader.
//
// Form: stamp (dd.mm.yyyy-hh:mm:ss, 19 characters) + " " + row text (22 characters: the six
// numbers and the Superzahl, each right-aligned in 2 characters and followed by a blank,
// then one more blank) + nine counts of the prize classes 9 .. 1, each right-aligned in 4
// characters (a longer count is written whole): 78 characters.
//
// What each use of readListLine accepts:
//
//  Replay   the text from the line's first blank on (nothing when it has none), by the row
//           rules below; then each of the seven numbers must name a panel of the grid, 0..49.
//  Chart    characters 21-45 of the line (numbers and Superzahl), by the row rules; then
//           0..49 as for the replay.
//  Totals   (the totals window, its period sums and the Quoten window) and Checker
//           (kugelkontor-pruefen --archiv): one rule, so that both count the same drawings:
//           stamp and value cut as splitListLine cuts them; the value's words between blanks;
//           six numbers 1..49 without repeats, a Superzahl 0..9, and nine counts of at least
//           0: in a value of the normal form (58 characters) by their 4-character columns, so
//           that a count of four digits may touch the one before it, otherwise word by word.
//           The first fault found is the reason. A stamp without a date keeps the line; the
//           caller's period decides.
//  Import   (finding the drawings an import already holds): the stamp's date and six numbers
//           1..49 at the start of the value; the Superzahl, repeats and counts are not looked at.
//
// Row rules (readRow): the text in lower case with a blank appended, leading characters of
// code 32 or below dropped, is read token by token up to the first blank, at most seven
// tokens; a token ending in a TAB loses it and ends the reading. A token that is no decimal
// integer stops the reading (readRow raises the conversion error; the replay and the chart
// name it as their reason and report nothing). A number among the second to sixth that
// repeats an earlier one gives "readRow: ERROR 4" and ends the reading; fewer than seven
// numbers when the text is used up give "readRow: incorrect length=n/7"; any failure ends
// with "readRow: not OK". The rest is the text after the seventh number (from its blank, at
// most 1000 characters, one trailing blank removed). The range of the numbers is not checked.
//
// The stamp's date: its first ten characters as dd.mm.yyyy, followed by the end or a "-";
// none otherwise (an edited stamp).

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace archive {

constexpr int stampLength = 19;
constexpr int rowTextLength = 22;
constexpr int listLineLength = 78;

// Counts of one drawing by prize class: [1..9] = classes 1..9, [0] unused.
using ClassCounts = std::array<int, 10>;

// Seven numbers of a row: [0..5] the drawn numbers, [6] the Superzahl.
using RowNumbers = std::array<int, 7>;

// The 22-character row text of seven numbers, in the order given.
QString rowText(const RowNumbers &row);

// The list line of a drawing: stamp, blank, row text, counts of the classes 9..1.
QString writeListLine(const QString &stamp, const RowNumbers &row, const ClassCounts &counts);

// The two parts of a list line, as saveArchiv writes them into the file. A line of the
// normal form (78 characters, a blank as character 20) is cut there, whatever its stamp
// holds; any other line, such as one whose stamp was edited to another length, at its first
// blank. A line without a blank is all stamp.
struct ListLineParts {
    QString stamp;
    QString value;
};
ListLineParts splitListLine(const QString &line);

// The date of a stamp (see above); a null date when it holds none.
QDate stempelDatum(const QString &stamp);
// The date of a list line's stamp.
QDate listLineDate(const QString &line);

// The row rules applied to text, without reporting anything.
struct RowScan {
    bool ok = false;
    int count = 0; // numbers read into row[0 .. count-1]
    RowNumbers row{};
    QString rest;                     // what follows the seventh number
    QStringList messages;             // readRow's reports, in order
    std::optional<QString> noInteger; // the token that is no integer, where the reading stopped
};
RowScan scanRow(const QString &text);

enum class LineUse { Replay, Chart, Totals, Checker, Import };

struct ListLineRead {
    bool ok = false;
    QString reason;       // why the line is refused, in German; empty when ok or when messages say it
    QStringList messages; // Replay, Chart: readRow's reports, shown by the caller
    QString stamp;
    QString value;
    QDate date;           // null when the stamp holds none
    RowNumbers row{};     // as far as read
    int rowCount = 0;     // numbers read into row
    ClassCounts counts{}; // Totals, Checker: the stored counts
    QString rest;         // Replay, Chart: readRow's rest
};
ListLineRead readListLine(const QString &line, LineUse use);

} // namespace archive
