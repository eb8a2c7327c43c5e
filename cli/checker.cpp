#include "cli/checker.h"

#include "app/state.h"
#include "archive/archivfile.h"
#include "systems/expansion.h"
#include "tickets/model.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"
#include "ui/dialogs.h"
#include "ui/errors.h"
#include "ui/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace cli {
namespace {

const QString programm = QStringLiteral("kugelkontor-pruefen");
const QString standardScheinDatei = QStringLiteral("tessaro.src");

QString aufrufText()
{
    return QStringLiteral("Aufruf: %1 [-s TIPPDATEI] [--json] Z1 Z2 Z3 Z4 Z5 Z6 [SZ]\n"
                          "        %1 [-s TIPPDATEI] [--json] --archiv ARCHIVDATEI\n")
        .arg(programm);
}

QString artName(int kind)
{
    return tickets::factText(tickets::factsOfKind(kind)->shortName);
}

// Plain decimal integers only: "0x10" or "1e3" on a command line are typing slips.
bool alsZahl(const QString &text, int &out)
{
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]+$"));
    if (!form.match(text).hasMatch())
        return false;
    bool ok = false;
    out = text.toInt(&ok, 10);
    return ok;
}

// --- evaluation ------------------------------------------------------------------------

int superzahlVon(int losnummer)
{
    const QString ziffer = tickets::superzahlDigit(losnummer);
    if (ziffer.size() != 1 || !ziffer.at(0).isDigit())
        return -1; // e.g. the sign of a negative Losnummer: matches no drawn Superzahl
    return ziffer.at(0).digitValue();
}

// --- messages --------------------------------------------------------------------------

// Every dialog of the reader and the archive code becomes a line on stderr and is answered
// as closed, so that a rejected line is skipped and the run goes on.
class StderrDialogs : public ui::DialogService {
public:
    std::function<void(const QString &text, bool frage)> melden;

    ui::Button message(ui::MsgType type, const QString &text, ui::Buttons) override
    {
        QString t = text;
        // errorMsg puts the time of day in front; on stderr it is noise.
        static const QRegularExpression zeit(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d: "));
        if (type == ui::MsgType::Error)
            t.remove(zeit);
        if (melden)
            melden(t, type == ui::MsgType::Confirmation);
        return ui::Cancel;
    }
    void runtimeError(const QString &, const QString &text) override
    {
        if (melden)
            melden(text, false);
    }
    std::optional<QString> openFile(const ui::FileDialogSpec &) override { return std::nullopt; }
    std::optional<QString> saveFile(const ui::FileDialogSpec &) override { return std::nullopt; }
};

class ScopedDialogs {
public:
    explicit ScopedDialogs(ui::DialogService *service) : m_previous(&ui::dialogs())
    {
        ui::setDialogService(service);
    }
    ~ScopedDialogs() { ui::setDialogService(m_previous); }

private:
    ui::DialogService *m_previous;
};

// Puts the reader's messages on stderr with the file and, where it can be told, the line.
// The reader reports by value and ticket only; the line is found by walking the ticket's
// game keys in the order the reader reads them.
class ScheinMeldungen {
public:
    ScheinMeldungen(QTextStream &err, QString datei) : m_err(err), m_datei(std::move(datei)) {}

    int anzahl() const { return m_anzahl; }

    void melden(const QString &meldung, bool frage)
    {
        // The program's boxes add the file and line on a line of their own; the checker
        // names them in front.
        const QString text = meldung.section(lotto::crlf, 0, 0);
        static const QLatin1String reihe("readReihe:");
        static const QLatin1String verworfen("readScheine: NOT ok in line=");
        static const QLatin1String falscheZeile("wrong line \"");
        static const QRegularExpression falscherTyp(QStringLiteral("^readScheine: falscher TYP=.* bei Schein (\\d+)$"));
        static const QLatin1String losnummer("ERROR Losnummer");

        if (text.startsWith(reihe)) {
            m_offen << text; // its line is known once the reader names the value
            return;
        }
        if (text.startsWith(verworfen)) {
            m_zeile = zeileDesSpiels(text.mid(verworfen.size()));
            const QStringList offen = std::exchange(m_offen, {});
            for (const QString &t : offen)
                ausgeben(m_zeile, t);
            ausgeben(m_zeile, text);
            return;
        }
        if (frage && text.startsWith(falscheZeile)) {
            ausgeben(m_zeile, QStringLiteral("Zeile übersprungen"));
            return;
        }
        nachholen();
        if (const auto m = falscherTyp.match(text); m.hasMatch()) {
            const QString section = QStringLiteral("schein-") + m.captured(1);
            ausgeben(zeileVon(section, QStringLiteral("typ")), text + QStringLiteral(" (Schein übersprungen)"));
            return;
        }
        if (text.contains(losnummer)) {
            const int t = aktuellerSchein();
            const QString wo = t > 0 ? QStringLiteral("[schein-%1]").arg(lotto::state().Scheine[t].nummer) : QString();
            m_err << m_datei << (wo.isEmpty() ? QString() : QStringLiteral(", ") + wo) << QStringLiteral(": ") << text
                  << QStringLiteral(" (Losnummer 0)\n");
            ++m_anzahl;
            return;
        }
        ausgeben(0, text);
    }

    // Messages still waiting for their line.
    void nachholen()
    {
        const QStringList offen = std::exchange(m_offen, {});
        for (const QString &t : offen)
            ausgeben(0, t);
    }

private:
    void ausgeben(int zeile, const QString &text)
    {
        m_err << m_datei;
        if (zeile > 0)
            m_err << QStringLiteral(", Zeile ") << zeile;
        m_err << QStringLiteral(": ") << text << QLatin1Char('\n');
        ++m_anzahl;
    }

    // The ticket being read: the reader sets `gelesen` once a ticket is done, normal
    // tickets before system tickets, each group in index order.
    static int aktuellerSchein()
    {
        const auto &st = lotto::state();
        for (int typ = 1; typ <= 2; ++typ) {
            for (int t = 1; t <= tickets::maxScheine; ++t) {
                if (st.Scheine[t].typ == typ && !st.Scheine[t].gelesen)
                    return t;
            }
        }
        return 0;
    }

    // 1-based line of the key as the reader's INI rules find it; 0 when unknown.
    static int zeileVon(const QString &section, const QString &key)
    {
        const auto &ini = lotto::state().scheinIni;
        return ini ? ini->lineOf(section, key) : 0;
    }

    struct Spiel {
        QString key;
        QString value;
    };

    // The non-empty game values of ticket t in the reader's order.
    static std::vector<Spiel> spieleVon(int t)
    {
        std::vector<Spiel> out;
        const auto &st = lotto::state();
        if (!st.scheinIni)
            return out;
        const QString section = QStringLiteral("schein-%1").arg(st.Scheine[t].nummer);
        auto nimm = [&](const QString &key) {
            const QString value = st.scheinIni->readString(section, key, QString());
            if (!value.isEmpty())
                out.push_back({key, value});
        };
        if (st.Scheine[t].typ == 1) {
            for (int k = 1; k <= 20; ++k)
                nimm(QStringLiteral("spiel-%1").arg(k));
        } else {
            for (int k = 1; k <= 4; ++k) {
                for (int j = 1; j <= tickets::systemCount; ++j)
                    nimm(QStringLiteral("spiel-%1-").arg(k) + tickets::systemKey(j));
            }
        }
        return out;
    }

    int zeileDesSpiels(const QString &value)
    {
        const int t = aktuellerSchein();
        if (t == 0)
            return 0;
        if (t != m_schein) {
            m_schein = t;
            m_spiele = spieleVon(t);
            m_naechstes = 0;
        }
        for (size_t i = m_naechstes; i < m_spiele.size(); ++i) {
            if (m_spiele[i].value == value) {
                m_naechstes = i + 1;
                const QString section = QStringLiteral("schein-%1").arg(lotto::state().Scheine[t].nummer);
                return zeileVon(section, m_spiele[i].key);
            }
        }
        return 0;
    }

    QTextStream &m_err;
    QString m_datei;
    int m_anzahl = 0;
    QStringList m_offen;
    int m_zeile = 0;
    int m_schein = 0;
    std::vector<Spiel> m_spiele;
    size_t m_naechstes = 0;
};

// --- arguments -------------------------------------------------------------------------

struct Aufruf {
    QString scheinDatei = standardScheinDatei;
    bool json = false;
    bool hilfe = false;
    std::optional<QString> archivDatei;
    Ziehung ziehung;
};

// The arguments, or the German reason why they are no call.
std::optional<QString> lesen(const QStringList &args, Aufruf &aufruf)
{
    QStringList zahlen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        int dummy = 0;
        if (a == QLatin1String("-s") || a == QLatin1String("--archiv")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return QStringLiteral("Option %1 verlangt einen Dateinamen").arg(a);
            if (a == QLatin1String("-s"))
                aufruf.scheinDatei = args[++i];
            else
                aufruf.archivDatei = args[++i];
        } else if (a == QLatin1String("--json")) {
            aufruf.json = true;
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help") || a == QLatin1String("--hilfe")) {
            aufruf.hilfe = true;
        } else if (a.startsWith(QLatin1Char('-')) && !alsZahl(a, dummy)) {
            return QStringLiteral("Unbekannte Option %1").arg(a);
        } else {
            zahlen << a;
        }
    }
    if (aufruf.hilfe)
        return std::nullopt;

    if (aufruf.archivDatei) {
        if (!zahlen.isEmpty())
            return QStringLiteral("Mit --archiv werden keine Zahlen angegeben (gefunden: %1)")
                .arg(zahlen.join(QLatin1Char(' ')));
        return std::nullopt;
    }
    if (zahlen.size() != 6 && zahlen.size() != 7)
        return QStringLiteral("Falsche Anzahl Zahlen: %1 angegeben, erwartet werden 6 Zahlen und wahlweise die "
                              "Superzahl")
            .arg(zahlen.size());

    for (qsizetype i = 0; i < zahlen.size(); ++i) {
        int v = 0;
        if (!alsZahl(zahlen[i], v))
            return QStringLiteral("\"%1\" ist keine Zahl").arg(zahlen[i]);
        if (i < 6) {
            if (v < 1 || v > 49)
                return QStringLiteral("Zahl %1 liegt nicht im Bereich 1..49").arg(zahlen[i]);
            const auto begin = aufruf.ziehung.zahlen.begin();
            if (std::find(begin, begin + i, v) != begin + i)
                return QStringLiteral("Zahl %1 ist doppelt angegeben").arg(v);
            aufruf.ziehung.zahlen[size_t(i)] = v;
        } else {
            if (v < 0 || v > 9)
                return QStringLiteral("Superzahl %1 liegt nicht im Bereich 0..9").arg(zahlen[i]);
            aufruf.ziehung.superzahl = v;
        }
    }
    return std::nullopt;
}

// --- archive ---------------------------------------------------------------------------

// Turns the archive's list lines into drawings; rejected lines are reported and skipped.
// Returns the number of reports.
int archivZiehungen(const QStringList &lines, const QString &datei, StderrDialogs &dialoge, QTextStream &err,
                    std::vector<Ziehung> &out)
{
    int meldungen = 0;
    QString wo;
    auto melden = [&](const QString &text) {
        err << datei << QStringLiteral(", ") << wo << QStringLiteral(": ") << text << QLatin1Char('\n');
        ++meldungen;
    };
    dialoge.melden = [&](const QString &text, bool) { melden(text); };

    out.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Stamp and numbers are told apart as the archive's save does.
        const archive::ListLineParts line = archive::splitListLine(lines[i]);
        Ziehung z;
        z.stempel = line.stamp;
        wo = QStringLiteral("Ziehung %1 (%2)").arg(i + 1).arg(z.stempel);

        bool ok = false;
        QString rest;
        try {
            ok = archive::readRow(line.value, rest);
        } catch (const ui::RuntimeError &e) {
            melden(e.text());
        }
        if (ok) {
            const auto &row = archive::archiv().archRow;
            for (int p = 1; p <= 6 && ok; ++p) {
                if (row[p] < 1 || row[p] > 49) {
                    melden(QStringLiteral("Zahl %1 liegt nicht im Bereich 1..49").arg(row[p]));
                    ok = false;
                }
                z.zahlen[size_t(p - 1)] = row[p];
            }
            if (ok && (row[7] < 0 || row[7] > 9)) {
                melden(QStringLiteral("Superzahl %1 liegt nicht im Bereich 0..9").arg(row[7]));
                ok = false;
            }
            z.superzahl = row[7];
        }
        if (!ok) {
            melden(QStringLiteral("Zeile übersprungen"));
            continue;
        }
        out.push_back(std::move(z));
    }
    dialoge.melden = nullptr;
    return meldungen;
}

// --- output helpers --------------------------------------------------------------------

void jsonString(QString &out, const QString &s)
{
    out += QLatin1Char('"');
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

void jsonCounts(QString &out, const systems::GwklZaehler &counts)
{
    out += QLatin1Char('[');
    for (int c = 1; c <= gwklAnz; ++c) {
        if (c > 1)
            out += QLatin1Char(',');
        out += QString::number(counts[size_t(c)]);
    }
    out += QLatin1Char(']');
}

QString ziehungText(const Ziehung &z)
{
    QStringList zahlen;
    for (int v : z.zahlen)
        zahlen << QString::number(v);
    QString text = QStringLiteral("Ziehung: ") + zahlen.join(QLatin1Char(' '));
    text += QStringLiteral("  Superzahl: ")
        + (z.superzahl >= 0 ? QString::number(z.superzahl) : QStringLiteral("keine"));
    return text;
}

} // namespace

// --- Pruefer ---------------------------------------------------------------------------

void Pruefer::build()
{
    const auto &st = lotto::state();
    for (auto &r : m_reihen)
        r.clear();
    m_scheine.clear();
    m_superzahl.assign(size_t(tickets::maxScheine) + 1, -1);

    for (int t = 1; t <= tickets::maxScheine && st.Scheine[t].nummer > 0; ++t) {
        const tickets::TScheindata &s = st.Scheine[t];
        m_scheine.push_back({s.nummer, s.name, tickets::losnummerText(s.losnummer)});
        m_superzahl[size_t(t)] = superzahlVon(s.losnummer);
    }
    m_ausgelassen.clear();
    // The games each window takes: one that does not fit its row store is left out there,
    // so it is left out here too.
    std::array<systems::RowStoreFit, kindAnz> fit{};
    std::vector<systems::Tippreihe> rows;
    for (int j = 1; j <= st.spielAnz; ++j) {
        const tickets::TReihe &game = st.Spiele[j];
        if (!game.isSpiel())
            continue;
        const int kind = tickets::kindOf(game.code());
        if (!kind)
            continue;
        rows.clear();
        systems::expandGame(game, rows);
        if (rows.empty())
            continue;
        if (!fit[size_t(kind - firstKind)].take(int(rows.size()), game.code())) {
            m_ausgelassen.push_back({kind, systems::leftOutText(game.scheinNummer(), game.spielNummer(), game.code())});
            continue;
        }
        auto &store = m_reihen[size_t(kind - firstKind)];
        store.insert(store.end(), rows.begin(), rows.end());
    }
}

Auswertung Pruefer::auswerten(const Ziehung &ziehung) const
{
    Auswertung a;
    a.scheine.assign(m_scheine.size(), systems::GwklZaehler{});
    // Indexed by scheinIndex 0..100, so that every index a row can carry has its slot.
    std::vector<systems::GwklZaehler> counts(size_t(tickets::maxScheine) + 1);
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        const auto &reihen = m_reihen[size_t(kind - firstKind)];
        if (reihen.empty())
            continue;
        std::fill(counts.begin(), counts.end(), systems::GwklZaehler{});
        systems::evaluateRows(reihen, ziehung.zahlen, ziehung.superzahl, m_superzahl, counts);
        systems::GwklZaehler &art = a.arten[size_t(kind - firstKind)];
        for (size_t t = 0; t < counts.size(); ++t) {
            for (int c = 1; c <= gwklAnz; ++c) {
                const int n = counts[t][size_t(c)];
                art[size_t(c)] += n;
                if (t >= 1 && t <= a.scheine.size())
                    a.scheine[t - 1][size_t(c)] += n;
            }
        }
        for (int c = 1; c <= gwklAnz; ++c)
            a.summe[size_t(c)] += art[size_t(c)];
    }
    return a;
}

// --- output ----------------------------------------------------------------------------

QString tabelle(const Ziehung &ziehung, const Auswertung &auswertung, const Pruefer &pruefer)
{
    const std::vector<ScheinInfo> &scheine = pruefer.scheine();
    int breite = 7; // one column per class
    for (int c = 1; c <= gwklAnz; ++c)
        breite = std::max(breite, int(QString::number(auswertung.summe[size_t(c)]).size()) + 1);
    qsizetype nameBreite = 6;
    for (const ScheinInfo &s : scheine)
        nameBreite = std::max(nameBreite, s.name.size());

    auto zeile = [&](const QString &los, const QString &nr, const QString &name, const QStringList &spalten) {
        QString text = los.leftJustified(7) + QLatin1Char(' ') + nr.rightJustified(4) + QStringLiteral("  ")
            + name.leftJustified(nameBreite);
        for (const QString &s : spalten)
            text += s.rightJustified(breite);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text + QLatin1Char('\n');
    };
    auto zahlen = [](const systems::GwklZaehler &counts) {
        QStringList out;
        for (int c = 1; c <= gwklAnz; ++c)
            out << QString::number(counts[size_t(c)]);
        return out;
    };

    QStringList kopf1;
    QStringList kopf2;
    for (int c = 1; c <= 9; ++c) {
        kopf1 << QStringLiteral("Gwkl %1").arg(c);
        kopf2 << lotto::gwklShort(c).section(QLatin1Char(':'), 1).trimmed(); // "1:  6+S" -> "6+S"
    }
    kopf1 << QStringLiteral("2R") << QStringLiteral("1R");

    QString text;
    if (!ziehung.stempel.isEmpty())
        text += QStringLiteral("Archiv-Eintrag vom ") + ziehung.stempel + QLatin1Char('\n');
    text += ziehungText(ziehung) + QLatin1Char('\n');
    text += zeile(QStringLiteral("Losnr."), QStringLiteral("Nr"), QStringLiteral("Name"), kopf1);
    text += zeile(QString(), QString(), QString(), kopf2);
    for (size_t i = 0; i < scheine.size(); ++i) {
        const ScheinInfo &s = scheine[i];
        text += zeile(s.losnummer, QString::number(s.nummer), s.name, zahlen(auswertung.scheine[i]));
    }
    text += QString(7 + 1 + 4 + 2 + nameBreite + breite * gwklAnz, QLatin1Char('-')) + QLatin1Char('\n');
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        if (pruefer.reihenAnz(kind) > 0)
            text += zeile(QString(), QString(), artName(kind), zahlen(auswertung.art(kind)));
    }
    text += zeile(QString(), QString(), QStringLiteral("Summe"), zahlen(auswertung.summe));
    return text;
}

QString jsonZeile(const Ziehung &ziehung, const Auswertung &auswertung, const Pruefer &pruefer)
{
    const std::vector<ScheinInfo> &scheine = pruefer.scheine();
    QString out;
    out.reserve(200 + qsizetype(scheine.size()) * 80);
    out += QLatin1Char('{');
    if (!ziehung.stempel.isEmpty()) {
        out += QLatin1String("\"stempel\":");
        jsonString(out, ziehung.stempel);
        out += QLatin1Char(',');
    }
    out += QLatin1String("\"zahlen\":[");
    for (size_t i = 0; i < ziehung.zahlen.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += QString::number(ziehung.zahlen[i]);
    }
    out += QLatin1String("],\"superzahl\":");
    out += ziehung.superzahl >= 0 ? QString::number(ziehung.superzahl) : QStringLiteral("null");
    out += QLatin1String(",\"scheine\":[");
    for (size_t i = 0; i < scheine.size(); ++i) {
        const ScheinInfo &s = scheine[i];
        if (i > 0)
            out += QLatin1Char(',');
        out += QLatin1String("{\"nummer\":") + QString::number(s.nummer) + QLatin1String(",\"name\":");
        jsonString(out, s.name);
        out += QLatin1String(",\"losnummer\":");
        jsonString(out, s.losnummer);
        out += QLatin1String(",\"gwkl\":");
        jsonCounts(out, auswertung.scheine[i]);
        out += QLatin1Char('}');
    }
    out += QLatin1String("],\"summe\":");
    jsonCounts(out, auswertung.summe);
    out += QLatin1String(",\"arten\":{");
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        if (kind > firstKind)
            out += QLatin1Char(',');
        out += QLatin1Char('"') + QString::number(kind) + QLatin1String("\":");
        jsonCounts(out, auswertung.art(kind));
    }
    out += QLatin1String("}}");
    return out;
}

// --- run -------------------------------------------------------------------------------

int run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Aufruf aufruf;
    if (const auto fehler = lesen(args, aufruf)) {
        err << programm << QStringLiteral(": ") << *fehler << QLatin1Char('\n') << aufrufText();
        return exitBadInput;
    }
    if (aufruf.hilfe) {
        out << aufrufText()
            << QStringLiteral("Zählt für jeden Schein der Tippdatei (Vorgabe: tessaro.src im aktuellen Verzeichnis)\n"
                              "die Reihen in den Gewinnklassen 1..9, mit 2 und mit 1 Richtigen.\n");
        return exitOk;
    }

    auto badInput = [&](const QString &text) {
        err << programm << QStringLiteral(": ") << text << QLatin1Char('\n');
        return exitBadInput;
    };
    auto lesbar = [](const QString &datei) {
        QFile f(datei);
        return QFileInfo(datei).isFile() && f.open(QIODevice::ReadOnly);
    };

    lotto::resetState();
    archive::resetArchiv();
    auto &st = lotto::state();
    st.rundir = QDir::currentPath() + QLatin1Char('/');
    st.srcfile = aufruf.scheinDatei;

    if (!QFileInfo::exists(st.srcfile))
        return badInput(QStringLiteral("Tippreihen-Quellfile %1 nicht vorhanden").arg(aufruf.scheinDatei));
    if (!lesbar(st.srcfile))
        return badInput(QStringLiteral("Tippreihen-Quellfile %1 kann nicht gelesen werden").arg(aufruf.scheinDatei));
    if (aufruf.archivDatei) {
        if (!QFileInfo::exists(*aufruf.archivDatei))
            return badInput(QStringLiteral("Archivdatei %1 nicht vorhanden").arg(*aufruf.archivDatei));
        if (!lesbar(*aufruf.archivDatei))
            return badInput(QStringLiteral("Archivdatei %1 kann nicht gelesen werden").arg(*aufruf.archivDatei));
    }

    StderrDialogs dialoge;
    const ScopedDialogs scoped(&dialoge);
    int meldungen = 0;

    ScheinMeldungen scheinMeldungen(err, aufruf.scheinDatei);
    try {
        dialoge.melden = [&](const QString &text, bool frage) { scheinMeldungen.melden(text, frage); };
        const bool gelesen = tickets::loadScheine();
        scheinMeldungen.nachholen();
        dialoge.melden = nullptr;
        meldungen += scheinMeldungen.anzahl();
        if (!gelesen)
            return badInput(QStringLiteral("%1 enthält keinen gültigen Schein, nichts auszuwerten")
                                .arg(aufruf.scheinDatei));
        tickets::packSpiele();

        Pruefer pruefer;
        pruefer.build();
        for (const Pruefer::Ausgelassen &a : pruefer.ausgelassen()) {
            err << aufruf.scheinDatei << QStringLiteral(": ") << a.spiel
                << QStringLiteral(": zu viele Reihen für das Fenster \"%1\", das Spiel wird nicht ausgewertet\n")
                       .arg(systems::kindName(a.kind));
            ++meldungen;
        }

        std::vector<Ziehung> ziehungen;
        if (aufruf.archivDatei) {
            const archive::ArchivList liste = archive::readArchivForCheck(*aufruf.archivDatei);
            meldungen += archivZiehungen(liste.lines, *aufruf.archivDatei, dialoge, err, ziehungen);
        } else {
            ziehungen.push_back(aufruf.ziehung);
        }

        for (size_t i = 0; i < ziehungen.size(); ++i) {
            const Auswertung a = pruefer.auswerten(ziehungen[i]);
            if (aufruf.json) {
                out << jsonZeile(ziehungen[i], a, pruefer) << QLatin1Char('\n');
            } else {
                if (i > 0)
                    out << QLatin1Char('\n');
                out << tabelle(ziehungen[i], a, pruefer);
            }
        }
        if (aufruf.archivDatei && ziehungen.empty() && !aufruf.json)
            out << QStringLiteral("Keine Ziehung in %1\n").arg(*aufruf.archivDatei);
    } catch (const ui::RuntimeError &e) {
        return badInput(e.text());
    }
    return meldungen > 0 ? exitSkipped : exitOk;
}

} // namespace cli
