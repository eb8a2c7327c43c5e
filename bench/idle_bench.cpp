// The program at rest with the largest ticket file, every window built, on a 1920x1200
// screen: wake-ups a second and CPU time per 10 s of the idle scheduler, beside the same
// timer ticking its 2 ms interval as it did before it could sleep, a bare 2 ms QTimer and an
// event loop with no timer at all. Then the blink of the backward panel (six cycles) in
// wall-clock time, beside six cycles of 270 ms.
//
//   bench_idle [SECONDS]   (each figure over SECONDS, default 5; offscreen unless
//                           QT_QPA_PLATFORM is set)

#include "bench/maximal_file.h"
#include "bench/program_bench.h"

#include "app/lotto.h"
#include "app/state.h"
#include "app/takt.h"
#include "app/widgets.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void loopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Figure {
    double wakesPerSecond = 0;
    double cpuPer10s = 0;
};

// Runs the loop for seconds; wakes() counts what woke it.
Figure measure(int seconds, const std::function<quint64()> &wakes)
{
    QElapsedTimer wall;
    const quint64 w0 = wakes();
    const double c0 = cpuMs();
    wall.start();
    loopFor(seconds * 1000);
    const double s = double(wall.nsecsElapsed()) / 1e9;
    return {double(wakes() - w0) / s, (cpuMs() - c0) * 10 / s};
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    bench::useBenchScreen(dir.path());
    QApplication qapp(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QDir::setCurrent(dir.path());
    const bench::MaximalFolder made = bench::writeMaximalFolder(
        QDir(dir.path()), "[common]\r\neditor=/bin/sh\r\n[show]\r\ndetails=6DE\r\n");
    ui::ScopedScriptedDialogs dialogs; // answers every question by closing it
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("platform %s, screen %dx%d, ticket file of %d rows, each figure over %d s\n",
                qPrintable(QGuiApplication::platformName()), screen.width(), screen.height(), made.rows, seconds);

    Tflotto *main = bench::startProgram();
    QElapsedTimer built;
    built.start();
    while (!bench::idle() && built.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    loopFor(500); // the paints and the group move after the build
    ui::Timer *timer = main->Timer1;
    std::printf("built in %.0f ms; the scheduler %s\n", double(built.elapsed()),
                timer->sleeping() ? "sleeps" : "does not sleep");

    const Figure program = measure(seconds, [&] { return timer->ticks(); });

    // The same timer as before it could sleep: idle, it ticks every 2 ms.
    const auto idleWait = timer->idleWait;
    timer->idleWait = nullptr;
    timer->wake();
    const Figure before = measure(seconds, [&] { return timer->ticks(); });
    timer->idleWait = idleWait;

    timer->setEnabled(false);
    quint64 bareTicks = 0;
    QTimer bare;
    bare.setTimerType(Qt::PreciseTimer);
    QObject::connect(&bare, &QTimer::timeout, [&] { ++bareTicks; });
    bare.start(2);
    const Figure reference = measure(seconds, [&] { return bareTicks; });
    bare.stop();
    const Figure none = measure(seconds, [] { return quint64(0); });
    timer->setEnabled(true);

    std::printf("%-56s %12s %14s\n", "idle, all windows built", "wakes / s", "CPU ms / 10 s");
    std::printf("%-56s %12.1f %14.1f  (goal <= 50)\n", "the program: scheduler asleep until something is pending",
                program.wakesPerSecond, program.cpuPer10s);
    std::printf("%-56s %12.1f %14.1f\n", "the program: its timer ticking 2 ms when idle (before)",
                before.wakesPerSecond, before.cpuPer10s);
    std::printf("%-56s %12.1f %14.1f\n", "reference: a bare 2 ms QTimer, the scheduler off", reference.wakesPerSecond,
                reference.cpuPer10s);
    std::printf("%-56s %12.1f %14.1f\n", "reference: the event loop, no timer", none.wakesPerSecond, none.cpuPer10s);

    // The blink: a press of the backward button with nothing to step back over.
    loopFor(300);
    const quint64 ticks0 = timer->ticks();
    QElapsedTimer blink;
    blink.start();
    main->backwardbtnMouseUp(ui::MouseButton::Left);
    while (main->backwardPanel->color() == lotto::color::red && blink.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%-56s %9.0f ms  (six cycles of %lld ms: %lld ms), %llu ticks\n",
                "blink of the backward panel, press to normal colour", double(blink.nsecsElapsed()) / 1e6,
                static_cast<long long>(lotto::taktMs), static_cast<long long>(6 * lotto::taktMs),
                static_cast<unsigned long long>(timer->ticks() - ticks0));
    lotto::destroyWindows();
    return 0;
}
