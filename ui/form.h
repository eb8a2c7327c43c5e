#pragma once
// Forms: the top-level windows of the program. A form owns its painted panels (records),
// the canvas that paints them, and real Qt controls placed on the canvas. Left and Top are
// the outer frame position on the screen; Width and Height the outer size; the client
// area is the part below the menu bar.

#include "ui/panel.h"

#include <QMainWindow>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QScrollArea;

namespace ui {

class Canvas;
class ControlBase;
class MainMenu;

// The Shift, Ctrl and Alt flags of a key's modifiers.
ShiftState shiftOf(Qt::KeyboardModifiers m);

class Form : public QMainWindow {
    Q_OBJECT

public:
    explicit Form(const QString &name, QWidget *parent = nullptr);
    ~Form() override;

    // --- geometry (screen pixels) ---
    int left() const;
    int top() const;
    int width() const;  // outer
    int height() const; // outer
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    int clientWidth() const;
    int clientHeight() const;
    void setClientWidth(int v);
    void setClientHeight(int v);
    // Outer size limits; 0 = no limit.
    void setConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight);
    void setMinWidth(int v);
    void setMaxWidth(int v);
    void setMinHeight(int v);
    void setMaxHeight(int v);
    int maxHeight() const { return m_maxHeight; }
    int maxWidth() const { return m_maxWidth; }
    int minWidth() const { return m_minWidth; }
    int minHeight() const { return m_minHeight; }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &c) { setWindowTitle(c); }

    bool visibleForm() const { return isVisible(); }
    void setVisibleForm(bool v);
    // A secondary window of owner: a tool window (a dialog stays one) that the window
    // manager keeps with its owner, out of the task bar. Set before the window is shown.
    void setOwner(QWidget *owner);
    void bringToFront();
    bool isActive() const;

    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }

    // Secondary windows only hide when closed.
    void setHideOnClose(bool h) { m_hideOnClose = h; }

    // --- scrolling ---
    enum ScrollBars { NoScrollBars = 0, Vertical = 1, Horizontal = 2, Both = 3 };
    void setScrollBars(int bars);
    // Size of the scrolled content (Range of the scroll bars); 0 = no scrolling that way.
    void setScrollRange(int vertical, int horizontal);
    void setVertScrollPos(int pos);
    int vertScrollPos() const;
    int vertScrollMax() const;
    // Width of the vertical scroll bar when it shows.
    int scrollBarExtent() const;
    // The part of the content that shows, in content coordinates.
    QRect visibleContent() const;
    // Where a panel stands on the screen, at the present scroll position.
    QRect screenRectOf(const Panel &p) const;
    // Window decoration: outer size minus client size (0 until a window manager framed it).
    QSize frameExtra() const { return {frameExtraWidth(), frameExtraHeight()}; }

    // --- panels ---
    Panel *addPanel(Panel *parent = nullptr);
    // A label: a panel without bevel, its caption from the left.
    Panel *addLabel(int l, int t, int w, int h, Color back, const Font &font, const QString &caption,
                    Panel *parent = nullptr);
    // A copy of a template: every property, placed in the template's parent.
    Panel *copyOf(const Panel &tpl, unsigned what = Panel::pAll);
    // The copy in slot, made on first use (in the template's parent) and reused after that:
    // the chosen properties are taken from the template again. Returns slot.
    Panel *reuseCopy(Panel *&slot, const Panel &tpl, unsigned what);
    Panel *panel(int id) { return &m_panels[size_t(id)]; }
    const Panel *panel(int id) const { return &m_panels[size_t(id)]; }
    int panelCount() const { return int(m_panels.size()); }
    // Topmost showing panel at a point of the client area (content coordinates).
    Panel *panelAt(const QPoint &p);

    // The hint of a panel whose hint the form builds (Panel::setHintFromForm).
    virtual QString panelHint(const Panel &) const { return {}; }

    // Handler tables shared by copies of a template.
    int addClickHandler(ClickHandler h);
    int addMouseUpHandler(MouseUpHandler h);
    void runClick(int handler, Panel &p);
    void runMouseUp(int handler, Panel &p, MouseButton b, ShiftState s, int x, int y);

    // --- controls ---
    // The form owns the control wrappers registered with it.
    void registerControl(ControlBase *c);
    QWidget *canvasWidget() const;
    Canvas *canvas() const { return m_canvas; }
    MainMenu *mainMenu();

    // Applies pending layout and repaint requests now (the event loop does this by itself).
    void flush();
    // While held() says so, the layout is applied but the repaints wait, to be painted
    // together once it no longer holds (one change made in several steps).
    void holdRepaintWhile(std::function<bool()> held) { m_repaintHeld = std::move(held); }
    // Off: no form holds its repaints (a reference for benchmarks).
    static void setRepaintHolds(bool on);
    // The client area as an image (tests, documentation).
    QImage grabClient();

    // Called by panels.
    void panelChanged(const Panel &p);
    void panelGeometryChanged(const Panel &p);

    // Creation runs in the derived class's constructor; these are the other events.
    virtual void formShow() {}
    virtual void formActivate() {}
    virtual void formResize() {}
    // Asked first when the form is to close: false keeps it open, and formClose does not run.
    virtual bool formCloseQuery() { return true; }
    virtual void formClose() {}
    virtual void formHide() {}

    // Minimise/restore notifications of the main window.
    std::function<void()> onMinimize;
    std::function<void()> onRestore;

    // --- keys ---
    // A key pressed while the form is active, whichever of its widgets has the focus: the
    // form's own handler first, then the program's keys (Application::onKeyDown), then
    // Escape closes a secondary window. Returns whether the key was used; a used key does
    // not reach the widget. key is a Qt::Key.
    bool keyDown(int key, ShiftState shift);
    std::function<bool(int key, ShiftState shift)> onKeyDown;

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class Canvas;
    friend class Panel;
    const QString &storedHint(int id) const;
    void storeHint(int id, const QString &h);
    void scheduleFlush();
    void syncControls();
    void updateContentSize();
    int frameExtraWidth() const;
    int frameExtraHeight() const;
    void applyConstraints();

    std::deque<Panel> m_panels;
    std::unordered_map<int, QString> m_hints; // by panel id
    std::vector<ClickHandler> m_clickHandlers;
    std::vector<MouseUpHandler> m_mouseUpHandlers;
    std::vector<ControlBase *> m_controls;
    QScrollArea *m_scroll = nullptr;
    Canvas *m_canvas = nullptr;
    MainMenu *m_menu = nullptr;
    int m_tag = 0;
    bool m_hideOnClose = false;
    bool m_flushPending = false;
    std::function<bool()> m_repaintHeld;
    bool m_fullRepaintHeld = false; // a whole-canvas repaint waits
    bool m_retryPending = false;
    bool m_geometryDirty = true;
    int m_vertRange = 0;
    int m_horzRange = 0;
    int m_scrollBars = NoScrollBars;
    int m_minWidth = 0, m_minHeight = 0, m_maxWidth = 0, m_maxHeight = 0;
    bool m_wasMinimized = false;
    QPointer<QWidget> m_owner; // setOwner
};

} // namespace ui
