// The painted widget layer: what a user sees and where clicks and hints go.

#include "ui/barray.h"
#include "ui/canvas.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/form.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// Builds panels on a form, sends synthetic Qt events to its canvas and checks grabbed pixels,
// panel properties, handler calls and repaint counts. The fixture cases share one shown form of
// 300 x 200 with scripted dialogs, so an error message ends up in a log instead of waiting for a
// user. Mouse clicks and repaint counts go through helpers that flush the form before they send or
// count anything. The closing cases do without the fixture and check form-built hints, the bounded
// vector, font names and colour values by direct calls.
QColor pixel(ui::Form &f, int x, int y) { return f.grabClient().pixelColor(x, y); }

// Both events are delivered by sendEvent, so the panel's handlers have already run when this
// returns and a test can check their effects at once.
void mouseClick(ui::Form &f, int x, int y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
{
    f.flush();
    QWidget *c = f.canvasWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), c->mapToGlobal(QPointF(x, y)), b, b, m);
    QApplication::sendEvent(c, &press);
    // The button set of a release names what is still held afterwards, so it is empty here, while
    // the press lists its own button.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, y), c->mapToGlobal(QPointF(x, y)), b, {}, m);
    QApplication::sendEvent(c, &release);
}

class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.setClientWidth(300);
        form.setClientHeight(200);
        form.show();
    }
    // Declared before the form, so it is constructed first and destroyed last: dialogs stay
    // scripted for the form's whole life.
    ui::ScopedScriptedDialogs dialogs;
    ui::Form form{QStringLiteral("test")};
};

TEST_F(PanelsTest, PanelIsPaintedInItsColourAtItsPlace)
{
    ui::Panel *p = form.addPanel();
    p->setBounds(20, 30, 40, 20);
    p->setBevelOuter(ui::BevelCut::None);
    p->setColor(0x0000FF); // red in 0xBBGGRR
    // The panel covers x 20 to 59 and y 30 to 49: (40, 40) is inside it, (70, 40) lies to its
    // right.
    EXPECT_EQ(pixel(form, 40, 40), QColor(255, 0, 0));
    EXPECT_NE(pixel(form, 70, 40), QColor(255, 0, 0));

    // Blue is 0xFF, green 0x80 and red 0x00, so a mix-up of the byte order would show as orange.
    p->setColor(0xFF8000);
    EXPECT_EQ(pixel(form, 40, 40), QColor(0x00, 0x80, 0xFF));
    p->hide();
    EXPECT_NE(pixel(form, 40, 40), QColor(0x00, 0x80, 0xFF));
}

TEST_F(PanelsTest, ChildrenSitInsideTheirParentAndAreClippedByIt)
{
    ui::Panel *parent = form.addPanel();
    parent->setBounds(10, 10, 50, 50);
    parent->setBevelOuter(ui::BevelCut::None);
    parent->setColor(0xFFFFFF);
    ui::Panel *child = form.addPanel(parent);
    child->setBounds(40, 5, 30, 10); // sticks out on the right
    child->setBevelOuter(ui::BevelCut::None);
    child->setColor(0x00FF00);
    // 10 + 40 and 10 + 5 give the corner (50, 15). The rectangle keeps its full width of 30
    // although the parent ends at x 59; only the painting is clipped there.
    EXPECT_EQ(child->absoluteRect(), QRect(50, 15, 30, 10));
    EXPECT_EQ(pixel(form, 55, 18), QColor(0, 255, 0));
    EXPECT_NE(pixel(form, 65, 18), QColor(0, 255, 0)); // outside the parent
    parent->hide();
    // The child itself was never hidden; showing() takes the parent's state into account.
    EXPECT_FALSE(child->showing());
    EXPECT_NE(pixel(form, 55, 18), QColor(0, 255, 0));
}

TEST_F(PanelsTest, BevelsAreDrawnInsideTheEdge)
{
    ui::Panel *p = form.addPanel();
    p->setBounds(10, 10, 30, 17);
    p->setColor(0xFFFFFF);
    p->setBevelOuter(ui::BevelCut::Lowered);
    p->setBevelInner(ui::BevelCut::Raised);
    // The panel spans (10, 10) to (39, 26). The outer bevel lies on that edge and the inner one a
    // pixel further in, which puts its bottom-right corner at (38, 25).
    const QImage img = form.grabClient();
    const QColor dark(0xA0, 0xA0, 0xA0), light(0xFF, 0xFF, 0xFF);
    EXPECT_EQ(img.pixelColor(10, 10), dark);  // lowered outer: dark top-left
    EXPECT_EQ(img.pixelColor(39, 26), light); // light bottom-right
    EXPECT_EQ(img.pixelColor(38, 25), dark);  // raised inner: dark bottom-right
}

TEST_F(PanelsTest, ClickReachesTheTopmostPanelWithButtonShiftAndPosition)
{
    ui::Panel *below = form.addPanel();
    below->setBounds(0, 0, 100, 100);
    ui::Panel *above = form.addPanel(below);
    above->setBounds(10, 10, 20, 20);
    above->setTag(7);
    int clicks = 0, belowClicks = 0, tag = 0;
    ui::MouseButton button = ui::MouseButton::Left;
    ui::ShiftState shift = 0;
    QPoint at;
    above->setOnClick([&](ui::Panel &p) {
        ++clicks;
        tag = p.tag();
    });
    // Positions are relative to the panel that takes the event: a click at (15, 17) on a panel at
    // (10, 10) arrives as (5, 7).
    above->setOnMouseUp([&](ui::Panel &, ui::MouseButton b, ui::ShiftState s, int x, int y) {
        button = b;
        shift = s;
        at = QPoint(x, y);
    });
    below->setOnClick([&](ui::Panel &) { ++belowClicks; });

    mouseClick(form, 15, 17);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tag, 7);
    EXPECT_EQ(at, QPoint(5, 7));
    EXPECT_EQ(belowClicks, 0);

    mouseClick(form, 15, 17, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(clicks, 1) << "only the left button clicks";
    // The mouse-up handler still runs for the right button; only the click is withheld.
    EXPECT_EQ(button, ui::MouseButton::Right);
    EXPECT_TRUE(shift & ui::ssShift);

    // Outside the upper panel, which ends at 29, so its parent takes the click.
    mouseClick(form, 50, 50);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(PanelsTest, DisabledOrHiddenPanelsTakeNoClicks)
{
    ui::Panel *p = form.addPanel();
    p->setBounds(0, 0, 50, 50);
    int clicks = 0;
    p->setOnClick([&](ui::Panel &) { ++clicks; });
    p->setEnabled(false);
    mouseClick(form, 10, 10);
    // Enabled again before it is hidden, so that the second click tests hiding alone.
    p->setEnabled(true);
    p->hide();
    mouseClick(form, 10, 10);
    EXPECT_EQ(clicks, 0);
    p->show();
    mouseClick(form, 10, 10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PanelsTest, HintBecomesTheTooltipOnlyWhenShown)
{
    ui::Panel *p = form.addPanel();
    p->setBounds(0, 0, 50, 50);
    p->setHint(QStringLiteral("Gwkl 1:  6 Richtige + Superzahl"));
    QWidget *c = form.canvasWidget();
    form.flush();
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), c->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(c, &help);
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == p->hint()) << "hints off";
    p->setShowHint(true);
    // The same event object can be sent twice, as sendEvent does not take ownership of it.
    QApplication::sendEvent(c, &help);
    EXPECT_EQ(QToolTip::text(), p->hint());
    // The tooltip belongs to the whole application and would otherwise outlast this test.
    QToolTip::hideText();
}

TEST_F(PanelsTest, CopyOfATemplateTakesItsLookParentAndHandler)
{
    ui::Panel *box = form.addPanel();
    box->setBounds(5, 5, 200, 100);
    ui::Panel *tpl = form.addPanel(box);
    tpl->setBounds(8, 32, 25, 20);
    tpl->setColor(0x00FF00);
    tpl->setFont({QStringLiteral("Lucida Console"), 14, true, 0x0000FF});
    tpl->setBevelInner(ui::BevelCut::Lowered);
    tpl->setHint(QStringLiteral("h"));
    int clicked = -1;
    // The handler gets the clicked panel as its argument, so one handler shared by the template
    // and its copies can tell them apart by tag: 37 here.
    tpl->setOnClick([&](ui::Panel &p) { clicked = p.tag(); });

    ui::Panel *copy = form.copyOf(*tpl);
    copy->setTag(37);
    EXPECT_EQ(copy->parent(), box);
    EXPECT_EQ(copy->color(), 0x00FF00u);
    EXPECT_EQ(copy->font(), tpl->font());
    EXPECT_EQ(copy->bevelInner(), ui::BevelCut::Lowered);
    EXPECT_EQ(copy->hint(), QStringLiteral("h"));
    copy->click();
    EXPECT_EQ(clicked, 37);
}

TEST_F(PanelsTest, RangeErrorEndsTheHandlerAndTheProgramGoesOn)
{
    ui::setApplicationTitle(QStringLiteral("Kugelkontor - Lotto-Auswertung"));
    ui::BArray<int, 6, 15> kinds{0};
    ui::Panel *p = form.addPanel();
    p->setBounds(0, 0, 50, 50);
    bool after = false;
    p->setOnClick([&](ui::Panel &) {
        // One past the upper bound 15. The access throws, the next line is skipped, and the error
        // becomes a single logged dialog instead of leaving mouseClick().
        kinds[16] = 1;
        after = true;
    });
    mouseClick(form, 5, 5);
    EXPECT_FALSE(after);
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].kind, ui::ScriptedDialogs::Record::RuntimeError);
    EXPECT_EQ(dialogs.log[0].title, QStringLiteral("Kugelkontor - Lotto-Auswertung"));
    EXPECT_EQ(dialogs.log[0].text, QStringLiteral("Fehler bei Bereichsprüfung"));

    // A new handler replaces the failing one; its run shows that the form still delivers clicks
    // after the error.
    int ran = 0;
    p->setOnClick([&](ui::Panel &) { ++ran; });
    mouseClick(form, 5, 5);
    EXPECT_EQ(ran, 1);
}

TEST_F(PanelsTest, ManyPanelsRepaintOnlyWhatChanged)
{
    for (int i = 0; i < 20000; ++i) {
        ui::Panel *p = form.addPanel();
        // Rows of 100 panels, 3 x 3 pixels each. Panel 101 is column 1 of row 1, covers 3 to 5
        // both ways and has (4, 4) at its centre. Rows from 67 on start below the 200 pixel client
        // area.
        p->setBounds((i % 100) * 3, (i / 100) * 3, 3, 3);
        p->setBevelOuter(ui::BevelCut::None);
        p->setColor(0xFFFFFF);
    }
    // Paints all the new panels first, so that the colour change below is the only one pending.
    form.grabClient();
    form.panel(101)->setColor(0x0000FF);
    EXPECT_EQ(pixel(form, 4, 4), QColor(255, 0, 0));
    EXPECT_EQ(form.panelAt(QPoint(4, 4)), form.panel(101));
}

// Paints the form's pending changes; returns the pixels repainted.
quint64 repaint(ui::Form &f)
{
    f.flush();
    // The counter is shared by all canvases and keeps growing, so only the difference counts. It
    // is read after the flush, which leaves the painting done in the event loop.
    const quint64 before = ui::Canvas::pixelsPainted();
    // Several short rounds, because handling one event may post another.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return ui::Canvas::pixelsPainted() - before;
}

TEST_F(PanelsTest, PanelsFarApartRepaintThemselvesNotWhatLiesBetween)
{
    ui::Panel *back = form.addPanel();
    back->setBounds(0, 0, 300, 200);
    back->setColor(0x00FF00);
    ui::Panel *a = form.addPanel();
    a->setBounds(0, 0, 10, 10);
    ui::Panel *b = form.addPanel();
    b->setBounds(280, 180, 10, 10);
    // Clears the first painting of the new panels, which would otherwise be counted below.
    repaint(form);
    a->setColor(0x0000FF);
    b->setColor(0xFF0000);
    // One rectangle around both panels would be 290 x 190, or 55100 pixels.
    EXPECT_EQ(repaint(form), 200u) << "two panels of 10 x 10";
    EXPECT_EQ(pixel(form, 5, 5), QColor(255, 0, 0));
    EXPECT_EQ(pixel(form, 285, 185), QColor(0, 0, 255));
    EXPECT_EQ(pixel(form, 150, 100), QColor(0, 255, 0));
}

TEST_F(PanelsTest, HeldRepaintsArePaintedTogetherOnceReleased)
{
    ui::Panel *a = form.addPanel();
    a->setBounds(0, 0, 10, 10);
    repaint(form);
    bool held = true;
    form.holdRepaintWhile([&] { return held; });
    a->setColor(0x0000FF);
    EXPECT_EQ(repaint(form), 0u);
    // Only the painting is held; the property changes at once.
    EXPECT_EQ(a->color(), 0x0000FFu);
    held = false;
    quint64 painted = 0;
    // Clearing the flag does not notify the form, which has to ask the predicate again, so it gets
    // up to 20 tries. The loop ends at the first painted pixels, and 100 is the panel's 10 x 10.
    for (int i = 0; i < 20 && painted == 0; ++i)
        painted += repaint(form);
    EXPECT_EQ(painted, 100u);
    EXPECT_EQ(pixel(form, 5, 5), QColor(255, 0, 0));
}

// A form that builds its panels' hints when they are asked for.
class HintForm : public ui::Form {
public:
    using ui::Form::Form;
    // Built from the panel's present tag and hint kind at each call, so a later change of the tag
    // shows in the text.
    QString panelHint(const ui::Panel &p) const override
    {
        return QStringLiteral("Reihe %1 (%2)").arg(p.tag()).arg(p.hintKind());
    }
};

TEST(PanelHints, KeptBesideTheRecordOrBuiltByTheForm)
{
    HintForm form(QStringLiteral("hints"));
    ui::Panel *own = form.addPanel();
    own->setHint(QStringLiteral("eigener"));
    ui::Panel *built = form.addPanel();
    built->setTag(7);
    built->setHintFromForm(2);
    EXPECT_EQ(own->hint(), QStringLiteral("eigener"));
    EXPECT_EQ(built->hint(), QStringLiteral("Reihe 7 (2)"));
    ui::Panel *copy = form.copyOf(*built);
    // Set after the copying, yet the hint reads 8: the copy took over the kind 2, not the finished
    // text.
    copy->setTag(8);
    EXPECT_EQ(copy->hint(), QStringLiteral("Reihe 8 (2)")) << "a copy asks the form too";
    built->setHint(QStringLiteral("wieder eigener"));
    EXPECT_EQ(built->hint(), QStringLiteral("wieder eigener"));
    own->setHint(QString());
    EXPECT_TRUE(own->hint().isEmpty());
    // Kind 2 was accepted above; 0 and 4 are out of range and throw.
    EXPECT_THROW(own->setHintFromForm(0), ui::RangeError);
    EXPECT_THROW(own->setHintFromForm(4), ui::RangeError);
}

TEST(BVector, BoundsOfTheStoreStorageOfWhatIsWritten)
{
    ui::BVector<int, 1, 9009> v{-1};
    // Reading through the const reference returns the default -1 for an element not stored yet;
    // writing goes through the non-const operator, which extends the storage.
    const auto &c = v;
    EXPECT_EQ(c[9009], -1) << "read, not stored";
    EXPECT_EQ(v.stored(), 0);
    v[3] = 5;
    // Writing element 3 stores elements 1 to 3, and the skipped element 2 reads as the default.
    EXPECT_EQ(v.stored(), 3);
    EXPECT_EQ(c[2], -1);
    EXPECT_EQ(c[3], 5);
    EXPECT_THROW(v[0], ui::RangeError);
    EXPECT_THROW(c[9010], ui::RangeError);
    EXPECT_THROW(v[9010], ui::RangeError);
    // Drops the storage and makes 0 the new default, so element 3 no longer reads 5.
    v.fill(0);
    EXPECT_EQ(v.stored(), 0);
    EXPECT_EQ(c[3], 0);
}

TEST(Fonts, NamesMapToInstalledFamilies)
{
    EXPECT_EQ(ui::familyFor(QStringLiteral("Lucida Console")), QStringLiteral("DejaVu Sans Mono"));
    // Lower case on purpose: the lookup must find the name all the same.
    EXPECT_EQ(ui::familyFor(QStringLiteral("arial narrow")), QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(ui::familyFor(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(ui::familyFor(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    const QFont f = ui::qtFont({QStringLiteral("Lucida Console"), 12, true, 0});
    // The size counts pixels, not points, so it does not depend on the screen's resolution.
    EXPECT_EQ(f.pixelSize(), 12);
    EXPECT_TRUE(f.bold());
}

TEST(Colours, BbggrrValuesAndSystemColours)
{
    EXPECT_EQ(ui::toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ui::toQColor(0xFF0000), QColor(0, 0, 255));
    // Blue 0x1A, green 0xE6, red 0xB8: three different bytes show up any swap.
    EXPECT_EQ(ui::toQColor(0x1AE6B8), QColor(0xB8, 0xE6, 0x1A));
    // The top bit marks a system colour, so 0x0F is an index to look up and not a dark red.
    EXPECT_EQ(ui::toQColor(0x8000000F), QColor(0xF0, 0xF0, 0xF0)); // clBtnFace
}

} // namespace
