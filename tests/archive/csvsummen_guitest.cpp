// "Gewinnsummen einer CSV-Datei …": a CSV file of drawings summed in the totals window
// without archiving it; drawings before the Superzahl count the classes that need none, the
// file's Quoten columns give the euros, and the window shows what the checker prints.

#include "../test_files.h"
#include "archive_fixture.h"

#include "archive/lottosum.h"
#include "archive/summentabelle.h"

#include <QProcess>

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// By hand (ticket 1's Superzahl digit is 4, ticket 2's 7):
//   07.01.1989 1 2 3 20 21 22, no SZ: ticket 1 game 1 has 3          -> class 8, not 7
//   14.01.1989 1 2 3 4 30 31,  no SZ: ticket 1 game 1 has 4          -> class 6; ticket 2: 1 2 -> nothing
//   03.01.2024 1 2 3 4 30 31,  SZ 4:  ticket 1 game 1 has 4 and SZ   -> class 5; ticket 2: 1 2 -> nothing
//   06.01.2024 7 8 9 10 40 41, SZ 7:  ticket 2 has 2 and SZ          -> class 9
// Line 6 has five numbers, line 7 repeats line 4.
const QByteArray drawings = "datum;n1;n2;n3;n4;n5;n6;superzahl;q5;q6;q8;q9;spiel77\r\n"
                            "07.01.1989;1;2;3;20;21;22;;;;\"10,00\";;\r\n"
                            "14.01.1989;1;2;3;4;30;31;;;;;;\r\n"
                            "03.01.2024;1;2;3;4;30;31;4;\"191,10\";;;;1234564\r\n"
                            "06.01.2024;7;8;9;10;40;41;7;;;;;\r\n"
                            "10.01.2024;1;2;3;4;5\r\n"
                            "03.01.2024;31;30;4;3;2;1;4;;;;;\r\n";

class CsvSummenTest : public ArchiveProgramTest {
protected:
    QStringList ticketLines() const override
    {
        return {q("[schein-1]"),        q("typ=normal"),           q("name=Anna"),
                q("losnummer=1234564"), q("spiel77=ja"),           q("spiel-1=1 2 3 4 5 6"),
                q("[schein-2]"),        q("typ=normal"),           q("name=Bernd"),
                q("losnummer=7654327"), q("spiel-1=1 2 7 8 11 12")};
    }

    // Chooses `file` in the file dialog of the menu item.
    void summieren(const QString &file)
    {
        dialogs.fileAnswers = {file};
        main()->GewinnsummenCsv1->trigger();
        for (int i = 0; i < 10000 && summe()->rechnet(); ++i)
            finishCycle();
        ASSERT_FALSE(summe()->rechnet());
    }
    TLottsumme *summe() const { return win()->Lottsumme.get(); }

    // The lines from the first one from `ab` on that starts with `kopf` up to the first empty line.
    static QStringList block(const QStringList &lines, const QString &kopf, qsizetype ab = 0)
    {
        qsizetype begin = ab;
        while (begin < lines.size() && !lines[begin].startsWith(kopf))
            ++begin;
        QStringList out;
        for (qsizetype i = begin; i < lines.size() && !lines[i].isEmpty(); ++i)
            out << lines[i];
        return out;
    }
    // A table's cells, its column widths left aside.
    static QList<QStringList> zellen(const QStringList &lines)
    {
        QList<QStringList> out;
        for (const QString &l : lines)
            out << l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return out;
    }
};

TEST_F(CsvSummenTest, SumsTheFileAsTheCheckerDoesWithoutArchivingIt)
{
    testfiles::writeBytes(path(q("s.csv")), drawings);
    const int archived = box()->count();
    summieren(path(q("s.csv")));

    ASSERT_FALSE(dialogs.log.empty());
    EXPECT_EQ(dialogs.log[0].kind, ui::ScriptedDialogs::Record::OpenFile);
    EXPECT_EQ(dialogs.log[0].title, q("Gewinnsummen einer CSV-Datei"));
    EXPECT_EQ(box()->count(), archived) << "nothing archived";
    EXPECT_EQ(arch().archivChanges, 0);
    EXPECT_TRUE(summe()->isVisible());
    EXPECT_EQ(summe()->caption(), q("Gewinnsummen einer CSV-Datei"));
    EXPECT_EQ(summe()->InfoLabel->caption(), q(" CSV-Datei s.csv: 4 Ziehungen vom 07.01.1989 bis 06.01.2024"));

    const QStringList lines = summe()->SummenBox->items();
    // The lines not taken are named with the file and their line.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], q("Nicht gezählt: s.csv, Zeile 6: 5 statt 6 Zahlen"));
    EXPECT_EQ(lines[1], q("Nicht gezählt: s.csv, Zeile 7: doppelte Ziehung vom 03.01.2024"));
    // A drawing without Superzahl is listed as such.
    const QString alle = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(alle.contains(q("07.01.1989   1  2  3 20 21 22  SZ -"))) << alle.toStdString();

    QProcess checker;
    checker.setWorkingDirectory(path(QString()));
    checker.start(q(KK_CHECKER), {q("--summe"), q("--csv"), q("s.csv")});
    ASSERT_TRUE(checker.waitForFinished(60000));
    EXPECT_EQ(checker.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(checker.readAllStandardError()),
              q("s.csv, Zeile 6: 5 statt 6 Zahlen\ns.csv, Zeile 7: doppelte Ziehung vom 03.01.2024\n"));
    const QStringList gedruckt = QString::fromUtf8(checker.readAllStandardOutput()).split(QLatin1Char('\n'));

    // The same counts per ticket, kind and class, and the same euros to the cent.
    const QStringList zaehler = block(lines, q("Losnr."));
    ASSERT_EQ(zaehler.size(), 7) << alle.toStdString();
    // The checker's totals come after its table of each drawing.
    qsizetype summe = 0;
    while (summe < gedruckt.size() && !gedruckt[summe].startsWith(q("Summe über")))
        ++summe;
    ASSERT_LT(summe, gedruckt.size());
    EXPECT_EQ(gedruckt[summe], q("Summe über 4 Ziehungen"));
    EXPECT_EQ(zellen(zaehler), zellen(block(gedruckt, q("Losnr."), summe)));
    const QStringList anna = zaehler[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Losnr., Nr, Name, then classes 1..9, 2 and 1 right.
    ASSERT_EQ(anna.size(), 14) << zaehler[2].toStdString();
    EXPECT_EQ(anna.mid(3, 9), (QStringList{q("0"), q("0"), q("0"), q("0"), q("1"), q("1"), q("0"), q("1"), q("0")}))
        << zaehler[2].toStdString();
    // The euro table's rows and the notes below it, as the checker's table has them (its
    // heading, column header and rule left aside).
    QList<QStringList> euro;
    const archive::GeldModell &m = *this->summe()->Geld->model();
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < archive::GeldModell::Spalten; ++c)
            if (!m.zelle(r, c).isEmpty())
                cells << m.zelle(r, c);
        euro << cells;
    }
    for (const QString &note : m.fussnoten())
        euro << note.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(euro.size(), 3);
    QStringList tabelle = block(gedruckt, q("Einsatz und Gewinn in Euro")).mid(2);
    tabelle.removeIf([](const QString &l) { return l.startsWith(QLatin1Char('-')); });
    EXPECT_EQ(euro, zellen(tabelle));

    // A sum of the archive afterwards is captioned as one again.
    this->summe()->vonEdit->setText(QString());
    this->summe()->bisEdit->setText(QString());
    this->summe()->ZeitraumBtnClick();
    EXPECT_EQ(this->summe()->caption(), q("Gewinnsummen aus dem Archiv"));
}

// Read and summed in the scheduler's steps, a few lines each, the window shows what one go
// shows.
TEST_F(CsvSummenTest, InStepsTheWindowShowsWhatOneGoShows)
{
    QByteArray csv = "datum;n1;n2;n3;n4;n5;n6;superzahl;q8\r\n";
    QDate tag(2023, 1, 4);
    for (int i = 0; i < 60; ++i, tag = tag.addDays(i % 2 ? 3 : 4)) {
        csv += tag.toString(q("dd.MM.yyyy")).toLatin1() + ';' + QByteArray::number(1 + i % 20) + ';'
               + QByteArray::number(21 + i % 20) + ";44;45;46;47;" + (i % 3 ? QByteArray::number(i % 10) : QByteArray())
               + ";10,00\r\n";
        if (i == 50)
            csv += "kein Datum;1;2;3;4;5;6;7;\r\n";
    }
    testfiles::writeBytes(path(q("s.csv")), csv);
    summieren(path(q("s.csv")));
    const QStringList einmal = summe()->SummenBox->items();
    const QString info = summe()->InfoLabel->caption();
    ASSERT_FALSE(einmal.isEmpty());
    EXPECT_EQ(info, q(" CSV-Datei s.csv: 60 Ziehungen vom 04.01.2023 bis 29.07.2023")) << info.toStdString();
    EXPECT_EQ(
        einmal[0],
        q("Nicht gezählt: s.csv, Zeile 53: \"kein Datum\" ist kein Datum (erwartet: JJJJ-MM-TT oder TT.MM.JJJJ)"));

    summe()->hide();
    summe()->schrittMax = 3;
    dialogs.fileAnswers = {path(q("s.csv"))};
    main()->GewinnsummenCsv1->trigger();
    EXPECT_TRUE(summe()->rechnet()) << "not summed within the click";
    for (int i = 0; i < 10000 && summe()->rechnet(); ++i)
        finishCycle();
    ASSERT_FALSE(summe()->rechnet());
    EXPECT_EQ(summe()->InfoLabel->caption(), info);
    EXPECT_EQ(summe()->SummenBox->items(), einmal);
}

// A value that is no amount leaves that Quote unknown: the drawing counts without it, and the
// window names the cell as the checker and the import do.
TEST_F(CsvSummenTest, AValueNotReadIsNamedAndTheDrawingCounts)
{
    testfiles::writeBytes(path(q("w.csv")), "datum;n1;n2;n3;n4;n5;n6;superzahl;q8\r\n"
                                            "03.01.2024;1;2;3;10;11;12;4;viel\r\n"
                                            "06.01.2024;1;2;3;10;11;12;7;\"11,00\"\r\n");
    summieren(path(q("w.csv")));
    const QStringList lines = summe()->SummenBox->items();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], q("Nicht gelesen: w.csv, Zeile 2: q8 \"viel\" ist kein Betrag in Euro; ohne diesen Wert "
                          "gezählt"));
    EXPECT_EQ(summe()->InfoLabel->caption(), q(" CSV-Datei w.csv: 2 Ziehungen vom 03.01.2024 bis 06.01.2024"));
}

TEST_F(CsvSummenTest, AFileThatCannotBeReadIsSaidSo)
{
    summieren(path(q("fehlt.csv")));
    ASSERT_EQ(dialogs.log.size(), 2u);
    EXPECT_EQ(dialogs.log[1].kind, ui::ScriptedDialogs::Record::Message);
    EXPECT_EQ(dialogs.log[1].text, q("Die Datei ") + path(q("fehlt.csv")) + q(" kann nicht gelesen werden."));
    EXPECT_FALSE(summe()->isVisible());
}

} // namespace
