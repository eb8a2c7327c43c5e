// The totals window over an archive of 5,000 drawings against the largest ticket file, on a
// 1920x1200 screen, driven by the real timer and event loop: the longest event-loop stall
// from the context menu's "Zeitraum" until the totals are on the screen, the time until the
// window is shown and until its totals are painted. Beside it, the reference: the same totals
// computed in one go and put into a list widget line by line, as one event would.
//
// With --csv the same for "Gewinnsummen einer CSV-Datei …" over a CSV file of as many drawings
// with Quoten columns (none with a Superzahl before 1991), the file read within the command;
// the reference reads and sums the file in one go.
//
//   bench_totals [--csv] [DRAWINGS]   (offscreen with a 1920x1200 screen unless QT_QPA_PLATFORM is set)

#include "bench/maximal_file.h"
#include "bench/program_bench.h"
#include "bench/timed_app.h"

#include "app/lotto.h"
#include "app/state.h"
#include "app/widgets.h"
#include "archive/lottosav.h"
#include "archive/lottosum.h"
#include "geld/quoten.h"
#include "systems/engine.h"
#include "systems/summen.h"
#include "systems/summencsv.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using bench::app;
using bench::TimedApp;

// An archive of drawings on the Wednesdays and Saturdays up to the end of 2024, oldest first.
QByteArray archiveFile(int count)
{
    QRandomGenerator rng(22);
    QByteArray out = "[archiv1]\r\n";
    for (const QDate &d : bench::drawingDays(count)) {
        out += "save-" + d.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "-20:00:00=";
        for (int z : bench::randomSix(rng))
            out += QByteArray::number(z).rightJustified(2, ' ') + ' ';
        out += QByteArray::number(rng.bounded(10)).rightJustified(2, ' ') + "  ";
        for (int k = 0; k < 9; ++k)
            out += QByteArray::number(rng.bounded(30)).rightJustified(4, ' ');
        out += "\r\n";
    }
    return out;
}

// The same days as a CSV file of drawings with the Quoten of the classes 1..8.
QByteArray csvFile(int count)
{
    QRandomGenerator rng(23);
    QByteArray out = "datum;n1;n2;n3;n4;n5;n6;superzahl;q1;q2;q3;q4;q5;q6;q7;q8;spiel77;super6\r\n";
    for (const QDate &d : bench::drawingDays(count)) {
        out += d.toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
        for (int z : bench::randomSix(rng))
            out += ';' + QByteArray::number(z);
        out += ';' + (d.year() >= 1991 ? QByteArray::number(rng.bounded(10)) : QByteArray());
        for (int c = 1; c <= 8; ++c)
            out += ';' + QByteArray::number(rng.bounded(100000 >> c, 10000000 >> c)) + ",50";
        out += ';' + QByteArray::number(rng.bounded(10000000)).rightJustified(7, '0') + ';'
               + QByteArray::number(rng.bounded(1000000)).rightJustified(6, '0') + "\r\n";
    }
    return out;
}

double ms(qint64 ns) { return double(ns) / 1e6; }

struct Figures {
    double clickMs = 0, stallMs = 0, shownMs = 0, doneMs = 0;
    int stallType = 0, stallPhase = 0, overFrame = 0;
    bool progress = false;
    qsizetype lines = 0;
};

// The command (the context menu's "Zeitraum" over the whole archive, or the menu item of a CSV
// file), until the totals are painted.
Figures measure(const std::function<void()> &command)
{
    TLottsave *archiv = lotto::widgets().Lottsave;
    TLottsumme *sum = archiv->Lottsumme.get();
    sum->hide();
    sum->vonEdit->setText(QString());
    sum->bisEdit->setText(QString());
    QCoreApplication::processEvents();
    Figures f;
    app()->longest = 0;
    app()->overFrame = 0;
    const qint64 t0 = app()->clock.nsecsElapsed();
    command(); // a menu command: one event of the loop
    const qint64 t1 = app()->clock.nsecsElapsed();
    f.clickMs = ms(t1 - t0);
    qint64 shown = 0, visible = 0;
    while (app()->clock.nsecsElapsed() - t0 < 120'000'000'000) {
        const qint64 before = app()->clock.nsecsElapsed();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        f.progress = f.progress || sum->progress();
        if (!visible && sum->isVisible())
            visible = before; // shown during that call
        if (visible && !shown && app()->lastPaint >= visible)
            shown = app()->lastPaint;
        if (!sum->rechnet() && sum->isVisible())
            break;
    }
    const qint64 done = app()->clock.nsecsElapsed();
    // Until the totals' lines are painted too.
    while (app()->clock.nsecsElapsed() - std::max(done, app()->lastPaint) < 40'000'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    f.shownMs = ms((shown ? shown : app()->lastPaint) - t0);
    f.doneMs = ms(std::max(done, app()->lastPaint) - t0);
    f.stallMs = std::max(f.clickMs, ms(app()->longest));
    f.stallType = app()->longest > t1 - t0 ? app()->longestType : 0;
    f.stallPhase = app()->longestPhase;
    f.overFrame = app()->overFrame + (f.clickMs > 16 ? 1 : 0);
    f.lines = sum->SummenBox->count();
    return f;
}

// The end of a reference: the lines put into a list widget and measured with their text
// widths; the ms since `t` started, negative when nothing was summed or measured.
double gezeigt(const QElapsedTimer &t, const engine::ZeilenSummen &z, const QStringList &shown)
{
    QListWidget list;
    list.setUniformItemSizes(true);
    list.addItems(shown);
    const QFontMetrics metrics(list.font());
    int breit = 0;
    for (const QString &line : shown)
        breit = std::max(breit, metrics.horizontalAdvance(line));
    const double took = double(t.nsecsElapsed()) / 1e6;
    return z.summen.ziehungen > 0 && breit > 0 ? took : -took;
}

// The reference: the tickets taken afresh, every line evaluated and the lines put into a
// list widget, measured with the text widths, in one go.
double reference(const QStringList &lines, const QStringList &shown)
{
    QElapsedTimer t;
    t.start();
    engine::Pruefer pruefer;
    pruefer.build();
    const geld::QuotenDatei quoten(geld::quotenDateiFuer(lotto::state().archivfile));
    std::vector<int> indices(size_t(lines.size()));
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = int(i);
    const engine::ZeilenSummen z = engine::zeilenSummen(lines, indices, pruefer, &quoten, lotto::state().geld);
    return gezeigt(t, z, shown);
}

// The reference of a CSV file: read, every drawing summed, the lines into a list widget.
double csvReference(const QString &file, const QStringList &shown)
{
    QElapsedTimer t;
    t.start();
    engine::Pruefer pruefer;
    pruefer.build();
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const engine::CsvSummenZiehungen gelesen = engine::csvSummenZiehungen(f.readAll());
    engine::ZeilenSummen z;
    engine::ZeilenPlatz platz;
    for (const engine::Ziehung &ziehung : gelesen.ziehungen)
        engine::ziehungAddieren(z, ziehung, pruefer, lotto::state().geld, platz);
    return gezeigt(t, z, shown);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    bench::useBenchScreen(dir.path());
    TimedApp qapp(argc, argv);
    qapp.clock.start();
    const bool csv = argc > 1 && std::strcmp(argv[1], "--csv") == 0;
    const int countArg = csv ? 2 : 1;
    const int count = argc > countArg ? std::max(1, atoi(argv[countArg])) : 5000;
    QDir::setCurrent(dir.path());
    const bench::MaximalFolder made = bench::writeMaximalFolder(QDir(dir.path()),
                                                                "[common]\r\neditor=/bin/sh\r\narchiv=1\r\n");
    QFile arch(dir.filePath(QStringLiteral("tessaro.arch")));
    arch.open(QIODevice::WriteOnly);
    arch.write(csv ? QByteArray() : archiveFile(count));
    arch.close();
    const QString csvName = dir.filePath(QStringLiteral("ziehungen.csv"));
    if (csv) {
        QFile file(csvName);
        file.open(QIODevice::WriteOnly);
        file.write(csvFile(count));
    }
    ui::ScopedScriptedDialogs dialogs;

    Tflotto *main = bench::startProgram();
    QElapsedTimer wait;
    wait.start();
    while (!bench::idle() && wait.elapsed() < 60000)
        bench::pump(5);
    main->Archivladen1Click();
    QCoreApplication::processEvents();
    TLottsave *archiv = lotto::widgets().Lottsave;

    const std::function<void()> command = [&] {
        if (csv) {
            dialogs.fileAnswers = {csvName};
            main->GewinnsummenCsv1Click();
        } else {
            archiv->SummenZeitraumClick();
        }
    };
    const Figures first = measure(command);  // the window's first opening
    const Figures second = measure(command); // again, the window built and sized
    const double ref = csv ? csvReference(csvName, archiv->Lottsumme->SummenBox->items())
                           : reference(archiv->SaveBox->items(), archiv->Lottsumme->SummenBox->items());

    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("platform %s, screen %dx%d, ticket file of %d rows, %d drawings %s\n",
                qPrintable(QGuiApplication::platformName()), screen.width(), screen.height(), made.rows,
                csv ? count : int(archiv->SaveBox->count()), csv ? "in a CSV file" : "archived");
    std::printf("%-44s%12s%12s%12s\n", csv ? "totals window over the CSV file" : "totals window over the whole archive",
                "first", "again", "reference");
    std::printf("%-44s%12.1f%12.1f%12.1f\n", "longest event-loop stall ms (goal 16)", first.stallMs, second.stallMs,
                std::abs(ref));
    std::printf("%-44s%12.1f%12.1f%12s\n", "  of it the menu command itself ms", first.clickMs, second.clickMs, "");
    std::printf("%-44s%12d%12d%12s\n", "  events over 16 ms", first.overFrame, second.overFrame, "");
    std::printf("%-44s%12d%12d%12s\n", "  its event type (0: the command)", first.stallType, second.stallType, "");
    std::printf("%-44s%12.1f%12.1f%12.1f\n", "window shown ms (goal 200)", first.shownMs, second.shownMs,
                std::abs(ref));
    std::printf("%-44s%12.1f%12.1f%12.1f\n", "totals painted ms", first.doneMs, second.doneMs, std::abs(ref));
    std::printf("%-44s%12s%12s%12s\n", "progress shown", first.progress ? "yes" : "no", second.progress ? "yes" : "no",
                "");
    std::printf("%-44s%12lld%12lld%12s\n", "lines in the window", qlonglong(first.lines), qlonglong(second.lines), "");
    const bool ok = ref > 0 && first.lines > count && first.lines == second.lines;
    std::printf("%s\n", ok ? "every drawing summed" : "NOT EVERY DRAWING SUMMED");
    lotto::destroyWindows();
    return ok ? 0 : 1;
}
