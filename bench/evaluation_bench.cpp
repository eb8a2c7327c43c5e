// The largest ticket file: 100 tickets that fill every kind close to the window's row
// store. Prints the longest scheduler tick during start-up and during the evaluation of a
// full drawing with the Superzahl, the time until each is done, and the peak memory.
//
//   QT_QPA_PLATFORM=offscreen bench_evaluation

#include "bench/maximal_file.h"

#include "app/lotto.h"
#include "app/state.h"
#include "app/widgets.h"
#include "systems/lottovx.h"
#include "ui/application.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using bench::maximalFile;

// Linux only: reads the peak resident size that the kernel keeps for this process. "VmHWM:
// 123456 kB" is cut to "123456 kB" and then to 123456. -1 when the file cannot be opened or has no
// such line.
long peakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// Result of one tickUntil call; slowPhase and slowKind say where the longest tick happened.
struct Run {
    double maxTickMs = 0;
    double totalMs = 0;
    int ticks = 0;
    int slowPhase = 0; // phase of the longest tick
    int slowKind = 0;  // aktkind after it
};

// Drives the scheduler by hand, one Timer1Timer call after the other, until done() holds. done()
// is asked before each tick, so a state already reached costs none. The limit of 2,000,000 ticks
// ends the loop when done() never holds; the caller sees that only in r.ticks.
template <typename Done>
Run tickUntil(Tflotto *main, Done done)
{
    Run r;
    QElapsedTimer all;
    all.start();
    while (!done() && r.ticks < 2000000) {
        QElapsedTimer t;
        t.start();
        // Taken before the tick, because the tick moves the phase on. Counted from 1: a tick that
        // starts at phase 0 is reported as 1. aktkind is read afterwards instead.
        const int phase = lotto::state().phase + 1;
        main->Timer1Timer();
        QCoreApplication::processEvents(); // the paints that the tick asked for
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (ms > r.maxTickMs) {
            r.maxTickMs = ms;
            r.slowPhase = phase;
            r.slowKind = lotto::state().aktkind;
        }
        ++r.ticks;
    }
    r.totalMs = double(all.nsecsElapsed()) / 1e6;
    return r;
}

// The checker on 5000 drawings of an archive, against the ticket file in dir.
double timeChecker(const QString &dir)
{
    QStringList lines{QStringLiteral("[archiv1]")};
    quint32 seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        QStringList nums;
        bool used[50] = {};
        while (nums.size() < 6) {
            seed = seed * 1103515245u + 12345u;
            // Upper bits of the seed, brought to 1..49; a number already used is drawn again, so
            // the six are distinct.
            const int z = int((seed >> 16) % 49) + 1;
            if (used[z])
                continue;
            used[z] = true;
            nums << QString::number(z).rightJustified(2, QLatin1Char(' '));
        }
        const QString value = nums.join(QLatin1Char(' ')) + QStringLiteral("  ") + QString::number(i % 10)
                              + QStringLiteral("     0   0   0   0   0   0   0   0   0");
        lines << QStringLiteral("save-01.01.2026-%1:%2:%3=")
                         .arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
                         .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(i % 60, 2, 10, QLatin1Char('0'))
                     + value;
    }
    QFile f(dir + QStringLiteral("/bench.arch"));
    f.open(QIODevice::WriteOnly);
    f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    // Closed before the process starts, so that the checker finds the whole file and not a part
    // still in the buffer.
    f.close();
    QProcess p;
    // The checker is given no path of the ticket file, only the archive's; the ticket file is the
    // one in this folder.
    p.setWorkingDirectory(dir);
    QElapsedTimer t;
    t.start();
    // The time runs from here to the end of the process, so starting the program and reading both
    // files are included. The wait ends after 600000 ms, ten minutes.
    p.start(QStringLiteral(KK_CHECKER), {QStringLiteral("--json"), QStringLiteral("--archiv"), f.fileName()});
    p.waitForFinished(600000);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (p.exitCode() == 2)
        std::printf("checker failed: %s\n", p.readAllStandardError().constData());
    return ms;
}

// Details switched on ("Ignorieren" to the warning) for a window of three 6 aus 14 games.
double timeDetails14()
{
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile src(dir.filePath(QStringLiteral("tessaro.src")));
    src.open(QIODevice::WriteOnly);
    // Three games of 14 numbers without a common one (1..14, 15..28, 29..42). Each holds 3003
    // rows, the ways to choose 6 of 14, so 9009 rows together.
    src.write("[schein-1]\r\ntyp=system\r\nname=v14\r\nlosnummer=1\r\n"
              "spiel-1-vollsystem-6aus14=1 2 3 4 5 6 7 8 9 10 11 12 13 14\r\n"
              "spiel-2-vollsystem-6aus14=15 16 17 18 19 20 21 22 23 24 25 26 27 28\r\n"
              "spiel-3-vollsystem-6aus14=29 30 31 32 33 34 35 36 37 38 39 40 41 42\r\n");
    src.close();
    QFile ini(dir.filePath(QStringLiteral("tessaro.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[common]\r\neditor=/bin/sh\r\n[show]\r\ndetails=6\r\n");
    ini.close();
    ui::ScopedScriptedDialogs dialogs;
    auto &s = lotto::state();
    auto &wd = lotto::widgets();
    s.init = true;
    lotto::createWindows();
    s.init = false;
    // Ticks may come only from tickUntil. With the timer running, processEvents could fire further
    // ticks inside a measured one, and they would not be counted.
    wd.flotto->Timer1->setEnabled(false);
    wd.flotto->show();
    // Lets the start-up build come to rest first; only what the click on the details sets off is
    // timed.
    tickUntil(wd.flotto,
              [&] { return s.vxstep == 0 && s.wxstep == 0 && s.detstep == 0 && !s.rebuilding && s.phase == 0; });
    // Has to be set before the click, which brings up the warning that this answers.
    dialogs.answers = {ui::Ignore};
    QElapsedTimer t;
    t.start();
    wd.flotto->details14->simulateClick();
    tickUntil(wd.flotto, [&] { return s.detstep == 0 && s.phase == 0; });
    QCoreApplication::processEvents();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // 3 games x 3003 rows x 6 numbers = 54054 cells. Another count means the figure does not time
    // the intended work.
    if (!s.detailsShown[14] || wd.Lottvx[14]->tippAnz() != 54054)
        std::printf("details were not switched on (%d cells)\n", wd.Lottvx[14]->tippAnz());
    lotto::destroyWindows();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    // The files have to be in place before createWindows, which is timed with the reading
    // included.
    const bench::MaximalFolder made = bench::writeMaximalFolder(
        QDir(dir.path()), "[common]\r\neditor=/bin/sh\r\n[show]\r\ndetails=6DE\r\n");
    const int rows = made.rows;

    ui::ScopedScriptedDialogs dialogs; // answers every question by closing it
    auto &s = lotto::state();
    auto &wd = lotto::widgets();
    QElapsedTimer t;
    t.start();
    s.init = true;
    lotto::createWindows();
    s.init = false;
    wd.flotto->Timer1->setEnabled(false);
    wd.flotto->show();
    const double createMs = double(t.nsecsElapsed()) / 1e6;

    const Run start = tickUntil(
        wd.flotto, [&] { return s.vxstep == 0 && s.wxstep == 0 && s.detstep == 0 && !s.rebuilding && s.phase == 0; });
    // Rows over the kinds 6..15, printed beside the number expected from the ticket file, so that
    // a store that was not filled shows.
    int built = 0;
    for (int k = 6; k <= 15; ++k)
        built += s.kindCount[k];

    // The parts of the largest build step, one by one.
    double buildMs = 0, evalMs = 0, paintMs = 0;
    {
        // Calls the steps of the kind 14 window directly, past the scheduler. No number has been
        // clicked yet, so evalReihen is timed here without a drawing.
        SystemWindow *w = wd.Lottvx[14];
        QElapsedTimer p;
        p.start();
        w->buildSystemWindow(false);
        buildMs = double(p.nsecsElapsed()) / 1e6;
        p.restart();
        w->evalReihen();
        evalMs = double(p.nsecsElapsed()) / 1e6;
        p.restart();
        w->repaint();
        QCoreApplication::processEvents();
        paintMs = double(p.nsecsElapsed()) / 1e6;
    }

    // The order matters: six numbers first, then the seventh click, 4, as the Superzahl. The run
    // below is done when gzix has reached 7 and no step is open.
    for (int z : {3, 8, 15, 22, 31, 49, 4})
        wd.zahlPanel[z]->click();
    const Run eval = tickUntil(wd.flotto, [&] { return s.gzix == 7 && s.gzstep == 0 && s.phase == 0; });

    int totals[12];
    // Copied before the reset is clicked, since the totals are printed only at the end. Index 0 is
    // not set and not read.
    for (int c = 1; c <= 11; ++c)
        totals[c] = s.ergebnis.gwklSumme[c];
    wd.flotto->resetbtnClick();
    const Run reset = tickUntil(wd.flotto, [&] {
        return s.redo == -1 && s.vxstep == 0 && s.wxstep == 0 && s.detstep == 0 && !s.rebuilding && s.phase == 0;
    });
    // timeDetails14 creates windows of its own through the same lotto::widgets(), so these have to
    // be gone first.
    lotto::destroyWindows();

    const double checkerMs = timeChecker(dir.path());
    const double detailsMs = timeDetails14();

    std::printf("ticket file: %d lines, %d rows expected, %d rows built\n", made.lines, rows, built);
    std::printf("window creation (reading, layout):      %8.1f ms\n", createMs);
    std::printf("%-36s %10s %12s %8s  %s\n", "", "total ms", "longest tick", "ticks", "(phase, kind)");
    for (const auto &[name, r] :
         {std::pair{"start-up build run", start}, std::pair{"drawing of 6 numbers + Superzahl", eval},
          std::pair{"reset and rebuild", reset}})
        std::printf("%-36s %10.1f %9.2f ms %8d  (%d, %d)\n", name, r.totalMs, r.maxTickMs, r.ticks, r.slowPhase,
                    r.slowKind);
    std::printf("totals after the drawing: Gwkl 1=%d 2=%d 3=%d 4=%d 5=%d 6=%d 7=%d 8=%d 9=%d 2R=%d 1R=%d\n", totals[1],
                totals[2], totals[3], totals[4], totals[5], totals[6], totals[7], totals[8], totals[9], totals[10],
                totals[11]);
    std::printf("kind 14 (9009 rows): build pass %.1f ms, evaluation of all rows %.1f ms, repaint %.1f ms\n", buildMs,
                evalMs, paintMs);
    // The peak covers the whole life of this process, including the windows of timeDetails14, but
    // not the checker, which ran as a process of its own.
    std::printf("peak memory: %.1f MiB\n", peakKiB() / 1024.0);
    std::printf("checker, 5000 archived drawings against this file: %.0f ms\n", checkerMs);
    std::printf("details on for three Vollsystem 6 aus 14 games (54054 cells), build and first paint: %.1f ms\n",
                detailsMs);
    return 0;
}
