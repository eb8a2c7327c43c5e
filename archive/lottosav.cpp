#include "archive/lottosav.h"

#include "app/state.h"

TLottsave::TLottsave() : ui::Form(QStringLiteral("Lottsave"))
{
    auto &s = lotto::state();
    setHideOnClose(true);
    setCaption(QStringLiteral("Tippreihen-Archiv"));
    setClientWidth(652);
    setClientHeight(373);
    setConstraints(650, 400, 664, 900);

    gezLabel1 = addPanel();
    gezLabel1->setBounds(2, 288, 335, 16);
    gezLabel1->setBevelOuter(ui::BevelCut::None);
    gezLabel1->setColor(0x808080);
    gezLabel1->setFont({QStringLiteral("MS Sans Serif"), 12, true, 0xFFFF00});
    gezLabel1->setAlignment(ui::Align::Left);
    gezLabel1->setCaption(QStringLiteral(" Häufigkeiten der gezogenen Zahlen - Ziehungszeitraum: "));
    gezLabel2 = copyOf(*gezLabel1);
    gezLabel2->setBounds(340, 288, 309, 16);
    gezLabel2->setCaption(QString());
    GezStatisticPanel = addPanel();
    GezStatisticPanel->setBounds(2, 310, 650, 50);
    GezStatisticPanel->setColor(0xC0C0C0);

    if (s.svheight > 0 && s.svheight > height())
        setHeight(s.svheight);
    setLeft(s.svposx);
    setTop(s.svposy);
    s.replayState = 0;
}

void TLottsave::updateArchivControls() {}

void TLottsave::replayRowsStep() {}
