// Money in cents: amounts as users type them, the end-digit lotteries Spiel 77 and Super 6,
// stakes, winnings with and without Quoten, and the Quoten file.

#include "../test_files.h"
#include "geld/geld.h"
#include "geld/quoten.h"

#include "ui/errors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using geld::Cent;
using geld::Zusatz;

// Decodes the literal as UTF-8, so that "€" and the umlauts arrive as single characters on both
// sides of a comparison.
QString q(const char *text) { return QString::fromUtf8(text); }

TEST(Betrag, ReadsWhatUsersType)
{
    struct Case {
        const char *text;
        std::optional<Cent> cent;
    };
    // The number of digits behind a lone dot decides its meaning. Three make it a grouping dot, so
    // "1.234" is 1234 € or 123400 cents; one makes it a decimal point, so "1.2" is 120 cents; two
    // are refused as ambiguous. A comma takes one or two decimals, and in front of it the dots
    // must group by three, which is why "1.2345,00" fails. The row of thirteen nines is refused
    // for its size, not its form.
    const Case cases[] = {
        {"1,20", 120},
        {"1.20", std::nullopt},
        {"1.2", 120},
        {"1234,56", 123456},
        {"1.234,56", 123456},
        {"1.234.567,80", 123456780},
        {"1.234", 123400},
        {"1234", 123400},
        {"6", 600},
        {" 6,00 € ", 600},
        {"6 EUR", 600},
        {"-2,50", -250},
        {"0,5", 50},
        {",50", 50},
        {"1 234,56", 123456},
        {"+3", 300},
        {"17.777.700", 1777770000},
        {"", std::nullopt},
        {"€", std::nullopt},
        {"abc", std::nullopt},
        {"1,234", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12,", std::nullopt},
        {"12.", std::nullopt},
        {"1.23.456", std::nullopt},
        {"12.3456", std::nullopt},
        {"1.2345,00", std::nullopt},
        {"1e5", std::nullopt},
        {"9999999999999", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(geld::betragLesen(q(c.text)), c.cent) << c.text;
}

// Why an amount is refused: "12.34" could be 12,34 € or a slip in "1.234".
TEST(Betrag, NamesTheAmbiguousDot)
{
    // The reason repeats the user's text with the dot turned into a comma, and keeps sign and
    // currency: "-0.50 €" is offered back as "-0,50 €".
    EXPECT_EQ(geld::betragGrund(q("12.34")), q("ist mehrdeutig (Punkt vor zwei Ziffern; Cent mit Komma: 12,34)"));
    EXPECT_EQ(geld::betragGrund(q("-0.50 €")), q("ist mehrdeutig (Punkt vor zwei Ziffern; Cent mit Komma: -0,50 €)"));
    // "1.23.45" also ends in a dot and two digits, but its second dot rules out a decimal point,
    // so it is no amount at all rather than an ambiguous one.
    for (const char *text : {"abc", "1,234", "12.", "1.23.45"})
        EXPECT_EQ(geld::betragGrund(q(text)), q("ist kein Betrag")) << text;
}

// Where a "." is the decimal point (a ',' CSV file): at most two decimals, no grouping.
TEST(Betrag, ReadsADecimalPoint)
{
    struct Case {
        const char *text;
        std::optional<Cent> cent;
        const char *grund;
    };
    // The same text can mean something else here than in betragLesen: "12.34" is 1234 cents
    // instead of ambiguous, and "1.234" is refused instead of being 1234 €. Once a comma gives the
    // decimals, dots group again, as in "1.234,56".
    const Case cases[] = {
        {"10693.40", 1069340, ""},
        {"12.34", 1234, ""},
        {"0.5", 50, ""},
        {".5", 50, ""},
        {"6", 600, ""},
        {"6 €", 600, ""},
        {"-2.50", -250, ""},
        {"1234567,80", 123456780, ""}, // a quoted German amount
        {"1.234,56", 123456, ""},
        {"1.234", std::nullopt, "hat mehr als zwei Nachkommastellen (der Punkt ist hier das Dezimalzeichen)"},
        {"1.234.567", std::nullopt, "hat mehr als zwei Nachkommastellen (der Punkt ist hier das Dezimalzeichen)"},
        {"1,234", std::nullopt, "ist kein Betrag"},
        {"abc", std::nullopt, "ist kein Betrag"},
        {"", std::nullopt, "ist kein Betrag"},
        {".", std::nullopt, "ist kein Betrag"},
        {"1e5", std::nullopt, "ist kein Betrag"},
    };
    for (const Case &c : cases) {
        // Declared anew for each row, so a reason left by a refused row cannot show up in a later
        // row that expects none.
        QString grund;
        EXPECT_EQ(geld::betragMitPunktLesen(q(c.text), &grund), c.cent) << c.text;
        EXPECT_EQ(grund, q(c.grund)) << c.text;
    }
}

TEST(Betrag, WritesGermanAmountsThatReadBack)
{
    struct Case {
        Cent cent;
        const char *text;
        const char *wert;
    };
    // betragText groups the thousands and adds the currency, betragWert does neither: 100000 cents
    // become "1.000,00 €" and "1000,00". The row -705 guards the sign, since -705 / 100 is -7 but
    // -705 % 100 is -5, and the minus must appear once, in front.
    const Case cases[] = {
        {0, "0,00 €", "0,00"},
        {5, "0,05 €", "0,05"},
        {120, "1,20 €", "1,20"},
        {100000, "1.000,00 €", "1000,00"},
        {1777770000, "17.777.700,00 €", "17777700,00"},
        {-705, "-7,05 €", "-7,05"},
        {-100000, "-1.000,00 €", "-1000,00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(geld::betragText(c.cent), q(c.text));
        EXPECT_EQ(geld::betragWert(c.cent), q(c.wert));
        // Both written forms have to come back through betragLesen as the same number of cents,
        // negative amounts included.
        EXPECT_EQ(geld::betragLesen(geld::betragWert(c.cent)), c.cent);
        EXPECT_EQ(geld::betragLesen(geld::betragText(c.cent)), c.cent);
    }
}

// Both lotteries compare the Losnummer's last digits with the drawn number from the right;
// the first digit that differs ends the match, whatever matches before it.
TEST(EndZiffern, LosnummerAgainstTheDrawnNumber)
{
    // The Losnummer is a number and has lost its leading zeros, while the drawn number is text and
    // still has them. The Losnummer therefore has to be filled up to the length of the lottery
    // before comparing: 12345 counts as 0012345 for Spiel 77 and as 012345 for Super 6.
    struct Case {
        int losnummer;
        const char *gezogen;
        Zusatz art;
        int treffer;
    };
    const Case cases[] = {
        {1234567, "1234567", Zusatz::Spiel77, 7},
        {1234567, "0234567", Zusatz::Spiel77, 6},
        {1234567, "9999967", Zusatz::Spiel77, 2},
        {1234567, "1234560", Zusatz::Spiel77, 0}, // all but the last: only in front
        {1234567, "7654321", Zusatz::Spiel77, 0},
        {12345, "0012345", Zusatz::Spiel77, 7}, // leading zeros of the Losnummer count
        {12345, "1012345", Zusatz::Spiel77, 6},
        {0, "0000000", Zusatz::Spiel77, 7},       // no Losnummer: seven zeros
        {7777777, "7777777", Zusatz::Spiel77, 7}, // all digits equal
        {7777777, "7777770", Zusatz::Spiel77, 0},
        {7777777, "0777777", Zusatz::Spiel77, 6},
        {123456789, "3456789", Zusatz::Spiel77, 7}, // a longer number: its last seven
        {1234567, "234567", Zusatz::Super6, 6},
        {1234567, "934567", Zusatz::Super6, 5},
        {1234567, "234560", Zusatz::Super6, 0},
        {1234567, "000007", Zusatz::Super6, 1},
        {12345, "012345", Zusatz::Super6, 6},
        {1666666, "666666", Zusatz::Super6, 6},
        {1666666, "666665", Zusatz::Super6, 0},
        {1234567, "12345", Zusatz::Super6, 0}, // no number of Super 6
        {1234567, "123456a", Zusatz::Spiel77, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(geld::endTreffer(c.art, c.losnummer, q(c.gezogen)), c.treffer) << c.losnummer << " " << c.gezogen;
}

TEST(EndZiffern, ClassesAndPrizesOfBothTables)
{
    // The class runs against the matched digits: 8 minus the matches for Spiel 77, 7 minus the
    // matches for Super 6. No match needs its own case, because 7 - 0 would name a class 7 where
    // 0, no win, is expected.
    EXPECT_EQ(geld::zusatzKlasse(Zusatz::Spiel77, 7), 1);
    EXPECT_EQ(geld::zusatzKlasse(Zusatz::Spiel77, 1), 7);
    EXPECT_EQ(geld::zusatzKlasse(Zusatz::Super6, 6), 1);
    EXPECT_EQ(geld::zusatzKlasse(Zusatz::Super6, 1), 6);
    EXPECT_EQ(geld::zusatzKlasse(Zusatz::Super6, 0), 0);
    // Both prize tables are indexed by the number of matching end digits, not by class, and hold
    // cents. Index 0 is no win; two digits of Spiel 77 pay s77[2] = 1700, which is 17,00 €.
    const Cent s77[] = {0, 500, 1700, 7700, 77700, 777700, 7777700, 17777700};
    const Cent s6[] = {0, 250, 600, 6600, 66600, 666600, 10000000};
    for (int n = 0; n <= 7; ++n)
        EXPECT_EQ(geld::spiel77Gewinne[size_t(n)], s77[n]);
    for (int n = 0; n <= 6; ++n)
        EXPECT_EQ(geld::super6Gewinne[size_t(n)], s6[n]);
}

TEST(EndZiffern, DrawnNumbersAreReadWithTheirLeadingZeros)
{
    // The result stays text because a number would drop the leading zeros. Blanks are removed
    // before the length is checked, and the length must fit exactly, seven digits or six.
    // "-123456" has seven characters and is still refused, so the length alone is not enough.
    EXPECT_EQ(geld::zusatzZahlLesen(Zusatz::Spiel77, q("0012345")), q("0012345"));
    EXPECT_EQ(geld::zusatzZahlLesen(Zusatz::Spiel77, q(" 001 2345 ")), q("0012345"));
    EXPECT_EQ(geld::zusatzZahlLesen(Zusatz::Super6, q("012345")), q("012345"));
    EXPECT_EQ(geld::zusatzZahlLesen(Zusatz::Super6, q("12345")), std::nullopt);
    EXPECT_EQ(geld::zusatzZahlLesen(Zusatz::Spiel77, q("12345678")), std::nullopt);
    EXPECT_EQ(geld::zusatzZahlLesen(Zusatz::Spiel77, q("-123456")), std::nullopt);
}

TEST(Einsatz, RowsLotteriesAndFee)
{
    const geld::Einstellungen heute;
    // The stake's fields are rows, Spiel 77, Super 6 and Losnummer. The default settings charge
    // 120 cents a row and no fee.
    EXPECT_EQ(geld::einsatz({1, false, false, 0}, heute), 120);
    EXPECT_EQ(geld::einsatz({12, true, true, 0}, heute), 12 * 120 + 250 + 125);
    // A ticket without rows still pays for the lottery played on it.
    EXPECT_EQ(geld::einsatz({0, true, false, 0}, heute), 250);
    const geld::Einstellungen teuer{130, 300, 150, 50, 600};
    // The fee of 50 is added once per ticket, not per row: 390390 + 300 + 150 + 50 = 390890. The
    // fifth setting, 600, has no part in a stake.
    EXPECT_EQ(geld::einsatz({3003, true, true, 0}, teuer), 3003 * 130 + 300 + 150 + 50);
}

// Builds the row counts per winning class from pairs of class and count. Classes not named stay 0;
// a class named twice keeps its last count, as the counts are assigned and not added. The class
// serves as index without a check here.
geld::Klassen klassen(std::initializer_list<std::pair<int, int>> rows)
{
    geld::Klassen k{};
    for (auto [c, n] : rows)
        k[size_t(c)] = n;
    return k;
}

// Rows × Quote where the Quote is known; the rest is counted beside the amount, never as 0 €.
TEST(Gewinn, WithAndWithoutQuoten)
{
    const geld::Einstellungen e;
    const geld::ScheinEinsatz schein{28, false, false, 1234567};

    geld::ZiehungsQuoten keine;
    // Classes 10 and 11 lie beyond the prizes: their 14 rows neither pay nor count as lacking a
    // Quote, so the balance is complete. It comes to 1200 - 3360 = -2160 cents.
    geld::Bilanz b = geld::ziehungsBilanz(schein, klassen({{9, 2}, {10, 5}, {11, 9}}), keine, e);
    EXPECT_EQ(b.einsatz, 28 * 120);
    EXPECT_EQ(b.lotto, 2 * 600) << "class 9 has its fixed Quote";
    EXPECT_TRUE(b.vollstaendig());
    EXPECT_EQ(b.saldo(), 1200 - 3360);

    // One balance can be part known, part open: class 9 still pays its 600 while the rows of
    // classes 4 and 6 wait in ohneQuote, and vollstaendig turns false.
    b = geld::ziehungsBilanz(schein, klassen({{4, 1}, {6, 3}, {9, 1}}), keine, e);
    EXPECT_EQ(b.lotto, 600);
    EXPECT_EQ(b.ohneQuote[4], 1);
    EXPECT_EQ(b.ohneQuote[6], 3);
    EXPECT_FALSE(b.vollstaendig());
    EXPECT_EQ(geld::unbekanntText(b), q("ohne Quote: Gwkl 4 (1 Reihe), Gwkl 6 (3 Reihen)"));

    geld::ZiehungsQuoten quoten;
    quoten.quote[4] = 345670;
    quoten.quote[6] = 5430;
    quoten.quote[9] = 500; // a Quote of the drawing beats the setting
    b = geld::ziehungsBilanz(schein, klassen({{4, 1}, {6, 3}, {9, 1}}), quoten, e);
    // 345670 + 16290 + 500 = 362460 cents; with a Quote for each class won, nothing is left to
    // report as unknown.
    EXPECT_EQ(b.lotto, 345670 + 3 * 5430 + 500);
    EXPECT_TRUE(b.vollstaendig());
    EXPECT_EQ(geld::unbekanntText(b), QString());
}

TEST(Gewinn, Spiel77AndSuper6)
{
    const geld::Einstellungen e;
    geld::ZiehungsQuoten q77;
    q77.spiel77 = q("9934567");
    q77.super6 = q("000067");
    // Compared from the right, 1234567 and 9934567 agree in 7, 6, 5, 4, 3 and part at 2 against 9:
    // five digits, class 8 - 5 = 3. Super 6 takes the last six, 234567 against 000067, and stops
    // after two: class 7 - 2 = 5. The empty class counts keep Lotto winnings out of it.
    const geld::Bilanz b = geld::ziehungsBilanz({1, true, true, 1234567}, {}, q77, e);
    EXPECT_EQ(b.einsatz, 120 + 250 + 125);
    EXPECT_EQ(b.spiel77, 777700); // five end digits: 7.777 €
    EXPECT_EQ(b.spiel77Klassen[3], 1);
    EXPECT_EQ(b.super6, 600); // two end digits
    EXPECT_EQ(b.super6Klassen[5], 1);
    EXPECT_TRUE(b.vollstaendig());

    // The jackpot: the amount given, or the least one, marked as such.
    geld::ZiehungsQuoten jackpot;
    jackpot.spiel77 = q("1234567");
    geld::Bilanz j = geld::ziehungsBilanz({1, true, false, 1234567}, {}, jackpot, e);
    // All seven digits match and jackpot77 is unset, so the last table prize stands in as a lower
    // bound. The balance counts as incomplete because the true amount may be higher.
    EXPECT_EQ(j.spiel77, 17777700);
    EXPECT_EQ(j.jackpotMindestens, 1);
    EXPECT_FALSE(j.vollstaendig());
    jackpot.jackpot77 = 123456789;
    j = geld::ziehungsBilanz({1, true, false, 1234567}, {}, jackpot, e);
    // The given jackpot replaces the table prize; it is not added to it.
    EXPECT_EQ(j.spiel77, 123456789);
    EXPECT_TRUE(j.vollstaendig());

    // Played without a drawn number: not known; not played: nothing at all.
    const geld::Bilanz ohne = geld::ziehungsBilanz({1, true, true, 1234567}, {}, {}, e);
    EXPECT_EQ(ohne.spiel77OhneZahl, 1);
    EXPECT_EQ(ohne.super6OhneZahl, 1);
    EXPECT_EQ(geld::unbekanntText(ohne),
              q("Spiel 77 ohne gezogene Zahl: 1 Ziehung; Super 6 ohne gezogene Zahl: 1 Ziehung"));
    // Uses q77, whose numbers would win with this Losnummer, so the zero shows that the two play
    // flags decide and not the drawn numbers.
    const geld::Bilanz nicht = geld::ziehungsBilanz({1, false, false, 1234567}, {}, q77, e);
    EXPECT_EQ(nicht.spiel77 + nicht.super6, 0);
    EXPECT_TRUE(nicht.vollstaendig());
}

TEST(Gewinn, BalanceOfSeveralDrawingsIsTheirSum)
{
    const geld::Einstellungen e;
    // The Losnummer 4711 counts as 0004711. Against 0000011 two end digits match, for 1700;
    // against 9904711 five match, for 777700.
    const geld::ScheinEinsatz schein{7, true, false, 4711};
    geld::ZiehungsQuoten a;
    a.quote[5] = 11110;
    a.spiel77 = q("0000011");
    geld::ZiehungsQuoten b;
    b.spiel77 = q("9904711");
    const geld::Bilanz ba = geld::ziehungsBilanz(schein, klassen({{5, 2}, {9, 1}}), a, e);
    const geld::Bilanz bb = geld::ziehungsBilanz(schein, klassen({{3, 1}}), b, e);
    geld::Bilanz sum;
    // Starts with no drawings and grows by addieren, which also has to add up the number of
    // drawings and the open rows.
    sum.addieren(ba);
    sum.addieren(bb);
    EXPECT_EQ(sum.ziehungen, 2);
    EXPECT_EQ(sum.einsatz, ba.einsatz + bb.einsatz);
    EXPECT_EQ(sum.gewinn(), ba.gewinn() + bb.gewinn());
    EXPECT_EQ(sum.saldo(), ba.saldo() + bb.saldo());
    EXPECT_EQ(sum.spiel77, 1700 + 777700);
    // The class 3 row without a Quote comes from the second drawing alone and must stay open in
    // the sum, although the first drawing is complete.
    EXPECT_EQ(sum.ohneQuote[3], 1);
}

// --- the Quoten file -------------------------------------------------------------------------

TEST(QuotenDatei, NameBesideTheArchive)
{
    // The new suffix replaces what follows the last dot of the file name. Dots in a directory do
    // not count, so "/a.b/archiv" gets the suffix appended, and "my.lotto.arch" loses just
    // ".arch".
    EXPECT_EQ(geld::quotenDateiFuer(q("/home/u/tessaro.arch")), q("/home/u/tessaro.quoten"));
    EXPECT_EQ(geld::quotenDateiFuer(q("tessaro.arch")), q("tessaro.quoten"));
    EXPECT_EQ(geld::quotenDateiFuer(q("/a.b/archiv")), q("/a.b/archiv.quoten"));
    EXPECT_EQ(geld::quotenDateiFuer(q("/x/my.lotto.arch")), q("/x/my.lotto.quoten"));
}

// A drawing with gaps on purpose: classes such as 1 and 3 have no Quote and must come back unset,
// not as 0. 501 cents and the two numbers with leading zeros would show a zero lost in writing or
// reading.
geld::ZiehungsQuoten beispiel()
{
    geld::ZiehungsQuoten z;
    z.quote[2] = 123456780;
    z.quote[5] = 501;
    z.quote[9] = 600;
    z.spiel77 = q("0012345");
    z.super6 = q("000001");
    z.jackpot77 = 200000000;
    return z;
}

TEST(QuotenDatei, SurvivesLoadSaveLoad)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(q("tessaro.quoten"));
    {
        geld::QuotenDatei d(file);
        // The file does not exist yet, and that must not count as unreadable, or a first save
        // would be refused.
        EXPECT_FALSE(d.unlesbar());
        d.schreiben(q("03.01.2024-00:00:00"), beispiel());
        geld::ZiehungsQuoten nurZahl;
        nurZahl.super6 = q("654321");
        d.schreiben(q("06.01.2024-00:00:00"), nurZahl);
        d.save();
    }
    const QByteArray first = testfiles::readBytes(file);
    // Each drawing is a section named by its date, with CRLF line ends. An unset Quote is written
    // as an empty "q1=", and amounts go out without grouping dots, 123456780 as 1234567,80.
    EXPECT_TRUE(first.contains("[03.01.2024-00:00:00]\r\nq1=\r\nq2=1234567,80\r\n"));
    // A new object, so what it returns has come from the disk and not from the memory of the one
    // that wrote it.
    geld::QuotenDatei d(file);
    EXPECT_EQ(d.lesen(q("03.01.2024-00:00:00")), beispiel());
    EXPECT_EQ(d.lesen(q("06.01.2024-00:00:00")).super6, q("654321"));
    EXPECT_TRUE(d.lesen(q("10.01.2024-00:00:00")).leer());
    // Saving without a change has to reproduce the file byte for byte.
    d.save();
    EXPECT_EQ(testfiles::readBytes(file), first);

    // Changing one drawing keeps the other and any line the user wrote.
    testfiles::writeBytes(file, first + "# meine Notiz\r\n");
    geld::QuotenDatei e(file);
    geld::ZiehungsQuoten neu = beispiel();
    // Taking a Quote away must clear the stored one too. If schreiben skipped unset fields, the
    // old q2 would still be there in the comparison with neu.
    neu.quote[2].reset();
    e.schreiben(q("03.01.2024-00:00:00"), neu);
    e.save();
    geld::QuotenDatei f(file);
    EXPECT_EQ(f.lesen(q("03.01.2024-00:00:00")), neu);
    EXPECT_EQ(f.lesen(q("06.01.2024-00:00:00")).super6, q("654321"));
    EXPECT_TRUE(testfiles::readBytes(file).contains("# meine Notiz"));
}

TEST(QuotenDatei, ValuesWrittenByHand)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(q("x.quoten"));
    // Written as a user might: bare LF, blanks around "=", grouping dots and quotation marks. A
    // value that cannot be used leaves its own field unset and does not spoil the rest of the
    // section.
    testfiles::writeBytes(file, "[03.01.2024-00:00:00]\nq1 = 9.876.543,21\nq3=abc\nq4=-5\nq6=12.5\nq7=21.50\n"
                                "spiel77=12345\nsuper6=\"012 345\"\n");
    const geld::ZiehungsQuoten z = geld::QuotenDatei(file).lesen(q("03.01.2024-00:00:00"));
    EXPECT_EQ(z.quote[1], Cent(987654321));
    EXPECT_EQ(z.quote[3], std::nullopt);
    // betragLesen does accept negative amounts, so a negative Quote has to be turned away
    // separately.
    EXPECT_EQ(z.quote[4], std::nullopt);
    // A single digit behind the dot is a decimal, as in betragLesen: 12.5 is 12,50 €.
    EXPECT_EQ(z.quote[6], Cent(1250));
    EXPECT_EQ(z.quote[7], std::nullopt) << "a dot before two digits is ambiguous";
    EXPECT_EQ(z.spiel77, QString()); // five digits are no Spiel 77 number
    EXPECT_EQ(z.super6, q("012345"));
}

TEST(QuotenDatei, AFailingWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(q("tessaro.quoten"));
    geld::QuotenDatei d(file);
    d.schreiben(q("03.01.2024-00:00:00"), beispiel());
    d.save();
    const QByteArray before = testfiles::readBytes(file);
    // The save is made to fail at three stages in turn, and after each one the file must hold the
    // old bytes. The same object is used throughout, so a failed save must also leave it able to
    // try again.
    for (ui::WriteStep step : {ui::WriteStep::Write, ui::WriteStep::Flush, ui::WriteStep::Commit}) {
        testfiles::ScopedWriteFault fault(step, file);
        geld::ZiehungsQuoten z;
        // The new content differs from the saved one; otherwise unchanged bytes would prove
        // nothing.
        z.quote[1] = 1;
        d.schreiben(q("03.01.2024-00:00:00"), z);
        EXPECT_THROW(d.save(), ui::IoError);
        EXPECT_EQ(testfiles::readBytes(file), before);
    }
}

TEST(QuotenDatei, AFileThatCannotBeReadIsNeverWrittenOver)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(q("tessaro.quoten"));
    testfiles::writeBytes(file, "[03.01.2024-00:00:00]\r\nq2=5,00\r\n");
    // Takes away the right to read but leaves the right to write, so the refusal by save() has to
    // come from the failed load and not from a lack of write permission.
    QFile::setPermissions(file, QFileDevice::WriteOwner);
    // An account such as root reads the file in spite of its permissions. The case cannot be set
    // up there, so the test is skipped.
    if (QFile(file).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read every file";
    geld::QuotenDatei d(file);
    EXPECT_TRUE(d.unlesbar());
    // The object knows nothing of the drawing already in the file; saving now would replace it
    // with this one alone.
    d.schreiben(q("06.01.2024-00:00:00"), beispiel());
    EXPECT_THROW(d.save(), ui::IoError);
    // The right to read has to be back before readBytes can compare the content.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(testfiles::readBytes(file), QByteArray("[03.01.2024-00:00:00]\r\nq2=5,00\r\n"));
}

} // namespace
