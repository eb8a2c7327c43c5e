// The details check boxes as a user sees them: a readable label and a visible square on
// every colour the program gives them, and a word of why when a locked box is clicked.

#include "program_fixture.h"

#include "ui/fonts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>

#include <cmath>

namespace {

// WCAG 2 relative luminance and contrast ratio, from the pixels.
double luminance(const QColor &c)
{
    // Undoes the sRGB gamma of one channel, from 0..255 to linear 0..1; the weights below apply to
    // linear light only.
    auto lin = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a box shows, measured on its grabbed image. The square sits at the left edge, the
// label to its right.
struct BoxLook {
    QColor background;
    double labelContrast = 0; // the strongest label pixel against the box colour
    int squarePixels = 0;     // pixels of the square that stand out (3 : 1) from the box colour
    QImage image;
};

// Image columns 0 to 16 count as the square, the rest as the label; look() and tickPixels() must
// split the image at the same place.
constexpr int squareColumns = 17;

// Measures what is really painted, not the colours that were set, so style and disabled look are
// included.
BoxLook look(ui::CheckBox *box)
{
    BoxLook l;
    l.image = box->box()->grab().toImage();
    const QImage &img = l.image;
    // The top right corner serves as the box colour, so neither label nor square may reach it.
    l.background = img.pixelColor(img.width() - 1, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Text edges are blended with the background, so the label is judged by its strongest
            // pixel, while the square needs a number of clear ones.
            const double c = contrast(img.pixelColor(x, y), l.background);
            if (x < squareColumns)
                l.squarePixels += c >= 3 ? 1 : 0;
            else
                l.labelContrast = std::max(l.labelContrast, c);
        }
    return l;
}

// Pixels of the square that a check mark changes.
int tickPixels(const QImage &checked, const QImage &unchecked)
{
    // Both images must have the same size and box colour; whatever they share, such as the frame,
    // has a ratio of 1 and is not counted.
    int n = 0;
    for (int y = 0; y < checked.height(); ++y)
        for (int x = 0; x < squareColumns; ++x)
            n += contrast(checked.pixelColor(x, y), unchecked.pixelColor(x, y)) >= 3 ? 1 : 0;
    return n;
}

// The tickets hold rows of the kinds 6, 7, 13 and 15. In details=6DEF the 6 asks for a kind and D,
// E and F lock 13, 14 and 15, so there are free boxes, boxes locked by a letter and boxes without
// rows.
class DetailsBoxesTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig({QStringLiteral("[show]"), QStringLiteral("details=6DEF")});
        writeFile(QStringLiteral("tessaro.src"),
                  {QStringLiteral("[schein-1]"), QStringLiteral("typ=normal"), QStringLiteral("spiel-1=1 2 3 4 5 6"),
                   QStringLiteral("losnummer=1"), QStringLiteral("[schein-2]"), QStringLiteral("typ=system"),
                   QStringLiteral("spiel-1-vollsystem-6aus7=1 2 3 4 5 6 7"),
                   QStringLiteral("spiel-1-vollsystem-6aus13=1 2 3 4 5 6 7 8 9 10 11 12 13"),
                   QStringLiteral("spiel-1-vew-system-12=1 2 3 4 5 6 7 8 9"), QStringLiteral("losnummer=2")});
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        settle();
        main()->flush();
        // Clears any tip left from the start, so that a visible one comes from the test's click.
        QToolTip::hideText();
    }
    // Sends press and release straight to the inner widget, as a mouse would, so that a disabled
    // box gets them too. sendEvent returns after delivery, and the result can be checked at once.
    void userClick(ui::CheckBox *box)
    {
        QWidget *w = box->box();
        const QPointF at(w->width() / 2, w->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(w, &press);
        // On release the set of held buttons is empty, as the left one has just gone up.
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, {}, {});
        QApplication::sendEvent(w, &release);
    }
};

TEST_F(DetailsBoxesTest, EveryLabelAndSquareStandsOutOnEveryBoxColour)
{
    namespace color = lotto::color;
    const struct {
        const char *name;
        ui::Color color;
    } colours[] = {
        {"fuchsia", color::fuchsia}, {"purple", color::purple}, {"teal", color::teal}, {"silver", color::silver}};
    // Runs 10 boxes * 4 colours * 2 states = 80 combinations, each measured unchecked and checked.
    for (int k = 6; k <= 15; ++k) {
        ui::CheckBox *box = main()->detailsBox(k);
        for (const auto &c : colours)
            for (bool enabled : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << box->caption().toStdString() << " on " << c.name << (enabled ? "" : ", disabled"));
                box->setColor(c.color);
                box->box()->setEnabled(enabled);
                box->setChecked(false);
                const BoxLook off = look(box);
                // The contrasts are taken against this pixel, so they mean something only if it
                // has the colour that was set.
                EXPECT_EQ(off.background, ui::toQColor(c.color)) << "the box keeps its colour";
                // 4.5 is the WCAG 2 minimum for normal text; the 3 used for the square is the one
                // for graphical parts.
                EXPECT_GE(off.labelContrast, 4.5);
                EXPECT_GE(off.squarePixels, 40) << "the unchecked square";
                box->setChecked(true);
                const BoxLook on = look(box);
                EXPECT_GE(on.labelContrast, 4.5);
                EXPECT_GE(on.squarePixels, 40) << "the checked square";
                // Compared with the unchecked image in the same colour and state, so only the mark
                // itself can make a difference.
                EXPECT_GE(tickPixels(on.image, off.image), 6) << "the check mark";
            }
    }
}

TEST_F(DetailsBoxesTest, AClickOnALockedBoxSaysWhy)
{
    // Kind 14 has no rows either, yet its text names the letter E: the lock in the configuration
    // goes before missing rows. Kind 8 has no letter and gets the reason about the ticket file.
    const struct {
        int kind;
        const char *text; // nullptr: the box is not locked, the click checks it
    } cases[] = {
        {13, "Detaildarstellung für Vollsystem 13 ist gesperrt: die Konfiguration (tessaro.ini, [show] "
             "details=6DEF) enthält \"D\"."},
        {14, "Detaildarstellung für Vollsystem 14 ist gesperrt: die Konfiguration (tessaro.ini, [show] "
             "details=6DEF) enthält \"E\"."},
        {15, "Detaildarstellung für VEW-System ist gesperrt: die Konfiguration (tessaro.ini, [show] "
             "details=6DEF) enthält \"F\"."},
        {8, "Detaildarstellung für Vollsystem 8 nicht möglich: das Scheinfile enthält keine Spiele dieser Art."},
        {7, nullptr},
    };
    for (const auto &c : cases) {
        ui::CheckBox *box = main()->detailsBox(c.kind);
        SCOPED_TRACE(box->caption().toStdString());
        // Stops here if the lock state is wrong, since the checks after the click depend on it.
        ASSERT_EQ(box->enabled(), c.text == nullptr);
        QToolTip::hideText();
        userClick(box);
        if (c.text) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.text));
            EXPECT_FALSE(box->checked());
            // A click on a locked box must not start a request; on the free box 7 below, detstep
            // becomes 107.
            EXPECT_EQ(st().detstep, 0);
        } else {
            EXPECT_FALSE(QToolTip::isVisible());
            EXPECT_TRUE(box->checked());
            EXPECT_EQ(st().detstep, 100 + c.kind) << "the click went to the box";
        }
    }
    EXPECT_TRUE(dialogs.log.empty()) << "a hint, no message box";
}

} // namespace
