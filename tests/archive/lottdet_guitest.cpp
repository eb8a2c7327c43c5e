// The details pop-up of a row: its six numbers, the hits coloured like the row panel.

#include "../app/program_fixture.h"

#include "archive/lottdet1.h"
#include "systems/lottovx.h"

#include <QEvent>
#include <QWindow>

namespace {

// Gathers what the pop-up tests share: a ticket file for the program, the pop-up window and a
// coloured row panel. SetUp runs the program's own set-up first and only then takes det from the
// window registry. The tests call showDetails, which hands showRowDetails the same data as the
// main window does, and then look at the cells, the place and the visibility of det.
class DetailsPopupTest : public ProgramTest {
protected:
    // Seven numbers taken six at a time give 7 rows. The first is 4 11 19 23 38 45, the second
    // ends in 47, which RowPanelsOpenItOnlyWithTheDetailsOff relies on.
    void prepare() override
    {
        writeConfig();
        writeFile(QStringLiteral("tessaro.src"),
                  {QStringLiteral("[schein-1]"), QStringLiteral("typ=system"), QStringLiteral("name=d"),
                   QStringLiteral("spiel-1-vollsystem-6aus7=4 11 19 23 38 45 47"), QStringLiteral("losnummer=5")});
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        settle();
        det = wd().Lottdet;
        row.setColor(lotto::gwklColor(6));
        row.setFontColor(lotto::gwklFontColor(6));
    }
    // Writes the captions straight into the display, with no drawing behind them. The index is
    // raised before use, so the first caption lands in place 1 and a seventh one in the place of
    // the Superzahl.
    void drawn(std::initializer_list<const char *> captions)
    {
        int i = 0;
        for (const char *c : captions)
            wd().gezAnzeige[++i]->setCaption(QString::fromLatin1(c));
    }
    // As the main window hands it over: the drawn-number display's captions.
    void showDetails(const QString &text, int x, int y)
    {
        // Entry 0 stays empty so that the indices match the display's 1 to 6. Place 7 is not
        // copied, so the Superzahl can't count as a hit.
        std::array<QString, 7> shown;
        for (int i = 1; i <= 6; ++i)
            shown[size_t(i)] = wd().gezAnzeige[i]->caption();
        det->showRowDetails(row, text, shown, x, y);
    }
    TLottdet *det = nullptr;
    ui::Panel row{nullptr, 0}; // stands for the clicked row panel
};

TEST_F(DetailsPopupTest, StartsParkedOffScreen) { EXPECT_EQ(det->top(), -1000); }

TEST_F(DetailsPopupTest, HitsTakeTheRowPanelsColours)
{
    drawn({"4", "19", "45", "1", "2", "3", "11"}); // 11 is only the Superzahl
    det->detCell[2]->setColor(lotto::color::red);  // coloured by an earlier click
    // The digits ahead of the colon belong to the ticket, game and row. Cell 1 must show 4, the
    // first number after it.
    showDetails(QStringLiteral("Schein 1, Spiel 1, Reihe   1/  7:  4 11 19 23 38 45 "), 300, 400);
    const char *numbers[] = {"4", "11", "19", "23", "38", "45"};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(det->detCell[k]->caption(), QString::fromLatin1(numbers[k - 1]));
    for (int k : {1, 3, 6}) {
        EXPECT_EQ(det->detCell[k]->color(), lotto::gwklColor(6)) << "cell " << k;
        EXPECT_EQ(det->detCell[k]->fontColor(), lotto::gwklFontColor(6));
    }
    // Cell 2 holds 11 and was red before, so the pop-up has to put plain colours back and not just
    // leave misses alone.
    for (int k : {2, 4, 5}) {
        EXPECT_EQ(det->detCell[k]->color(), lotto::color::white) << "cell " << k;
        EXPECT_EQ(det->detCell[k]->fontColor(), lotto::color::windowText);
    }
    EXPECT_TRUE(det->isVisible());
    // The window opens 5 pixels left of the given x, and its lower edge overlaps the given y by 3:
    // with a height of 115 the top is 400 - 115 + 3 = 288.
    EXPECT_EQ(det->left(), 295);
    EXPECT_EQ(det->top(), 400 - det->height() + 3);
}

TEST_F(DetailsPopupTest, TheWindowIsJustItsRedFrame)
{
    showDetails(QStringLiteral("x:  1 2 3 4 5 6 "), 300, 400);
    EXPECT_EQ(det->width(), 37);
    EXPECT_EQ(det->height(), 115);
    const QImage img = det->grabClient();
    ASSERT_EQ(img.width(), 37);
    // Its right edge is the frame, and a click there puts the window away.
    EXPECT_EQ(img.pixelColor(35, 60), QColor(Qt::red));
    ui::Panel *edge = det->panelAt(QPoint(35, 60));
    // Has to be an ASSERT, because the next line calls through the pointer.
    ASSERT_EQ(edge, det->DetPanel);
    edge->click();
    EXPECT_EQ(det->top(), -1000);
}

TEST_F(DetailsPopupTest, AnotherRowMovesItAndAClickPutsItAway)
{
    showDetails(QStringLiteral("x:  1 2 3 4 5 6 "), 300, 400);
    // No click in between: the open pop-up moves and takes the new numbers itself.
    showDetails(QStringLiteral("y:  7 8 9 10 11 12 "), 500, 600);
    EXPECT_EQ(det->left(), 495);
    EXPECT_EQ(det->detCell[1]->caption(), QStringLiteral("7"));
    det->detCell[3]->click();
    EXPECT_EQ(det->top(), -1000);
    showDetails(QStringLiteral("y:  7 8 9 10 11 12 "), 500, 600);
    det->DetPanel->click();
    EXPECT_EQ(det->top(), -1000);
}

TEST_F(DetailsPopupTest, ARowAtTheScreensEdgeKeepsThePopUpOnTheScreen)
{
    showDetails(QStringLiteral("x:  1 2 3 4 5 6 "), 300, 400);
    EXPECT_EQ(det->top(), 400 - det->height() + 3) << "above the row where there is room";
    // Unlimited, the place would be screenW - 5 across and 5 - 115 + 3 = -107 down, so both
    // directions have to be corrected.
    showDetails(QStringLiteral("x:  1 2 3 4 5 6 "), st().screenW, 5);
    EXPECT_EQ(det->top(), 0);
    EXPECT_EQ(det->left() + det->width(), st().screenW);
}

TEST_F(DetailsPopupTest, AHintWithoutItsNumbersKeepsItAway)
{
    // Opened first, so that the text without numbers has something to put away.
    showDetails(QStringLiteral("x:  1 2 3 4 5 6 "), 300, 400);
    showDetails(QStringLiteral("keine Zahlen"), 300, 400);
    EXPECT_FALSE(det->isVisible() && det->top() >= 0);
}

TEST_F(DetailsPopupTest, RowPanelsOpenItOnlyWithTheDetailsOff)
{
    SystemWindow *w = wd().Lottvx[7];
    ASSERT_NE(w->reiheFeld[2], nullptr);
    w->reiheFeld[2]->click();
    EXPECT_GE(det->top(), 0) << "details of kind 7 are off";
    EXPECT_EQ(det->detCell[6]->caption(), QStringLiteral("47"));
    det->DetPanelClick();
    // With the details on, the same click must leave the pop-up where DetPanelClick parked it.
    st().detailsShown[7] = true;
    w->reiheFeld[2]->click();
    EXPECT_EQ(det->top(), -1000);
}

// Parked means hidden: a window manager would pull a shown window that stands off the screen
// back into view. While it shows, the pop-up never stands off the screen; it is a tool window
// (out of the task bar).
TEST_F(DetailsPopupTest, ParkedIsHiddenAndShownOnlyOnTheScreen)
{
    // Watches while the events happen, because a brief appearance off the screen would be gone by
    // the time of a later check. A move to the parking place is allowed as long as the window is
    // hidden.
    struct Watch : QObject {
        bool offScreen = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *w = static_cast<QWidget *>(o);
            if ((e->type() == QEvent::Show || e->type() == QEvent::Move) && w->isVisible() && w->y() < 0)
                offScreen = true;
            return false;
        }
    } watch;
    det->installEventFilter(&watch);
    EXPECT_FALSE(det->isVisible()) << "hidden from the start";
    EXPECT_TRUE(det->parked());
    EXPECT_EQ(det->windowType(), Qt::Tool);

    // The main window needs a native window before the pop-up can be compared with it as transient
    // parent.
    main()->show();
    showDetails(QStringLiteral("x:  1 2 3 4 5 6 "), 300, 400);
    EXPECT_TRUE(det->isVisible());
    EXPECT_FALSE(det->parked());
    ASSERT_NE(det->windowHandle(), nullptr);
    EXPECT_EQ(det->windowHandle()->transientParent(), main()->windowHandle()) << "it goes with the main window";
    EXPECT_TRUE(QRect(0, 0, st().screenW, st().screenH).contains(det->geometry()));
    det->detCell[2]->click();
    EXPECT_FALSE(det->isVisible());
    EXPECT_TRUE(det->parked());
    showDetails(QStringLiteral("x:  1 2 3 4 5 6 "), 300, 400);
    det->DetPanel->click();
    EXPECT_FALSE(det->isVisible());
    showDetails(QStringLiteral("keine Zahlen"), 300, 400);
    EXPECT_FALSE(det->isVisible());
    EXPECT_FALSE(watch.offScreen) << "shown off the screen";
    det->removeEventFilter(&watch);
}

} // namespace
