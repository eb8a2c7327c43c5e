#pragma once
// What the benchmarks of the whole program share: the 1920x1200 screen they measure on, the
// start of the program, the test of a program at rest, and drawings on the real drawing days.

#include "app/lotto.h"
#include "app/state.h"
#include "app/widgets.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <array>
#include <vector>

namespace bench {

// On the offscreen platform (the default) a 1920x1200 screen, described in a file of dir;
// call before the application is made.
inline void useBenchScreen(const QString &dir)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("offscreen"))
        return;
    const QString path = dir + QStringLiteral("/screen.json");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(
        R"({"screens":[{"name":"bench","x":0,"y":0,"width":1920,"height":1200,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
}

// The program's windows made as at start and the main window shown; the build run then
// goes on in the scheduler's ticks.
inline Tflotto *startProgram()
{
    auto &s = lotto::state();
    s.init = true;
    lotto::createWindows();
    s.init = false;
    Tflotto *main = lotto::widgets().flotto;
    main->show();
    return main;
}

// No build run, rebuild, replay or queued number is under way.
inline bool idle()
{
    const auto &s = lotto::state();
    return s.vxstep == 0 && s.wxstep == 0 && s.detstep == 0 && !s.rebuilding && s.redo == -1 && s.gzstep == 0
           && s.gzend <= s.gzix;
}

// The last count Wednesdays and Saturdays up to the end of 2024, oldest first.
inline std::vector<QDate> drawingDays(int count)
{
    std::vector<QDate> days;
    for (QDate d(2024, 12, 28); int(days.size()) < count; d = d.addDays(-1))
        if (d.dayOfWeek() == Qt::Wednesday || d.dayOfWeek() == Qt::Saturday)
            days.push_back(d);
    std::reverse(days.begin(), days.end());
    return days;
}

// Six different numbers 1..49, ascending.
inline std::array<int, 6> randomSix(QRandomGenerator &rng)
{
    std::vector<int> zahlen;
    while (zahlen.size() < 6) {
        const int z = int(rng.bounded(1, 50));
        if (std::find(zahlen.begin(), zahlen.end(), z) == zahlen.end())
            zahlen.push_back(z);
    }
    std::sort(zahlen.begin(), zahlen.end());
    std::array<int, 6> out{};
    std::copy(zahlen.begin(), zahlen.end(), out.begin());
    return out;
}

// A CSV file of count drawings on those days, as the import reads it.
inline QByteArray drawingsCsv(int count, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray out = "date,n1,n2,n3,n4,n5,n6,superzahl\n";
    for (const QDate &d : drawingDays(count)) {
        out += d.toString(Qt::ISODate).toLatin1();
        for (int z : randomSix(rng))
            out += ',' + QByteArray::number(z);
        out += ',' + QByteArray::number(rng.bounded(10)) + '\n';
    }
    return out;
}

} // namespace bench
