#pragma once
// Money: amounts in integer cents, as German users write them; the end-digit lotteries
// Spiel 77 and Super 6 with their prize tables; the stake of a ticket per drawing and what
// a drawing paid it. Nothing here is computed in floating point.

#include <QDate>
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

// An amount as a user types it: "1,20", "1.234,56", "1234", "6 €", "-2,50", "1.5".
// A "." followed by exactly three digits groups thousands ("1.234" is 1234 €); at most two
// decimals. A single "." before exactly two digits ("12.34") could be either and is refused.
// nullopt otherwise.
std::optional<Cent> betragLesen(QStringView text);
// Why betragLesen refuses `text`, as the end of a German sentence about it: "ist kein
// Betrag", or for "12.34" "ist mehrdeutig (Punkt vor zwei Ziffern; Cent mit Komma: 12,34)".
QString betragGrund(QStringView text);
// An amount whose decimal point is a "." (a ','-separated CSV file, where a decimal comma
// cannot stand unquoted): "10693.40", "6", "0.5"; more than two decimals ("1.234") are
// refused. A "," in `text` (a quoted field) reads as betragLesen reads it. nullopt otherwise,
// with the reason in *grund when given.
std::optional<Cent> betragMitPunktLesen(QStringView text, QString *grund = nullptr);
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

// One price over the years: steps, each from its day on; the first holds from the beginning
// (its day is null).
struct Preisverlauf {
    struct Stufe {
        QDate ab;
        Cent wert = 0;
        bool operator==(const Stufe &) const = default;
    };
    std::vector<Stufe> stufen; // ascending by day

    // The value on `tag`; a null day: the latest step.
    Cent am(const QDate &tag) const;
    bool operator==(const Preisverlauf &) const = default;
};

// The first drawing of today's prize plan (class 9, no Zusatzzahl): the classes and Quoten
// of earlier drawings are others, so they carry no euros here.
QDate euroAb();
// A drawing of day `tag` (null: not known, taken as today's) is paid and wins in euros.
inline bool mitEuro(const QDate &tag) { return !tag.isValid() || tag >= euroAb(); }

// The settings by date: the stake per row was 0,75 € until 03.05.2013, 1,00 € from
// 04.05.2013 and 1,20 € from 23.09.2020; the fixed Quote of class 9 5,00 € until 22.09.2020
// and 6,00 € since. Spiel 77, Super 6 and the fee have one value.
struct Preise {
    Preisverlauf proReihe{{{QDate(), 75}, {QDate(2013, 5, 4), 100}, {QDate(2020, 9, 23), 120}}};
    Preisverlauf spiel77{{{QDate(), 250}}};
    Preisverlauf super6{{{QDate(), 125}}};
    Preisverlauf gebuehr{{{QDate(), 0}}};
    Preisverlauf quote9{{{QDate(), 500}, {QDate(2020, 9, 23), 600}}};

    Preise() = default;
    // The same values on every day.
    Preise(const Einstellungen &e); // implicit: callers with one value set pass it as it is

    // The values on `tag`; a null day: today's.
    Einstellungen am(const QDate &tag) const;
    bool operator==(const Preise &) const = default;
};

// A value of [geld], undated ("1,20", every day) or dated: "1,00 ab 04.05.2013; 1,20 ab
// 23.09.2020", steps in ascending order, only the first without a day. Before the first
// dated step the steps of `vorgabe` hold. nullopt when it is no such value, with the reason
// (the end of a sentence: "ist kein Betrag") in *grund when given.
std::optional<Preisverlauf> verlaufLesen(QStringView text, const Preisverlauf &vorgabe, QString *grund = nullptr);
// The form verlaufLesen reads: "2,50", "0,75; 1,00 ab 04.05.2013; 1,20 ab 23.09.2020".
QString verlaufText(const Preisverlauf &v);

// Section [geld] of the configuration file: einsatz-reihe, einsatz-spiel77, einsatz-super6,
// gebuehr, quote-gwkl9, each an amount like "1,20" or a dated value (verlaufLesen). A missing
// key or one that is no such value (or a negative one) keeps the value of `vorgabe`.
Preise preiseLesen(const ui::IniFile &ini, const Preise &vorgabe = {});
// Each key in the form verlaufText gives, so that a save reads back the same prices.
void preiseSchreiben(ui::IniFile &ini, const Preise &p);
// Today's values of preiseLesen, for callers that want one value set.
Einstellungen einstellungenLesen(const ui::IniFile &ini, const Einstellungen &vorgabe = {});
void einstellungenSchreiben(ui::IniFile &ini, const Einstellungen &e);

// A value of [geld] that einstellungenLesen passed over, with its line (1-based, 0 when the
// file has none) and the German reason: "gebuehr=1,234 ist kein Betrag, es gilt 0,00".
struct EinstellungBefund {
    QString key;
    int line = 0;
    QString text;
};
std::vector<EinstellungBefund> einstellungenBefunde(const ui::IniFile &ini, const Preise &vorgabe = {});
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
    // The part's figure is only a least amount: some of what it won is not known.
    bool lottoMindestens() const { return reihenOhneQuote() > 0 || ausgelassen > 0; }
    bool spiel77Mindestens() const { return spiel77OhneZahl > 0 || jackpotMindestens > 0 || spiel77OhneLos > 0; }
    bool super6Mindestens() const { return super6OhneZahl > 0 || super6OhneLos > 0; }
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
