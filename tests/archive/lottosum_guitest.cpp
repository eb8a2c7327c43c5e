// The totals of the archive window: selected lines or a period, the counts as stored and
// evaluated again with the tickets loaded now.

#include "archive_fixture.h"

#include "archive/archivfile.h"
#include "archive/lottosav.h"
#include "archive/lottosum.h"
#include "archive/ziehungcsv.h"

#include <QRegularExpression>

#include <map>
#include <vector>

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

std::vector<int> cells(const QString &line, qsizetype from)
{
    std::vector<int> v;
    for (const QString &c : line.mid(from).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        v.push_back(c.toInt());
    return v;
}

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
    QStringList hinweise;                       // lines after the count tables, before the euros
};

class PeriodTotalsTest : public ArchiveProgramTest {
protected:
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
        for (++i; i < lines.size() && lines[i] != q("Einsatz und Gewinn in Euro"); ++i)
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
    EXPECT_EQ(alle.zeilen, einzeln);
    ASSERT_TRUE(alle.zeilen.count(q("Summe")));
    const std::vector<int> summe = alle.zeilen.at(q("Summe"));
    ASSERT_EQ(summe.size(), 11u);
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

QString row(const QString &stamp, const char *value) { return q("save-") + stamp + QLatin1Char('=') + q(value); }

struct PeriodCase {
    const char *name;
    const char *von;
    const char *bis;
    std::vector<int> lines; // 0-based lines of the archive below that are summed
    bool undatedNamed;
};

class PeriodFieldsTest : public PeriodTotalsTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PeriodFieldsTest, TakeTheLinesOfTheirDaysBothIncluded)
{
    const PeriodCase &c = GetParam();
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

    const std::vector<std::vector<int>> stored{{0, 0, 0, 0, 0, 0, 0, 0, 1},
                                               {0, 0, 0, 0, 0, 0, 0, 2, 0},
                                               {0, 0, 0, 0, 0, 0, 4, 0, 0},
                                               {0, 0, 0, 0, 0, 8, 0, 0, 1024},
                                               {0, 0, 0, 0, 16, 0, 0, 0, 0}};
    std::vector<int> expected(9, 0);
    for (int i : c.lines)
        expected = plus(expected, stored[size_t(i)]);
    const Gezeigt g = gezeigt();
    EXPECT_EQ(g.archiv, expected);
    EXPECT_TRUE(sum()->InfoLabel->caption().contains(QStringLiteral(": %1 Ziehung").arg(c.lines.size())))
        << sum()->InfoLabel->caption().toStdString();
    EXPECT_EQ(g.hinweise.contains(q("1 Reihe ohne Datum im Stempel liegt in keinem Zeitraum.")), c.undatedNamed);
}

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
    win()->SummenZeitraumClick();
    EXPECT_EQ(sum()->vonEdit->text(), q("03.01.2026"));
    EXPECT_EQ(sum()->bisEdit->text(), q("10.01.2026"));
    EXPECT_EQ(sum()->InfoLabel->caption(),
              q(" Zeitraum vom 03.01.2026 bis 10.01.2026: 2 Ziehungen vom 03.01.2026 bis 10.01.2026"));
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

TEST_P(BadFieldTest, IsNamedAndNothingIsSummed)
{
    const BadFieldCase &c = GetParam();
    loadRows({row(q("03.01.2026-20:00:00"), " 3  8 15 22 31 49  4     0   2   0   0   0   0   0   0   0")});
    sum()->vonEdit->setText(q(c.von));
    sum()->bisEdit->setText(q(c.bis));
    sum()->ZeitraumBtnClick();
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].title, q("Fehler"));
    EXPECT_EQ(dialogs.log[0].text, q(c.text));
    EXPECT_FALSE(sum()->isVisible());
    EXPECT_TRUE(sum()->SummenBox->items().isEmpty());
}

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

} // namespace
