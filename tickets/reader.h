#pragma once
// The reader of the ticket source file (`srcfile`, INI syntax, one [schein-N] section per
// ticket). It reads into a TicketRead; loadScheine puts an accepted read into `Scheine`,
// `Spiele`, `spielAnz`, `kindInFile` and `scheinIni` of the shared state.
//
// Rows 1..spielAnz of Spiele after a read: the normal tickets first, then the system
// tickets, each ticket as its accepted game rows (typ Spiel) followed by one summary row
// (typ Summe: position 1 code, 2 = 0, 3 ticket index, 4 Losnummer, 25 ticket nummer).
// Rows above spielAnz are left blank (typ Leer, every position -1).
//
// What the reader finds wrong it hands, one finding at a time and in the order of
// reading, to a ReaderAnswers: the program shows each as a box, the checker prints it.

#include "tickets/model.h"
#include "ui/barray.h"
#include "ui/dialogs.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace ui {
class IniFile;
} // namespace ui

namespace tickets {

// One finding of the reader.
struct Diagnostic {
    enum class Kind {
        WrongTyp,    // a "typ" other than normal/system: the section is skipped
        NoTicket,    // no section with a valid "typ": nothing is read
        Losnummer,   // a Losnummer missing or no number: it counts as 0
        GameLine,    // a message about a rejected game line
        WrongLine,   // the question after a rejected game line; "Ja" ends the program
        Zusatz,      // "spiel77" or "super6" neither ja nor nein: the lottery counts as not played
        Spielzeit,   // "ziehungstage", "gueltig-ab" or "gueltig-bis" unreadable: the ticket plays on no drawing
        LotterieLos, // Spiel 77 or Super 6 played without a Losnummer of at most 7 digits: its wins are unknown
    };
    Kind kind = Kind::GameLine;
    QString file;            // the ticket file
    QString section;         // "schein-3"; empty for the file as a whole
    QString key;             // "typ", "losnummer", "spiel-2-vollsystem-6aus7"; empty for none
    int line = 0;            // 1-based line of the key in the file; 0 when it has none
    QString text;            // "readReihe: ERROR 4"
    ui::Buttons buttons = 0; // a question's buttons; 0 for a report

    bool isQuestion() const { return buttons != 0; }
    bool operator==(const Diagnostic &) const = default;
};

// Gets every finding as it comes, and the answer to a question before the reader goes
// on: after "Ja" on WrongLine the reader stops at once and leaves no ticket behind.
class ReaderAnswers {
public:
    virtual ~ReaderAnswers() = default;
    // A report's answer is not looked at.
    virtual ui::Button answer(const Diagnostic &finding) = 0;
    // True once the program is ending anyway: the reader reads no further game line.
    virtual bool ending() const { return false; }
};

// The value of the keys "spiel77" and "super6": "ja" or "nein" (any case, also 1 or 0);
// nullopt for any other value. A missing key means "nein".
std::optional<bool> zusatzLesen(const QString &value);

// The value of "ziehungstage": "mi", "sa" or "mi,sa" (any case, blanks and order free) as
// TScheindata's bits; nullopt for any other value.
std::optional<int> ziehungstageLesen(const QString &value);
// Whether a "losnummer" value can stand for the lottery numbers: 1 to 7 decimal digits and
// nothing else (no sign, no blank inside).
bool losnummerFuerLotterie(const QString &value);
// A day of "gueltig-ab" or "gueltig-bis": TT.MM.JJJJ; nullopt when it is no such day.
std::optional<QDate> gueltigLesen(const QString &value);

using ScheinTable = ui::BArray<TScheindata, 1, maxScheine>;
using SpielTable = ui::BArray<TReihe, 1, maxSpiele>;
using KindTable = ui::BArray<bool, 6, 15>;

// What one read of the ticket file gives: the ticket tables as the shared state holds them,
// the reader object it read through and every finding in the order it was reported. About
// a megabyte of rows: it is made on the heap and handed on by pointer.
struct TicketRead {
    ScheinTable Scheine;
    SpielTable Spiele; // blank rows
    int spielAnz = 0;
    KindTable kindInFile{false};
    QString file;                           // the ticket file, as the findings name it
    std::shared_ptr<ui::IniFile> scheinIni; // null when the file did not exist
    std::vector<Diagnostic> findings;
    bool ok = false; // at least one ticket read and the reading not stopped
};

// loadScheine's read, without the shared state: starts from the slots `scheine` with every
// typ, gelesen and nummer reset; when `file` does not exist, returns at once with no reader
// object and ok false. Otherwise reads through `ini` (made for `file` when null) with
// readScheine.
std::unique_ptr<TicketRead> readScheinFile(ReaderAnswers &answers, const QString &file,
                                           std::shared_ptr<ui::IniFile> ini, const ScheinTable &scheine);

// Reads every ticket through `read.scheinIni` into `read`, its slots as they stand; true
// (also in read.ok) when at least one ticket section with a valid "typ" was found and the
// reading was not stopped by the answer to a question. The findings go to `answers` as
// they come and are kept in read.findings.
bool readScheine(TicketRead &read, ReaderAnswers &answers);

// Puts a read into the shared state: the slots always; the rows, their count, the kinds
// and the reader object (moved out of `read`) only when the file was there to be read.
void takeScheine(TicketRead &read);
// Empties every game row of the shared state, as before the first read.
void clearSpiele();

// Resets the 100 ticket slots; false at once when `srcfile` does not exist. Otherwise
// reads through `scheinIni` (made for `srcfile` unless one exists already) and returns
// readScheine()'s result. What was read is put into the shared state either way.
bool loadScheine(ReaderAnswers &answers);
// The same on the ticket file `file` (the checker's, given on its command line).
bool loadScheine(ReaderAnswers &answers, const QString &file);

// Parses one game value into Spiele[row] (1 <= row <= maxSpiele) for the ticket with
// index scheinIndex. True when the line holds exactly `count` distinct decimal integers
// and its last number is not 999; the row then is a Spiel row with code, numbers
// (positions 2..1+count), ticket nummer (25) and index (26). A rejected line leaves the
// row blank. Its messages, in order, are appended to `messages` when given.
bool readReihe(TicketRead &read, const QString &value, int row, int code, int count, int scheinIndex,
               QStringList *messages = nullptr);
// The same on the tables of the shared state.
bool readReihe(const QString &value, int row, int code, int count, int scheinIndex, QStringList *messages = nullptr);

// The start-up question when no ticket line was built (writing the sample file on "Ja").
// Returns the `scheinAnz` for the caller to set: -1 whatever the answer.
[[nodiscard]] int askForMuster();

} // namespace tickets
