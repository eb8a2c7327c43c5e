#include "ui/controls.h"

#include "ui/errors.h"
#include "ui/fonts.h"
#include "ui/form.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <cmath>

namespace ui {

// --- ControlBase --------------------------------------------------------------------

ControlBase::ControlBase(Form *form, QWidget *widget, ui::Panel *parent)
    : m_form(form), m_widget(widget), m_parent(parent)
{
    // The canvas widget becomes the Qt parent and deletes the widget along with itself. A widget
    // that changes parent is hidden until it is shown again, which sync does.
    widget->setParent(form->canvasWidget());
    // The derived class isn't constructed yet at this point, so registerControl can't rely on
    // anything beyond ControlBase.
    form->registerControl(this);
}

void ControlBase::setBounds(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    sync();
}

void ControlBase::setVisible(bool v)
{
    m_visible = v;
    sync();
}

// Bounds are relative to the parent panel: a control at (10, 5) on a panel at (100, 50) goes to
// (110, 55). The control shows only while its panel does too, but m_visible keeps its own wish, so
// it comes back with the panel.
void ControlBase::sync()
{
    int x = m_left, y = m_top;
    bool shown = m_visible;
    if (m_parent) {
        const QRect r = m_parent->absoluteRect();
        x += r.left();
        y += r.top();
        shown = shown && m_parent->showing();
    }
    m_widget->setGeometry(x, y, m_width, m_height);
    m_widget->setVisible(shown);
}

// --- PushButton ---------------------------------------------------------------------

namespace {

MouseButton mapButton(Qt::MouseButton b)
{
    if (b == Qt::RightButton)
        return MouseButton::Right;
    if (b == Qt::MiddleButton)
        return MouseButton::Middle;
    return MouseButton::Left;
}

// A push button that reports the release of any mouse button.
class QtPushButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    std::function<void(MouseButton, ShiftState, int, int)> released;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const Qt::MouseButton b = e->button();
        const QPoint pos = e->position().toPoint();
        ShiftState s = 0;
        if (e->modifiers() & Qt::ShiftModifier)
            s |= ssShift;
        if (e->modifiers() & Qt::ControlModifier)
            s |= ssCtrl;
        // The base handler runs onClick through clicked, so onMouseUp follows it, in the same
        // order as on panels. Button, position and modifiers are read before that. A release
        // outside the button reports neither.
        QPushButton::mouseReleaseEvent(e); // emits clicked for the left button
        if (released && rect().contains(pos))
            released(mapButton(b), s, pos.x(), pos.y());
    }
};

} // namespace

// The lambdas look at onClick and onMouseUp when the event comes, so these may be set or replaced
// after construction. They capture this object, which must therefore live as long as its widget
// can still send events.
PushButton::PushButton(Form *form, const QString &caption, ui::Panel *parent)
    : ControlBase(form, new QtPushButton(caption), parent)
{
    auto *b = static_cast<QtPushButton *>(m_widget);
    // The button takes the focus by the Tab key but not by a click, so clicking it leaves the
    // focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    QObject::connect(b, &QPushButton::clicked, b, [this] {
        if (onClick)
            guard(onClick);
    });
    b->released = [this](MouseButton mb, ShiftState s, int x, int y) {
        if (onMouseUp)
            guard([&] { onMouseUp(mb, s, x, y); });
    };
}

QPushButton *PushButton::button() const { return static_cast<QPushButton *>(m_widget); }
QString PushButton::caption() const { return button()->text(); }
void PushButton::setCaption(const QString &c) { button()->setText(c); }
void PushButton::setFont(const Font &f) { m_widget->setFont(qtFont(f)); }

// Calls the handlers directly, without a Qt event, in the order of a real click: the left button
// runs onClick and then onMouseUp, the others only onMouseUp. The release is reported at (1, 1)
// with no modifier.
void PushButton::simulateClick(MouseButton b)
{
    if (!m_widget->isEnabled())
        return;
    if (b == MouseButton::Left && onClick)
        guard(onClick);
    if (onMouseUp)
        guard([&] { onMouseUp(b, 0, 1, 1); });
}

// --- CheckBox -----------------------------------------------------------------------

namespace {

// WCAG relative luminance and contrast ratio.
double channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Goes from a at t = 0 to b at t = 1, rounding each channel: 0 and 255 at 0.5 give 128.
QColor mix(const QColor &a, const QColor &b, double t)
{
    auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

// The least contrast a label may have on its box, the WCAG AA minimum for normal text.
constexpr double readable = 4.5;

// The label's colour on the box colour bg: the wanted font colour while it reads well,
// otherwise black or white, whichever stands out more. A disabled label is drawn nearer
// the box colour, as far as it stays readable.
QColor labelColor(const QColor &bg, const QColor &wanted, bool enabled)
{
    QColor ink = wanted;
    // One of the two always reads well. The worst background is equally far from both, and there
    // each still reaches the square root of 21, about 4.58.
    if (contrast(ink, bg) < readable)
        ink = contrast(Qt::black, bg) >= contrast(Qt::white, bg) ? QColor(Qt::black) : QColor(Qt::white);
    if (enabled)
        return ink;
    // Tries the strongest dimming first, from 50% down to 5%, and takes the first that stays
    // readable. Black on white: 50% gives grey 128 with a contrast of about 3.95, 45% gives grey
    // 115 with about 4.74, so that is used. If no step passes, the label keeps its full colour.
    for (int step = 10; step > 0; --step) {
        const QColor dim = mix(ink, bg, step * 0.05);
        if (contrast(dim, bg) >= readable + 0.1) // a margin for the rounding of the mix
            return dim;
    }
    return ink;
}

// Paints the whole box itself: the style's square is dark on dark box colours, and style
// sheets cannot pick the label colour per box colour.
class QtCheckBox : public QCheckBox {
public:
    QtCheckBox(const QString &caption, CheckBox *owner) : QCheckBox(caption), m_owner(owner) {}

protected:
    // The whole widget takes clicks, since this class paints it all itself and the style's own hit
    // area need not match.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    bool event(QEvent *e) override
    {
        // A disabled widget gets no clicks of its own; here it still says why it is locked.
        if (!isEnabled()) {
            switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return true; // the click belongs to the box, not to the panel below it
            case QEvent::MouseButtonRelease:
            case QEvent::ToolTip:
                guard([this] { m_owner->showLockedHint(); });
                return true;
            default:
                break;
            }
        }
        return QCheckBox::event(e);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Colours are read from the owner at each paint, so a change of colour or font needs no
        // more than an update().
        const QColor bg = toQColor(m_owner->color());
        const bool on = isEnabled();
        const QColor ink = labelColor(bg, toQColor(m_owner->fontColor()), on);
        p.fillRect(rect(), bg);

        // The square: white in a black frame, so that fill or frame stands out from any
        // box colour; disabled (or pressed) grey, framed in the label's colour.
        const int side = 13;
        const QRect square(1, (height() - side) / 2, side, side);
        p.fillRect(square, on && !isDown() ? QColor(Qt::white) : QColor(0xD4, 0xD4, 0xD4));
        p.setPen(on ? QColor(Qt::black) : ink);
        p.drawRect(square.adjusted(0, 0, -1, -1));
        if (isChecked()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(on ? QColor(Qt::black) : QColor(0x40, 0x40, 0x40), 2));
            const QPointF o = square.topLeft();
            const QPointF tick[] = {o + QPointF(3, 6.5), o + QPointF(5.5, 9), o + QPointF(10, 3.5)};
            p.drawPolyline(tick, 3);
            p.setRenderHint(QPainter::Antialiasing, false);
        }

        // The square covers x 1 to 13, so the text starts at 18 and gets the remaining width.
        const QRect textRect(square.right() + 5, 0, width() - square.right() - 5, height());
        p.setFont(font());
        p.setPen(ink);
        QRect used;
        // used receives the rectangle the caption really takes up. The focus frame goes around
        // that, cut to the widget so that a long caption doesn't push it out of sight.
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text(), &used);
        if (hasFocus()) {
            p.setPen(QPen(ink, 1, Qt::DotLine));
            p.drawRect(used.adjusted(-1, 0, 0, -1).intersected(rect().adjusted(0, 0, -1, -1)));
        }
    }

private:
    CheckBox *m_owner;
};

} // namespace

// The box gets a pointer to this object while it is still under construction. It only stores it,
// and first uses it when it paints or shows the locked hint.
CheckBox::CheckBox(Form *form, const QString &caption, ui::Panel *parent)
    : ControlBase(form, new QtCheckBox(caption, this), parent)
{
    // clicked comes from the user or from simulateClick, not from setChecked, so onClick doesn't
    // run when the program sets the mark.
    QObject::connect(box(), &QCheckBox::clicked, box(), [this] {
        if (onClick)
            guard(onClick);
    });
    applyLook();
}

QCheckBox *CheckBox::box() const { return static_cast<QCheckBox *>(m_widget); }
QString CheckBox::caption() const { return box()->text(); }
bool CheckBox::checked() const { return box()->isChecked(); }

void CheckBox::setChecked(bool c)
{
    // Holds back the box's signals until the end of the method, so listeners don't take a change
    // by the program for one by the user.
    QSignalBlocker block(box());
    box()->setChecked(c);
}

void CheckBox::simulateClick()
{
    if (!m_widget->isEnabled()) {
        showLockedHint();
        return;
    }
    box()->click(); // toggles and emits clicked
}

// With no lockedHint set, or an empty text from it, nothing is shown. Otherwise the tip appears at
// the box's lower left corner for up to 8 seconds and goes when the mouse leaves the box.
void CheckBox::showLockedHint()
{
    const QString text = lockedHint ? lockedHint() : QString();
    if (text.isEmpty())
        return;
    QToolTip::showText(m_widget->mapToGlobal(QPoint(0, m_widget->height())), text, m_widget, m_widget->rect(), 8000);
}

void CheckBox::setColor(Color c)
{
    m_color = c;
    applyLook();
}

void CheckBox::setFont(const Font &f)
{
    m_widget->setFont(qtFont(f));
    m_fontColor = f.color;
    applyLook();
}

void CheckBox::applyLook() { m_widget->update(); }

// --- ListBox ------------------------------------------------------------------------

ListBox::ListBox(Form *form, ui::Panel *parent) : ControlBase(form, new QListWidget, parent)
{
    list()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the list measure one item and use its size for all, which keeps long lists fast. It
    // requires rows of equal height, as the style sheet in setFont gives them.
    list()->setUniformItemSizes(true);
}

QListWidget *ListBox::list() const { return static_cast<QListWidget *>(m_widget); }

void ListBox::setFont(const Font &f, int itemHeight)
{
    m_widget->setFont(qtFont(f));
    list()->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; padding: 0px; }").arg(itemHeight));
    // Sets the background to white and the text to the font's colour, so other colours must be set
    // after the font.
    setColors(0xFFFFFF, f.color);
}

void ListBox::setColors(Color background, Color text)
{
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Base, toQColor(background));
    pal.setColor(QPalette::Text, toQColor(text));
    m_widget->setPalette(pal);
}

int ListBox::count() const { return list()->count(); }

QString ListBox::itemText(int i) const
{
    // item() returns null for an index outside 0 to count() - 1. The methods here that read or
    // change a single item use this as their range check.
    const QListWidgetItem *it = list()->item(i);
    if (!it)
        throw RangeError();
    return it->text();
}

void ListBox::setItemText(int i, const QString &s)
{
    QListWidgetItem *it = list()->item(i);
    if (!it)
        throw RangeError();
    it->setText(s);
}

void ListBox::addItem(const QString &s) { list()->addItem(s); }

void ListBox::removeItem(int i)
{
    if (i < 0 || i >= count())
        throw RangeError();
    // takeItem only detaches the item and leaves it to the caller, so it has to be deleted here.
    delete list()->takeItem(i);
}

QStringList ListBox::items() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out << list()->item(i)->text();
    return out;
}

void ListBox::setItems(const QStringList &lines)
{
    list()->clear();
    list()->addItems(lines);
}

bool ListBox::selected(int i) const
{
    const QListWidgetItem *it = list()->item(i);
    if (!it)
        throw RangeError();
    return it->isSelected();
}

void ListBox::setSelected(int i, bool s)
{
    QListWidgetItem *it = list()->item(i);
    if (!it)
        throw RangeError();
    it->setSelected(s);
}

int ListBox::selCount() const { return int(list()->selectedItems().size()); }

void ListBox::clearSelection()
{
    list()->clearSelection();
    // The current row is separate from the selection and would survive it. NoUpdate moves it
    // without selecting anything.
    list()->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

int ListBox::itemIndex() const { return list()->currentRow(); }

// Moves the current row and leaves the selection alone. With -1 there is no current row afterwards
// and nothing to scroll to.
void ListBox::setItemIndex(int i)
{
    list()->setCurrentRow(i, QItemSelectionModel::NoUpdate);
    if (QListWidgetItem *it = list()->item(i))
        list()->scrollToItem(it);
}

// --- Edit ---------------------------------------------------------------------------

Edit::Edit(Form *form, ui::Panel *parent) : ControlBase(form, new QLineEdit, parent) {}

QLineEdit *Edit::edit() const { return static_cast<QLineEdit *>(m_widget); }
QString Edit::text() const { return edit()->text(); }
void Edit::setText(const QString &t) { edit()->setText(t); }

void Edit::setColors(Color background, Color text)
{
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Base, toQColor(background));
    pal.setColor(QPalette::Text, toQColor(text));
    m_widget->setPalette(pal);
}

void Edit::setFont(const Font &f) { m_widget->setFont(qtFont(f)); }

// --- menus --------------------------------------------------------------------------

QString MenuItem::caption() const { return m_action->text(); }
// MenuItem keeps no copy of its state, which lives in the action. For a top-level menu, a new
// caption or visibility makes the action emit changed, upon which MenuBar lays out its lines
// again.
void MenuItem::setCaption(const QString &c) { m_action->setText(c); }
bool MenuItem::checked() const { return m_action->isChecked(); }
void MenuItem::setChecked(bool c) { m_action->setChecked(c); }
bool MenuItem::visible() const { return m_action->isVisible(); }
void MenuItem::setVisible(bool v) { m_action->setVisible(v); }
bool MenuItem::enabled() const { return m_action->isEnabled(); }
void MenuItem::setEnabled(bool e) { m_action->setEnabled(e); }

// Runs the handler without going through the action, so a check mark stays as it is.
void MenuItem::trigger()
{
    if (m_action->isEnabled() && onClick)
        guard(onClick);
}

// --- MenuBar ------------------------------------------------------------------------

MenuBar::MenuBar(QWidget *parent) : QWidget(parent), m_measure(new QMenuBar(this))
{
    m_measure->setNativeMenuBar(false);
    m_measure->hide();
    // So wide that no caption it measures goes behind its extension button.
    m_measure->resize(1 << 20, 40);
    newLine();
    // Before the lines see the keys: each of them would keep Alt and the arrows to itself.
    qApp->installEventFilter(this);
}

// The menus are Qt children, deleted by the base class when m_entries and m_lines are already
// gone. A changed signal from one of their actions would then still reach relayout.
MenuBar::~MenuBar()
{
    // The menus go after this object has stopped being a MenuBar.
    for (const Entry &e : m_entries)
        QObject::disconnect(e.menu->menuAction(), nullptr, this, nullptr);
}

QMenuBar *MenuBar::newLine()
{
    auto *line = new QMenuBar(this);
    line->setNativeMenuBar(false); // the lines are this window's own
    m_lines.push_back(line);
    return line;
}

QMenu *MenuBar::addMenu(const QString &caption)
{
    auto *menu = new QMenu(caption, this);
    // Each menu has two actions: its own, which moves between the visible lines, and this one,
    // which stays on the measuring line and copies its caption and visibility.
    QAction *measure = m_measure->addAction(caption);
    m_entries.push_back({menu, measure});
    QAction *action = menu->menuAction();
    // A top-level menu's caption and visibility decide the lines.
    connect(action, &QAction::changed, this, [this, action, measure] {
        // changed also comes for things that don't move captions, such as enabling; those need no
        // new layout.
        if (measure->text() == action->text() && measure->isVisible() == action->isVisible())
            return;
        // The measuring action must be updated first, since relayout takes its widths from it.
        measure->setText(action->text());
        measure->setVisible(action->isVisible());
        relayout();
        updateGeometry();
    });
    relayout();
    updateGeometry();
    return menu;
}

// Returns the line number of each menu for the given width without changing the bar. The numbers
// never fall from one menu to the next, so callers take the last one plus 1 as the number of
// lines.
std::vector<int> MenuBar::linesFor(int width) const
{
    // The measuring line places the captions as a line of this width would, only never
    // runs out of room: a caption fits while its right edge stays inside the panel.
    const int panel = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, m_measure);
    const int lastPixel = width - panel - 1;
    std::vector<int> lines(m_entries.size(), 0);
    int line = 0;
    int start = -1; // left edge of the first caption of a line
    int shift = 0;  // how far the present line's captions stand right of it on the measuring line
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const QRect r = m_measure->actionGeometry(m_entries[i].measure);
        // A hidden menu has no rectangle; it gets the present line's number and takes no room.
        if (!r.isNull()) {
            if (start < 0)
                start = r.left();
            else if (r.right() - shift > lastPixel && r.left() - shift > start) {
                // Reached only by a caption that isn't the first of its line. One that is wider
                // than the whole bar thus stays on its line and leaves no empty line before it.
                ++line;
                shift = r.left() - start;
            }
        }
        lines[i] = line;
    }
    return lines;
}

int MenuBar::lineHeight() const
{
    if (!m_entries.empty())
        m_measure->actionGeometry(m_entries.front().measure); // brings its layout up to date
    // The measuring line has room for everything in one row, so its height at its own width is
    // that of a single line.
    return m_measure->heightForWidth(m_measure->width());
}

int MenuBar::lineCount() const
{
    const std::vector<int> lines = linesFor(width());
    return lines.empty() ? 1 : lines.back() + 1;
}

int MenuBar::heightForWidth(int width) const
{
    const std::vector<int> lines = linesFor(width);
    return (lines.empty() ? 1 : lines.back() + 1) * lineHeight();
}

QSize MenuBar::sizeHint() const
{
    int oneLine = 0;
    // The captions stand from left to right, so the last visible one gives the right edge. With
    // that plus 1 and the panel width, linesFor gets a lastPixel equal to this edge, and
    // everything just fits on one line.
    for (const Entry &e : m_entries) {
        const QRect r = m_measure->actionGeometry(e.measure);
        if (!r.isNull())
            oneLine = r.right() + 1;
    }
    oneLine += style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, m_measure);
    return {oneLine, heightForWidth(width() > 0 ? width() : oneLine)};
}

// A minimum width of 0 lets the window become narrower than the captions, which then wrap to more
// lines.
QSize MenuBar::minimumSizeHint() const { return {0, lineHeight()}; }

// The caption's rectangle in this bar's coordinates, hence the shift by the line's position. It is
// empty for a hidden menu and for one that isn't in this bar.
QRect MenuBar::menuRect(const QMenu *menu) const
{
    for (size_t i = 0; i < m_entries.size() && i < m_assigned.size(); ++i) {
        if (m_entries[i].menu != menu)
            continue;
        QAction *action = menu->menuAction();
        if (!action->isVisible())
            return {};
        const QMenuBar *line = m_lines[size_t(m_assigned[i])];
        return line->actionGeometry(action).translated(line->pos());
    }
    return {};
}

QMenuBar *MenuBar::lineOf(const QMenu *menu) const
{
    for (size_t i = 0; i < m_entries.size() && i < m_assigned.size(); ++i)
        if (m_entries[i].menu == menu)
            return m_lines[size_t(m_assigned[i])];
    return nullptr;
}

const MenuBar::Entry *MenuBar::entryOf(const QMenu *menu) const
{
    for (const Entry &e : m_entries)
        if (e.menu == menu)
            return &e;
    return nullptr;
}

QMenu *MenuBar::openMenu() const
{
    for (const Entry &e : m_entries)
        if (e.menu->isVisible())
            return e.menu;
    return nullptr;
}

QMenu *MenuBar::neighbour(const QMenu *menu, int dir) const
{
    const int n = int(m_entries.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (m_entries[size_t(i)].menu == menu)
            at = i;
    if (n == 0 || at < 0)
        return nullptr;
    for (int step = 1; step <= n; ++step) {
        QMenu *m = m_entries[size_t(((at + dir * step) % n + n) % n)].menu;
        if (m->menuAction()->isVisible() && m->menuAction()->isEnabled())
            return m;
    }
    return nullptr;
}

void MenuBar::setGuarded(QMenu *menu, bool guarded)
{
    for (Entry &e : m_entries)
        if (e.menu == menu)
            e.guarded = guarded;
}

bool MenuBar::guarded(const QMenu *menu) const
{
    const Entry *e = entryOf(menu);
    return e && e->guarded;
}

void MenuBar::openByKey(QMenu *menu)
{
    QMenuBar *line = lineOf(menu);
    if (!line || !menu->menuAction()->isVisible())
        return;
    QMenu *before = openMenu();
    if (before && before != menu && lineOf(before) != line)
        before->hide(); // another line: its bar would not close it for this one
    line->setActiveAction(menu->menuAction());
    if (guarded(menu))
        return;
    for (QAction *a : menu->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
            menu->setActiveAction(a);
            break;
        }
}

bool MenuBar::menuKey(QMenu *menu, QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int dir = (e->key() == Qt::Key_Right) != isRightToLeft() ? +1 : -1;
        QAction *chosen = menu->activeAction();
        if (dir > 0 && chosen && chosen->menu())
            return false; // Right opens the chosen item's submenu
        if (QMenu *next = neighbour(menu, dir); next && next != menu)
            openByKey(next);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a chosen item Qt would choose the first, and the next Enter run it.
        return guarded(menu) && !menu->activeAction();
    case Qt::Key_Escape:
        // Closed, not left with its caption lit in a line that keeps the arrows to itself.
        menu->hide();
        return true;
    default:
        return false;
    }
}

bool MenuBar::windowKey(QEvent *e)
{
    const auto *k = static_cast<QKeyEvent *>(e);
    // Alt alone and F10 open the first visible, enabled menu.
    auto openFirstMenu = [this] {
        if (QMenu *first = neighbour(m_entries.empty() ? nullptr : m_entries.back().menu, +1))
            openByKey(first);
    };
    const bool alt = k->key() == Qt::Key_Alt || k->key() == Qt::Key_AltGr;
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        return alt; // the lines take Alt here for their own keyboard mode
    case QEvent::KeyPress:
        if (alt) {
            m_altAlone = !k->isAutoRepeat() || m_altAlone;
            return true;
        }
        m_altAlone = false;
        if (k->key() == Qt::Key_F10 && k->modifiers() == Qt::NoModifier) {
            openFirstMenu();
            return true;
        }
        return false;
    case QEvent::KeyRelease:
        if (!alt)
            return false;
        if (m_altAlone && k->key() == Qt::Key_Alt) {
            m_altAlone = false;
            openFirstMenu();
        }
        return true;
    default:
        return false;
    }
}

bool MenuBar::eventFilter(QObject *watched, QEvent *e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::MouseButtonPress || t == QEvent::FocusOut)
        m_altAlone = false;
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, e);
    // Widgets only: a key reaches the native window first, then the widget.
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !isVisible())
        return false;
    if (auto *menu = qobject_cast<QMenu *>(w); menu && entryOf(menu))
        return t == QEvent::KeyPress && menuKey(menu, static_cast<QKeyEvent *>(e));
    if (w->window() != window() || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    return windowKey(e);
}

// Moves the menus between lines only when their assignment has changed, but sets the lines'
// geometry each time, as width or height may differ even so.
void MenuBar::relayout()
{
    const std::vector<int> lines = linesFor(width());
    if (lines != m_assigned) {
        const size_t needed = lines.empty() ? 1 : size_t(lines.back()) + 1;
        while (m_lines.size() < needed)
            newLine();
        // An action can be on several bars at once, so each line is emptied first, or a moved menu
        // would show twice. Adding them again in entry order restores their order from left to
        // right.
        for (QMenuBar *line : m_lines)
            for (QAction *a : line->actions())
                line->removeAction(a);
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_lines[size_t(lines[i])]->addAction(m_entries[i].menu->menuAction());
        m_assigned = lines;
    }
    const int used = lines.empty() ? 1 : lines.back() + 1;
    const int h = lineHeight();
    for (size_t l = 0; l < m_lines.size(); ++l) {
        if (int(l) < used) {
            m_lines[l]->setGeometry(0, int(l) * h, width(), h);
            m_lines[l]->show();
        } else {
            // Lines no longer needed are only hidden and are used again when the bar gets
            // narrower.
            m_lines[l]->hide();
        }
    }
}

void MenuBar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The last menu's line before the resize, compared afterwards so that a resize which keeps the
    // number of lines doesn't ask for a new layout of the window.
    const size_t before = m_assigned.empty() ? 0 : size_t(m_assigned.back());
    relayout();
    if (m_assigned.empty() || size_t(m_assigned.back()) != before)
        updateGeometry(); // the window's client area moves with the bar's lower edge
}

void MenuBar::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        // The measuring line takes the change in the same round of events.
        QMetaObject::invokeMethod(
            this,
            [this] {
                relayout();
                updateGeometry();
            },
            Qt::QueuedConnection);
    }
}

// --- MainMenu -----------------------------------------------------------------------

MenuItem *MainMenu::addMenu(const QString &caption)
{
    QMenu *menu = m_bar->addMenu(caption);
    m_items.push_back(std::make_unique<MenuItem>(menu->menuAction()));
    // The item is held by a unique_ptr, so its address stays the same as m_items grows. The lambda
    // below, m_menus and the caller all keep this plain pointer.
    MenuItem *item = m_items.back().get();
    // A top-level item's onClick runs just before its menu opens, so it can still update the
    // entries.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [item] {
        if (item->onClick)
            guard(item->onClick);
    });
    m_menus.emplace_back(item, menu);
    return item;
}

MenuItem *MainMenu::addItem(MenuItem *menu, const QString &caption, bool checkable)
{
    // menu must be an item that addMenu returned, since only those have a QMenu in m_menus.
    QMenu *qm = menuOf(menu);
    QAction *action = qm->addAction(caption);
    action->setCheckable(checkable);
    m_items.push_back(std::make_unique<MenuItem>(action));
    MenuItem *item = m_items.back().get();
    // The program toggles check marks itself, as the original menu does.
    QObject::connect(action, &QAction::triggered, action, [item, action, checkable] {
        // Qt has already flipped the mark when triggered arrives, so this flips it back: an
        // unchecked item is still unchecked when onClick runs, and the handler decides.
        if (checkable)
            action->setChecked(!action->isChecked());
        if (item->onClick)
            guard(item->onClick);
    });
    return item;
}

QMenu *MainMenu::menuOf(MenuItem *menu) const
{
    for (const auto &[item, qm] : m_menus)
        if (item == menu)
            return qm;
    return nullptr;
}

// --- Timer --------------------------------------------------------------------------

static bool g_backToBack = true;

// One switch for all timers. A running timer notices it when it next calls schedule, after a tick.
void Timer::setBackToBack(bool on) { g_backToBack = on; }
bool Timer::backToBack() { return g_backToBack; }

Timer::Timer(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        ++m_ticks;
        if (m_wait > 0)
            ++m_waits;
        if (onTimer)
            guard(onTimer);
        // The tick may have stopped the timer (and started it again).
        if (m_enabled)
            schedule();
    });
    // Before the loop waits, after the events it handled: one of them may have left work or
    // a count-down for the next tick, so a sleeping or waiting timer asks again.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_enabled && m_wait != 0)
                schedule();
        });
}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    if (m_enabled)
        schedule(true);
}

// A zero interval lets the event loop handle what is pending before the next tick, so
// the window stays responsive while the work runs at full speed. A running timer keeps its
// period while the wait stays the same.
void Timer::schedule(bool restart)
{
    int wait = m_interval;
    if (g_backToBack) {
        bool fast = false;
        if (hasWork)
            guard([&] { fast = hasWork(); });
        if (fast)
            wait = 0;
        else if (idleWait)
            guard([&] { wait = idleWait(); });
    }
    if (wait < 0) {
        m_timer.stop();
        m_wait = -1;
        return;
    }
    if (wait == m_wait && m_timer.isActive() && !restart)
        return;
    m_wait = wait;
    m_timer.start(wait);
}

void Timer::wake()
{
    if (m_enabled)
        schedule();
}

void Timer::setEnabled(bool e)
{
    m_enabled = e;
    if (e) {
        schedule(true);
    } else {
        m_timer.stop();
        m_wait = -1;
    }
}

} // namespace ui
