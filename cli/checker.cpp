/*
 * Counts how the rows of a ticket file score in the prize classes, for one drawing typed on the
 * command line or for the drawings of an archive or CSV file. run() leads the way: lesen() turns
 * the arguments into an Aufruf, the named files are checked, the tickets are loaded and packed,
 * the Pruefer is built from them, and then the drawings are collected and evaluated one after the
 * other. Results go to out and messages to err. Reports about tickets and drawings are counted on
 * the way, and that count decides between exitOk and exitSkipped, while a wrong call or an
 * unusable file ends in exitBadInput. TabellenZeilen and JsonZeilen gather their output as bytes,
 * which run() hands on in blocks.
 */
#include "cli/checker.h"

#include "cli/summen.h"

#include "app/state.h"
#include "archive/archivfile.h"
#include "archive/ziehungcsv.h"
#include "geld/quoten.h"
#include "systems/expansion.h"
#include "systems/summen.h"
#include "systems/summencsv.h"
#include "systems/tabellen.h"
#include "tickets/model.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"
#include "ui/dialogs.h"
#include "ui/errors.h"
#include "ui/inifile.h"
#include "ui/integers.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace cli {

using engine::Auswertung;
using engine::datumLesen;
using engine::firstKind;
using engine::GeldSummen;
using engine::gwklAnz;
using engine::kindAnz;
using engine::lastKind;
using engine::Pruefer;
using engine::ScheinInfo;
using engine::stempelDatum;
using engine::Summen;
using engine::ZeilenPlatz;
using engine::ZeilenSummen;
using engine::Zeitraum;
using engine::Ziehung;

namespace {

const QString programm = QStringLiteral("kugelkontor-pruefen");
// Both defaults are bare names and so are looked up in the current directory. A missing default
// ticket file ends the run, a missing default ini file is just not used.
const QString standardScheinDatei = QStringLiteral("tessaro.src");
const QString standardIniDatei = QStringLiteral("tessaro.ini");

QString aufrufText()
{
    // One arg() is enough for all the lines, because QString replaces every occurrence of the
    // lowest numbered marker at once.
    return QStringLiteral("Aufruf: %1 [-s TIPPDATEI] [--json] Z1 Z2 Z3 Z4 Z5 Z6 [SZ]\n"
                          "        %1 [-s TIPPDATEI] [--json] --archiv ARCHIVDATEI\n"
                          "        %1 [-s TIPPDATEI] [--json] [--summe [--quoten QUOTENDATEI] [--ini INIDATEI]]\n"
                          "            [--von DATUM] [--bis DATUM] --archiv ARCHIVDATEI\n"
                          "        %1 [-s TIPPDATEI] [--json] [--summe [--quoten QUOTENDATEI] [--ini INIDATEI]]\n"
                          "            [--von DATUM] [--bis DATUM] --csv CSVDATEI\n"
                          "        %1 [-s TIPPDATEI] --summe --format csv [--je-ziehung] [--quoten QUOTENDATEI]\n"
                          "            [--ini INIDATEI] [--von DATUM] [--bis DATUM]\n"
                          "            (--archiv ARCHIVDATEI | --csv CSVDATEI)\n")
        .arg(programm);
}

// --- messages --------------------------------------------------------------------------

// Every dialog of the archive code becomes a line on stderr and is answered as closed, so
// that a rejected line is skipped and the run goes on.
class StderrDialogs : public ui::DialogService {
public:
    // Where a message belongs is known to the caller alone, so archivZiehungen() sets this for the
    // time of its loop and clears it again. While it is empty, messages are dropped.
    std::function<void(const QString &text)> melden;

    ui::Button message(ui::MsgType type, const QString &text, ui::Buttons) override
    {
        QString t = text;
        // errorMsg puts the time of day in front; on stderr it is noise.
        static const QRegularExpression zeit(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d: "));
        // Cuts "12:30:05: Text" down to "Text". Other message types keep such a beginning, since
        // there it may be part of the text.
        if (type == ui::MsgType::Error)
            t.remove(zeit);
        if (melden)
            melden(t);
        return ui::Cancel;
    }
    void runtimeError(const QString &, const QString &text) override
    {
        if (melden)
            melden(text);
    }
    // Nobody is there to pick a file, so both file dialogs come back without a name.
    std::optional<QString> openFile(const ui::FileDialogSpec &) override { return std::nullopt; }
    std::optional<QString> saveFile(const ui::FileDialogSpec &) override { return std::nullopt; }
};

// Swaps the dialog service for the lifetime of this object and puts the previous one back on every
// way out of the scope, exceptions included. It owns neither service: the new one has to be
// declared before this object so that it is destroyed after it, as run() does.
class ScopedDialogs {
public:
    explicit ScopedDialogs(ui::DialogService *service) : m_previous(&ui::dialogs()) { ui::setDialogService(service); }
    ~ScopedDialogs() { ui::setDialogService(m_previous); }

private:
    ui::DialogService *m_previous;
};

// The reader's findings on stderr as they come, each with the file and, where it has
// one, the line. Every question is answered as closed, so a rejected line is skipped and
// the run goes on.
class ScheinBefunde : public tickets::ReaderAnswers {
public:
    // The stream is kept by reference and must outlive this object.
    explicit ScheinBefunde(QTextStream &err) : m_err(err) {}

    int anzahl() const { return m_anzahl; }

    ui::Button answer(const tickets::Diagnostic &d) override
    {
        using Kind = tickets::Diagnostic::Kind;
        // Counted before the kinds part ways, so that a Losnummer finding, which returns early,
        // weighs as much as the others. run() adds the total to its reports, which makes the exit
        // status exitSkipped.
        ++m_anzahl;
        m_err << d.file;
        // This kind is placed by its section instead of a line, as in "tessaro.src, [Name]: text
        // (Losnummer 0)". The closing words tell the value the ticket goes on with, so nothing is
        // said to be skipped.
        if (d.kind == Kind::Losnummer) {
            m_err << QStringLiteral(", [") << d.section << QStringLiteral("]: ") << d.text
                  << QStringLiteral(" (Losnummer 0)\n");
            return ui::Cancel;
        }
        // A line of 0 or less stands for a finding about the file as a whole, which then reads
        // "file: text".
        if (d.line > 0)
            m_err << QStringLiteral(", Zeile ") << d.line;
        m_err << QStringLiteral(": ");
        if (d.kind == Kind::WrongLine)
            m_err << QStringLiteral("Zeile übersprungen");
        else if (d.kind == Kind::WrongTyp)
            m_err << d.text << QStringLiteral(" (Schein übersprungen)");
        else
            m_err << d.text;
        m_err << QLatin1Char('\n');
        return ui::Cancel;
    }

private:
    QTextStream &m_err;
    int m_anzahl = 0;
};

// --- arguments -------------------------------------------------------------------------

struct Aufruf {
    QString scheinDatei = standardScheinDatei;
    bool json = false;
    // Empty means the option was not given, which differs from an explicit "tabelle": --json alone
    // is fine, --json with --format tabelle is refused as a contradiction.
    std::optional<QString> format; // --format tabelle, json or csv
    bool jeZiehung = false;        // --je-ziehung: the CSV per drawing, not per ticket
    bool hilfe = false;
    bool version = false;
    std::optional<QString> archivDatei;
    std::optional<QString> csvDatei;
    // Filled from the bare numbers, and only when neither an archive nor a CSV file is named. With
    // six numbers the Superzahl keeps its initial value.
    Ziehung ziehung;
    bool summe = false;                 // --summe: the totals over all drawings after them
    // A null date leaves that end open; a given end belongs to the period.
    Zeitraum zeitraum;                  // --von, --bis
    std::optional<QString> quotenDatei; // --quoten
    std::optional<QString> iniDatei;    // --ini

    // This asks for the output format. The input file given with --csv is csvDatei and has no
    // influence here.
    bool csv() const { return format && *format == QLatin1String("csv"); }
};

// The arguments, or the German reason why they are no call.
std::optional<QString> lesen(const QStringList &args, Aufruf &aufruf)
{
    // Bare arguments are kept as text until all options are known, because an --archiv or --csv
    // that forbids them may come after them.
    QStringList zahlen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("-s") || a == QLatin1String("--archiv") || a == QLatin1String("--csv")
            || a == QLatin1String("--quoten") || a == QLatin1String("--ini")) {
            // The next argument is taken as the value whatever it looks like, so a file name may
            // begin with a dash. Just a missing or empty value is refused. When an option is
            // repeated, the last value stays.
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return QStringLiteral("Option %1 verlangt einen Dateinamen").arg(a);
            if (a == QLatin1String("-s"))
                aufruf.scheinDatei = args[++i];
            else if (a == QLatin1String("--archiv"))
                aufruf.archivDatei = args[++i];
            else if (a == QLatin1String("--csv"))
                aufruf.csvDatei = args[++i];
            else if (a == QLatin1String("--quoten"))
                aufruf.quotenDatei = args[++i];
            else
                aufruf.iniDatei = args[++i];
        } else if (a == QLatin1String("--von") || a == QLatin1String("--bis")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return QStringLiteral("Option %1 verlangt ein Datum (TT.MM.JJJJ oder JJJJ-MM-TT)").arg(a);
            // datumLesen() signals unreadable text by an invalid date. The index has already moved
            // on here, so args[i] in the message below is the text of the date and a is still the
            // option.
            const QDate tag = datumLesen(args[++i]);
            if (!tag.isValid())
                return QStringLiteral("Option %1: \"%2\" ist kein gültiges Datum (TT.MM.JJJJ oder JJJJ-MM-TT)")
                    .arg(a, args[i]);
            (a == QLatin1String("--von") ? aufruf.zeitraum.von : aufruf.zeitraum.bis) = tag;
        } else if (a == QLatin1String("--format")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return QStringLiteral("Option --format verlangt ein Format (tabelle, json oder csv)");
            const QString f = args[++i];
            if (f != QLatin1String("tabelle") && f != QLatin1String("json") && f != QLatin1String("csv"))
                return QStringLiteral("Option --format: \"%1\" ist kein Format (tabelle, json oder csv)").arg(f);
            aufruf.format = f;
        } else if (a == QLatin1String("--je-ziehung")) {
            aufruf.jeZiehung = true;
        } else if (a == QLatin1String("--summe")) {
            aufruf.summe = true;
        } else if (a == QLatin1String("--json")) {
            aufruf.json = true;
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help") || a == QLatin1String("--hilfe")) {
            aufruf.hilfe = true;
        } else if (a == QLatin1String("--version")) {
            aufruf.version = true;
        } else if (a.startsWith(QLatin1Char('-')) && !ui::decimalInt(a)) {
            // Reached only when decimalInt() does not accept the text. A negative number that it
            // accepts is collected with the numbers instead and is refused later with the range it
            // violates, which tells the user more than "unknown option".
            return QStringLiteral("Unbekannte Option %1").arg(a);
        } else {
            zahlen << a;
        }
    }
    // Help and version need no numbers or files, so the checks of how the options fit together are
    // passed over. Errors found in the loop above still come first: an unknown option next to -h
    // is reported.
    if (aufruf.hilfe || aufruf.version)
        return std::nullopt;

    // Brings the two ways of asking for JSON together, so that later code need look at aufruf.json
    // alone. "--format json" sets it, "--json --format json" is accepted as saying the same twice,
    // and "--json --format csv" is refused.
    if (aufruf.format) {
        if (aufruf.json && *aufruf.format != QLatin1String("json"))
            return QStringLiteral("--json und --format %1 lassen sich nicht zusammen angeben").arg(*aufruf.format);
        aufruf.json = *aufruf.format == QLatin1String("json");
        if (*aufruf.format == QLatin1String("csv") && !aufruf.summe)
            return QStringLiteral("Option --format csv gilt nur mit --summe");
    }
    // As csv has just been tied to --summe, passing this check means that --je-ziehung comes with
    // --summe too.
    if (aufruf.jeZiehung && !aufruf.csv())
        return QStringLiteral("Option --je-ziehung gilt nur mit --format csv");

    const Zeitraum &zeitraum = aufruf.zeitraum;
    // Equal ends are allowed and give a period of one day. The comparison needs both ends, since a
    // null date stands for an open one.
    if (!zeitraum.von.isNull() && !zeitraum.bis.isNull() && zeitraum.von > zeitraum.bis)
        return QStringLiteral("Der Zeitraum ist leer: --von %1 liegt nach --bis %2")
            .arg(zeitraum.von.toString(QStringLiteral("dd.MM.yyyy")),
                 zeitraum.bis.toString(QStringLiteral("dd.MM.yyyy")));
    if (aufruf.archivDatei && aufruf.csvDatei)
        return QStringLiteral("--archiv und --csv lassen sich nicht zusammen angeben");
    // Without a file there is a single typed drawing, which carries no date and has nothing to be
    // summed with.
    if (!aufruf.archivDatei && !aufruf.csvDatei) {
        if (aufruf.summe)
            return QStringLiteral("Option --summe gilt nur mit --archiv oder --csv");
        if (!zeitraum.offen())
            return QStringLiteral("Die Optionen --von und --bis gelten nur mit --archiv oder --csv");
    }
    // Like --von and --bis without drawings: an option that would change nothing is a slip.
    if (!aufruf.summe && (aufruf.quotenDatei || aufruf.iniDatei))
        return QStringLiteral("Option %1 gilt nur mit --summe")
            .arg(aufruf.quotenDatei ? QStringLiteral("--quoten") : QStringLiteral("--ini"));

    // With a file the numbers come from there, so the check of the bare arguments ends here and
    // aufruf.ziehung is left as it was.
    if (aufruf.archivDatei || aufruf.csvDatei) {
        if (!zahlen.isEmpty())
            return QStringLiteral("Mit %1 werden keine Zahlen angegeben (gefunden: %2)")
                .arg(aufruf.archivDatei ? QStringLiteral("--archiv") : QStringLiteral("--csv"),
                     zahlen.join(QLatin1Char(' ')));
        return std::nullopt;
    }
    if (zahlen.size() != 6 && zahlen.size() != 7)
        return QStringLiteral("Falsche Anzahl Zahlen: %1 angegeben, erwartet werden 6 Zahlen und wahlweise die "
                              "Superzahl")
            .arg(zahlen.size());

    for (qsizetype i = 0; i < zahlen.size(); ++i) {
        const std::optional<int> zahl = ui::decimalInt(zahlen[i]);
        if (!zahl)
            return QStringLiteral("\"%1\" ist keine Zahl").arg(zahlen[i]);
        const int v = *zahl;
        // The position decides the meaning: the first six are the drawn numbers, 1..49 and all
        // different, the seventh is the Superzahl, 0..9, which may equal one of the six.
        if (i < 6) {
            if (v < 1 || v > 49)
                return QStringLiteral("Zahl %1 liegt nicht im Bereich 1..49").arg(zahlen[i]);
            // The search covers just the i numbers stored so far, so the initial values of the
            // remaining places cannot pass for duplicates. For 3 8 3 the third step looks through
            // {3, 8}, finds the 3 and refuses it.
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
// Lines whose stamp lies outside the period are passed over in silence; with a period, a
// line whose stamp holds no date is reported and skipped.
int archivZiehungen(const QStringList &lines, const QString &datei, const Zeitraum &zeitraum,
                    const geld::QuotenDatei *quoten, StderrDialogs &dialoge, QTextStream &err,
                    std::vector<Ziehung> &out)
{
    int meldungen = 0;
    // Where a report stands, put together only when there is one.
    qsizetype zeile = -1;
    QString stempel;
    // Takes zeile and stempel by reference and so names the line last entered there. The index
    // counts from 0 and the message from 1: zeile 4 is printed as "Ziehung 5" with its stamp in
    // brackets.
    auto melden = [&](const QString &text) {
        err << datei << QStringLiteral(", ")
            << (zeile < 0 ? QString() : QStringLiteral("Ziehung %1 (%2)").arg(zeile + 1).arg(stempel))
            << QStringLiteral(": ") << text << QLatin1Char('\n');
        ++meldungen;
    };
    // For the time of the loop, messages that arrive as dialogs take the same path and are counted
    // like the loop's own.
    dialoge.melden = melden;

    out.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // By the same rule as the totals window, so that both count the same drawings.
        const archive::ListLineRead line = archive::readListLine(lines[i], archive::LineUse::Checker);
        Ziehung z;
        z.stempel = line.stamp;
        zeile = i;
        stempel = line.stamp;
        // The period is tested before line.ok, so that a damaged line of a day nobody asked for is
        // not reported. With an open period no date is needed, and a drawing whose stamp holds
        // none still counts.
        if (!zeitraum.offen()) {
            if (!line.date.isValid()) {
                melden(QStringLiteral("Stempel ohne Datum (TT.MM.JJJJ), Zeile übersprungen"));
                continue;
            }
            if (!zeitraum.enthaelt(line.date))
                continue;
        }
        if (!line.ok) {
            // A rejected line makes two reports, the reason and the notice that it is skipped. For
            // the exit status it matters only that the number is above zero.
            melden(line.reason);
            melden(QStringLiteral("Zeile übersprungen"));
            continue;
        }
        // The row holds the six numbers at 0..5 and the Superzahl at 6.
        std::copy(line.row.begin(), line.row.begin() + 6, z.zahlen.begin());
        z.superzahl = line.row[6];
        if (quoten)
            z.quoten = quoten->lesen(z.stempel);
        out.push_back(std::move(z));
    }
    // The function stored there refers to local variables of this one and must not be called after
    // the return.
    dialoge.melden = nullptr;
    return meldungen;
}

// The drawings of a CSV file in the period; rejected lines are reported as the reader names
// them and skipped, cells of a drawing in the period that hold no value are reported, and so is a drawing the file
// repeats (same day and numbers, as the import tells them apart), so that it counts once. Returns the number of
// reports, which come in the order of the lines. A repeat outside the period is passed over in silence, as the drawing
// itself is. A drawing without Quoten columns takes those of `quoten` under the stamp an import would give it.
int csvZiehungen(const QByteArray &bytes, const QString &datei, const Zeitraum &zeitraum,
                 const geld::QuotenDatei *quoten, QTextStream &err, std::vector<Ziehung> &out)
{
    const archive::CsvZiehungen gelesen = archive::readZiehungenCsv(bytes);
    // Starts with the lines the reader rejected. They are reported whatever the period is, since
    // no drawing came of them whose day could be compared.
    std::vector<archive::CsvFehler> meldungen = gelesen.fehler;
    // One entry per drawing, at the same index; a value of 0 or more marks a repeat.
    const std::vector<int> wiederholt = archive::repeatOf(gelesen.ziehungen);
    out.reserve(gelesen.ziehungen.size());
    size_t zelle = 0; // both lists are in file order
    for (size_t i = 0; i < gelesen.ziehungen.size(); ++i) {
        const archive::CsvZiehung &c = gelesen.ziehungen[i];
        const size_t erste = zelle;
        while (zelle < gelesen.zellen.size() && gelesen.zellen[zelle].zeile <= c.zeile)
            ++zelle;
        if (!zeitraum.enthaelt(c.datum))
            continue;
        // A cell whose value is not known is named with the drawing that counts without it.
        meldungen.insert(meldungen.end(), gelesen.zellen.begin() + qsizetype(erste),
                         gelesen.zellen.begin() + qsizetype(zelle));
        // Comes after the cells have been added, so a repeat in the period has its unreadable
        // cells reported as well as the repetition itself.
        if (wiederholt[i] >= 0) {
            meldungen.push_back(engine::doppelteZiehung(c));
            continue;
        }
        Ziehung z = engine::csvZiehung(c);
        if (quoten && z.quoten.leer())
            z.quoten = quoten->lesen(archive::drawingStamp(c.datum));
        out.push_back(std::move(z));
    }
    // The list so far has the rejected lines first and then cells and repeats. Sorting by line
    // mixes them into file order, and because the sort is stable, the cells of a line stay ahead
    // of the notice that it repeats a drawing.
    std::stable_sort(meldungen.begin(), meldungen.end(),
                     [](const archive::CsvFehler &a, const archive::CsvFehler &b) { return a.zeile < b.zeile; });
    for (const archive::CsvFehler &f : meldungen)
        err << datei << QStringLiteral(", Zeile ") << f.zeile << QStringLiteral(": ") << f.text << QLatin1Char('\n');
    return int(meldungen.size());
}

// --- output helpers --------------------------------------------------------------------

void jsonString(QString &out, const QString &s)
{
    // Works on UTF-16 units. Characters beyond the first plane consist of two units, which both
    // pass through unchanged and become proper UTF-8 when the whole string is converted later.
    out += QLatin1Char('"');
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\b':
            out += QLatin1String("\\b");
            break;
        case u'\f':
            out += QLatin1String("\\f");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

// 0..999 as text, four bytes to copy and how many of them count: nearly every count of a
// drawing.
struct Ziffern {
    // Not terminated by a null byte: at most three places hold digits, and laenge alone says how
    // many count.
    char text[4];
    int laenge;
};
// Filled once when the program starts; entry 42 holds "42" with laenge 2.
const std::array<Ziffern, 1000> zifferTafel = [] {
    std::array<Ziffern, 1000> t{};
    for (int i = 0; i < 1000; ++i)
        t[size_t(i)].laenge = int(std::to_chars(t[size_t(i)].text, t[size_t(i)].text + 4, i).ptr - t[size_t(i)].text);
    return t;
}();

// Writes zahl at p, which has room for 11 characters; returns the end.
char *zahlText(char *p, int zahl)
{
    // One comparison tests both ends of 0..999: a negative number turns into a very large unsigned
    // one and so takes the general way below.
    if (unsigned(zahl) < 1000) {
        const Ziffern &z = zifferTafel[size_t(zahl)];
        // Always copies four bytes, a fixed size that needs no loop, even when fewer count. For 7
        // the end returned is p + 1, and whatever is written next covers the surplus. The target
        // therefore needs four bytes of room even for a single digit.
        std::memcpy(p, z.text, 4);
        return p + z.laenge;
    }
    // The longest int, -2147483648, takes exactly 11 characters.
    return std::to_chars(p, p + 11, zahl).ptr;
}

void zahlText(std::string &out, int zahl)
{
    char text[16];
    out.append(text, size_t(zahlText(text, zahl) - text));
}

void zahl64Text(std::string &out, qint64 zahl)
{
    // The longest value of 64 bits has 20 characters with its sign, so the conversion cannot run
    // out of room.
    char text[24];
    out.append(text, size_t(std::to_chars(text, text + sizeof text, zahl).ptr - text));
}

// Room for "[c1,...,c11]" of any counts.
constexpr size_t countsPlatz = 2 + gwklAnz * 12;

// "[c1,...,c11]" at p; returns the end.
char *jsonCounts(char *p, const systems::GwklZaehler &counts)
{
    *p++ = '[';
    // The classes are counted from 1; place 0 of the counter is not written. Nothing checks the
    // room here, so the caller must provide countsPlatz bytes: up to 11 characters and a comma for
    // each class, and the two brackets.
    for (int c = 1; c <= gwklAnz; ++c) {
        if (c > 1)
            *p++ = ',';
        p = zahlText(p, counts[size_t(c)]);
    }
    *p++ = ']';
    return p;
}

char *kopie(char *p, std::string_view text)
{
    // Adds no null byte and checks no room, as the caller has sized the buffer beforehand.
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// Hands the bytes to the stream's device as they are; a stream on a string (the tests)
// gets them as text.
void schreiben(QTextStream &out, const std::string &bytes)
{
    if (QIODevice *device = out.device()) {
        // The stream may still hold text of its own. Without the flush, the bytes written straight
        // to the device would overtake it and come out in the wrong order.
        out.flush();
        device->write(bytes.data(), qint64(bytes.size()));
    } else {
        out << QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
}

// "Archiv-Eintrag vom" and "Ziehung vom" where the drawing has them, then its numbers.
void ziehungAnhaengen(std::string &out, const Ziehung &z)
{
    if (!z.stempel.isEmpty()) {
        out += "Archiv-Eintrag vom ";
        out += z.stempel.toStdString();
        out += '\n';
    }
    if (z.datum.isValid()) {
        out += "Ziehung vom ";
        out += z.datum.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        out += '\n';
    }
    out += "Ziehung:";
    for (int v : z.zahlen) {
        out += ' ';
        zahlText(out, v);
    }
    out += "  Superzahl: ";
    // Negative means that no Superzahl is known. The test must let 0 through, which is a valid
    // one.
    if (z.superzahl >= 0)
        zahlText(out, z.superzahl);
    else
        out += "keine";
    out += '\n';
}

} // namespace

// --- output ----------------------------------------------------------------------------

QString tabelle(const Ziehung &ziehung, const Auswertung &auswertung, const Pruefer &pruefer)
{
    // Goes through the same class as a run over many drawings, so that a single table cannot
    // differ from those.
    TabellenZeilen tabellen(pruefer);
    tabellen.anhaengen(ziehung, auswertung);
    return QString::fromUtf8(tabellen.bytes().data(), qsizetype(tabellen.bytes().size()));
}

TabellenZeilen::TabellenZeilen(const Pruefer &pruefer) : m_zaehler(pruefer) {}

void TabellenZeilen::anhaengen(const Ziehung &ziehung, const Auswertung &auswertung)
{
    // Adds to what is already there. Emptying the bytes after handing them on, and the blank line
    // between two tables, are up to the caller.
    ziehungAnhaengen(m_bytes, ziehung);
    m_zaehler.anhaengen(m_bytes, auswertung);
}

JsonZeilen::JsonZeilen(const Pruefer &pruefer) : m_scheine(pruefer.scheine())
{
    // A ticket's text in front of its counts is the same for every drawing, so it is escaped and
    // converted once here. It ends behind "gwkl": and leaves the object open; zaehlerAnhaengen()
    // adds the counts and the brace.
    for (const ScheinInfo &s : pruefer.scheine()) {
        QString kopf = QLatin1String("{\"nummer\":") + QString::number(s.nummer) + QLatin1String(",\"name\":");
        jsonString(kopf, s.name);
        kopf += QLatin1String(",\"losnummer\":");
        jsonString(kopf, s.losnummer);
        kopf += QLatin1String(",\"gwkl\":");
        m_scheinKopf.push_back(kopf.toStdString());
    }
    // Upper bound for one call of zaehlerAnhaengen(). The fixed texts there take 32 characters,
    // well within the 64; a kind needs at most 15 besides its counts (comma, two quotes, colon and
    // up to 11 for the number), and a ticket 2 for comma and brace. Whoever lengthens the texts
    // there must raise these numbers, because the writing itself checks nothing.
    size_t platz = 64 + countsPlatz + size_t(kindAnz) * (16 + countsPlatz);
    for (const std::string &kopf : m_scheinKopf)
        platz += kopf.size() + 2 + countsPlatz;
    m_puffer.resize(platz);
}

void JsonZeilen::anhaengen(const Ziehung &ziehung, const Auswertung &auswertung)
{
    std::string &out = m_bytes;
    out += '{';
    // The stamp and the date are left out when the drawing has none, whereas the Superzahl below
    // always appears and is null when unknown. Each drawing is one line of its own, so a reader
    // can take the output line by line.
    if (!ziehung.stempel.isEmpty()) {
        QString stempel;
        jsonString(stempel, ziehung.stempel);
        out += "\"stempel\":";
        out += stempel.toStdString();
        out += ',';
    }
    if (ziehung.datum.isValid()) {
        out += "\"datum\":\"";
        out += ziehung.datum.toString(Qt::ISODate).toStdString();
        out += "\",";
    }
    out += "\"zahlen\":[";
    for (size_t i = 0; i < ziehung.zahlen.size(); ++i) {
        if (i > 0)
            out += ',';
        zahlText(out, ziehung.zahlen[i]);
    }
    out += "],\"superzahl\":";
    if (ziehung.superzahl >= 0)
        zahlText(out, ziehung.superzahl);
    else
        out += "null";
    out += ',';
    zaehlerAnhaengen(auswertung);
    out += "}\n";
}

void JsonZeilen::summeAnhaengen(int ziehungen, const QDate &von, const QDate &bis, const Auswertung &summen,
                                const GeldSummen &euro, const geld::Preise &preise)
{
    std::string &out = m_bytes;
    out += "{\"ziehungen\":";
    zahlText(out, ziehungen);
    // Both ends are always written, an open one as null. run() passes the period that was asked
    // for, which need not be the days of the first and last drawing.
    for (const auto &[name, tag] : {std::pair{"von", von}, std::pair{"bis", bis}}) {
        out += ",\"";
        out += name;
        out += "\":";
        out += tag.isNull() ? std::string("null") : '"' + tag.toString(Qt::ISODate).toStdString() + '"';
    }
    out += ',';
    zaehlerAnhaengen(summen);
    out += ',';
    geldAnhaengen(euro, preise);
    out += "}\n";
}

namespace {

// The fields of one Bilanz, without braces; spiel77 and super6 are null for a lottery not played.
void bilanzJson(std::string &out, const geld::Bilanz &b, bool spiel77, bool super6)
{
    // Puts the comma in front, which is why the first field below is written by hand. Amounts are
    // whole cents, so no rounding enters the output.
    auto feld = [&out](const char *name, geld::Cent wert) {
        out += ",\"";
        out += name;
        out += "\":";
        zahl64Text(out, wert);
    };
    out += "\"einsatz\":";
    zahl64Text(out, b.einsatz);
    feld("lotto", b.lotto);
    if (spiel77)
        feld("spiel77", b.spiel77);
    else
        out += ",\"spiel77\":null";
    if (super6)
        feld("super6", b.super6);
    else
        out += ",\"super6\":null";
    feld("gewinn", b.gewinn());
    feld("bilanz", b.saldo());
    out += b.vollstaendig() ? ",\"vollstaendig\":true" : ",\"vollstaendig\":false";
    out += ",\"ohneQuote\":{";
    // Classes without an entry are left out, so the class number cannot tell whether a comma is
    // due. With 3 in class 2 and 1 in class 5 this gives {"2":3,"5":1}, with none it gives {}. The
    // keys are quoted because JSON accepts only strings there.
    bool erste = true;
    for (int c = 1; c <= 9; ++c) {
        if (b.ohneQuote[size_t(c)] == 0)
            continue;
        if (!erste)
            out += ',';
        erste = false;
        out += '"';
        zahlText(out, c);
        out += "\":";
        zahl64Text(out, b.ohneQuote[size_t(c)]);
    }
    out += '}';
    feld("spiel77OhneZahl", b.spiel77OhneZahl);
    feld("super6OhneZahl", b.super6OhneZahl);
    feld("jackpotMindestens", b.jackpotMindestens);
    // Only where they happen: the lines of earlier runs stay as they were.
    if (b.spiel77OhneLos > 0)
        feld("spiel77OhneLos", b.spiel77OhneLos);
    if (b.super6OhneLos > 0)
        feld("super6OhneLos", b.super6OhneLos);
    if (b.ausgelassen > 0)
        feld("ausgelassen", b.ausgelassen);
}

} // namespace

void JsonZeilen::geldAnhaengen(const GeldSummen &euro, const geld::Preise &preise)
{
    // Today's values: those of a drawing's day are in its figures.
    const geld::Einstellungen e = preise.am({});
    std::string &out = m_bytes;
    out += "\"geld\":{\"einstellungen\":{\"reihe\":";
    zahl64Text(out, e.proReihe);
    out += ",\"spiel77\":";
    zahl64Text(out, e.spiel77);
    out += ",\"super6\":";
    zahl64Text(out, e.super6);
    out += ",\"gebuehr\":";
    zahl64Text(out, e.gebuehr);
    out += ",\"quote9\":";
    zahl64Text(out, e.quote9);
    out += "},\"ohneQuoten\":";
    zahlText(out, euro.ohneQuoten);
    // Like ohneEuro below, written only when it occurs, so a reader must take a missing field as
    // 0. ohneQuoten is always present.
    if (euro.ohneDatum > 0) {
        out += ",\"ohneDatum\":";
        zahlText(out, euro.ohneDatum);
    }
    if (euro.ohneEuro > 0) {
        out += ",\"ohneEuro\":";
        zahlText(out, euro.ohneEuro);
    }
    out += ",\"scheine\":[";
    // Gathered over the tickets for the sum at the end: its field is a number as soon as one
    // ticket plays the lottery. If ticket 1 does not play it and ticket 2 does, ticket 1 shows
    // null, ticket 2 and the sum show amounts.
    bool spielt77 = false;
    bool spielt6 = false;
    for (size_t i = 0; i < m_scheine.size(); ++i) {
        const geld::ScheinEinsatz &einsatz = m_scheine[i].einsatz;
        spielt77 = spielt77 || einsatz.spiel77;
        spielt6 = spielt6 || einsatz.super6;
        if (i > 0)
            out += ',';
        out += "{\"nummer\":";
        zahlText(out, m_scheine[i].nummer);
        out += ',';
        // No drawing evaluated: nothing added yet, every figure 0.
        bilanzJson(out, i < euro.scheine.size() ? euro.scheine[i] : geld::Bilanz{}, einsatz.spiel77, einsatz.super6);
        out += '}';
    }
    out += "],\"summe\":{";
    bilanzJson(out, euro.summe, spielt77, spielt6);
    // Closes the sum and the money object; the brace of the whole line is left to
    // summeAnhaengen().
    out += "}}";
}

// Written into a buffer of room for any counts, and appended in one piece: the counts are
// most of the bytes, and one append for each would cost more than writing them.
void JsonZeilen::zaehlerAnhaengen(const Auswertung &auswertung)
{
    char *const anfang = m_puffer.data();
    char *p = kopie(anfang, "\"scheine\":[");
    // The evaluation must have one entry for each ticket, in the order in which the constructor
    // met them. run() makes sure of this even when there was no drawing.
    for (size_t i = 0; i < m_scheinKopf.size(); ++i) {
        if (i > 0)
            *p++ = ',';
        p = kopie(p, m_scheinKopf[i]);
        p = jsonCounts(p, auswertung.scheine[i]);
        *p++ = '}';
    }
    p = kopie(p, "],\"summe\":");
    p = jsonCounts(p, auswertung.summe);
    p = kopie(p, ",\"arten\":{");
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        if (kind > firstKind)
            *p++ = ',';
        *p++ = '"';
        p = zahlText(p, kind);
        p = kopie(p, "\":");
        p = jsonCounts(p, auswertung.art(kind));
    }
    *p++ = '}';
    // Only the part up to p belongs to this call; the buffer keeps its size and old content, which
    // the next call writes over.
    m_bytes.append(anfang, size_t(p - anfang));
}

// --- run -------------------------------------------------------------------------------

int run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Aufruf aufruf;
    // The reason and the usage both go to err, so that a program reading the output gets nothing
    // instead of help text.
    if (const auto fehler = lesen(args, aufruf)) {
        err << programm << QStringLiteral(": ") << *fehler << QLatin1Char('\n') << aufrufText();
        return exitBadInput;
    }
    if (aufruf.hilfe) {
        out << aufrufText()
            << QStringLiteral(
                   "Zählt für jeden Schein der Tippdatei (Vorgabe: tessaro.src im aktuellen Verzeichnis)\n"
                   "die Reihen in den Gewinnklassen 1..9, mit 2 und mit 1 Richtigen.\n"
                   "  -s DATEI       die Tippdatei DATEI statt tessaro.src\n"
                   "  --json         je Ziehung eine Zeile JSON (UTF-8) statt der Tabelle\n"
                   "  --archiv DATEI jede Ziehung einer Archivdatei (wie tessaro.arch), in ihrer Folge\n"
                   "  --summe        zuletzt die Summen über alle Ziehungen (je Schein und insgesamt),\n"
                   "                 dann Einsatz, Gewinn und Bilanz in Euro (mit --json in Cent)\n"
                   "  --format F     tabelle (Vorgabe), json (wie --json) oder csv: mit --summe nur\n"
                   "                 Einsatz, Gewinn und Bilanz je Schein als CSV (UTF-8, Semikolon,\n"
                   "                 Dezimalkomma, CR LF, Kopfzeile, zuletzt die Zeile Summe), keine\n"
                   "                 Tabellen je Ziehung; Mindestbeträge in der Spalte Mindestbetrag\n"
                   "  --je-ziehung   mit --format csv: je Ziehung eine Zeile (alle Scheine zusammen)\n"
                   "                 statt je Schein\n"
                   "  --quoten DATEI mit --summe: die Quoten der Ziehungen (Vorgabe mit --archiv: die\n"
                   "                 Datei .quoten neben dem Archiv, falls vorhanden)\n"
                   "  --ini DATEI    mit --summe: Einsätze und Gebühr aus dem Abschnitt [geld] (Vorgabe:\n"
                   "                 tessaro.ini im aktuellen Verzeichnis, falls vorhanden); jede Ziehung\n"
                   "                 zählt mit den Preisen ihres Tages, vor dem 04.05.2013 ohne Euro\n"
                   "  --von DATUM    nur Ziehungen ab diesem Tag (TT.MM.JJJJ oder JJJJ-MM-TT)\n"
                   "  --bis DATUM    nur Ziehungen bis zu diesem Tag (eingeschlossen)\n"
                   "  --csv DATEI    die Ziehungen einer CSV-Datei (Datum, 6 Zahlen, Superzahl; wahlweise\n"
                   "                 benannte Spalten q1..q9, spiel77, super6, spiel77-jackpot); steht\n"
                   "                 eine Ziehung doppelt darin (gleicher Tag, gleiche Zahlen), zählt\n"
                   "                 sie einmal und die Wiederholung wird gemeldet (Rückgabewert 1)\n"
                   "Ein Gewinn ohne bekannte Quote zählt nicht als 0 Euro: die Beträge, die er offen lässt,\n"
                   "sind mit * als Mindestbeträge markiert und unter der Tabelle erklärt.\n"
                   "  -h, --help     diese Hilfe zeigen und beenden\n"
                   "  --version      die Version zeigen und beenden\n"
                   "Rückgabewert: 0 alles gelesen; 1 abgelehnte Zeilen (Scheine, Archiv, CSV), ungültige\n"
                   "Werte einer CSV-Zeile oder doppelte Ziehungen wurden auf stderr gemeldet und\n"
                   "übergangen; 2 falscher Aufruf, fehlende oder unlesbare Dateien oder kein gültiger\n"
                   "Schein, nichts auf stdout.\n");
        return exitOk;
    }
    if (aufruf.version) {
        out << programm << QStringLiteral(" (Kugelkontor) " KK_VERSION "\n");
        return exitOk;
    }

    // Only writes the message and yields the status; the caller has to return it.
    auto badInput = [&](const QString &text) {
        err << programm << QStringLiteral(": ") << text << QLatin1Char('\n');
        return exitBadInput;
    };
    // Opens the file for a trial instead of asking for its permissions. isFile() comes first
    // because a directory also exists and would otherwise pass the test before. The file is closed
    // again when f goes out of scope.
    auto lesbar = [](const QString &datei) {
        QFile f(datei);
        return QFileInfo(datei).isFile() && f.open(QIODevice::ReadOnly);
    };

    // Loading fills state that outlives this call, so it is set back first, in case run() is
    // called more than once in a process.
    lotto::resetState();
    archive::resetArchiv();
    // The paths are the command line's: the program's settings (`srcfile`) stay untouched.
    if (!QFileInfo::exists(aufruf.scheinDatei))
        return badInput(QStringLiteral("Tippreihen-Quellfile %1 nicht vorhanden").arg(aufruf.scheinDatei));
    if (!lesbar(aufruf.scheinDatei))
        return badInput(QStringLiteral("Tippreihen-Quellfile %1 kann nicht gelesen werden").arg(aufruf.scheinDatei));
    if (aufruf.archivDatei) {
        if (!QFileInfo::exists(*aufruf.archivDatei))
            return badInput(QStringLiteral("Archivdatei %1 nicht vorhanden").arg(*aufruf.archivDatei));
        if (!lesbar(*aufruf.archivDatei))
            return badInput(QStringLiteral("Archivdatei %1 kann nicht gelesen werden").arg(*aufruf.archivDatei));
    }
    // The CSV file is read here among the other file checks, so an unreadable one ends the run
    // before any ticket is loaded. Its content is taken apart later.
    QByteArray csv;
    if (aufruf.csvDatei) {
        if (!QFileInfo::exists(*aufruf.csvDatei))
            return badInput(QStringLiteral("CSV-Datei %1 nicht vorhanden").arg(*aufruf.csvDatei));
        QFile f(*aufruf.csvDatei);
        if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
            return badInput(QStringLiteral("CSV-Datei %1 kann nicht gelesen werden").arg(*aufruf.csvDatei));
        csv = f.readAll();
    }

    // The Quoten and the stakes matter only for the euros of --summe.
    std::optional<geld::QuotenDatei> quoten;
    geld::Preise preise;
    if (aufruf.summe) {
        // A file named by the user must exist. The one beside the archive is considered only if it
        // is there, so its absence is no error, and with --csv there is no such default.
        std::optional<QString> quotenName = aufruf.quotenDatei;
        if (!quotenName && aufruf.archivDatei && QFileInfo::exists(geld::quotenDateiFuer(*aufruf.archivDatei)))
            quotenName = geld::quotenDateiFuer(*aufruf.archivDatei);
        if (quotenName) {
            if (!QFileInfo::exists(*quotenName))
                return badInput(QStringLiteral("Quotendatei %1 nicht vorhanden").arg(*quotenName));
            quoten.emplace();
            if (!lesbar(*quotenName) || !quoten->load(*quotenName))
                return badInput(QStringLiteral("Quotendatei %1 kann nicht gelesen werden").arg(*quotenName));
        }
        // Same rule as for the Quoten: a named file must exist, the default one may be missing.
        // Without either, preise keeps its initial values.
        std::optional<QString> iniName = aufruf.iniDatei;
        if (!iniName && QFileInfo::exists(standardIniDatei))
            iniName = standardIniDatei;
        if (iniName) {
            if (!QFileInfo::exists(*iniName))
                return badInput(QStringLiteral("Konfigurationsdatei %1 nicht vorhanden").arg(*iniName));
            ui::IniFile ini;
            if (!lesbar(*iniName) || !ini.load(*iniName))
                return badInput(QStringLiteral("Konfigurationsdatei %1 kann nicht gelesen werden").arg(*iniName));
            preise = geld::preiseLesen(ini);
            // Named, the run goes on with the value it had: the status stays that of the drawings.
            for (const geld::EinstellungBefund &b : geld::einstellungenBefunde(ini))
                err << *iniName << (b.line > 0 ? QStringLiteral(", Zeile %1").arg(b.line) : QString())
                    << QStringLiteral(": ") << b.text << QLatin1Char('\n');
        }
    }
    // Null says that there is no Quoten file, which the functions below test for. The pointer
    // leads into quoten, which lives until run() returns.
    const geld::QuotenDatei *quotenDatei = quoten ? &*quoten : nullptr;

    StderrDialogs dialoge;
    const ScopedDialogs scoped(&dialoge);
    int meldungen = 0;

    try {
        ScheinBefunde befunde(err);
        const bool gelesen = tickets::loadScheine(befunde, aufruf.scheinDatei);
        // Findings in the ticket file do not stop the run as long as one valid ticket is left, but
        // they raise the status to exitSkipped.
        meldungen += befunde.anzahl();
        if (!gelesen)
            return badInput(
                QStringLiteral("%1 enthält keinen gültigen Schein, nichts auszuwerten").arg(aufruf.scheinDatei));
        tickets::packSpiele();

        Pruefer pruefer;
        pruefer.build();
        // Such a game is named and counted as a report, so the status shows that the totals lack
        // it; the others are evaluated.
        for (const Pruefer::Ausgelassen &a : pruefer.ausgelassen()) {
            err << aufruf.scheinDatei << QStringLiteral(": ") << a.spiel
                << QStringLiteral(": zu viele Reihen für das Fenster \"%1\", das Spiel wird nicht ausgewertet\n")
                       .arg(systems::kindName(a.kind));
            ++meldungen;
        }

        std::vector<Ziehung> ziehungen;
        if (aufruf.archivDatei) {
            const archive::ArchivList liste = archive::readArchivForCheck(*aufruf.archivDatei);
            meldungen += archivZiehungen(liste.lines, *aufruf.archivDatei, aufruf.zeitraum, quotenDatei, dialoge, err,
                                         ziehungen);
        } else if (aufruf.csvDatei) {
            meldungen += csvZiehungen(csv, *aufruf.csvDatei, aufruf.zeitraum, quotenDatei, err, ziehungen);
        } else {
            // The typed drawing has neither stamp nor date, so its output begins directly with the
            // numbers.
            ziehungen.push_back(aufruf.ziehung);
        }

        if (aufruf.csv()) {
            // This format consists of the totals alone, so all drawings are added up first and the
            // result is written once. The way ends here: the tables below and the line about an
            // empty selection would spoil the CSV. With no drawing the totals are those of an
            // empty sum.
            ZeilenSummen z;
            z.geld.zeitraum = aufruf.zeitraum;
            ZeilenPlatz platz;
            for (const Ziehung &ziehung : ziehungen)
                engine::ziehungAddieren(z, ziehung, pruefer, preise, platz);
            const QByteArray bytes = aufruf.jeZiehung ? engine::summenCsvJeZiehung(z)
                                                      : engine::summenCsvJeSchein(z, pruefer);
            // Handed over as finished bytes, so that the stream does not convert the UTF-8 text
            // again.
            schreiben(out, bytes.toStdString());
            return meldungen > 0 ? exitSkipped : exitOk;
        }

        Auswertung a;
        Summen summen;
        GeldSummen geldSummen;
        geldSummen.zeitraum = aufruf.zeitraum;
        Auswertung gespielt; // the counts of the tickets that played on the drawing's day
        // Reads a, so pruefer.auswerten() must have run for the same drawing just before. If some
        // tickets do not play on all days, the drawing is evaluated a second time for its day into
        // gespielt. The drawing's own output thus shows all tickets, while the totals count those
        // that played.
        auto summieren = [&](const Ziehung &z) {
            // The drawing's own date goes first, the one in the stamp is the substitute.
            const QDate tag = z.datum.isValid() ? z.datum : stempelDatum(z.stempel);
            if (!pruefer.alleImmer())
                pruefer.auswertenAm(z, tag, gespielt);
            const Auswertung &gezaehlt = pruefer.alleImmer() ? a : gespielt;
            summen.addieren(gezaehlt);
            geldSummen.addieren(gezaehlt, pruefer, z.quoten, preise, tag);
        };
        if (aufruf.json) {
            JsonZeilen json(pruefer);
            for (const Ziehung &z : ziehungen) {
                pruefer.auswerten(z, a);
                json.anhaengen(z, a);
                if (aufruf.summe)
                    summieren(z);
                // From 65536 bytes on, the buffer is handed over and emptied, which keeps memory
                // small for long archives without a write for each line. The size is checked after
                // a whole line, so a block never ends in the middle of one.
                if (json.bytes().size() >= 1 << 16) {
                    schreiben(out, json.bytes());
                    json.clear();
                }
            }
            if (aufruf.summe) {
                // If no drawing was added, the list may lack entries that zaehlerAnhaengen() reads
                // for each ticket. The missing ones are filled with zeros, and a list of full
                // length stays as it is.
                summen.auswertung.scheine.resize(pruefer.scheine().size(), systems::GwklZaehler{});
                json.summeAnhaengen(summen.ziehungen, aufruf.zeitraum.von, aufruf.zeitraum.bis, summen.auswertung,
                                    geldSummen, preise);
            }
            schreiben(out, json.bytes());
        } else {
            TabellenZeilen tabellen(pruefer);
            for (size_t i = 0; i < ziehungen.size(); ++i) {
                pruefer.auswerten(ziehungen[i], a);
                if (aufruf.summe)
                    summieren(ziehungen[i]);
                // Put in front of each table but the first, so that none is left over after the
                // last.
                if (i > 0)
                    tabellen.leerzeile();
                tabellen.anhaengen(ziehungen[i], a);
                if (tabellen.bytes().size() >= 1 << 16) {
                    schreiben(out, tabellen.bytes());
                    tabellen.clear();
                }
            }
            schreiben(out, tabellen.bytes());
        }
        // Tells an empty selection apart from a run that failed. Not with JSON, where a line of
        // plain text would break a reader that parses each line.
        if ((aufruf.archivDatei || aufruf.csvDatei) && ziehungen.empty() && !aufruf.json)
            out << QStringLiteral("Keine Ziehung in %1")
                       .arg(aufruf.archivDatei ? *aufruf.archivDatei : *aufruf.csvDatei)
                << aufruf.zeitraum.text() << QLatin1Char('\n');
        if (aufruf.summe && !aufruf.json)
            out << QLatin1Char('\n') << summenTabelle(summen, aufruf.zeitraum, pruefer) << QLatin1Char('\n')
                << geldTabelle(geldSummen, pruefer);
    } catch (const ui::RuntimeError &e) {
        // A runtime error raised while loading or evaluating ends the run like an unusable file,
        // with its text on err.
        return badInput(e.text());
    }
    return meldungen > 0 ? exitSkipped : exitOk;
}

} // namespace cli
