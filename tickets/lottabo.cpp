#include "tickets/lottabo.h"

#include "app/state.h"

TAboutBox::TAboutBox() : ui::Form(QStringLiteral("AboutBox"))
{
    setHideOnClose(true);
    setCaption(QStringLiteral("Product Info"));
    setClientWidth(312);
    setClientHeight(223);
    if (lotto::state().init)
        hide();
}
