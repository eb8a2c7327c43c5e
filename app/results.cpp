/*
 * Shows the counts held in state().ergebnis in the panels that widgets() hands out: one cell per
 * ticket row t and class c, and one total per class. The cells show either a single kind k or the
 * sum for the ticket, so whichever call ran last decides what a cell shows. Panels that are null
 * are skipped. The row details are filled by the Lottdet window itself and then moved onto the
 * screen here.
 */
#include "app/results.h"

#include "app/placement.h"
#include "app/state.h"
#include "app/widgets.h"
#include "archive/lottdet1.h"
#include "ui/panel.h"

namespace lotto {
namespace {

// The font of a count cell showing text in class c: four digits and more need the narrow
// face to fit the cell.
ui::Font countFont(const QString &text, int c)
{
    // The length is counted in characters: "999" keeps arial, "1000" gets arial narrow.
    return {text.size() < 4 ? QStringLiteral("arial") : QStringLiteral("arial narrow"), 9, false, gwklFontColor(c)};
}

void showCount(int t, int c, int n)
{
    auto &s = state();
    if (t > s.scheinRowMax)
        return;
    ui::Panel *cell = widgets().gwklCell[t][c];
    if (!cell)
        return;
    cell->setColor(gwklColor(c));
    cell->setFontColor(gwklFontColor(c));
    // A count below 1 leaves the cell blank and replaces the class colour set above with teal.
    if (n < 1) {
        cell->setCaption(QString());
        cell->setColor(color::teal);
    } else {
        cell->setCaption(ui::numberText(n));
        // The caption has to be set first, because its length picks the font.
        cell->setFont(countFont(cell->caption(), c));
    }
    cell->setHint(cell->caption());
    cell->setShowHint(true);
}

} // namespace

void showScheinGwkl(int t, int k, int c) { showCount(t, c, state().ergebnis.gwklCount[t][c][k]); }

void showScheinGwklSum(int t, int c) { showCount(t, c, state().ergebnis.scheinSumme(t, c)); }

void showScheinSummen()
{
    auto &s = state();
    for (int t = 1; t <= s.scheinRowMax; ++t) {
        // Rows without a positive nummer are passed over, so their cells keep what they showed
        // before.
        if (s.Scheine[t].nummer <= 0)
            continue;
        for (int c = 11; c >= 1; --c) {
            ui::Panel *cell = widgets().gwklCell[t][c];
            if (!cell)
                continue;
            const int sum = s.ergebnis.scheinSumme(t, c);
            if (sum != 0) {
                const QString text = ui::numberText(sum);
                cell->setCaption(text);
                cell->setColor(gwklColor(c));
                cell->setFont(countFont(text, c));
            } else {
                cell->setCaption(QString());
                cell->setColor(color::teal);
            }
            cell->setHint(cell->caption());
            cell->setShowHint(true);
        }
    }
}

void showTotals()
{
    auto &s = state();
    for (int c = 1; c <= 11; ++c) {
        ui::Panel *p = widgets().gwklPanel[c];
        if (!p)
            continue;
        const int n = s.ergebnis.gwklSumme[c];
        p->setCaption(QString::number(n));
        if (n < 1) {
            p->setColor(color::gray);
            p->setFontColor(color::white);
        } else {
            p->setColor(gwklColor(c));
            p->setFontColor(gwklFontColor(c));
        }
    }
}

void showRowDetails(ui::Panel &rowPanel, int x, int y)
{
    auto &wd = widgets();
    TLottdet *det = wd.Lottdet;
    if (!det)
        return;
    // Index 0 stays empty so that the indexes match gezAnzeige, which is read from 1 to 6.
    std::array<QString, 7> drawn;
    for (int i = 1; i <= 6; ++i)
        if (const ui::Panel *g = wd.gezAnzeige[i])
            drawn[size_t(i)] = g->caption();
    det->showRowDetails(rowPanel, rowPanel.hint(), drawn, x, y);
    if (!det->isVisible() || det->top() < 0)
        return; // nothing to show: hidden or parked
    // Where it opened at the pointer, wholly inside the screen's available area.
    placement::Request q;
    q.area = availableArea();
    q.frame = decorationOf(*det);
    q.size = det->geometry().size();
    // With at set, placeWindow only clamps: in an area from 0 to 1000, a frame 300 wide at x = 900
    // moves to 700.
    q.at = det->pos();
    det->move(placement::placeWindow(q).topLeft());
}

} // namespace lotto
