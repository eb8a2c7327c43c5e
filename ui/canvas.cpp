/*
 * Paints a form's panels on one widget and hands clicks, mouse releases and tooltip requests to
 * the panel under the pointer. Changed rectangles collect in a list, a flush turns their visible
 * part into one update request, and the paint event then draws area by area. Painting and hit
 * testing share an index that sorts panel ids into horizontal bands, rebuilt on the next query
 * once it is marked invalid. Small filled panels are drawn from pixmaps in a cache common to all
 * canvases, the others directly.
 */
#include "ui/canvas.h"

#include "ui/errors.h"
#include "ui/fonts.h"
#include "ui/form.h"

#include <QCache>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <map>

namespace ui {

void frame3D(QPainter &p, QRect &r, const QColor &topLeft, const QColor &bottomRight, int width)
{
    // Each pass draws one ring and shrinks r, so the caller goes on inside the frame: 10x10 with
    // width 2 leaves 6x6. A rectangle too small for the width stops the loop once it is empty.
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        // Drawn second, so this colour owns the top right and bottom left corners that both pairs
        // of lines share.
        p.setPen(bottomRight);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}

Canvas::Canvas(Form *form) : QWidget(nullptr), m_form(form)
{
    // Qt then does not erase the background, so paintArea has to fill its whole area before it
    // draws a panel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

namespace {

// When set, flushDirty asks for the bounding box of all changes. Two 10x10 panels at (0,0) and
// (490,290) then cost 500x300 pixels instead of 200.
bool g_oneArea = false;

// One rectangle per band of the index for the rectangles of each band.
void joinPerBand(std::vector<QRect> &rects)
{
    std::map<int, QRect> bands;
    // The band of its top edge alone decides where a rectangle goes, so a joined rectangle may
    // reach into lower bands.
    for (const QRect &r : rects)
        bands[r.top() / Canvas::bandHeight] |= r;
    rects.clear();
    for (const auto &[band, r] : bands)
        rects.push_back(r);
}

} // namespace

void Canvas::markDirty(const QRect &r)
{
    // Only the newest entry is compared, which keeps this cheap when the same panel changes
    // several times in a row; other duplicates stay and merge in the region later.
    if (r.isEmpty() || (!m_dirty.empty() && m_dirty.back().contains(r)))
        return;
    if (m_dirty.size() >= 4096)
        joinPerBand(m_dirty); // a whole window changes: keep the list short
    m_dirty.push_back(r);
}

void Canvas::flushDirty()
{
    if (m_dirty.empty())
        return;
    // Only what changed, and of it only what shows: panels far apart must not repaint all
    // that lies between them.
    const QRect shown = visibleRegion().boundingRect();
    std::vector<QRect> rects;
    for (const QRect &r : m_dirty)
        if (const QRect v = r & shown; !v.isEmpty())
            rects.push_back(v);
    // The list is emptied even when nothing shows: hidden parts need no request, as Qt sends a
    // paint event when they are exposed.
    m_dirty.clear();
    if (rects.empty())
        return;
    if (g_oneArea) {
        QRect all;
        for (const QRect &r : rects)
            all |= r;
        rects = {all};
    } else if (rects.size() > maxDirtyRects) {
        joinPerBand(rects); // many changes (a whole window's rows)
    }
    QRegion region;
    for (const QRect &r : rects)
        region += r;
    update(region);
}

// Takes every panel's rectangle once and enters its id in each band it touches. Until m_indexValid
// is cleared, painting and hit testing use these rectangles, so a panel moved, resized or added
// needs that first.
void Canvas::rebuildIndex()
{
    const int n = m_form->panelCount();
    m_rects.resize(size_t(n));
    int maxBottom = 0;
    for (int i = 0; i < n; ++i) {
        m_rects[size_t(i)] = m_form->panel(i)->absoluteRect();
        maxBottom = std::max(maxBottom, m_rects[size_t(i)].bottom());
    }
    // bottom() is the last row inside a rectangle, hence the + 1: a lowest row of 2 * bandHeight
    // lies in band 2 and needs three bands. A form without panels still gets one.
    const int bands = std::max(1, maxBottom / bandHeight + 1);
    m_bands.assign(size_t(bands), {});
    for (int i = 0; i < n; ++i) {
        // Skipped panels keep their entry in m_rects, because that vector is indexed by panel id.
        const QRect &r = m_rects[size_t(i)];
        if (r.isEmpty() || r.bottom() < 0)
            continue;
        const int b0 = std::max(0, r.top() / bandHeight);
        const int b1 = std::min(bands - 1, r.bottom() / bandHeight);
        for (int b = b0; b <= b1; ++b)
            m_bands[size_t(b)].push_back(i);
    }
    m_indexValid = true;
}

std::vector<int> Canvas::panelsIn(const QRect &r)
{
    if (!m_indexValid)
        rebuildIndex();
    std::vector<int> ids;
    if (m_bands.empty() || r.isEmpty())
        return ids;
    // An area beyond the last band is looked up in the last band; the intersection test below then
    // drops what does not touch it.
    const int b0 = std::clamp(r.top() / bandHeight, 0, int(m_bands.size()) - 1);
    const int b1 = std::clamp(r.bottom() / bandHeight, 0, int(m_bands.size()) - 1);
    for (int b = b0; b <= b1; ++b)
        for (int id : m_bands[size_t(b)])
            if (m_rects[size_t(id)].intersects(r))
                ids.push_back(id);
    // A panel across several bands was found once in each. Within a single band the ids are
    // already unique and ascending, since rebuildIndex enters them in that order.
    if (b1 > b0) {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    }
    // Parents come before their children (they are created first): id order is paint order.
    ids.erase(std::remove_if(ids.begin(), ids.end(), [this](int id) { return !m_form->panel(id)->showing(); }),
              ids.end());
    return ids;
}

Panel *Canvas::panelAt(const QPoint &p)
{
    const std::vector<int> ids = panelsIn(QRect(p, QSize(1, 1)));
    // Backwards through the paint order, so the panel drawn last, on top, is hit first. Disabled
    // panels are returned too; mousePressEvent sorts them out.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        Panel *panel = m_form->panel(*it);
        // A child is only hit inside its parents.
        bool inside = true;
        for (const Panel *a = panel->parent(); a; a = a->parent())
            if (!a->absoluteRect().contains(p)) {
                inside = false;
                break;
            }
        if (inside)
            return panel;
    }
    return nullptr;
}

// Works from the outside in: fill, border, outer bevel, inner bevel, each taking its width off r,
// and the caption gets what is left. Whatever this reads from the panel must also be in LookKey,
// or paintCached would show an outdated pixmap.
void Canvas::paintPanel(QPainter &p, const Panel &panel, const QRect &abs)
{
    QRect r = abs;
    if (panel.color() != clNone)
        p.fillRect(r, toQColor(panel.color()));
    const QColor light(0xFF, 0xFF, 0xFF), dark(0xA0, 0xA0, 0xA0);
    if (panel.border()) {
        p.setPen(QColor(0x64, 0x64, 0x64));
        // A one pixel pen draws a rectangle one pixel wider and higher than its size, so it is
        // reduced to stay within the panel.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    const int bw = panel.bevelWidth();
    if (panel.bevelOuter() != BevelCut::None) {
        const bool raised = panel.bevelOuter() == BevelCut::Raised;
        frame3D(p, r, raised ? light : dark, raised ? dark : light, bw);
    }
    if (panel.bevelInner() != BevelCut::None) {
        const bool raised = panel.bevelInner() == BevelCut::Raised;
        frame3D(p, r, raised ? light : dark, raised ? dark : light, bw);
    }
    if (panel.caption().isEmpty() || r.width() <= 0)
        return;
    p.setFont(qtFont(panel.fontId()));
    p.setPen(panel.enabledChain() ? toQColor(panel.fontColor()) : QColor(0x80, 0x80, 0x80));
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (panel.alignment()) {
    case Align::Left:
        flags |= Qt::AlignLeft;
        break;
    case Align::Right:
        flags |= Qt::AlignRight;
        break;
    case Align::Center:
        flags |= Qt::AlignHCenter;
        break;
    }
    p.save();
    // Intersected, not replaced, so that a clip set by paintArea for a child or an area still
    // holds.
    p.setClipRect(r, Qt::IntersectClip);
    p.drawText(r, flags, panel.caption());
    p.restore();
}

namespace {

// Everything paintPanel draws from, with the colours resolved (system colours follow the
// palette, the text colour follows the enabled chain).
struct LookKey {
    // The position is left out on purpose: panels that look alike share one pixmap wherever they
    // stand.
    QString caption;
    QRgb fill = 0;
    QRgb text = 0;
    qint32 width = 0, height = 0;
    qint16 fontId = 0;
    quint8 bevelWidth = 0;
    quint8 bevelOuter = 0, bevelInner = 0, align = 0;
    bool border = false;
    bool operator==(const LookKey &) const = default;
};

size_t qHash(const LookKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.caption, k.fill, k.text, k.width, k.height, k.fontId, k.bevelWidth, k.bevelOuter,
                      k.bevelInner, k.align, k.border);
}

// Larger panels are few (frames, backgrounds) and would only crowd the cache.
constexpr int maxCachedArea = 128 * 64; // logical pixels
// The cache counts its cost in KiB, so this is 48 MiB. At 32 bits a pixel the largest cached
// panel, 128 x 64, costs 32, and 1536 of them fit.
constexpr int cacheKiB = 48 * 1024;

bool g_lookCache = true;
// Counts cache misses only, while g_pixelsPainted adds up the size of the areas repainted,
// whatever is drawn over each other in them.
quint64 g_looksPainted = 0;
quint64 g_pixelsPainted = 0;

QCache<LookKey, QPixmap> &looks()
{
    static QCache<LookKey, QPixmap> cache(cacheKiB);
    return cache;
}

} // namespace

void Canvas::setLookCache(bool on)
{
    g_lookCache = on;
    if (!on)
        looks().clear();
}

bool Canvas::lookCache() { return g_lookCache; }

// The key holds the font's id, not the font itself, so a pixmap would outlive a change of the font
// behind that id until this is called.
void Canvas::clearLookCache() { looks().clear(); }

quint64 Canvas::looksPainted() { return g_looksPainted; }

quint64 Canvas::pixelsPainted() { return g_pixelsPainted; }

void Canvas::setOneRepaintArea(bool on) { g_oneArea = on; }

void Canvas::paintCached(QPainter &p, const Panel &panel, const QRect &abs)
{
    LookKey key;
    key.caption = panel.caption();
    key.fill = toQColor(panel.color()).rgba();
    // Stays 0 without a caption, so that empty panels differing only in text colour or enabled
    // state share a pixmap.
    if (!panel.caption().isEmpty())
        key.text = (panel.enabledChain() ? toQColor(panel.fontColor()) : QColor(0x80, 0x80, 0x80)).rgba();
    key.width = abs.width();
    key.height = abs.height();
    key.fontId = qint16(panel.fontId());
    key.bevelWidth = quint8(panel.bevelWidth());
    key.bevelOuter = quint8(panel.bevelOuter());
    key.bevelInner = quint8(panel.bevelInner());
    key.align = quint8(panel.alignment());
    key.border = panel.border();
    QPixmap *pm = looks().object(key);
    if (!pm) {
        // A new pixmap has undefined content. The panel's fill covers it, which is why paintArea
        // keeps panels of colour clNone away from here.
        pm = new QPixmap(abs.size());
        {
            // The block ends the painter before the pixmap is stored and drawn.
            QPainter pp(pm);
            paintPanel(pp, panel, QRect(QPoint(0, 0), abs.size()));
        }
        ++g_looksPainted;
        // Small pixmaps would round down to 0 and count as free: 10 x 10 at 32 bits is 400 bytes
        // and costs 1.
        const qsizetype kib = std::max<qsizetype>(1, qsizetype(pm->width()) * pm->height() * pm->depth() / 8 / 1024);
        looks().insert(key, pm, kib); // far below the cache's size: stays until drawn below
    }
    p.drawPixmap(abs.topLeft(), *pm);
}

void Canvas::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRegion region = e->region();
    for (const QRect &area : region) {
        g_pixelsPainted += quint64(area.width()) * quint64(area.height());
        if (region.rectCount() > 1)
            p.setClipRect(area); // a panel across two areas is painted in each, never over another
        paintArea(p, area);
    }
}

void Canvas::paintArea(QPainter &p, const QRect &area)
{
    // Needed for the spots no panel covers and for those of colour clNone, which do not fill their
    // own.
    p.fillRect(area, toQColor(0x8000000F));
    // A pixmap gives the same pixels only at one device pixel per logical pixel and a
    // whole-pixel offset. Scaled, the frames' lines straddle the panel's edge by half a
    // logical pixel, which a pixmap of the panel's size would cut off: paint directly.
    const QTransform t = p.deviceTransform();
    const bool cacheable = g_lookCache && t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx())
                           && t.dy() == std::floor(t.dy());
    auto paint = [&](const Panel &panel, const QRect &abs) {
        if (cacheable && panel.color() != clNone && !abs.isEmpty()
            && qint64(abs.width()) * abs.height() <= maxCachedArea)
            paintCached(p, panel, abs);
        else
            paintPanel(p, panel, abs);
    };
    // panelsIn also brings m_rects up to date, so the loop may read it directly for the panels and
    // their parents.
    for (int id : panelsIn(area)) {
        const Panel &panel = *m_form->panel(id);
        const QRect abs = m_rects[size_t(id)];
        if (const Panel *parent = panel.parent()) {
            // Children are clipped to their parents.
            QRect clip = area;
            // Starts from area because setClipRect below replaces the clip that paintEvent set;
            // otherwise a child could draw over a neighbouring area.
            for (const Panel *a = parent; a; a = a->parent())
                clip &= m_rects[size_t(a->id())];
            if (!clip.intersects(abs))
                continue;
            if (clip.contains(abs)) {
                paint(panel, abs); // the usual case: no clip to set
                continue;
            }
            p.save();
            p.setClipRect(clip);
            paint(panel, abs);
            p.restore();
        } else {
            paint(panel, abs);
        }
    }
}

static MouseButton toButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

static ShiftState toShift(Qt::KeyboardModifiers m, Qt::MouseButtons buttons)
{
    ShiftState s = shiftOf(m);
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

void Canvas::mousePressEvent(QMouseEvent *e)
{
    // Keeps the id, not the pointer, until the release. A second button pressed meanwhile takes
    // over, and the first one's release is then ignored. Qt's default handling of a double click
    // also ends up here, so its second press counts as well.
    Panel *panel = panelAt(e->position().toPoint());
    m_pressed = panel && panel->enabledChain() ? panel->id() : -1;
    m_pressedButton = e->button();
}

void Canvas::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_pressed < 0 || e->button() != m_pressedButton)
        return;
    const int id = m_pressed;
    // Reset before the handlers run, so that a click that opens a dialog with its own event loop
    // leaves no press pending.
    m_pressed = -1;
    Panel *panel = m_form->panel(id);
    const QPoint pos = e->position().toPoint();
    const QRect abs = panel->absoluteRect();
    // As in the original library: OnClick (left button, released over the panel), then OnMouseUp.
    if (e->button() == Qt::LeftButton && abs.contains(pos))
        panel->click();
    panel = m_form->panel(id); // the click may have changed the form
    // Sent for every button, even when released outside the panel: with its left edge at 100, a
    // release at 90 gives x = -10. The position is relative to where the panel stood before the
    // click. The released button is no longer in buttons(), so its shift flag is not set.
    panel->mouseUp(toButton(e->button()), toShift(e->modifiers(), e->buttons()), pos.x() - abs.left(),
                   pos.y() - abs.top());
}

bool Canvas::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(e);
        Panel *panel = panelAt(he->pos());
        // Only the topmost panel is asked; a parent's hint does not stand in for a child without
        // one. The rectangle passed on makes Qt hide the tip once the pointer leaves the panel.
        if (panel && panel->showHint() && !panel->hint().isEmpty())
            QToolTip::showText(he->globalPos(), panel->hint(), this, panel->absoluteRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

} // namespace ui
