// The placement rule: rectangles in, a frame out, no window involved.

#include "app/placement.h"

#include <algorithm>
#include <tuple>

namespace lotto::placement {

namespace {

long long overlap(const QRect &a, const QRect &b)
{
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : static_cast<long long>(i.width()) * i.height();
}

QRect titleOf(const QRect &r) { return {r.left(), r.top(), r.width(), std::min(titleStrip, r.height())}; }
QRect handleOf(const QRect &r)
{
    return {r.left(), r.top(), std::min(handleWidth, r.width()), std::min(titleStrip, r.height())};
}

// More than half of the title's left end would be covered.
bool hides(const QRect &c, const QRect &o)
{
    const QRect handle = handleOf(o);
    return 2 * overlap(c, handle) > static_cast<long long>(handle.width()) * handle.height();
}

// One past the last pixel, as the rules count.
int rightOf(const QRect &r) { return r.left() + r.width(); }
int bottomOf(const QRect &r) { return r.top() + r.height(); }

// Left or top of a frame of size n in [lo, lo + room): inside where it fits, else at lo.
int clampInto(int v, int lo, int room, int n) { return std::clamp(v, lo, lo + std::max(0, room - n)); }

} // namespace

QSize innerSize(const QRect &frame, const QMargins &m)
{
    return {std::max(1, frame.width() - m.left() - m.right()), std::max(1, frame.height() - m.top() - m.bottom())};
}

int fitHeight(const QRect &area, const QRect &main, QPoint topLeft, int width, int height, int least)
{
    int limit = std::min(height, bottomOf(area) - topLeft.y());
    const bool besideMain = topLeft.x() < rightOf(main) && topLeft.x() + width > main.left();
    if (!main.isEmpty() && besideMain && topLeft.y() < main.top())
        limit = std::min(limit, main.top() - topLeft.y());
    return std::max(limit, std::min(height, least));
}

QRect placeWindow(const Request &r)
{
    const QRect &a = r.area;
    const int W = a.width(), H = a.height();
    // The frame the window asks for, never wider or taller than the area.
    const int w = std::min(r.size.width() + r.frame.left() + r.frame.right(), std::max(W, 1));
    const int h = std::min(r.size.height() + r.frame.top() + r.frame.bottom(), std::max(H, 1));

    if (r.at) {
        const QPoint p(clampInto(r.at->x(), a.left(), W, w), clampInto(r.at->y(), a.top(), H, h));
        return {p, QSize(w, h)};
    }
    if (r.saved) {
        QPoint p = *r.saved;
        if (!QRect(p, QSize(w, h)).intersects(a))
            p = QPoint(clampInto(p.x(), a.left(), W, w), clampInto(p.y(), a.top(), H, h));
        return {p, QSize(w, fitHeight(a, r.main, p, w, h, r.least))};
    }

    // The places worth trying start at an edge of the area or of a window, on either side
    // of it, or just clear of a window's title or of the left end of it.
    std::vector<int> xs{a.left(), rightOf(a) - w}, ys{a.top(), bottomOf(a) - h};
    auto edgesOf = [&](const QRect &o) {
        xs.insert(xs.end(), {o.left(), rightOf(o), o.left() - w});
        ys.insert(ys.end(), {o.top(), bottomOf(o), o.top() - h});
    };
    if (!r.main.isEmpty())
        edgesOf(r.main);
    if (!r.keepFree.isEmpty())
        edgesOf(r.keepFree);
    for (const QRect &o : r.others) {
        edgesOf(o);
        xs.push_back(o.left() + handleWidth);
        ys.push_back(o.top() + titleStrip);
    }
    if (w >= W)
        xs = {a.left()};

    // What a place costs, most important first: covering what is kept free, covering the
    // main window, hiding the left end of another window's title, covering titles,
    // covering other windows at all, being cut short by the area's lower edge; then the
    // topmost and leftmost place wins.
    using Cost = std::tuple<bool, long long, int, long long, long long, int, int, int>;
    std::optional<Cost> best;
    QRect chosen(a.topLeft(), QSize(w, h));
    for (int x : xs) {
        if (x < a.left() || x + w > rightOf(a))
            continue;
        for (int y : ys) {
            if (y < a.top() || bottomOf(a) - y < std::min(h, r.least))
                continue;
            const QRect c(x, y, w, std::min(h, bottomOf(a) - y));
            int hidden = 0;
            long long titles = 0, others = 0;
            for (const QRect &o : r.others) {
                hidden += hides(c, o) ? 1 : 0;
                titles += overlap(c, titleOf(o));
                others += overlap(c, o);
            }
            const Cost cost{!r.keepFree.isEmpty() && c.intersects(r.keepFree),
                            overlap(c, r.main),
                            hidden,
                            titles,
                            others,
                            h - c.height(),
                            y - a.top(),
                            x - a.left()};
            if (!best || cost < *best) {
                best = cost;
                chosen = c;
            }
        }
    }
    return chosen;
}

bool framingEcho(QPoint current, const std::vector<QPoint> &places, const QMargins &m)
{
    const QPoint corner(m.left(), m.top());
    return std::any_of(places.begin(), places.end(),
                       [&](const QPoint &p) { return current == p || current == p - corner || current == p + corner; });
}

} // namespace lotto::placement
