// 150,000 cells on one form: painted records against one QWidget (QLabel) each.
// Prints the time to create them, the time of the first paint and the memory they take.
//
//   bench_panels [cells]      (default 150000; QT_QPA_PLATFORM=offscreen works)

#include "ui/canvas.h"
#include "ui/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScrollArea>

#include <cstdio>

namespace {

// Finds a line such as "VmRSS:   1234 kB" and returns 1234. The result is -1 where the file cannot
// be opened or has no such field, as on systems without Linux's /proc.
long rssKiB(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &l : lines)
        if (l.startsWith(field))
            return l.mid(int(strlen(field))).trimmed().split(' ').front().toLong();
    return -1;
}

// Writing 5 to clear_refs sets the kernel's peak mark VmHWM back to the present resident size.
// Without it the second measurement would still report the peak of the first.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Both variants place their cells with these numbers, which keeps the comparison fair.
constexpr int cellW = 30, cellH = 17, columns = 14 * 6;

// One set of results per variant; the two repaint times are filled by painted() and stay 0 for
// widgets().
struct Figures {
    double createMs = 0, paintMs = 0;
    double repaintDirectMs = 0, repaintCachedMs = 0; // the visible area again, per repaint
    long memKiB = 0;
};

Figures painted(int cells)
{
    resetPeak();
    const long before = rssKiB("VmRSS:");
    Figures f;
    QElapsedTimer t;
    t.start();
    auto *form = new ui::Form(QStringLiteral("bench"));
    form->setScrollBars(ui::Form::Vertical);
    // The template panel carries the look once; the loop copies it and sets what differs per cell.
    ui::Panel *tpl = form->addPanel();
    tpl->setBounds(0, 0, cellW, cellH);
    tpl->setColor(0xFFFFFF);
    tpl->setBevelInner(ui::BevelCut::Raised);
    tpl->setBevelOuter(ui::BevelCut::Lowered);
    tpl->setFont({QStringLiteral("Lucida Console"), 13, true, 0});
    tpl->setShowHint(true);
    const QString hint = QStringLiteral("Schein 1, Spiel 1, Reihe   1/3003: 1 2 3 4 5 6");
    for (int i = 0; i < cells; ++i) {
        ui::Panel *p = form->copyOf(*tpl);
        // Cells run left to right in rows of 84. Cell 85 is column 1 of row 1 and lands at x = 1 *
        // 32 + 5 = 37, y = 17.
        p->setBounds((i % columns) * (cellW + 2) + 5, (i / columns) * cellH, cellW, cellH);
        p->setCaption(ui::numberText(i % 49 + 1));
        p->setHint(hint);
    }
    // A quarter of the columns is visible, 84 * 32 / 4 = 672 pixels, so most cells lie outside the
    // view.
    form->setClientWidth(columns * (cellW + 2) / 4);
    form->setClientHeight(600);
    // The extra row covers a last row that is not full: 150000 / 84 is 1785, giving 1786 rows or
    // 30362 pixels.
    form->setScrollRange((cells / columns + 1) * cellH, 0);
    f.createMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    form->show();
    // Grabbing forces the painting to happen now, inside the timed span, instead of at some later
    // turn of the event loop.
    const QImage img = form->grabClient();
    f.paintMs = double(t.nsecsElapsed()) / 1e6;
    // Peak after painting minus the size before creation, so the grabbed image counts as well;
    // widgets() measures the same way.
    f.memKiB = rssKiB("VmHWM:") - before;
    for (bool cache : {false, true}) {
        ui::Canvas::setLookCache(cache);
        // This grab is left out of the timing, so the 20 timed ones find a warm cache when the
        // cache is on.
        form->grabClient(); // the cache filled
        constexpr int n = 20;
        t.restart();
        for (int i = 0; i < n; ++i) {
            form->canvas()->update();
            form->grabClient();
        }
        (cache ? f.repaintCachedMs : f.repaintDirectMs) = double(t.nsecsElapsed()) / 1e6 / n;
    }
    // The form goes before widgets() runs, so the two variants do not exist at the same time.
    delete form;
    return f;
}

Figures widgets(int cells)
{
    resetPeak();
    const long before = rssKiB("VmRSS:");
    Figures f;
    QElapsedTimer t;
    t.start();
    auto *scroll = new QScrollArea;
    auto *content = new QWidget;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(13);
    font.setBold(true);
    for (int i = 0; i < cells; ++i) {
        auto *l = new QLabel(QString::number(i % 49 + 1), content);
        l->setGeometry((i % columns) * (cellW + 2) + 5, (i / columns) * cellH, cellW, cellH);
        l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        l->setAutoFillBackground(true);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(font);
        l->setToolTip(QStringLiteral("Schein 1, Spiel 1, Reihe   1/3003: 1 2 3 4 5 6"));
    }
    content->resize(columns * (cellW + 2) + 10, (cells / columns + 1) * cellH);
    // The scroll area takes ownership of content, whose children are the labels; deleting scroll
    // at the end therefore frees everything.
    scroll->setWidget(content);
    // Same visible size as the painted form, so both first paints cover an equal area.
    scroll->resize(columns * (cellW + 2) / 4, 600);
    f.createMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    scroll->show();
    const QImage img = scroll->grab().toImage();
    f.paintMs = double(t.nsecsElapsed()) / 1e6;
    f.memKiB = rssKiB("VmHWM:") - before;
    delete scroll;
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int cells = argc > 1 ? atoi(argv[1]) : 150000;
    const Figures p = painted(cells);
    const Figures w = widgets(cells);
    std::printf("%d cells on one form\n", cells);
    std::printf("%-22s %12s %12s %12s\n", "", "create ms", "paint ms", "memory MiB");
    std::printf("%-22s %12.1f %12.1f %12.1f\n", "painted records", p.createMs, p.paintMs, p.memKiB / 1024.0);
    std::printf("%-22s %12.1f %12.1f %12.1f\n", "one QLabel per cell", w.createMs, w.paintMs, w.memKiB / 1024.0);
    std::printf("repaint of the visible cells: %.2f ms painted directly, %.2f ms from the look cache\n",
                p.repaintDirectMs, p.repaintCachedMs);
    // The memory divisor is kept at 1 or more, as a painted run with no measurable growth would
    // otherwise divide by zero.
    std::printf("ratio create+paint: %.1fx faster, memory: %.1fx less\n",
                (w.createMs + w.paintMs) / (p.createMs + p.paintMs), double(w.memKiB) / double(std::max(1L, p.memKiB)));
    return 0;
}
