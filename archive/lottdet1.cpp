#include "archive/lottdet1.h"

#include "app/state.h"

#include <algorithm>

namespace color = lotto::color;

TLottdet::TLottdet() : ui::Form(QStringLiteral("Lottdet"))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setHideOnClose(true);
    // The client area's own minimum (room for scroll bars it never shows) would keep the
    // window wider than its 37-pixel frame.
    centralWidget()->setMinimumSize(1, 1);
    DetPanel = addPanel();
    DetPanel->setBounds(0, 0, 37, 115);
    DetPanel->setBevelOuter(ui::BevelCut::None);
    DetPanel->setBevelWidth(5);
    DetPanel->setColor(color::red);
    DetPanel->setFont({QStringLiteral("MS Sans Serif"), 11, true, color::white});
    DetPanel->setOnClick([this](ui::Panel &) { DetPanelClick(); });
    // Entry 0 is unused. The steps of 17 equal the panel height, so the six stack without gaps
    // from 6 to 108.
    const int tops[] = {0, 6, 23, 40, 57, 74, 91};
    for (int k = 1; k <= 6; ++k) {
        det[k] = addPanel(DetPanel);
        det[k]->setBounds(5, tops[k], 27, 17);
        det[k]->setBevelInner(ui::BevelCut::Raised);
        det[k]->setBevelOuter(ui::BevelCut::Lowered);
        det[k]->setCaption(QString::number(k));
        det[k]->setColor(color::white);
        det[k]->setFont({QStringLiteral("Lucida Console"), 13, false, color::windowText});
        det[k]->setOnClick([this](ui::Panel &) { DetPanelClick(); });
    }
    // Must come last, because it copies the finished templates and takes the window size from
    // DetPanel.
    FormCreate();
}

void TLottdet::FormCreate()
{
    using P = ui::Panel;
    for (int k = 1; k <= 6; ++k) {
        // On the window itself, over the templates.
        detCell[k] = copyOf(*det[k],
                            P::pBounds | P::pAlign | P::pCaption | P::pColor | P::pFont | P::pBevels | P::pHandlers);
        detCell[k]->setBounds(det[k]->absoluteRect().left(), det[k]->absoluteRect().top(), det[k]->width(),
                              det[k]->height());
        detCell[k]->show();
        detCell[k]->setEnabled(true);
    }
    setClientWidth(DetPanel->width());
    setClientHeight(DetPanel->height());
    park();
}

void TLottdet::park()
{
    // Hidden rather than moved off the screen: a window manager pulls a window that stands
    // off the screen back into view. The Top of -1000 stays as the mark of a parked window;
    // a hidden window's place reaches no window manager.
    hide();
    setTop(-1000);
}

void TLottdet::showRowDetails(ui::Panel &sender, const QString &text, const std::array<QString, 7> &drawn, int x, int y)
{
    const auto &s = lotto::state();
    // Done before the text is examined, so a text without ": " leaves no old details on screen.
    if (isVisible() && top() >= 0)
        hide();
    const int at = text.indexOf(QStringLiteral(": "));
    if (at < 0)
        return;
    QString rest = text.mid(at + 2, 100);
    if (rest.startsWith(QLatin1Char(' ')))
        rest.remove(0, 1);
    QString z[7];
    for (int k = 1; k <= 6; ++k) {
        const int blank = rest.indexOf(QLatin1Char(' '));
        // Missing numbers give empty cells: "3 14 27" fills cells 1 to 3. For the sixth, anything
        // after its blank is cut off.
        if (k < 6 || blank >= 0) {
            z[k] = blank >= 0 ? rest.left(blank) : rest;
            rest = blank >= 0 ? rest.mid(blank + 1) : QString();
        } else {
            z[k] = rest;
        }
    }
    // The cells still carry the colours of the previous call.
    for (int k = 1; k <= 6; ++k) {
        detCell[k]->setColor(color::white);
        detCell[k]->setFontColor(color::windowText);
    }
    for (int k = 1; k <= 6; ++k) {
        detCell[k]->setCaption(z[k]);
        for (int i = 1; i <= 6; ++i) {
            // The comparison is by text, so "7" and "07" differ. The empty test keeps a blank cell
            // from matching an empty entry of drawn.
            if (!z[k].isEmpty() && drawn[size_t(i)] == z[k]) {
                detCell[k]->setColor(sender.color());
                detCell[k]->setFontColor(sender.fontColor());
                break;
            }
        }
    }
    // Above the clicked row, but never off the screen (a row near the screen's top edge).
    setLeft(std::clamp(x - 5, 0, std::max(0, s.screenW - width())));
    // With y = 400 and a height of 115 the top is 288, overlapping the row by 3 pixels; y = 50
    // gives -62, raised to 0. The inner max keeps the upper limit from falling below 0, which
    // std::clamp requires.
    setTop(std::clamp(y - height() + 3, 0, std::max(0, s.screenH - height())));
    show();
    bringToFront();
}

void TLottdet::DetPanelClick() { park(); }
