#include "archive/lottdet1.h"

TLottdet::TLottdet() : ui::Form(QStringLiteral("Lottdet"))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setHideOnClose(true);
    setClientWidth(37);
    setClientHeight(115);
    setTop(-1000); // parked off-screen until a row's details are shown
}
