// The program's windows with the largest ticket file on a 1920x1200 screen, driven by the
// real timer and event loop as a user meets them. For the timer ticking back to back while
// work is pending or always waiting its interval, and for panels painted from the look
// cache or directly, it prints side by side: the build run at start-up, the time from a
// clicked number to its evaluation painted (median), seven quick clicks, the reset, the
// longest event-loop stall, the timer's ticks and waits and the GUI thread's busy time; and
// for Reset and "Scheine neu einlesen" keeping the built panels or laying them out anew.
//
//   bench_window          (offscreen with a 1920x1200 screen unless QT_QPA_PLATFORM is set)
//   xvfb-run -s "-screen 0 1920x1200x24" bench_window
//   bench_window both     (one column only: waiting, "back to back", "look cache", both, before)

#include "bench/maximal_file.h"
#include "bench/program_bench.h"
#include "bench/timed_app.h"

#include "app/lotto.h"
#include "app/state.h"
#include "app/widgets.h"
#include "systems/systemwindow.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::app;
using bench::TimedApp;

double msSince(qint64 ns) { return double(app()->clock.nsecsElapsed() - ns) / 1e6; }

// Runs the event loop until done(), then until no paint has come for a while; returns the
// ms from start until done and painted.
template <typename Done>
double runUntil(qint64 start, Done done, double limitMs = 60000)
{
    while (!done() && msSince(start) < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 doneAt = app()->clock.nsecsElapsed();
    const qint64 quietNs = 40'000'000;
    while (app()->clock.nsecsElapsed() - std::max(doneAt, app()->lastPaint) < quietNs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(std::max(doneAt, app()->lastPaint) - start) / 1e6;
}

struct Figures {
    double createMs = 0, buildMs = 0, clickMedianMs = 0, clickMaxMs = 0, sevenMs = 0, resetMs = 0, resetMaxMs = 0;
    double reloadMs = 0;
    int clicks = 0;
    double pixelsMedian = 0, pixelsMax = 0; // repainted per click
    double mainPaintsMedian = 0;            // paints of the main window's canvas per click
    double stallMs = 0, sevenBusyMs = 0, sevenTicksMs = 0, sevenPaintsMs = 0;
    int stallType = 0, stallPhase = 0, stalls = 0;
    quint64 sevenTicks = 0, sevenWaits = 0, buildTicks = 0, buildWaits = 0, looks = 0;
    int totals[12] = {};
    bool ok = true;
};

const int drawingA[7] = {3, 8, 15, 22, 31, 49, 4};
const int drawingB[7] = {1, 12, 23, 34, 45, 47, 9};

void click(int z) { lotto::widgets().zahlPanel[z]->click(); }

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

Figures run(bool backToBack, bool cache, bool keep)
{
    SystemWindow::setKeepPanels(keep);
    ui::Canvas::setOneRepaintArea(!keep);
    ui::Form::setRepaintHolds(keep);
    ui::Timer::setBackToBack(backToBack);
    ui::Canvas::setLookCache(cache);
    ui::Canvas::clearLookCache();
    const quint64 looksBefore = ui::Canvas::looksPainted();
    Figures f;
    auto &s = lotto::state();
    TimedApp *a = app();

    qint64 t = a->clock.nsecsElapsed();
    bench::startProgram();
    f.createMs = msSince(t);
    a->longest = 0;
    a->overFrame = 0;
    ui::Timer *timer = lotto::widgets().flotto->Timer1;
    quint64 ticks0 = timer->ticks(), waits0 = timer->waits();
    t = a->clock.nsecsElapsed();
    f.buildMs = runUntil(t, bench::idle);
    f.buildTicks = timer->ticks() - ticks0;
    f.buildWaits = timer->waits() - waits0;

    // One number at a time, each evaluated and painted before the next: 72 clicks, the two
    // drawings by turns, a Reset after each.
    std::vector<double> clicks, resets, pixels, mainPaints;
    PaintCounter mainCounter;
    lotto::widgets().flotto->canvasWidget()->installEventFilter(&mainCounter);
    for (int d = 0; int(clicks.size()) < 72; ++d) {
        const int *drawing = d % 2 == 0 ? drawingA : drawingB;
        for (int i = 0; i < 7 && int(clicks.size()) < 72; ++i) {
            t = a->clock.nsecsElapsed();
            const quint64 px = ui::Canvas::pixelsPainted();
            const int paints0 = mainCounter.paints;
            click(drawing[i]);
            clicks.push_back(runUntil(t, [&] { return s.gzix == i + 1 && s.gzstep == 0; }));
            pixels.push_back(double(ui::Canvas::pixelsPainted() - px));
            mainPaints.push_back(mainCounter.paints - paints0);
        }
        if (d == 0)
            for (int c = 1; c <= 11; ++c)
                f.totals[c] = s.ergebnis.gwklSumme[c];
        t = a->clock.nsecsElapsed();
        lotto::widgets().flotto->resetbtnClick();
        resets.push_back(runUntil(t, [&] { return bench::idle() && s.gzix == 0; }));
    }
    f.clicks = int(clicks.size());
    std::sort(clicks.begin(), clicks.end());
    f.clickMedianMs = (clicks[clicks.size() / 2 - 1] + clicks[clicks.size() / 2]) / 2;
    f.clickMaxMs = clicks.back();
    std::sort(pixels.begin(), pixels.end());
    f.pixelsMedian = pixels[pixels.size() / 2];
    f.pixelsMax = pixels.back();
    std::sort(mainPaints.begin(), mainPaints.end());
    f.mainPaintsMedian = mainPaints[mainPaints.size() / 2];
    std::sort(resets.begin(), resets.end());
    f.resetMs = resets[resets.size() / 2];
    f.resetMaxMs = resets.back();

    // Seven quick clicks, 60 ms apart, while the first ones are still being evaluated.
    ticks0 = timer->ticks();
    waits0 = timer->waits();
    const qint64 busy0 = a->busy, ticksBusy0 = a->busyTicks, paintsBusy0 = a->busyPaints;
    t = a->clock.nsecsElapsed();
    for (int i = 0; i < 7; ++i) {
        while (msSince(t) < 60.0 * i)
            bench::pump(5);
        click(drawingA[i]);
    }
    f.sevenMs = runUntil(t, [&] { return s.gzix == 7 && s.gzstep == 0; });
    f.sevenBusyMs = double(a->busy - busy0) / 1e6;
    f.sevenTicksMs = double(a->busyTicks - ticksBusy0) / 1e6;
    f.sevenPaintsMs = double(a->busyPaints - paintsBusy0) / 1e6;
    f.sevenTicks = timer->ticks() - ticks0;
    f.sevenWaits = timer->waits() - waits0;
    for (int c = 1; c <= 11; ++c)
        f.ok = f.ok && f.totals[c] == s.ergebnis.gwklSumme[c];
    f.stallMs = double(a->longest) / 1e6;
    f.stallType = a->longestType;
    f.stalls = a->overFrame;
    f.stallPhase = a->longestPhase;
    f.looks = ui::Canvas::looksPainted() - looksBefore;

    // "Scheine neu einlesen" of the unchanged file, until every window is built and painted.
    t = a->clock.nsecsElapsed();
    lotto::widgets().flotto->ReloadSRCFile1Click();
    f.reloadMs = runUntil(t, [&] { return bench::idle() && s.gzix == 0 && !s.busy; });
    lotto::destroyWindows();
    QCoreApplication::processEvents();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    bench::useBenchScreen(dir.path());
    TimedApp qapp(argc, argv);
    qapp.clock.start();
    QDir::setCurrent(dir.path());
    const bench::MaximalFolder made = bench::writeMaximalFolder(
        QDir(dir.path()), "[common]\r\neditor=/bin/sh\r\n[show]\r\ndetails=6DE\r\n");
    const int rows = made.rows;
    ui::ScopedScriptedDialogs dialogs; // answers every question by closing it

    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("platform %s, screen %dx%d, ticket file of %d rows\n", qPrintable(QGuiApplication::platformName()),
                screen.width(), screen.height(), rows);
    struct Column {
        const char *name;
        bool backToBack, cache, keep;
        Figures f;
    };
    // The last column is the reference, the way before: every pass of Reset and reload lays
    // the panels out anew, a flush repaints one rectangle around all that changed, and the
    // main window paints after every step of a number's evaluation.
    Column cols[] = {{"waiting", false, false, true, {}},
                     {"back to back", true, false, true, {}},
                     {"look cache", false, true, true, {}},
                     {"both", true, true, true, {}},
                     {"before", true, true, false, {}}};
    // A column's name as argument runs only that one (for a profiler).
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (Column &c : cols)
        if (only.isEmpty() || only == QLatin1String(c.name))
            c.f = run(c.backToBack, c.cache, c.keep);

    std::printf("%-40s", "timer / painting:");
    for (const Column &c : cols)
        std::printf("%14s", c.name);
    std::printf("\n");
    auto line = [&](const char *name, auto value, const char *fmt) {
        std::printf("%-40s", name);
        for (const Column &c : cols)
            std::printf(fmt, value(c.f));
        std::printf("\n");
    };
    line(
        "window creation ms", [](const Figures &f) { return f.createMs; }, "%14.1f");
    line(
        "build run, start-up until painted ms", [](const Figures &f) { return f.buildMs; }, "%14.1f");
    line(
        "start to the last paint ms (goal 400)", [](const Figures &f) { return f.createMs + f.buildMs; }, "%14.1f");
    line(
        "  timer ticks", [](const Figures &f) { return f.buildTicks; }, "%14llu");
    line(
        "  of them after a wait", [](const Figures &f) { return f.buildWaits; }, "%14llu");
    line(
        "clicks", [](const Figures &f) { return f.clicks; }, "%14d");
    line(
        "click -> evaluated and painted, median", [](const Figures &f) { return f.clickMedianMs; }, "%14.1f");
    line(
        "  slowest ms (goal 33)", [](const Figures &f) { return f.clickMaxMs; }, "%14.1f");
    line(
        "pixels repainted per click, median Mpx", [](const Figures &f) { return f.pixelsMedian / 1e6; }, "%14.3f");
    line(
        "  of the screen", [](const Figures &f) { return f.pixelsMedian / (1920.0 * 1200.0); }, "%14.3f");
    line(
        "  most in one click Mpx", [](const Figures &f) { return f.pixelsMax / 1e6; }, "%14.3f");
    line(
        "  main window paints per click, median", [](const Figures &f) { return f.mainPaintsMedian; }, "%14.0f");
    line(
        "seven quick clicks until painted ms", [](const Figures &f) { return f.sevenMs; }, "%14.1f");
    line(
        "  GUI thread busy ms", [](const Figures &f) { return f.sevenBusyMs; }, "%14.1f");
    line(
        "    of it in ticks (evaluation) ms", [](const Figures &f) { return f.sevenTicksMs; }, "%14.1f");
    line(
        "    of it in paints ms", [](const Figures &f) { return f.sevenPaintsMs; }, "%14.1f");
    line(
        "  timer ticks", [](const Figures &f) { return f.sevenTicks; }, "%14llu");
    line(
        "  of them after a wait", [](const Figures &f) { return f.sevenWaits; }, "%14llu");
    line(
        "Reset until painted, median ms (goal 50)", [](const Figures &f) { return f.resetMs; }, "%14.1f");
    line(
        "  slowest ms", [](const Figures &f) { return f.resetMaxMs; }, "%14.1f");
    line(
        "reload until painted ms (goal 150)", [](const Figures &f) { return f.reloadMs; }, "%14.1f");
    line(
        "longest event-loop stall ms", [](const Figures &f) { return f.stallMs; }, "%14.1f");
    line(
        "  events over 16 ms", [](const Figures &f) { return f.stalls; }, "%14d");
    line(
        "  its event type", [](const Figures &f) { return f.stallType; }, "%14d");
    line(
        "  scheduler phase after it", [](const Figures &f) { return f.stallPhase; }, "%14d");
    line(
        "looks painted into the cache", [](const Figures &f) { return f.looks; }, "%14llu");
    const Column *first = std::find_if(std::begin(cols), std::end(cols),
                                       [](const Column &c) { return c.f.buildMs > 0; });
    if (first == std::end(cols))
        return 2; // no such column
    const Figures &b = first->f;
    std::printf("totals of the drawing: Gwkl 1=%d 2=%d 3=%d 4=%d 5=%d 6=%d 7=%d 8=%d 9=%d 2R=%d 1R=%d\n", b.totals[1],
                b.totals[2], b.totals[3], b.totals[4], b.totals[5], b.totals[6], b.totals[7], b.totals[8], b.totals[9],
                b.totals[10], b.totals[11]);
    bool same = true;
    for (const Column &c : cols) {
        if (c.f.buildMs == 0)
            continue; // not run
        same = same && c.f.ok;
        for (int k = 1; k <= 11; ++k)
            same = same && c.f.totals[k] == b.totals[k];
    }
    std::printf("%s\n", same ? "every column counted the same" : "THE COLUMNS COUNTED DIFFERENTLY");
    return same ? 0 : 1;
}
