#pragma once
// Painted panels and labels. A panel is a small record owned by its form; one canvas
// widget per form paints the visible ones, hit-tests clicks and shows hints as tooltips.
// A form can hold hundreds of thousands of them: no QWidget per panel.
//
// Geometry is in pixels relative to the parent panel (or to the form's client area when
// there is none), as the original widget library has it. Every setter that changes what
// is seen tells the form, which repaints only that area.

#include <QRect>
#include <QString>

#include <functional>

namespace ui {

// 0xBBGGRR; values with the high bit set name system colours (clBtnFace ...).
using Color = quint32;
constexpr Color clNone = 0x1FFFFFFF; // not filled

enum class Align : quint8 { Left, Center, Right };
enum class BevelCut : quint8 { None, Raised, Lowered };
enum class MouseButton : quint8 { Left, Right, Middle };
enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using ShiftState = unsigned;

struct Font {
    QString name = QStringLiteral("MS Sans Serif");
    int size = 11; // pixels
    bool bold = false;
    Color color = 0x000000;
    bool operator==(const Font &) const = default;
};

class Form;
class Panel;

// Decimal text of n; the texts of 0..999 are shared, so that thousands of cells showing
// numbers allocate nothing of their own.
QString numberText(int n);

using ClickHandler = std::function<void(Panel &)>;
using MouseUpHandler = std::function<void(Panel &, MouseButton, ShiftState, int x, int y)>;

class Panel {
public:
    // What assignFrom copies from a template.
    enum Property : unsigned {
        pBounds = 1u << 0,
        pColor = 1u << 1,
        pCaption = 1u << 2,
        pAlign = 1u << 3,
        pFont = 1u << 4,   // name, size, bold and colour
        pBevels = 1u << 5, // inner, outer and width
        pBorder = 1u << 6,
        pParent = 1u << 7,
        pHint = 1u << 8, // hint and show-hint
        pHandlers = 1u << 9,
        pVisible = 1u << 10,
        pEnabled = 1u << 11,
        pTag = 1u << 12,
        pAll = 0xFFFFFFFFu,
    };

    Panel(Form *form, int id) : m_form(form), m_id(id) {}

    Form *form() const { return m_form; }
    int id() const { return m_id; }

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int right() const { return m_left + m_width; }
    int bottom() const { return m_top + m_height; }
    void setLeft(int v) { setBounds(v, m_top, m_width, m_height); }
    void setTop(int v) { setBounds(m_left, v, m_width, m_height); }
    void setWidth(int v) { setBounds(m_left, m_top, v, m_height); }
    void setHeight(int v) { setBounds(m_left, m_top, m_width, v); }
    void setBounds(int left, int top, int width, int height);

    Color color() const { return m_color; }
    void setColor(Color c);

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &text);

    Align alignment() const { return m_align; }
    void setAlignment(Align a);

    Font font() const;
    void setFont(const Font &f);
    Color fontColor() const { return m_fontColor; }
    void setFontColor(Color c);
    bool fontBold() const;
    void setFontBold(bool bold);
    int fontId() const { return m_fontId; }

    BevelCut bevelInner() const { return m_bevelInner; }
    BevelCut bevelOuter() const { return m_bevelOuter; }
    int bevelWidth() const { return m_bevelWidth; }
    void setBevelInner(BevelCut b);
    void setBevelOuter(BevelCut b);
    void setBevelWidth(int w);
    bool border() const { return m_border; }
    void setBorder(bool single);

    bool visible() const { return m_visible; }
    void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool e);

    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    // A second integer for the owner's use (for example a row panel's ticket index).
    int data() const { return m_data; }
    void setData(int d) { m_data = d; }

    // The hint is kept beside the record (most panels have none), or its form builds it
    // when it is asked for (Form::panelHint).
    QString hint() const;
    void setHint(const QString &h);
    // kind (1..3) tells the form which of its hints the panel shows.
    void setHintFromForm(int kind);
    int hintKind() const { return m_hintFromForm; } // 0: a hint of its own
    bool showHint() const { return m_showHint; }
    void setShowHint(bool s) { m_showHint = s; }

    Panel *parent() const;
    // The parent must belong to the same form and be created before this panel.
    void setParent(Panel *parent);

    void setOnClick(ClickHandler h);
    void setOnMouseUp(MouseUpHandler h);
    bool hasOnClick() const { return m_onClick >= 0; }
    bool hasOnMouseUp() const { return m_onMouseUp >= 0; }
    void click(); // runs OnClick as a mouse click would
    void mouseUp(MouseButton b, ShiftState s, int x, int y);

    // Copies the chosen properties of a template (another panel of the same form).
    void assignFrom(const Panel &tpl, unsigned what = pAll);

    // Place in the form's client area (parents' offsets added).
    QRect absoluteRect() const;
    // Visible and all parents visible.
    bool showing() const;
    // Enabled and all parents enabled.
    bool enabledChain() const;

private:
    friend class Form;
    void changed();         // appearance changed
    void geometryChanged(); // bounds or parent changed

    // Kept small: a form can hold hundreds of thousands of records.
    Form *m_form;
    int m_id;
    int m_parent = -1;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    Color m_color = 0x8000000F; // clBtnFace
    Color m_fontColor = 0x000000;
    QString m_caption;
    int m_tag = 0;
    int m_data = 0;
    qint16 m_fontId = 0;
    qint16 m_onMouseUp = -1;
    int m_onClick = -1;
    quint8 m_bevelWidth = 1;
    Align m_align = Align::Center;
    BevelCut m_bevelInner = BevelCut::None;
    BevelCut m_bevelOuter = BevelCut::Raised;
    bool m_border : 1 = false;
    bool m_visible : 1 = true;
    bool m_enabled : 1 = true;
    bool m_showHint : 1 = false;
    bool m_hasHint : 1 = false;    // the form keeps a hint text for it
    quint8 m_hintFromForm : 2 = 0; // the form builds its hint, of this kind
};

} // namespace ui
