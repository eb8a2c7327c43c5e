#pragma once
// Real Qt controls placed on a form's canvas: buttons, check boxes, list boxes, edit
// fields, the main menu and the timer. Their Left/Top are relative to an optional parent
// panel, whose visibility they follow.

#include "ui/panel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;

namespace ui {

class Form;

class ControlBase {
public:
    ControlBase(Form *form, QWidget *widget, ui::Panel *parent);
    virtual ~ControlBase() = default;
    ControlBase(const ControlBase &) = delete;
    ControlBase &operator=(const ControlBase &) = delete;

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setBounds(int left, int top, int width, int height);
    void setLeft(int v) { setBounds(v, m_top, m_width, m_height); }
    void setTop(int v) { setBounds(m_left, v, m_width, m_height); }
    void setWidth(int v) { setBounds(m_left, m_top, v, m_height); }
    void setHeight(int v) { setBounds(m_left, m_top, m_width, v); }
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    bool enabled() const { return m_widget->isEnabled(); }
    void setEnabled(bool e) { m_widget->setEnabled(e); }
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    ui::Panel *parentPanel() const { return m_parent; }
    Form *form() const { return m_form; }
    QWidget *widget() const { return m_widget; }

    // Places the widget from its own geometry and its parent panel's.
    void sync();

protected:
    Form *m_form;
    QWidget *m_widget;
    ui::Panel *m_parent;
    int m_left = 0, m_top = 0, m_width = 75, m_height = 25;
    bool m_visible = true;
    int m_tag = 0;
};

class PushButton : public ControlBase {
public:
    PushButton(Form *form, const QString &caption, ui::Panel *parent = nullptr);
    QString caption() const;
    void setCaption(const QString &c);
    void setFont(const Font &f);
    QPushButton *button() const;

    std::function<void()> onClick;
    std::function<void(MouseButton, ShiftState, int, int)> onMouseUp;

    // As a user's click: press and release with that button (nothing when disabled).
    void simulateClick(MouseButton b = MouseButton::Left);
};

// A check box painted in its own colour. Its label is drawn in the font colour where that
// reads well on the box colour (contrast 4.5 : 1 or more) and in black or white otherwise;
// its square is white framed in black, grey framed in the label's colour while disabled.
class CheckBox : public ControlBase {
public:
    CheckBox(Form *form, const QString &caption, ui::Panel *parent = nullptr);
    QString caption() const;
    bool checked() const;
    // Only the user's click runs OnClick; a change made by the program does not (the
    // handlers that change boxes ignore those clicks anyway).
    void setChecked(bool c);
    Color color() const { return m_color; }
    void setColor(Color c);
    void setFont(const Font &f);
    Color fontColor() const { return m_fontColor; }
    QCheckBox *box() const;
    // As a user's click: toggles and runs OnClick; on a disabled box it shows the
    // locked hint instead.
    void simulateClick();

    std::function<void()> onClick;
    // Why the box is disabled, asked when the user clicks it or rests the mouse on it while
    // it is disabled; shown as a tooltip at the box. Nothing is shown for an empty text.
    std::function<QString()> lockedHint;
    void showLockedHint();

private:
    void applyLook();
    Color m_color = 0x8000000F;
    Color m_fontColor = 0x000000;
};

class ListBox : public ControlBase {
public:
    ListBox(Form *form, ui::Panel *parent = nullptr);
    void setFont(const Font &f, int itemHeight);
    void setColors(Color background, Color text);
    QListWidget *list() const;

    int count() const;
    QString itemText(int i) const;
    void setItemText(int i, const QString &s);
    void addItem(const QString &s);
    void removeItem(int i);
    QStringList items() const;
    void setItems(const QStringList &lines);

    bool selected(int i) const;
    void setSelected(int i, bool s);
    int selCount() const;
    void clearSelection();
    // The focus line (current item); -1 when there is none. Setting it scrolls to it.
    int itemIndex() const;
    void setItemIndex(int i);
};

class Edit : public ControlBase {
public:
    Edit(Form *form, ui::Panel *parent = nullptr);
    QString text() const;
    void setText(const QString &t);
    void setColors(Color background, Color text);
    void setFont(const Font &f);
    QLineEdit *edit() const;
};

class MenuItem {
public:
    explicit MenuItem(QAction *action) : m_action(action) {}
    QString caption() const;
    void setCaption(const QString &c);
    bool checked() const;
    void setChecked(bool c);
    bool visible() const;
    void setVisible(bool v);
    bool enabled() const;
    void setEnabled(bool e);
    QAction *action() const { return m_action; }
    void trigger(); // as if the user chose it

    std::function<void()> onClick;

private:
    QAction *m_action;
};

// The bar of the main menu. Qt's QMenuBar keeps its menus on one line and hides those
// that do not fit behind an extension button; this bar breaks into further lines instead,
// as a narrow window's menu bar does on the original platform. Every line is a QMenuBar of
// its own; the height for a width tells the main window where its client area begins.
//
// Keys: the bar leads them itself, since each line would keep them to its own menus. Alt
// alone or F10 in the bar's window opens its first menu; Left and Right in an open menu go
// to the previous or next visible menu of the whole bar, across its lines and around; Esc
// closes the menu. A menu opened by a key has its first item chosen, a guarded one none.
class MenuBar : public QWidget {
    Q_OBJECT

public:
    explicit MenuBar(QWidget *parent = nullptr);
    ~MenuBar() override;

    // Appends a top-level menu (owned by the bar).
    QMenu *addMenu(const QString &caption);

    // Lines that hold a visible menu at the present width (at least 1).
    int lineCount() const;
    // Where a top-level menu's caption stands, in bar coordinates; empty while it is hidden.
    QRect menuRect(const QMenu *menu) const;
    // The line (a QMenuBar) that holds the menu's caption; nullptr for a menu of another bar.
    QMenuBar *lineOf(const QMenu *menu) const;

    // The top-level menu open now; nullptr when none is.
    QMenu *openMenu() const;
    // Opens a top-level menu as a key does (the one open before closes).
    void openByKey(QMenu *menu);
    // The visible, enabled top-level menu dir (+1, -1) steps from menu, in bar order and
    // around; menu itself when it is the only one, nullptr when there is none.
    QMenu *neighbour(const QMenu *menu, int dir) const;
    // A guarded menu opens with no item chosen, and Enter runs nothing until Up or Down (or
    // the mouse) has chosen one: its items do what cannot be undone.
    void setGuarded(QMenu *menu, bool guarded);
    bool guarded(const QMenu *menu) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    // The keys of the bar's window and of its open menus (installed on the application).
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    struct Entry {
        QMenu *menu;
        QAction *measure; // its stand-in on the measuring bar
        bool guarded = false;
    };
    const Entry *entryOf(const QMenu *menu) const;
    bool menuKey(QMenu *menu, QKeyEvent *e);
    bool windowKey(QEvent *e);
    // The line of every menu for a bar of the given width; hidden menus go with the
    // visible menu before them.
    std::vector<int> linesFor(int width) const;
    int lineHeight() const;
    void relayout();
    QMenuBar *newLine();

    QMenuBar *m_measure; // never shown: one unbounded line that measures the captions
    std::vector<QMenuBar *> m_lines;
    std::vector<Entry> m_entries;
    std::vector<int> m_assigned; // line per entry as laid out now
    bool m_altAlone = false;     // Alt is down, and no other key or click came since
};

// The main menu: top-level menus, each with items. A top-level menu's onClick runs when
// it opens.
class MainMenu {
public:
    explicit MainMenu(MenuBar *bar) : m_bar(bar) {}
    MenuItem *addMenu(const QString &caption);
    MenuItem *addItem(MenuItem *menu, const QString &caption, bool checkable = false);
    QMenu *menuOf(MenuItem *menu) const;
    MenuBar *bar() const { return m_bar; }

private:
    MenuBar *m_bar;
    std::vector<std::unique_ptr<MenuItem>> m_items;
    std::vector<std::pair<MenuItem *, QMenu *>> m_menus;
};

// The scheduler's clock. Ticks run inside the runtime error guard. While hasWork says that
// work is pending, the next tick follows as soon as the pending events (input, paints) have
// been handled, instead of after the interval; idle it waits the interval, or what idleWait
// says, which it asks again whenever the event loop is about to wait.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool e);

    std::function<void()> onTimer;
    std::function<bool()> hasWork;
    // Idle: the milliseconds until the next tick, or below 0 for none until wake(). Unset,
    // the interval.
    std::function<int()> idleWait;
    // Asks again when the next tick is due: something may need one sooner.
    void wake();
    // Enabled, and no tick until wake().
    bool sleeping() const { return m_enabled && m_wait < 0; }

    // Off: every tick waits the interval, as a plain periodic timer (for comparisons).
    static void setBackToBack(bool on);
    static bool backToBack();
    // Ticks since construction, and how many of them came after a wait.
    quint64 ticks() const { return m_ticks; }
    quint64 waits() const { return m_waits; }

private:
    void schedule(bool restart = false);

    QTimer m_timer;
    int m_interval = 0; // ms while idle
    int m_wait = -1;    // of the running timer; below 0 when it does not run
    bool m_enabled = false;
    quint64 m_ticks = 0;
    quint64 m_waits = 0;
};

} // namespace ui
