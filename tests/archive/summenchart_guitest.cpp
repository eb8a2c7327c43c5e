// The chart of a period's totals as a user sees it: the three lines in their colours on
// either side of the zero line, the marks of drawings won at a least amount, a word for an
// empty period, and a ticket's series equal to the totals' cents.

#include "../systems/verlauf_archiv.h"

#include "archive/summenchart.h"
#include "archive/summenlauf.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

double luminance(const QColor &c)
{
    auto lin = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool nahe(const QColor &a, const QColor &b, int um = 24)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= um;
}

// n drawings of all tickets from Wednesday 03.01.2024, Wednesdays and Saturdays: 3,00 € a
// drawing, 50,00 € won at drawing `treffer` (none when -1), its winnings not all known at
// the drawings of `mindestens`.
engine::ZeilenSummen ziehungen(int n, int treffer = -1, const std::vector<int> &mindestens = {})
{
    engine::ZeilenSummen z;
    QDate tag(2024, 1, 3);
    for (int k = 0; k < n; ++k) {
        engine::ZeilenSummen::Ziehungsgeld g;
        g.zeile.datum = tag;
        g.zeile.stempel = tag.toString(QStringLiteral("dd.MM.yyyy")) + q("-20:00:00");
        g.alle.ziehungen = 1;
        g.alle.einsatz = 300;
        if (k == treffer)
            g.alle.lotto = 5000;
        if (std::find(mindestens.begin(), mindestens.end(), k) != mindestens.end())
            g.alle.ohneQuote[4] = 1;
        z.jeZiehung.push_back(g);
        z.geld.summe.addieren(g.alle);
        tag = tag.addDays(tag.dayOfWeek() == Qt::Wednesday ? 3 : 4);
    }
    return z;
}

QImage bild(archive::SummenChart &chart)
{
    chart.resize(800, 400);
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The rows of the plot at which pixels of colour c lie.
std::vector<int> zeilenIn(const QImage &img, const QRect &plot, const QColor &c)
{
    std::vector<int> ys;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left() + 2; x <= plot.right(); ++x)
            if (nahe(img.pixelColor(x, y), c))
                ys.push_back(y);
    return ys;
}

TEST(SummenChart, ColoursStandOutFromTheBackground)
{
    const QColor bg = archive::SummenChart::hintergrund();
    EXPECT_GE(contrast(archive::SummenChart::schrift(), bg), 4.5);
    for (const QColor &linie : {archive::SummenChart::einsatzFarbe(), archive::SummenChart::gewinnFarbe(),
                                archive::SummenChart::bilanzFarbe(), archive::SummenChart::nullFarbe()})
        EXPECT_GE(contrast(linie, bg), 3.0) << linie.name().toStdString();
}

// 100 drawings at 3,00 € and one win of 50,00 €: stake and winnings above the zero line, the
// balance below it from the fourth drawing on.
TEST(SummenChart, PaintsTheThreeLinesInTheirColoursOnEitherSideOfTheZeroLine)
{
    archive::SummenChart chart;
    chart.setDaten(ziehungen(100, 10), engine::Pruefer{});
    const QImage img = bild(chart);
    const QRect plot = chart.plotRect();
    ASSERT_GT(plot.width(), 600);
    ASSERT_GT(plot.height(), 250);

    // The zero line: a row of the plot most of whose pixels have its colour.
    int null = -1;
    for (int y = plot.top(); y <= plot.bottom() && null < 0; ++y) {
        int n = 0;
        for (int x = plot.left(); x <= plot.right(); ++x)
            n += img.pixelColor(x, y) == archive::SummenChart::nullFarbe() ? 1 : 0;
        if (n > plot.width() / 2)
            null = y;
    }
    ASSERT_GE(null, 0) << "no zero line";
    EXPECT_GT(null, plot.top() + plot.height() / 4) << "the balance reaches -250 €, the stake 300 €";
    EXPECT_LT(null, plot.bottom() - plot.height() / 4);

    const std::vector<int> einsatz = zeilenIn(img, plot, archive::SummenChart::einsatzFarbe());
    const std::vector<int> gewinn = zeilenIn(img, plot, archive::SummenChart::gewinnFarbe());
    const std::vector<int> bilanz = zeilenIn(img, plot, archive::SummenChart::bilanzFarbe());
    ASSERT_GT(einsatz.size(), 300u);
    ASSERT_GT(gewinn.size(), 300u);
    ASSERT_GT(bilanz.size(), 300u);
    EXPECT_LE(*std::max_element(einsatz.begin(), einsatz.end()), null + 2);
    EXPECT_LT(*std::min_element(einsatz.begin(), einsatz.end()), plot.top() + 10) << "the stake is the greatest value";
    EXPECT_LE(*std::max_element(gewinn.begin(), gewinn.end()), null + 2);
    EXPECT_GE(*std::min_element(bilanz.begin(), bilanz.end()), null - 2 - plot.height() / 10)
        << "the balance is above zero only after the win, by at most 44 €";
    EXPECT_GT(*std::max_element(bilanz.begin(), bilanz.end()), plot.bottom() - 10) << "-250 € is the least value";
}

// One drawing is a dot of each line; sums at the bound of the sums are painted as well.
TEST(SummenChart, PaintsOneDrawingAndSumsAtTheirBound)
{
    struct Fall {
        const char *name;
        engine::ZeilenSummen z;
    };
    engine::ZeilenSummen grenze = ziehungen(3, 1);
    grenze.jeZiehung[1].alle.einsatz = geld::grenze; // the balance at -grenze
    grenze.jeZiehung[2].alle.lotto = geld::grenze;
    for (const Fall &f : {Fall{"one drawing", ziehungen(1, 0)}, Fall{"at the bound", grenze}}) {
        archive::SummenChart chart;
        chart.setDaten(f.z, engine::Pruefer{});
        const QImage img = bild(chart);
        for (const QColor &c : {archive::SummenChart::einsatzFarbe(), archive::SummenChart::gewinnFarbe(),
                                archive::SummenChart::bilanzFarbe()})
            EXPECT_GE(zeilenIn(img, chart.plotRect(), c).size(), 4u) << f.name << " " << c.name().toStdString();
    }
}

TEST(SummenChart, AnEmptyPeriodSaysSoInGerman)
{
    archive::SummenChart chart;
    chart.setDaten(ziehungen(0), engine::Pruefer{});
    const QImage img = bild(chart);
    // The dark pixels of the middle band are the one line of text, centred.
    int links = img.width(), rechts = -1;
    for (int y = 150; y < 250; ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            EXPECT_FALSE(nahe(c, archive::SummenChart::einsatzFarbe()) || nahe(c, archive::SummenChart::gewinnFarbe()));
            if (contrast(c, archive::SummenChart::hintergrund()) >= 3) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
            }
        }
    const int breite = chart.fontMetrics().horizontalAdvance(q("Keine Ziehungen im Zeitraum"));
    EXPECT_NEAR(rechts - links + 1, breite, 4);
    EXPECT_NEAR((links + rechts) / 2, 400, 4);
}

// A drawing whose winnings are only a least amount is marked where it lies: two charts that
// differ in the drawing marked differ only there.
TEST(SummenChart, MarksTheDrawingsWonAtALeastAmount)
{
    archive::SummenChart frueh;
    frueh.setDaten(ziehungen(100, 10, {30}), engine::Pruefer{});
    archive::SummenChart spaet;
    spaet.setDaten(ziehungen(100, 10, {60}), engine::Pruefer{});
    const QImage a = bild(frueh);
    const QImage b = bild(spaet);
    const QRect plot = spaet.plotRect();
    ASSERT_EQ(plot, frueh.plotRect());
    int bei30 = 0, bei60 = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixelColor(x, y) != b.pixelColor(x, y)) {
                ASSERT_TRUE(plot.contains(x, y)) << x << "," << y;
                const int k = spaet.ziehungBei(x);
                EXPECT_TRUE(std::abs(k - 30) <= 1 || std::abs(k - 60) <= 1) << x << "," << y;
                (k < 45 ? bei30 : bei60) += 1;
            }
    EXPECT_GT(bei30, 10);
    EXPECT_GT(bei60, 10);
}

TEST(SummenChart, FindsTheDrawingUnderThePointer)
{
    archive::SummenChart chart;
    chart.setDaten(ziehungen(100, 10), engine::Pruefer{});
    chart.resize(800, 400);
    const QRect plot = chart.plotRect();
    EXPECT_EQ(chart.ziehungBei(plot.left()), 0);
    EXPECT_EQ(chart.ziehungBei(plot.right()), 99);
    // Every drawing is under some column, in their order.
    std::vector<int> getroffen;
    for (int x = plot.left(); x <= plot.right(); ++x)
        if (getroffen.empty() || getroffen.back() != chart.ziehungBei(x))
            getroffen.push_back(chart.ziehungBei(x));
    ASSERT_EQ(getroffen.size(), 100u);
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(getroffen[size_t(k)], k);
    EXPECT_EQ(chart.ziehungBei(plot.left() - 1), -1);
    EXPECT_EQ(chart.ziehungBei(plot.right() + 1), -1);
    // The second drawing: Saturday 06.01.2024.
    EXPECT_EQ(chart.ziehungText(1), q("06.01.2024, Ziehung 2 von 100\nEinsatz 6,00 €\nGewinn 0,00 €\nBilanz -6,00 €"));
    EXPECT_EQ(chart.ziehungText(100), QString());

    // The tooltip over the plot names the drawing there; none over the legend.
    chart.show();
    const QPoint bei(plot.right(), plot.center().y());
    QHelpEvent ueber(QEvent::ToolTip, bei, chart.mapToGlobal(bei));
    QApplication::sendEvent(&chart, &ueber);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), chart.ziehungText(99));
    const QPoint daneben(plot.left() + 5, plot.top() - 5);
    QHelpEvent neben(QEvent::ToolTip, daneben, chart.mapToGlobal(daneben));
    QApplication::sendEvent(&chart, &neben);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) << "it goes after a moment";
}

// The chart of each ticket comes to the cents of the totals it was given, also after the
// totals were given anew.
TEST(SummenChart, ATicketsSeriesEndsAtItsTotals)
{
    verlauftest::KleinesArchiv a;
    ASSERT_NO_FATAL_FAILURE(a.aufbauen());
    archive::SummenChart chart;
    chart.setDaten(a.z, a.pruefer, &a.quoten, a.e);
    EXPECT_EQ(chart.schein(), -1);
    for (int i = -1; i < 3; ++i) {
        chart.setSchein(i);
        const geld::Bilanz &b = i < 0 ? a.z.geld.summe : a.z.geld.scheine[size_t(i)];
        EXPECT_EQ(chart.verlauf().size(), 4u);
        EXPECT_EQ(chart.verlauf().einsatz.back(), b.einsatz) << i;
        EXPECT_EQ(chart.verlauf().gewinn.back(), b.gewinn()) << i;
        EXPECT_EQ(chart.verlauf().bilanz(3), b.saldo()) << i;
    }
    chart.setSchein(1);
    chart.setDaten(a.z, a.pruefer, &a.quoten, a.e);
    EXPECT_EQ(chart.schein(), 1) << "the ticket chosen stays";
    EXPECT_EQ(chart.verlauf().einsatz.back(), a.z.geld.scheine[1].einsatz);
    chart.setSchein(3);
    EXPECT_EQ(chart.schein(), -1) << "no such ticket";

    // A run of the totals window over the same lines, with the Quoten beside the archive and
    // the settings of the program.
    lotto::state().archivfile = a.dir.filePath(q("a.arch"));
    lotto::state().geld = a.e;
    archive::Summenlauf lauf(a.lines, a.indices, q("Test"), chart.font());
    while (!lauf.schritt(1000))
        ;
    chart.setDaten(lauf);
    for (int i = 0; i < 3; ++i) {
        chart.setSchein(i);
        EXPECT_EQ(chart.verlauf().einsatz.back(), a.z.geld.scheine[size_t(i)].einsatz) << i;
        EXPECT_EQ(chart.verlauf().gewinn.back(), a.z.geld.scheine[size_t(i)].gewinn()) << i;
        EXPECT_EQ(lauf.summen().geld.scheine[size_t(i)].saldo(), a.z.geld.scheine[size_t(i)].saldo()) << i;
    }
}

} // namespace
