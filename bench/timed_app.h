#pragma once
// An application that times every event the loop hands out at the top level: a long one is
// a stall the user feels. Paints are noted too, to tell when what changed is on the screen.

#include "app/state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace bench {

// Runs the event loop for about ms milliseconds. Unlike processEvents(WaitForMoreEvents, ms),
// which never blocks, the loop waits as the program's does, so the scheduler that sleeps while
// idle is asked again after each batch of events (a handler called directly leaves work).
inline void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class TimedApp : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *o, QEvent *e) override
    {
        const qint64 start = depth == 0 ? clock.nsecsElapsed() : 0;
        ++depth;
        const bool r = QApplication::notify(o, e);
        --depth;
        const qint64 end = clock.nsecsElapsed();
        if (e->type() == QEvent::Paint)
            lastPaint = end;
        if (depth == 0) {
            const qint64 took = end - start;
            ++events;
            busy += took;
            if (e->type() == QEvent::Timer) {
                busyTicks += took;
                ticks.push_back(took);
            } else if (e->type() == QEvent::UpdateRequest || e->type() == QEvent::Expose) {
                busyPaints += took;
            }
            if (took > 16'000'000) {
                ++overFrame;
                if (qEnvironmentVariableIsSet("KK_BENCH_STALLS"))
                    std::fprintf(stderr, "stall %.1f ms: event %d to %s, phase %d\n", double(took) / 1e6,
                                 int(e->type()), o->metaObject()->className(), lotto::state().phase);
            }
            if (took > longest) {
                longest = took;
                longestType = int(e->type());
                longestPhase = lotto::state().phase;
            }
        }
        return r;
    }

    QElapsedTimer clock;
    int depth = 0;
    qint64 lastPaint = 0, busy = 0, longest = 0; // ns on clock
    qint64 busyTicks = 0, busyPaints = 0;        // of busy: timer ticks, paints
    int longestType = 0, longestPhase = 0;       // of the longest event
    int overFrame = 0;                           // events over 16 ms
    quint64 events = 0;
    std::vector<qint64> ticks; // how long each timer tick took
};

inline TimedApp *app() { return static_cast<TimedApp *>(QCoreApplication::instance()); }

} // namespace bench
