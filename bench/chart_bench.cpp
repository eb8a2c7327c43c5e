// The chart of a period's totals over 5,000 drawings (Wednesdays and Saturdays since 1978)
// against the largest ticket file: the series of all tickets and of one ticket beside the
// totals run they come from, and the painting of the chart beside a plain polyline of every
// drawing, at 800x400 and at 1800x900.

#include "bench/maximal_file.h"

#include "app/state.h"
#include "archive/summenchart.h"
#include "archive/ziehungcsv.h"
#include "geld/quoten.h"
#include "systems/engine.h"
#include "systems/summen.h"
#include "systems/summenverlauf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {

// Keeps the fastest pass, so one slowed by other work on the machine does not count. fn runs
// `runs` times in full, so whatever it collects has to be reset at its start, as the totals run
// below does with `z = {}`. With runs = 0 the result would be the start value 1e300.
double bestMs(int runs, const std::function<void()> &fn)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that line. A value given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    lotto::resetState();
    auto &st = lotto::state();
    int rows = 0;
    if (!bench::loadMaximalFile(QDir(dir.path()), &rows)) {
        std::printf("the ticket file was not read\n");
        return 1;
    }
    for (int t = 1; t <= tickets::maxScheine; ++t)
        st.Scheine[t].spiel77 = true;
    engine::Pruefer pruefer;
    pruefer.build();

    constexpr int anzahl = 5000;
    // A fixed seed gives the same drawings and Quoten on each start, so figures of two runs can be
    // compared.
    std::mt19937 gen(77);
    std::vector<engine::ArchivZeile> zeilen;
    geld::QuotenDatei quoten;
    // A Wednesday, which the step at the end of the loop relies on: it adds 3 days to a Wednesday
    // and 4 to whatever else, so Wed + 3 = Sat, Sat + 4 = Wed. Another first day would leave this
    // rhythm.
    QDate tag(1978, 1, 4);
    for (int i = 0; i < anzahl; ++i) {
        engine::ArchivZeile z;
        std::vector<int> pool(49);
        for (int n = 0; n < 49; ++n)
            pool[size_t(n)] = n + 1;
        // The first six of the shuffled 1..49 are distinct without any redraw; they stay in random
        // order.
        std::shuffle(pool.begin(), pool.end(), gen);
        std::copy_n(pool.begin(), 6, z.ziehung.zahlen.begin());
        z.ziehung.superzahl = int(gen() % 10);
        z.datum = tag;
        // One drawing a day makes the stamp unique. It is the key under which the Quoten are
        // written here and read again in the totals run.
        z.stempel = archive::drawingStamp(tag);
        z.ziehung.stempel = z.stempel;
        geld::ZiehungsQuoten q;
        // Quoten of about the size real ones have; every 13th drawing lacks that of class 4.
        constexpr geld::Cent quote[10] = {0, 0, 50000000, 1000000, 300000, 15000, 5000, 2000, 1000, 500};
        // Each amount lies between half and one and a half times the table value: class 9 gives
        // 250 + 0..499, so 2.50 to 7.49 euros. Class 1 is left unset throughout. i % 13 == 0 holds
        // for 0, 13, ... 4992, so 385 of the 5000 drawings lack class 4.
        for (int c = 2; c <= 9; ++c)
            if (i % 13 != 0 || c != 4)
                q.quote[size_t(c)] = quote[c] / 2 + geld::Cent(gen() % uint32_t(quote[c]));
        // Padding keeps leading zeros: 42 becomes "0000042", seven digits as a Spiel 77 number
        // needs.
        q.spiel77 = QString::number(gen() % 10000000).rightJustified(7, QLatin1Char('0'));
        quoten.schreiben(z.stempel, q);
        zeilen.push_back(z);
        tag = tag.addDays(tag.dayOfWeek() == Qt::Wednesday ? 3 : 4);
    }

    const int runs = 3;
    engine::ZeilenSummen z;
    // The reference: each drawing is evaluated, then its counts and its money are added up. The
    // last pass leaves z filled, and both series, the check and the chart below read it, so this
    // has to run before them.
    const double lauf = bestMs(runs, [&] {
        z = {};
        engine::Auswertung a;
        for (const engine::ArchivZeile &zeile : zeilen) {
            pruefer.auswertenAm(zeile.ziehung, zeile.datum, a);
            z.summen.addieren(a);
            const geld::Bilanz alle = z.geld.addieren(a, pruefer, quoten.lesen(zeile.stempel), st.geld, zeile.datum);
            // Keeps the balance of all tickets beside its drawing; this list is what summenVerlauf
            // gets as its input.
            z.jeZiehung.push_back({zeile, alle, false});
        }
    });
    engine::Verlauf alle, einer;
    const double alleMs = bestMs(runs,
                                 [&] { alle = engine::summenVerlauf(z.jeZiehung, -1, pruefer, &quoten, st.geld); });
    // Index 0 is the first ticket, compared below with z.geld.scheine[0]; the -1 above stands for
    // all tickets together.
    const double einerMs = bestMs(runs,
                                  [&] { einer = engine::summenVerlauf(z.jeZiehung, 0, pruefer, &quoten, st.geld); });

    std::printf("Chart of %d drawings, %d tickets, %d rows (best of %d runs)\n", anzahl, int(pruefer.scheine().size()),
                rows, runs);
    std::printf("  totals run of the drawings (reference)    %8.1f ms\n", lauf);
    std::printf("  series of all tickets                     %8.2f ms\n", alleMs);
    std::printf("  series of one ticket                      %8.1f ms  (%.2f x the run)\n", einerMs, einerMs / lauf);
    // The series are running sums, so their last points have to equal the stake and winnings of
    // the whole period. A difference is only printed; the exit code stays 0.
    std::printf("  check: last points %s the totals\n", alle.einsatz.back() == z.geld.summe.einsatz
                                                                && alle.gewinn.back() == z.geld.summe.gewinn()
                                                                && einer.einsatz.back() == z.geld.scheine[0].einsatz
                                                                && einer.gewinn.back() == z.geld.scheine[0].gewinn()
                                                            ? "equal"
                                                            : "DIFFER FROM");

    for (const QSize groesse : {QSize(800, 400), QSize(1800, 900)}) {
        archive::SummenChart chart;
        chart.resize(groesse);
        QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
        // Each pass hands the data over again, so the cost of setDaten is in this figure. The next
        // one only renders the same chart with the data it already holds.
        const double neu = bestMs(runs, [&] {
            chart.setDaten(z, pruefer, &quoten, st.geld);
            chart.render(&bild);
        });
        const double wieder = bestMs(10, [&] { chart.render(&bild); });
        // Has to come before the reference below, which paints over the same image. The first
        // argument is the folder for the pictures.
        if (argc > 1)
            bild.save(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/chart_%1.png").arg(groesse.width()));
        // The reference: every drawing a point of a plain antialiased polyline, no axes.
        const double referenz = bestMs(10, [&] {
            QPainter p(&bild);
            p.fillRect(bild.rect(), Qt::white);
            p.setRenderHint(QPainter::Antialiasing, true);
            // At least 1 cent, so that the division below never meets a zero stake. The total
            // stake is the scale for all three lines.
            const double hoch = double(std::max<geld::Cent>(1, alle.einsatz.back()));
            for (int s = 0; s < 3; ++s) {
                QPolygonF linie;
                linie.reserve(anzahl);
                for (size_t k = 0; k < alle.size(); ++k) {
                    const geld::Cent v = s == 0 ? alle.einsatz[k] : s == 1 ? alle.gewinn[k] : alle.bilanz(k);
                    // Zero lies at half the height and the final stake at the top: at 800x400, v =
                    // hoch gives y = 200 - 200 = 0 and v = -hoch gives 400. Drawing 2500 of 5000
                    // lands at x = 400.
                    linie << QPointF(double(k) * groesse.width() / anzahl,
                                     groesse.height() / 2.0 - v / hoch * groesse.height() / 2);
                }
                p.setPen(QPen(Qt::black, 2));
                p.drawPolyline(linie);
            }
        });
        std::printf("  %4dx%-4d chart, data given and painted   %8.2f ms\n", groesse.width(), groesse.height(), neu);
        std::printf("  %4dx%-4d chart painted again             %8.2f ms\n", groesse.width(), groesse.height(), wieder);
        std::printf("  %4dx%-4d every drawing a point (reference) %6.2f ms\n", groesse.width(), groesse.height(),
                    referenz);
    }
    return 0;
}
