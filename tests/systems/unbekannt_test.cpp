// What the totals cannot know is named, never counted as a figure: a lottery played without
// the digits of a Losnummer, a game its window leaves out.

#include "../test_files.h"
#include "systems/summen.h"
#include "systems/tabellen.h"

#include "app/state.h"
#include "archive/archivfile.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"
#include "ui/inifile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The expected texts hold umlauts, so the literals go through fromUtf8; a Latin-1 conversion would
// split "ü" into two characters.
QString q(const char *text) { return QString::fromUtf8(text); }

// Answers each question of the reader with Cancel, so a run needs no dialog. summieren takes the
// findings from the read result, not from here.
class Sammler : public tickets::ReaderAnswers {
public:
    ui::Button answer(const tickets::Diagnostic &) override { return ui::Cancel; }
};

using Hier = testfiles::ImOrdner;

// Reads t.src, adds up a.arch with a.quoten: the totals and the findings of the reader.
struct Lauf {
    engine::ZeilenSummen z;
    std::vector<tickets::Diagnostic> befunde;
    QString tabelle;
};

// The caller must already hold a Hier on the same folder, since t.src, a.arch and a.quoten are
// opened by bare names. The steps hang on the global state: it is reset first, takes the tickets
// from the read result, has their games packed, and then Pruefer::build, which gets no argument,
// works on what is there.
Lauf summieren(const QString &ordner)
{
    Lauf l;
    lotto::resetState();
    lotto::state().rundir = ordner + QLatin1Char('/');
    lotto::state().srcfile = QStringLiteral("t.src");
    Sammler sammler;
    const auto read = tickets::readScheinFile(sammler, QStringLiteral("t.src"), nullptr, tickets::ScheinTable{});
    l.befunde = read->findings;
    tickets::takeScheine(*read);
    tickets::packSpiele();
    engine::Pruefer pruefer;
    pruefer.build();
    const QStringList lines = archive::readArchivForCheck(QStringLiteral("a.arch")).lines;
    std::vector<int> alle(size_t(lines.size()));
    for (size_t i = 0; i < alle.size(); ++i)
        alle[i] = int(i);
    const geld::QuotenDatei quoten(QStringLiteral("a.quoten"));
    l.z = engine::zeilenSummen(lines, alle, pruefer, &quoten, geld::Einstellungen{});
    l.tabelle = engine::geldTabelle(l.z.geld, pruefer);
    return l;
}

// The numbers lie between 40 and 46 while the tickets here tip 1 to 14, so no lotto row wins and
// money could come from the two number lotteries alone.
const QByteArray zweiZiehungen =
    "[archiv1]\r\n"
    "save-07.01.2026-20:00:00=40 41 42 43 44 45  1     0   0   0   0   0   0   0   0   0\r\n"
    "save-10.01.2026-20:00:00=40 41 42 43 44 46  1     0   0   0   0   0   0   0   0   0\r\n";
// All zeros: a Losnummer taken as 0 would win both jackpots.
const QByteArray nullQuoten = "[07.01.2026-20:00:00]\r\nspiel77=0000000\r\nsuper6=000000\r\n"
                              "[10.01.2026-20:00:00]\r\nspiel77=0000000\r\nsuper6=000000\r\n";

struct LosCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    const char *zeile; // the losnummer line; empty: none
    bool gueltig;
    const char *wert; // as the finding names it
};

// GoogleTest finds this through the argument's namespace and prints the case by name instead of
// dumping its bytes.
void PrintTo(const LosCase &c, std::ostream *os) { *os << c.name; }

class LotterieLosnummer : public ::testing::TestWithParam<LosCase> {};

// Each case plays one row and both lotteries in two drawings. A valid number must give no finding
// and a complete Bilanz; otherwise the stake still counts, the wins stay 0 and each lottery
// reports two drawings as unknown.
TEST_P(LotterieLosnummer, WithoutItsDigitsTheLotteryWinIsUnknownAndNamed)
{
    const LosCase &c = GetParam();
    QTemporaryDir dir;
    const Hier hier(dir.path());
    testfiles::writeBytes(QStringLiteral("t.src"), QByteArray("[schein-1]\ntyp=normal\nspiel-1=1 2 3 4 5 6\n"
                                                              "spiel77=ja\nsuper6=ja\n")
                                                       + c.zeile);
    testfiles::writeBytes(QStringLiteral("a.arch"), zweiZiehungen);
    testfiles::writeBytes(QStringLiteral("a.quoten"), nullQuoten);
    const Lauf l = summieren(dir.path());
    ASSERT_EQ(l.z.geld.scheine.size(), 1u);
    const geld::Bilanz &b = l.z.geld.scheine[0];
    // Two drawings at 120 + 250 + 125 = 495 cents give 990, with or without a usable number.
    EXPECT_EQ(b.einsatz, 2 * (120 + 250 + 125)) << "played, so paid";

    std::vector<tickets::Diagnostic> los;
    for (const tickets::Diagnostic &d : l.befunde)
        if (d.kind == tickets::Diagnostic::Kind::LotterieLos)
            los.push_back(d);
    if (c.gueltig) {
        EXPECT_TRUE(los.empty()) << los.front().text.toStdString();
        EXPECT_TRUE(b.vollstaendig());
        EXPECT_EQ(b.spiel77OhneLos + b.super6OhneLos, 0);
        return;
    }
    ASSERT_EQ(los.size(), 1u);
    EXPECT_EQ(los[0].text, q("readScheine: Spiel 77 und Super 6 bei Schein 1 ohne gültige Losnummer (") + q(c.wert)
                               + q("; erlaubt: bis zu 7 Ziffern), Gewinne unbekannt"));
    EXPECT_EQ(los[0].line, *c.zeile ? 6 : 0);
    EXPECT_EQ(b.spiel77, 0);
    EXPECT_EQ(b.super6, 0);
    EXPECT_EQ(b.spiel77OhneLos, 2);
    EXPECT_EQ(b.super6OhneLos, 2);
    EXPECT_FALSE(b.vollstaendig());
    EXPECT_TRUE(l.tabelle.contains(q("Spiel 77 ohne gültige Losnummer: 2 Ziehungen"))) << l.tabelle.toStdString();
    EXPECT_TRUE(l.tabelle.contains(q("Super 6 ohne gültige Losnummer: 2 Ziehungen"))) << l.tabelle.toStdString();
}

// Covers both sides of the limit of seven digits and the near misses: seven digits with a blank
// between them, or with a minus sign, are refused rather than cut down to their digits.
INSTANTIATE_TEST_SUITE_P(Table, LotterieLosnummer,
                         ::testing::Values(LosCase{"Seven", "losnummer=1234567\n", true, ""},
                                           // Shorter ones are padded with zeros, as the ticket shows them.
                                           LosCase{"SixPadded", "losnummer=123456\n", true, ""},
                                           LosCase{"Missing", "", false, "keine"},
                                           LosCase{"Letters", "losnummer=abc\n", false, "abc"},
                                           LosCase{"BlankInside", "losnummer=123 4567\n", false, "123 4567"},
                                           LosCase{"Negative", "losnummer=-1234567\n", false, "-1234567"},
                                           LosCase{"Eight", "losnummer=12345678\n", false, "12345678"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Two tickets without a drawing's Spiel 77 number: all tickets together, that is one drawing
// without it, not two.
TEST(OhneGezogeneZahl, CountsDrawingsForAllTickets)
{
    QTemporaryDir dir;
    const Hier hier(dir.path());
    testfiles::writeBytes(QStringLiteral("t.src"), "[schein-1]\ntyp=normal\nlosnummer=1234567\nspiel77=ja\n"
                                                   "spiel-1=1 2 3 4 5 6\n"
                                                   "[schein-2]\ntyp=normal\nlosnummer=7654321\nspiel77=ja\n"
                                                   "spiel-1=1 2 3 4 5 6\n");
    testfiles::writeBytes(QStringLiteral("a.arch"), zweiZiehungen);
    // Neither drawing gets a Spiel 77 number: the first section has just a class 9 amount, and
    // 10.01.2026 has no section.
    testfiles::writeBytes(QStringLiteral("a.quoten"), "[07.01.2026-20:00:00]\r\nq9=6,00\r\n");
    const Lauf l = summieren(dir.path());
    ASSERT_EQ(l.z.geld.scheine.size(), 2u);
    // Each ticket misses both drawings, 2 apiece. Adding the tickets up would give 4, yet the
    // total below must say 2, and each drawing taken alone 1.
    for (const geld::Bilanz &b : l.z.geld.scheine)
        EXPECT_EQ(b.spiel77OhneZahl, 2);
    ASSERT_EQ(l.z.jeZiehung.size(), 2u);
    for (const engine::ZeilenSummen::Ziehungsgeld &d : l.z.jeZiehung)
        EXPECT_EQ(geld::unbekanntText(d.alle), q("Spiel 77 ohne gezogene Zahl: 1 Ziehung"));
    EXPECT_EQ(geld::unbekanntText(l.z.geld.summe), q("Spiel 77 ohne gezogene Zahl: 2 Ziehungen"));
}

// Four Vollsystem 6 aus 14: the window holds three, the fourth is paid for and its win unknown.
TEST(AusgelassenesSpiel, IsPaidForAndItsWinMarked)
{
    QTemporaryDir dir;
    const Hier hier(dir.path());
    QByteArray src = "[schein-1]\ntyp=system\nlosnummer=1234567\n";
    // Each game has C(14,6) = 3003 rows, so the four make 12012 and the three that fit make 9009.
    for (int k = 1; k <= 4; ++k)
        src += "spiel-" + QByteArray::number(k) + "-vollsystem-6aus14=1 2 3 4 5 6 7 8 9 10 11 12 13 14\n";
    testfiles::writeBytes(QStringLiteral("t.src"), src);
    testfiles::writeBytes(QStringLiteral("a.arch"), zweiZiehungen);
    testfiles::writeBytes(QStringLiteral("a.quoten"), "[07.01.2026-20:00:00]\r\nq9=6,00\r\n");
    const Lauf l = summieren(dir.path());
    ASSERT_EQ(l.z.geld.scheine.size(), 1u);
    const geld::Bilanz &b = l.z.geld.scheine[0];
    // All four games are paid: 2 drawings of 12012 rows at 120 cents are 2882880 cents.
    EXPECT_EQ(b.einsatz, 2 * 4 * 3003 * 120);
    // One game is left out in two drawings; the figure counts the drawings.
    EXPECT_EQ(b.ausgelassen, 2);
    EXPECT_FALSE(b.vollstaendig());
    EXPECT_TRUE(l.tabelle.contains(q("Spiele nicht ausgewertet (zu viele Reihen für ihr Fenster): 2 Ziehungen")))
        << l.tabelle.toStdString();
    // No number hits: the lotto column is 0,00 and still marked, as is every total after it.
    const QStringList zeilen = l.tabelle.split(QLatin1Char('\n'));
    ASSERT_GE(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[2].contains(q("0,00*"))) << zeilen[2].toStdString();
}

// A value of [geld] that is passed over is named with its line and the value that counts.
TEST(GeldBefunde, NameEachValuePassedOverWithItsLine)
{
    QTemporaryDir dir;
    const Hier hier(dir.path());
    testfiles::writeBytes(QStringLiteral("g.ini"), "[show]\r\ndetails=1\r\n[geld]\r\neinsatz-reihe=1,30\r\n"
                                                   "gebuehr=1,234\r\neinsatz-spiel77=teuer\r\n"
                                                   "einsatz-super6=-1,25\r\nquote-gwkl9=5\r\n");
    const ui::IniFile ini(QStringLiteral("g.ini"));
    const std::vector<geld::EinstellungBefund> befunde = geld::einstellungenBefunde(ini);
    ASSERT_EQ(befunde.size(), 3u);
    EXPECT_EQ(befunde[0].key, q("einsatz-spiel77"));
    EXPECT_EQ(befunde[0].line, 6);
    EXPECT_EQ(befunde[0].text, q("[geld] einsatz-spiel77=teuer ist kein Betrag, es gilt 2,50"));
    EXPECT_EQ(befunde[1].line, 7);
    EXPECT_EQ(befunde[1].text, q("[geld] einsatz-super6=-1,25 ist negativ, es gilt 1,25"));
    EXPECT_EQ(befunde[2].line, 5);
    EXPECT_EQ(befunde[2].text, q("[geld] gebuehr=1,234 ist kein Betrag, es gilt 0,00"));
    // What is read is unchanged: a value passed over keeps the default.
    EXPECT_EQ(geld::einstellungenLesen(ini), (geld::Einstellungen{130, 250, 125, 0, 500}));
}

// Absurd prices and Quoten: every sum is held at its bound and named, never wrapped.
TEST(GeldUeberlauf, SumsAreHeldAndNamed)
{
    geld::Einstellungen e;
    // Both products leave 64 bits: 12012 rows at 2^60 come to about 2^73, and 1000 hits at 2^55 to
    // about 2^65.
    e.proReihe = geld::Cent(1) << 60;
    e.quote9 = geld::Cent(1) << 55;
    geld::Klassen counts{};
    counts[9] = 1000;
    const geld::Bilanz b = geld::ziehungsBilanz({4 * 3003, false, false, 1234567}, counts, {}, e);
    EXPECT_TRUE(b.ueberlauf);
    EXPECT_EQ(b.einsatz, geld::grenze);
    EXPECT_EQ(b.lotto, geld::grenze);
    EXPECT_FALSE(b.vollstaendig());
    geld::Bilanz summe;
    for (int i = 0; i < 5; ++i)
        summe.addieren(b);
    EXPECT_EQ(summe.einsatz, geld::grenze);
    // Stake and winnings sit at the same bound, so their difference is 0 and says nothing about
    // the real balance; the overflow text has to.
    EXPECT_EQ(summe.saldo(), 0);
    EXPECT_TRUE(geld::unbekanntText(summe).contains(q("nicht weiter gerechnet")))
        << geld::unbekanntText(summe).toStdString();

    // Real figures stay exact.
    const geld::Bilanz klein = geld::ziehungsBilanz({7, true, true, 1234567}, counts, {}, geld::Einstellungen{});
    // No Quoten are passed, so the 1000 hits in class 9 are paid from the setting of 6,00, which
    // makes 600000 cents. The stake is 840 + 250 + 125 = 1215.
    EXPECT_FALSE(klein.ueberlauf);
    EXPECT_EQ(klein.einsatz, 7 * 120 + 250 + 125);
    EXPECT_EQ(klein.lotto, 1000 * 600);
}

} // namespace
