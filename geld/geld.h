#pragma once
// Money: amounts in integer cents, as German users write them; the end-digit lotteries
// Spiel 77 and Super 6 with their prize tables; the stake of a ticket per drawing and what
// a drawing paid it. Nothing here is computed in floating point.

#include <QString>
#include <QStringView>

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace ui {
class IniFile;
}

namespace geld {

using Cent = qint64;
// Rows per prize-class index 1..11 ([0] unused), as the evaluation counts them.
using Klassen = std::array<int, 12>;

// An amount as a user types it: "1,20", "1.20", "1.234,56", "1234", "6 €", "-2,50".
// A "." followed by exactly three digits groups thousands ("1.234" is 1234 €) unless it is
// the only separator and a "," follows nowhere; at most two decimals. nullopt otherwise.
std::optional<Cent> betragLesen(QStringView text);
// "1.234,56 €", "-7,00 €".
QString betragText(Cent cent);
// "1.234,56": the same without the sign of the currency, for tables headed "in Euro".
QString betragZahl(Cent cent);
// "1234,56": the form files hold (no thousands separator, no sign of the currency).
QString betragWert(Cent cent);

// --- Spiel 77 and Super 6 --------------------------------------------------------------

enum class Zusatz { Spiel77, Super6 };

constexpr int spiel77Stellen = 7;
constexpr int super6Stellen = 6;
constexpr int stellen(Zusatz z) { return z == Zusatz::Spiel77 ? spiel77Stellen : super6Stellen; }

// What matching end digits pay: [n] for n digits matching from the right, [0] = nothing.
// Spiel 77's seven digits pay the jackpot, which is at least the amount in the table.
constexpr std::array<Cent, 8> spiel77Gewinne = {0, 500, 1700, 7700, 77700, 777700, 7777700, 17777700};
constexpr std::array<Cent, 7> super6Gewinne = {0, 250, 600, 6600, 66600, 666600, 10000000};

// The prize class of n matching end digits: Spiel 77 7 digits = class 1 .. 1 digit = class 7;
// Super 6 6 digits = class 1 .. 1 digit = class 6. 0 for no match.
constexpr int zusatzKlasse(Zusatz z, int treffer) { return treffer <= 0 ? 0 : stellen(z) + 1 - treffer; }

// The drawn number as it is stored: exactly 7 (Spiel 77) or 6 (Super 6) digits, blanks
// between them passed over ("123 4567"). nullopt when it is no such number.
std::optional<QString> zusatzZahlLesen(Zusatz z, QStringView text);

// The ticket's digits for the lottery: the last 7 or 6 digits of its Losnummer, padded on
// the left with "0" (the Losnummer the main window shows).
QString losZiffern(Zusatz z, int losnummer);

// How many end digits of the ticket's Losnummer match the drawn number, compared from the
// right; counting stops at the first digit that differs. 0 when `gezogen` is no number of
// that lottery.
int endTreffer(Zusatz z, int losnummer, QStringView gezogen);

// --- Settings ----------------------------------------------------------------------------

// The prices of a drawing and the fixed Quote of prize class 9, with today's values. The
// fee is what the lottery office takes per ticket bought; it differs from state to state,
// so none is assumed. ziehungsBilanz charges it with the drawing it is given; the period
// totals (engine::GeldSummen) pass it once per ticket.
struct Einstellungen {
    Cent proReihe = 120;
    Cent spiel77 = 250;
    Cent super6 = 125;
    Cent gebuehr = 0;
    Cent quote9 = 600;

    bool operator==(const Einstellungen &) const = default;
};

// Section [geld] of the configuration file: einsatz-reihe, einsatz-spiel77, einsatz-super6,
// gebuehr, quote-gwkl9, each an amount like "1,20". A missing key or one that is no amount
// (or a negative one) keeps the value of `vorgabe`.
Einstellungen einstellungenLesen(const ui::IniFile &ini, const Einstellungen &vorgabe = {});
void einstellungenSchreiben(ui::IniFile &ini, const Einstellungen &e);

// A value of [geld] that einstellungenLesen passed over, with its line (1-based, 0 when the
// file has none) and the German reason: "gebuehr=1,234 ist kein Betrag, es gilt 0,00".
struct EinstellungBefund {
    QString key;
    int line = 0;
    QString text;
};
std::vector<EinstellungBefund> einstellungenBefunde(const ui::IniFile &ini, const Einstellungen &vorgabe = {});
inline const QString geldSection = QStringLiteral("geld");

// --- One drawing -------------------------------------------------------------------------

// What is known of a drawing beyond its numbers: the Quoten of prize classes 1..9 (euros
// per winning row), the Spiel 77 and Super 6 numbers and the Spiel 77 jackpot.
struct ZiehungsQuoten {
    std::array<std::optional<Cent>, 10> quote{}; // [1..9]; [0] unused
    QString spiel77;                             // 7 digits; empty when not known
    QString super6;                              // 6 digits; empty when not known
    std::optional<Cent> jackpot77;               // what 7 digits paid

    bool leer() const;
    bool operator==(const ZiehungsQuoten &) const = default;
};

// The Quote of class c (1..9) for this drawing: the one given, for class 9 otherwise the
// fixed one of the settings.
std::optional<Cent> quoteFuer(const ZiehungsQuoten &q, int c, const Einstellungen &e);

// What a ticket plays per drawing.
struct ScheinEinsatz {
    qint64 reihen = 0; // rows: 1 a normal game, C(k,6) a Vollsystem 6 aus k, a VEW system its rows
    bool spiel77 = false;
    bool super6 = false;
    int losnummer = 0;
    bool losnummerGueltig = true; // the Losnummer has the lottery digits (see tickets::TScheindata)
    int ausgelassen = 0;          // games the windows leave out: what they won is not known
};

// Stake per drawing: rows × stake per row, + Spiel 77, + Super 6 when played, + the fee.
Cent einsatz(const ScheinEinsatz &s, const Einstellungen &e);

// The largest amount a sum of stakes or winnings holds (about 23 Billiarden €): far beyond
// any real balance, and so far within 64 bits that winnings minus stakes cannot overflow.
constexpr Cent grenze = std::numeric_limits<Cent>::max() / 4;

// The most a Quote may be (100 Mio. €); a Spiel 77 jackpot is at least spiel77Gewinne[7].
constexpr Cent hoechsteQuote = Cent(100'000'000) * 100;
// Why a Quote (klasse 1..9) or a jackpot (klasse 0) of `wert` cents cannot be so; empty
// when it can.
QString unplausibel(int klasse, Cent wert);

// Stake and winnings of one ticket, over one drawing or added up over several. The winnings
// hold what is known; what is not known is counted beside them, never as 0 €.
struct Bilanz {
    int ziehungen = 0;
    Cent einsatz = 0;
    Cent lotto = 0; // rows × Quote of the classes whose Quote is known
    Cent spiel77 = 0;
    Cent super6 = 0;
    std::array<qint64, 10> ohneQuote{};  // [1..9] winning rows of class c without a Quote
    int spiel77OhneZahl = 0;             // drawings played without a known Spiel 77 number
    int super6OhneZahl = 0;              // the same for Super 6
    int jackpotMindestens = 0;           // Spiel 77 jackpots counted at the least amount (no jackpot given)
    int spiel77OhneLos = 0;              // drawings of Spiel 77 played without a valid Losnummer
    int super6OhneLos = 0;               // the same for Super 6
    int ausgelassen = 0;                 // drawings with games left out of the count
    bool ueberlauf = false;              // a sum went beyond grenze: its figure is only that bound
    std::array<int, 8> spiel77Klassen{}; // [1..7] wins per Spiel 77 class
    std::array<int, 7> super6Klassen{};  // [1..6] wins per Super 6 class

    Cent gewinn() const { return lotto + spiel77 + super6; }
    Cent saldo() const { return gewinn() - einsatz; }
    qint64 reihenOhneQuote() const;
    // Everything won is known: no row without Quote, no lottery number or Losnummer missing,
    // no game left out, no jackpot counted at its least amount, no sum beyond grenze.
    bool vollstaendig() const;
    void addieren(const Bilanz &b);
};

// One drawing for one ticket: counts[c] rows of the ticket in class c (1..9, all kinds).
Bilanz ziehungsBilanz(const ScheinEinsatz &s, const Klassen &counts, const ZiehungsQuoten &q, const Einstellungen &e);

// What is not known, for a line under a table: "ohne Quote: Gwkl 1 (1 Reihe), Gwkl 2 (3 Reihen);
// Spiel 77 ohne Zahl: 2 Ziehungen; Jackpot als Mindestbetrag gezählt". Empty when vollstaendig.
QString unbekanntText(const Bilanz &b);

} // namespace geld
