// The totals as CSV (per ticket, per drawing) and drawings summed without archive lines.

#include "../test_files.h"
#include "systems/summencsv.h"

#include "app/state.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Totals are written as CSV and compared byte for byte, and a CSV of drawings is read piece by
// piece and compared with reading it whole. The fixture loads two tickets, builds the Pruefer and
// adds two drawings to one ZeilenSummen with ziehungAddieren; its tests then only look at that sum
// or turn it into CSV. It changes the current folder and the shared ticket state, so the folder is
// put back after each test. The overflow test fills its sum by hand, and the reader tests need
// neither tickets nor folder.
QString q(const char *text) { return QString::fromUtf8(text); }

class Sammler : public tickets::ReaderAnswers {
public:
    // Cancel to whatever the ticket reader asks, so that no test waits for input.
    ui::Button answer(const tickets::Diagnostic &) override { return ui::Cancel; }
};

// A superzahl of -1 stands for a drawing without one. Quoten and lottery numbers stay unset here;
// the caller adds them where the drawing has some.
engine::Ziehung ziehung(const char *tag, std::array<int, 6> zahlen, int superzahl)
{
    engine::Ziehung z;
    z.datum = QDate::fromString(q(tag), QStringLiteral("dd.MM.yyyy"));
    z.zahlen = zahlen;
    z.superzahl = superzahl;
    return z;
}

// The fields of a CSV line as a spreadsheet reads them: ';' between, '"' around, "" inside.
QStringList felder(const QString &line)
{
    QStringList out;
    QString f;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Only inside quotes do two quotation marks mean one. In "Oma; ""Opa""" the last three
        // characters are such a pair followed by the closing mark, and the field reads Oma; "Opa".
        if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
            f += c;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(';') && !quoted) {
            out << f;
            f.clear();
        } else {
            f += c;
        }
    }
    // The last field has no ';' behind it and is added here, so an empty line gives one empty
    // field and a line ending in ';' an empty last one.
    return out << f;
}

// Two tickets, two drawings: a Wednesday with Quoten and lottery numbers, a Saturday before
// the Superzahl existed with neither. The second ticket plays on Saturdays only.
class SummenCsv : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Kept before the change, for TearDown. The files below are then written and read by their
        // bare names.
        m_vorher = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        testfiles::writeBytes(QStringLiteral("t.src"), "[schein-1]\ntyp=normal\nname=Oma; \"Opa\"\n"
                                                       "losnummer=1234567\nspiel77=ja\nsuper6=ja\n"
                                                       "spiel-1=1 2 3 4 5 6\n"
                                                       "[schein-2]\ntyp=normal\nname=zwei\nziehungstage=sa\n"
                                                       "spiel-1=7 8 9 10 11 12\n");
        lotto::resetState();
        lotto::state().rundir = m_dir.path() + QLatin1Char('/');
        Sammler sammler;
        const auto read = tickets::readScheinFile(sammler, QStringLiteral("t.src"), nullptr, tickets::ScheinTable{});
        ASSERT_TRUE(read);
        // readScheinFile only returns what it read. takeScheine makes it the current tickets,
        // which packSpiele and build then work on, so the order of these calls matters.
        tickets::takeScheine(*read);
        tickets::packSpiele();
        m_pruefer.build();
        ASSERT_EQ(m_pruefer.scheine().size(), 2u);

        // Ticket 1 has 1, 2, 3 and the Superzahl 7 instead of 0: class 8, paid with 1050 cents.
        // Ticket 2 has 10, 11, 12 but plays on Saturdays only, so this day adds nothing to it.
        // Neither lottery number matches the end of 1234567, which makes their winnings a known 0.
        engine::Ziehung mittwoch = ziehung("07.01.2026", {1, 2, 3, 10, 11, 12}, 0);
        mittwoch.quoten.quote[8] = 1050;
        mittwoch.quoten.spiel77 = QStringLiteral("7654321");
        mittwoch.quoten.super6 = QStringLiteral("000000");
        engine::ZeilenPlatz platz;
        engine::ziehungAddieren(m_z, mittwoch, m_pruefer, {}, platz);
        // Ticket 2 hits 7, 8, 9 here. No Quote is known, so its row is counted as unpaid, and both
        // lotteries of ticket 1 lack a drawn number.
        engine::ziehungAddieren(m_z, ziehung("10.01.2026", {7, 8, 9, 30, 31, 32}, -1), m_pruefer, {}, platz);
    }
    // Runs before m_dir is destroyed, so the temporary folder is no longer the current one when it
    // is removed.
    void TearDown() override { QDir::setCurrent(m_vorher); }

    QTemporaryDir m_dir;
    QString m_vorher;
    engine::Pruefer m_pruefer;
    engine::ZeilenSummen m_z;
};

TEST_F(SummenCsv, DrawingsWithoutArchiveLinesAddUpAsLinesDo)
{
    EXPECT_EQ(m_z.summen.ziehungen, 2);
    // 3 hits without Superzahl: class 8 on either day; the second ticket only on Saturday.
    EXPECT_EQ(m_z.summen.auswertung.scheine[0][8], 1);
    EXPECT_EQ(m_z.summen.auswertung.scheine[1][8], 1);
    EXPECT_EQ(m_z.erste, QDate(2026, 1, 7));
    EXPECT_EQ(m_z.letzte, QDate(2026, 1, 10));
    ASSERT_EQ(m_z.jeZiehung.size(), 2u);
    EXPECT_FALSE(m_z.jeZiehung[0].ohneQuoten);
    EXPECT_TRUE(m_z.jeZiehung[1].ohneQuoten);
    EXPECT_EQ(m_z.jeZiehung[1].zeile.ziehung.superzahl, -1);
    // 2 * 495 = 990 cents. Ticket 2 pays 120 for the one drawing it played, not for both.
    EXPECT_EQ(m_z.geld.scheine[0].einsatz, 2 * (120 + 250 + 125));
    EXPECT_EQ(m_z.geld.scheine[1].einsatz, 120);
    EXPECT_EQ(m_z.geld.scheine[1].ohneQuote[8], 1);
}

TEST_F(SummenCsv, PerTicketNamesEveryLeastAmountInItsOwnColumns)
{
    // Ticket 1 gets 10,50 - 9,90 = 0,60. Its Lotto is not named as a least amount, because its
    // only winning row was paid; the lotteries are, since Saturday's numbers are unknown. Ticket 2
    // has empty lottery fields, which differ from 0,00: it doesn't play them. The sum line counts
    // 2 drawings, not 2 + 1. Only fields with a ';' or a quotation mark are quoted here; commas
    // alone don't need it.
    const QByteArray expected =
        "Losnr.;Nr;Name;Ziehungen;Einsatz;Lotto;Spiel 77;Super 6;Gewinn;Bilanz;Vollständig;Mindestbetrag;Unbekannt\r\n"
        "1234567;1;\"Oma; \"\"Opa\"\"\";2;9,90;10,50;0,00;0,00;10,50;0,60;nein;Spiel 77, Super 6, Gewinn, Bilanz;"
        "\"Spiel 77 ohne gezogene Zahl: 1 Ziehung; Super 6 ohne gezogene Zahl: 1 Ziehung\"\r\n"
        "0000000;2;zwei;1;1,20;0,00;;;0,00;-1,20;nein;Lotto, Gewinn, Bilanz;ohne Quote: Gwkl 8 (1 Reihe)\r\n"
        ";;Summe;2;11,10;10,50;0,00;0,00;10,50;-0,60;nein;Lotto, Spiel 77, Super 6, Gewinn, Bilanz;"
        "\"ohne Quote: Gwkl 8 (1 Reihe); Spiel 77 ohne gezogene Zahl: 1 Ziehung; Super 6 ohne gezogene Zahl: 1 "
        "Ziehung\"\r\n";
    const QByteArray csv = engine::summenCsvJeSchein(m_z, m_pruefer);
    EXPECT_EQ(csv, expected) << csv.toStdString();

    // Read back as a spreadsheet does: the name and the cents of every ticket come out as summed.
    const QStringList zeilen = QString::fromUtf8(csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header, two tickets and the sum line.
    ASSERT_EQ(zeilen.size(), 4);
    for (int i = 0; i < 2; ++i) {
        const QStringList f = felder(zeilen[i + 1]);
        // The ';' in the name of ticket 1 would make a 14th field if it were not quoted.
        ASSERT_EQ(f.size(), 13) << zeilen[i + 1].toStdString();
        EXPECT_EQ(f[2], m_pruefer.scheine()[size_t(i)].name);
        // Fields 4 and 9 are Einsatz and Bilanz. The second ticket's -1,20 also checks that the
        // sign survives the way there and back.
        EXPECT_EQ(geld::betragLesen(f[4]), m_z.geld.scheine[size_t(i)].einsatz);
        EXPECT_EQ(geld::betragLesen(f[9]), m_z.geld.scheine[size_t(i)].saldo());
    }
}

TEST_F(SummenCsv, PerDrawingGivesEachDrawingAndTheSumOfAllTickets)
{
    // Stakes of all tickets that played that day: 120 + 250 + 125 = 495 on Wednesday, and 120
    // more, 615, on Saturday. The Superzahl of -1 becomes an empty field, not a number. The sum
    // line leaves Quoten empty, as that column speaks of a single drawing.
    const QByteArray expected =
        "Datum;Zahlen;Superzahl;Einsatz;Lotto;Spiel 77;Super 6;Gewinn;Bilanz;Quoten;Vollständig;Mindestbetrag;"
        "Unbekannt\r\n"
        "07.01.2026;1 2 3 10 11 12;0;4,95;10,50;0,00;0,00;10,50;5,55;ja;ja;;\r\n"
        "10.01.2026;7 8 9 30 31 32;;6,15;0,00;0,00;0,00;0,00;-6,15;nein;nein;Lotto, Spiel 77, Super 6, Gewinn, Bilanz;"
        "\"ohne Quote: Gwkl 8 (1 Reihe); Spiel 77 ohne gezogene Zahl: 1 Ziehung; Super 6 ohne gezogene Zahl: 1 "
        "Ziehung\"\r\n"
        "Summe;;;11,10;10,50;0,00;0,00;10,50;-0,60;;nein;Lotto, Spiel 77, Super 6, Gewinn, Bilanz;"
        "\"ohne Quote: Gwkl 8 (1 Reihe); Spiel 77 ohne gezogene Zahl: 1 Ziehung; Super 6 ohne gezogene Zahl: 1 "
        "Ziehung\"\r\n";
    const QByteArray csv = engine::summenCsvJeZiehung(m_z);
    EXPECT_EQ(csv, expected) << csv.toStdString();
}

// A sum held at its bound: the stake is no more than a least amount either.
TEST(SummenCsvUeberlauf, MarksTheStakeToo)
{
    engine::ZeilenSummen z;
    engine::ZeilenSummen::Ziehungsgeld d;
    // No date is set, so the first column has only the stamp to fall back on.
    d.zeile.stempel = QStringLiteral("ohne Datum");
    d.zeile.ziehung.zahlen = {1, 2, 3, 4, 5, 6};
    d.alle.ziehungen = 1;
    // The amount alone doesn't mark the sum as cut off; ueberlauf is set with it, as the columns
    // checked below depend on that state.
    d.alle.einsatz = geld::grenze;
    d.alle.ueberlauf = true;
    z.jeZiehung.push_back(d);
    const QStringList zeilen =
        QString::fromUtf8(engine::summenCsvJeZiehung(z)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header, this drawing and the sum line, although z.geld was never filled.
    ASSERT_EQ(zeilen.size(), 3);
    const QStringList f = felder(zeilen[1]);
    ASSERT_EQ(f.size(), 13);
    EXPECT_EQ(f[0], q("ohne Datum")) << "an undated drawing is named by its stamp";
    EXPECT_EQ(f[2], QString()) << "no Superzahl given";
    EXPECT_EQ(f[3], geld::betragWert(geld::grenze));
    EXPECT_EQ(f[10], q("nein"));
    // Lotto is absent: the stake reached the bound, and with it everything derived from the totals
    // is no longer exact.
    EXPECT_EQ(f[11], q("Einsatz, Gewinn, Bilanz"));
    EXPECT_TRUE(f[12].contains(q("nicht weiter gerechnet"))) << f[12].toStdString();
}

// Read a few lines at a time, a file gives what it gives read whole: the header holds for
// every piece, the lines keep their numbers, a later line without a digit in its first field
// is no header, and a repeat across two pieces is still one.
struct LeserCase {
    const char *name;
    // The whole file as raw bytes, including its byte order mark and line ends.
    QByteArray bytes;
};

// Keeps GoogleTest from printing the file's bytes as the parameter.
void PrintTo(const LeserCase &c, std::ostream *os) { *os << c.name; }

class CsvReaderInPieces : public ::testing::TestWithParam<LeserCase> {};

TEST_P(CsvReaderInPieces, GivesWhatTheWholeFileGives)
{
    const QByteArray &bytes = GetParam().bytes;
    // ganz comes from the plain CSV reader, einmal from the one for the totals, which may refuse
    // more, such as a repeated drawing.
    const archive::CsvZiehungen ganz = archive::readZiehungenCsv(bytes);
    const engine::CsvSummenZiehungen einmal = engine::csvSummenZiehungen(bytes);
    // A case must yield both drawings and refused lines, or the loops below would compare nothing.
    ASSERT_FALSE(einmal.ziehungen.empty());
    ASSERT_FALSE(einmal.abgelehnt.empty());
    // A drawing refused in addition moves from one list to the other, so the two sizes together
    // stay the same and no line gets lost.
    EXPECT_EQ(einmal.ziehungen.size() + einmal.abgelehnt.size(), ganz.ziehungen.size() + ganz.fehler.size());
    // From one line at a time up to 64, more than either file has, which takes the file in one go.
    for (int stueck : {1, 2, 3, 5, 64}) {
        engine::CsvSummenLeser leser(bytes);
        int schritte = 0;
        // lesen returns true once the end is reached, so schritte counts the calls before that
        // one.
        while (!leser.lesen(stueck))
            ++schritte;
        // Proves that the work is really spread over calls. With 10 lines and pieces of 3 the
        // bound is 9 / 3 - 1 = 2; with 64 it is -1 and asks for nothing.
        EXPECT_GE(schritte, (leser.zeilen() - 1) / stueck - 1) << stueck;
        const engine::CsvSummenZiehungen r = leser.ergebnis();
        // Stops on a different size, as the loop indexes both lists with the same i.
        ASSERT_EQ(r.ziehungen.size(), einmal.ziehungen.size()) << stueck;
        for (size_t i = 0; i < r.ziehungen.size(); ++i) {
            EXPECT_EQ(r.ziehungen[i].datum, einmal.ziehungen[i].datum) << stueck << " " << i;
            EXPECT_EQ(r.ziehungen[i].zahlen, einmal.ziehungen[i].zahlen) << stueck << " " << i;
            EXPECT_EQ(r.ziehungen[i].superzahl, einmal.ziehungen[i].superzahl) << stueck << " " << i;
            EXPECT_EQ(r.ziehungen[i].quoten, einmal.ziehungen[i].quoten) << stueck << " " << i;
        }
        ASSERT_EQ(r.abgelehnt.size(), einmal.abgelehnt.size()) << stueck;
        for (size_t i = 0; i < r.abgelehnt.size(); ++i) {
            // zeile must count from the start of the file, not of the piece.
            EXPECT_EQ(r.abgelehnt[i].zeile, einmal.abgelehnt[i].zeile) << stueck << " " << i;
            EXPECT_EQ(r.abgelehnt[i].text, einmal.abgelehnt[i].text) << stueck << " " << i;
        }
    }
    // Read whole, the reader's own lines are kept.
    for (const archive::CsvFehler &f : ganz.fehler)
        EXPECT_TRUE(std::any_of(einmal.abgelehnt.begin(), einmal.abgelehnt.end(), [&](const archive::CsvFehler &e) {
            return e.zeile == f.zeile && e.text == f.text;
        })) << f.zeile;
}

// NamedColumns puts a byte order mark and blank lines before the header, so the header isn't in
// the first piece when pieces are small. Its two drawings of 07.01. hold the same numbers in a
// different order. NoHeader has "abc" in its third line, which begins a piece when lines are read
// one or two at a time, and its last line has no line end.
INSTANTIATE_TEST_SUITE_P(Files, CsvReaderInPieces,
                         ::testing::Values(LeserCase{"NamedColumns",
                                                     "\xEF\xBB\xBF\r\n\r\ndatum;n1;n2;n3;n4;n5;n6;sz;q8;spiel77\r\n"
                                                     "03.01.2026;1;2;3;4;5;6;7;\"10,00\";1234567\r\n"
                                                     "\r\n"
                                                     "07.01.2026;1;2;3;4;5;7;;;\r\n"
                                                     "10.01.2026;1;2;3;4;5;8;1;10,00;1234567;zu viel\r\n"
                                                     "10.01.2026;1;2;3;4;5\r\n"
                                                     "07.01.2026;7;5;4;3;2;1;;;\r\n"
                                                     "14.01.2026;11;12;13;14;15;16;2;12,50;\r\n"},
                                           LeserCase{"NoHeader", "2026-01-03,1,2,3,4,5,6,7\n"
                                                                 "2026-01-07,1,2,3,4,5,7\n"
                                                                 "abc,1,2,3,4,5,6,7\n"
                                                                 "2026-01-10,1,2,3,4,5,50,1\n"
                                                                 "2026-01-03,6,5,4,3,2,1,7\n"
                                                                 "2026-01-14,11,12,13,14,15,16"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
