#pragma once
// Totals of the prize classes over several drawings, for the checker's --summe and the
// archive window's period totals, and the dates they are restricted by: the date part of
// an archive stamp and a date as a user types it.

#include "archive/archivzeile.h"
#include "geld/geld.h"
#include "geld/quoten.h"
#include "systems/engine.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace engine {

// The date of an archive stamp "dd.MM.yyyy-HH:mm:ss", as the archive line codec reads it.
using archive::stempelDatum;

// A date as a user gives it: dd.MM.yyyy (also d.M.yyyy) or yyyy-MM-dd, blanks around it
// ignored. A null date when it is neither.
QDate datumLesen(const QString &text);

// A period of days, both bounds included; a null bound leaves that side open.
struct Zeitraum {
    QDate von;
    QDate bis;

    bool offen() const { return von.isNull() && bis.isNull(); }
    // An open period holds every drawing, also one without a date; any other only dated ones.
    bool enthaelt(const QDate &tag) const;
    // " vom 01.01.2026 bis 31.12.2026", " ab 01.01.2026", " bis 31.12.2026"; empty when open.
    QString text() const;
};

// The counts of several drawings added up class by class, in the shape of one drawing's.
struct Summen {
    int ziehungen = 0;
    Auswertung auswertung;

    void addieren(const Auswertung &a);
};

// Stake, winnings and balance of every ticket over some drawings, in cents.
struct GeldSummen {
    std::vector<geld::Bilanz> scheine; // [i] = ticket Scheine[i + 1]
    geld::Bilanz summe;                // all tickets; what is not known in drawings, each once
    int ziehungen = 0;
    int ohneQuoten = 0; // drawings without a Quote of the classes 1..8
    // Drawings without a date, on which the tickets that play on some drawings only were
    // not counted (no day to place them on).
    int ohneDatum = 0;
    std::vector<char> gebuehrGezahlt; // [i]: ticket i's fee is counted in this sum
    // The period summed, when the sum is one (a period of days, also an open one); none for
    // drawings picked one by one. A ticket with gueltig-ab pays its fee in the period that
    // holds its first drawing day, with the first drawing of the period it plays, also when
    // the drawing of that day is missing; without a period only with the drawing of that day.
    std::optional<Zeitraum> zeitraum;
    // Drawings before geld::euroAb() (another prize plan): counted, but no ticket pays or
    // wins on them in euros.
    int ohneEuro = 0;
    QDate heute; // the day the prices of a drawing without a date are taken from, once looked up

    // Adds one drawing of day `tag` (null: not known): a's counts of every ticket that
    // played on it (ScheinInfo::spieltAm; all kinds) against q's Quoten. A ticket that did
    // not play pays and wins nothing there. The fee counts once per ticket, with the drawing
    // of its first day (ScheinInfo::ersteZiehung, or the first it plays after that day when
    // `zeitraum` holds the day) when it has gueltig-ab, otherwise with the first drawing of
    // this sum it plays. The prices are those of `tag` (a null day: today's);
    // a drawing before geld::euroAb() adds nothing but to `ohneEuro`. Returns that drawing's
    // figures of all tickets together, where a drawing some tickets miss a number of counts once.
    geld::Bilanz addieren(const Auswertung &a, const Pruefer &pruefer, const geld::ZiehungsQuoten &q,
                          const geld::Preise &p, const QDate &tag = {});
};

// One archive list line, read without a report: its stamp and date, the drawing and the
// counts stored with it (the tickets of its day, summed over all of them).
struct ArchivZeile {
    QString stempel;
    QDate datum; // null when the stamp holds no date
    Ziehung ziehung;
    systems::GwklZaehler gespeichert{}; // [1..9]: prize classes 1..9
};

// Reads a list line by the codec's rule for the totals (archive/archivzeile.h: stamp, six
// numbers 1..49 without repeats, Superzahl 0..9, nine counts of the classes 9..1), which the
// checker shares. Returns the German reason why it is no drawing, or an empty text.
QString archivZeileLesen(const QString &line, ArchivZeile &out);

// The totals of some lines of the archive list.
struct ZeilenSummen {
    Summen summen;                      // evaluated with the current tickets
    systems::GwklZaehler gespeichert{}; // [1..9] as stored in the lines
    QDate erste, letzte;                // earliest and latest date of the drawings counted
    std::vector<int> uebergangen;       // indices of the lines that are no drawing
    QString grund;                      // why the first of them is none
    GeldSummen geld;                    // stakes and winnings, with the Quoten of `quoten`

    // Each drawing counted, in the order of the indices, with its euros of all tickets.
    struct Ziehungsgeld {
        ArchivZeile zeile;
        geld::Bilanz alle;
        bool ohneQuoten = false; // no Quote of the classes 1..8
        bool ohneEuro = false;   // before geld::euroAb(): no euros
    };
    std::vector<Ziehungsgeld> jeZiehung;
};

// Scratch values of zeileAddieren, kept from line to line.
struct ZeilenPlatz {
    ArchivZeile zeile;
    Auswertung auswertung;
};

// Adds the drawing platz.zeile to z: its counts of the tickets that played on its day, its
// euros against q with the prices of its day, its entry in z.jeZiehung and its dates (not its
// stored counts). zeileAddieren and engine::ziehungAddieren count through it.
void zeileZaehlen(ZeilenSummen &z, const Pruefer &pruefer, const geld::ZiehungsQuoten &q, const geld::Preise &p,
                  ZeilenPlatz &platz);

// Adds line lines[i] (0-based) to z: its counts, euros (the Quoten from `quoten` by the
// stamp, none when it is null; the prices of its day), stored counts and dates; a line that is no drawing goes to
// z.uebergangen. Returns whether it was counted. zeilenSummen and the totals window's steps
// add up through it.
bool zeileAddieren(ZeilenSummen &z, const QStringList &lines, int i, const Pruefer &pruefer,
                   const geld::QuotenDatei *quoten, const geld::Preise &p, ZeilenPlatz &platz);

// Adds up the lines lines[i] for every i of indices (0-based, ascending); the Quoten of each
// drawing come from `quoten` by the line's stamp (none when it is null).
ZeilenSummen zeilenSummen(const QStringList &lines, const std::vector<int> &indices, const Pruefer &pruefer,
                          const geld::QuotenDatei *quoten = nullptr, const geld::Preise &p = {});

} // namespace engine
