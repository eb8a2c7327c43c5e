#include "ui/canvas.h"

#include "ui/errors.h"
#include "ui/fonts.h"
#include "ui/form.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace ui {

void frame3D(QPainter &p, QRect &r, const QColor &topLeft, const QColor &bottomRight, int width)
{
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(bottomRight);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}

Canvas::Canvas(Form *form) : QWidget(nullptr), m_form(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

void Canvas::markDirty(const QRect &r)
{
    if (r.isEmpty())
        return;
    m_dirty |= r;
}

void Canvas::flushDirty()
{
    if (!m_dirty.isEmpty()) {
        update(m_dirty);
        m_dirty = QRect();
    }
}

void Canvas::rebuildIndex()
{
    const int n = m_form->panelCount();
    m_rects.resize(size_t(n));
    int maxBottom = 0;
    for (int i = 0; i < n; ++i) {
        m_rects[size_t(i)] = m_form->panel(i)->absoluteRect();
        maxBottom = std::max(maxBottom, m_rects[size_t(i)].bottom());
    }
    const int bands = std::max(1, maxBottom / bandHeight + 1);
    m_bands.assign(size_t(bands), {});
    for (int i = 0; i < n; ++i) {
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
    const int b0 = std::clamp(r.top() / bandHeight, 0, int(m_bands.size()) - 1);
    const int b1 = std::clamp(r.bottom() / bandHeight, 0, int(m_bands.size()) - 1);
    for (int b = b0; b <= b1; ++b)
        for (int id : m_bands[size_t(b)])
            if (m_rects[size_t(id)].intersects(r))
                ids.push_back(id);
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

void Canvas::paintPanel(QPainter &p, const Panel &panel, const QRect &abs)
{
    QRect r = abs;
    if (panel.color() != clNone)
        p.fillRect(r, toQColor(panel.color()));
    const QColor light(0xFF, 0xFF, 0xFF), dark(0xA0, 0xA0, 0xA0);
    if (panel.border()) {
        p.setPen(QColor(0x64, 0x64, 0x64));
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
    p.setClipRect(r, Qt::IntersectClip);
    p.drawText(r, flags, panel.caption());
    p.restore();
}

void Canvas::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRect area = e->rect();
    p.fillRect(area, toQColor(0x8000000F));
    for (int id : panelsIn(area)) {
        const Panel &panel = *m_form->panel(id);
        const QRect abs = m_rects[size_t(id)];
        if (const Panel *parent = panel.parent()) {
            // Children are clipped to their parents.
            QRect clip = area;
            for (const Panel *a = parent; a; a = a->parent())
                clip &= m_rects[size_t(a->id())];
            if (!clip.intersects(abs))
                continue;
            p.save();
            p.setClipRect(clip);
            paintPanel(p, panel, abs);
            p.restore();
        } else {
            paintPanel(p, panel, abs);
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
    ShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    if (m & Qt::AltModifier)
        s |= ssAlt;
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
    Panel *panel = panelAt(e->position().toPoint());
    m_pressed = panel && panel->enabledChain() ? panel->id() : -1;
    m_pressedButton = e->button();
}

void Canvas::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_pressed < 0 || e->button() != m_pressedButton)
        return;
    const int id = m_pressed;
    m_pressed = -1;
    Panel *panel = m_form->panel(id);
    const QPoint pos = e->position().toPoint();
    const QRect abs = panel->absoluteRect();
    // As in the original library: OnClick (left button, released over the panel), then OnMouseUp.
    if (e->button() == Qt::LeftButton && abs.contains(pos))
        panel->click();
    panel = m_form->panel(id); // the click may have changed the form
    panel->mouseUp(toButton(e->button()), toShift(e->modifiers(), e->buttons()), pos.x() - abs.left(),
                   pos.y() - abs.top());
}

bool Canvas::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(e);
        Panel *panel = panelAt(he->pos());
        if (panel && panel->showHint() && !panel->hint().isEmpty())
            QToolTip::showText(he->globalPos(), panel->hint(), this, panel->absoluteRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

} // namespace ui
