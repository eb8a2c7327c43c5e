/*
 * Keeps the state of one panel record and reports visible changes to its form. The appearance and
 * geometry setters return early when the value is the same, otherwise store it and report through
 * changed() or geometryChanged(). Fonts, click handlers and hint texts live outside the record,
 * which holds only small indexes or flags for them. Parents are held as ids and looked up through
 * the form, and position, visibility and enabled state are worked out by walking up that chain on
 * request.
 */
#include "ui/panel.h"

#include "ui/errors.h"
#include "ui/fonts.h"
#include "ui/form.h"

#include <array>

namespace ui {

QString numberText(int n)
{
    // Filled once, on the first call. 0 and 999 come from the table, while -1 and 1000 are
    // formatted anew.
    static const std::array<QString, 1000> texts = [] {
        std::array<QString, 1000> t;
        for (int i = 0; i < 1000; ++i)
            t[size_t(i)] = QString::number(i);
        return t;
    }();
    if (n >= 0 && n < 1000)
        return texts[size_t(n)];
    return QString::number(n);
}

// A panel without a form still stores its values; there is just nobody to tell.
void Panel::changed()
{
    if (m_form)
        m_form->panelChanged(*this);
}

void Panel::geometryChanged()
{
    if (m_form)
        m_form->panelGeometryChanged(*this);
}

void Panel::setBounds(int left, int top, int width, int height)
{
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    // Must run before the fields are overwritten, while absoluteRect() still gives the old
    // rectangle.
    changed(); // the old place
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    geometryChanged();
}

void Panel::setColor(Color c)
{
    if (c == m_color)
        return;
    m_color = c;
    changed();
}

void Panel::setCaption(const QString &text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    changed();
}

void Panel::setAlignment(Align a)
{
    if (a == m_align)
        return;
    m_align = a;
    changed();
}

Font Panel::font() const
{
    const FontKey &k = fontKey(m_fontId);
    return Font{k.name, k.size, k.bold, m_fontColor};
}

void Panel::setFont(const Font &f)
{
    // The id covers name, size and weight but not colour, so panels that differ only in font
    // colour share one id.
    const int id = internFont(f.name, f.size, f.bold);
    if (id == m_fontId && f.color == m_fontColor)
        return;
    m_fontId = qint16(id);
    m_fontColor = f.color;
    changed();
}

void Panel::setFontColor(Color c)
{
    if (c == m_fontColor)
        return;
    m_fontColor = c;
    changed();
}

bool Panel::fontBold() const { return fontKey(m_fontId).bold; }

void Panel::setFontBold(bool bold)
{
    const int id = fontWithWeight(m_fontId, bold);
    if (id == m_fontId)
        return;
    m_fontId = qint16(id);
    changed();
}

void Panel::setBevelInner(BevelCut b)
{
    if (b == m_bevelInner)
        return;
    m_bevelInner = b;
    changed();
}

void Panel::setBevelOuter(BevelCut b)
{
    if (b == m_bevelOuter)
        return;
    m_bevelOuter = b;
    changed();
}

void Panel::setBevelWidth(int w)
{
    if (w == m_bevelWidth)
        return;
    // Clamped to fit the one-byte field: 300 is stored as 255 and -4 as 0.
    m_bevelWidth = quint8(qBound(0, w, 255));
    changed();
}

void Panel::setBorder(bool single)
{
    if (single == m_border)
        return;
    m_border = single;
    changed();
}

void Panel::setVisible(bool v)
{
    if (v == m_visible)
        return;
    // Reported while m_visible is still true, so that showing() does not yet fail because of this
    // panel.
    if (!v)
        changed(); // the place it leaves
    m_visible = v;
    if (v)
        changed();
    geometryChanged(); // controls on it follow
}

void Panel::setEnabled(bool e)
{
    if (e == m_enabled)
        return;
    m_enabled = e;
    changed();
}

Panel *Panel::parent() const { return m_parent >= 0 && m_form ? m_form->panel(m_parent) : nullptr; }

void Panel::setParent(Panel *parent)
{
    const int id = parent ? parent->id() : -1;
    if (id == m_parent)
        return;
    // Parent ids strictly fall on the way up (panel 7 may sit on 3, not on 9), so there can be no
    // cycle and the loops over parent() end. Checked only in builds with assertions on.
    Q_ASSERT(!parent || (parent->form() == m_form && parent->id() < m_id));
    changed();
    m_parent = id;
    geometryChanged();
}

void Panel::setOnClick(ClickHandler h) { m_onClick = m_form->addClickHandler(std::move(h)); }

void Panel::setOnMouseUp(MouseUpHandler h)
{
    const int i = m_form->addMouseUpHandler(std::move(h));
    // The index is kept in a qint16, so 32767 is the last usable one; beyond it the old handler
    // index stays in place.
    if (i > 0x7FFF)
        throw RangeError();
    m_onMouseUp = qint16(i);
}

QString Panel::hint() const
{
    // A form-built hint takes precedence over a stored text. With neither, the result is empty and
    // the form is not asked.
    if (m_hintFromForm)
        return m_form->panelHint(*this);
    return m_hasHint ? m_form->storedHint(m_id) : QString();
}

void Panel::setHint(const QString &h)
{
    m_hintFromForm = 0;
    m_hasHint = !h.isEmpty();
    m_form->storeHint(m_id, h);
}

void Panel::setHintFromForm(int kind)
{
    // The field has two bits and 0 means "not from the form"; a kind of 4 would be cut to 0.
    if (kind < 1 || kind > 3)
        throw RangeError();
    if (m_hasHint)
        m_form->storeHint(m_id, QString());
    m_hasHint = false;
    m_hintFromForm = quint8(kind);
}

void Panel::click()
{
    if (m_onClick >= 0)
        m_form->runClick(m_onClick, *this);
}

void Panel::mouseUp(MouseButton b, ShiftState s, int x, int y)
{
    if (m_onMouseUp >= 0)
        m_form->runMouseUp(m_onMouseUp, *this, b, s, x, y);
}

// Even pAll leaves the id and data() alone. Parent and bounds are copied as they stand, so the
// panel lands on the template's place, beside it and not on it.
void Panel::assignFrom(const Panel &tpl, unsigned what)
{
    Q_ASSERT(tpl.m_form == m_form);
    if (what & pParent)
        setParent(tpl.parent());
    if (what & pBounds)
        setBounds(tpl.m_left, tpl.m_top, tpl.m_width, tpl.m_height);
    if (what & pColor)
        setColor(tpl.m_color);
    if (what & pCaption)
        setCaption(tpl.m_caption);
    if (what & pAlign)
        setAlignment(tpl.m_align);
    if (what & pFont) {
        // The ids can be copied directly because both index the same font table, with no new
        // lookup by name.
        m_fontId = tpl.m_fontId;
        m_fontColor = tpl.m_fontColor;
        changed();
    }
    if (what & pBevels) {
        setBevelInner(tpl.m_bevelInner);
        setBevelOuter(tpl.m_bevelOuter);
        setBevelWidth(tpl.m_bevelWidth);
    }
    if (what & pBorder)
        setBorder(tpl.m_border);
    if (what & pHint) {
        // The kind is copied, not the text, since the form builds the hint for the panel that
        // asks.
        if (tpl.m_hintFromForm)
            setHintFromForm(tpl.m_hintFromForm);
        else
            setHint(tpl.hint());
        m_showHint = tpl.m_showHint;
    }
    if (what & pHandlers) {
        // Only the indexes are copied: both panels then run the same handler, which receives the
        // clicked panel as its argument.
        m_onClick = tpl.m_onClick;
        m_onMouseUp = tpl.m_onMouseUp;
    }
    if (what & pVisible)
        setVisible(tpl.m_visible);
    if (what & pEnabled)
        setEnabled(tpl.m_enabled);
    if (what & pTag)
        m_tag = tpl.m_tag;
}

QRect Panel::absoluteRect() const
{
    int x = m_left, y = m_top;
    // A panel at (5, 3) on a parent at (10, 20) that has no parent itself gives (15, 23).
    for (const Panel *p = parent(); p; p = p->parent()) {
        x += p->m_left;
        y += p->m_top;
    }
    return QRect(x, y, m_width, m_height);
}

bool Panel::showing() const
{
    for (const Panel *p = this; p; p = p->parent())
        if (!p->m_visible)
            return false;
    return true;
}

bool Panel::enabledChain() const
{
    for (const Panel *p = this; p; p = p->parent())
        if (!p->m_enabled)
            return false;
    return true;
}

} // namespace ui
