// The help menu: About box and the help window.

#include "app/lotto.h"
#include "app/placement.h"

#include "app/help.h"
#include "app/icon.h"
#include "app/widgets.h"
#include "tickets/lottabo.h"

void Tflotto::About1Click()
{
    TAboutBox *box = lotto::widgets().AboutBox;
    if (!box)
        return;
    // The box's library sits below the one that paints the icon, so the picture comes from here.
    if (!box->hasImage())
        box->setImage(lotto::programIcon());
    if (box->isVisible()) {
        box->FormActivate();
    } else {
        lotto::placeOpeningWindow(*box, box->geometry().size(), std::nullopt);
        box->show();
    }
    box->bringToFront();
}

void Tflotto::OnlineHilfe1Click() { lotto::showHelp(); }
