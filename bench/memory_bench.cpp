// Peak resident size (VmHWM) with the largest ticket file on a 1920x1200 screen, in four
// states, each in a process of its own (the peak only grows): every window built; after a
// drawing; after an import of 5,000 drawings; with the totals window over them. Beside them
// the same for a bare Qt program that shows one empty window, and the goal.
//
//   bench_memory            (runs the states as child processes and prints the table)
//   bench_memory STATE      (one state: bare, built, drawing, import, totals; prints kB)

#include "bench/maximal_file.h"
#include "bench/program_bench.h"
#include "bench/timed_app.h"

#include "app/archivimport.h"
#include "app/lotto.h"
#include "app/state.h"
#include "app/widgets.h"
#include "archive/lottosav.h"
#include "archive/lottosum.h"
#include "ui/dialogs.h"
#include "ui/form.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// kB of a "Vm...:" line of /proc/self/status.
long statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

template <typename Done>
void runUntil(Done done, int limitMs = 120000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        bench::pump(5);
    // What the loop still has to paint.
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One state in this process; prints "VmHWM kB, panels".
int runState(const QString &state, const QString &dirPath)
{
    QDir dir(dirPath);
    if (state == QLatin1String("bare")) {
        ui::Form form(QStringLiteral("bare"));
        form.show();
        runUntil([] { return true; });
        std::printf("%ld 0\n", statusKb("VmHWM:"));
        return 0;
    }
    const bool archiv = state == QLatin1String("import") || state == QLatin1String("totals");
    // The cells of kinds 6, 13 and 14 shown, as in bench_window.
    bench::writeMaximalFolder(dir, archiv ? "[common]\r\neditor=/bin/sh\r\narchiv=1\r\n[show]\r\ndetails=6DE\r\n"
                                          : "[common]\r\neditor=/bin/sh\r\n[show]\r\ndetails=6DE\r\n");
    QString csv;
    if (archiv) {
        QFile arch(dir.filePath(QStringLiteral("tessaro.arch")));
        arch.open(QIODevice::WriteOnly);
        arch.write("[archiv1]\r\n");
        arch.close();
        csv = dir.filePath(QStringLiteral("ziehungen.csv"));
        QFile csvFile(csv);
        csvFile.open(QIODevice::WriteOnly);
        csvFile.write(bench::drawingsCsv(5000, 13));
    }
    ui::ScopedScriptedDialogs dialogs;
    Tflotto *main = bench::startProgram();
    const auto &s = lotto::state();
    runUntil(bench::idle);
    if (state == QLatin1String("drawing")) {
        const int drawing[7] = {3, 8, 15, 22, 31, 49, 4};
        for (int i = 0; i < 7; ++i) {
            lotto::widgets().zahlPanel[drawing[i]]->click();
            runUntil([&] { return s.gzix == i + 1 && s.gzstep == 0; });
        }
    }
    if (archiv) {
        main->Archivladen1Click();
        QCoreApplication::processEvents();
        dialogs.clear();
        dialogs.fileAnswers = {csv};
        main->Ziehungenimportieren1Click();
        runUntil([&] {
            lotto::ArchivImport *imp = main->archivImport();
            return !imp || !imp->running();
        });
    }
    if (state == QLatin1String("totals")) {
        TLottsave *sav = lotto::widgets().Lottsave;
        sav->SummenZeitraumClick();
        // The totals are summed in steps: until the window shows them.
        runUntil([sav] { return sav->Lottsumme && !sav->Lottsumme->rechnet() && sav->Lottsumme->isVisible(); });
    }
    int panels = 0;
    for (int k = 6; k <= 15; ++k)
        if (ui::Form *f = lotto::widgets().kindForm[k])
            panels += f->panelCount();
    std::printf("%ld %d\n", statusKb("VmHWM:"), panels);
    std::fflush(stdout);
    lotto::destroyWindows();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    bench::useBenchScreen(dir.path());
    if (argc > 1) {
        bench::TimedApp qapp(argc, argv);
        QDir::setCurrent(dir.path());
        return runState(QString::fromLocal8Bit(argv[1]), dir.path());
    }

    struct Row {
        const char *state, *name;
    };
    const Row rows[] = {{"bare", "reference: bare Qt program, one window"},
                        {"built", "maximal file, every window built"},
                        {"drawing", "  after a drawing (7 numbers)"},
                        {"import", "  after an import of 5,000 drawings"},
                        {"totals", "  with the totals window over them"}};
    std::printf("%-44s%14s%14s%14s\n", "peak resident size (VmHWM)", "MB", "goal MB", "panels");
    bool ok = true;
    for (const Row &r : rows) {
        QProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(r.state)});
        child.waitForFinished(600000);
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        const double mb = out.value(0).toDouble() / 1024.0;
        const bool bare = qstrcmp(r.state, "bare") == 0;
        std::printf("%-44s%14.1f%14s%14s\n", r.name, mb, bare ? "" : "100", bare ? "" : out.value(1).constData());
        ok = ok && child.exitCode() == 0 && mb > 0;
        if (!bare)
            ok = ok && mb <= 100;
    }
    std::printf("%s\n", ok ? "every state within the goal" : "A STATE ABOVE THE GOAL");
    return ok ? 0 : 1;
}
