#include "tickets/entwurf.h"

#include "tickets/reader.h"
#include "ui/errors.h"
#include "ui/inifile.h"
#include "ui/integers.h"
#include "ui/textcodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>

namespace tickets {
namespace {

using Feld = EntwurfFehler::Feld;

constexpr int kleinsteZahl = 1;
constexpr int groessteZahl = 49;
const QString datumFormat = QStringLiteral("dd.MM.yyyy");

int laengeVon(int system) { return system == 0 ? normalFacts.laenge : systemLaenge(system); }
bool systemGueltig(int system) { return system >= 1 && system <= systemCount; }
int hoechsteSpielNummer(bool system) { return system ? entwurfSystemSpiele : entwurfNormalSpiele; }
// The system a game is saved under: none on a normal ticket.
int systemAuf(const Entwurf &e, const EntwurfSpiel &s) { return e.system ? s.system : 0; }

// The key of a game: "spiel-K" or "spiel-K-<system>".
QString spielKey(int nummer, int system)
{
    QString key = QStringLiteral("spiel-%1").arg(nummer);
    if (system != 0)
        key += QLatin1Char('-') + systemKey(system);
    return key;
}

QString sectionOf(int nummer) { return QStringLiteral("schein-%1").arg(nummer); }

// The faults of one game alone, without the question of its number.
QStringList spielFehler(const EntwurfSpiel &s, bool systemSchein)
{
    QStringList out;
    if (!systemSchein && s.system != 0) {
        out << QStringLiteral("ein Systemspiel gehört auf einen Systemschein");
        return out;
    }
    if (systemSchein && !systemGueltig(s.system)) {
        out << QStringLiteral("kein System gewählt");
        return out;
    }
    const int laenge = laengeVon(s.system);
    if (int(s.zahlen.size()) != laenge)
        out << QStringLiteral("%1 von %2 Zahlen angekreuzt").arg(s.zahlen.size()).arg(laenge);
    std::set<int> gesehen, doppelt;
    for (int z : s.zahlen) {
        if (z < kleinsteZahl || z > groessteZahl)
            out << QStringLiteral("%1 liegt nicht zwischen %2 und %3").arg(z).arg(kleinsteZahl).arg(groessteZahl);
        if (!gesehen.insert(z).second && doppelt.insert(z).second)
            out << QStringLiteral("%1 doppelt").arg(z);
    }
    return out;
}

bool spielGueltig(const EntwurfSpiel &s, bool systemSchein) { return spielFehler(s, systemSchein).isEmpty(); }

// The K each game is saved under: its own, or for a new game (or one whose key an earlier
// game holds already) the first free one; 0 when none is left. A system ticket's new game
// prefers a K that no game uses yet, so that the form's "Spiel 2" is spiel-2 in the file.
std::vector<int> spielNummern(const Entwurf &e)
{
    const int hoechste = hoechsteSpielNummer(e.system);
    std::vector<int> nummern(e.spiele.size(), 0);
    std::set<std::pair<int, int>> belegt; // (K, system)
    std::set<int> benutzt;                // K of any system
    for (size_t i = 0; i < e.spiele.size(); ++i) {
        const EntwurfSpiel &s = e.spiele[i];
        const int system = systemAuf(e, s);
        if (s.nummer >= 1 && s.nummer <= hoechste && belegt.insert({s.nummer, system}).second) {
            nummern[i] = s.nummer;
            benutzt.insert(s.nummer);
        }
    }
    for (size_t i = 0; i < e.spiele.size(); ++i) {
        if (nummern[i] != 0)
            continue;
        const int system = systemAuf(e, e.spiele[i]);
        int k = 0;
        for (int n = 1; n <= hoechste && k == 0; ++n) {
            if (!benutzt.contains(n))
                k = n;
        }
        for (int n = 1; n <= hoechste && k == 0; ++n) {
            if (!belegt.contains({n, system}))
                k = n;
        }
        if (k != 0) {
            nummern[i] = k;
            belegt.insert({k, system});
            benutzt.insert(k);
        }
    }
    return nummern;
}

// The numbers of a game value, split as the reader splits them; a token that is no number
// is passed over (the reader rejects such a line: see zahlenSauber).
std::vector<int> zahlenLesen(const QString &value, bool *sauber = nullptr)
{
    std::vector<int> zahlen;
    bool alle = true;
    const QString line = value + QLatin1Char(' ');
    QStringView rest = line;
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(u' ');
        if (const std::optional<int> z = ui::decimalInt(rest.first(blank)))
            zahlen.push_back(*z);
        else
            alle = false;
        rest = rest.sliced(blank + 1);
        while (!rest.isEmpty() && rest.front().unicode() <= u' ')
            rest = rest.sliced(1);
    }
    if (sauber)
        *sauber = alle;
    return zahlen;
}

// Whether the reader takes every token of the value as a number.
bool zahlenSauber(const QString &value)
{
    bool sauber = false;
    zahlenLesen(value, &sauber);
    return sauber;
}

// --- Writing values in the sample file's style -------------------------------------------

// " " and each number right-aligned in three places: "spiel-1=   1  2  3  4  5  6".
QString zahlenWert(std::vector<int> zahlen)
{
    std::sort(zahlen.begin(), zahlen.end());
    QString out = QStringLiteral(" ");
    for (int z : zahlen)
        out += QStringLiteral("%1").arg(z, 3);
    return out;
}

// A value the reader would change (blanks at its ends, a pair of quotes around it) is
// written inside quotes, which the reader takes off again.
QString textWert(QString text)
{
    // A line break would start a line of its own; the form does not let one through.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool quotes = text.size() >= 2 && text.front() == text.back()
                        && (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\''));
    if (quotes || ui::trimBlanks(text).size() != text.size())
        return QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

QString tageWert(int tage)
{
    if (tage == TScheindata::ziehungMi)
        return QStringLiteral("mi");
    if (tage == TScheindata::ziehungSa)
        return QStringLiteral("sa");
    return QStringLiteral("mi,sa");
}

QString jaNein(bool ja) { return ja ? QStringLiteral("ja") : QStringLiteral("nein"); }

// --- Lines of the file ---------------------------------------------------------------------

// As the profile reader tells them: a header's first non-blank character is "[", its name
// runs to "]" (or the end of the line) without blanks.
bool kopfName(const QString &line, QString *name)
{
    qsizetype begin = 0;
    while (begin < line.size() && ui::isBlank(line[begin]))
        ++begin;
    if (begin == line.size() || line[begin] != QLatin1Char('['))
        return false;
    const QStringView rest = QStringView(line).sliced(begin + 1);
    const qsizetype close = rest.indexOf(u']');
    *name = ui::trimBlanks(close < 0 ? rest : rest.first(close)).toString();
    return true;
}

// The case-folded key of a key line; empty optional for any other line.
std::optional<QString> zeilenKey(const QString &line)
{
    QString name;
    if (kopfName(line, &name))
        return std::nullopt;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return ui::trimBlanks(QStringView(line).first(eq)).toString().toCaseFolded();
}

// The line with its value replaced: the key as written, then the new value.
QString mitWert(const QString &line, const QString &value)
{
    return line.left(line.indexOf(QLatin1Char('=')) + 1) + value;
}

// The fields of section N of `ini`, with the games of the keys of typ `system`.
Entwurf entwurfAus(const ui::IniFile &ini, int nummer, bool system)
{
    const QString section = sectionOf(nummer);
    Entwurf e;
    e.nummer = nummer;
    e.system = system;
    e.name = ini.readString(section, QStringLiteral("name"), QStringLiteral("?"));
    e.losnummer = ini.readString(section, QStringLiteral("losnummer"), QString());
    e.spiel77 = zusatzLesen(ini.readString(section, QStringLiteral("spiel77"), QString())).value_or(false);
    e.super6 = zusatzLesen(ini.readString(section, QStringLiteral("super6"), QString())).value_or(false);
    e.ziehungstage = ziehungstageLesen(ini.readString(section, QStringLiteral("ziehungstage"), QString()))
                         .value_or(TScheindata::ziehungMiSa);
    e.gueltigAb = gueltigLesen(ini.readString(section, QStringLiteral("gueltig-ab"), QString())).value_or(QDate());
    e.gueltigBis = gueltigLesen(ini.readString(section, QStringLiteral("gueltig-bis"), QString())).value_or(QDate());
    const auto spiel = [&](int k, int j) {
        const QString value = ini.readString(section, spielKey(k, j), QString());
        if (!value.isEmpty())
            e.spiele.push_back({j, zahlenLesen(value), k});
    };
    if (system) {
        for (int k = 1; k <= entwurfSystemSpiele; ++k)
            for (int j = 1; j <= systemCount; ++j)
                spiel(k, j);
    } else {
        for (int k = 1; k <= entwurfNormalSpiele; ++k)
            spiel(k, 0);
    }
    return e;
}

std::optional<bool> typLesen(const ui::IniFile &ini, int nummer)
{
    const QString typ = ini.readString(sectionOf(nummer), QStringLiteral("typ"), QString());
    if (typ == QLatin1String("normal"))
        return false;
    if (typ == QLatin1String("system"))
        return true;
    return std::nullopt;
}

} // namespace

// --- The checks --------------------------------------------------------------------------

std::vector<EntwurfFehler> entwurfPruefen(const Entwurf &e)
{
    std::vector<EntwurfFehler> out;
    const auto fehler = [&out](Feld feld, const QString &text, int spiel = 0) { out.push_back({feld, spiel, text}); };

    if (e.name.trimmed().isEmpty())
        fehler(Feld::Name, QStringLiteral("Name: fehlt"));
    else if (e.name.contains(QLatin1Char('\n')) || e.name.contains(QLatin1Char('\r')))
        fehler(Feld::Name, QStringLiteral("Name: ohne Zeilenumbruch"));
    else if (e.name.size() > ui::IniFile::maxValueLength)
        fehler(Feld::Name, QStringLiteral("Name: höchstens %1 Zeichen").arg(ui::IniFile::maxValueLength));

    const bool losGueltig = e.losnummer.size() == 7 && std::all_of(e.losnummer.begin(), e.losnummer.end(), [](QChar c) {
                                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                            });
    if (!losGueltig)
        fehler(Feld::Losnummer, QStringLiteral("Losnummer: 7 Ziffern nötig"));

    if ((e.ziehungstage & TScheindata::ziehungMiSa) == 0 || (e.ziehungstage & ~TScheindata::ziehungMiSa) != 0)
        fehler(Feld::Ziehungstage, QStringLiteral("Ziehungstage: mindestens ein Tag nötig"));

    // The file holds a day as TT.MM.JJJJ: four digits of year.
    const auto tagGueltig = [](const QDate &d) {
        return d.isNull() || (d.isValid() && d.year() >= 1 && d.year() <= 9999);
    };
    if (!tagGueltig(e.gueltigAb) || !tagGueltig(e.gueltigBis))
        fehler(Feld::Gueltigkeit, QStringLiteral("Gültigkeit: kein gültiges Datum"));
    else if (!e.gueltigAb.isNull() && !e.gueltigBis.isNull() && e.gueltigBis < e.gueltigAb)
        fehler(Feld::Gueltigkeit, QStringLiteral("Gültigkeit: gültig bis liegt vor gültig ab"));

    if (e.spiele.empty())
        fehler(Feld::Spiel, QStringLiteral("Spiele: mindestens ein Spiel nötig"));

    const int hoechste = hoechsteSpielNummer(e.system);
    const std::vector<int> nummern = spielNummern(e);
    std::set<std::pair<int, int>> eigene; // (K, system) of the games that bring their K
    for (size_t i = 0; i < e.spiele.size(); ++i) {
        const EntwurfSpiel &s = e.spiele[i];
        const int spiel = int(i) + 1;
        const QString vor = QStringLiteral("Spiel %1: ").arg(spiel);
        if (!e.system && spiel > entwurfNormalSpiele) {
            fehler(Feld::Spiel, vor + QStringLiteral("höchstens %1 Spiele je Schein").arg(entwurfNormalSpiele), spiel);
            continue;
        }
        for (const QString &text : spielFehler(s, e.system))
            fehler(Feld::Spiel, vor + text, spiel);
        const int system = systemAuf(e, s);
        if (s.nummer != 0 && (s.nummer < 1 || s.nummer > hoechste))
            fehler(Feld::Spiel, vor + QStringLiteral("Spielnummer %1 nicht möglich").arg(s.nummer), spiel);
        else if (s.nummer != 0 && !eigene.insert({s.nummer, system}).second)
            fehler(Feld::Spiel, vor + QStringLiteral("Spielnummer %1 doppelt").arg(s.nummer), spiel);
        else if (nummern[i] == 0 && e.system && systemGueltig(s.system))
            fehler(Feld::Spiel,
                   vor
                       + QStringLiteral("höchstens %1 Spiele mit %2 je Schein")
                             .arg(entwurfSystemSpiele)
                             .arg(factText(systemFactsOf(s.system).name)),
                   spiel);
    }
    return out;
}

qint64 entwurfReihen(const Entwurf &e)
{
    qint64 reihen = 0;
    for (size_t i = 0; i < e.spiele.size(); ++i) {
        const EntwurfSpiel &s = e.spiele[i];
        if (!e.system && i >= size_t(entwurfNormalSpiele))
            break;
        if (spielGueltig(s, e.system))
            reihen += e.system ? systemFactsOf(s.system).rows : 1;
    }
    return reihen;
}

geld::Cent entwurfEinsatz(const Entwurf &e, const geld::Einstellungen &preise)
{
    geld::ScheinEinsatz s;
    s.reihen = entwurfReihen(e);
    s.spiel77 = e.spiel77;
    s.super6 = e.super6;
    s.losnummer = ui::decimalInt(e.losnummer).value_or(0);
    s.losnummerGueltig = losnummerFuerLotterie(e.losnummer);
    return geld::einsatz(s, preise);
}

QString entwurfArt(const Entwurf &e)
{
    const int n = int(e.spiele.size());
    if (!e.system) {
        if (n == 0)
            return QStringLiteral("Normal, ohne Spiel");
        return n == 1 ? QStringLiteral("Normal, 1 Spiel") : QStringLiteral("Normal, %1 Spiele").arg(n);
    }
    std::set<int> systeme;
    for (const EntwurfSpiel &s : e.spiele) {
        if (systemGueltig(s.system))
            systeme.insert(s.system);
    }
    if (systeme.empty())
        return n == 0 ? QStringLiteral("System, ohne Spiel") : QStringLiteral("System, ohne gültiges System");
    QStringList voll, vew;
    for (int j : systeme) {
        const SystemFacts &f = systemFactsOf(j);
        (f.kind == kindVew ? vew : voll) << QString::number(f.kind == kindVew ? f.rows : f.laenge);
    }
    QStringList teile;
    if (!voll.isEmpty())
        teile << QStringLiteral("Vollsystem 6 aus ") + voll.join(QLatin1Char('/'));
    if (!vew.isEmpty())
        teile << QStringLiteral("VEW-System ") + vew.join(QLatin1Char('/'));
    QString art = teile.join(QStringLiteral(", "));
    if (n > int(systeme.size()))
        art += QStringLiteral(", %1 Spiele").arg(n);
    return art;
}

// --- The file ----------------------------------------------------------------------------

namespace {

// The lines of `bytes` as the profile reader splits them (CR LF, LF or a lone CR), each
// with its line end; no empty line after a final line end.
std::vector<std::pair<QByteArray, QByteArray>> rohZeilen(const QByteArray &bytes)
{
    std::vector<std::pair<QByteArray, QByteArray>> out;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        qsizetype endLen = 1;
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            endLen = 2;
        out.emplace_back(bytes.mid(start, i - start), bytes.mid(i, endLen));
        i += endLen - 1;
        start = i + 1;
    }
    if (start < n)
        out.emplace_back(bytes.mid(start), QByteArray());
    return out;
}

} // namespace

Scheindatei::Scheindatei(const QByteArray &bytes)
{
    ui::TextEncoding encoding = ui::TextEncoding::Utf8;
    const QStringList texte = ui::splitLines(ui::decodeText(bytes, &encoding));
    m_cp1252 = encoding == ui::TextEncoding::Windows1252;
    m_bom = ui::hasUtf8Bom(bytes);
    const auto roh = rohZeilen(m_bom ? bytes.mid(3) : bytes);
    // Line breaks are the same bytes in either encoding, so both splits agree.
    Q_ASSERT(roh.size() == size_t(texte.size()));
    m_zeilen.reserve(roh.size());
    for (size_t i = 0; i < roh.size() && i < size_t(texte.size()); ++i)
        m_zeilen.push_back({texte.at(qsizetype(i)), roh[i].first, roh[i].second, false});
    for (const Zeile &z : m_zeilen) {
        if (!z.ende.isEmpty()) {
            m_ende = z.ende;
            break;
        }
    }
}

Scheindatei Scheindatei::laden(const QString &file)
{
    if (!QFileInfo::exists(file))
        return {};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw ui::IoError(QStringLiteral("%1 kann nicht gelesen werden").arg(file));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ui::IoError(QStringLiteral("%1 kann nicht gelesen werden").arg(file));
    return Scheindatei(bytes);
}

ui::IniFile Scheindatei::leser() const
{
    QStringList texte;
    texte.reserve(qsizetype(m_zeilen.size()));
    for (const Zeile &z : m_zeilen)
        texte << z.text;
    ui::IniFile ini;
    ini.setText(texte.join(QLatin1Char('\n')));
    return ini;
}

std::vector<Scheindatei::Abschnitt> Scheindatei::abschnitte(int nummer) const
{
    const QString gesucht = sectionOf(nummer).toCaseFolded();
    std::vector<Abschnitt> out;
    for (int i = 0; i < int(m_zeilen.size()); ++i) {
        QString name;
        if (!kopfName(m_zeilen[size_t(i)].text, &name))
            continue;
        if (!out.empty() && out.back().ende < 0)
            out.back().ende = i;
        if (name.toCaseFolded() != gesucht)
            continue;
        out.push_back({i, -1, i});
    }
    if (!out.empty() && out.back().ende < 0)
        out.back().ende = int(m_zeilen.size());
    for (Abschnitt &a : out) {
        for (int i = a.kopf + 1; i < a.ende; ++i) {
            if (zeilenKey(m_zeilen[size_t(i)].text))
                a.letzterKey = i;
        }
    }
    return out;
}

std::vector<Entwurf> Scheindatei::scheine() const
{
    const ui::IniFile ini = leser();
    std::vector<Entwurf> out;
    for (int n = 1; n <= maxScheine; ++n) {
        if (const std::optional<bool> system = typLesen(ini, n))
            out.push_back(entwurfAus(ini, n, *system));
    }
    return out;
}

std::optional<Entwurf> Scheindatei::schein(int nummer) const
{
    if (nummer < 1 || nummer > maxScheine)
        return std::nullopt;
    const ui::IniFile ini = leser();
    const std::optional<bool> system = typLesen(ini, nummer);
    if (!system)
        return std::nullopt;
    return entwurfAus(ini, nummer, *system);
}

int Scheindatei::freieNummer() const
{
    const ui::IniFile ini = leser();
    for (int n = 1; n <= maxScheine; ++n) {
        if (!ini.hasSection(sectionOf(n)))
            return n;
    }
    return 0;
}

namespace {

// The key lines a ticket writes, in the order a new section gets them.
QStringList neueZeilen(const Entwurf &e, const std::vector<int> &nummern)
{
    QStringList out;
    out << QStringLiteral("typ=") + (e.system ? QStringLiteral("system") : QStringLiteral("normal"));
    out << QStringLiteral("name=") + textWert(e.name);
    for (size_t i = 0; i < e.spiele.size(); ++i) {
        if (nummern[i] != 0)
            out << spielKey(nummern[i], systemAuf(e, e.spiele[i])) + QLatin1Char('=') + zahlenWert(e.spiele[i].zahlen);
    }
    if (!e.losnummer.isEmpty())
        out << QStringLiteral("losnummer= ") + e.losnummer;
    if (e.spiel77)
        out << QStringLiteral("spiel77=ja");
    if (e.super6)
        out << QStringLiteral("super6=ja");
    if (e.ziehungstage != TScheindata::ziehungMiSa)
        out << QStringLiteral("ziehungstage=") + tageWert(e.ziehungstage);
    if (!e.gueltigAb.isNull())
        out << QStringLiteral("gueltig-ab=") + e.gueltigAb.toString(datumFormat);
    if (!e.gueltigBis.isNull())
        out << QStringLiteral("gueltig-bis=") + e.gueltigBis.toString(datumFormat);
    return out;
}

} // namespace

int Scheindatei::ersetzen(const Entwurf &e)
{
    int nummer = e.nummer >= 1 && e.nummer <= maxScheine ? e.nummer : 0;
    if (nummer == 0) {
        nummer = freieNummer();
        if (nummer == 0)
            return 0;
    }
    const ui::IniFile ini = leser();
    const std::optional<bool> altTyp = typLesen(ini, nummer);
    const Entwurf alt = entwurfAus(ini, nummer, altTyp.value_or(e.system));
    // Unchanged: not a byte moves.
    if (altTyp && alt == e)
        return nummer;
    Entwurf neu = e;
    neu.nummer = nummer;
    const std::vector<int> nummern = spielNummern(neu);

    const std::vector<Abschnitt> teile = abschnitte(nummer);
    if (teile.empty()) {
        anhaengen(neueZeilen(neu, nummern), nummer);
        return nummer;
    }
    const Abschnitt a = teile.front();
    const QString section = sectionOf(nummer);

    // The plan: lines replaced or removed, and lines inserted after a line.
    std::map<int, QString> ersetzt;
    std::set<int> entfernt;
    QStringList nachLetztemKey;   // after the last key line
    QStringList nachLetztemSpiel; // after the last game line that stays

    const auto zeileVon = [&](const QString &key) { return ini.lineOf(section, key) - 1; };
    // Every line of the key in the section: the first counts, the others are read by no one
    // as long as the first is there.
    const auto alleZeilen = [&](const QString &key) {
        std::vector<int> out;
        const QString folded = key.toCaseFolded();
        for (int i = a.kopf + 1; i < a.ende; ++i) {
            if (zeilenKey(m_zeilen[size_t(i)].text) == folded)
                out.push_back(i);
        }
        return out;
    };
    const auto setzen = [&](const QString &key, const QString &value) {
        const int z = zeileVon(key);
        if (z >= 0)
            ersetzt[z] = mitWert(m_zeilen[size_t(z)].text, value);
        else
            nachLetztemKey << key + QLatin1Char('=') + value;
    };
    const auto weg = [&](const QString &key) {
        for (int z : alleZeilen(key))
            entfernt.insert(z);
    };

    const QString typWert = neu.system ? QStringLiteral("system") : QStringLiteral("normal");
    if (altTyp != neu.system)
        setzen(QStringLiteral("typ"), typWert);
    if (alt.name != neu.name)
        setzen(QStringLiteral("name"), textWert(neu.name));
    if (alt.losnummer != neu.losnummer) {
        if (neu.losnummer.isEmpty())
            weg(QStringLiteral("losnummer"));
        else
            setzen(QStringLiteral("losnummer"), QLatin1Char(' ') + neu.losnummer);
    }
    // A value the reader cannot read shows in the form as its default; a changed ticket is
    // saved as the form shows it, so that the reader then reads it without a word.
    const auto wert = [&](const QString &key) { return ini.readString(section, key, QString()); };
    const auto zusatzLesbar = [&](const QString &key) { return zusatzLesen(wert(key)).has_value(); };
    const auto lesbar = [&](const QString &key, auto lesen) {
        return !ini.hasKey(section, key) || lesen(wert(key)).has_value();
    };
    if (alt.spiel77 != neu.spiel77 || !zusatzLesbar(QStringLiteral("spiel77")))
        setzen(QStringLiteral("spiel77"), jaNein(neu.spiel77));
    if (alt.super6 != neu.super6 || !zusatzLesbar(QStringLiteral("super6")))
        setzen(QStringLiteral("super6"), jaNein(neu.super6));
    if (alt.ziehungstage != neu.ziehungstage || !lesbar(QStringLiteral("ziehungstage"), ziehungstageLesen))
        setzen(QStringLiteral("ziehungstage"), tageWert(neu.ziehungstage));
    for (auto [key, altTag, neuTag] : {std::tuple{QStringLiteral("gueltig-ab"), alt.gueltigAb, neu.gueltigAb},
                                       std::tuple{QStringLiteral("gueltig-bis"), alt.gueltigBis, neu.gueltigBis}}) {
        if (altTag == neuTag && lesbar(key, gueltigLesen))
            continue;
        if (neuTag.isNull())
            weg(key);
        else
            setzen(key, neuTag.toString(datumFormat));
    }

    // Games. The keys the new ticket reads: those it has are kept or rewritten, the others
    // go (a game key of the other typ comes alive once the typ changes). A removed game's
    // line takes a new game of the same K in its place.
    std::map<QString, std::vector<int>> altZahlen; // folded key -> numbers, for the keys the old ticket read
    for (const EntwurfSpiel &s : alt.spiele)
        altZahlen[spielKey(s.nummer, systemAuf(alt, s)).toCaseFolded()] = s.zahlen;
    std::map<QString, size_t> gewollt; // folded key -> game
    for (size_t i = 0; i < neu.spiele.size(); ++i) {
        if (nummern[i] != 0)
            gewollt[spielKey(nummern[i], systemAuf(neu, neu.spiele[i])).toCaseFolded()] = i;
    }
    std::multimap<int, int> frei; // K -> first line of a removed game key
    const auto spielKeys = [](bool system) {
        std::vector<std::pair<QString, int>> out; // key, K
        for (int k = 1; k <= hoechsteSpielNummer(system); ++k) {
            if (!system)
                out.emplace_back(spielKey(k, 0), k);
            for (int j = 1; system && j <= systemCount; ++j)
                out.emplace_back(spielKey(k, j), k);
        }
        return out;
    };
    std::set<QString> gesehen;
    for (bool system : {false, true}) {
        for (const auto &[key, k] : spielKeys(system)) {
            const QString folded = key.toCaseFolded();
            const int z = zeileVon(key);
            if (z < 0 || !gesehen.insert(folded).second)
                continue;
            const QString value = wert(key);
            const bool gelesen = !value.isEmpty();
            if (gewollt.contains(folded)) {
                if (system != neu.system)
                    continue;
                const EntwurfSpiel &s = neu.spiele[gewollt[folded]];
                const auto it = altZahlen.find(folded);
                if (!gelesen || it == altZahlen.end() || it->second != s.zahlen || !zahlenSauber(value))
                    ersetzt[z] = mitWert(m_zeilen[size_t(z)].text, zahlenWert(s.zahlen));
                gewollt.erase(folded);
                continue;
            }
            if (!gelesen)
                continue; // an empty value plays nothing either way
            weg(key);
            frei.emplace(k, z);
        }
    }
    for (size_t i = 0; i < neu.spiele.size(); ++i) {
        if (nummern[i] == 0)
            continue;
        const QString key = spielKey(nummern[i], systemAuf(neu, neu.spiele[i]));
        if (!gewollt.contains(key.toCaseFolded()))
            continue;
        const QString line = key + QLatin1Char('=') + zahlenWert(neu.spiele[i].zahlen);
        const auto it = frei.find(nummern[i]);
        if (it != frei.end()) {
            entfernt.erase(it->second);
            ersetzt[it->second] = line;
            frei.erase(it);
        } else {
            nachLetztemSpiel << line;
        }
    }

    // Where new game lines go: after the last game line that stays, else after the last key.
    int letztesSpiel = -1;
    {
        std::set<QString> keys;
        for (const auto &[key, k] : spielKeys(neu.system))
            keys.insert(key.toCaseFolded());
        for (int i = a.kopf + 1; i < a.ende; ++i) {
            if (entfernt.contains(i))
                continue;
            const QString text = ersetzt.contains(i) ? ersetzt[i] : m_zeilen[size_t(i)].text;
            const std::optional<QString> key = zeilenKey(text);
            if (key && keys.contains(*key))
                letztesSpiel = i;
        }
    }
    int letzterKey = a.kopf;
    for (int i = a.kopf + 1; i < a.ende; ++i) {
        if (!entfernt.contains(i) && zeilenKey(m_zeilen[size_t(i)].text))
            letzterKey = i;
    }
    std::map<int, QStringList> danach;
    if (letztesSpiel >= 0)
        danach[letztesSpiel] << nachLetztemSpiel;
    else
        danach[letzterKey] << nachLetztemSpiel;
    danach[letzterKey] << nachLetztemKey;

    std::vector<Zeile> zeilen;
    zeilen.reserve(m_zeilen.size() + size_t(nachLetztemKey.size() + nachLetztemSpiel.size()));
    for (int i = 0; i < int(m_zeilen.size()); ++i) {
        if (!entfernt.contains(i)) {
            Zeile z = m_zeilen[size_t(i)];
            if (const auto it = ersetzt.find(i); it != ersetzt.end() && it->second != z.text) {
                z.text = it->second;
                z.geaendert = true;
            }
            zeilen.push_back(std::move(z));
        }
        if (const auto it = danach.find(i); it != danach.end()) {
            for (const QString &text : it->second)
                zeilen.push_back({text, {}, {}, true});
        }
    }
    m_zeilen = std::move(zeilen);
    return nummer;
}

void Scheindatei::anhaengen(const QStringList &keys, int nummer)
{
    if (!m_zeilen.empty() && !m_zeilen.back().text.isEmpty())
        m_zeilen.push_back({QString(), {}, {}, true});
    m_zeilen.push_back({QLatin1Char('[') + sectionOf(nummer) + QLatin1Char(']'), {}, {}, true});
    for (const QString &key : keys)
        m_zeilen.push_back({key, {}, {}, true});
    m_zeilen.push_back({QString(), {}, {}, true});
}

void Scheindatei::loeschen(int nummer)
{
    if (nummer < 1 || nummer > maxScheine)
        return;
    // Every section of that name: a later one would be read once the first is gone.
    std::set<int> entfernt;
    for (const Abschnitt &a : abschnitte(nummer)) {
        for (int i = a.kopf; i <= a.letzterKey; ++i)
            entfernt.insert(i);
        // Lines after the last key (a comment about the next ticket) stay; one blank line
        // between two tickets is enough.
        const int danach = a.letzterKey + 1;
        const bool leerDavor = a.kopf == 0 || m_zeilen[size_t(a.kopf - 1)].text.trimmed().isEmpty();
        if (danach < a.ende && leerDavor && m_zeilen[size_t(danach)].text.trimmed().isEmpty())
            entfernt.insert(danach);
    }
    std::vector<Zeile> zeilen;
    for (int i = 0; i < int(m_zeilen.size()); ++i) {
        if (!entfernt.contains(i))
            zeilen.push_back(std::move(m_zeilen[size_t(i)]));
    }
    m_zeilen = std::move(zeilen);
}

QByteArray Scheindatei::bytes() const
{
    // A text the code page cannot hold sends the whole file to UTF-8, as the profile
    // writer does, so that no character is lost.
    bool utf8 = !m_cp1252;
    if (m_cp1252) {
        utf8 = std::any_of(m_zeilen.begin(), m_zeilen.end(),
                           [](const Zeile &z) { return z.geaendert && !ui::fitsWindows1252(z.text); });
    }
    const bool neuKodiert = m_cp1252 && utf8;
    const ui::TextEncoding encoding = utf8 ? ui::TextEncoding::Utf8 : ui::TextEncoding::Windows1252;
    QByteArray out;
    if (m_bom && utf8)
        out += "\xEF\xBB\xBF";
    for (size_t i = 0; i < m_zeilen.size(); ++i) {
        const Zeile &z = m_zeilen[i];
        out += z.geaendert || neuKodiert ? ui::encodeText(z.text, encoding) : z.roh;
        const bool letzte = i + 1 == m_zeilen.size();
        if (!z.ende.isEmpty())
            out += z.ende;
        else if (!letzte || z.geaendert)
            out += m_ende;
    }
    return out;
}

void Scheindatei::speichern(const QString &file) const { ui::writeFileAtomically(file, bytes()); }

} // namespace tickets
