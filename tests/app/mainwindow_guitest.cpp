// The main window's layout and the draw entry, as a user meets them.

#include "program_fixture.h"

#include "ui/application.h"
#include "ui/fonts.h"

#include <QFontMetrics>

#include <functional>

namespace {

// Three tickets with gaps in their numbers, so a line's place on the screen (1, 2, 3) differs from
// its ticket number (1, 7, 12). The kinds alternate system, normal, system, and the last ticket
// has neither a line of numbers nor a losnummer.
const QStringList threeTickets = {
    QStringLiteral("[schein-1]"),
    QStringLiteral("typ=system"),
    QStringLiteral("name=sys"),
    QStringLiteral("spiel-1-vollsystem-6aus7=1 2 3 4 5 6 7"),
    QStringLiteral("losnummer=42"),
    QStringLiteral("[schein-7]"),
    QStringLiteral("typ=normal"),
    QStringLiteral("name=x1"),
    QStringLiteral("spiel-1=1 2 3 4 5 6"),
    QStringLiteral("losnummer=1234567"),
    QStringLiteral("[schein-12]"),
    QStringLiteral("typ=system"),
    QStringLiteral("name=leer"),
};

// Writes the ticket file through the virtual tickets(), so a derived fixture changes the tickets
// by overriding that one method and keeps the rest of the setup.
class MainWindowTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig();
        writeFile(QStringLiteral("tessaro.src"), tickets());
    }
    virtual QStringList tickets() const { return threeTickets; }
    // The index is the number on the panel, 0 to 49, so a click on index 0 enters a zero.
    ui::Panel *zahl(int i) const { return wd().zahlPanel[i]; }
    void click(int i) { zahl(i)->click(); }
};

TEST_F(MainWindowTest, OneLinePerTicketAtItsPlace)
{
    // An assertion that ends the test, because the loop below dereferences the panels of the rows
    // 1 to 3.
    ASSERT_EQ(st().scheinAnz, 3);
    EXPECT_TRUE(main()->caption().endsWith(QStringLiteral("3  Scheine")));
    EXPECT_EQ(main()->caption(), QStringLiteral(" Kugelkontor  V4.61 -  3  Scheine"));
    // Lines follow each other at a distance of 20 pixels, starting at 25.
    const int tops[] = {25, 45, 65};
    for (int r = 1; r <= 3; ++r) {
        ui::Panel *line = wd().scheinZeile[r];
        EXPECT_EQ(line->top(), tops[r - 1]);
        EXPECT_EQ(line->tag(), r);
        EXPECT_EQ(line->parent(), main()->scheinepanel);
        EXPECT_EQ(wd().gwklCell[r][1]->left(), 176);
        // The cells of a line are 24 pixels apart, so class c starts at 176 + (c - 1) * 24, which
        // is 416 for class 11.
        EXPECT_EQ(wd().gwklCell[r][11]->left(), 176 + 10 * 24);
        EXPECT_EQ(wd().gwklCell[r][11]->color(), lotto::color::teal);
    }
    // The panel ends 5 pixels below its last line: that line's top at 65, its 20 pixels, then the
    // margin, 90 in all.
    EXPECT_EQ(main()->scheinepanel->height(), 65 + 20 + 5);
}

TEST_F(MainWindowTest, LinesShowTicketNumberNameAndLosnummer)
{
    // Normal tickets are read first, but every line shows its own ticket.
    EXPECT_EQ(wd().scheinZeile[1]->caption(), QStringLiteral("          1 sys "));
    // The ticket number is right-aligned in eleven columns: ten blanks before a one-digit number,
    // nine before the 12.
    EXPECT_EQ(wd().scheinZeile[2]->caption(), QStringLiteral("          7 x1 "));
    EXPECT_EQ(wd().scheinZeile[3]->caption(), QStringLiteral("         12 leer "));
    // The losnummer is filled up with zeros to seven digits and then split: 42 becomes 0000042, so
    // 000004 stands in the one field and the last digit, 2, is the Superzahl in the other.
    EXPECT_EQ(wd().losnrFeld[1]->caption(), QStringLiteral("000004"));
    EXPECT_EQ(wd().szFeld[1]->caption(), QStringLiteral("2"));
    EXPECT_EQ(wd().losnrFeld[2]->caption(), QStringLiteral("123456"));
    EXPECT_EQ(wd().szFeld[2]->caption(), QStringLiteral("7"));
    // A system ticket without any system line still has its line.
    EXPECT_EQ(wd().losnrFeld[3]->caption(), QStringLiteral("000000"));
    EXPECT_EQ(wd().szFeld[3]->caption(), QStringLiteral("0"));
}

TEST_F(MainWindowTest, SpieleIsPackedAndCountedPerKind)
{
    // Three tickets give only two entries, since the ticket without numbers adds none. The entries
    // start at index 1 without a gap.
    EXPECT_EQ(st().spielAnz, 2);
    // The normal ticket's row comes first although its ticket is second in the file; the kind is
    // how many numbers the entry has, 6 here and 7 for the system.
    EXPECT_EQ(st().Spiele[1].code(), 6);
    EXPECT_EQ(st().Spiele[2].code(), 7);
    EXPECT_EQ(st().kindCount[6], 1);
    EXPECT_EQ(st().kindCount[7], 1);
    EXPECT_EQ(st().firstKind, 6);
    EXPECT_EQ(st().lastKind, 7);
    // The place after the last entry must not count as a spiel, or a loop that runs until the
    // first empty entry would go too far.
    EXPECT_FALSE(st().Spiele[3].isSpiel());
}

TEST_F(MainWindowTest, NumberGridAndDisplayGeometry)
{
    // The two positions checked here fit rows of ten panels at a distance of 30 by 27 pixels: 37
    // is column 7 of row 3, so 10 + 7 * 30 = 220 and 3 + 3 * 27 = 84.
    EXPECT_EQ(zahl(37)->left(), 220);
    EXPECT_EQ(zahl(37)->top(), 84);
    EXPECT_EQ(zahl(0)->left(), 10);
    EXPECT_EQ(zahl(0)->top(), 3);
    EXPECT_EQ(zahl(37)->caption(), QStringLiteral("37"));
    EXPECT_EQ(zahl(37)->tag(), 37);
    EXPECT_EQ(zahl(37)->color(), lotto::color::lime);
    EXPECT_EQ(wd().gezAnzeige[7]->color(), lotto::color::superzahl);
    EXPECT_EQ(wd().gezAnzeige[2]->left(), 56);
    EXPECT_EQ(wd().gwklLabel[1]->caption(), QStringLiteral("1:  6+S"));
    EXPECT_EQ(wd().gwklLabel[1]->hint(), QStringLiteral("Gwkl 1:  6 Richtige + Superzahl"));
    EXPECT_EQ(wd().gwklPanel[3]->hint(), QStringLiteral("Anzahl Gwkl 3:  5 Richtige + Superzahl"));
    EXPECT_EQ(wd().gwklPanel[11]->top(), 10 * 16 + 5 + 2);
    EXPECT_EQ(st().resultWidth, 440);
    EXPECT_EQ(main()->clientWidth(), 450);
    // The window's height follows the ticket panel, so it depends on how many tickets were read.
    EXPECT_EQ(main()->clientHeight(), main()->scheinepanel->bottom() + 5);
}

TEST_F(MainWindowTest, TheGridIsPaintedWhereItsPanelsAre)
{
    main()->show();
    const QImage img = main()->grabClient();
    const QRect r = zahl(37)->absoluteRect();
    // The sample lies 8 pixels left of the centre, since at the centre itself the digits may cover
    // the background colour.
    EXPECT_EQ(img.pixelColor(r.center().x() - 8, r.center().y()), QColor(0, 255, 0));
    // The same point is looked up as a click would be, so a grid painted in one place and hit in
    // another fails here.
    EXPECT_EQ(main()->panelAt(r.center()), zahl(37));
}

// A ticket whose rows reach four-digit counts.
class LargeCountsTest : public MainWindowTest {
protected:
    QStringList tickets() const override
    {
        // A full system of 14 numbers has 3003 rows (14 over 6), which is what brings single
        // classes above 999. The losnummer 7 makes 7 the ticket's Superzahl.
        return {QStringLiteral("[schein-1]"), QStringLiteral("typ=system"), QStringLiteral("name=gross"),
                QStringLiteral("spiel-1-vollsystem-6aus14=1 2 3 4 5 6 7 8 9 10 11 12 13 14"),
                QStringLiteral("losnummer=7")};
    }
    // Measures each caption in the cell's own font and asks for two pixels to spare, so a change
    // of font, cell width or count format shows up here.
    void expectEveryCountFits(const char *when)
    {
        for (int c = 1; c <= 11; ++c) {
            const ui::Panel *cell = wd().gwklCell[1][c];
            const int w = QFontMetrics(ui::qtFont(cell->font())).horizontalAdvance(cell->caption());
            EXPECT_LE(w, cell->width() - 2) << when << ", class " << c << ": " << cell->caption().toStdString();
        }
    }
};

TEST_F(LargeCountsTest, EveryCountFitsItsCellAlsoAfterTheSuperzahl)
{
    settle();
    // Four of these numbers are in the system, 40 and 41 are not. Rows with exactly two hits take
    // 2 of the 4 and 4 of the other 10 numbers: 6 * 210 = 1260.
    for (int v : {1, 2, 3, 4, 40, 41})
        click(v);
    waitIdle();
    ASSERT_EQ(wd().gwklCell[1][10]->caption(), QStringLiteral("1260")) << "two hits: 6 x 210 rows";
    expectEveryCountFits("six numbers");
    // As the seventh number, 7 is the Superzahl and matches the ticket's, so the 1260 rows move
    // from class 10 to class 9 and that cell has to hold four digits too.
    click(7);
    waitIdle();
    ASSERT_EQ(wd().gwklCell[1][9]->caption(), QStringLiteral("1260")) << "two hits and the Superzahl";
    expectEveryCountFits("with the Superzahl");
}

class TicketCountTest : public MainWindowTest, public ::testing::WithParamInterface<std::pair<int, const char *>> {
protected:
    QStringList tickets() const override
    {
        QStringList lines;
        // For the parameter 0 the loop adds nothing and the program starts with an empty ticket
        // file. The tickets have no line of numbers; they count in the caption all the same.
        for (int t = 1; t <= GetParam().first; ++t)
            lines << QStringLiteral("[schein-%1]").arg(t) << QStringLiteral("typ=normal")
                  << QStringLiteral("losnummer=%1").arg(t);
        return lines;
    }
};

TEST_P(TicketCountTest, CaptionCountsTheTickets)
{
    EXPECT_EQ(main()->caption(), QString::fromLatin1(GetParam().second));
}

// Only 1 takes the singular; 0 has the plural like 100.
INSTANTIATE_TEST_SUITE_P(Captions, TicketCountTest,
                         ::testing::Values(std::pair{1, " Kugelkontor  V4.61 -  1  Schein"},
                                           std::pair{0, " Kugelkontor  V4.61 -  0  Scheine"},
                                           std::pair{100, " Kugelkontor  V4.61 -  100  Scheine"}));

// --- draw entry -------------------------------------------------------------------

class DrawEntryTest : public MainWindowTest {
protected:
    // The order matters: the program must have settled before a test clicks, since clicks are
    // refused while the windows are built, and the dialogs are cleared last so that each test
    // counts only its own messages.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        settle();
        dialogs.clear();
    }
    // What the evaluation leaves behind after n numbers.
    void evaluated(std::initializer_list<int> numbers)
    {
        // Writes the state directly instead of running the evaluation, so the display captions and
        // the prize counts stay as they were. Places count from 1, and the seventh number gets the
        // Superzahl's colour.
        int i = 0;
        for (int v : numbers) {
            st().gezogen[++i] = v;
            zahl(v)->setColor(i < 7 ? lotto::color::yellow : lotto::color::superzahl);
        }
        // gzix is the number of evaluated numbers; zero in gzend and gzstep means that no click is
        // waiting.
        st().gzix = i;
        st().gzend = 0;
        st().gzstep = 0;
    }
};

TEST_F(DrawEntryTest, AcceptedClicksAreQueued)
{
    // No tick runs between the clicks of this test, so the number stays in eingabe and is not
    // evaluated.
    click(17);
    EXPECT_EQ(st().eingabe[1], 17);
    EXPECT_EQ(st().gzend, 1);
    EXPECT_EQ(st().gzstep, 1);
    EXPECT_EQ(zahl(17)->color(), lotto::color::silver);
    EXPECT_TRUE(dialogs.log.empty());
    click(17); // a silver number clicked again is already queued
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral("selzahlClick: ignore zahl=17, init=0, clicks=2, vxstep=0, wxstep=0")});
    // An empty place holds -1, because 0 is a possible Superzahl.
    EXPECT_EQ(st().eingabe[2], -1);
    EXPECT_EQ(st().gzend, 1);
}

TEST_F(DrawEntryTest, ZeroAsFirstNumberIsInvalidAndBlocksTheGrid)
{
    click(0);
    // An invalid number gives two boxes, the log line and the request to reset; a click that is
    // merely ignored gives one.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(logLines()[0], QStringLiteral("selzahlClick: ERROR, zahl=0 gzix=0"));
    EXPECT_EQ(dialogs.log[1].text, QStringLiteral("Ungültige Eingabe! Weiter mit RESET!"));
    EXPECT_EQ(dialogs.log[1].buttons, ui::Ok);
    EXPECT_EQ(zahl(0)->color(), lotto::color::gray);
    // The whole grid is blocked, so only a reset leads on from here.
    for (int i = 0; i <= 49; ++i)
        EXPECT_FALSE(zahl(i)->enabled());
    EXPECT_EQ(st().gzend, 0);
    EXPECT_FALSE(st().busy);
}

TEST_F(DrawEntryTest, AfterSixNumbersOnlyADigitIsTheSuperzahl)
{
    evaluated({3, 8, 15, 22, 31, 49});
    click(12);
    EXPECT_EQ(logLines().front(), QStringLiteral("selzahlClick: ERROR, zahl=12 gzix=6"));
    // The invalid seventh number discards the whole drawing, including the six numbers already
    // evaluated.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(st().gezogen[i], -1);
}

TEST_F(DrawEntryTest, ADrawnNumberMayComeBackOnlyAsTheSuperzahl)
{
    evaluated({3, 8, 15});
    click(8);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(logLines()[0], QStringLiteral("selzahlClick: ignore zahl=8, init=0, clicks=1, vxstep=0, wxstep=0"));
    EXPECT_EQ(st().gzend, 0);

    // Now six numbers are evaluated and the next one is the Superzahl, which is drawn separately
    // and may repeat a number.
    evaluated({3, 8, 15, 22, 31, 49});
    click(8);
    EXPECT_EQ(st().eingabe[7], 8);
    // gzend is a place in the drawing and not a count of waiting clicks: one click waits, but at
    // place 7.
    EXPECT_EQ(st().gzend, 7);
}

TEST_F(DrawEntryTest, SuperzahlAfterFiveWaitingNumbers)
{
    // These six wait unevaluated and gzix is still 0, so the seventh place must be found from the
    // waiting numbers.
    for (int v : {1, 2, 3, 4, 5, 6})
        click(v + 10);
    click(4); // the seventh click must be 0..9
    EXPECT_EQ(st().eingabe[7], 4);
    EXPECT_TRUE(dialogs.log.empty());
}

TEST_F(DrawEntryTest, ClicksAfterTheSuperzahlStoreNothing)
{
    // With all seven numbers there, a further click is dropped without any box, unlike the refused
    // clicks in the other tests.
    evaluated({3, 8, 15, 22, 31, 49, 4});
    click(40);
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(st().gzend, 0) << "nothing waits";
    for (int i = 1; i <= 7; ++i)
        EXPECT_NE(st().eingabe[i], 40);
}

TEST_F(DrawEntryTest, ClicksAreIgnoredWhileTheWindowsAreBuilt)
{
    // A vxstep other than 0 stands for windows still under construction. The click is lost, not
    // queued for later.
    st().vxstep = 2;
    click(5);
    EXPECT_EQ(logLines().front(), QStringLiteral("selzahlClick: ignore zahl=5, init=0, clicks=1, vxstep=2, wxstep=0"));
    EXPECT_EQ(st().gzend, 0);
}

TEST_F(DrawEntryTest, ResetRequestsTheRebuildAndRestoresTheGrid)
{
    click(0); // invalid: grid blocked
    main()->resetbtn->simulateClick();
    // The button only files the request; the checks up to finishCycle() see the request, those
    // after it the rebuilt window.
    EXPECT_EQ(st().redo, 100);
    EXPECT_EQ(st().phase, 1);
    EXPECT_TRUE(st().rebuilding);
    // The label of class 11 doubles as the busy sign during the rebuild.
    EXPECT_EQ(wd().gwklLabel[11]->caption(), QStringLiteral("  busy  "));
    EXPECT_EQ(wd().gwklLabel[11]->color(), lotto::color::white);
    EXPECT_EQ(wd().gwklLabel[11]->fontColor(), lotto::color::red);
    finishCycle();
    // -1 means that no rebuild is asked for; 0 is a step that waits and a positive value one that
    // runs.
    EXPECT_EQ(st().redo, -1);
    EXPECT_FALSE(st().rebuilding);
    for (int i = 0; i <= 49; ++i) {
        EXPECT_TRUE(zahl(i)->enabled());
        EXPECT_EQ(zahl(i)->color(), lotto::color::lime);
        EXPECT_FALSE(zahl(i)->fontBold());
    }
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(wd().gezAnzeige[i]->caption().isEmpty());
    EXPECT_EQ(wd().gwklPanel[1]->caption(), QStringLiteral("0"));
    EXPECT_EQ(main()->caption(), QStringLiteral(" Kugelkontor  V4.61 -  3  Scheine")) << "kept in a rebuild";
    EXPECT_EQ(st().scheinRow, 3) << "no line is added by a rebuild";
}

TEST_F(DrawEntryTest, BackwardAndForward)
{
    main()->backwardbtn->simulateClick();
    EXPECT_EQ(main()->backwardPanel->color(), lotto::color::red) << "nothing to step back";
    EXPECT_EQ(st().blink, 6);
    main()->forwardbtn->simulateClick(ui::MouseButton::Right);
    EXPECT_NE(main()->forwardPanel->color(), lotto::color::red) << "left button only";

    // With three numbers evaluated there is something to take back, so the same button now files a
    // step: redo 0, direction -1.
    evaluated({3, 8, 15});
    main()->backwardbtn->simulateClick();
    EXPECT_EQ(st().redo, 0);
    EXPECT_EQ(st().redoDir, -1);
    EXPECT_TRUE(st().busy);
    st().redo = 1; // the rebuild runs
    main()->forwardbtn->simulateClick();
    EXPECT_EQ(main()->forwardPanel->color(), lotto::color::yellow) << "busy: not remembered";
    EXPECT_EQ(st().redoDir, -1);

    st().redo = -1;
    st().busy = false; // the rebuild is over
    st().gzix = 2;     // stepped back over the 15
    main()->forwardbtn->simulateClick();
    EXPECT_EQ(st().redoDir, 1);
    EXPECT_EQ(st().redo, 0);
}

TEST_F(DrawEntryTest, SortKeepsOneOfTwoEqualNumbersAndTheSuperzahl)
{
    // The Superzahl 5 is smaller than most of the others, so it would leave place 7 if the sort
    // took in all seven.
    evaluated({49, 3, 17, 25, 12, 8, 5});
    // Cleared by hand before each call, as sorting sets the flag when it is done.
    st().sorted = false;
    main()->sortGezogen();
    const int sortedNumbers[] = {3, 8, 12, 17, 25, 49};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(st().gezogen[i], sortedNumbers[i - 1]);
        EXPECT_EQ(wd().gezAnzeige[i]->caption(), QString::number(sortedNumbers[i - 1]));
    }
    EXPECT_EQ(st().gezogen[7], 5);
    EXPECT_TRUE(st().sorted);

    st().gezogen[1] = 30;
    st().gezogen[2] = 30;
    st().gezogen[3] = 7;
    st().sorted = false;
    main()->sortGezogen(); // 30, 30, 7, 17, 25, 49: five values, the sixth place keeps its old one
    const int withTwin[] = {7, 17, 25, 30, 49, 49};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(st().gezogen[i], withTwin[i - 1]);
}

// Every box of a refused click keeps its log line and says below it, in a sentence, what
// happened and what to do.
class RefusedClickTest;

// The preparation names the fixture only by reference, so the declaration above is enough here;
// the functions themselves are written after the full class.
struct RefusedClickCase {
    const char *name;
    std::function<void(RefusedClickTest &)> before; // brings the drawing where the click comes
    int zahl;
    const char *log;      // the box's first line, the log line
    const char *sentence; // the line below it
};

// GoogleTest finds this by the type's namespace and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RefusedClickCase &c, std::ostream *os) { *os << c.name; }

// The preparations are free lambdas and not members, so the two protected helpers they call are
// made public here.
class RefusedClickTest : public DrawEntryTest, public ::testing::WithParamInterface<RefusedClickCase> {
public:
    using DrawEntryTest::click;
    using DrawEntryTest::evaluated;
};

TEST_P(RefusedClickTest, TheBoxSaysWhatHappenedAndWhatToDo)
{
    const RefusedClickCase &c = GetParam();
    c.before(*this);
    // Cleared after the preparation, so that the first message is the one of the click under test.
    dialogs.clear();
    click(c.zahl);
    ASSERT_FALSE(messages().isEmpty());
    const QStringList lines = messages().front().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2) << messages().front().toStdString();
    // Only the beginning is compared, so a case may give the log line as far as it matters and
    // leave out the rest.
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(c.log))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QString::fromUtf8(c.sentence));
}

// The tests are named by index, case0 onwards, because GoogleTest allows no blanks in test names
// and the case names have some.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedClickTest,
    ::testing::Values(
        RefusedClickCase{"waiting number again", [](RefusedClickTest &t) { t.click(17); }, 17,
                         "selzahlClick: ignore zahl=17, init=0, clicks=2",
                         "Die 17 ist schon angeklickt und wartet auf ihre Auswertung; sie zählt nur einmal."},
        RefusedClickCase{"drawn number before the Superzahl",
                         [](RefusedClickTest &t) {
                             // Three numbers are evaluated, so the click would be the fourth
                             // number and not the Superzahl.
                             t.evaluated({3, 8, 15});
                         },
                         8, "selzahlClick: ignore zahl=8",
                         "Die 8 ist schon gezogen; noch einmal geht sie nur als Superzahl, nach der sechsten Zahl."},
        RefusedClickCase{"windows being built", [](RefusedClickTest &) { lotto::state().vxstep = 2; }, 5,
                         "selzahlClick: ignore zahl=5, init=0, clicks=1, vxstep=2",
                         "Das Programm baut noch seine Fenster auf; klicken Sie die 5 noch einmal an, sobald „busy“ "
                         "nicht mehr blinkt."},
        RefusedClickCase{"step back waiting", [](RefusedClickTest &) { lotto::state().redo = 0; }, 5,
                         "selzahlClick: ignore zahl=5",
                         "Das Programm rechnet nach <<< oder >>> neu; klicken Sie die 5 danach noch einmal an."},
        RefusedClickCase{"rebuild under way", [](RefusedClickTest &) { lotto::state().rebuilding = true; }, 5,
                         "selzahlClick: ignore zahl=5",
                         "Das Programm baut die Auswertung neu auf; klicken Sie die 5 danach noch einmal an."},
        RefusedClickCase{"0 as a number", [](RefusedClickTest &) {}, 0, "selzahlClick: ERROR, zahl=0 gzix=0",
                         "Lottozahlen gehen von 1 bis 49, 0 macht die Ziehung ungültig: Drücken Sie Reset und geben "
                         "Sie die Ziehung neu ein."},
        RefusedClickCase{"12 as the Superzahl",
                         [](RefusedClickTest &t) {
                             // All six are evaluated, which the log line shows as gzix=6.
                             t.evaluated({3, 8, 15, 22, 31, 49});
                         },
                         12, "selzahlClick: ERROR, zahl=12 gzix=6",
                         "Die Superzahl geht von 0 bis 9, 12 macht die Ziehung ungültig: Drücken Sie Reset und geben "
                         "Sie die Ziehung neu ein."},
        RefusedClickCase{"23 after six waiting numbers",
                         [](RefusedClickTest &t) {
                             // Six clicks without a tick leave gzix at 0 in the log line, yet the
                             // next click is already judged as the Superzahl.
                             for (int v : {11, 12, 13, 14, 15, 16})
                                 t.click(v);
                         },
                         23, "selzahlClick: ERROR, zahl=23 gzix=0",
                         "Die Superzahl geht von 0 bis 9, 23 macht die Ziehung ungültig: Drücken Sie Reset und geben "
                         "Sie die Ziehung neu ein."}),
    [](const ::testing::TestParamInfo<RefusedClickCase> &info) { return "case" + std::to_string(info.index); });

} // namespace
