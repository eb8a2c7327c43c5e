#include "ui/form.h"

#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/errors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace ui {

Form::Form(const QString &name, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_QuitOnClose, false);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The canvas must keep the size updateContentSize gives it; a resizable widget would be fitted
    // to the viewport by the scroll area and never scroll.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_canvas = new Canvas(this);
    // A click on the canvas takes the keys back from a control.
    m_canvas->setFocusPolicy(Qt::ClickFocus);
    m_canvas->installEventFilter(this);
    // The scroll area would otherwise use the arrow and page keys for scrolling before keyDown is
    // asked.
    m_scroll->installEventFilter(this);
    m_scroll->setWidget(m_canvas);
    setCentralWidget(m_scroll);
    QMainWindow::resize(300, 200);
}

Form::~Form()
{
    // The wrappers go; their widgets are children of the canvas and go with it.
    for (ControlBase *c : m_controls)
        delete c;
    // This body runs before the base class deletes the child widgets, so the wrappers go while the
    // canvas and its widgets still exist.
    delete m_menu;
}

// --- geometry -----------------------------------------------------------------------

int Form::frameExtraWidth() const { return frameGeometry().width() - geometry().width(); }
int Form::frameExtraHeight() const { return frameGeometry().height() - geometry().height(); }

// For a top-level window x(), y() and move() include the frame, so these getters and
// setLeft/setTop need no conversion.
int Form::left() const { return QWidget::x(); }
int Form::top() const { return QWidget::y(); }
// These hide QWidget::width() and height(), which is why code here that wants the inner size
// spells out the QWidget:: prefix.
int Form::width() const { return frameGeometry().width(); }
int Form::height() const { return frameGeometry().height(); }

void Form::setLeft(int v) { move(v, QWidget::y()); }
void Form::setTop(int v) { move(QWidget::x(), v); }

// Takes an outer width. With a frame of 8 and a minimum of 200, asking for 150 gives 142 inside,
// which is raised to 192. The maximum is applied last, so it wins over a larger minimum. The
// content size is updated directly because Qt delays the resize event of a hidden window until it
// is shown.
void Form::setWidth(int v)
{
    int w = v - frameExtraWidth();
    if (m_minWidth > 0)
        w = std::max(w, m_minWidth - frameExtraWidth());
    if (m_maxWidth > 0)
        w = std::min(w, m_maxWidth - frameExtraWidth());
    QMainWindow::resize(std::max(1, w), QWidget::height());
    updateContentSize();
}

void Form::setHeight(int v)
{
    int h = v - frameExtraHeight();
    if (m_minHeight > 0)
        h = std::max(h, m_minHeight - frameExtraHeight());
    if (m_maxHeight > 0)
        h = std::min(h, m_maxHeight - frameExtraHeight());
    QMainWindow::resize(QWidget::width(), std::max(1, h));
    updateContentSize();
}

// The menu bar may break into several lines: its height depends on the window's width.
static int menuHeight(const Form *f)
{
    const QWidget *bar = f->menuWidget();
    if (!bar)
        return 0;
    // A negative result means the bar's height does not depend on its width, so its size hint
    // serves instead.
    const int h = bar->heightForWidth(f->QWidget::width());
    return h >= 0 ? h : bar->sizeHint().height();
}

int Form::clientWidth() const { return QWidget::width(); }
int Form::clientHeight() const { return QWidget::height() - menuHeight(this); }

void Form::setClientWidth(int v) { setWidth(v + frameExtraWidth()); }
// The inverse of clientHeight: 400 with a menu of 20 and a frame of 30 asks for 450 outside. The
// menu is measured at the present width, so when both sizes change, set the width first.
void Form::setClientHeight(int v) { setHeight(v + menuHeight(this) + frameExtraHeight()); }

// Passes the outer limits to Qt as inner sizes, with 0 turned into Qt's own "no limit" values. The
// result depends on the frame at the time of the call, so showEvent runs it again.
void Form::applyConstraints()
{
    const int fw = frameExtraWidth(), fh = frameExtraHeight();
    setMinimumSize(m_minWidth > 0 ? std::max(0, m_minWidth - fw) : 0,
                   m_minHeight > 0 ? std::max(0, m_minHeight - fh) : 0);
    setMaximumSize(m_maxWidth > 0 ? std::max(1, m_maxWidth - fw) : QWIDGETSIZE_MAX,
                   m_maxHeight > 0 ? std::max(1, m_maxHeight - fh) : QWIDGETSIZE_MAX);
}

void Form::setConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    m_minWidth = minWidth;
    m_minHeight = minHeight;
    m_maxWidth = maxWidth;
    m_maxHeight = maxHeight;
    applyConstraints();
}

void Form::setMinWidth(int v) { setConstraints(v, m_minHeight, m_maxWidth, m_maxHeight); }
void Form::setMaxWidth(int v) { setConstraints(m_minWidth, m_minHeight, v, m_maxHeight); }
void Form::setMinHeight(int v) { setConstraints(m_minWidth, v, m_maxWidth, m_maxHeight); }
void Form::setMaxHeight(int v) { setConstraints(m_minWidth, m_minHeight, m_maxWidth, v); }

void Form::setVisibleForm(bool v)
{
    if (v)
        show();
    else
        hide();
}

void Form::setOwner(QWidget *owner)
{
    if (windowType() == Qt::Window)
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    m_owner = owner;
}

void Form::bringToFront()
{
    if (!isVisible())
        show();
    raise();
    activateWindow();
}

bool Form::isActive() const { return isActiveWindow(); }

// --- scrolling ----------------------------------------------------------------------

void Form::setScrollBars(int bars)
{
    m_scrollBars = bars;
    m_scroll->setVerticalScrollBarPolicy(bars & Vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(bars & Horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void Form::setScrollRange(int vertical, int horizontal)
{
    m_vertRange = vertical;
    m_horzRange = horizontal;
    updateContentSize();
}

// The scroll bar clamps pos to its range, which follows from the canvas size, so set the scroll
// range before the position.
void Form::setVertScrollPos(int pos) { m_scroll->verticalScrollBar()->setValue(pos); }
int Form::vertScrollPos() const { return m_scroll->verticalScrollBar()->value(); }
int Form::vertScrollMax() const { return m_scroll->verticalScrollBar()->maximum(); }
int Form::scrollBarExtent() const { return m_scroll->verticalScrollBar()->sizeHint().width(); }

QRect Form::visibleContent() const
{
    const QWidget *view = m_scroll->viewport();
    return {m_scroll->horizontalScrollBar()->value(), vertScrollPos(), view->width(), view->height()};
}

QRect Form::screenRectOf(const Panel &p) const
{
    // With the window's inner area at (100, 50), a menu of 20 and the content scrolled down by 30,
    // a panel at (10, 40) stands at (110, 80) on the screen.
    const QPoint client = geometry().topLeft() + QPoint(0, menuHeight(this));
    return p.absoluteRect().translated(client - visibleContent().topLeft());
}

void Form::updateContentSize()
{
    // The canvas is never smaller than the client area. For a client of 300 x 200, a vertical
    // range of 500 and only a vertical bar 16 wide, it becomes 284 x 500.
    const int h = std::max(clientHeight(), m_vertRange);
    int w = std::max(clientWidth(), m_horzRange);
    // Without a horizontal bar the content is as wide as what shows beside the vertical one,
    // so that nothing can be pushed sideways under it.
    if (!(m_scrollBars & Horizontal) && (m_scrollBars & Vertical) && h > clientHeight())
        w = std::max(clientWidth() - scrollBarExtent(), m_horzRange);
    if (m_canvas->size() != QSize(w, h))
        m_canvas->resize(w, h);
}

// --- panels -------------------------------------------------------------------------

Panel *Form::addLabel(int l, int t, int w, int h, Color back, const Font &font, const QString &caption, Panel *parent)
{
    Panel *p = addPanel(parent);
    p->setBounds(l, t, w, h);
    p->setBevelOuter(BevelCut::None);
    p->setColor(back);
    p->setFont(font);
    p->setAlignment(Align::Left);
    p->setCaption(caption);
    return p;
}

Panel *Form::addPanel(Panel *parent)
{
    // The id is the index in m_panels, as panel(id) expects. A deque that grows at its end leaves
    // existing elements in place, so the returned pointer survives later additions.
    const int id = int(m_panels.size());
    m_panels.emplace_back(this, id);
    Panel *p = &m_panels.back();
    if (parent)
        p->setParent(parent);
    m_geometryDirty = true;
    scheduleFlush();
    return p;
}

Panel *Form::copyOf(const Panel &tpl, unsigned what)
{
    Panel *p = addPanel();
    p->assignFrom(tpl, what);
    return p;
}

// The parent is taken from the template on first use even if what omits it; later calls change it
// only when what includes pParent.
Panel *Form::reuseCopy(Panel *&slot, const Panel &tpl, unsigned what)
{
    if (!slot)
        slot = copyOf(tpl, what | Panel::pParent);
    else
        slot->assignFrom(tpl, what);
    return slot;
}

Panel *Form::panelAt(const QPoint &p)
{
    // Pending geometry changes must reach the canvas index first, or the search would use the old
    // positions.
    flush();
    return m_canvas->panelAt(p);
}

int Form::addClickHandler(ClickHandler h)
{
    m_clickHandlers.push_back(std::move(h));
    return int(m_clickHandlers.size() - 1);
}

int Form::addMouseUpHandler(MouseUpHandler h)
{
    m_mouseUpHandlers.push_back(std::move(h));
    return int(m_mouseUpHandlers.size() - 1);
}

// The handler number must be one returned by addClickHandler, as it is not range-checked. An empty
// handler does nothing.
void Form::runClick(int handler, Panel &p)
{
    const ClickHandler &h = m_clickHandlers[size_t(handler)];
    if (h)
        guard([&] { h(p); });
}

const QString &Form::storedHint(int id) const
{
    static const QString none;
    const auto it = m_hints.find(id);
    return it == m_hints.end() ? none : it->second;
}

void Form::storeHint(int id, const QString &h)
{
    if (h.isEmpty())
        m_hints.erase(id);
    else
        m_hints[id] = h;
}

void Form::runMouseUp(int handler, Panel &p, MouseButton b, ShiftState s, int x, int y)
{
    const MouseUpHandler &h = m_mouseUpHandlers[size_t(handler)];
    if (h)
        guard([&] { h(p, b, s, x, y); });
}

void Form::panelChanged(const Panel &p)
{
    // A hidden form loses nothing by returning here, since showEvent marks the whole geometry
    // dirty.
    if (!isVisible() || m_geometryDirty)
        return; // the whole canvas is repainted anyway
    m_canvas->markDirty(p.absoluteRect());
    scheduleFlush();
}

void Form::panelGeometryChanged(const Panel &)
{
    m_geometryDirty = true;
    scheduleFlush();
}

// --- controls -----------------------------------------------------------------------

void Form::registerControl(ControlBase *c)
{
    // The destructor deletes the wrapper, so it must come from new, be registered once and be
    // deleted nowhere else.
    m_controls.push_back(c);
    c->widget()->installEventFilter(this);
}

QWidget *Form::canvasWidget() const { return m_canvas; }

MainMenu *Form::mainMenu()
{
    if (!m_menu) {
        auto *bar = new MenuBar(this);
        // menuHeight finds the bar through menuWidget(), so a form that never calls this has a
        // menu height of 0.
        setMenuWidget(bar);
        m_menu = new MainMenu(bar);
    }
    return m_menu;
}

void Form::syncControls()
{
    for (ControlBase *c : m_controls)
        c->sync();
}

// Many changes in one turn of the event loop share a single queued flush. With the form as context
// object, Qt drops the call if the form is destroyed first.
void Form::scheduleFlush()
{
    if (m_flushPending)
        return;
    m_flushPending = true;
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

namespace {
bool repaintHolds = true;
}

void Form::setRepaintHolds(bool on) { repaintHolds = on; }

void Form::flush()
{
    m_flushPending = false;
    const bool held = repaintHolds && m_repaintHeld && m_repaintHeld();
    if (m_geometryDirty) {
        m_geometryDirty = false;
        m_canvas->invalidateIndex();
        syncControls();
        updateContentSize();
        m_fullRepaintHeld = true;
    }
    if (held) {
        if (!m_retryPending) {
            m_retryPending = true;
            QTimer::singleShot(1, this, [this] {
                m_retryPending = false;
                flush();
            });
        }
        return;
    }
    if (m_fullRepaintHeld) {
        m_fullRepaintHeld = false;
        m_canvas->update();
    }
    m_canvas->flushDirty();
}

QImage Form::grabClient()
{
    // flush resizes the canvas only when the geometry is dirty, so the size is brought up to date
    // separately. The image starts at the content's origin, whatever the scroll position.
    updateContentSize();
    flush();
    return m_canvas->grab(QRect(QPoint(0, 0), QSize(clientWidth(), clientHeight()))).toImage();
}

// --- events -------------------------------------------------------------------------

void Form::showEvent(QShowEvent *e)
{
    // Before the window maps: the window manager learns its owner with it. An owner not
    // shown yet has no native window, and this one then stands alone.
    if (m_owner && windowHandle() && m_owner->windowHandle() && !e->spontaneous())
        windowHandle()->setTransientParent(m_owner->windowHandle());
    QMainWindow::showEvent(e);
    applyConstraints();
    m_geometryDirty = true;
    flush();
    guard([this] { formShow(); });
}

void Form::hideEvent(QHideEvent *e)
{
    QMainWindow::hideEvent(e);
    guard([this] { formHide(); });
}

void Form::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    updateContentSize();
    guard([this] { formResize(); });
}

void Form::closeEvent(QCloseEvent *e)
{
    // Starting with false keeps the form open unless formCloseQuery has actually returned true.
    bool mayClose = false;
    guard([&] { mayClose = formCloseQuery(); });
    if (!mayClose) {
        e->ignore();
        return;
    }
    guard([this] { formClose(); });
    if (m_hideOnClose) {
        e->ignore(); // a secondary window lives on, hidden
        hide();
    } else {
        e->accept(); // the program itself ends only through terminate
    }
}

void Form::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    // Qt sends this event on losing activation too, so the second test lets only the gain through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        guard([this] { formActivate(); });
    } else if (e->type() == QEvent::WindowStateChange) {
        // This event also reports maximising, so the old state is compared: normal to maximised
        // calls neither handler, minimised to maximised calls onRestore.
        const bool minimized = windowState() & Qt::WindowMinimized;
        if (minimized && !m_wasMinimized && onMinimize)
            guard(onMinimize);
        else if (!minimized && m_wasMinimized && onRestore)
            guard(onRestore);
        m_wasMinimized = minimized;
    }
}

// --- keys -------------------------------------------------------------------------

bool Form::keyDown(int key, ShiftState shift)
{
    bool used = false;
    if (onKeyDown)
        guard([&] { used = onKeyDown(key, shift); });
    if (!used)
        used = Application::instance().keyDown(key, shift);
    if (!used && key == Qt::Key_Escape && shift == 0 && m_hideOnClose && isVisible()) {
        // closeEvent may still refuse through formCloseQuery; the key counts as used either way.
        close(); // the way of the close button
        used = true;
    }
    return used;
}

// Other modifiers, such as the keypad flag, are dropped, so they do not spoil a test for shift ==
// 0.
ShiftState shiftOf(Qt::KeyboardModifiers m)
{
    ShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

void Form::keyPressEvent(QKeyEvent *e)
{
    if (keyDown(e->key(), shiftOf(e->modifiers())))
        e->accept();
    else
        QMainWindow::keyPressEvent(e);
}

// Keys of the canvas and the controls come here first: a control would take Tab, Space and
// Enter for itself.
bool Form::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (keyDown(k->key(), shiftOf(k->modifiers()))) {
            k->accept();
            // Returning true ends delivery, so the watched widget never receives a used key.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace ui
