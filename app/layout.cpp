// The layout of the main window: the prize-class column, the drawn-number display, the
// number grid and one result line per ticket, copied from the design templates.

#include "app/lotto.h"
#include "app/placement.h"

#include "app/widgets.h"
#include "tickets/spiele.h"
#include "version.h"

using lotto::state;
using lotto::widgets;
namespace color = lotto::color;

namespace {

void takeKindCounts(const tickets::KindCounts &kinds)
{
    auto &s = state();
    s.kindCount = kinds.count;
    s.firstKind = kinds.first;
    s.lastKind = kinds.last;
}

} // namespace

void Tflotto::layoutMain()
{
    auto &s = state();
    auto &wd = widgets();
    using P = ui::Panel;

    if (!s.rebuilding)
        scheinepanel->setHeight(0);
    gezzahl->hide();
    selzahl->hide();
    rescountpanel->setTop(5);

    // Prize-class captions; gwklLabel[11] doubles as the busy indicator.
    for (int i = 1; i <= 11; ++i) {
        ui::Panel *l = reuseCopy(wd.gwklLabel[i], *respanel,
                                 P::pParent | P::pAlign | P::pBevels | P::pFont | P::pColor | P::pBorder);
        l->setBounds(respanel->left(), (i - 1) * respanel->height() + respanel->top() - 1, respanel->width(),
                     respanel->height());
        l->setCaption(lotto::gwklShort(i));
        l->setHint(lotto::gwklLong(i));
        l->setShowHint(true);
        l->show();
    }
    wd.gwklLabel[10]->assignFrom(*respanel, ui::Panel::pHandlers); // BusyLabelMouseUp

    // Prize-class totals.
    for (int i = 1; i <= 11; ++i) {
        ui::Panel *p = reuseCopy(wd.gwklPanel[i], *rescountpanel,
                                 P::pParent | P::pAlign | P::pBevels | P::pFont | P::pColor | P::pBorder);
        p->setBounds(rescountpanel->left(), (i - 1) * rescountpanel->height() + rescountpanel->top() + 2,
                     rescountpanel->width(), rescountpanel->height());
        p->setHint(QStringLiteral("Anzahl ") + lotto::gwklLong(i));
        p->setShowHint(true);
        p->setCaption(QStringLiteral("0"));
        p->show();
    }
    lotto::clearShownTotals();
    rescountpanel->hide();
    resultpanel->setHeight(wd.gwklPanel[11]->bottom() + 5);

    showgezpanel->setLeft(rescountpanel->right() + 2);
    showgezpanel->setTop(7);
    s.gzix = 0;

    // Drawn-number display; [7] shows the Superzahl.
    for (int i = 1; i <= 7; ++i) {
        ui::Panel *g = reuseCopy(wd.gezAnzeige[i], *gezzahl, P::pParent | P::pBevels | P::pBorder | P::pFont);
        g->setFontBold(true);
        g->setColor(i == 7 ? color::superzahl : gezzahl->color());
        g->setBounds((i - 1) * (gezzahl->width() + 11) + 12, 6, gezzahl->width(), gezzahl->height());
        g->setHint(QString::number(i));
        g->setShowHint(false);
        g->setCaption(QString());
        g->show();
    }
    gezpanel->setLeft(showgezpanel->left());
    gezpanel->setTop(showgezpanel->bottom() + 5);
    const int gezWidth = gezzahl->width() + 6 * (gezzahl->width() + 11) + 22;
    gezpanel->setWidth(gezWidth);
    showgezpanel->setWidth(gezWidth);

    // Number grid: five rows of ten, 0..9 doubling as the Superzahl digits.
    for (int i = 0; i <= 49; ++i) {
        ui::Panel *z = reuseCopy(wd.zahlPanel[i], *selzahl,
                                 P::pParent | P::pBevels | P::pColor | P::pHandlers | P::pBorder | P::pFont);
        const int top = i < 10 ? 3 : (i / 10) * (selzahl->height() + 7) + 3;
        z->setBounds((i % 10) * (selzahl->width() + 5) + 10, top, selzahl->width(), selzahl->height());
        z->setCaption(ui::numberText(i));
        z->setHint(ui::numberText(i));
        z->setShowHint(false);
        z->setTag(i);
        z->setFontBold(false);
        z->setEnabled(true);
        z->show();
    }
    gezpanel->setHeight(wd.zahlPanel[49]->top() + 25);
    resultpanel->setLeft(5);
    s.resultWidth = resultpanel->width();

    // Ticket lines. The first layout also prepares Spiele once for the whole run.
    if (!s.rebuilding) {
        s.scheinRow = 0;
        takeKindCounts(tickets::packSpiele([this](int) {
            auto &st = state();
            st.scheinRow += 1;
            st.scheinAnz += 1;
            st.scheinRowMax = st.scheinRow;
            layoutTicketLine(st.scheinRow);
        }));
        // The Losnummer of a line is known only once its summary row has been seen.
        for (int r = 1; r <= s.scheinRow; ++r) {
            const int losnummer = s.Scheine[r].losnummer;
            wd.losnrFeld[r]->setCaption(tickets::losnummerDigits(losnummer));
            wd.szFeld[r]->setCaption(tickets::superzahlDigit(losnummer));
        }
    } else {
        takeKindCounts(tickets::countKinds());
    }
    sizeMain();
}

void Tflotto::layoutTicketLine(int r)
{
    auto &s = state();
    auto &wd = widgets();
    using P = ui::Panel;
    const tickets::TScheindata &schein = s.Scheine[r];

    ui::Panel *line = reuseCopy(wd.scheinZeile[r], *scheinresult,
                                P::pParent | P::pAlign | P::pColor | P::pFont | P::pHandlers | P::pBevels | P::pBorder);
    line->setTag(r);
    line->setBounds(scheinresult->left(), (r - 1) * scheinresult->height() + 1 + scheinresult->top(),
                    scheinresult->width(), scheinresult->height());
    line->setCaption(QString(9, QLatin1Char(' ')) + QString::number(schein.nummer).rightJustified(2, QLatin1Char(' '))
                     + QLatin1Char(' ') + schein.name + QLatin1Char(' '));
    line->show();

    for (int c = 1; c <= 11; ++c) {
        ui::Panel *cell = reuseCopy(wd.gwklCell[r][c], *scheinresultpanel1, P::pBevels | P::pBorder | P::pAlign);
        cell->setParent(line->parent());
        cell->setBounds(line->left() + scheinresultpanel1->left() + (c - 1) * (scheinresultpanel1->width() + 1),
                        line->top() + scheinresultpanel1->top(), scheinresultpanel1->width(),
                        scheinresultpanel1->height());
        cell->setColor(color::teal);
        cell->setCaption(QString());
        cell->show();
    }

    ui::Panel *losnr = reuseCopy(wd.losnrFeld[r], *LosnrPanel, P::pAlign | P::pBevels | P::pBorder);
    losnr->setParent(line->parent());
    losnr->setBounds(LosnrPanel->left(), line->top() + LosnrPanel->top(), LosnrPanel->width(), LosnrPanel->height());
    losnr->setColor(scheinresult->color());
    losnr->setFont(scheinresult->font());
    losnr->show();

    ui::Panel *sz = reuseCopy(wd.szFeld[r], *SZPanel, P::pAlign | P::pBevels | P::pBorder);
    sz->setParent(line->parent());
    sz->setBounds(SZPanel->left(), line->top() + SZPanel->top(), SZPanel->width(), SZPanel->height());
    sz->setColor(SZPanel->color());
    sz->setFont(
        {scheinresult->font().name, scheinresult->font().size, scheinresult->font().bold, SZPanel->fontColor()});
    sz->show();

    scheinepanel->setHeight(line->bottom() + 5);
}

void Tflotto::sizeMain()
{
    auto &s = state();
    const int h0 = clientHeight();

    bedienpanel->setWidth(s.resultWidth);
    bedienpanel->setTop(1);
    bedienpanel->setLeft(resultpanel->left());
    DetailPanel->setLeft(2);
    DetailPanel->setWidth(s.resultWidth - 4);
    ShowPanel->setLeft(2);
    ShowPanel->setWidth(s.resultWidth - 4);
    DetailPanel->setTop(1);
    DetailPanel->show();
    ShowPanel->show();
    bedienpanel->setHeight(DetailPanel->height() + 1 + ShowPanel->height() + 1);
    ShowPanel->setTop(DetailPanel->height() + 2);

    resultpanel->setTop(bedienpanel->bottom());
    scheinepanel->setTop(resultpanel->bottom());
    scheinepanel->setLeft(resultpanel->left());
    resultpanel->setWidth(s.resultWidth);
    scheinepanel->setWidth(s.resultWidth);
    setClientWidth(s.resultWidth + 10);

    if (!s.rebuilding) {
        if (s.scheinAnz == -1)
            setCaption(QStringLiteral(" Kugelkontor  V" KK_VERSION " -  0  Scheine"));
        else
            setCaption(QStringLiteral(" Kugelkontor  V" KK_VERSION " -  ") + QString::number(s.scheinAnz)
                       + (s.scheinAnz == 1 ? QStringLiteral("  Schein") : QStringLiteral("  Scheine")));
    }

    // The lower edge stays where it was when the window grows or shrinks.
    setLeft(s.mainx);
    const int contentHeight = scheinepanel->bottom() + 5;
    setClientHeight(contentHeight);
    // Content taller than the height limit lets the window grow scrolls, with room for the
    // scroll bar beside it.
    setScrollBars(Vertical);
    setScrollRange(contentHeight, 0);
    if (clientHeight() < contentHeight) {
        setClientWidth(s.resultWidth + 10 + scrollBarExtent());
        setClientHeight(contentHeight); // the menu bar may take fewer lines now
    }
    const int newHeight = clientHeight(); // as far as the height limit lets it grow
    int top = s.mainy + h0 - newHeight;
    // The screen less its task bars.
    const QRect area = lotto::availableArea();
    if (newHeight + top > std::min(s.screenH, area.top() + area.height()))
        top = area.top() + 50;
    // A window taller than the space above its old lower edge keeps its title bar on the
    // screen; a position the user chose above the screen stays.
    if (top < 0 && s.mainy >= 0)
        top = 0;
    setTop(top);
    if (!s.init)
        s.mainy = top;
}
