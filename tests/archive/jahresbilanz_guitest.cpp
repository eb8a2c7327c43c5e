// A year as a user meets it: the drawings of 2024 imported with Quoten and the numbers of
// Spiel 77 and Super 6, prices of their own in tessaro.ini; the totals window shows per ticket
// what it cost and won, and the checker prints the same euros from the same files.

#include "../test_files.h"
#include "archive_fixture.h"

#include "app/archivimport.h"
#include "archive/lottosum.h"
#include "archive/summentabelle.h"
#include "archive/ziehungcsv.h"
#include "geld/geld.h"

#include <QProcess>

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// The real drawings of 2024 with made-up Quoten: class c pays a Quote that changes from
// drawing to drawing, every fifth drawing lacks the Quote of class 4, every seventh the Spiel
// 77 number; the lottery numbers are chosen so that some tickets win at them.
QByteArray yearWithQuoten()
{
    const QStringList lines =
        QString::fromUtf8(testfiles::readBytes(q(KK_TEST_DATA "/csv/ziehungen-2024.csv"))).split(QLatin1Char('\n'));
    QByteArray out = "date,n1,n2,n3,n4,n5,n6,superzahl,q1,q2,q3,q4,q5,q6,q7,q8,q9,spiel77,super6\n";
    int i = 0;
    for (const QString &line : lines.mid(1)) {
        if (line.trimmed().isEmpty())
            continue;
        ++i;
        QStringList f{line.trimmed()};
        for (int c = 1; c <= 8; ++c)
            f << (c == 4 && i % 5 == 0 ? QString()
                                       : QString::number(1000000 / (c * c) + i) + q(".")
                                             + QString::number(i % 100).rightJustified(2, QLatin1Char('0')));
        f << QString(); // class 9: the fixed Quote of the settings
        f << (i % 7 == 0 ? QString() : QString::number(1234567 - (i % 3) * 10).rightJustified(7, QLatin1Char('0')));
        f << QString::number(234567 + (i % 4) * 100000 - 100000 * (i % 4 == 3 ? 3 : 0))
                 .right(6)
                 .rightJustified(6, QLatin1Char('0'));
        out += f.join(QLatin1Char(',')).toUtf8() + '\n';
    }
    return out;
}

class JahresbilanzTest : public ArchiveProgramTest {
protected:
    QStringList ticketLines() const override
    {
        return {q("[schein-1]"),
                q("typ=normal"),
                q("name=Anna"),
                q("losnummer=1234567"),
                q("spiel77=ja"),
                q("super6=ja"),
                q("spiel-1=14 25 28 32 36 49"),
                q("spiel-2=3 5 14 18 1 2"),
                q("spiel-3=3 7 21 40 41 42"),
                q("[schein-2]"),
                q("typ=system"),
                q("name=Bernd"),
                q("losnummer=0004567"),
                q("spiel77=ja"),
                q("spiel-1-vollsystem-6aus9=3 7 14 21 25 28 36 44 49"),
                q("spiel-2-vew-system-12=1 2 3 4 5 6 7 8 9"),
                q("[schein-3]"),
                q("typ=normal"),
                q("name=Carla"),
                q("losnummer=7654321"),
                q("spiel-1=1 8 11 25 45 49")};
    }
    void prepare() override
    {
        ArchiveProgramTest::prepare();
        writeConfig({q("archiv=1"), q("[geld]"), q("einsatz-reihe=1,30"), q("einsatz-spiel77=2,50"), q("gebuehr=0,25"),
                     q("quote-gwkl9=5,00")});
    }

    // The cells of the euro table as the checker prints it, from its heading up to the
    // first empty line: each line split at its blanks (the names have none); the rule left out.
    static QStringList euroBlock(const QStringList &lines)
    {
        const qsizetype begin = lines.indexOf(q("Einsatz und Gewinn in Euro"));
        if (begin < 0)
            return {};
        QStringList out;
        for (qsizetype i = begin + 2; i < lines.size() && !lines[i].isEmpty(); ++i)
            if (!lines[i].startsWith(QLatin1Char('-')))
                out << lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char('|'));
        return out;
    }
    // The same of the window: its table's rows, then its notes below the table.
    static QStringList euroBlock(const TLottsumme &sum)
    {
        const archive::GeldModell &m = *sum.Geld->model();
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < archive::GeldModell::Spalten; ++c)
                if (!m.zelle(r, c).isEmpty())
                    cells << m.zelle(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        for (const QString &line : sum.fussnotenText().split(QLatin1Char('\n')))
            out << line.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char('|'));
        return out;
    }
};

TEST_F(JahresbilanzTest, TheTotalsWindowShowsWhatTheCheckerPrints)
{
    EXPECT_EQ(st().geld, (geld::Einstellungen{130, 250, 125, 25, 500}));
    testfiles::writeBytes(path(q("ziehungen.csv")), yearWithQuoten());
    import(path(q("ziehungen.csv")));
    ASSERT_EQ(box()->count(), 104);
    ASSERT_TRUE(QFileInfo::exists(path(q("tessaro.quoten"))));

    TLottsumme &sum = *win()->Lottsumme;
    sum.vonEdit->setText(QString()); // the whole archive, not the current year
    sum.bisEdit->setText(QString());
    win()->SummenZeitraumClick();
    const QStringList fenster = euroBlock(sum);
    ASSERT_GE(fenster.size(), 6);

    // Stakes per drawing: Anna 3 rows + both lotteries, Bernd 84 + 12 rows + Spiel 77, Carla
    // 1 row; 104 drawings; the fee once per ticket.
    const archive::GeldModell &m = *sum.Geld->model();
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.zelle(0, archive::GeldModell::Einsatz), geld::betragZahl(104 * (3 * 130 + 250 + 125) + 25));
    EXPECT_EQ(m.zelle(1, archive::GeldModell::Einsatz), geld::betragZahl(104 * (96 * 130 + 250) + 25));
    EXPECT_EQ(m.zelle(2, archive::GeldModell::Einsatz), geld::betragZahl(104 * 130 + 25));
    // What is not known is named: class 4 without its Quote, drawings without Spiel 77.
    EXPECT_TRUE(sum.fussnotenText().contains(q("Spiel 77 ohne gezogene Zahl: 14 Ziehungen")))
        << sum.fussnotenText().toStdString();

    QProcess checker;
    checker.setWorkingDirectory(path(QString()));
    checker.start(q(KK_CHECKER), {q("--archiv"), q("tessaro.arch"), q("--summe")});
    ASSERT_TRUE(checker.waitForFinished(60000));
    EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardError().toStdString();
    const QStringList gedruckt = euroBlock(QString::fromUtf8(checker.readAllStandardOutput()).split(QLatin1Char('\n')));
    EXPECT_EQ(gedruckt, fenster) << "the window's table holds the checker's cells, its notes the checker's";
}

} // namespace
