// What the euros add to the totals of a period: 5,000 drawings against the largest ticket
// file, counted per class only (the reference) and counted with stake, winnings and the
// Quoten of every drawing looked up in a Quoten file; and the load of that file.

#include "bench/maximal_file.h"

#include "app/state.h"
#include "archive/ziehungcsv.h"
#include "geld/quoten.h"
#include "systems/engine.h"
#include "systems/summen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {

// The smallest time of the runs, in ms, since other load on the machine tends to lengthen a run.
// fn is called afresh for each run, so it has to clear whatever it sums up; with runs at 0 the
// start value 1e300 comes back.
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
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    lotto::resetState();
    auto &st = lotto::state();
    int rows = 0;
    if (!bench::loadMaximalFile(QDir(dir.path()), &rows)) {
        std::printf("the ticket file was not read\n");
        return 1;
    }
    // Tickets count from 1. Each one gets spiel77, but only the even-numbered ones super6, so the
    // totals meet tickets with and without it.
    for (int t = 1; t <= tickets::maxScheine; ++t) {
        st.Scheine[t].spiel77 = true;
        st.Scheine[t].super6 = t % 2 == 0;
    }
    engine::Pruefer pruefer;
    pruefer.build();

    constexpr int anzahl = 5000;
    std::mt19937 gen(77);
    std::vector<engine::Ziehung> ziehungen;
    geld::QuotenDatei quoten;
    const QString quotenName = dir.filePath(QStringLiteral("bench.quoten"));
    // The fresh folder holds no such file yet; the call gives quoten its file name, as save()
    // below takes none.
    quoten.load(quotenName);
    const QDate start(2000, 1, 1);
    for (int i = 0; i < anzahl; ++i) {
        engine::Ziehung z;
        std::vector<int> pool(49);
        for (int n = 0; n < 49; ++n)
            pool[size_t(n)] = n + 1;
        // The first six of a shuffled 1..49 are six different numbers, left unsorted.
        std::shuffle(pool.begin(), pool.end(), gen);
        std::copy_n(pool.begin(), 6, z.zahlen.begin());
        z.superzahl = int(gen() % 10);
        // One day per drawing, from 1 January 2000 to 8 September 2013, so no two drawings share a
        // date.
        z.stempel = archive::drawingStamp(start.addDays(i));
        geld::ZiehungsQuoten q;
        // Cents below 10,000,000, so at most 99,999.99 euros, for the classes 2 to 9; class 1
        // keeps its default.
        for (int c = 2; c <= 9; ++c)
            q.quote[size_t(c)] = geld::Cent(gen() % 10000000);
        // Leading zeros are kept: 1234 becomes 0001234.
        q.spiel77 = QString::number(gen() % 10000000).rightJustified(7, QLatin1Char('0'));
        q.super6 = QString::number(gen() % 1000000).rightJustified(6, QLatin1Char('0'));
        quoten.schreiben(z.stempel, q);
        ziehungen.push_back(z);
    }
    quoten.save();

    const int runs = 3;
    engine::Auswertung a;
    engine::Summen zaehler;
    const double nurZaehler = bestMs(runs, [&] {
        // Without this the counts of the three runs would add up.
        zaehler = {};
        for (const engine::Ziehung &z : ziehungen) {
            pruefer.auswerten(z, a);
            zaehler.addieren(a);
        }
    });
    // A second object, so the lookups below work on what load() read, not on what schreiben() put
    // in.
    geld::QuotenDatei geladen;
    const double laden = bestMs(runs, [&] { geladen.load(quotenName); });
    engine::GeldSummen geld;
    const double mitGeld = bestMs(runs, [&] {
        zaehler = {};
        geld = {};
        for (const engine::Ziehung &z : ziehungen) {
            // The same evaluation and counting as in the reference, so the quotient printed below
            // shows what the euros add.
            pruefer.auswerten(z, a);
            zaehler.addieren(a);
            geld.addieren(a, pruefer, geladen.lesen(z.stempel), st.geld);
        }
    });
    const double nurLesen = bestMs(runs, [&] {
        for (const engine::Ziehung &z : ziehungen)
            (void)geladen.lesen(z.stempel);
    });
    // geld holds the last run alone. Its tickets added up must give the stake and winnings of its
    // own total.
    geld::Bilanz alle;
    for (const geld::Bilanz &b : geld.scheine)
        alle.addieren(b);

    std::printf("Totals of %d drawings, %d tickets, %d rows (best of %d runs)\n", anzahl, int(pruefer.scheine().size()),
                rows, runs);
    std::printf("  counts per class only (reference)        %8.1f ms\n", nurZaehler);
    std::printf("  counts + stake, winnings, Quoten lookup  %8.1f ms  (%.2f x)\n", mitGeld, mitGeld / nurZaehler);
    std::printf("  of which the Quoten lookups alone        %8.1f ms\n", nurLesen);
    std::printf("  load of the Quoten file (%d sections)  %8.1f ms\n", anzahl, laden);
    std::printf("  check: stake %s, winnings %s, sum of tickets %s\n", qPrintable(geld::betragText(geld.summe.einsatz)),
                qPrintable(geld::betragText(geld.summe.gewinn())),
                alle.gewinn() == geld.summe.gewinn() && alle.einsatz == geld.summe.einsatz ? "equal" : "DIFFERENT");
    return 0;
}
