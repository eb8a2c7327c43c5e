// Prices by date: the built-in table, dated values of [geld] and their findings, and the
// totals of drawings on both sides of 04.05.2013 and 23.09.2020 against figures worked out
// here by hand.

#include "../test_files.h"
#include "systems/summen.h"
#include "systems/tabellen.h"

#include "app/state.h"
#include "archive/archivfile.h"
#include "cli/checker.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"
#include "ui/inifile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Reads the literal as UTF-8, so that the umlauts and low quotation marks in the expected texts
// compare equal to what the program writes.
QString q(const char *text) { return QString::fromUtf8(text); }
// Takes day, month, year in the order German dates are written, while QDate wants the year first;
// swapping arguments here would shift every expectation below.
QDate tag(int d, int m, int y) { return QDate(y, m, d); }

class Sammler : public tickets::ReaderAnswers {
public:
    // Cancel is the answer to whatever the reader asks about a ticket, so a run never waits for a
    // person.
    ui::Button answer(const tickets::Diagnostic &) override { return ui::Cancel; }
};

using Hier = testfiles::ImOrdner;

// --- the built-in table -------------------------------------------------------------------

TEST(Preise, BuiltInValuesChangeOnTheirDays)
{
    // Each change of price is met from both sides: the last day of the old value and the first day
    // of the new one. A default QDate is invalid and stands for a drawing whose day is not known.
    struct Case {
        QDate tag;
        geld::Cent reihe, quote9;
    };
    const Case cases[] = {
        {tag(1, 1, 2000), 75, 500},   {tag(3, 5, 2013), 75, 500},   {tag(4, 5, 2013), 100, 500},
        {tag(22, 9, 2020), 100, 500}, {tag(23, 9, 2020), 120, 600}, {tag(1, 1, 2030), 120, 600},
        {QDate(), 120, 600}, // not known: today's
    };
    const geld::Preise p;
    for (const Case &c : cases) {
        // The whole value set is compared, so the three values between reihe and quote9 are also
        // checked to stay 250, 125 and 0 on every day of the table.
        const geld::Einstellungen e = p.am(c.tag);
        EXPECT_EQ(e, (geld::Einstellungen{c.reihe, 250, 125, 0, c.quote9})) << c.tag.toString().toStdString();
    }
    // The limit belongs to the new side: 04.05.2013 itself already counts in euros, and so does an
    // unknown day.
    EXPECT_FALSE(geld::mitEuro(tag(3, 5, 2013)));
    EXPECT_TRUE(geld::mitEuro(tag(4, 5, 2013)));
    EXPECT_TRUE(geld::mitEuro(QDate()));
    // One value set holds on every day.
    EXPECT_EQ(geld::Preise(geld::Einstellungen{130, 1, 2, 3, 4}).am(tag(1, 1, 2000)),
              (geld::Einstellungen{130, 1, 2, 3, 4}));
}

// --- [geld] ------------------------------------------------------------------------------

// A value of [geld] and the prices it gives on some days, or the finding it gets.
struct WertCase {
    const char *name;
    const char *wert; // of einsatz-reihe
    // Left empty in the rows that expect a finding; the loop over the days then checks nothing,
    // and the default is checked at the end of the test instead.
    std::vector<std::pair<QDate, geld::Cent>> am;
    // The %1 in it is filled with vorgabe, the sentence part that tells which prices hold instead.
    const char *befund; // empty: none
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// WertCase; a failing case is then shown by its name.
void PrintTo(const WertCase &c, std::ostream *os) { *os << c.name; }

class GeldWert : public ::testing::TestWithParam<WertCase> {};

// These days lie around the steps: vor2013 is three days before the first change, vor2020 the day
// right before the second, and ab2013 and ab2020 are the first days of the new prices. mitte is
// the day on which the dated values of the cases start.
const QDate vor2013 = tag(1, 5, 2013);
const QDate ab2013 = tag(4, 5, 2013);
const QDate mitte = tag(1, 1, 2019);
const QDate vor2020 = tag(22, 9, 2020);
const QDate ab2020 = tag(23, 9, 2020);
// Must name the same steps as the built-in table; a change of price there needs a change here too.
const char *const vorgabe = "es gilt 0,75; 1,00 ab 04.05.2013; 1,20 ab 23.09.2020";

TEST_P(GeldWert, IsReadByDateOrNamedWithItsLine)
{
    const WertCase &c = GetParam();
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed before dir removes the folder.
    const Hier hier(dir.path());
    // The key under test stands on the fifth line, which is the line number the finding must
    // carry. The gebuehr before it is valid in every case and shows that a bad neighbour does not
    // spoil it.
    testfiles::writeBytes(QStringLiteral("g.ini"),
                          QByteArray("[show]\r\ndetails=1\r\n[geld]\r\ngebuehr=0,10\r\neinsatz-reihe=") + c.wert
                              + "\r\n");
    const ui::IniFile ini(QStringLiteral("g.ini"));
    const geld::Preise p = geld::preiseLesen(ini);
    for (const auto &[t, cent] : c.am)
        EXPECT_EQ(p.am(t).proReihe, cent) << t.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(p.am(tag(1, 1, 2015)).gebuehr, 10) << "the other keys are read as before";
    const std::vector<geld::EinstellungBefund> befunde = geld::einstellungenBefunde(ini);
    // An empty befund means that the value is accepted. The message below calls front() on a list
    // that is expected to be empty; GoogleTest evaluates it only if the check fails, when there is
    // an element.
    if (!*c.befund) {
        EXPECT_TRUE(befunde.empty()) << befunde.front().text.toStdString();
        // What a save writes reads back the same.
        ui::IniFile neu;
        // neu starts without any keys, so all that is read back comes from the writing. The whole
        // price list is compared, with its dated steps and not just the value of one day.
        geld::preiseSchreiben(neu, p);
        EXPECT_EQ(geld::preiseLesen(neu), p) << neu.readString(geld::geldSection, q("einsatz-reihe"), {}).toStdString();
        return;
    }
    // Has to be an ASSERT: the checks after it read befunde[0].
    ASSERT_EQ(befunde.size(), 1u);
    EXPECT_EQ(befunde[0].key, q("einsatz-reihe"));
    EXPECT_EQ(befunde[0].line, 5);
    EXPECT_EQ(befunde[0].text, q(c.befund).arg(q(vorgabe)));
    EXPECT_EQ(p.proReihe, geld::Preise().proReihe) << "a value passed over keeps the default";
}

// In OneDatedStep the own step takes the place of what follows it: 75 on 01.05.2013, 100 up to
// 31.12.2018, 110 from 01.01.2019 and still 110 on 23.09.2020, where the built-in table has 120.
// An undated first value replaces the earlier built-in steps too, so UndatedFirstThenDated gives
// 90 until 31.12.2018. That case also holds that "AB" in capitals, a day without leading zeros and
// a closing semicolon are accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, GeldWert,
    ::testing::Values(
        WertCase{"UndatedHoldsOnEveryDay", "1,30", {{vor2013, 130}, {ab2013, 130}, {ab2020, 130}}, ""},
        WertCase{"DatedAsTheBuiltInTable",
                 "1,00 ab 04.05.2013; 1,20 ab 23.09.2020",
                 {{vor2013, 75}, {ab2013, 100}, {vor2020, 100}, {ab2020, 120}},
                 ""},
        // Before its first day the built-in steps hold.
        WertCase{"OneDatedStep",
                 "1,10 ab 01.01.2019",
                 {{vor2013, 75}, {ab2013, 100}, {mitte.addDays(-1), 100}, {mitte, 110}, {ab2020, 110}},
                 ""},
        WertCase{"UndatedFirstThenDated",
                 "0,90; 1,40 AB 1.1.2019;",
                 {{vor2013, 90}, {mitte.addDays(-1), 90}, {mitte, 140}},
                 ""},
        WertCase{"NoAmount", "teuer", {}, "[geld] einsatz-reihe=teuer ist kein Betrag, %1"},
        WertCase{"Ambiguous",
                 "12.34",
                 {},
                 "[geld] einsatz-reihe=12.34 ist mehrdeutig (Punkt vor zwei Ziffern; Cent mit Komma: 12,34), %1"},
        WertCase{"Negative", "-1,00", {}, "[geld] einsatz-reihe=-1,00 ist negativ, %1"},
        WertCase{"BadAmountInADatedStep",
                 "1,00 ab 04.05.2013; 1.234 x ab 23.09.2020",
                 {},
                 "[geld] einsatz-reihe=1,00 ab 04.05.2013; 1.234 x ab 23.09.2020 hat \u201E1.234 x\u201C, das ist "
                 "kein Betrag, %1"},
        WertCase{"NoSuchDay",
                 "1,00 ab 31.02.2013",
                 {},
                 "[geld] einsatz-reihe=1,00 ab 31.02.2013 hat kein gültiges Datum (\u201E31.02.2013\u201C, erwartet "
                 "TT.MM.JJJJ), %1"},
        WertCase{"DaysNotAscending",
                 "1,20 ab 23.09.2020; 1,00 ab 04.05.2013",
                 {},
                 "[geld] einsatz-reihe=1,20 ab 23.09.2020; 1,00 ab 04.05.2013 hat die Daten nicht aufsteigend "
                 "(04.05.2013 nach 23.09.2020), %1"},
        WertCase{"UndatedAfterTheFirst",
                 "1,00 ab 04.05.2013; 1,20",
                 {},
                 "[geld] einsatz-reihe=1,00 ab 04.05.2013; 1,20 hat nach dem ersten Wert einen ohne \u201Eab "
                 "TT.MM.JJJJ\u201C, %1"}),
    [](const auto &info) { return std::string(info.param.name); });

// --- the totals --------------------------------------------------------------------------

// The drawings: two before the prize plan of 04.05.2013, and some on both sides of
// 01.01.2019 (a day of the own prices below) and 23.09.2020. The weekdays are written down,
// not computed.
struct Ziehungstag {
    QDate datum;
    // Compared with QDate's own weekday at the start of the totals test, so that a slip in this
    // table shows as such and not as a wrong total.
    bool mittwoch;
    geld::Cent quote7;                // 3 Richtige + Superzahl
    std::optional<geld::Cent> quote9; // given in the Quoten file; else the fixed one
};

const std::vector<Ziehungstag> &ziehungstage()
{
    // Keep the order by date with the two old drawings first: the test tells them by index below
    // 2. All quote7 amounts differ, so a drawing left out or taken for another changes the totals.
    // The 700 of the last drawing differs from the fixed 600 and from the own 550, which shows
    // that a given quota goes before either.
    static const std::vector<Ziehungstag> t = {
        {tag(27, 4, 2013), false, 1111, {}},  {tag(1, 5, 2013), true, 1212, {}},    {tag(4, 5, 2013), false, 2345, {}},
        {tag(8, 5, 2013), true, 2001, {}},    {tag(29, 12, 2018), false, 3003, {}}, {tag(2, 1, 2019), true, 3104, {}},
        {tag(16, 9, 2020), true, 1999, {}},   {tag(19, 9, 2020), false, 2100, {}},  {tag(23, 9, 2020), true, 2222, {}},
        {tag(26, 9, 2020), false, 2323, 700},
    };
    return t;
}

// Every ticket plays game A (class 7 on every drawing) and game B (class 9).
struct Schein {
    // Lines put into the ticket's section as they are. super6 and spielt say the same once more
    // for the reference, so the three must be changed together.
    const char *keys;
    bool super6;
    // Whether the ticket takes part in a drawing, decided without the program's own reading of the
    // keys.
    std::function<bool(const Ziehungstag &)> spielt;
};

const std::vector<Schein> &scheine()
{
    // The first ticket plays every drawing, which the class count at the end of the totals test
    // relies on. The last two end and begin around the change of 23.09.2020: one last plays on
    // 16.09.2020, the other first on 23.09.2020.
    static const std::vector<Schein> s = {
        {"", false, [](const Ziehungstag &) { return true; }},
        {"ziehungstage=mi\n", false, [](const Ziehungstag &t) { return t.mittwoch; }},
        {"ziehungstage=sa\nsuper6=ja\n", true, [](const Ziehungstag &t) { return !t.mittwoch; }},
        {"gueltig-ab=01.05.2013\n", false, [](const Ziehungstag &t) { return t.datum >= tag(1, 5, 2013); }},
        {"ziehungstage=mi\ngueltig-bis=22.09.2020\n", false,
         [](const Ziehungstag &t) { return t.mittwoch && t.datum <= tag(22, 9, 2020); }},
        {"gueltig-ab=20.09.2020\n", false, [](const Ziehungstag &t) { return t.datum >= tag(20, 9, 2020); }},
    };
    return s;
}

void dateienSchreiben()
{
    QByteArray src;
    // Against the drawn 1 2 3 10 20 30 the first game has three right numbers and the second has
    // two. The Losnummer ends in 0, the drawn Superzahl, which lifts them to classes 7 and 9. Each
    // game has six numbers and so costs one row per drawing.
    for (size_t i = 0; i < scheine().size(); ++i)
        src += "[schein-" + QByteArray::number(qsizetype(i + 1)) + "]\ntyp=normal\nname=s"
               + QByteArray::number(qsizetype(i + 1)) + "\nspiel-1=1 2 3 4 5 6\nspiel-2=1 2 40 41 42 43\n"
               + scheine()[i].keys + "losnummer=1234560\n";
    testfiles::writeBytes(QStringLiteral("t.src"), src);
    QByteArray arch = "[archiv1]\r\n";
    QByteArray quoten;
    for (const Ziehungstag &t : ziehungstage()) {
        // The same stamp names the drawing in the archive and its section in the Quoten file,
        // which is how the two are brought together.
        const QByteArray stempel = t.datum.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "-20:00:00";
        arch += "save-" + stempel + "= 1  2  3 10 20 30  0     0   0   0   0   0   0   0   0   0\r\n";
        quoten += "[" + stempel + "]\r\nq7=" + geld::betragWert(t.quote7).toLatin1() + "\r\n";
        // Without a q9 line the drawing falls back on the fixed amount, the price that depends on
        // the day.
        if (t.quote9)
            quoten += "q9=" + geld::betragWert(*t.quote9).toLatin1() + "\r\n";
    }
    testfiles::writeBytes(QStringLiteral("a.arch"), arch);
    testfiles::writeBytes(QStringLiteral("a.quoten"), quoten);
}

// What one ticket should have cost and won over all drawings, in cents.
struct Referenz {
    geld::Cent einsatz = 0;
    geld::Cent lotto = 0;
};

// The prices of a drawing as the table of the lottery gives them, or as the own [geld] of
// the second run sets them: einsatz-reihe=1,10 ab 01.01.2019; quote-gwkl9=5,50 ab 23.09.2020.
struct Preisstand {
    geld::Cent reihe;
    geld::Cent quote9;
};

Preisstand amtlich(const QDate &d)
{
    // No branch for days before 04.05.2013, although a row was cheaper then: referenz() leaves
    // those drawings out before it asks for a price.
    if (d < tag(23, 9, 2020))
        return {100, 500};
    return {120, 600};
}

Preisstand eigene(const QDate &d)
{
    // The two values change on different days, so there are three stretches: 100 and 500, then 110
    // and 500 from 01.01.2019, then 110 and 550 from 23.09.2020. A mix-up of the two dates would
    // show in the middle one.
    return {d < tag(1, 1, 2019) ? geld::Cent(100) : geld::Cent(110), d < tag(23, 9, 2020) ? geld::Cent(500) : 550};
}

// Works out the expected totals from the tables above alone, one entry per ticket in the order of
// scheine().
std::vector<Referenz> referenz(const std::function<Preisstand(const QDate &)> &preise)
{
    std::vector<Referenz> r(scheine().size());
    for (size_t i = 0; i < scheine().size(); ++i)
        for (const Ziehungstag &t : ziehungstage()) {
            // A drawing of the old prize plan adds neither stake nor winnings, even for a ticket
            // that plays it.
            if (!scheine()[i].spielt(t) || t.datum < tag(4, 5, 2013))
                continue;
            const Preisstand p = preise(t.datum);
            // Two games of one row each, plus 125 for Super 6 per drawing. With the built-in
            // prices the third ticket pays 325 on each of its three Saturdays from 04.05.2013 to
            // 19.09.2020 and 365 on 26.09.2020, together 1340.
            r[i].einsatz += 2 * p.reihe + (scheine()[i].super6 ? 125 : 0);
            // With the built-in prices the last ticket wins 2222 + 600 on 23.09.2020 and 2323 +
            // 700 on 26.09.2020, together 5845; with the own ones the 600 becomes 550 and the sum
            // 5795.
            r[i].lotto += t.quote7 + t.quote9.value_or(p.quote9);
        }
    return r;
}

struct Lauf {
    const char *name;
    QByteArray ini; // tessaro.ini; empty: none
    // Must give the prices that ini sets, since the reference knows nothing of the file.
    std::function<Preisstand(const QDate &)> preise;
};

void PrintTo(const Lauf &l, std::ostream *os) { *os << l.name; }

class PreisSummen : public ::testing::TestWithParam<Lauf> {};

TEST_P(PreisSummen, WindowAndCheckerTakeThePricesOfEachDrawingsDay)
{
    const Lauf &lauf = GetParam();
    QTemporaryDir dir;
    const Hier hier(dir.path());
    dateienSchreiben();
    // Written before either way of counting starts. The checker's arguments below name no prices,
    // so this file is what carries the own values to it.
    if (!lauf.ini.isEmpty())
        testfiles::writeBytes(QStringLiteral("tessaro.ini"), lauf.ini);
    for (const Ziehungstag &t : ziehungstage())
        ASSERT_EQ(t.datum.dayOfWeek() == Qt::Wednesday, t.mittwoch) << t.datum.toString().toStdString();
    const std::vector<Referenz> ref = referenz(lauf.preise);

    // The tickets and paths live in a state shared by the whole process, so it is emptied first;
    // otherwise an earlier test could leave its tickets in the totals.
    lotto::resetState();
    lotto::state().rundir = dir.path() + QLatin1Char('/');
    lotto::state().srcfile = QStringLiteral("t.src");
    Sammler sammler;
    ASSERT_TRUE(tickets::loadScheine(sammler));
    // Loading, packing and building follow in this order, as build() takes no arguments and works
    // from the tickets loaded before.
    tickets::packSpiele();
    engine::Pruefer pruefer;
    pruefer.build();
    const QStringList lines = archive::readArchivForCheck(QStringLiteral("a.arch")).lines;
    // One line per drawing is what lets the results per drawing be matched with ziehungstage() by
    // index further down.
    ASSERT_EQ(lines.size(), qsizetype(ziehungstage().size()));
    std::vector<int> alle(size_t(lines.size()));
    // Selects every archive line, 0 to 9, so that the window's totals cover the same drawings as
    // the checker's run.
    for (size_t i = 0; i < alle.size(); ++i)
        alle[i] = int(i);
    const geld::QuotenDatei quoten(QStringLiteral("a.quoten"));
    const geld::Preise preise = lauf.ini.isEmpty() ? geld::Preise()
                                                   : geld::preiseLesen(ui::IniFile(QStringLiteral("tessaro.ini")));
    const engine::ZeilenSummen z = engine::zeilenSummen(lines, alle, pruefer, &quoten, preise);

    QString out;
    QString err;
    {
        QTextStream o(&out);
        QTextStream e(&err);
        cli::run(QStringList{q("-s"), q("t.src"), q("--json"), q("--summe"), q("--quoten"), q("a.quoten"),
                             q("--archiv"), q("a.arch")},
                 o, e);
    }
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    // The totals are in the last JSON line of the output. Empty parts are skipped because a
    // closing line break would otherwise make the last part empty.
    const QJsonObject geld = QJsonDocument::fromJson(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).last().toUtf8())
                                 .object()[QLatin1String("geld")]
                                 .toObject();
    const QJsonArray json = geld[QLatin1String("scheine")].toArray();
    // Output that cannot be parsed gives an empty array and stops the test here, with the output
    // shown, before json is read by index.
    ASSERT_EQ(json.size(), qsizetype(ref.size())) << out.toStdString();

    ASSERT_EQ(z.geld.scheine.size(), ref.size());
    geld::Cent einsatz = 0;
    geld::Cent lotto = 0;
    for (size_t i = 0; i < ref.size(); ++i) {
        // Both ways of counting are held against the reference and not just against each other, so
        // an error they share is found as well.
        EXPECT_EQ(z.geld.scheine[i].einsatz, ref[i].einsatz) << "ticket " << i + 1;
        EXPECT_EQ(z.geld.scheine[i].lotto, ref[i].lotto) << "ticket " << i + 1;
        const QJsonObject o = json[qsizetype(i)].toObject();
        EXPECT_EQ(o[QLatin1String("einsatz")].toInteger(), ref[i].einsatz) << "checker, ticket " << i + 1;
        EXPECT_EQ(o[QLatin1String("lotto")].toInteger(), ref[i].lotto) << "checker, ticket " << i + 1;
        einsatz += ref[i].einsatz;
        lotto += ref[i].lotto;
    }
    EXPECT_EQ(z.geld.summe.einsatz, einsatz);
    EXPECT_EQ(z.geld.summe.lotto, lotto);
    // Counts all ten drawings, including the two that add no money.
    EXPECT_EQ(z.geld.summe.ziehungen, int(ziehungstage().size()));

    // The two drawings of the old plan: counted in the classes, not in euros, named once.
    EXPECT_EQ(z.geld.ohneEuro, 2);
    EXPECT_EQ(geld[QLatin1String("ohneEuro")].toInt(), 2);
    EXPECT_EQ(z.geld.ohneQuoten, 0) << "a drawing without euros has no Quoten to miss";
    ASSERT_EQ(z.jeZiehung.size(), ziehungstage().size());
    for (size_t i = 0; i < z.jeZiehung.size(); ++i) {
        EXPECT_EQ(z.jeZiehung[i].ohneEuro, i < 2) << i;
        if (i < 2) {
            // The sum stands for two checks: with no negative amounts it is 0 only if stake and
            // winnings both are.
            EXPECT_EQ(z.jeZiehung[i].alle.einsatz + z.jeZiehung[i].alle.gewinn(), 0) << i;
        }
    }
    // The first ticket has a class 7 win on every drawing, so the count is 10 and includes the two
    // drawings without euros.
    EXPECT_EQ(z.summen.auswertung.scheine[0][7], qint64(ziehungstage().size()));
    const QString tabelle = engine::geldTabelle(z.geld, pruefer);
    // The line is counted and not just looked for: two drawings of the old plan must still give a
    // single line.
    EXPECT_EQ(tabelle.count(q("vor dem 04.05.2013: anderer Gewinnplan, ohne Euro\n")), 1) << tabelle.toStdString();
    EXPECT_TRUE(tabelle.contains(q("(2 Ziehungen ohne Einsatz und Gewinn)"))) << tabelle.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreisSummen,
    ::testing::Values(Lauf{"BuiltInTable", {}, amtlich},
                      Lauf{"OwnDatedValues",
                           "[geld]\r\neinsatz-reihe=1,10 ab 01.01.2019\r\nquote-gwkl9=5,50 ab 23.09.2020\r\n", eigene}),
    [](const auto &info) { return std::string(info.param.name); });

// Without a drawing before 04.05.2013 the table says nothing of the old plan.
TEST(PreisSummen, NoLineWithoutADrawingOfTheOldPlan)
{
    engine::GeldSummen g;
    engine::Pruefer pruefer;
    // An empty evaluation leaves the date as the one thing that matters. 04.05.2013 is the first
    // day of the new plan, so nothing is noted.
    g.addieren(engine::Auswertung{}, pruefer, geld::ZiehungsQuoten{}, geld::Preise(), tag(4, 5, 2013));
    EXPECT_EQ(g.ohneEuro, 0);
    EXPECT_FALSE(engine::geldTabelle(g, pruefer).contains(q("Gewinnplan")));
    // Added to the same totals, which now hold one drawing of each plan; the text must use the
    // singular for the one without euros.
    g.addieren(engine::Auswertung{}, pruefer, geld::ZiehungsQuoten{}, geld::Preise(), tag(1, 5, 2013));
    EXPECT_TRUE(engine::geldTabelle(g, pruefer)
                    .contains(q("vor dem 04.05.2013: anderer Gewinnplan, ohne Euro\n"
                                "(1 Ziehung ohne Einsatz und Gewinn)\n")));
}

} // namespace
