#pragma once
// The evaluation of a drawing against the tickets: the games of the tickets in
// lotto::state() taken once, then the counts of every drawing per ticket, kind and class.
// The checker, the import and the totals window count with it; the windows' counts of
// the drawing so far equal its stand().

#include "geld/geld.h"
#include "systems/classify.h"
#include "systems/ergebnis.h"
#include "systems/fastcount.h"
#include "tickets/model.h"

#include <QDate>
#include <QString>

#include <array>
#include <span>
#include <vector>

namespace engine {

constexpr int firstKind = 6;
constexpr int lastKind = 15;
constexpr int kindAnz = lastKind - firstKind + 1;
constexpr int gwklAnz = 11; // class indices 1..11 are counted

struct Ziehung {
    std::array<int, 6> zahlen{};
    int superzahl = -1;          // -1: none given
    QString stempel;             // archive stamp; empty for a drawing from the command line
    QDate datum;                 // the drawing's date from a CSV file; null otherwise
    geld::ZiehungsQuoten quoten; // its Quoten and lottery numbers, where known
};

// Counts of one drawing by class index 1..11 ([0] unused), after the Superzahl.
struct Auswertung {
    std::vector<systems::GwklZaehler> scheine;         // [i] = ticket Scheine[i + 1]
    std::array<systems::GwklZaehler, kindAnz> arten{}; // [k - 6] = kind k
    systems::GwklZaehler summe{};

    const systems::GwklZaehler &art(int kind) const { return arten[size_t(kind - firstKind)]; }
};

struct ScheinInfo {
    int nummer = 0;
    QString name;
    QString losnummer;                                    // the 7-character text the main window shows
    geld::ScheinEinsatz einsatz;                          // what it plays per drawing: every accepted game line counts
    int ziehungstage = tickets::TScheindata::ziehungMiSa; // when it plays, as the ticket file says
    QDate gueltigAb;
    QDate gueltigBis;

    // Whether it played on a drawing of day `tag` (a null day: see TScheindata::spieltAm).
    bool spieltAm(const QDate &tag) const;
    // The day of its first drawing: the first of its drawing days from gueltigAb on (null
    // without gueltigAb, or when none lies before gueltigBis).
    QDate ersteZiehung() const;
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
    // The counts of only the tickets that played on day `tag` (ScheinInfo::spieltAm): a
    // ticket that did not play counts nothing, in its own counts, its kinds' and the total.
    void auswertenAm(const Ziehung &ziehung, const QDate &tag, Auswertung &auswertung) const;
    // No ticket is limited to some drawings: auswertenAm counts as auswerten.
    bool alleImmer() const { return m_alleImmer; }
    // The result of the numbers drawn so far (none to six) and the Superzahl (-1: none),
    // as the windows show it once every kind has counted: per ticket by its index in
    // Scheine, per kind, and the totals over every kind.
    systems::Ergebnis stand(std::span<const int> gezogen, int superzahl) const;

private:
    std::array<systems::FastCount, kindAnz> m_spiele;   // the games each kind's window takes
    mutable std::vector<systems::GwklZaehler> m_counts; // scratch, by scheinIndex
    std::vector<int> m_superzahl;                       // [t] = digit of ticket t (index 0 unused), -1 = none
    std::vector<ScheinInfo> m_scheine;
    std::vector<Ausgelassen> m_ausgelassen;
    bool m_alleImmer = true;
    mutable std::vector<systems::GwklZaehler> m_artCounts; // scratch of auswertenAm, by scheinIndex
};

} // namespace engine
