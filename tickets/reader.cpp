/*
 * Turns the sections schein-1 to schein-100 of a ticket file into a ticket table and a row table,
 * where a ticket's game rows are followed by its summary row. A load fills a separate TicketRead,
 * first with the head data of the tickets and then with their games, and afterwards hands the
 * result to the program's state. Findings are stored in that read and passed to the ReaderAnswers,
 * whose reply can stop the reading. The counter spielAnz names the last row taken, so rows are
 * cleared and the counter is set to 0 before the first game is read.
 */
#include "tickets/reader.h"

#include "app/state.h"
#include "tickets/model.h"
#include "tickets/sample.h"
#include "ui/dialogs.h"
#include "ui/inifile.h"
#include "ui/integers.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace tickets {
namespace {

// The highest K looked for in a section. The ticket editor has the same limits in
// entwurfNormalSpiele and entwurfSystemSpiele; if they drift apart, a game saved with a higher K
// is not read back.
constexpr int normalSpiele = 20;
constexpr int systemSpiele = 4;
constexpr int normalCode = 6;
constexpr int normalLaenge = 6;
// Positions 25 to 27 hold the ticket number, its index and the game number, so a number stored
// that far up would collide with them.
constexpr int lastZahlPos = 23;    // numbers fill positions 2..23 at most
constexpr int maxTokenRest = 1000; // the parser looks at most this far past a token

// Drops leading blanks and control characters, as the runtime's TrimLeft does.
QStringView trimLeft(QStringView s)
{
    // Lets several blanks between two numbers count as one. The parser ends a number only at a
    // blank, so a tab directly behind a number stays part of that token.
    qsizetype i = 0;
    while (i < s.size() && s.at(i).unicode() <= u' ')
        ++i;
    return s.mid(i);
}

QString sectionOf(int nummer) { return QStringLiteral("schein-%1").arg(nummer); }

using Kind = Diagnostic::Kind;

// One read: hands the findings on, keeps them in the read and remembers whether an answer
// stopped it.
class Reading {
public:
    Reading(TicketRead &read, ReaderAnswers &answers) : m_read(read), m_answers(answers) {}

    // No further game line once the user chose to end the program.
    bool stopped() const { return m_stopped || m_answers.ending(); }

    void report(Kind kind, const QString &section, const QString &key, const QString &text)
    {
        // The reply is dropped here: a plain finding stops the reading only when the answers
        // object itself reports that it is ending.
        m_answers.answer(keep(finding(kind, section, key, text)));
    }

    // Asks whether to end the program after a rejected line; "Ja" stops the reading.
    void askAfterRejected(const QString &section, const QString &key, const QString &value)
    {
        const QString text = QStringLiteral("wrong line \"") + value + QStringLiteral("\": EXIT");
        Diagnostic question = finding(Kind::WrongLine, section, key, text);
        // Yes is the only button offered, and any other reply lets the reading go on with the next
        // line.
        question.buttons = ui::Yes;
        if (m_answers.answer(keep(std::move(question))) == ui::Yes)
            m_stopped = true;
    }

private:
    Diagnostic finding(Kind kind, const QString &section, const QString &key, const QString &text) const
    {
        Diagnostic d;
        d.kind = kind;
        d.file = m_read.file;
        d.section = section;
        d.key = key;
        // A finding about the whole file, such as NoTicket, has no key and so keeps the default
        // line.
        if (!key.isEmpty())
            d.line = m_read.scheinIni->lineOf(section, key);
        d.text = text;
        return d;
    }

    // The reference points at the newest entry of findings and is meant for immediate use, since
    // keeping another finding may move the entries.
    const Diagnostic &keep(Diagnostic d)
    {
        m_read.findings.push_back(std::move(d));
        return m_read.findings.back();
    }

    TicketRead &m_read;
    ReaderAnswers &m_answers;
    bool m_stopped = false;
};

// Room for one more game row and the ticket's summary row behind it.
bool roomForSpiel(const TicketRead &read) { return read.spielAnz + 2 <= maxSpiele; }

// Reads one game value into the next row; an accepted line takes the row.
void readSpiel(TicketRead &read, Reading &reading, const QString &value, const QString &key, int code, int laenge,
               int t, int spielNummer)
{
    // A game needs its own row and one for the summary. With 9010 rows, spielAnz = 9008 still
    // admits a game (row 9009, summary 9010); at 9009 the game is skipped without a finding, and
    // the last row stays free for the summary.
    if (!roomForSpiel(read))
        return;
    QStringList messages;
    // The line is parsed into the row behind the last one taken. Because spielAnz moves only on
    // success, a rejected line leaves no gap and the next game reuses its row.
    if (readReihe(read, value, read.spielAnz + 1, code, laenge, t, &messages)) {
        ++read.spielAnz;
        // The parser does not know K, so the game number is added here, after spielAnz has moved
        // to the new row.
        read.Spiele[read.spielAnz][27] = spielNummer;
        return;
    }
    const QString section = sectionOf(read.Scheine[t].nummer);
    // Added last, so the parser's reasons are reported before the line they belong to, and the
    // question whether to end follows them all.
    messages << QStringLiteral("readScheine: NOT ok in line=") + value;
    for (const QString &text : messages)
        reading.report(Kind::GameLine, section, key, text);
    reading.askAfterRejected(section, key, value);
}

void appendSumme(TicketRead &read, Reading &reading, int t, int code, bool system)
{
    const QString section = sectionOf(read.Scheine[t].nummer);
    const QString key = QStringLiteral("losnummer");
    const QString losText = read.scheinIni->readString(section, key, QStringLiteral("?"));
    // Two separate tests follow: whether the text is a number at all, for the summary row, and
    // whether it is 1 to 7 plain digits, for Spiel 77 and Super 6. A missing Losnummer on a ticket
    // with Spiel 77 therefore gives two findings.
    const std::optional<int> los = ui::decimalInt(losText);
    if (!los) {
        // A Losnummer that is no number counts as missing.
        reading.report(Kind::Losnummer, section, key,
                       system ? QStringLiteral("readScheine: vv1=%1, , ERROR Losnummer").arg(code)
                              : QStringLiteral("readScheine: ERROR Losnummer"));
    }

    TScheindata &s = read.Scheine[t];
    s.losnummerGueltig = losnummerFuerLotterie(losText);
    if (!s.losnummerGueltig && (s.spiel77 || s.super6)) {
        const QString lotterie = s.spiel77 && s.super6 ? QStringLiteral("Spiel 77 und Super 6")
                                 : s.spiel77           ? QStringLiteral("Spiel 77")
                                                       : QStringLiteral("Super 6");
        const QString wert = losText == QLatin1String("?") ? QStringLiteral("keine") : losText;
        reading.report(Kind::LotterieLos, section, key,
                       QStringLiteral("readScheine: %1 bei Schein %2 ohne gültige Losnummer (%3; erlaubt: bis zu 7 "
                                      "Ziffern), Gewinne unbekannt")
                           .arg(lotterie, QString::number(s.nummer), wert));
    }

    // The summary row is written even when no game was accepted or the Losnummer is unreadable,
    // which then counts as 0. No room check is needed here: readScheine ensures one free row
    // before the ticket, and readSpiel leaves one free after each game.
    ++read.spielAnz;
    TReihe &r = read.Spiele[read.spielAnz];
    r.clear(-1);
    r.typ = TReihe::Typ::Summe;
    r[1] = code;
    r[2] = 0;
    r[3] = t;
    r[4] = los.value_or(0);
    r[25] = read.Scheine[t].nummer;
    // Marks the ticket as done, so the loop in readScheine does not read it again.
    read.Scheine[t].gelesen = true;
}

void readNormal(TicketRead &read, Reading &reading, int t)
{
    const ui::IniFile &ini = *read.scheinIni;
    const QString section = sectionOf(read.Scheine[t].nummer);
    // Gaps are allowed: with only spiel-1 and spiel-5 present, two rows follow each other and keep
    // the game numbers 1 and 5. An empty value counts as a missing key.
    for (int k = 1; k <= normalSpiele && !reading.stopped(); ++k) {
        const QString key = QStringLiteral("spiel-%1").arg(k);
        const QString value = ini.readString(section, key, QString());
        if (!value.isEmpty())
            readSpiel(read, reading, value, key, normalCode, normalLaenge, t, k);
    }
    if (!reading.stopped())
        appendSumme(read, reading, t, normalCode, false);
}

void readSystem(TicketRead &read, Reading &reading, int t)
{
    const ui::IniFile &ini = *read.scheinIni;
    const QString section = sectionOf(read.Scheine[t].nummer);
    int code = 0; // of the last system line found, accepted or not
    for (int k = 1; k <= systemSpiele && !reading.stopped(); ++k) {
        for (const SystemFacts &f : systemFacts) {
            if (reading.stopped())
                break;
            const QString key = QStringLiteral("spiel-%1-").arg(k) + factText(f.key);
            const QString value = ini.readString(section, key, QString());
            if (value.isEmpty())
                continue;
            // The summary row gets one code only. If a ticket holds several systems, it is the one
            // found last in this order: K first, and within one K the order of the table. Without
            // any system line it stays 0.
            code = f.code;
            readSpiel(read, reading, value, key, code, f.laenge, t, k);
        }
    }
    if (!reading.stopped())
        appendSumme(read, reading, t, code, true);
}

// The keys of when the ticket plays. One that cannot be read is named, and the ticket then
// plays on no drawing: a guess would charge or pay it for drawings it may not have played.
void readSpielzeit(Reading &reading, const ui::IniFile &ini, TScheindata &s, int n)
{
    const QString section = sectionOf(n);
    s.ziehungstage = TScheindata::ziehungMiSa;
    s.gueltigAb = QDate();
    s.gueltigBis = QDate();
    bool falsch = false;
    const QString tageKey = QStringLiteral("ziehungstage");
    // Asks for the key and not for a non-empty value: a missing key means both days, while
    // "ziehungstage=" with nothing behind it is reported as wrong.
    if (ini.hasKey(section, tageKey)) {
        const QString value = ini.readString(section, tageKey, QString());
        if (const std::optional<int> tage = ziehungstageLesen(value)) {
            s.ziehungstage = *tage;
        } else {
            falsch = true;
            reading.report(Kind::Spielzeit, section, tageKey,
                           QStringLiteral("readScheine: falscher Wert ziehungstage=%1 bei Schein %2 (erlaubt: mi, sa "
                                          "oder mi,sa)")
                               .arg(value, QString::number(n)));
        }
    }
    // Each key is paired with the address of its field, so one body fills both dates. A missing
    // key leaves the null date set above, which keeps that side open.
    for (auto [key, tag] : {std::pair{QStringLiteral("gueltig-ab"), &s.gueltigAb},
                            std::pair{QStringLiteral("gueltig-bis"), &s.gueltigBis}}) {
        if (!ini.hasKey(section, key))
            continue;
        const QString value = ini.readString(section, key, QString());
        if (const std::optional<QDate> d = gueltigLesen(value)) {
            *tag = *d;
        } else {
            falsch = true;
            reading.report(Kind::Spielzeit, section, key,
                           QStringLiteral("readScheine: falsches Datum %1=%2 bei Schein %3 (erlaubt: TT.MM.JJJJ)")
                               .arg(key, value, QString::number(n)));
        }
    }
    // Compared only when both dates were read and nothing was wrong before, so one mistake does
    // not cause a second message. Equal dates pass and give a period of one day.
    if (!falsch && !s.gueltigAb.isNull() && !s.gueltigBis.isNull() && s.gueltigAb > s.gueltigBis) {
        falsch = true;
        reading.report(Kind::Spielzeit, section, QStringLiteral("gueltig-bis"),
                       QStringLiteral("readScheine: gueltig-bis=%1 liegt vor gueltig-ab=%2 bei Schein %3")
                           .arg(s.gueltigBis.toString(QStringLiteral("dd.MM.yyyy")),
                                s.gueltigAb.toString(QStringLiteral("dd.MM.yyyy")), QString::number(n)));
    }
    if (falsch) {
        // An empty period: gueltig-ab after gueltig-bis holds no day.
        s.ziehungstage = TScheindata::ziehungMiSa;
        // Both dates must be set: with two null dates and both weekdays, spieltAn would return
        // true for every drawing. With these, even 31.12.9999 fails, as it lies after gueltigBis,
        // and an undated drawing fails the validity check.
        s.gueltigAb = QDate(9999, 12, 31);
        s.gueltigBis = QDate(1, 1, 1);
    }
}

// readReihe on the given row, ticket nummer and kind table.
bool parseReihe(const QString &value, TReihe &r, int code, int count, int nummer, int scheinIndex,
                KindTable &kindInFile, QStringList *messages)
{
    const auto note = [messages](const QString &text) {
        if (messages)
            *messages << text;
    };

    r.clear(-1);
    r[1] = code;

    // The added blank ends the last number like all the others; without it the search for a blank
    // would fail there and reject the line.
    const QString line = value.toLower() + QLatin1Char(' ');
    QStringView s = line; // what is left of the line
    bool ok = true;
    bool allNumbers = true;
    int p = 1; // position of the last number read; counts on past 23 for the length message
    int v = 0;
    std::vector<int> zahlen; // every number of the line, also those beyond position 23
    while (ok && !s.isEmpty()) {
        const qsizetype blank = s.indexOf(QLatin1Char(' '));
        const std::optional<int> zahl = blank < 0 ? std::nullopt : ui::decimalInt(s.left(blank));
        if (!zahl) {
            allNumbers = false;
            ok = false;
            break;
        }
        v = *zahl;
        s = trimLeft(s.mid(blank + 1, maxTokenRest));
        // p starts at 1 and moves before the number is stored, so the first number lands in
        // position 2. Six numbers leave p at 7, which is why the length check uses p - 1.
        ++p;
        // A repeated number ends the loop. In "5 12 5 20" the rest "20" stays unread, so s is not
        // empty and no length message is added to the one about the repetition.
        if (std::find(zahlen.begin(), zahlen.end(), v) != zahlen.end()) {
            ok = false;
            note(QStringLiteral("readReihe: ERROR 4"));
        }
        zahlen.push_back(v);
        if (p <= lastZahlPos)
            r[p] = v;
        r[25] = nummer;
        r[26] = scheinIndex;
    }

    // A line with a token that is no number never reached the length check.
    if (allNumbers) {
        // Also when the first number is 0: a short line must not pass as a game.
        if (s.isEmpty() && p - 1 != count) {
            note(QStringLiteral("readReihe: incorrect length=%1/%2").arg(p).arg(count));
            ok = false;
        } else if (code < 1000) {
            kindInFile[code] = true;
        }
        // v is the last number read: a line ending in 999 is rejected even when its length fits.
        if (v == 999)
            ok = false;
    }

    if (!ok) {
        note(QStringLiteral("readReihe: not OK"));
        // Also wipes the numbers already stored and the ticket number and index, since the row was
        // filled while parsing.
        r.clear(-1); // a rejected line takes no row
        return false;
    }
    r.typ = TReihe::Typ::Spiel;
    return true;
}

} // namespace

// Three results: true, false, or no value for text that is neither. A missing key arrives as an
// empty string and means no; readScheine reports the unreadable case and also treats it as no.
std::optional<bool> zusatzLesen(const QString &value)
{
    const QString v = value.trimmed().toLower();
    if (v.isEmpty() || v == QLatin1String("nein") || v == QLatin1String("0"))
        return false;
    if (v == QLatin1String("ja") || v == QLatin1String("1"))
        return true;
    return std::nullopt;
}

// Collects the weekdays as bits: "mi,sa" gives 1 | 2 = 3, in either order and with blanks around
// the parts. A repeated day ("mi,mi") or an empty part ("sa,") makes the whole value unreadable.
std::optional<int> ziehungstageLesen(const QString &value)
{
    int tage = 0;
    const QStringList teile = value.toLower().split(QLatin1Char(','));
    for (const QString &teil : teile) {
        const QString t = teil.trimmed();
        int bit = 0;
        if (t == QLatin1String("mi"))
            bit = TScheindata::ziehungMi;
        else if (t == QLatin1String("sa"))
            bit = TScheindata::ziehungSa;
        if (bit == 0 || (tage & bit))
            return std::nullopt;
        tage |= bit;
    }
    return tage;
}

// Checks the text instead of a parsed number, so a sign or a blank between digits fails, while
// leading zeros count towards the 7 characters. The "?" that stands for a missing key fails as
// well.
bool losnummerFuerLotterie(const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty() || v.size() > 7)
        return false;
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

std::optional<QDate> gueltigLesen(const QString &value)
{
    // A day that does not exist, such as 31.02.2024, gives an invalid date and so no value.
    const QDate tag = QDate::fromString(value.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!tag.isValid())
        return std::nullopt;
    return tag;
}

std::unique_ptr<TicketRead> readScheinFile(ReaderAnswers &answers, const QString &file,
                                           std::shared_ptr<ui::IniFile> ini, const ScheinTable &scheine)
{
    auto read = std::make_unique<TicketRead>();
    // Starts from the caller's table and resets only three fields. If the file is missing, the
    // tickets come back marked as not loaded but keep their other old values, such as the name.
    read->Scheine = scheine;
    for (int t = 1; t <= maxScheine; ++t) {
        read->Scheine[t].typ = -1;
        read->Scheine[t].gelesen = false;
        read->Scheine[t].nummer = 0;
    }
    read->file = file;
    if (!QFileInfo::exists(file))
        return read;
    // An IniFile handed in is used as it is; one is built from the file only when none was given.
    // With a missing file scheinIni stays null, which takeScheine uses as its sign.
    read->scheinIni = ini ? std::move(ini) : std::make_shared<ui::IniFile>(file);
    readScheine(*read, answers);
    return read;
}

bool readScheine(TicketRead &read, ReaderAnswers &answers)
{
    const ui::IniFile &ini = *read.scheinIni;
    Reading reading(read, answers);
    read.ok = false;

    int c = 0;
    for (int n = 1; n <= maxScheine; ++n) {
        const QString typ = ini.readString(sectionOf(n), QStringLiteral("typ"), QStringLiteral("?"));
        int typNummer = 0;
        if (typ == QLatin1String("normal")) {
            typNummer = 1;
        } else if (typ == QLatin1String("system")) {
            typNummer = 2;
        } else if (typ != QLatin1String("?")) {
            // One-pass arg: a "%1" inside the value must stay as written.
            reading.report(Kind::WrongTyp, sectionOf(n), QStringLiteral("typ"),
                           QStringLiteral("readScheine: falscher TYP=%1 bei Schein %2").arg(typ, QString::number(n)));
        }
        if (typNummer == 0)
            continue;
        // Tickets are packed without gaps: if only schein-3 and schein-7 exist, they take the
        // indexes 1 and 2 and keep 3 and 7 in nummer. A section with a wrong or missing typ uses
        // no index.
        ++c;
        TScheindata &s = read.Scheine[c];
        s.typ = typNummer;
        s.nummer = n;
        s.name = ini.readString(sectionOf(n), QStringLiteral("name"), QStringLiteral("?"));
        for (auto [key, spielt] :
             {std::pair{QStringLiteral("spiel77"), &s.spiel77}, std::pair{QStringLiteral("super6"), &s.super6}}) {
            const QString value = ini.readString(sectionOf(n), key, QString());
            const std::optional<bool> ja = zusatzLesen(value);
            *spielt = ja.value_or(false);
            if (!ja)
                reading.report(Kind::Zusatz, sectionOf(n), key,
                               QStringLiteral("readScheine: falscher Wert %1=%2 bei Schein %3 (erlaubt: ja oder nein)")
                                   .arg(key, value, QString::number(n)));
        }
        readSpielzeit(reading, ini, s, n);
    }

    // Rows left over from an earlier read must not look like tickets.
    for (int i = 1; i <= maxSpiele; ++i)
        read.Spiele[i].clear(-1);
    read.spielAnz = 0;

    // Tested after the rows were cleared, so a file without tickets leaves no old games behind; ok
    // is still false.
    if (c == 0) {
        reading.report(Kind::NoTicket, QString(), QString(),
                       QStringLiteral("readScheine: Quelldaten falsch! Keine gueltige Schein-Angabe!"));
        return false;
    }

    // Normal tickets first, then system tickets, each group in ticket order.
    for (int typ = 1; typ <= 2; ++typ) {
        for (int t = 1; t <= maxScheine; ++t) {
            const TScheindata &s = read.Scheine[t];
            // Unused slots have typ -1 and match neither pass.
            if (s.typ != typ || s.gelesen)
                continue;

            if (read.spielAnz + 1 > maxSpiele) {
                read.ok = true;
                return true; // no room for the summary row: stop before a half-read ticket
            }
            if (typ == 1)
                readNormal(read, reading, t);
            else
                readSystem(read, reading, t);
            if (reading.stopped()) {
                // The user chose to end the program: no further line, no half-read ticket.
                for (int i = 1; i <= maxSpiele; ++i)
                    read.Spiele[i].clear(-1);
                read.spielAnz = 0;
                // With typ -1 the tickets count as not loaded, matching the emptied rows. The
                // findings stay in the read.
                for (int i = 1; i <= maxScheine; ++i)
                    read.Scheine[i].typ = -1;
                return false;
            }
        }
    }
    read.ok = true;
    return true;
}

void takeScheine(TicketRead &read)
{
    // Copied into the state's own storage: what points into its tables stays valid.
    auto &st = lotto::state();
    // Done before the test for a file, so that a missing file also takes the old tickets out of
    // use; the rows and spielAnz of the state then stay as they were.
    st.Scheine = read.Scheine;
    if (!read.scheinIni)
        return; // no file: nothing else was read
    st.Spiele = read.Spiele;
    st.spielAnz = read.spielAnz;
    st.kindInFile = read.kindInFile;
    // Moved, not copied: the read has no IniFile afterwards, while the state passes this one on to
    // the next loadScheine.
    st.scheinIni = std::move(read.scheinIni);
}

void clearSpiele()
{
    auto &st = lotto::state();
    for (int j = 1; j <= maxSpiele; ++j)
        st.Spiele[j].clear(-1);
}

bool loadScheine(ReaderAnswers &answers) { return loadScheine(answers, lotto::state().srcfile); }

bool loadScheine(ReaderAnswers &answers, const QString &file)
{
    const auto &st = lotto::state();
    // The state's IniFile is handed on, so once one is stored there it is read again and file only
    // has to exist. The result is taken over whatever ok says: a read that was stopped leaves the
    // state without loaded tickets.
    const std::unique_ptr<TicketRead> read = readScheinFile(answers, file, st.scheinIni, st.Scheine);
    takeScheine(*read);
    return read->ok;
}

bool readReihe(TicketRead &read, const QString &value, int row, int code, int count, int scheinIndex,
               QStringList *messages)
{
    return parseReihe(value, read.Spiele[row], code, count, read.Scheine[scheinIndex].nummer, scheinIndex,
                      read.kindInFile, messages);
}

// Parses straight into the state's tables, without a TicketRead. The row is overwritten in either
// case and cleared when the line is rejected. spielAnz and position 27 are left to the caller, and
// Scheine[scheinIndex] must already hold its nummer.
bool readReihe(const QString &value, int row, int code, int count, int scheinIndex, QStringList *messages)
{
    auto &st = lotto::state();
    return parseReihe(value, st.Spiele[row], code, count, st.Scheine[scheinIndex].nummer, scheinIndex, st.kindInFile,
                      messages);
}

int askForMuster()
{
    const auto &st = lotto::state();
    QString text;
    // Tells apart a file that exists but gave no usable ticket and one that is not there; the
    // question behind it is the same.
    if (QFileInfo::exists(st.srcfile))
        text = QStringLiteral("Keine gültige Schein-Information in Tippreihen-Quellfile ") + st.srcfile
               + QStringLiteral("!");
    else
        text = QStringLiteral("Tippreihen-Quellfile ") + st.srcfile + QStringLiteral(" nicht vorhanden!");
    text += lotto::crlf + QStringLiteral("Klicken Sie auf JA, wenn ein Muster-Quellfile ") + st.rundir
            + QStringLiteral("tessaro.src") + QStringLiteral(" erzeugt werden soll") + lotto::crlf
            + QStringLiteral("Klicken Sie auf ABBRECHEN, wenn ") + QStringLiteral("Kugelkontor ")
            + QStringLiteral(" ohne Scheindaten laufen soll");

    // Only Yes writes the sample file and returns the result of writeMuster; cancelling or closing
    // the dialog gives -1.
    if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Yes | ui::Cancel) == ui::Yes)
        return writeMuster();
    return -1;
}

} // namespace tickets
