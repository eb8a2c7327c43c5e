// The totals of the archive window: selected lines or a period, the counts as stored and
// evaluated again with the tickets loaded now.

#include "archive_fixture.h"

#include "archive/archivfile.h"
#include "archive/lottosav.h"
#include "archive/lottosum.h"
#include "archive/quoteneingabe.h"
#include "archive/summentabelle.h"
#include "archive/ziehungcsv.h"
#include "geld/quoten.h"

#include <QDate>
#include <QGuiApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>

#include <map>
#include <vector>

namespace {

// Decoding as UTF-8 keeps the umlauts of texts such as "ungültig" intact, since the expected lines
// are compared letter by letter.
QString q(const char *text) { return QString::fromUtf8(text); }

// Runs of padding blanks collapse through SkipEmptyParts, so the width of a column doesn't matter.
// toInt gives 0 for a cell that isn't a number, which the result can't tell from a real 0.
std::vector<int> cells(const QString &line, qsizetype from)
{
    std::vector<int> v;
    for (const QString &c : line.mid(from).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        v.push_back(c.toInt());
    return v;
}

// The shorter vector counts as filled up with zeros, so an empty one can start a sum: {} plus {0,
// 2} is {0, 2}. `a` is a copy, and the caller's vector stays unchanged.
std::vector<int> plus(std::vector<int> a, const std::vector<int> &b)
{
    a.resize(std::max(a.size(), b.size()), 0);
    for (size_t i = 0; i < b.size(); ++i)
        a[i] += b[i];
    return a;
}

// What the totals window shows, read back from its lines.
struct Gezeigt {
    std::vector<int> archiv;                    // stored totals of classes 1..9
    std::map<QString, std::vector<int>> zeilen; // "x1", "Voll7", "Summe" ... -> classes 1..11
    QStringList hinweise;                       // lines after the count tables, before the euros per drawing
};

class PeriodTotalsTest : public ArchiveProgramTest {
protected:
    // The archive window owns the totals window; this is a borrowed pointer.
    TLottsumme *sum() const { return win()->Lottsumme.get(); }

    void loadRows(const QStringList &rows)
    {
        writeFile(q("tessaro.arch"), QStringList{q("[archiv1]")} + rows);
        main()->Archivladen1->trigger();
        ASSERT_TRUE(win()->isVisible());
        dialogs.clear();
    }
    // A drawing clicked in the main window and taken over into the archive.
    void takeOver(std::initializer_list<int> numbers)
    {
        main()->resetbtnClick();
        waitIdle();
        for (int v : numbers)
            wd().zahlPanel[v]->click();
        waitIdle();
        ASSERT_EQ(st().gzix, 7);
        dialogs.answers = {ui::Yes};
        win()->SaveZiehungClick();
        dialogs.clear();
    }
    void select(const std::vector<int> &lines)
    {
        box()->clearSelection();
        for (int i : lines)
            box()->setSelected(i, true);
    }
    // The name column starts after Losnr. (7), a blank, Nr (4) and two blanks.
    Gezeigt gezeigt() const
    {
        Gezeigt g;
        const QStringList lines = sum()->SummenBox->items();
        const auto name = [](const QString &line) {
            return line.mid(14).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
        };
        const qsizetype aktuell = lines.indexOf(QRegularExpression(q("^Mit den aktuellen Scheinen.*")));
        EXPECT_GT(aktuell, 0);
        for (qsizetype i = 0; i < aktuell; ++i)
            if (name(lines[i]) == q("Archiv"))
                g.archiv = cells(lines[i].mid(14), 6);
        qsizetype i = aktuell + 3; // its two header lines
        for (; i < lines.size(); ++i) {
            if (lines[i].startsWith(QLatin1Char('-')))
                continue;
            const QString n = name(lines[i]);
            g.zeilen[n] = plus(g.zeilen[n], cells(lines[i].mid(14), n.size()));
            if (n == q("Summe"))
                break;
        }
        for (++i; i < lines.size() && lines[i] != q("Je Ziehung, alle Scheine zusammen, in Euro:"); ++i)
            if (!lines[i].isEmpty())
                g.hinweise << lines[i];
        return g;
    }
};

// Drawings taken over with the tickets loaded now: the stored totals and those evaluated
// again agree class by class, and the totals of several lines are the sums of the totals
// of each line alone.
TEST_F(PeriodTotalsTest, SelectedLinesSumAsTheSingleLines)
{
    loadRows({q("save-02.01.2026-20:00:00= 1 2 3 4 5 50  7     0   0   0   0   0   0   0   0   0")});
    takeOver({1, 2, 3, 4, 5, 6, 7});
    takeOver({3, 8, 15, 22, 31, 49, 4});
    takeOver({17, 18, 19, 20, 21, 22, 0});
    ASSERT_EQ(box()->count(), 4);

    std::vector<int> archiv;
    std::map<QString, std::vector<int>> einzeln;
    for (int i = 1; i <= 3; ++i) {
        select({i});
        win()->SummenMarkiertClick();
        const Gezeigt g = gezeigt();
        // The 28 characters include the blank after "Ziehung", so the plural "Ziehungen" would
        // fail here.
        EXPECT_EQ(sum()->InfoLabel->caption().trimmed().left(28), q("Markierte Reihen: 1 Ziehung "));
        ASSERT_EQ(g.archiv.size(), 9u);
        archiv = plus(archiv, g.archiv);
        for (const auto &[name, counts] : g.zeilen)
            einzeln[name] = plus(einzeln[name], counts);
    }

    select({0, 1, 2, 3});
    win()->SummenMarkiertClick();
    ASSERT_TRUE(sum()->isVisible());
    const Gezeigt alle = gezeigt();
    // The take-over stamps the date it offers, the latest drawing day.
    const QString day = archive::latestDrawingDay(QDate::currentDate()).toString(q("dd.MM.yyyy"));
    EXPECT_EQ(sum()->InfoLabel->caption(), q(" Markierte Reihen: 3 Ziehungen vom %1 bis %1").arg(day));
    EXPECT_EQ(alle.archiv, archiv);
    // Comparing whole maps also catches a name that shows up in just one of the two evaluations.
    EXPECT_EQ(alle.zeilen, einzeln);
    ASSERT_TRUE(alle.zeilen.count(q("Summe")));
    const std::vector<int> summe = alle.zeilen.at(q("Summe"));
    ASSERT_EQ(summe.size(), 11u);
    // Stored rows hold nine classes, the tables evaluated now eleven; the last two have no stored
    // count to compare with.
    EXPECT_EQ(std::vector<int>(summe.begin(), summe.begin() + 9), alle.archiv)
        << "taken over with the same tickets, the stored counts are those evaluated now";
    EXPECT_GT(alle.archiv[0], 0) << "1..6 wins the first class";
    for (const char *name : {"x1", "x2", "x3"})
        EXPECT_TRUE(alle.zeilen.count(q(name))) << name;
    EXPECT_EQ(
        alle.hinweise,
        QStringList{q("Nicht gezählt: Reihe Nr. 1 ist keine gültige Ziehung (Zahl 50 liegt nicht im Bereich 1..49).")});
    EXPECT_TRUE(dialogs.log.empty()) << "named in the window, not in a box";
}

// `value` is the text after the equals sign: six numbers, the Superzahl, then nine stored counts
// from class 9 down to class 1.
QString row(const QString &stamp, const char *value) { return q("save-") + stamp + QLatin1Char('=') + q(value); }

struct PeriodCase {
    const char *name;
    const char *von;
    const char *bis;
    std::vector<int> lines; // 0-based lines of the archive below that are summed
    // Whether the note about the row stamped "gestern" is expected in the window.
    bool undatedNamed;
};

// The fixture already brings the test base class, so the parameter comes in through
// WithParamInterface.
class PeriodFieldsTest : public PeriodTotalsTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PeriodFieldsTest, TakeTheLinesOfTheirDaysBothIncluded)
{
    const PeriodCase &c = GetParam();
    // The times 23:59:59 and 00:00:00 sit at the very edges of their days, so a comparison that
    // let the time of day count would lose a row. The counts are different powers of two, so a sum
    // shows which rows went into it.
    const QStringList rows{
        row(q("31.12.2025-23:59:59"), " 1  2  3  4  5  6  7     1   0   0   0   0   0   0   0   0"),
        row(q("03.01.2026-00:00:00"), " 3  8 15 22 31 49  4     0   2   0   0   0   0   0   0   0"),
        row(q("07.01.2026-21:14:07"), "11 19 23 30 41 46  0     0   0   4   0   0   0   0   0   0"),
        row(q("10.01.2026-23:59:59"), " 9 12 17 25 38 44  5  1024   0   0   8   0   0   0   0   0"),
        row(q("gestern"), " 9 12 17 25 38 44  5     0   0   0   0  16   0   0   0   0"),
    };
    loadRows(rows);
    sum()->vonEdit->setText(q(c.von));
    sum()->bisEdit->setText(q(c.bis));
    sum()->ZeitraumBtnClick();
    ASSERT_TRUE(dialogs.log.empty());

    // The same counts in the order of the window, class 1 first, thus reversed against the rows:
    // the 2 in the second column of the second row is class 8, index 7 here.
    const std::vector<std::vector<int>> stored{{0, 0, 0, 0, 0, 0, 0, 0, 1},
                                               {0, 0, 0, 0, 0, 0, 0, 2, 0},
                                               {0, 0, 0, 0, 0, 0, 4, 0, 0},
                                               {0, 0, 0, 0, 0, 8, 0, 0, 1024},
                                               {0, 0, 0, 0, 16, 0, 0, 0, 0}};
    // Nine zeros to start with, because a period without drawings must show nine zero totals and
    // not an empty line.
    std::vector<int> expected(9, 0);
    for (int i : c.lines)
        expected = plus(expected, stored[size_t(i)]);
    const Gezeigt g = gezeigt();
    EXPECT_EQ(g.archiv, expected);
    // "Ziehung" is also the start of "Ziehungen", so one pattern fits every number; the colon in
    // front ties the number to the start of the count.
    EXPECT_TRUE(sum()->InfoLabel->caption().contains(QStringLiteral(": %1 Ziehung").arg(c.lines.size())))
        << sum()->InfoLabel->caption().toStdString();
    // With both fields empty the undated row is summed like the others, so the note must then be
    // absent.
    EXPECT_EQ(g.hinweise.contains(q("1 Reihe ohne Datum im Stempel liegt in keinem Zeitraum.")), c.undatedNamed);
}

// BothBounds takes the rows of 03.01., 07.01. and 10.01. and expects 8, 4, 2 and 1024 in classes 6
// to 9. OneDay also tries a date without leading zeros. The names become parts of test names, so
// they hold letters and no blanks.
INSTANTIATE_TEST_SUITE_P(Table, PeriodFieldsTest,
                         ::testing::Values(PeriodCase{"BothBounds", "03.01.2026", "10.01.2026", {1, 2, 3}, true},
                                           PeriodCase{"OneDay", "07.01.2026", "7.1.2026", {2}, true},
                                           PeriodCase{"IsoDates", "2025-12-31", "2026-01-03", {0, 1}, true},
                                           PeriodCase{"OnlyVon", "04.01.2026", "", {2, 3}, true},
                                           PeriodCase{"OnlyBis", "", "03.01.2026", {0, 1}, true},
                                           PeriodCase{"NoDrawingThatDay", "04.01.2026", "06.01.2026", {}, true},
                                           PeriodCase{"BothEmptyTakesTheWholeArchive", "", "", {0, 1, 2, 3, 4}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PeriodTotalsTest, TheContextMenuOffersThePeriodOfTheArchive)
{
    loadRows({row(q("03.01.2026-20:00:00"), " 3  8 15 22 31 49  4     0   2   0   0   0   0   0   0   0"),
              row(q("10.01.2026-20:00:00"), "11 19 23 30 41 46  0     0   0   4   0   0   0   0   0   0")});
    // Fields the user emptied; the window opens with the current year in them.
    sum()->vonEdit->setText(QString());
    sum()->bisEdit->setText(QString());
    win()->SummenZeitraumClick();
    EXPECT_EQ(sum()->vonEdit->text(), q("03.01.2026"));
    EXPECT_EQ(sum()->bisEdit->text(), q("10.01.2026"));
    // The drawings' days are the period's: named once.
    EXPECT_EQ(sum()->InfoLabel->caption(), q(" Zeitraum vom 03.01.2026 bis 10.01.2026: 2 Ziehungen"));
    EXPECT_EQ(gezeigt().archiv, (std::vector<int>{0, 0, 0, 0, 0, 0, 4, 2, 0}));
    // The archive window's list stays as it was.
    EXPECT_EQ(box()->count(), 2);
    EXPECT_EQ(box()->selCount(), 0);
}

struct BadFieldCase {
    const char *name;
    const char *von;
    const char *bis;
    const char *text;
};

class BadFieldTest : public PeriodTotalsTest, public ::testing::WithParamInterface<BadFieldCase> {};

// The row loaded lies within reach of a valid period, so an empty window shows that the bad field
// stopped the summing.
TEST_P(BadFieldTest, IsNamedAndNothingIsSummed)
{
    const BadFieldCase &c = GetParam();
    loadRows({row(q("03.01.2026-20:00:00"), " 3  8 15 22 31 49  4     0   2   0   0   0   0   0   0   0")});
    sum()->vonEdit->setText(q(c.von));
    sum()->bisEdit->setText(q(c.bis));
    sum()->ZeitraumBtnClick();
    // Must be an ASSERT, since the next lines read log[0].
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].title, q("Fehler"));
    EXPECT_EQ(dialogs.log[0].text, q(c.text));
    EXPECT_FALSE(sum()->isVisible());
    EXPECT_TRUE(sum()->SummenBox->items().isEmpty());
}

// One case per field, the other left empty, which is allowed by itself. 30.02.2026 has the right
// form but is no day of the calendar. In the last case both dates are valid and just their order
// is wrong.
INSTANTIATE_TEST_SUITE_P(Table, BadFieldTest,
                         ::testing::Values(BadFieldCase{"NoDate", "gestern", "",
                                                        "\"gestern\" ist kein gültiges Datum. Bitte als TT.MM.JJJJ "
                                                        "eingeben, zum Beispiel 03.01.2026."},
                                           BadFieldCase{"NoSuchDay", "", "30.02.2026",
                                                        "\"30.02.2026\" ist kein gültiges Datum. Bitte als "
                                                        "TT.MM.JJJJ eingeben, zum Beispiel 03.01.2026."},
                                           BadFieldCase{"EmptyPeriod", "10.01.2026", "03.01.2026",
                                                        "Der Zeitraum ist leer: 10.01.2026 liegt nach 03.01.2026."}),
                         [](const auto &info) { return std::string(info.param.name); });

// Two tickets, one with Spiel 77, one with Super 6, against three drawings: one with every
// Quote, one whose Quote of the class won is missing, one without any. By hand:
//   03.01. 14 25 28 32 36 49 SZ 4: Hand game 1 has all and the Superzahl -> class 1;
//          Spiel 77 9999964 ends in Hand's 64 -> 17,00; Super 6 654321 is all of Zwei's -> 100.000,00
//   06.01.  3  5 14 18 34 47 SZ 7: Hand game 2 has 3 5 14 18 -> class 6, its Quote not given
//   10.01.  3  7 21 24 37 49 SZ 9: Hand game 3 has 3 7 21 -> class 8, no Quoten at all
// Stakes per drawing: Hand 3 x 1,20 + 2,50 = 6,10; Zwei 1,20 + 1,25 = 2,45.
class EuroTotalsTest : public PeriodTotalsTest {
protected:
    QStringList ticketLines() const override
    {
        return {q("[schein-1]"),
                q("typ=normal"),
                q("name=Hand"),
                q("losnummer=1234564"),
                q("spiel77=ja"),
                q("spiel-1=14 25 28 32 36 49"),
                q("spiel-2=3 5 14 18 1 2"),
                q("spiel-3=3 7 21 40 41 42"),
                q("[schein-2]"),
                q("typ=normal"),
                q("name=Zwei"),
                q("losnummer=7654321"),
                q("super6=ja"),
                q("spiel-1=1 2 3 4 5 6")};
    }
    void SetUp() override
    {
        PeriodTotalsTest::SetUp();
        loadRows({row(q("03.01.2024-00:00:00"), "14 25 28 32 36 49  4     0   0   0   0   0   0   0   0   1"),
                  row(q("06.01.2024-00:00:00"), " 3  5 14 18 34 47  7     0   0   0   1   0   0   0   0   0"),
                  row(q("10.01.2024-00:00:00"), " 3  7 21 24 37 49  9     0   1   0   0   0   0   0   0   0")});
        geld::QuotenDatei datei(geld::quotenDateiFuer(st().archivfile));
        geld::ZiehungsQuoten alle;
        for (int c = 1; c <= 9; ++c)
            alle.quote[size_t(c)] = 1000 * c;
        alle.quote[1] = 987654321;
        alle.spiel77 = q("9999964");
        alle.super6 = q("654321");
        datei.schreiben(q("03.01.2024-00:00:00"), alle);
        geld::ZiehungsQuoten teils = alle;
        teils.quote[6].reset();
        teils.spiel77 = q("1234560");
        teils.super6 = q("000000");
        datei.schreiben(q("06.01.2024-00:00:00"), teils);
        datei.save();
    }
    // The whole archive, as the context menu sums it when the fields are empty.
    void wholeArchive()
    {
        sum()->vonEdit->setText(QString());
        sum()->bisEdit->setText(QString());
        win()->SummenZeitraumClick();
    }
    // The cells of the line per drawing whose text starts with `start` (after it), split at blanks.
    QStringList cellsOf(const QString &start) const
    {
        const QStringList lines = sum()->SummenBox->items();
        for (qsizetype i = lines.indexOf(q("Je Ziehung, alle Scheine zusammen, in Euro:")); i >= 0 && i < lines.size();
             ++i)
            if (lines[i].startsWith(start))
                return lines[i].mid(start.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ADD_FAILURE() << "no line " << start.toStdString();
        return {};
    }
    // The amounts of the euro table's row of that ticket (Losnr., Nr and Name; "Summe" with
    // both empty).
    QStringList euroCells(const QString &los, const QString &nr, const QString &name) const
    {
        const archive::GeldModell &m = *sum()->Geld->model();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.zelle(r, archive::GeldModell::Losnr) == los && m.zelle(r, archive::GeldModell::Nr) == nr
                && m.zelle(r, archive::GeldModell::Name) == name) {
                QStringList out;
                for (int c = archive::GeldModell::Einsatz; c < archive::GeldModell::Spalten; ++c)
                    out << m.zelle(r, c);
                return out;
            }
        ADD_FAILURE() << "no row " << name.toStdString();
        return {};
    }
};

TEST_F(EuroTotalsTest, ShowsEveryTicketsStakeAndWinningsAndEachDrawingAddingUpToThem)
{
    wholeArchive();
    ASSERT_TRUE(sum()->isVisible());
    const QStringList lines = sum()->SummenBox->items();
    // The euro table stands first, above the lines.
    EXPECT_LT(sum()->Geld->top() + sum()->Geld->height(), sum()->SummenBox->top());

    // Each amount that is only a least one is marked: Lotto (classes 6 and 8 without Quote),
    // Spiel 77 and Super 6 (a drawing without the number), and so Gewinn and Bilanz.
    //                   Einsatz  Lotto            Spiel 77  Super 6        Gewinn           Bilanz
    EXPECT_EQ(
        euroCells(q("1234564"), q("1"), q("Hand")),
        (QStringList{q("18,30"), q("9.876.543,21*"), q("17,00*"), q("-"), q("9.876.560,21*"), q("9.876.541,91*")}));
    EXPECT_EQ(euroCells(q("7654321"), q("2"), q("Zwei")),
              (QStringList{q("7,35"), q("0,00"), q("-"), q("100.000,00*"), q("100.000,00*"), q("99.992,65*")}));
    const QStringList summe = euroCells(QString(), QString(), q("Summe"));
    ASSERT_EQ(summe.size(), 6);
    EXPECT_TRUE(sum()->Geld->model()->fussnoten().contains(
        q("* Schein 1: ohne Quote: Gwkl 6 (1 Reihe), Gwkl 8 (1 Reihe); Spiel 77 ohne gezogene Zahl: 1 Ziehung")));
    EXPECT_TRUE(sum()->fussnotenText().contains(q("* Schein 1: ohne Quote: Gwkl 6 (1 Reihe)")));

    ASSERT_TRUE(lines.contains(q("Je Ziehung, alle Scheine zusammen, in Euro:")));
    const QStringList d1 = cellsOf(q("03.01.2024  14 25 28 32 36 49  SZ 4"));
    const QStringList d2 = cellsOf(q("06.01.2024   3  5 14 18 34 47  SZ 7"));
    const QStringList d3 = cellsOf(q("10.01.2024   3  7 21 24 37 49  SZ 9"));
    EXPECT_EQ(d1, (QStringList{q("8,55"), q("9.976.560,21"), q("9.976.551,66")})) << "all known: no mark";
    // A win without its Quote is marked and named, never taken as 0 €.
    EXPECT_EQ(d2, (QStringList{q("8,55"), q("0,00*"), q("-8,55*"), q("ohne"), q("Quote:"), q("Gwkl"), q("6"), q("(1"),
                               q("Reihe)")}));
    ASSERT_GE(d3.size(), 5);
    EXPECT_EQ(d3.mid(0, 5), (QStringList{q("8,55"), q("0,00*"), q("-8,55*"), q("keine"), q("Quoten;")}));
    EXPECT_TRUE(d3.join(QLatin1Char(' ')).contains(q("Gwkl 8 (1 Reihe)")));

    const QStringList jeSumme = cellsOf(q("Summe  "));
    ASSERT_EQ(jeSumme.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(zellenCent(d1[k]) + zellenCent(d2[k]) + zellenCent(d3[k]), zellenCent(jeSumme[k])) << k;
        EXPECT_EQ(jeSumme[k], summe[k == 0 ? 0 : k + 3]) << "the drawings add up to the tickets' total";
    }
    EXPECT_EQ(jeSumme[0], q("25,65"));
    EXPECT_TRUE(dialogs.log.empty());
}

TEST_F(EuroTotalsTest, QuotenSavedMeanwhileCountAtTheNextEvaluation)
{
    select({1});
    win()->SummenMarkiertClick();
    EXPECT_EQ(cellsOf(q("06.01.2024   3  5 14 18 34 47  SZ 7")).value(1), q("0,00*"));

    ASSERT_TRUE(win()->QuotenEingebenClick(1));
    win()->Quoteneingabe->quoteEdit[6]->setText(q("45,60"));
    ASSERT_TRUE(win()->Quoteneingabe->SpeichernClick());
    win()->SummenMarkiertClick();

    EXPECT_EQ(cellsOf(q("06.01.2024   3  5 14 18 34 47  SZ 7")), (QStringList{q("8,55"), q("45,60"), q("37,05")}));
    EXPECT_EQ(euroCells(q("1234564"), q("1"), q("Hand")).value(4), q("45,60"));
}

} // namespace

namespace {

// A year of drawings asks for more lines than the screen is tall: the window opens inside
// the screen's available area, off the main window's number grid (the screen leaves room
// below it), and its list scrolls.
TEST_F(PeriodTotalsTest, AYearOpensInsideTheScreenAndItsListScrolls)
{
    main()->show(); // framed, as in the program: its decoration tells the others'
    settle();
    QStringList rows;
    for (int d = 1; d <= 104; ++d)
        rows << row(QDate(2025, 1, 1).addDays(3 * d).toString(q("dd.MM.yyyy")) + q("-20:00:00"),
                    " 1  2  3  4  5  6  7     0   0   0   0   0   0   0   0   0");
    loadRows(rows);
    sum()->vonEdit->setText(QString());
    sum()->bisEdit->setText(QString());
    sum()->ZeitraumBtnClick();
    ASSERT_TRUE(sum()->isVisible());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = sum()->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    const QRect grid = main()->screenRectOf(*main()->gezpanel).united(main()->screenRectOf(*main()->showgezpanel));
    EXPECT_FALSE(frame.intersects(grid));
    QAbstractItemView *list = sum()->SummenBox->list();
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "the lines beyond the screen scroll";
    EXPECT_LE(sum()->SummenBox->top() + sum()->SummenBox->height(), sum()->clientHeight());
}

} // namespace
