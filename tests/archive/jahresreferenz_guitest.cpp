// A year against a reference worked out here from first principles: every drawing of 2020,
// tickets that started and ended during the year, the prices before and after 23.09.2020,
// and a period reaching back into the old prize plan of 2012. The totals window's table,
// its chart, its CSV export and the checker (text, CSV and JSON) must show the reference's
// cents, and every figure that is only a least amount must be named.
//
// The reference expands the games itself (all 6-subsets of a Vollsystem, the VEW rows from
// their published table), classifies hits and Superzahl into the nine classes, takes the
// prices of each day from its own table and pays Spiel 77 and Super 6 by their end digits;
// it shares no code with engine::GeldSummen.

#include "../test_files.h"
#include "archive_fixture.h"

#include "archive/lottosum.h"
#include "archive/summenchart.h"
#include "archive/summentabelle.h"
#include "geld/geld.h"
#include "systems/summenverlauf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

using geld::Cent;

QString q(const char *text) { return QString::fromUtf8(text); }

// --- the drawings --------------------------------------------------------------------------

// The real drawings of 2020 would be the better fixture, but the tests download nothing: the
// numbers come from a fixed-seed generator (the same on every platform), on the real days.
class Zufall {
public:
    explicit Zufall(quint64 seed) : m_s(seed) {}
    int bis(int n) // 0..n-1
    {
        m_s = m_s * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((m_s >> 33) % quint64(n));
    }

private:
    quint64 m_s;
};

struct Ziehung {
    QDate tag;
    std::array<int, 6> zahlen{};
    int superzahl = 0;
    std::array<std::optional<Cent>, 10> quote{}; // [1..9]; class 9 left to the fixed Quote
    QString spiel77, super6;                     // empty: not known
    std::optional<Cent> jackpot77;               // what 7 digits paid
};

QString ziffern(Zufall &z, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + z.bis(10));
    return s;
}

// The drawings on Wednesdays and Saturdays from `ab` to `bis`, each with Quoten of classes 1..8
// and both lottery numbers.
std::vector<Ziehung> ziehungen(Zufall &z, QDate ab, const QDate &bis)
{
    std::vector<Ziehung> out;
    for (QDate t = ab; t <= bis; t = t.addDays(1)) {
        if (t.dayOfWeek() != Qt::Wednesday && t.dayOfWeek() != Qt::Saturday)
            continue;
        Ziehung d;
        d.tag = t;
        for (size_t i = 0; i < 6;) {
            const int n = 1 + z.bis(49);
            if (std::find(d.zahlen.begin(), d.zahlen.begin() + qsizetype(i), n) == d.zahlen.begin() + qsizetype(i))
                d.zahlen[i++] = n;
        }
        d.superzahl = z.bis(10);
        // About as large as real Quoten, with cents.
        static constexpr std::array<Cent, 9> basis = {0, 100000000, 50000000, 1000000, 300000, 20000, 5000, 2000, 1000};
        for (int c = 1; c <= 8; ++c)
            d.quote[size_t(c)] = basis[size_t(c)] + z.bis(int(basis[size_t(c)]));
        d.spiel77 = ziffern(z, 7);
        d.super6 = ziffern(z, 6);
        out.push_back(d);
    }
    return out;
}

// --- the tickets ---------------------------------------------------------------------------

using Reihe = std::array<int, 6>;

struct Schein {
    int nummer;
    const char *name;
    int losnummer;
    bool spiel77, super6;
    int tage; // 1 Wednesday, 2 Saturday
    QDate ab, bis;
    std::vector<Reihe> reihen;
};

std::vector<Reihe> vollsystem(const std::vector<int> &zahlen)
{
    std::vector<Reihe> out;
    const int n = int(zahlen.size());
    for (unsigned m = 0; m < (1u << n); ++m) {
        if (std::popcount(m) != 6)
            continue;
        Reihe r{};
        size_t k = 0;
        for (int b = 0; b < n; ++b)
            if (m & (1u << b))
                r[k++] = zahlen[size_t(b)];
        out.push_back(r);
    }
    return out;
}

// VEW-System 12: the positions of its 12 rows in the 9 numbers, as the lottery publishes them.
std::vector<Reihe> vew12(const std::vector<int> &zahlen)
{
    static constexpr int tab[12][6] = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 7, 8}, {1, 2, 3, 6, 7, 9}, {1, 2, 4, 5, 8, 9},
                                       {1, 2, 5, 6, 7, 8}, {1, 3, 4, 6, 8, 9}, {1, 3, 5, 7, 8, 9}, {1, 4, 5, 6, 7, 9},
                                       {2, 3, 4, 5, 7, 9}, {2, 3, 5, 6, 8, 9}, {2, 4, 6, 7, 8, 9}, {3, 4, 5, 6, 7, 8}};
    std::vector<Reihe> out;
    for (const auto &row : tab) {
        Reihe r{};
        for (size_t p = 0; p < 6; ++p)
            r[p] = zahlen[size_t(row[p] - 1)];
        out.push_back(r);
    }
    return out;
}

QString zahlenText(const std::vector<int> &zahlen)
{
    QStringList s;
    for (int n : zahlen)
        s << QString::number(n);
    return s.join(QLatin1Char(' '));
}

const std::vector<int> anna1 = {3, 11, 19, 27, 35, 43};
const std::vector<int> anna2 = {5, 12, 22, 31, 40, 48};
const std::vector<int> anna3 = {1, 2, 3, 4, 5, 6};
const std::vector<int> bernd1 = {7, 14, 21, 28, 35, 42};
const std::vector<int> bernd2 = {8, 16, 24, 32, 40, 49};
const std::vector<int> carla1 = {9, 18, 27, 36, 45, 2};
const std::vector<int> carla2 = {10, 20, 30, 33, 44, 47};
const std::vector<int> dora10 = {2, 6, 13, 17, 23, 29, 31, 37, 41, 46};
const std::vector<int> dora7 = {4, 9, 15, 25, 34, 39, 44};
const std::vector<int> emil12 = {1, 8, 15, 22, 26, 33, 38, 45, 49};

std::vector<Schein> scheine()
{
    auto normal = [](std::initializer_list<std::vector<int>> spiele) {
        std::vector<Reihe> out;
        for (const std::vector<int> &s : spiele)
            out.push_back({s[0], s[1], s[2], s[3], s[4], s[5]});
        return out;
    };
    std::vector<Reihe> dora = vollsystem(dora10);
    for (const Reihe &r : vollsystem(dora7))
        dora.push_back(r);
    return {
        {1, "Anna", 1234567, true, false, 3, {}, {}, normal({anna1, anna2, anna3})},
        // Bernd plays on Saturdays until the end of June, then Carla takes over with other numbers.
        {2, "Bernd", 7654321, false, true, 2, {}, QDate(2020, 6, 30), normal({bernd1, bernd2})},
        {3, "Carla", 7654320, false, true, 2, QDate(2020, 7, 1), {}, normal({carla1, carla2})},
        {4, "Dora", 456789, true, true, 3, {}, {}, dora},
        {5, "Emil", 3141592, false, false, 1, {}, {}, vew12(emil12)},
    };
}

QStringList ticketFile()
{
    return {q("[schein-1]"),
            q("typ=normal"),
            q("name=Anna"),
            q("losnummer=1234567"),
            q("spiel77=ja"),
            q("spiel-1=") + zahlenText(anna1),
            q("spiel-2=") + zahlenText(anna2),
            q("spiel-3=") + zahlenText(anna3),
            q("[schein-2]"),
            q("typ=normal"),
            q("name=Bernd"),
            q("losnummer=7654321"),
            q("super6=ja"),
            q("ziehungstage=sa"),
            q("gueltig-bis=30.06.2020"),
            q("spiel-1=") + zahlenText(bernd1),
            q("spiel-2=") + zahlenText(bernd2),
            q("[schein-3]"),
            q("typ=normal"),
            q("name=Carla"),
            q("losnummer=7654320"),
            q("super6=ja"),
            q("ziehungstage=sa"),
            q("gueltig-ab=01.07.2020"),
            q("spiel-1=") + zahlenText(carla1),
            q("spiel-2=") + zahlenText(carla2),
            q("[schein-4]"),
            q("typ=system"),
            q("name=Dora"),
            q("losnummer=0456789"),
            q("spiel77=ja"),
            q("super6=ja"),
            q("spiel-1-vollsystem-6aus10=") + zahlenText(dora10),
            q("spiel-2-vollsystem-6aus7=") + zahlenText(dora7),
            q("[schein-5]"),
            q("typ=system"),
            q("name=Emil"),
            q("losnummer=3141592"),
            q("ziehungstage=mi"),
            q("spiel-1-vew-system-12=") + zahlenText(emil12)};
}

// --- the reference ---------------------------------------------------------------------------

struct Geld {
    int ziehungen = 0;
    Cent einsatz = 0, lotto = 0, spiel77 = 0, super6 = 0;
    std::array<qint64, 10> ohneQuote{};
    int spiel77OhneZahl = 0, super6OhneZahl = 0;
    int jackpotMindestens = 0;

    Cent gewinn() const { return lotto + spiel77 + super6; }
    Cent bilanz() const { return gewinn() - einsatz; }
    bool lottoOffen() const
    {
        return std::any_of(ohneQuote.begin(), ohneQuote.end(), [](qint64 n) { return n > 0; });
    }
    bool spiel77Offen() const { return spiel77OhneZahl > 0 || jackpotMindestens > 0; }
    bool offen() const { return lottoOffen() || spiel77Offen() || super6OhneZahl > 0; }
    void plus(const Geld &g)
    {
        ziehungen += g.ziehungen;
        einsatz += g.einsatz;
        lotto += g.lotto;
        spiel77 += g.spiel77;
        super6 += g.super6;
        for (size_t c = 0; c < ohneQuote.size(); ++c)
            ohneQuote[c] += g.ohneQuote[c];
        spiel77OhneZahl += g.spiel77OhneZahl;
        super6OhneZahl += g.super6OhneZahl;
        jackpotMindestens += g.jackpotMindestens;
    }
};

struct Referenz {
    std::vector<Geld> scheine;
    Geld summe;
    std::vector<Geld> jeZiehung;                // all tickets
    std::vector<std::vector<Geld>> jeScheinBis; // [t][k]: ticket t, drawings 0..k
    std::vector<std::vector<char>> offenAm;     // [t][k]: ticket t won more than is known on drawing k
    std::vector<QDate> tage;
    std::vector<char> ohneQuotenTag;
    int ohneQuoten = 0;
    int ohneEuro = 0;
};

const QDate neuerPlan(2013, 5, 4);
const QDate preiswechsel(2020, 9, 23);

Cent reihenpreis(const QDate &t) { return t < neuerPlan ? 75 : t < preiswechsel ? 100 : 120; }
Cent quote9(const QDate &t) { return t < preiswechsel ? 500 : 600; }
constexpr Cent preis77 = 250, preis6 = 125, gebuehr = 50;

// Class 1..9 of a row, 0 for none: 6+S, 6, 5+S, 5, 4+S, 4, 3+S, 3, 2+S.
int klasse(const Reihe &r, const Ziehung &d, int losnummer)
{
    int treffer = 0;
    for (int n : r)
        treffer += std::count(d.zahlen.begin(), d.zahlen.end(), n) > 0 ? 1 : 0;
    const bool sz = losnummer % 10 == d.superzahl;
    if (treffer < 2 || (treffer == 2 && !sz))
        return 0;
    return 2 * (6 - treffer) + (sz ? 1 : 2);
}

// End digits of the Losnummer (the last `n`, zero-padded) equal to the drawn number's, from the right.
int endziffern(int losnummer, const QString &gezogen)
{
    const QString los = QString::number(losnummer).rightJustified(7, QLatin1Char('0')).right(gezogen.size());
    int k = 0;
    while (k < los.size() && los[los.size() - 1 - k] == gezogen[gezogen.size() - 1 - k])
        ++k;
    return k;
}

bool spielt(const Schein &s, const QDate &t)
{
    const int tag = t.dayOfWeek() == Qt::Wednesday ? 1 : t.dayOfWeek() == Qt::Saturday ? 2 : 0;
    return (s.tage & tag) && (s.ab.isNull() || t >= s.ab) && (s.bis.isNull() || t <= s.bis);
}

Referenz rechnen(const std::vector<Schein> &sch, const std::vector<Ziehung> &zg)
{
    static constexpr std::array<Cent, 8> gewinn77 = {0, 500, 1700, 7700, 77700, 777700, 7777700, 17777700};
    static constexpr std::array<Cent, 7> gewinn6 = {0, 250, 600, 6600, 66600, 666600, 10000000};
    Referenz r;
    r.scheine.resize(sch.size());
    r.jeScheinBis.resize(sch.size());
    r.offenAm.resize(sch.size());
    std::vector<bool> gebuehrBezahlt(sch.size(), false);
    for (const Ziehung &d : zg) {
        Geld alle;
        bool ohne = true;
        for (int c = 1; c <= 8; ++c)
            ohne = ohne && !d.quote[size_t(c)];
        r.tage.push_back(d.tag);
        r.ohneQuotenTag.push_back(ohne ? 1 : 0);
        r.ohneQuoten += ohne ? 1 : 0;
        const bool euro = d.tag >= neuerPlan;
        r.ohneEuro += euro ? 0 : 1;
        for (size_t t = 0; t < sch.size(); ++t) {
            const Schein &s = sch[t];
            Geld g;
            if (euro && spielt(s, d.tag)) {
                g.ziehungen = 1;
                g.einsatz = Cent(s.reihen.size()) * reihenpreis(d.tag) + (s.spiel77 ? preis77 : 0)
                            + (s.super6 ? preis6 : 0);
                // Once per ticket bought: with its first drawing day, or the first it plays here.
                QDate erster = s.ab;
                for (int n = 0; erster.isValid() && !spielt(s, erster) && n < 7; ++n)
                    erster = erster.addDays(1);
                if (!gebuehrBezahlt[t] && (s.ab.isNull() || d.tag == erster)) {
                    gebuehrBezahlt[t] = true;
                    g.einsatz += gebuehr;
                }
                for (const Reihe &row : s.reihen) {
                    const int c = klasse(row, d, s.losnummer);
                    if (c == 0)
                        continue;
                    const std::optional<Cent> quote = c == 9 ? d.quote[9].value_or(quote9(d.tag)) : d.quote[size_t(c)];
                    if (quote)
                        g.lotto += *quote;
                    else
                        ++g.ohneQuote[size_t(c)];
                }
                if (s.spiel77) {
                    if (d.spiel77.isEmpty())
                        g.spiel77OhneZahl = 1;
                    else if (endziffern(s.losnummer, d.spiel77) < 7)
                        g.spiel77 = gewinn77[size_t(endziffern(s.losnummer, d.spiel77))];
                    else if (d.jackpot77)
                        g.spiel77 = *d.jackpot77;
                    else
                        g.spiel77 = gewinn77[7], g.jackpotMindestens = 1;
                }
                if (s.super6) {
                    if (d.super6.isEmpty())
                        g.super6OhneZahl = 1;
                    else
                        g.super6 = gewinn6[size_t(endziffern(s.losnummer, d.super6))];
                }
            }
            r.scheine[t].plus(g);
            Geld bis = r.jeScheinBis[t].empty() ? Geld{} : r.jeScheinBis[t].back();
            bis.plus(g);
            r.jeScheinBis[t].push_back(bis);
            r.offenAm[t].push_back(g.offen() ? 1 : 0);
            alle.plus(g);
        }
        // All tickets together, a drawing without its lottery number is one drawing.
        alle.ziehungen = 1;
        alle.spiel77OhneZahl = std::min(alle.spiel77OhneZahl, 1);
        alle.super6OhneZahl = std::min(alle.super6OhneZahl, 1);
        r.jeZiehung.push_back(alle);
        r.summe.plus(alle);
    }
    return r;
}

// The cells a table shows for `g`: Einsatz, Lotto, Spiel 77, Super 6, Gewinn, Bilanz, a "*"
// behind a least amount, "-" for a lottery not played.
QStringList zellen(const Geld &g, bool spiel77, bool super6)
{
    auto betrag = [](Cent c, bool offen) { return geld::betragZahl(c) + (offen ? q("*") : QString()); };
    return {betrag(g.einsatz, false),
            betrag(g.lotto, g.lottoOffen()),
            spiel77 ? betrag(g.spiel77, g.spiel77Offen()) : q("-"),
            super6 ? betrag(g.super6, g.super6OhneZahl > 0) : q("-"),
            betrag(g.gewinn(), g.offen()),
            betrag(g.bilanz(), g.offen())};
}

// What a note under a table says of `g`'s unknowns, each part as it must stand there.
QStringList unbekannt(const Geld &g)
{
    auto anzahl = [](qint64 n, const char *eins, const char *mehr) {
        return QString::number(n) + QLatin1Char(' ') + q(n == 1 ? eins : mehr);
    };
    QStringList out;
    for (int c = 1; c <= 9; ++c)
        if (g.ohneQuote[size_t(c)] > 0)
            out << q("Gwkl %1 (%2)").arg(c).arg(anzahl(g.ohneQuote[size_t(c)], "Reihe", "Reihen"));
    if (g.spiel77OhneZahl > 0)
        out << q("Spiel 77 ohne gezogene Zahl: ") + anzahl(g.spiel77OhneZahl, "Ziehung", "Ziehungen");
    if (g.super6OhneZahl > 0)
        out << q("Super 6 ohne gezogene Zahl: ") + anzahl(g.super6OhneZahl, "Ziehung", "Ziehungen");
    if (g.jackpotMindestens > 0)
        out << q("Spiel-77-Jackpot mit dem Mindestbetrag 177.777,00 € gezählt");
    return out;
}

// --- reading the outputs back ------------------------------------------------------------------

// A CSV table as rows of header -> field.
std::vector<QHash<QString, QString>> csvTabelle(const QByteArray &bytes)
{
    const QStringList lines = QString::fromUtf8(bytes).split(q("\r\n"), Qt::SkipEmptyParts);
    std::vector<QHash<QString, QString>> out;
    if (lines.isEmpty())
        return out;
    const QStringList kopf = felder(lines[0]);
    for (const QString &line : lines.mid(1)) {
        const QStringList f = felder(line);
        EXPECT_EQ(f.size(), kopf.size()) << line.toStdString();
        QHash<QString, QString> row;
        for (qsizetype i = 0; i < kopf.size() && i < f.size(); ++i)
            row[kopf[i]] = f[i];
        out.push_back(row);
    }
    return out;
}

std::optional<Cent> cent(const QString &text) { return text.isEmpty() ? std::nullopt : geld::betragLesen(text); }

// The euros of one CSV line against the reference: a lottery not played is empty.
void csvVergleichen(const QHash<QString, QString> &row, const Geld &g, bool spiel77, bool super6)
{
    EXPECT_EQ(cent(row.value(q("Einsatz"))), g.einsatz);
    EXPECT_EQ(cent(row.value(q("Lotto"))), g.lotto);
    EXPECT_EQ(cent(row.value(q("Spiel 77"))), spiel77 ? std::optional<Cent>(g.spiel77) : std::nullopt);
    EXPECT_EQ(cent(row.value(q("Super 6"))), super6 ? std::optional<Cent>(g.super6) : std::nullopt);
    EXPECT_EQ(cent(row.value(q("Gewinn"))), g.gewinn());
    EXPECT_EQ(cent(row.value(q("Bilanz"))), g.bilanz());
    EXPECT_EQ(row.value(q("Vollständig")), g.offen() ? q("nein") : q("ja"));
    for (const QString &teil : unbekannt(g))
        EXPECT_TRUE(row.value(q("Unbekannt")).contains(teil)) << teil.toStdString();
}

struct Zeitraum {
    const char *name;
    QDate von, bis;
};

void PrintTo(const Zeitraum &z, std::ostream *os) { *os << z.name; }

class JahresreferenzTest : public ArchiveProgramTest {
protected:
    QStringList ticketLines() const override { return ticketFile(); }
    void prepare() override
    {
        ArchiveProgramTest::prepare();
        // The default prices by date, and a fee of the lottery office.
        writeConfig({q("archiv=1"), q("[geld]"), q("gebuehr=0,50")});
    }
    void SetUp() override
    {
        ArchiveProgramTest::SetUp();
        m_scheine = scheine();
        Zufall z(20200923);
        // A few drawings of the old prize plan and the first ones of the new, then all of 2020.
        m_ziehungen = ziehungen(z, QDate(2012, 6, 2), QDate(2012, 6, 13));
        for (const Ziehung &d : ziehungen(z, QDate(2013, 5, 1), QDate(2013, 5, 11)))
            m_ziehungen.push_back(d);
        for (const Ziehung &d : ziehungen(z, QDate(2020, 1, 1), QDate(2020, 12, 31)))
            m_ziehungen.push_back(d);
        for (size_t k = 0; k < m_ziehungen.size(); ++k) {
            Ziehung &d = m_ziehungen[k];
            if (d.tag.year() != 2020)
                continue;
            const size_t i = size_t(d.tag.dayOfYear());
            // Spiel 77 and Super 6 numbers that share end digits with Anna's and Dora's
            // Losnummern, so that the higher classes are paid too.
            if (i % 11 == 0)
                d.spiel77 = d.spiel77.left(int(6 - i % 5)) + q("1234567").right(int(1 + i % 5));
            if (i % 9 == 0)
                d.super6 = d.super6.left(int(5 - i % 4)) + q("456789").right(int(1 + i % 4));
            if (i % 13 == 0)
                d.spiel77.clear();
            if (i % 17 == 0)
                d.super6.clear();
        }
        // Three drawings without Quoten, on both sides of the price change.
        for (const QDate &t : {QDate(2020, 3, 4), QDate(2020, 8, 8), QDate(2020, 11, 14)})
            ziehung(t).quote = {};
        // One drawing where Anna's first game has 3 hits without Superzahl and class 8 has no Quote.
        Ziehung &drei = ziehung(QDate(2020, 2, 1));
        drei.zahlen = {3, 11, 19, 20, 30, 47};
        drei.superzahl = 0;
        drei.quote[8].reset();
        // Dora's Vollsystem 6 aus 10 takes the high classes: all six with her Superzahl
        // (classes 1, 3, 5, 7, 9), after the price change without it (2, 4, 6, 8).
        ziehung(QDate(2020, 5, 16)).zahlen = {2, 6, 13, 17, 23, 29};
        ziehung(QDate(2020, 5, 16)).superzahl = 9;
        ziehung(QDate(2020, 10, 21)).zahlen = {31, 37, 41, 46, 2, 6};
        ziehung(QDate(2020, 10, 21)).superzahl = 3;
        // Spiel 77 with all seven digits: once with the jackpot it paid, once without (its least amount).
        ziehung(QDate(2020, 6, 20)).spiel77 = q("1234567");
        ziehung(QDate(2020, 6, 20)).jackpot77 = Cent(234567890);
        ziehung(QDate(2020, 12, 19)).spiel77 = q("0456789");
        writeCsv();
        import(path(q("ziehungen.csv")));
        ASSERT_EQ(box()->count(), qsizetype(m_ziehungen.size()));
        ASSERT_TRUE(QFileInfo::exists(path(q("tessaro.quoten"))));
        dialogs.clear();
    }

    Ziehung &ziehung(const QDate &t)
    {
        for (Ziehung &d : m_ziehungen)
            if (d.tag == t)
                return d;
        ADD_FAILURE() << t.toString().toStdString();
        return m_ziehungen.front();
    }

    void writeCsv()
    {
        QByteArray out =
            "datum;n1;n2;n3;n4;n5;n6;superzahl;q1;q2;q3;q4;q5;q6;q7;q8;q9;spiel77;super6;spiel77-jackpot\n";
        for (const Ziehung &d : m_ziehungen) {
            QStringList f{d.tag.toString(q("dd.MM.yyyy"))};
            for (int n : d.zahlen)
                f << QString::number(n);
            f << QString::number(d.superzahl);
            for (int c = 1; c <= 9; ++c)
                f << (d.quote[size_t(c)] ? geld::betragZahl(*d.quote[size_t(c)]) : QString());
            f << d.spiel77 << d.super6 << (d.jackpot77 ? geld::betragZahl(*d.jackpot77) : QString());
            out += f.join(QLatin1Char(';')).toUtf8() + '\n';
        }
        testfiles::writeBytes(path(q("ziehungen.csv")), out);
    }

    std::vector<Ziehung> imZeitraum(const Zeitraum &z) const
    {
        std::vector<Ziehung> out;
        for (const Ziehung &d : m_ziehungen)
            if (d.tag >= z.von && d.tag <= z.bis)
                out.push_back(d);
        return out;
    }

    TLottsumme *sum() const { return win()->Lottsumme.get(); }

    // The window's euro table: one row per ticket, then "Summe", each cell the reference's.
    void tabellePruefen(const Referenz &ref) const
    {
        bool spiel77 = false, super6 = false;
        for (const Schein &s : m_scheine) {
            spiel77 = spiel77 || s.spiel77;
            super6 = super6 || s.super6;
        }
        const archive::GeldModell &m = *sum()->Geld->model();
        ASSERT_EQ(m.rowCount(), int(m_scheine.size()) + 1);
        for (int r = 0; r < m.rowCount(); ++r) {
            SCOPED_TRACE(r);
            const bool summe = r == int(m_scheine.size());
            const Geld &g = summe ? ref.summe : ref.scheine[size_t(r)];
            EXPECT_EQ(m.zelle(r, archive::GeldModell::Name), summe ? q("Summe") : q(m_scheine[size_t(r)].name));
            QStringList gezeigt;
            for (int c = archive::GeldModell::Einsatz; c <= archive::GeldModell::Bilanz; ++c)
                gezeigt << m.zelle(r, c);
            EXPECT_EQ(gezeigt, zellen(g, summe ? spiel77 : m_scheine[size_t(r)].spiel77,
                                      summe ? super6 : m_scheine[size_t(r)].super6));
        }
    }

    void summieren(const Zeitraum &z)
    {
        sum()->vonEdit->setText(z.von.toString(q("dd.MM.yyyy")));
        sum()->bisEdit->setText(z.bis.toString(q("dd.MM.yyyy")));
        sum()->ZeitraumBtnClick();
        for (int i = 0; i < 10000 && sum()->rechnet(); ++i)
            finishCycle();
        ASSERT_FALSE(sum()->rechnet());
        ASSERT_TRUE(sum()->isVisible());
    }

    // The checker over the archive with its Quoten file, or over `quelle`.
    QByteArray checker(const Zeitraum &z, const QStringList &format,
                       const QStringList &quelle = {q("--archiv"), q("tessaro.arch"), q("--quoten"),
                                                    q("tessaro.quoten")})
    {
        QProcess p;
        p.setWorkingDirectory(path(QString()));
        p.start(q(KK_CHECKER), quelle
                                   + QStringList{q("--summe"), q("--von"), z.von.toString(q("dd.MM.yyyy")), q("--bis"),
                                                 z.bis.toString(q("dd.MM.yyyy"))}
                                   + format);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

    std::vector<Schein> m_scheine;
    std::vector<Ziehung> m_ziehungen;
};

class JahresreferenzZeitraum : public JahresreferenzTest, public ::testing::WithParamInterface<Zeitraum> {};

TEST_P(JahresreferenzZeitraum, WindowChartExportAndCheckerShowTheReferenceCents)
{
    const Zeitraum &zr = GetParam();
    const std::vector<Ziehung> zg = imZeitraum(zr);
    const Referenz ref = rechnen(m_scheine, zg);
    const bool alterPlan = zr.von < neuerPlan;
    // The fixture has what the comparison is about.
    ASSERT_EQ(ref.ohneEuro > 0, alterPlan);
    ASSERT_GT(ref.ohneQuoten, 0);
    ASSERT_GT(ref.summe.spiel77, 0);
    ASSERT_GT(ref.summe.super6, 0);
    ASSERT_GT(ref.scheine[3].spiel77OhneZahl, 0);
    ASSERT_EQ(ref.scheine[3].jackpotMindestens, 1);
    if (zr.von <= QDate(2020, 1, 1)) {
        ASSERT_EQ(ref.ohneQuoten, 3);
        ASSERT_EQ(ref.scheine[0].ohneQuote[8], 1) << "the missing class of 01.02.2020";
        ASSERT_GT(ref.scheine[0].spiel77, Cent(234567890));
    }
    bool spiel77 = false, super6 = false;
    for (const Schein &s : m_scheine) {
        spiel77 = spiel77 || s.spiel77;
        super6 = super6 || s.super6;
    }

    summieren(zr);

    // (1) The window's table: one row per ticket, then "Summe", and the notes below it.
    EXPECT_TRUE(sum()->InfoLabel->caption().contains(q(": %1 Ziehungen").arg(zg.size())))
        << sum()->InfoLabel->caption().toStdString();
    tabellePruefen(ref);
    // The whole file summed straight from the CSV file ("Gewinnsummen einer CSV-Datei …"), with
    // the Quoten of its own columns, shows the same; then the period again.
    if (zg.size() == m_ziehungen.size()) {
        SCOPED_TRACE("CSV file");
        dialogs.fileAnswers = {path(q("ziehungen.csv"))};
        main()->GewinnsummenCsv1->trigger();
        for (int i = 0; i < 10000 && sum()->rechnet(); ++i)
            finishCycle();
        ASSERT_FALSE(sum()->rechnet());
        EXPECT_TRUE(sum()->InfoLabel->caption().contains(q("CSV-Datei ziehungen.csv: %1 Ziehungen").arg(zg.size())))
            << sum()->InfoLabel->caption().toStdString();
        tabellePruefen(ref);
        summieren(zr);
    }
    // The window's line of each drawing, all tickets together: day, numbers, Superzahl, then
    // Einsatz, Gewinn and Bilanz, and what is not known or not counted behind them.
    {
        SCOPED_TRACE("lines per drawing");
        const QStringList lines = sum()->SummenBox->items();
        qsizetype i = lines.indexOf(q("Je Ziehung, alle Scheine zusammen, in Euro:"));
        ASSERT_GE(i, 0);
        i += 2;
        ASSERT_LE(i + qsizetype(zg.size()), lines.size());
        auto betrag = [](Cent c, bool offen) { return geld::betragZahl(c) + (offen ? q("*") : QString()); };
        for (size_t d = 0; d < zg.size(); ++d, ++i) {
            const QStringList f = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_GE(f.size(), 12) << lines[i].toStdString();
            const Geld &g = ref.jeZiehung[d];
            EXPECT_EQ(f.mid(0, 1) + f.mid(9, 3),
                      (QStringList{zg[d].tag.toString(q("dd.MM.yyyy")), betrag(g.einsatz, false),
                                   betrag(g.gewinn(), g.offen()), betrag(g.bilanz(), g.offen())}))
                << lines[i].toStdString();
            const QString hinweis = f.mid(12).join(QLatin1Char(' '));
            for (const QString &teil : unbekannt(g))
                EXPECT_TRUE(hinweis.contains(teil)) << lines[i].toStdString() << " | " << teil.toStdString();
            EXPECT_EQ(hinweis.contains(q("keine Quoten")), bool(ref.ohneQuotenTag[d])) << lines[i].toStdString();
            EXPECT_EQ(hinweis.contains(q("anderer Gewinnplan, ohne Euro")), zg[d].tag < neuerPlan)
                << lines[i].toStdString();
        }
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(
            lines[i + 1].split(QLatin1Char(' '), Qt::SkipEmptyParts),
            (QStringList{q("Summe"), betrag(ref.summe.einsatz, false), betrag(ref.summe.gewinn(), ref.summe.offen()),
                         betrag(ref.summe.bilanz(), ref.summe.offen())}));
    }
    const QString noten = sum()->fussnotenText();
    QString gedruckt;
    {
        SCOPED_TRACE("the notes name every unknown");
        gedruckt = QString::fromUtf8(checker(zr, {}));
        for (const QString &text : {noten, gedruckt}) {
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (size_t t = 0; t < m_scheine.size(); ++t) {
                const QString kopf = q("* Schein %1: ").arg(m_scheine[t].nummer);
                const auto line = std::find_if(lines.begin(), lines.end(),
                                               [&](const QString &l) { return l.startsWith(kopf); });
                ASSERT_EQ(line != lines.end(), ref.scheine[t].offen()) << kopf.toStdString() << text.toStdString();
                for (const QString &teil : unbekannt(ref.scheine[t]))
                    EXPECT_TRUE(line->contains(teil)) << line->toStdString() << " | " << teil.toStdString();
            }
            EXPECT_TRUE(lines.contains(q("Für %1 Ziehungen sind keine Quoten bekannt (Gewinnklasse 9 zählt mit "
                                         "ihrer festen Quote).")
                                           .arg(ref.ohneQuoten)))
                << text.toStdString();
            EXPECT_EQ(lines.count(q("vor dem 04.05.2013: anderer Gewinnplan, ohne Euro")), alterPlan ? 1 : 0)
                << text.toStdString();
            if (alterPlan) {
                EXPECT_TRUE(lines.contains(q("(%1 Ziehungen ohne Einsatz und Gewinn)").arg(ref.ohneEuro)));
            }
        }
    }

    // (2) The chart: the series of every ticket and of all, drawing by drawing.
    {
        SCOPED_TRACE("chart");
        ASSERT_EQ(sum()->ScheinWahl->count(), int(m_scheine.size()) + 1);
        for (int k = 0; k < sum()->ScheinWahl->count(); ++k) {
            SCOPED_TRACE(k);
            sum()->ScheinWahl->setCurrentIndex(k);
            const engine::Verlauf &v = sum()->Chart->verlauf();
            ASSERT_EQ(v.size(), zg.size());
            Geld alle;
            for (size_t d = 0; d < zg.size(); ++d) {
                alle.plus(ref.jeZiehung[d]);
                const Geld &g = k == 0 ? alle : ref.jeScheinBis[size_t(k - 1)][d];
                EXPECT_EQ(v.tage[d], ref.tage[d]);
                EXPECT_EQ(v.einsatz[d], g.einsatz) << ref.tage[d].toString().toStdString();
                EXPECT_EQ(v.gewinn[d], g.gewinn()) << ref.tage[d].toString().toStdString();
                // The drawings whose winnings are only a least amount are marked.
                EXPECT_EQ(bool(v.mindestens[d]),
                          k == 0 ? ref.jeZiehung[d].offen() : bool(ref.offenAm[size_t(k - 1)][d]))
                    << ref.tage[d].toString().toStdString();
            }
            const Geld &ende = k == 0 ? ref.summe : ref.scheine[size_t(k - 1)];
            EXPECT_EQ(v.bilanz(v.size() - 1), ende.bilanz());
        }
    }

    // (3) The window's CSV export, read back; (4) the checker's CSV of the same period.
    const QString datei = path(q("summen.csv"));
    dialogs.fileAnswers = {datei};
    dialogs.answers = {ui::Ok};
    ASSERT_TRUE(sum()->CsvClick());
    const QByteArray exportSchein = testfiles::readBytes(datei);
    const QByteArray exportZiehung = testfiles::readBytes(path(q("summen-ziehungen.csv")));
    for (const auto &[wer, jeSchein, jeZiehung] :
         {std::tuple{"window export", exportSchein, exportZiehung},
          std::tuple{"checker --format csv", checker(zr, {q("--format"), q("csv")}),
                     checker(zr, {q("--format"), q("csv"), q("--je-ziehung")})},
          // The same drawings straight from the CSV file, with the Quoten of its own columns.
          std::tuple{"checker --csv", checker(zr, {q("--format"), q("csv")}, {q("--csv"), q("ziehungen.csv")}),
                     checker(zr, {q("--format"), q("csv"), q("--je-ziehung")}, {q("--csv"), q("ziehungen.csv")})}}) {
        SCOPED_TRACE(wer);
        const auto schein = csvTabelle(jeSchein);
        ASSERT_EQ(schein.size(), m_scheine.size() + 1);
        for (size_t t = 0; t <= m_scheine.size(); ++t) {
            SCOPED_TRACE(t);
            const bool summe = t == m_scheine.size();
            const Geld &g = summe ? ref.summe : ref.scheine[t];
            EXPECT_EQ(schein[t].value(q("Name")), summe ? q("Summe") : q(m_scheine[t].name));
            if (!alterPlan) {
                EXPECT_EQ(schein[t].value(q("Ziehungen")).toInt(), g.ziehungen);
            }
            csvVergleichen(schein[t], g, summe ? spiel77 : m_scheine[t].spiel77, summe ? super6 : m_scheine[t].super6);
        }
        EXPECT_EQ(schein.back().value(q("Unbekannt")).contains(q("vor dem 04.05.2013: anderer Gewinnplan, ohne Euro")),
                  alterPlan);
        const auto ziehung = csvTabelle(jeZiehung);
        ASSERT_EQ(ziehung.size(), zg.size() + 1);
        for (size_t d = 0; d < zg.size(); ++d) {
            SCOPED_TRACE(zg[d].tag.toString().toStdString());
            EXPECT_EQ(ziehung[d].value(q("Datum")), zg[d].tag.toString(q("dd.MM.yyyy")));
            EXPECT_EQ(ziehung[d].value(q("Quoten")), ref.ohneQuotenTag[d] ? q("nein") : q("ja"));
            csvVergleichen(ziehung[d], ref.jeZiehung[d], true, true);
            EXPECT_EQ(ziehung[d].value(q("Unbekannt")).contains(q("anderer Gewinnplan")), zg[d].tag < neuerPlan);
        }
        csvVergleichen(ziehung.back(), ref.summe, true, true);
    }

    // (4) The checker's text table, cell by cell, and its JSON in cents.
    {
        SCOPED_TRACE("checker table");
        const QStringList lines = gedruckt.split(QLatin1Char('\n'));
        const qsizetype kopf = lines.indexOf(q("Einsatz und Gewinn in Euro"));
        ASSERT_GE(kopf, 0);
        // The ticket lines and the sum's, up to the notes below it.
        QStringList zeilen;
        for (qsizetype i = kopf + 2; i < lines.size() && (zeilen.isEmpty() || !zeilen.back().startsWith(q("Summe")));
             ++i)
            if (!lines[i].startsWith(QLatin1Char('-')))
                zeilen << lines[i].trimmed();
        ASSERT_EQ(zeilen.size(), qsizetype(m_scheine.size() + 1)) << gedruckt.toStdString();
        for (size_t t = 0; t <= m_scheine.size(); ++t) {
            const bool summe = t == m_scheine.size();
            QStringList f = zeilen[qsizetype(t)].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QStringList erwartet =
                summe ? QStringList{q("Summe")} + zellen(ref.summe, spiel77, super6)
                      : QStringList{QString::number(m_scheine[t].losnummer).rightJustified(7, QLatin1Char('0')),
                                    QString::number(m_scheine[t].nummer), q(m_scheine[t].name)}
                            + zellen(ref.scheine[t], m_scheine[t].spiel77, m_scheine[t].super6);
            EXPECT_EQ(f, erwartet) << t;
        }
    }
    {
        SCOPED_TRACE("checker json");
        const QList<QByteArray> lines = checker(zr, {q("--format"), q("json")}).trimmed().split('\n');
        const QJsonObject geld = QJsonDocument::fromJson(lines.back()).object().value(q("geld")).toObject();
        ASSERT_FALSE(geld.isEmpty()) << lines.back().toStdString();
        EXPECT_EQ(geld.value(q("ohneQuoten")).toInt(), ref.ohneQuoten);
        EXPECT_EQ(geld.value(q("ohneEuro")).toInt(), ref.ohneEuro);
        const QJsonArray s = geld.value(q("scheine")).toArray();
        ASSERT_EQ(s.size(), qsizetype(m_scheine.size()));
        for (size_t t = 0; t <= m_scheine.size(); ++t) {
            SCOPED_TRACE(t);
            const bool summe = t == m_scheine.size();
            const QJsonObject o = summe ? geld.value(q("summe")).toObject() : s[qsizetype(t)].toObject();
            const Geld &g = summe ? ref.summe : ref.scheine[t];
            EXPECT_EQ(o.value(q("einsatz")).toInteger(), g.einsatz);
            EXPECT_EQ(o.value(q("lotto")).toInteger(), g.lotto);
            EXPECT_EQ(o.value(q("spiel77")).toInteger(-1), summe || m_scheine[t].spiel77 ? g.spiel77 : -1);
            EXPECT_EQ(o.value(q("super6")).toInteger(-1), summe || m_scheine[t].super6 ? g.super6 : -1);
            EXPECT_EQ(o.value(q("gewinn")).toInteger(), g.gewinn());
            EXPECT_EQ(o.value(q("bilanz")).toInteger(), g.bilanz());
            EXPECT_EQ(o.value(q("vollstaendig")).toBool(), !g.offen());
            for (int c = 1; c <= 9; ++c)
                EXPECT_EQ(o.value(q("ohneQuote")).toObject().value(QString::number(c)).toInteger(),
                          g.ohneQuote[size_t(c)])
                    << c;
            EXPECT_EQ(o.value(q("spiel77OhneZahl")).toInt(), g.spiel77OhneZahl);
            EXPECT_EQ(o.value(q("super6OhneZahl")).toInt(), g.super6OhneZahl);
            EXPECT_EQ(o.value(q("jackpotMindestens")).toInt(), g.jackpotMindestens);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Periods, JahresreferenzZeitraum,
    ::testing::Values(Zeitraum{"Year2020", QDate(2020, 1, 1), QDate(2020, 12, 31)},
                      Zeitraum{"From2012", QDate(2012, 1, 1), QDate(2020, 12, 31)},
                      // Carla's first drawing (and her fee) on the first day, then a period from the day after.
                      Zeitraum{"FromCarlasFirst", QDate(2020, 7, 4), QDate(2020, 12, 31)},
                      Zeitraum{"AfterCarlasFirst", QDate(2020, 7, 5), QDate(2020, 12, 31)}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
