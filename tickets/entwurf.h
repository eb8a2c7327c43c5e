#pragma once
// The ticket editor's logic: one ticket as its form edits it (Entwurf), the checks that
// name each mistake at its field, and the ticket file as text that is changed ticket by
// ticket (Scheindatei), so that every line the editor does not touch stays as it was.

#include "geld/geld.h"
#include "tickets/model.h"
#include "ui/inifile.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tickets {

// One game of a ticket as the form edits it.
struct EntwurfSpiel {
    int system = 0;          // 0: a normal game (6 numbers); else j = 1..16 of systemFacts
    std::vector<int> zahlen; // as entered; written ascending
    // K of its key ("spiel-K", "spiel-K-<system>"), so that a saved game keeps its key;
    // 0 for a new game: the first free K is taken on save.
    int nummer = 0;
    bool operator==(const EntwurfSpiel &) const = default;
};

// One ticket as the form edits it: what a [schein-N] section holds.
struct Entwurf {
    int nummer = 0; // N of [schein-N]; 0 for a new ticket (the first free N is taken on save)
    QString name;
    bool system = false; // typ=system, else typ=normal
    QString losnummer;   // as typed; valid: exactly 7 digits
    bool spiel77 = false;
    bool super6 = false;
    int ziehungstage = TScheindata::ziehungMiSa;
    QDate gueltigAb, gueltigBis; // null: open
    // Normal: up to 20 games. System: one system each, at most 4 games of one system (the
    // file's K 1..4); a file may hold several systems under one K, as the sample does.
    std::vector<EntwurfSpiel> spiele; // in the reader's order: K, and within K the systems
    bool operator==(const Entwurf &) const = default;
};

constexpr int entwurfNormalSpiele = 20;
constexpr int entwurfSystemSpiele = 4;

// A mistake, at its field, in German ("Spiel 2: 5 von 6 Zahlen angekreuzt", "Losnummer: 7
// Ziffern nötig", "Spiel 1: 17 doppelt").
struct EntwurfFehler {
    enum class Feld { Name, Losnummer, Zusatz, Ziehungstage, Gueltigkeit, Spiel };
    Feld feld = Feld::Name;
    int spiel = 0; // 1-based game for Feld::Spiel, else 0
    QString text;
    bool operator==(const EntwurfFehler &) const = default;
};

std::vector<EntwurfFehler> entwurfPruefen(const Entwurf &e); // empty: valid, may be saved
qint64 entwurfReihen(const Entwurf &e);                      // rows it plays per drawing
// Stake of one drawing (geld::einsatz).
geld::Cent entwurfEinsatz(const Entwurf &e, const geld::Einstellungen &preise);
// "Normal, 3 Spiele", "Vollsystem 6 aus 10", "VEW-System 12/22" ...: for the list.
QString entwurfArt(const Entwurf &e);

// The ticket file as text, edited ticket by ticket. Lines it does not change stay byte for
// byte.
class Scheindatei {
public:
    Scheindatei() = default;
    explicit Scheindatei(const QByteArray &bytes);
    // Reads the file; a missing file is an empty one. Raises ui::IoError when it cannot be read.
    static Scheindatei laden(const QString &file);

    // Every [schein-N] (N 1..100) with typ normal or system, ascending N.
    std::vector<Entwurf> scheine() const;
    std::optional<Entwurf> schein(int nummer) const;
    // Writes e into its section (a new one, nummer 0, gets the first free N and is
    // appended); returns N. Meant for an Entwurf that entwurfPruefen passed.
    // An e equal to schein(N) changes nothing. Otherwise only the values that differ are
    // rewritten, in place (the key as written, the value in the sample's style); a value
    // the reader cannot read is rewritten as e shows it. Keys e drops are removed with
    // every duplicate of them (a duplicate would be read once the first is gone); a key
    // that stays rewrites its first line and leaves the duplicates, which the reader
    // ignores. A game whose key changes (its system, or the typ) takes the old line's
    // place; other new games follow the last game line, other new keys the last key line.
    int ersetzen(const Entwurf &e);
    // Removes every section [schein-N] (a second one would be read once the first is gone)
    // from its header to its last key line; lines after that (a comment about the next
    // ticket) stay, and of two blank lines around it one goes.
    void loeschen(int nummer);
    // The N a new ticket gets: the least 1..100 that names no section; 0 when none is left
    // (ersetzen then changes nothing and returns 0).
    int freieNummer() const;
    QByteArray bytes() const;
    // Atomically through ui::writeFileAtomically; raises ui::IoError and keeps the old file.
    void speichern(const QString &file) const;

private:
    struct Zeile {
        QString text;    // decoded, without its line end
        QByteArray roh;  // the bytes as read, without the line end
        QByteArray ende; // the line end as read; empty for a last line without one
        bool geaendert;  // written from text
    };
    struct Abschnitt {
        int kopf = 0;       // the header line
        int ende = 0;       // the next header line, or the line count
        int letzterKey = 0; // the last key line; the header when it has none
    };
    ui::IniFile leser() const;                           // the lines as the reader sees them
    std::vector<Abschnitt> abschnitte(int nummer) const; // every [schein-N], the one read first
    void anhaengen(const QStringList &keys, int nummer);

    std::vector<Zeile> m_zeilen;
    QByteArray m_ende = "\r\n"; // the file's line end, for the lines it writes
    bool m_bom = false;         // a UTF-8 byte order mark, kept
    bool m_cp1252 = false;      // read as Windows-1252
};

} // namespace tickets
