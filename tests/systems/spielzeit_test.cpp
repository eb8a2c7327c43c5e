// When a ticket plays: the keys ziehungstage, gueltig-ab and gueltig-bis as the reader takes
// them, and the totals that count a ticket only on the drawings it played.

#include "../test_files.h"
#include "systems/summen.h"
#include "systems/tabellen.h"

#include "app/state.h"
#include "archive/archivfile.h"
#include "cli/checker.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

class Sammler : public tickets::ReaderAnswers {
public:
    ui::Button answer(const tickets::Diagnostic &) override { return ui::Cancel; }
};

using Hier = testfiles::ImOrdner;

// Reads t.src of `ordner` as the main window reads it and builds the checker of its tickets.
void scheineLesen(const QString &ordner, engine::Pruefer &pruefer)
{
    lotto::resetState();
    lotto::state().rundir = ordner + QLatin1Char('/');
    lotto::state().srcfile = QStringLiteral("t.src");
    Sammler sammler;
    ASSERT_TRUE(tickets::loadScheine(sammler));
    tickets::packSpiele();
    pruefer.build();
}

// --- the reader --------------------------------------------------------------------------

struct KeyCase {
    const char *name;
    const char *keys; // lines after "typ" and the game, before "losnummer"
    int tage;         // expected bits
    QDate ab, bis;
    const char *finding; // empty: none
    int line = 0;        // of the finding
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class SpielzeitLesen : public ::testing::TestWithParam<KeyCase> {};

constexpr int mi = tickets::TScheindata::ziehungMi;
constexpr int sa = tickets::TScheindata::ziehungSa;
const QDate nie(9999, 12, 31); // gueltig-ab of a ticket whose keys could not be read
const QDate nieBis(1, 1, 1);

TEST_P(SpielzeitLesen, TakesTheKeysOrNamesTheValue)
{
    const KeyCase &c = GetParam();
    QTemporaryDir dir;
    const Hier hier(dir.path());
    testfiles::writeBytes(QStringLiteral("t.src"),
                          QByteArray("[schein-1]\ntyp=normal\nspiel-1=1 2 3 4 5 6\n") + c.keys + "losnummer=1234567\n");
    lotto::resetState();
    Sammler sammler;
    const auto read = tickets::readScheinFile(sammler, QStringLiteral("t.src"), nullptr, tickets::ScheinTable{});
    ASSERT_TRUE(read->ok);
    const tickets::TScheindata &s = read->Scheine[1];
    EXPECT_EQ(s.ziehungstage, c.tage);
    EXPECT_EQ(s.gueltigAb, c.ab);
    EXPECT_EQ(s.gueltigBis, c.bis);
    if (!*c.finding) {
        EXPECT_TRUE(read->findings.empty()) << read->findings.front().text.toStdString();
        return;
    }
    ASSERT_EQ(read->findings.size(), 1u);
    const tickets::Diagnostic &d = read->findings.front();
    EXPECT_EQ(d.kind, tickets::Diagnostic::Kind::Spielzeit);
    EXPECT_EQ(d.text, q(c.finding));
    EXPECT_EQ(d.file, QStringLiteral("t.src"));
    EXPECT_EQ(d.section, QStringLiteral("schein-1"));
    EXPECT_EQ(d.line, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpielzeitLesen,
    ::testing::Values(
        KeyCase{"NoKeyPlaysAlways", "", mi | sa, {}, {}, ""}, KeyCase{"Wednesday", "ziehungstage=mi\n", mi, {}, {}, ""},
        KeyCase{"SaturdayAnyCase", "ziehungstage=SA\n", sa, {}, {}, ""},
        KeyCase{"BothInAnyOrder", "ziehungstage= sa , mi\n", mi | sa, {}, {}, ""},
        KeyCase{"Period", "gueltig-ab=01.03.2026\ngueltig-bis=31.03.2026\n", mi | sa, QDate(2026, 3, 1),
                QDate(2026, 3, 31), ""},
        KeyCase{"OneDay", "gueltig-ab=04.03.2026\ngueltig-bis=04.03.2026\n", mi | sa, QDate(2026, 3, 4),
                QDate(2026, 3, 4), ""},
        KeyCase{"Monday", "ziehungstage=mo\n", mi | sa, nie, nieBis,
                "readScheine: falscher Wert ziehungstage=mo bei Schein 1 (erlaubt: mi, sa oder mi,sa)", 4},
        KeyCase{"Twice", "ziehungstage=mi,mi\n", mi | sa, nie, nieBis,
                "readScheine: falscher Wert ziehungstage=mi,mi bei Schein 1 (erlaubt: mi, sa oder mi,sa)", 4},
        KeyCase{"Empty", "ziehungstage=\n", mi | sa, nie, nieBis,
                "readScheine: falscher Wert ziehungstage= bei Schein 1 (erlaubt: mi, sa oder mi,sa)", 4},
        KeyCase{"NoSuchDay", "gueltig-ab=31.02.2026\n", mi | sa, nie, nieBis,
                "readScheine: falsches Datum gueltig-ab=31.02.2026 bei Schein 1 (erlaubt: TT.MM.JJJJ)", 4},
        KeyCase{"IsoDate", "ziehungstage=sa\ngueltig-bis=2026-03-31\n", mi | sa, nie, nieBis,
                "readScheine: falsches Datum gueltig-bis=2026-03-31 bei Schein 1 (erlaubt: TT.MM.JJJJ)", 5},
        KeyCase{"EndBeforeStart", "gueltig-ab=01.04.2026\ngueltig-bis=31.03.2026\n", mi | sa, nie, nieBis,
                "readScheine: gueltig-bis=31.03.2026 liegt vor gueltig-ab=01.04.2026 bei Schein 1", 5}),
    [](const auto &info) { return std::string(info.param.name); });

// --- the totals --------------------------------------------------------------------------

// A drawing of the reference: its day and whether it is a Wednesday, known from how the
// days were made (alternately +4 and +3 days from a Saturday), not from a date library.
struct Tag {
    QDate datum;
    bool mittwoch;
    geld::Cent quote8; // what 3 Richtige paid that day
};

std::vector<Tag> tage()
{
    std::vector<Tag> out;
    QDate d(2026, 1, 3); // a Saturday
    bool mittwoch = false;
    for (int i = 0; i < 18; ++i) {
        out.push_back({d, mittwoch, geld::Cent(100 * (i + 1) + i)});
        d = d.addDays(mittwoch ? 3 : 4);
        mittwoch = !mittwoch;
    }
    return out;
}

struct Schein {
    const char *keys;
    int spiele; // games "1 2 3 4 5 6", each 3 Richtige on every drawing below
    std::function<bool(const Tag &)> spielt;
};

const std::vector<Schein> &scheine()
{
    static const std::vector<Schein> s = {
        {"", 1, [](const Tag &) { return true; }},
        {"ziehungstage=mi\n", 1, [](const Tag &t) { return t.mittwoch; }},
        {"ziehungstage=sa\n", 2, [](const Tag &t) { return !t.mittwoch; }},
        {"gueltig-ab=14.01.2026\n", 1, [](const Tag &t) { return t.datum >= QDate(2026, 1, 14); }},
        {"gueltig-bis=14.01.2026\n", 1, [](const Tag &t) { return t.datum <= QDate(2026, 1, 14); }},
        {"ziehungstage=sa\ngueltig-ab=10.01.2026\ngueltig-bis=31.01.2026\n", 2,
         [](const Tag &t) { return !t.mittwoch && t.datum >= QDate(2026, 1, 10) && t.datum <= QDate(2026, 1, 31); }},
        // Valid from a Thursday: its first drawing is the Saturday after.
        {"ziehungstage=mi,sa\ngueltig-ab=15.01.2026\ngueltig-bis=15.02.2026\n", 1,
         [](const Tag &t) { return t.datum >= QDate(2026, 1, 15) && t.datum <= QDate(2026, 2, 15); }},
    };
    return s;
}

// The ticket file, the archive (a line without a date at the end) and the Quoten of each day.
void dateienSchreiben()
{
    QByteArray src;
    for (size_t i = 0; i < scheine().size(); ++i) {
        src += "[schein-" + QByteArray::number(qsizetype(i + 1)) + "]\ntyp=normal\nname=s"
               + QByteArray::number(qsizetype(i + 1)) + "\n";
        for (int k = 1; k <= scheine()[i].spiele; ++k)
            src += "spiel-" + QByteArray::number(k) + "=1 2 3 4 5 6\n";
        src += scheine()[i].keys;
        src += "losnummer=1234560\n";
    }
    testfiles::writeBytes(QStringLiteral("t.src"), src);
    QByteArray arch = "[archiv1]\r\n";
    QByteArray quoten;
    for (const Tag &t : tage()) {
        const QByteArray stempel = t.datum.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "-20:00:00";
        arch += "save-" + stempel + "= 1  2  3 10 20 30  5     0   0   0   0   0   0   0   0   0\r\n";
        quoten += "[" + stempel + "]\r\nq8=" + geld::betragWert(t.quote8).toLatin1() + "\r\n";
    }
    arch += "save-3.1.2026-21:14= 1  2  3 10 20 30  5     0   0   0   0   0   0   0   0   0\r\n";
    testfiles::writeBytes(QStringLiteral("a.arch"), arch);
    testfiles::writeBytes(QStringLiteral("a.quoten"), quoten);
}

struct Referenz {
    int ziehungen = 0;
    geld::Cent einsatz = 0;
    geld::Cent lotto = 0;
    qint64 ohneQuote8 = 0;
};

// Worked out from the tables above alone: a row costs 1,20 €, each game hits class 8.
std::vector<Referenz> referenz()
{
    std::vector<Referenz> r(scheine().size());
    for (size_t i = 0; i < scheine().size(); ++i) {
        const Schein &s = scheine()[i];
        for (const Tag &t : tage()) {
            if (!s.spielt(t))
                continue;
            ++r[i].ziehungen;
            r[i].einsatz += s.spiele * 120;
            r[i].lotto += s.spiele * t.quote8;
        }
    }
    // The drawing without a date: only the ticket without limits plays it, class 8 without Quote.
    ++r[0].ziehungen;
    r[0].einsatz += 120;
    r[0].ohneQuote8 = 1;
    return r;
}

TEST(SpielzeitSummen, WindowAndCheckerCountEachTicketOnTheDrawingsItPlayed)
{
    QTemporaryDir dir;
    const Hier hier(dir.path());
    dateienSchreiben();
    const std::vector<Referenz> ref = referenz();
    ASSERT_EQ(ref[1].ziehungen, 9) << "nine Wednesdays";
    ASSERT_EQ(ref[6].ziehungen, 9) << "17.01. to 14.02.";

    // The window's way.
    engine::Pruefer pruefer;
    ASSERT_NO_FATAL_FAILURE(scheineLesen(dir.path(), pruefer));
    EXPECT_FALSE(pruefer.alleImmer());
    const QStringList lines = archive::readArchivForCheck(QStringLiteral("a.arch")).lines;
    ASSERT_EQ(lines.size(), qsizetype(tage().size() + 1));
    std::vector<int> alle(size_t(lines.size()));
    for (size_t i = 0; i < alle.size(); ++i)
        alle[i] = int(i);
    const geld::QuotenDatei quoten(QStringLiteral("a.quoten"));
    const engine::ZeilenSummen z = engine::zeilenSummen(lines, alle, pruefer, &quoten, geld::Einstellungen{});

    // The checker's way.
    QString out;
    QString err;
    {
        QTextStream o(&out);
        QTextStream e(&err);
        cli::run(QStringList{q("-s"), q("t.src"), q("--json"), q("--summe"), q("--quoten"), q("a.quoten"),
                             q("--archiv"), q("a.arch")},
                 o, e);
    }
    const QJsonObject letzte =
        QJsonDocument::fromJson(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).last().toUtf8()).object();
    const QJsonObject geld = letzte[QLatin1String("geld")].toObject();
    ASSERT_FALSE(geld.isEmpty()) << out.toStdString() << err.toStdString();
    const QJsonArray json = geld[QLatin1String("scheine")].toArray();
    ASSERT_EQ(json.size(), qsizetype(ref.size()));
    EXPECT_EQ(geld[QLatin1String("ohneDatum")].toInt(), 1);
    EXPECT_EQ(z.geld.ohneDatum, 1);

    ASSERT_EQ(z.geld.scheine.size(), ref.size());
    geld::Cent einsatz = 0;
    geld::Cent lotto = 0;
    for (size_t i = 0; i < ref.size(); ++i) {
        const geld::Bilanz &b = z.geld.scheine[i];
        EXPECT_EQ(b.ziehungen, ref[i].ziehungen) << "ticket " << i + 1;
        EXPECT_EQ(b.einsatz, ref[i].einsatz) << "ticket " << i + 1;
        EXPECT_EQ(b.lotto, ref[i].lotto) << "ticket " << i + 1;
        EXPECT_EQ(b.ohneQuote[8], ref[i].ohneQuote8) << "ticket " << i + 1;
        const QJsonObject o = json[qsizetype(i)].toObject();
        EXPECT_EQ(o[QLatin1String("einsatz")].toInteger(), ref[i].einsatz) << "checker, ticket " << i + 1;
        EXPECT_EQ(o[QLatin1String("lotto")].toInteger(), ref[i].lotto) << "checker, ticket " << i + 1;
        // The class counts of a ticket: one class-8 row per game and drawing played.
        EXPECT_EQ(z.summen.auswertung.scheine[i][8], ref[i].ziehungen * scheine()[i].spiele) << "ticket " << i + 1;
        einsatz += ref[i].einsatz;
        lotto += ref[i].lotto;
    }
    EXPECT_EQ(z.geld.summe.einsatz, einsatz);
    EXPECT_EQ(z.geld.summe.lotto, lotto);
    qint64 reihen8 = 0;
    for (size_t i = 0; i < ref.size(); ++i)
        reihen8 += ref[i].ziehungen * scheine()[i].spiele;
    EXPECT_EQ(z.summen.auswertung.summe[8], reihen8) << "the total holds only what was played";
    EXPECT_EQ(z.summen.auswertung.art(6)[8], reihen8);

    // The text names the drawing it could not place.
    const QString tabelle = engine::geldTabelle(z.geld, pruefer);
    EXPECT_TRUE(tabelle.contains(
        q("1 Ziehung ohne Datum: Scheine mit ziehungstage, gueltig-ab oder gueltig-bis dort nicht gezählt.")))
        << tabelle.toStdString();
}

// The fee is paid once per ticket bought: in the sum that holds the ticket's first drawing,
// for a ticket without gueltig-ab in each sum it plays in. Summed in two halves and whole.
TEST(SpielzeitSummen, TheFeeCountsOncePerTicketInThePeriodOfItsFirstDrawing)
{
    QTemporaryDir dir;
    const Hier hier(dir.path());
    dateienSchreiben();
    engine::Pruefer pruefer;
    ASSERT_NO_FATAL_FAILURE(scheineLesen(dir.path(), pruefer));
    const QStringList lines = archive::readArchivForCheck(QStringLiteral("a.arch")).lines;
    const geld::QuotenDatei quoten(QStringLiteral("a.quoten"));
    geld::Einstellungen e;
    e.gebuehr = 40;
    const geld::Cent gebuehr = 40;

    const std::vector<Tag> tg = tage();
    const QDate mitte(2026, 1, 15);
    std::vector<int> vorher, nachher, alle;
    for (size_t i = 0; i < tg.size(); ++i) {
        (tg[i].datum < mitte ? vorher : nachher).push_back(int(i));
        alle.push_back(int(i));
    }
    struct Teil {
        const char *name;
        const std::vector<int> &zeilen;
    };
    for (const Teil &teil : {Teil{"before", vorher}, Teil{"from", nachher}, Teil{"whole", alle}}) {
        const engine::ZeilenSummen z = engine::zeilenSummen(lines, teil.zeilen, pruefer, &quoten, e);
        ASSERT_EQ(z.geld.scheine.size(), scheine().size());
        geld::Cent summe = 0;
        for (size_t i = 0; i < scheine().size(); ++i) {
            const Schein &s = scheine()[i];
            const bool ab = std::strstr(s.keys, "gueltig-ab") != nullptr;
            QDate erste; // the ticket's first drawing of all
            for (const Tag &t : tg)
                if (erste.isNull() && s.spielt(t))
                    erste = t.datum;
            geld::Cent einsatz = 0;
            bool gespielt = false;
            bool ersteDabei = false;
            for (int k : teil.zeilen) {
                const Tag &t = tg[size_t(k)];
                if (!s.spielt(t))
                    continue;
                gespielt = true;
                ersteDabei = ersteDabei || t.datum == erste;
                einsatz += s.spiele * 120;
            }
            if (ab ? ersteDabei : gespielt)
                einsatz += gebuehr;
            EXPECT_EQ(z.geld.scheine[i].einsatz, einsatz) << teil.name << ", ticket " << i + 1;
            summe += einsatz;
        }
        EXPECT_EQ(z.geld.summe.einsatz, summe) << teil.name;
    }
}

// A ticket valid from Wednesday 01.07.2026 whose first drawing is missing from the drawings
// summed: a period that holds that day charges its fee with the first drawing it plays there;
// drawings picked one by one know no period and charge it only with that day's drawing.
TEST(SpielzeitSummen, TheFeeFallsInThePeriodOfTheFirstDayAlsoWithoutItsDrawing)
{
    QTemporaryDir dir;
    const Hier hier(dir.path());
    testfiles::writeBytes(QStringLiteral("t.src"), "[schein-1]\ntyp=normal\nname=neu\nlosnummer=1234567\n"
                                                   "gueltig-ab=01.07.2026\nspiel-1=1 2 3 4 5 6\n");
    engine::Pruefer pruefer;
    ASSERT_NO_FATAL_FAILURE(scheineLesen(dir.path(), pruefer));
    ASSERT_EQ(pruefer.scheine().size(), 1u);
    geld::Einstellungen e;
    e.gebuehr = 50;

    const QDate juli1(2026, 7, 1), juli2(2026, 7, 2);
    const std::vector<QDate> ohneErste = {QDate(2026, 6, 27), QDate(2026, 7, 4), QDate(2026, 7, 8)};
    const std::vector<QDate> mitErster = {QDate(2026, 6, 27), juli1, QDate(2026, 7, 4)};
    struct Fall {
        const char *name;
        std::optional<engine::Zeitraum> zeitraum;
        const std::vector<QDate> &tage;
        geld::Cent einsatz; // two drawings played at 1,20 €, and the fee where it falls
    };
    const std::vector<Fall> faelle = {
        {"YearWithoutItsDrawing", engine::Zeitraum{QDate(2026, 1, 1), QDate(2026, 12, 31)}, ohneErste, 240 + 50},
        {"OpenPeriodWithoutItsDrawing", engine::Zeitraum{}, ohneErste, 240 + 50},
        {"PeriodAfterTheFirstDay", engine::Zeitraum{juli2, QDate()}, ohneErste, 240},
        {"PickedWithoutItsDrawing", std::nullopt, ohneErste, 240},
        {"PickedWithItsDrawing", std::nullopt, mitErster, 240 + 50},
        {"PeriodWithItsDrawing", engine::Zeitraum{juli1, juli1.addDays(3)}, mitErster, 240 + 50},
    };
    for (const Fall &f : faelle) {
        engine::GeldSummen g;
        g.zeitraum = f.zeitraum;
        engine::Auswertung a;
        for (const QDate &tag : f.tage) {
            engine::Ziehung z;
            z.zahlen = {10, 20, 30, 40, 41, 42};
            z.superzahl = 0;
            pruefer.auswertenAm(z, tag, a);
            g.addieren(a, pruefer, {}, e, tag);
        }
        EXPECT_EQ(g.scheine[0].einsatz, f.einsatz) << f.name;
    }
}

// The live count of a drawing takes every ticket, whatever its keys say.
TEST(SpielzeitSummen, TheDrawingItselfCountsEveryTicket)
{
    QTemporaryDir dir;
    const Hier hier(dir.path());
    dateienSchreiben();
    engine::Pruefer pruefer;
    ASSERT_NO_FATAL_FAILURE(scheineLesen(dir.path(), pruefer));
    engine::Ziehung ziehung;
    ziehung.zahlen = {1, 2, 3, 10, 20, 30};
    ziehung.superzahl = 5;
    const engine::Auswertung a = pruefer.auswerten(ziehung);
    for (size_t i = 0; i < scheine().size(); ++i)
        EXPECT_EQ(a.scheine[i][8], scheine()[i].spiele) << "ticket " << i + 1;
    // A Wednesday before any validity: only the tickets that play Wednesdays without limit.
    engine::Auswertung am;
    pruefer.auswertenAm(ziehung, QDate(2026, 1, 7), am);
    const std::vector<int> erwartet{1, 1, 0, 0, 1, 0, 0};
    for (size_t i = 0; i < scheine().size(); ++i)
        EXPECT_EQ(am.scheine[i][8], erwartet[i] * scheine()[i].spiele) << "ticket " << i + 1;
}

} // namespace
