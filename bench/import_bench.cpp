// "Ziehungen importieren …" of 5,000 drawings against the largest ticket file, driven by the
// real timer and event loop: the time from the file dialog's OK to the saved archive, the
// time of the menu command itself (reading, checking, building the evaluation) and the
// longest event the loop handed out meanwhile (a stall the user would feel).
//
//   bench_import [DRAWINGS]

#include "bench/maximal_file.h"
#include "bench/program_bench.h"
#include "bench/timed_app.h"

#include "app/archivimport.h"
#include "app/lotto.h"
#include "app/state.h"
#include "app/widgets.h"
#include "archive/archivfile.h"
#include "archive/lottosav.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::app;
using bench::TimedApp;

double ms(qint64 ns) { return double(ns) / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    // Qt picks the platform while the application object is made, so this has to come first. An
    // unset or empty variable becomes offscreen; any other value stays.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TimedApp qapp(argc, argv);
    // notify() times events on this clock and t0 to t2 are read from it too, so it must run before
    // the loop does.
    qapp.clock.start();
    // atoi gives 0 for text that is no number, which std::max turns into 1 drawing.
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const bench::MaximalFolder made = bench::writeMaximalFolder(QDir(dir.path()),
                                                                "[common]\r\neditor=/bin/sh\r\narchiv=1\r\n");
    const int rows = made.rows;
    QFile arch(dir.filePath(QStringLiteral("tessaro.arch")));
    arch.open(QIODevice::WriteOnly);
    // The archive starts with its section header alone, 11 bytes, so the lines counted at the end
    // come from the import.
    arch.write("[archiv1]\r\n");
    arch.close();
    const QString csv = dir.filePath(QStringLiteral("ziehungen.csv"));
    QFile csvFile(csv);
    csvFile.open(QIODevice::WriteOnly);
    csvFile.write(bench::drawingsCsv(count, 13));
    csvFile.close();
    ui::ScopedScriptedDialogs dialogs;

    Tflotto *main = bench::startProgram();
    QElapsedTimer wait;
    wait.start();
    // pump() lets the scheduler's ticks carry the build on; after 60 s the benchmark goes on even
    // if the program is not at rest.
    while (!bench::idle() && wait.elapsed() < 60000)
        bench::pump(5);
    main->Archivladen1Click();
    QCoreApplication::processEvents();

    // Answers left from the start are dropped, so the file dialog gets the CSV name.
    dialogs.clear();
    dialogs.fileAnswers = {csv};
    // Start and build have been timed as well; from here the figures cover the import only.
    app()->longest = 0;
    app()->overFrame = 0;
    app()->ticks.clear();
    const qint64 t0 = app()->clock.nsecsElapsed();
    // Called directly and not through notify(), so the command's own time is missing from longest;
    // t1 - t0 gives it.
    main->Ziehungenimportieren1Click(); // the file dialog's OK returns here
    const qint64 t1 = app()->clock.nsecsElapsed();
    lotto::ArchivImport *imp = main->archivImport();
    // Ends when the import stops running, at once when there is none, or after 120 s, given in ns.
    while (imp && imp->running() && app()->clock.nsecsElapsed() - t0 < 120'000'000'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    const qint64 t2 = app()->clock.nsecsElapsed();

    const int archived = lotto::widgets().Lottsave->SaveBox->count();
    // Saved means no change is pending and the file has grown well past its 11-byte header.
    const bool saved = archive::archiv().archivChanges == 0
                       && QFile(dir.filePath(QStringLiteral("tessaro.arch"))).size() > 100;
    std::vector<qint64> ticks = app()->ticks;
    std::sort(ticks.begin(), ticks.end());
    // For an even count this is the upper of the two middle ticks: of 4 sorted ticks, the third.
    // No ticks give 0.
    const double median = ticks.empty() ? 0 : ms(ticks[ticks.size() / 2]);

    std::printf("ticket file of %d rows, %d drawings\n", rows, count);
    std::printf("%-48s%10.1f\n", "import, file dialog OK -> archive saved ms", ms(t2 - t0));
    std::printf("%-48s%10.1f\n", "  of it the menu command (read, build) ms", ms(t1 - t0));
    std::printf("%-48s%10.1f\n", "longest event during the import ms", ms(app()->longest));
    std::printf("%-48s%10d\n", "  its event type", app()->longestType);
    std::printf("%-48s%10d\n", "  scheduler phase after it", app()->longestPhase);
    std::printf("%-48s%10d\n", "  events over 16 ms", app()->overFrame);
    std::printf("%-48s%10zu\n", "timer ticks during the import", ticks.size());
    std::printf("%-48s%10.3f\n", "  median tick ms", median);
    std::printf("%-48s%10d\n", "lines in the archive afterwards", archived);
    std::printf("%s\n", saved && archived == count ? "every drawing archived and saved" : "NOT EVERY DRAWING ARCHIVED");
    lotto::destroyWindows();
    // The exit code is 0 only when the archive is saved and holds exactly count lines, so a script
    // can rely on it.
    return saved && archived == count ? 0 : 1;
}
