#pragma once
// The ticket model: tickets (Scheine), their game rows (Spiele) and the lookups into the
// table of systems (tickets/systemfacts.h) that tie the ticket file's keys to system codes
// and display kinds.

#include "tickets/systemfacts.h"
#include "ui/barray.h"

#include <QDate>
#include <QString>

#include <array>

namespace tickets {

constexpr int systemCount = int(systemFacts.size());
constexpr int maxScheine = 100;
constexpr int maxSpiele = 9010;
constexpr int reihePositions = 27;

// Indexed 1..16, as systemFacts; any other j raises ui::RangeError.
const SystemFacts &systemFactsOf(int j);
QString systemKey(int j); // "vollsystem-6aus7" .. "vew-system-132"
int systemCode(int j);    // 7..14, 1012 .. 1132
int systemLaenge(int j);  // numbers a line of system j must have

// Code 6..14 -> itself, code >= 1000 -> 15. Other codes give 0 (no kind).
int kindOf(int code);

// "6", "7", "8", "9", "a" .. "f" for kinds 6..15; any other kind raises ui::RangeError.
QChar kindZiffer(int kind);

// A name of the table as a QString (the table's names are plain ASCII).
inline QString factText(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// One ticket.
struct TScheindata {
    int nummer = 0; // N of [schein-N]; 0 = slot not in use
    QString name = QStringLiteral("?");
    int typ = -1; // 1 normal, 2 system, -1 not loaded
    bool gelesen = false;
    int losnummer = 0;
    bool spiel77 = false; // the ticket plays Spiel 77 (key "spiel77=ja")
    bool super6 = false;  // the ticket plays Super 6 (key "super6=ja")
    // When it plays (keys "ziehungstage", "gueltig-ab", "gueltig-bis"): the weekdays as
    // bits (ziehungMi, ziehungSa) and the first and last day, a null day leaving that side open.
    // The Losnummer can be compared with the lottery numbers: decimal digits, at most 7 of
    // them (shorter ones padded with "0"). Without it Spiel 77 and Super 6 win nothing known.
    bool losnummerGueltig = true;
    int ziehungstage = ziehungMiSa;
    QDate gueltigAb;
    QDate gueltigBis;

    static constexpr int ziehungMi = 1;
    static constexpr int ziehungSa = 2;
    static constexpr int ziehungMiSa = ziehungMi | ziehungSa;

    // Every drawing counts, dated or not: no key narrows it.
    bool immer() const { return ziehungstage == ziehungMiSa && gueltigAb.isNull() && gueltigBis.isNull(); }
    // Whether it played on a drawing of day `tag`. A ticket that plays on some days only
    // cannot be placed on a drawing without a date: it does not count there.
    bool spieltAm(const QDate &tag) const;
};

// One row of Spiele: 27 integer positions. Game rows and summary rows are told apart by
// `typ`, never by position 2, so that a game line whose first number is 0 stays a game.
struct TReihe {
    enum class Typ : int { Leer, Spiel, Summe };

    Typ typ = Typ::Leer;
    ui::BArray<int, 1, reihePositions> pos{-1};

    int &operator[](int p) { return pos[p]; }
    int operator[](int p) const { return pos[p]; }

    // Named positions of a game row.
    int code() const { return pos[1]; }
    int zahl(int i) const { return pos[1 + i]; } // i-th number, 1-based
    int scheinNummer() const { return pos[25]; }
    int scheinIndex() const { return pos[26]; }
    int spielNummer() const { return pos[27]; }

    bool isSumme() const { return typ == Typ::Summe; }
    bool isSpiel() const { return typ == Typ::Spiel; }

    void clear(int v)
    {
        typ = Typ::Leer;
        pos.fill(v);
    }
};

// TScheindata::spieltAm on the three fields.
bool spieltAn(int ziehungstage, const QDate &gueltigAb, const QDate &gueltigBis, const QDate &tag);

// The Superzahl digit and the shown Losnummer of a ticket: the Losnummer in decimal,
// left-padded with "0" to at least 7 characters; characters 1..6 and character 7.
QString losnummerText(int losnummer);
QString losnummerDigits(int losnummer); // characters 1..6
QString superzahlDigit(int losnummer);  // character 7
// The ticket's Superzahl digit as a number 0..9, -1 when character 7 is no digit: the digit
// that a drawn Superzahl is compared with.
int superzahlZiffer(int losnummer);

} // namespace tickets
