#pragma once
// The reader of the ticket source file (`srcfile`, INI syntax, one [schein-N] section per
// ticket). It fills `Scheine`, `Spiele`, `spielAnz` and `kindInFile` of the shared state.
//
// Rows 1..spielAnz of Spiele after a read: the normal tickets first, then the system
// tickets, each ticket as its accepted game rows (typ Spiel) followed by one summary row
// (typ Summe: position 1 code, 2 = 0, 3 ticket index, 4 Losnummer, 25 ticket nummer).
// Rows above spielAnz are left blank (typ Leer, every position -1).

#include <QString>

namespace tickets {

// Resets the 100 ticket slots; false at once when `srcfile` does not exist. Otherwise
// creates `scheinIni` for `srcfile` unless one exists already and returns readScheine().
bool loadScheine();

// Reads every ticket through `scheinIni`; true when at least one ticket section with a
// valid "typ" was found. Reports bad lines through errorMsg and the "wrong line" dialog.
bool readScheine();

// Parses one game value into Spiele[row] (1 <= row <= maxSpiele) for the ticket with
// index scheinIndex. True when the line holds exactly `count` distinct decimal integers
// and its last number is not 999; the row then is a Spiel row with code, numbers
// (positions 2..1+count), ticket nummer (25) and index (26). A rejected line leaves the
// row blank.
bool readReihe(const QString &value, int row, int code, int count, int scheinIndex);

// The start-up question when no ticket line was built; leaves `scheinAnz` at -1 whatever
// the answer (writing the sample file on "Ja").
void askForMuster();

} // namespace tickets
