#include "tickets/reader.h"

#include "app/state.h"
#include "tickets/model.h"
#include "tickets/sample.h"
#include "ui/appcore.h"
#include "ui/dialogs.h"
#include "ui/errors.h"
#include "ui/inifile.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <vector>

namespace tickets {
namespace {

constexpr int normalSpiele = 20;
constexpr int systemSpiele = 4;
constexpr int normalCode = 6;
constexpr int normalLaenge = 6;
constexpr int lastZahlPos = 23;    // numbers fill positions 2..23 at most
constexpr int maxTokenRest = 1000; // the parser looks at most this far past a token

// Only plain decimal integers with an optional sign count. The file writes its numbers
// that way; the runtime's hexadecimal forms ("0x10", "$10") would turn typing slips
// into numbers.
bool toZahl(QStringView token, int &out)
{
    qsizetype i = 0;
    if (!token.isEmpty() && (token.front() == QLatin1Char('+') || token.front() == QLatin1Char('-')))
        i = 1;
    if (i >= token.size())
        return false;
    for (; i < token.size(); ++i) {
        const char16_t c = token.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
    }
    return ui::tryStrToInt(token.toString(), out); // also rejects values beyond 32 bits
}

// Drops leading blanks and control characters, as the runtime's TrimLeft does.
QStringView trimLeft(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).unicode() <= u' ')
        ++i;
    return s.mid(i);
}

ui::IniFile &scheinIni()
{
    auto &st = lotto::state();
    if (!st.scheinIni)
        st.scheinIni = std::make_shared<ui::IniFile>(st.srcfile);
    return *st.scheinIni;
}

QString sectionOf(int nummer) { return QStringLiteral("schein-%1").arg(nummer); }

// Where the game line being read stands; the first message about it names the place, so
// that the user can find the line. Empty outside readSpiel.
struct LinePlace {
    QString section;
    QString key;
};
LinePlace g_place;

// A message about the line being read: the first one also says where it stands.
void reportLine(const QString &text)
{
    QString where;
    if (!g_place.key.isEmpty()) {
        const auto &st = lotto::state();
        where = lotto::crlf + QStringLiteral("Tippreihen-Quellfile ") + st.srcfile;
        if (const int line = scheinIni().lineOf(g_place.section, g_place.key))
            where += QStringLiteral(", Zeile %1").arg(line);
        where += QStringLiteral(", Abschnitt [") + g_place.section + QStringLiteral("], ") + g_place.key;
        g_place = {};
    }
    ui::errorMsg(text + where, 1000);
}

// Asks whether to end the program after a rejected line; a requested end takes effect
// when control returns to the event loop, and the reader stops at once (no more boxes).
void rejectedLine(const QString &value)
{
    reportLine(QStringLiteral("readScheine: NOT ok in line=") + value);
    const QString text = QStringLiteral("wrong line \"") + value + QStringLiteral("\": EXIT");
    if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Yes) == ui::Yes)
        ui::requestTerminate();
}

// Room for one more game row and the ticket's summary row behind it.
bool roomForSpiel() { return lotto::state().spielAnz + 2 <= maxSpiele; }

// Reads one game value into the next row; an accepted line takes the row.
void readSpiel(const QString &value, const QString &key, int code, int laenge, int t, int spielNummer)
{
    auto &st = lotto::state();
    if (!roomForSpiel())
        return;
    g_place = {sectionOf(st.Scheine[t].nummer), key};
    if (readReihe(value, st.spielAnz + 1, code, laenge, t)) {
        ++st.spielAnz;
        st.Spiele[st.spielAnz][27] = spielNummer;
    } else {
        rejectedLine(value);
    }
    g_place = {};
}

void appendSumme(int t, int code, bool system)
{
    auto &st = lotto::state();
    const QString los = scheinIni().readString(sectionOf(st.Scheine[t].nummer), QStringLiteral("losnummer"),
                                               QStringLiteral("?"));
    int losnummer = 0;
    if (!toZahl(los, losnummer)) {
        losnummer = 0; // a Losnummer that is no number counts as missing
        if (system)
            ui::errorMsg(QStringLiteral("readScheine: vv1=%1, , ERROR Losnummer").arg(code), 1000);
        else
            ui::errorMsg(QStringLiteral("readScheine: ERROR Losnummer"), 1000);
    }

    ++st.spielAnz;
    TReihe &r = st.Spiele[st.spielAnz];
    r.clear(-1);
    r.typ = TReihe::Typ::Summe;
    r[1] = code;
    r[2] = 0;
    r[3] = t;
    r[4] = losnummer;
    r[25] = st.Scheine[t].nummer;
    st.Scheine[t].gelesen = true;
}

void readNormal(int t)
{
    auto &ini = scheinIni();
    const QString section = sectionOf(lotto::state().Scheine[t].nummer);
    for (int k = 1; k <= normalSpiele && !ui::terminateRequested(); ++k) {
        const QString key = QStringLiteral("spiel-%1").arg(k);
        const QString value = ini.readString(section, key, QString());
        if (!value.isEmpty())
            readSpiel(value, key, normalCode, normalLaenge, t, k);
    }
    if (!ui::terminateRequested())
        appendSumme(t, normalCode, false);
}

void readSystem(int t)
{
    auto &ini = scheinIni();
    const QString section = sectionOf(lotto::state().Scheine[t].nummer);
    int code = 0; // of the last system line found, accepted or not
    for (int k = 1; k <= systemSpiele && !ui::terminateRequested(); ++k) {
        for (const SystemFacts &f : systemFacts) {
            if (ui::terminateRequested())
                break;
            const QString key = QStringLiteral("spiel-%1-").arg(k) + factText(f.key);
            const QString value = ini.readString(section, key, QString());
            if (value.isEmpty())
                continue;
            code = f.code;
            readSpiel(value, key, code, f.laenge, t, k);
        }
    }
    if (!ui::terminateRequested())
        appendSumme(t, code, true);
}

} // namespace

bool loadScheine()
{
    auto &st = lotto::state();
    for (int t = 1; t <= maxScheine; ++t) {
        st.Scheine[t].typ = -1;
        st.Scheine[t].gelesen = false;
        st.Scheine[t].nummer = 0;
    }
    if (!QFileInfo::exists(st.srcfile))
        return false;
    if (!st.scheinIni)
        st.scheinIni = std::make_shared<ui::IniFile>(st.srcfile);
    return readScheine();
}

bool readScheine()
{
    auto &st = lotto::state();
    auto &ini = scheinIni();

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
            ui::errorMsg(QStringLiteral("readScheine: falscher TYP=%1 bei Schein %2").arg(typ, QString::number(n)),
                         1000);
        }
        if (typNummer == 0)
            continue;
        ++c;
        TScheindata &s = st.Scheine[c];
        s.typ = typNummer;
        s.nummer = n;
        s.name = ini.readString(sectionOf(n), QStringLiteral("name"), QStringLiteral("?"));
    }

    // Rows left over from an earlier read must not look like tickets.
    for (int i = 1; i <= maxSpiele; ++i)
        st.Spiele[i].clear(-1);
    st.spielAnz = 0;

    if (c == 0) {
        ui::errorMsg(QStringLiteral("readScheine: Quelldaten falsch! Keine gueltige Schein-Angabe!"), 1000);
        return false;
    }

    // Normal tickets first, then system tickets, each group in ticket order.
    for (int typ = 1; typ <= 2; ++typ) {
        for (int t = 1; t <= maxScheine; ++t) {
            const TScheindata &s = st.Scheine[t];
            if (s.typ != typ || s.gelesen)
                continue;

            if (st.spielAnz + 1 > maxSpiele)
                return true; // no room for the summary row: stop before a half-read ticket
            if (typ == 1)
                readNormal(t);
            else
                readSystem(t);
            if (ui::terminateRequested()) {
                // The user chose to end the program: no further line, no half-read ticket.
                for (int i = 1; i <= maxSpiele; ++i)
                    st.Spiele[i].clear(-1);
                st.spielAnz = 0;
                for (int i = 1; i <= maxScheine; ++i)
                    st.Scheine[i].typ = -1;
                return false;
            }
        }
    }
    return true;
}

bool readReihe(const QString &value, int row, int code, int count, int scheinIndex)
{
    auto &st = lotto::state();
    TReihe &r = st.Spiele[row];
    const int nummer = st.Scheine[scheinIndex].nummer;

    r.clear(-1);
    r[1] = code;

    const QString line = value.toLower() + QLatin1Char(' ');
    QStringView s = line; // what is left of the line
    bool ok = true;
    bool allNumbers = true;
    int p = 1; // position of the last number read; counts on past 23 for the length message
    int v = 0;
    std::vector<int> zahlen; // every number of the line, also those beyond position 23
    while (ok && !s.isEmpty()) {
        const qsizetype blank = s.indexOf(QLatin1Char(' '));
        if (blank < 0 || !toZahl(s.left(blank), v)) {
            allNumbers = false;
            ok = false;
            break;
        }
        s = trimLeft(s.mid(blank + 1, maxTokenRest));
        ++p;
        if (std::find(zahlen.begin(), zahlen.end(), v) != zahlen.end()) {
            ok = false;
            reportLine(QStringLiteral("readReihe: ERROR 4"));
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
            reportLine(QStringLiteral("readReihe: incorrect length=%1/%2").arg(p).arg(count));
            ok = false;
        } else if (code < 1000) {
            st.kindInFile[code] = true;
        }
        if (v == 999)
            ok = false;
    }

    if (!ok) {
        reportLine(QStringLiteral("readReihe: not OK"));
        r.clear(-1); // a rejected line takes no row
        return false;
    }
    r.typ = TReihe::Typ::Spiel;
    return true;
}

void askForMuster()
{
    auto &st = lotto::state();
    QString text;
    if (QFileInfo::exists(st.srcfile))
        text = QStringLiteral("Keine gültige Schein-Information in Tippreihen-Quellfile ") + st.srcfile
            + QStringLiteral("!");
    else
        text = QStringLiteral("Tippreihen-Quellfile ") + st.srcfile + QStringLiteral(" nicht vorhanden!");
    text += lotto::crlf + QStringLiteral("Klicken Sie auf JA, wenn ein Muster-Quellfile ") + st.rundir
        + QStringLiteral("tessaro.src") + QStringLiteral(" erzeugt werden soll") + lotto::crlf
        + QStringLiteral("Klicken Sie auf ABBRECHEN, wenn ") + QStringLiteral("Kugelkontor ")
        + QStringLiteral(" ohne Scheindaten laufen soll");

    if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Yes | ui::Cancel) == ui::Yes)
        writeMuster();
    else
        st.scheinAnz = -1;
}

} // namespace tickets
