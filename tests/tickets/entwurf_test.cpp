/*
 * Checks the ticket editor's file handling by writing tickets with Scheindatei and reading the
 * bytes back twice, once through Scheindatei and once through the program's own reader. Tests take
 * a ticket from a literal file or a small builder, change it, pass it to ersetzen or loeschen, and
 * compare the bytes, the reader's rows, or both. The fixture's temporary folder holds the files,
 * and the builders supply tickets for the parameterized round trips, the validation table and the
 * price table. Further tests cover failing saves, the winnings computed from a saved file, and a
 * long seeded run of random edits.
 */
#include "tickets/entwurf.h"

#include "../test_files.h"
#include "app/state.h"
#include "systems/engine.h"
#include "tickets/reader.h"
#include "tickets/sample.h"
#include "tickets/spiele.h"
#include "ui/errors.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

using tickets::Entwurf;
using tickets::EntwurfFehler;
using tickets::EntwurfSpiel;
using tickets::Scheindatei;
using Feld = tickets::EntwurfFehler::Feld;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Bytes as a string, so that a failure shows the lines.
std::string text(const QByteArray &bytes) { return bytes.toStdString(); }

// Cancels whatever the reader asks, so no test waits for a user. What went wrong is looked up
// afterwards in the findings.
class Stumm : public tickets::ReaderAnswers {
public:
    ui::Button answer(const tickets::Diagnostic &) override { return ui::Cancel; }
};

// The tickets as the program's reader reads the bytes from a file.
struct Gelesen {
    // Owns the reader's result. The pointers that scheine() and schein() hand out point into it,
    // so they are valid only while this object lives.
    std::unique_ptr<tickets::TicketRead> read;

    std::vector<const tickets::TScheindata *> scheine() const
    {
        std::vector<const tickets::TScheindata *> out;
        // The slots count from 1 to maxScheine inclusive. A slot whose typ is not positive holds
        // no ticket and is passed over.
        for (int t = 1; t <= tickets::maxScheine; ++t)
            if (read->Scheine[t].typ > 0)
                out.push_back(&read->Scheine[t]);
        return out;
    }
    const tickets::TScheindata *schein(int nummer) const
    {
        // Searches by the ticket's number, not by its slot, and gives nullptr if no ticket has
        // that number.
        for (const tickets::TScheindata *t : scheine())
            if (t->nummer == nummer)
                return t;
        return nullptr;
    }
    // "code K: numbers" of each accepted game row of ticket N, in the reader's order.
    QStringList spiele(int nummer) const
    {
        QStringList out;
        for (int i = 1; i <= read->spielAnz; ++i) {
            const tickets::TReihe &r = read->Spiele[i];
            // Spiele holds summary rows as well as game rows, for all tickets together, so both
            // the kind of row and the ticket number have to match.
            if (!r.isSpiel() || r.scheinNummer() != nummer)
                continue;
            // A code without facts gives a null pointer. The row is then still listed, with no
            // numbers behind the colon, so a comparison fails visibly instead of missing a row.
            const tickets::SystemFacts *f = tickets::factsOfCode(r.code());
            QStringList zahlen;
            for (int z = 1; f && z <= f->laenge; ++z)
                zahlen << QString::number(r.zahl(z));
            out << QStringLiteral("%1 %2: %3").arg(r.code()).arg(r.spielNummer()).arg(zahlen.join(u' '));
        }
        return out;
    }
    // The Losnummer of ticket N from its summary row.
    int losnummer(int nummer) const
    {
        for (int i = 1; i <= read->spielAnz; ++i) {
            const tickets::TReihe &r = read->Spiele[i];
            // In a summary row cell 25 holds the ticket number and cell 4 the Losnummer.
            if (r.isSumme() && r[25] == nummer)
                return r[4];
        }
        // No valid Losnummer is negative, so a ticket without a summary row fails the comparison
        // with the expected number.
        return -1;
    }
};

class EntwurfDatei : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with a folder that
    // could not be created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // Each call overwrites the same file in the fixture's folder. Some tests hold two results at
    // once, which works because a comparison uses what was read and not the file.
    Gelesen lesen(const QByteArray &bytes)
    {
        const QString file = path("gelesen.src");
        testfiles::writeBytes(file, bytes);
        Stumm stumm;
        Gelesen g;
        g.read = tickets::readScheinFile(stumm, file, nullptr, tickets::ScheinTable{});
        return g;
    }

    QTemporaryDir dir;
};

// Per game its code, K and numbers, in ascending order as the editor writes them, or as
// they stand (an Entwurf read from a file).
QStringList erwarteteSpiele(const Entwurf &e, bool sortiert)
{
    QStringList out;
    for (const EntwurfSpiel &g : e.spiele) {
        // A copy, because sorting must not change the order of the numbers in the caller's ticket.
        std::vector<int> zahlen = g.zahlen;
        if (sortiert)
            std::sort(zahlen.begin(), zahlen.end());
        QStringList t;
        for (int z : zahlen)
            t << QString::number(z);
        // A normal game has system 0 and the fixed code 6. Other games get their code from the
        // system index: index 1 gives 7 and index 2 gives 8, as the expected rows further down
        // show.
        const int code = g.system == 0 ? 6 : tickets::systemCode(g.system);
        out << QStringLiteral("%1 %2: %3").arg(code).arg(g.nummer).arg(t.join(u' '));
    }
    return out;
}

// Steps by two, so the numbers are distinct and ascending: folge(1, 6) gives 1 3 5 7 9 11. The
// last one is von + 2 * (anzahl - 1), which the caller has to keep at 49 or below.
std::vector<int> folge(int von, int anzahl)
{
    std::vector<int> out;
    for (int i = 0; i < anzahl; ++i)
        out.push_back(von + i * 2);
    return out;
}

// Game k starts at number k and has K = k, so no two games are alike. With 20 games the last one
// runs from 20 to 30, still within 49. Fields not set here keep their defaults.
Entwurf normal(int spiele)
{
    Entwurf e;
    e.name = s("Montag");
    e.losnummer = s("1234567");
    for (int k = 1; k <= spiele; ++k)
        e.spiele.push_back({0, folge(k, 6), k});
    return e;
}

// Takes system indexes, one per game, and numbers the games 1, 2, 3 across all systems. An empty
// list gives a system ticket without a game.
Entwurf systemSchein(std::vector<int> systeme)
{
    Entwurf e;
    e.system = true;
    e.name = s("System");
    e.losnummer = s("7654321");
    int k = 0;
    // The start is chosen so that each game ends at 48, whatever its length: 7 numbers run from 36
    // to 48, 12 numbers from 26 to 48. This works up to a length of 24, where the start is 2.
    for (int j : systeme)
        e.spiele.push_back({j, folge(49 - 2 * tickets::systemLaenge(j) + 1, tickets::systemLaenge(j)), ++k});
    return e;
}

// A file as a user keeps it: banner, comments, unknown keys and sections, odd spacing and
// case, a quoted name, a duplicate key, a switched-off game, CR LF.
const QByteArray handDatei = "#####\r\n"
                             "# Scheine der Familie\r\n"
                             "[geld]\r\n"
                             "gebuehr=0,50\r\n"
                             "\r\n"
                             "[schein-1]\r\n"
                             "typ=normal\r\n"
                             "Name = \"Papa\"\r\n"
                             "farbe=blau\r\n"
                             "spiel-1=1 2 3 4 5 6\r\n"
                             "  SPIEL-2 =   6  5  4 3 2 1   \r\n"
                             "#spiel-3=  7  8  9 10 11 12\r\n"
                             "spiel-2=  40 41 42 43 44 45\r\n"
                             "losnummer= 1234567\r\n"
                             "\r\n"
                             "# der Systemschein\r\n"
                             "[schein-3]\r\n"
                             "typ=system\r\n"
                             "name=Mama\r\n"
                             "spiel-1-vollsystem-6aus7=   1  2  3  4  5  6  7\r\n"
                             "; eine Notiz\r\n"
                             "spiel-1-vew-system-12=   1  2  3  4  5  6  7  8  9\r\n"
                             "losnummer=0000042\r\n"
                             "spiel77=JA\r\n"
                             "\r\n"
                             "[schein-4]\r\n"
                             "typ=normal\r\n"
                             "name=Kind\r\n"
                             "spiel-1=   7 14 21 28 35 42\r\n"
                             "losnummer= 7777777\r\n"
                             "ziehungstage=SA\r\n"
                             "\r\n"
                             "# Ende\r\n";

// The name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores, and no two cases may share one.
struct RundCase {
    std::string name;
    Entwurf e;
};

// Every ticket here has to be valid, because NewTicket also expects entwurfPruefen to find nothing
// in it.
std::vector<RundCase> rundCases()
{
    std::vector<RundCase> out;
    out.push_back({"normal_one_game", normal(1)});
    out.push_back({"normal_twenty_games", normal(20)});
    // One ticket for each system, so that each key the editor can write is also read back.
    // GoogleTest accepts no hyphen in a test name, hence the replacement.
    for (int j = 1; j <= tickets::systemCount; ++j) {
        out.push_back({tickets::systemKey(j).replace(u'-', u'_').toStdString(), systemSchein({j})});
    }
    out.push_back({"system_four_games", systemSchein({2, 9, 14, 8})});
    {
        Entwurf e = normal(2);
        e.spiel77 = true;
        e.super6 = true;
        // The reader's Losnummer is the plain number 12340, so lost zeros would show only in what
        // the editor reads back.
        e.losnummer = s("0012340");
        out.push_back({"lotteries_and_leading_zeros", e});
    }
    {
        Entwurf e = normal(1);
        e.ziehungstage = tickets::TScheindata::ziehungSa;
        e.gueltigAb = QDate(2024, 3, 2);
        e.gueltigBis = QDate(2024, 12, 28);
        out.push_back({"saturdays_in_a_period", e});
    }
    {
        Entwurf e = systemSchein({4});
        e.ziehungstage = tickets::TScheindata::ziehungMi;
        // Only the end of the period is set. The start stays null and must come back null.
        e.gueltigBis = QDate(2025, 1, 1);
        out.push_back({"wednesdays_until", e});
    }
    {
        Entwurf e = normal(1);
        // Blanks at the ends and quotes mean something in the file, where a quoted "Papa" is read
        // as Papa. This name has to come back with its blanks and quotes.
        e.name = s("  \"Oma's Glückszahlen\"  ");
        out.push_back({"name_with_blanks_and_quotes", e});
    }
    {
        Entwurf e = normal(1);
        // Written to the file as 1 3 8 17 22 49.
        e.spiele[0].zahlen = {49, 3, 17, 1, 22, 8};
        out.push_back({"numbers_in_any_order", e});
    }
    return out;
}

// Joins the fixture's folder and reader with the case parameter, so that each case runs through
// both tests below.
class EntwurfRoundTrip : public EntwurfDatei, public ::testing::WithParamInterface<RundCase> {};

// What the program's reader makes of ticket N of the bytes: the fields of e, and each game
// with its code, K and numbers.
void erwarteTicket(const Gelesen &g, int n, const Entwurf &e, const QByteArray &bytes, bool sortiert = true)
{
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(g.read->findings.empty()) << g.read->findings.front().text.toStdString() << "\n" << text(bytes);
    const tickets::TScheindata *t = g.schein(n);
    // Leaves only this helper, not the calling test, and keeps the lines below from using a null
    // pointer.
    ASSERT_NE(t, nullptr) << text(bytes);
    // The reader's typ is 1 for a normal ticket and 2 for a system ticket.
    EXPECT_EQ(t->typ, e.system ? 2 : 1);
    EXPECT_EQ(t->name, e.name);
    EXPECT_EQ(g.losnummer(n), e.losnummer.toInt());
    EXPECT_TRUE(t->losnummerGueltig);
    EXPECT_EQ(t->spiel77, e.spiel77);
    EXPECT_EQ(t->super6, e.super6);
    EXPECT_EQ(t->ziehungstage, e.ziehungstage);
    EXPECT_EQ(t->gueltigAb, e.gueltigAb);
    EXPECT_EQ(t->gueltigBis, e.gueltigBis);
    EXPECT_EQ(g.spiele(n), erwarteteSpiele(e, sortiert)) << text(bytes);
}

// A new ticket written into a file and read back by the program's reader gives the same
// ticket, and the editor reads back what it wrote, the numbers now ascending.
TEST_P(EntwurfRoundTrip, NewTicket)
{
    Entwurf e = GetParam().e;
    Scheindatei datei(QByteArray("# meine Scheine\r\n"));
    const int n = datei.ersetzen(e);
    ASSERT_EQ(n, 1);
    // The new ticket had no number when it was passed in. The file assigned one, and the ticket
    // read back carries it.
    e.nummer = n;
    const QByteArray bytes = datei.bytes();
    erwarteTicket(lesen(bytes), n, e, bytes);

    // The editor writes the numbers of a game in ascending order, so the expected ticket has to be
    // sorted before it is compared.
    for (EntwurfSpiel &spiel : e.spiele)
        std::sort(spiel.zahlen.begin(), spiel.zahlen.end());
    EXPECT_EQ(Scheindatei(bytes).schein(n), e);
    EXPECT_TRUE(tickets::entwurfPruefen(e).empty());
}

// The same ticket written over a ticket of a file as users keep it (rewritten in place,
// keys dropped and added): the reader gets it, and the other tickets as before.
TEST_P(EntwurfRoundTrip, OverAnExistingTicket)
{
    Entwurf e = GetParam().e;
    // The number decides what ersetzen does: with 1 it replaces that ticket instead of appending a
    // new one.
    e.nummer = 1;
    Scheindatei datei(handDatei);
    ASSERT_EQ(datei.ersetzen(e), 1);
    const QByteArray bytes = datei.bytes();
    const Gelesen g = lesen(bytes);
    erwarteTicket(g, 1, e, bytes);
    // The tickets of the untouched file are the reference for tickets 3 and 4, which the edit must
    // not affect.
    const Gelesen vorher = lesen(handDatei);
    for (int n : {3, 4}) {
        EXPECT_EQ(g.spiele(n), vorher.spiele(n));
        EXPECT_EQ(g.schein(n)->name, vorher.schein(n)->name);
    }
    // Everything from the comment above ticket 3 to the end of the file lies behind the edited
    // section and must be the same byte for byte.
    EXPECT_TRUE(bytes.endsWith(handDatei.mid(handDatei.indexOf("# der Systemschein"))));
}

INSTANTIATE_TEST_SUITE_P(Entwurf, EntwurfRoundTrip, ::testing::ValuesIn(rundCases()),
                         [](const auto &info) { return info.param.name; });

TEST_F(EntwurfDatei, UnchangedTicketsKeepEveryByte)
{
    Scheindatei datei(handDatei);
    const std::vector<Entwurf> alle = datei.scheine();
    // The numbers 1, 3 and 4 are in use. The gap at 2 does not end the list.
    ASSERT_EQ(alle.size(), 3u);
    // Each ticket is put back just as it was read. If ersetzen wrote all values anew, the quoted
    // name, the odd spacing and the duplicate key would change.
    for (const Entwurf &e : alle)
        EXPECT_EQ(datei.ersetzen(e), e.nummer);
    EXPECT_EQ(text(datei.bytes()), text(handDatei));
}

TEST_F(EntwurfDatei, ReadsTheTicketsAsTheReaderDoes)
{
    const Scheindatei datei(handDatei);
    const Entwurf papa = *datei.schein(1);
    EXPECT_EQ(papa.name, s("Papa"));
    // The first spiel-2 counts and the later one is ignored, the switched-off spiel-3 does not
    // appear, and the numbers stay in the order of the file.
    EXPECT_EQ(papa.spiele, (std::vector<EntwurfSpiel>{{0, {1, 2, 3, 4, 5, 6}, 1}, {0, {6, 5, 4, 3, 2, 1}, 2}}));
    const Entwurf mama = *datei.schein(3);
    EXPECT_TRUE(mama.system);
    EXPECT_EQ(mama.losnummer, s("0000042"));
    EXPECT_TRUE(mama.spiel77);
    // Both lines have K 1 but different systems. The system is part of the key, so they are two
    // games and not a duplicate.
    EXPECT_EQ(mama.spiele.size(), 2u);
    EXPECT_EQ(datei.schein(4)->ziehungstage, tickets::TScheindata::ziehungSa);
    // A number without a ticket gives an empty optional, and so does 0, which no ticket can have.
    EXPECT_FALSE(datei.schein(2).has_value());
    EXPECT_FALSE(datei.schein(0).has_value());
    EXPECT_EQ(datei.freieNummer(), 2);
}

// Changing one ticket rewrites only the lines of the values that changed, in place;
// every other line keeps its bytes.
TEST_F(EntwurfDatei, ChangedValuesAreRewrittenInPlace)
{
    Scheindatei datei(handDatei);
    Entwurf papa = *datei.schein(1);
    papa.name = s("Papa Bär");
    papa.spiele[1].zahlen = {9, 8, 7, 6, 5, 49};
    papa.spiel77 = true;
    datei.ersetzen(papa);

    QByteArray erwartet = handDatei;
    // The key keeps its spelling and the blank before the equals sign. The value behind it is
    // replaced as a whole, so the quotes go.
    erwartet.replace("Name = \"Papa\"\r\n", "Name =Papa Bär\r\n");
    // Written numbers follow a blank, each right-aligned in three columns, so 5 6 7 8 9 49 begins
    // with three blanks. The indent and the upper case of the key stay.
    erwartet.replace("  SPIEL-2 =   6  5  4 3 2 1   \r\n", "  SPIEL-2 =   5  6  7  8  9 49\r\n");
    // The ticket had no spiel77 line, so one is added behind its last key and before the blank
    // line that separates it from the next comment.
    erwartet.replace("losnummer= 1234567\r\n\r\n# der", "losnummer= 1234567\r\nspiel77=ja\r\n\r\n# der");
    EXPECT_EQ(text(datei.bytes()), text(erwartet));

    // The reader takes the rewritten first spiel-2, not the duplicate further down.
    const Gelesen g = lesen(datei.bytes());
    EXPECT_EQ(g.spiele(1), QStringList({s("6 1: 1 2 3 4 5 6"), s("6 2: 5 6 7 8 9 49")}));
    EXPECT_EQ(g.schein(1)->name, s("Papa Bär"));
    EXPECT_TRUE(g.schein(1)->spiel77);
}

TEST_F(EntwurfDatei, DroppedKeysGoWithTheirDuplicates)
{
    Scheindatei datei(handDatei);
    Entwurf papa = *datei.schein(1);
    papa.spiele.erase(papa.spiele.begin() + 1); // game 2: its duplicate must not come alive
    Entwurf kind = *datei.schein(4);
    kind.ziehungstage = tickets::TScheindata::ziehungMiSa;
    kind.gueltigAb = QDate(2025, 1, 4);
    datei.ersetzen(papa);
    datei.ersetzen(kind);

    QByteArray erwartet = handDatei;
    // Both spiel-2 lines have to go. If only the first were removed, the reader would take 40 41
    // 42 43 44 45 as game 2.
    erwartet.replace("  SPIEL-2 =   6  5  4 3 2 1   \r\n", "");
    erwartet.replace("spiel-2=  40 41 42 43 44 45\r\n", "");
    // An existing ziehungstage line is rewritten even though both days are the default. The new
    // date gets its own line behind it, written as day, month and year.
    erwartet.replace("ziehungstage=SA\r\n", "ziehungstage=mi,sa\r\ngueltig-ab=04.01.2025\r\n");
    EXPECT_EQ(text(datei.bytes()), text(erwartet));
    EXPECT_EQ(lesen(datei.bytes()).spiele(1), QStringList({s("6 1: 1 2 3 4 5 6")}));

    // Reads the ticket from the saved bytes, so the line added above must also be understood when
    // it comes from a file. Clearing the date then removes the line instead of leaving an empty
    // value.
    kind = *Scheindatei(datei.bytes()).schein(4);
    kind.gueltigAb = QDate();
    datei.ersetzen(kind);
    erwartet.replace("gueltig-ab=04.01.2025\r\n", "");
    EXPECT_EQ(text(datei.bytes()), text(erwartet));
}

// Values the reader cannot read show as their defaults. Untouched they stay; once the
// ticket is changed, it is saved as the form shows it and reads without a finding.
TEST_F(EntwurfDatei, UnreadableValuesAreSavedAsTheFormShowsThem)
{
    const QByteArray vorher = "[schein-1]\ntyp=normal\nname=a\nspiel-1=1 2 3 4 5 6 x\nspiel-2=7 8 9 10 11 12\n"
                              "losnummer=1234567\nspiel77=vielleicht\nziehungstage=fr\ngueltig-ab=32.01.2024\n";
    // Makes sure the sample really contains values the reader objects to. Otherwise the check for
    // no findings at the end would prove nothing.
    ASSERT_FALSE(lesen(vorher).read->findings.empty());
    Scheindatei datei(vorher);
    Entwurf e = *datei.schein(1);
    // The six numbers before the stray x are kept. The unknown day below falls back to both days,
    // and the impossible date to no date.
    EXPECT_EQ(e.spiele[0].zahlen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(e.spiel77);
    EXPECT_EQ(e.ziehungstage, tickets::TScheindata::ziehungMiSa);
    EXPECT_TRUE(e.gueltigAb.isNull());
    datei.ersetzen(e);
    // Showing defaults is not a change by itself: putting the ticket back as it was read leaves
    // even the unreadable lines alone.
    EXPECT_EQ(text(datei.bytes()), text(vorher));

    e.name = s("b");
    datei.ersetzen(e);
    // One changed name is enough to replace the unreadable values too. The readable spiel-2 keeps
    // its own spacing, spiel77 becomes an explicit nein, and the date line goes because the form
    // shows no date.
    EXPECT_EQ(text(datei.bytes()), text(QByteArray("[schein-1]\ntyp=normal\nname=b\nspiel-1=   1  2  3  4  5  6\n"
                                                   "spiel-2=7 8 9 10 11 12\nlosnummer=1234567\nspiel77=nein\n"
                                                   "ziehungstage=mi,sa\n")));
    EXPECT_TRUE(lesen(datei.bytes()).read->findings.empty());
}

// The sample file holds games with several systems in one K; renaming each ticket keeps
// every game row the reader builds.
TEST_F(EntwurfDatei, SampleTicketsKeepTheirGamesWhenRenamed)
{
    const QByteArray muster = (tickets::musterZeilen().join(s("\r\n")) + s("\r\n")).toUtf8();
    const Gelesen vorher = lesen(muster);
    Scheindatei datei(muster);
    for (Entwurf e : datei.scheine()) {
        e.name += s(" neu");
        datei.ersetzen(e);
    }
    const QByteArray bytes = datei.bytes();
    // With the added word taken out, the file must equal the sample, so nothing but the names
    // changed. This relies on the sample not containing " neu" itself. The copy is needed because
    // replace works in place.
    EXPECT_EQ(text(QByteArray(bytes).replace(" neu", "")), text(muster));
    const Gelesen nachher = lesen(bytes);
    EXPECT_TRUE(nachher.read->findings.empty());
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(nachher.spiele(n), vorher.spiele(n)) << n;
        EXPECT_EQ(nachher.schein(n)->name, vorher.schein(n)->name + s(" neu"));
    }
    EXPECT_EQ(vorher.spiele(3).size(), 9u) << "the eight VEW systems and a second VEW-System 12";
}

// A game whose system changes keeps its place; a new game goes after the last game.
TEST_F(EntwurfDatei, GamesKeepTheirKeysAndPlaces)
{
    Scheindatei datei(handDatei);
    Entwurf mama = *datei.schein(3);
    mama.spiele[0].system = 2; // 6 aus 7 -> 6 aus 8
    mama.spiele[0].zahlen = {1, 2, 3, 4, 5, 6, 7, 8};
    // K 0 leaves the choice to the file. It takes 2 here, not the 1 that the change to 6 aus 8 has
    // just given up for this system.
    mama.spiele.push_back({1, {11, 12, 13, 14, 15, 16, 17}, 0});
    datei.ersetzen(mama);

    QByteArray erwartet = handDatei;
    erwartet.replace("spiel-1-vollsystem-6aus7=   1  2  3  4  5  6  7\r\n",
                     "spiel-1-vollsystem-6aus8=   1  2  3  4  5  6  7  8\r\n");
    erwartet.replace("spiel-1-vew-system-12=   1  2  3  4  5  6  7  8  9\r\n",
                     "spiel-1-vew-system-12=   1  2  3  4  5  6  7  8  9\r\n"
                     "spiel-2-vollsystem-6aus7=  11 12 13 14 15 16 17\r\n");
    EXPECT_EQ(text(datei.bytes()), text(erwartet));
    // The codes are 8 for 6 aus 8, 1012 for VEW-System 12 and 7 for 6 aus 7. The rows follow the
    // order of the lines in the file.
    EXPECT_EQ(lesen(datei.bytes()).spiele(3),
              QStringList({s("8 1: 1 2 3 4 5 6 7 8"), s("1012 1: 1 2 3 4 5 6 7 8 9"), s("7 2: 11 12 13 14 15 16 17")}));
}

// From normal to system: the normal games go, and a system line the normal ticket had
// (ignored until now) must not come alive.
TEST_F(EntwurfDatei, ChangingTheTypDropsTheOtherKeys)
{
    // Line spiel-2-vew-system-12 has no effect while typ is normal, but it would become a second
    // game as soon as typ says system.
    const QByteArray vorher = "[schein-1]\ntyp=normal\nname=a\nspiel-1=1 2 3 4 5 6\n"
                              "spiel-2-vew-system-12=1 2 3 4 5 6 7 8 9\nlosnummer=1234567\n";
    Scheindatei datei(vorher);
    Entwurf e = *datei.schein(1);
    e.system = true;
    e.spiele = {{1, {1, 2, 3, 4, 5, 6, 7}, 1}};
    datei.ersetzen(e);
    // The new game takes the place of the old spiel-1 line, and the typ line is rewritten where it
    // stands.
    EXPECT_EQ(text(datei.bytes()),
              text(QByteArray("[schein-1]\ntyp=system\nname=a\nspiel-1-vollsystem-6aus7=   1  2  3  4  5  6  "
                              "7\nlosnummer=1234567\n")));
    EXPECT_EQ(lesen(datei.bytes()).spiele(1), QStringList({s("7 1: 1 2 3 4 5 6 7")}));
}

TEST_F(EntwurfDatei, NewTicketIsAppendedUnderTheFirstFreeNumber)
{
    Scheindatei datei(handDatei);
    Entwurf e = normal(1);
    e.spiele[0].nummer = 0;
    // Number 2 is the gap between tickets 1 and 3. The section still goes to the end of the file,
    // so the sections need not be in numerical order.
    EXPECT_EQ(datei.ersetzen(e), 2);
    const QByteArray bytes = datei.bytes();
    ASSERT_TRUE(bytes.startsWith(handDatei));
    // The file ends with a comment line, so a blank line is put in front of the new section.
    // Another blank line closes it.
    EXPECT_EQ(text(bytes.mid(handDatei.size())),
              text(QByteArray("\r\n[schein-2]\r\ntyp=normal\r\nname=Montag\r\nspiel-1=   1  3  5  7  9 11\r\n"
                              "losnummer= 1234567\r\n\r\n")));
    EXPECT_EQ(lesen(bytes).spiele(2), QStringList({s("6 1: 1 3 5 7 9 11")}));

    // A section without a valid typ holds its name: a new ticket there would not be read.
    Scheindatei mitLeerem(QByteArray("[schein-1]\nname=alt\n[SCHEIN-2]\ntyp=Normal"));
    // Number 1 is taken although its section has no typ, and number 2 although its name is in
    // capitals, so 3 is the first free one.
    EXPECT_EQ(mitLeerem.freieNummer(), 3);
    EXPECT_EQ(mitLeerem.ersetzen(e), 3);
    EXPECT_EQ(text(mitLeerem.bytes()),
              text(QByteArray("[schein-1]\nname=alt\n[SCHEIN-2]\ntyp=Normal\n\n[schein-3]\ntyp=normal\n"
                              "name=Montag\nspiel-1=   1  3  5  7  9 11\nlosnummer= 1234567\n\n")));

    QByteArray voll;
    for (int n = 1; n <= tickets::maxScheine; ++n)
        voll += QStringLiteral("[schein-%1]\n").arg(n).toLatin1();
    Scheindatei volle(voll);
    // With every number in use ersetzen returns 0 and leaves the file as it was. Sections without
    // any key are enough to use up the numbers.
    EXPECT_EQ(volle.ersetzen(e), 0);
    EXPECT_EQ(text(volle.bytes()), text(voll));
}

TEST_F(EntwurfDatei, DeletingRemovesTheSectionAndKeepsTheRest)
{
    Scheindatei datei(handDatei);
    datei.loeschen(3);
    QByteArray erwartet = handDatei;
    const qsizetype von = erwartet.indexOf("[schein-3]");
    // The 12 is the length of "spiel77=JA\r\n", so the removal runs from the header through the
    // last key. The note inside the section goes with it, while the comment above the header and
    // the blank line behind it stay.
    erwartet.remove(von, erwartet.indexOf("spiel77=JA\r\n") + 12 - von);
    EXPECT_EQ(text(datei.bytes()), text(erwartet));

    datei.loeschen(1);
    datei.loeschen(4);
    // Tickets 1 and 4 each stood between two blank lines, and only one of the two remains. The
    // section [geld] and all comments outside the tickets are untouched.
    EXPECT_EQ(text(datei.bytes()), text(QByteArray("#####\r\n# Scheine der Familie\r\n[geld]\r\ngebuehr=0,50\r\n\r\n"
                                                   "# der Systemschein\r\n\r\n# Ende\r\n")));
    EXPECT_TRUE(datei.scheine().empty());

    // A second section of the same name would be read once the first is gone.
    Scheindatei doppelt(QByteArray("[schein-1]\ntyp=normal\n[x]\n[schein-1]\ntyp=system\n"));
    // Both sections with the number go, although another section stands between them, and that one
    // stays.
    doppelt.loeschen(1);
    EXPECT_EQ(text(doppelt.bytes()), text(QByteArray("[x]\n")));
}

// New lines take the file's line end; a last line without one gets it when a line follows.
TEST_F(EntwurfDatei, LineEndsOfTheFileAreKept)
{
    // This file uses LF and has no line end after its last line. That line needs one first, or the
    // new key would be joined to the Losnummer.
    Scheindatei datei(QByteArray("[schein-1]\ntyp=normal\nname=a\nspiel-1=1 2 3 4 5 6\nlosnummer=1234567"));
    Entwurf e = *datei.schein(1);
    e.super6 = true;
    datei.ersetzen(e);
    EXPECT_EQ(datei.bytes(),
              QByteArray("[schein-1]\ntyp=normal\nname=a\nspiel-1=1 2 3 4 5 6\nlosnummer=1234567\nsuper6=ja\n"));

    // An empty file has no line end to follow, so the editor writes CR LF.
    Scheindatei leer;
    EXPECT_EQ(leer.ersetzen(normal(1)), 1);
    EXPECT_TRUE(leer.bytes().startsWith("[schein-1]\r\ntyp=normal\r\n"));
}

// A Windows-1252 file stays so while the text fits; a name beyond the code page turns
// the file into UTF-8, which the reader recognises, so no character is lost.
TEST_F(EntwurfDatei, EncodingOfTheFileIsKept)
{
    // The byte fc is ü in Windows-1252 and not valid UTF-8 in this place, so the encoding can be
    // told from the file.
    const QByteArray cp1252 =
        "[schein-1]\r\ntyp=normal\r\nname=M\xfcller\r\nspiel-1=1 2 3 4 5 6\r\nlosnummer=1234567\r\n";
    Scheindatei datei(cp1252);
    Entwurf e = *datei.schein(1);
    EXPECT_EQ(e.name, s("Müller"));
    e.losnummer = s("7654321");
    datei.ersetzen(e);
    // Only the Losnummer changes, with the blank the editor puts in front of it. The single byte
    // for ü must still be there.
    EXPECT_EQ(text(datei.bytes()), text(QByteArray(cp1252).replace("1234567", " 7654321")));

    // Windows-1252 has no Ł, so this name cannot be saved in the file's old encoding.
    e.name = s("Łukasz");
    datei.ersetzen(e);
    const Gelesen g = lesen(datei.bytes());
    EXPECT_EQ(g.schein(1)->name, s("Łukasz"));
    EXPECT_EQ(g.spiele(1), QStringList({s("6 1: 1 2 3 4 5 6")}));

    // The byte order mark has to stay in front of the first header, and that header must still be
    // recognised as a section.
    const QByteArray bom = "\xEF\xBB\xBF[schein-1]\ntyp=normal\nname=a\n";
    Scheindatei mitBom(bom);
    e = *mitBom.schein(1);
    e.name = s("b");
    mitBom.ersetzen(e);
    EXPECT_EQ(text(mitBom.bytes()), text(QByteArray("\xEF\xBB\xBF[schein-1]\ntyp=normal\nname=b\n")));
}

// One mistake, or one valid border case: aendern changes a valid ticket, and fehler lists exactly
// what entwurfPruefen must report, in that order. The number in an error is the game's position
// counted from 1, or 0 if no single game is meant.
struct FehlerCase {
    const char *name;
    std::function<void(Entwurf &)> aendern;
    std::vector<EntwurfFehler> fehler;
};

const std::vector<FehlerCase> fehlerCases = {
    {"valid", [](Entwurf &) {}, {}},
    {"name_empty", [](Entwurf &e) { e.name = s("  "); }, {{Feld::Name, 0, s("Name: fehlt")}}},
    {"name_two_lines", [](Entwurf &e) { e.name = s("a\nb"); }, {{Feld::Name, 0, s("Name: ohne Zeilenumbruch")}}},
    {"name_too_long",
     [](Entwurf &e) { e.name = QString(2048, u'x'); },
     {{Feld::Name, 0, s("Name: höchstens 2047 Zeichen")}}},
    {"losnummer_missing",
     [](Entwurf &e) { e.losnummer.clear(); },
     {{Feld::Losnummer, 0, s("Losnummer: 7 Ziffern nötig")}}},
    {"losnummer_six_digits",
     [](Entwurf &e) { e.losnummer = s("123456"); },
     {{Feld::Losnummer, 0, s("Losnummer: 7 Ziffern nötig")}}},
    {"losnummer_eight_digits",
     [](Entwurf &e) { e.losnummer = s("12345678"); },
     {{Feld::Losnummer, 0, s("Losnummer: 7 Ziffern nötig")}}},
    {"losnummer_blank_inside",
     [](Entwurf &e) { e.losnummer = s("123 456"); },
     {{Feld::Losnummer, 0, s("Losnummer: 7 Ziffern nötig")}}},
    {"losnummer_sign",
     [](Entwurf &e) { e.losnummer = s("-123456"); },
     {{Feld::Losnummer, 0, s("Losnummer: 7 Ziffern nötig")}}},
    {"no_drawing_day",
     [](Entwurf &e) { e.ziehungstage = 0; },
     {{Feld::Ziehungstage, 0, s("Ziehungstage: mindestens ein Tag nötig")}}},
    {"until_before_from",
     [](Entwurf &e) {
         // The end is one day before the start. The next case uses the same day twice, which is
         // valid because a period may be a single day.
         e.gueltigAb = QDate(2024, 5, 4);
         e.gueltigBis = QDate(2024, 5, 3);
     },
     {{Feld::Gueltigkeit, 0, s("Gültigkeit: gültig bis liegt vor gültig ab")}}},
    {"one_day",
     [](Entwurf &e) {
         e.gueltigAb = QDate(2024, 5, 4);
         e.gueltigBis = QDate(2024, 5, 4);
     },
     {}},
    {"day_beyond_four_digits",
     [](Entwurf &e) { e.gueltigAb = QDate(10000, 1, 1); },
     {{Feld::Gueltigkeit, 0, s("Gültigkeit: kein gültiges Datum")}}},
    {"no_game", [](Entwurf &e) { e.spiele.clear(); }, {{Feld::Spiel, 0, s("Spiele: mindestens ein Spiel nötig")}}},
    {"five_of_six",
     [](Entwurf &e) { e.spiele[1].zahlen.pop_back(); },
     {{Feld::Spiel, 2, s("Spiel 2: 5 von 6 Zahlen angekreuzt")}}},
    {"number_twice",
     [](Entwurf &e) { e.spiele[0].zahlen = {17, 2, 17, 4, 5, 6}; },
     {{Feld::Spiel, 1, s("Spiel 1: 17 doppelt")}}},
    {"out_of_range",
     [](Entwurf &e) { e.spiele[0].zahlen = {0, 2, 3, 4, 5, 50}; },
     {{Feld::Spiel, 1, s("Spiel 1: 0 liegt nicht zwischen 1 und 49")},
      {Feld::Spiel, 1, s("Spiel 1: 50 liegt nicht zwischen 1 und 49")}}},
    {"system_game_on_normal_ticket",
     [](Entwurf &e) { e.spiele[1].system = 1; },
     {{Feld::Spiel, 2, s("Spiel 2: ein Systemspiel gehört auf einen Systemschein")}}},
    {"twenty_one_games",
     [](Entwurf &e) { e = normal(21); },
     {{Feld::Spiel, 21, s("Spiel 21: höchstens 20 Spiele je Schein")}}},
    {"system_without_system",
     [](Entwurf &e) {
         e = systemSchein({3});
         e.spiele[0].system = 0;
     },
     {{Feld::Spiel, 1, s("Spiel 1: kein System gewählt")}}},
    {"system_wrong_count",
     [](Entwurf &e) {
         // System 11 takes 12 numbers, here 26 to 48 in steps of two. The added 1 is not among
         // them, so only the count is wrong and no duplicate is reported.
         e = systemSchein({11});
         e.spiele[0].zahlen.push_back(1);
     },
     {{Feld::Spiel, 1, s("Spiel 1: 13 von 12 Zahlen angekreuzt")}}},
    {"fifth_game_of_one_system",
     [](Entwurf &e) {
         // The first four games hold K 1 to 4 of the same system. The fifth asks the file for a
         // free K, and there is none left.
         e = systemSchein({1, 1, 1, 1, 1});
         e.spiele[4].nummer = 0;
     },
     {{Feld::Spiel, 5, s("Spiel 5: höchstens 4 Spiele mit Vollsystem 6 aus 7 je Schein")}}},
    {"same_key_twice",
     [](Entwurf &e) {
         // Both games would get the same key in the file. Their numbers are the same as well,
         // which is allowed and brings no error of its own.
         e = systemSchein({1, 1});
         e.spiele[1].nummer = 1;
     },
     {{Feld::Spiel, 2, s("Spiel 2: Spielnummer 1 doppelt")}}},
    {"several_fields",
     [](Entwurf &e) {
         // One mistake does not hide another: each field is reported, and game 1 gets both its
         // wrong count and its duplicate, the count first.
         e.name.clear();
         e.losnummer = s("12a4567");
         e.spiele[0].zahlen = {1, 1};
     },
     {{Feld::Name, 0, s("Name: fehlt")},
      {Feld::Losnummer, 0, s("Losnummer: 7 Ziffern nötig")},
      {Feld::Spiel, 1, s("Spiel 1: 2 von 6 Zahlen angekreuzt")},
      {Feld::Spiel, 1, s("Spiel 1: 1 doppelt")}}},
};

class EntwurfPruefen : public ::testing::TestWithParam<FehlerCase> {};

// Each case starts from a fresh ticket with three games. The lists are compared whole, so an extra
// message fails the test just as a missing one does.
TEST_P(EntwurfPruefen, NamesEachMistakeAtItsField)
{
    Entwurf e = normal(3);
    GetParam().aendern(e);
    EXPECT_EQ(tickets::entwurfPruefen(e), GetParam().fehler);
}

INSTANTIATE_TEST_SUITE_P(Entwurf, EntwurfPruefen, ::testing::ValuesIn(fehlerCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EntwurfZahlen, RowsStakeAndKind)
{
    // In cents: 120 for each row, 250 and 125 for the two additional lotteries, and 50 once per
    // ticket. The last value enters none of the stakes expected below.
    const geld::Einstellungen preise{120, 250, 125, 50, 600};
    struct Case {
        Entwurf e;
        qint64 reihen;
        geld::Cent einsatz;
        const char *art;
    };
    Entwurf lotterien = normal(3);
    lotterien.spiel77 = true;
    lotterien.super6 = true;
    Entwurf halb = normal(2);
    halb.spiele[1].zahlen.pop_back(); // an incomplete game plays nothing yet
    // A Vollsystem plays every choice of six from its numbers, so 6 aus 10 has 210 rows and costs
    // 210 * 120 + 50 = 25250. The ticket without a game still costs the 50. The description counts
    // incomplete games too: halb shows two games but plays one row.
    const std::vector<Case> cases = {
        {normal(1), 1, 120 + 50, "Normal, 1 Spiel"},
        {lotterien, 3, 3 * 120 + 250 + 125 + 50, "Normal, 3 Spiele"},
        {halb, 1, 120 + 50, "Normal, 2 Spiele"},
        {systemSchein({4}), 210, 210 * 120 + 50, "Vollsystem 6 aus 10"},
        {systemSchein({9, 11}), 12 + 22, 34 * 120 + 50, "VEW-System 12/22"},
        {systemSchein({1, 2, 1, 16}), 7 + 28 + 7 + 132, 174 * 120 + 50,
         "Vollsystem 6 aus 7/8, VEW-System 132, 4 Spiele"},
        {systemSchein({}), 0, 50, "System, ohne Spiel"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tickets::entwurfReihen(c.e), c.reihen) << c.art;
        EXPECT_EQ(tickets::entwurfEinsatz(c.e, preise), c.einsatz) << c.art;
        EXPECT_EQ(tickets::entwurfArt(c.e), s(c.art));
    }
}

// The checker counts a file the editor wrote exactly as the same tickets written by hand.
TEST_F(EntwurfDatei, CheckerCountsTheSavedFileAsTheHandWrittenOne)
{
    const QByteArray vonHand =
        "[schein-1]\r\ntyp=normal\r\nname=a\r\nspiel-1=3 9 17 22 31 44\r\n"
        "spiel-2=1 2 3 4 5 6\r\nlosnummer=1234567\r\n\r\n"
        "[schein-2]\r\ntyp=system\r\nname=b\r\nspiel-1-vollsystem-6aus9=3 9 17 22 31 44 45 46 47\r\n"
        "spiel-2-vew-system-22=1 3 5 9 17 22 23 24 31 40 44 48\r\nlosnummer=0000007\r\n"
        "spiel77=ja\r\n";
    Scheindatei datei;
    for (Entwurf e : Scheindatei(vonHand).scheine()) {
        // With number 0 each ticket is added as a new one, and its games get their K from the
        // file. Together with the reversed numbers, this makes the editor write everything itself.
        e.nummer = 0;
        for (EntwurfSpiel &spiel : e.spiele) {
            std::reverse(spiel.zahlen.begin(), spiel.zahlen.end());
            spiel.nummer = 0;
        }
        datei.ersetzen(e);
    }
    const QString gespeichert = path("gespeichert.src");
    datei.speichern(gespeichert);
    // The two files must differ in their bytes, or the comparison of the results below would say
    // nothing about the editor's way of writing.
    ASSERT_NE(testfiles::readBytes(gespeichert), vonHand);

    // Runs the whole way from a file to the winnings. The order matters: set the state, load the
    // tickets, pack the games, build the checker, and only then evaluate drawings.
    const auto zaehlen = [this](const QString &file) {
        // The state is shared by the whole program, so the second file must not be counted on top
        // of the first.
        lotto::resetState();
        lotto::state().rundir = dir.path() + QLatin1Char('/');
        lotto::state().srcfile = file;
        Stumm stumm;
        EXPECT_TRUE(tickets::loadScheine(stumm));
        tickets::packSpiele();
        engine::Pruefer pruefer;
        pruefer.build();
        std::vector<engine::Auswertung> out;
        // The first drawing is game 1 of the first ticket, and both system games contain all its
        // numbers. The second gives smaller hits, such as 1 3 9 17 40 in the VEW game. Both
        // Losnummern end in 7, the Superzahl set below.
        for (const std::array<int, 6> &zahlen : {std::array{3, 9, 17, 22, 31, 44}, std::array{1, 2, 3, 9, 17, 40}}) {
            engine::Ziehung z;
            z.zahlen = zahlen;
            z.superzahl = 7;
            out.push_back(pruefer.auswerten(z));
        }
        return out;
    };
    const QString hand = path("hand.src");
    testfiles::writeBytes(hand, vonHand);
    const std::vector<engine::Auswertung> erwartet = zaehlen(hand);
    const std::vector<engine::Auswertung> ergebnis = zaehlen(gespeichert);
    // Has to stop the test if the sizes differ, because the loop uses one index for both lists.
    ASSERT_EQ(ergebnis.size(), erwartet.size());
    for (size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(ergebnis[i].scheine, erwartet[i].scheine);
        EXPECT_EQ(ergebnis[i].arten, erwartet[i].arten);
        EXPECT_EQ(ergebnis[i].summe, erwartet[i].summe);
    }
    // Two files that win nothing would also agree, so at least one win in the two top classes is
    // required.
    EXPECT_GT(erwartet[0].summe[1] + erwartet[0].summe[2], 0) << "the first drawing hits six";
    // Leaves no tickets or paths behind in the shared state for tests that run later.
    lotto::resetState();
}

TEST_F(EntwurfDatei, LoadAndSave)
{
    // A file that does not exist counts as an empty one and is no error, so a user can start
    // without a file.
    EXPECT_TRUE(Scheindatei::laden(path("fehlt.src")).scheine().empty());
    const QString file = path("tessaro.src");
    testfiles::writeBytes(file, handDatei);
    Scheindatei datei = Scheindatei::laden(file);
    datei.loeschen(1);
    datei.speichern(file);
    EXPECT_EQ(testfiles::readBytes(file), datei.bytes());
    EXPECT_THROW(Scheindatei::laden(dir.path()), ui::IoError); // a folder is no file
}

// A write that fails raises and leaves the old file as it was.
TEST_F(EntwurfDatei, FailedSaveKeepsTheOldFile)
{
    const QString file = path("tessaro.src");
    testfiles::writeBytes(file, handDatei);
    Scheindatei datei = Scheindatei::laden(file);
    datei.loeschen(3);
    // Lets the save fail at each of its four steps in turn. The old content has to survive each
    // one, including the late failure when the new file should take the old one's place.
    for (ui::WriteStep step :
         {ui::WriteStep::Open, ui::WriteStep::Write, ui::WriteStep::Flush, ui::WriteStep::Commit}) {
        // Exists for one round of the loop only, so each round has just its own failing step.
        testfiles::ScopedWriteFault fault(step);
        EXPECT_THROW(datei.speichern(file), ui::IoError);
        EXPECT_EQ(testfiles::readBytes(file), handDatei);
    }
    // The test puts only this one file into the folder, so any other name in the list would be a
    // leftover of a failed save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({s("tessaro.src")})) << "no temporary file left";
}

TEST_F(EntwurfDatei, SaveIntoAReadOnlyFolderKeepsTheOldFile)
{
    // Root may write into the folder whatever its permissions say, so the save would succeed and
    // the test would fail for no reason.
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root";
    const QString sub = path("ro");
    ASSERT_TRUE(QDir().mkdir(sub));
    const QString file = sub + s("/tessaro.src");
    testfiles::writeBytes(file, handDatei);
    Scheindatei datei = Scheindatei::laden(file);
    datei.loeschen(1);
    // The file itself stays writable and only its folder is closed. The save must therefore raise
    // instead of writing straight over the old file.
    ASSERT_TRUE(QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_THROW(datei.speichern(file), ui::IoError);
    // Write permission has to come back before the test ends, or the temporary folder could not
    // remove the file inside it. The check above does not end the test when it fails, so this line
    // is reached.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(testfiles::readBytes(file), handDatei);
}

} // namespace

namespace {

// Random choices from a fixed seed, so a failing step comes back on the next run. The standard
// leaves the distribution and the shuffle to the library, so another standard library may produce
// other edits.
class Wuerfel {
public:
    explicit Wuerfel(unsigned seed) : m_rng(seed) {}
    int bis(int n) { return std::uniform_int_distribution<int>(0, n)(m_rng); } // 0..n
    // bis(99) gives 100 equally likely values, and vonHundert of them lie below the limit: ja(30)
    // is true for 0 to 29.
    bool ja(int vonHundert) { return bis(99) < vonHundert; }
    // Shuffles 1 to 49 and keeps the front, so the numbers are distinct, in range and in no order.
    // anzahl must not exceed 49.
    std::vector<int> zahlen(int anzahl)
    {
        std::vector<int> pool(49);
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), m_rng);
        pool.resize(size_t(anzahl));
        return pool;
    }

private:
    std::mt19937 m_rng;
};

// A game of a ticket of typ `system`, K left to the file.
EntwurfSpiel zufallsSpiel(Wuerfel &w, bool system)
{
    // System indexes start at 1, since 0 means a normal game. The sum therefore runs from 1 to
    // systemCount.
    const int j = system ? 1 + w.bis(tickets::systemCount - 1) : 0;
    return {j, w.zahlen(j == 0 ? 6 : tickets::systemLaenge(j)), 0};
}

// Changes some fields and games of e, so that it stays valid.
void zufallsAenderung(Wuerfel &w, Entwurf &e)
{
    // Names with characters that mean something in the file: blanks at the ends, quotes, an equals
    // sign, a section header, a comment sign. The index below goes up to 6, so it has to follow
    // the length of this list.
    static const char *namen[] = {"Oma", " Opa ", "\"zitiert\"", "Bär", "a=b", "[x]", "#kein Kommentar"};
    if (w.ja(30))
        e.name = s(namen[w.bis(6)]);
    // Pads with zeros to seven digits, so 42 becomes 0000042 and the Losnummer stays valid.
    if (w.ja(20))
        e.losnummer = QStringLiteral("%1").arg(w.bis(9999999), 7, 10, QLatin1Char('0'));
    if (w.ja(20))
        e.spiel77 = !e.spiel77;
    if (w.ja(20))
        e.super6 = !e.super6;
    // Gives 1 to 3 and never 0, because a ticket without a drawing day is invalid.
    if (w.ja(20))
        e.ziehungstage = 1 + w.bis(2);
    if (w.ja(20)) {
        // The latest possible start is 27 September 2022, 1000 days after the first date, and the
        // earliest end is 1 January 2023. So the end never lies before the start.
        e.gueltigAb = w.ja(50) ? QDate() : QDate(2020, 1, 1).addDays(w.bis(1000));
        e.gueltigBis = w.ja(50) ? QDate() : QDate(2023, 1, 1).addDays(w.bis(1000));
    }
    if (w.ja(15)) {
        e.system = !e.system;
        // Normal and system games may not share a ticket, so a change of kind replaces all the
        // games.
        for (EntwurfSpiel &spiel : e.spiele)
            spiel = zufallsSpiel(w, e.system);
    }
    if (!e.spiele.empty() && w.ja(30))
        e.spiele.erase(e.spiele.begin() + w.bis(int(e.spiele.size()) - 1));
    if (!e.spiele.empty() && w.ja(30)) {
        EntwurfSpiel &spiel = e.spiele[size_t(w.bis(int(e.spiele.size()) - 1))];
        const int nummer = spiel.nummer;
        spiel = zufallsSpiel(w, e.system);
        // A normal game always keeps its K here. A system game keeps it half the time and
        // otherwise gets K 0, so both a replaced key and a newly chosen one occur.
        if (!e.system || w.ja(50))
            spiel.nummer = nummer; // the same game, new numbers or a new system
    }
    const int hoechstens = e.system ? 6 : tickets::entwurfNormalSpiele;
    // An empty ticket gets one game without asking, because at least one is required. Each further
    // game comes with a chance of 30 in 100.
    while (int(e.spiele.size()) < hoechstens && (e.spiele.empty() || w.ja(30)))
        e.spiele.push_back(zufallsSpiel(w, e.system));
}

// The games as the reader sees them, whatever their K: system and numbers, ascending.
std::multiset<std::pair<int, std::vector<int>>> spielMenge(const Entwurf &e)
{
    // A multiset, so two equal games count as two. K is left out because games passed in with K 0
    // come back with the number the file chose.
    std::multiset<std::pair<int, std::vector<int>>> out;
    for (EntwurfSpiel spiel : e.spiele) {
        std::sort(spiel.zahlen.begin(), spiel.zahlen.end());
        out.insert({spiel.system, spiel.zahlen});
    }
    return out;
}

// Clears the whole list of games and not just their K, so that a comparison covers the other
// fields only. spielMenge compares the games.
Entwurf ohneSpielNummern(Entwurf e)
{
    e.spiele.clear();
    return e;
}

} // namespace

// Many edits, new tickets and deletions in a row on a file as users keep it: after each
// the reader reads every ticket as the editor shows it and finds nothing wrong, the
// changed ticket has what was asked for, saving an unchanged ticket moves no byte, and
// the lines around the tickets stay.
TEST_F(EntwurfDatei, ManyEditsInARowReadBackAsWritten)
{
    Wuerfel w(20270103);
    Scheindatei datei(handDatei);
    for (int schritt = 0; schritt < 300; ++schritt) {
        // The state before this step, used both to pick a ticket and to show that the other
        // tickets did not change.
        const std::vector<Entwurf> vorher = datei.scheine();
        Entwurf e;
        // Out of ten values, 0 deletes a ticket, 1 and 2 create one, and the rest change an
        // existing one. If the file has no ticket left, every value creates one.
        const int art = w.bis(9);
        if (art == 0 && !vorher.empty()) {
            const int n = vorher[size_t(w.bis(int(vorher.size()) - 1))].nummer;
            datei.loeschen(n);
            EXPECT_FALSE(datei.schein(n).has_value());
            continue;
        }
        if (art <= 2 || vorher.empty()) {
            // Starts without games. zufallsAenderung then adds at least one, matching the kind of
            // ticket chosen here.
            e = normal(0);
            e.system = w.ja(50);
        } else {
            e = vorher[size_t(w.bis(int(vorher.size()) - 1))];
        }
        zufallsAenderung(w, e);
        const std::vector<EntwurfFehler> fehler = tickets::entwurfPruefen(e);
        if (!fehler.empty()) {
            // Random games may exceed the four allowed for one system or repeat a key. Such a step
            // is skipped, but a mistake in another field would mean that the random change itself
            // is wrong.
            ASSERT_EQ(fehler.front().feld, Feld::Spiel) << fehler.front().text.toStdString(); // six of one system
            continue;
        }
        const int n = datei.ersetzen(e);
        // 0 would mean that the file has no free number left.
        ASSERT_GE(n, 1);
        const QByteArray bytes = datei.bytes();
        // Adds the number of the step to each failure below, which is needed to find the edit
        // among 300.
        SCOPED_TRACE(schritt);

        const Entwurf gespeichert = *datei.schein(n);
        e.nummer = n;
        EXPECT_EQ(ohneSpielNummern(gespeichert), ohneSpielNummern(e)) << text(bytes);
        EXPECT_EQ(spielMenge(gespeichert), spielMenge(e)) << text(bytes);

        const Gelesen g = lesen(bytes);
        ASSERT_TRUE(g.read->findings.empty()) << g.read->findings.front().text.toStdString() << "\n" << text(bytes);
        const std::vector<Entwurf> alle = datei.scheine();
        ASSERT_EQ(g.scheine().size(), alle.size());
        for (const Entwurf &t : alle) {
            // Compares the numbers in the order they stand in the file. Ticket 1 has 6 5 4 3 2 1
            // until it is edited, so a sorted expectation would not match.
            erwarteTicket(g, t.nummer, t, bytes, false);
            if (t.nummer != n) {
                // Tickets are matched by number, because a deleted or added ticket shifts the
                // positions in the list.
                const auto alt = std::find_if(vorher.begin(), vorher.end(),
                                              [&](const Entwurf &v) { return v.nummer == t.nummer; });
                ASSERT_NE(alt, vorher.end());
                EXPECT_EQ(t, *alt) << "another ticket changed";
            }
        }
        // Opens the saved bytes afresh and puts the changed ticket back as read. What the editor
        // wrote must count as unchanged when it reads it again.
        Scheindatei nochmal(bytes);
        nochmal.ersetzen(*nochmal.schein(n));
        EXPECT_EQ(nochmal.bytes(), bytes);
        // The parts of the file that belong to no ticket, before the first section and after the
        // last one of the starting file, must survive each edit.
        for (const char *zeile : {"# Scheine der Familie\r\n[geld]\r\ngebuehr=0,50\r\n", "\r\n# Ende\r\n"})
            EXPECT_TRUE(bytes.contains(zeile)) << zeile;
    }
}
