// Typed draw entry and the program's keys: a typed drawing takes the path of a clicked one,
// so both give the same counts, colours and messages; F1, Ctrl+Q and Escape do what their
// menu items and the close button do.

#include "program_fixture.h"

#include "app/help.h"
#include "archive/lottdet1.h"
#include "archive/lottosav.h"
#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "tickets/lottabo.h"
#include "ui/application.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// A normal ticket, a Vollsystem and a VEW system: every drawn number runs three kinds.
const QStringList tickets = {
    s("[schein-1]"),
    s("typ=normal"),
    s("name=normal"),
    s("spiel-1=4 11 19 23 38 45"),
    s("spiel-2=1 2 3 4 5 6"),
    s("losnummer=1234567"),
    s("[schein-2]"),
    s("typ=system"),
    s("name=voll"),
    s("spiel-1-vollsystem-6aus8=4 11 19 20 30 40 45 49"),
    s("losnummer=7654321"),
    s("[schein-3]"),
    s("typ=system"),
    s("name=vew"),
    s("spiel-1-vew-system-12=4 7 9 10 11 12 13 17 19"),
    s("losnummer=1111115"),
};

// What a drawing leaves behind that a user or a later step can see.
struct Outcome {
    std::vector<int> draw;      // gezogen, eingabe, gzix, gzend
    std::vector<int> counts;    // totals and every ticket's counts per class and kind
    std::vector<quint32> looks; // colour and enabled state of every number panel
    QStringList shown;          // the drawn-number display
    QStringList messages;
};

class TypedEntryTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig();
        writeFile(s("tessaro.src"), tickets);
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        settle();
        dialogs.clear();
    }
    void restart()
    {
        lotto::destroyWindows();
        startProgram();
        settle();
        dialogs.clear();
    }

    bool key(int k, ui::ShiftState shift = 0) { return main()->keyDown(k, shift); }
    // Digits and: ' ' blank, '\n' Enter, '\t' Tab, '<' Backspace, '~' Escape, '|' let the
    // scheduler evaluate what waits; with stepwise, a whole cycle runs after every key. With
    // rest, the scheduler comes to rest at the end.
    void type(const char *keys, bool stepwise = false, bool rest = true)
    {
        for (const char *c = keys; *c; ++c) {
            switch (*c) {
            case ' ':
                key(Qt::Key_Space);
                break;
            case '\n':
                key(Qt::Key_Return);
                break;
            case '\t':
                key(Qt::Key_Tab);
                break;
            case '<':
                key(Qt::Key_Backspace);
                break;
            case '~':
                key(Qt::Key_Escape);
                break;
            case '|':
                waitIdle();
                break;
            default:
                ASSERT_TRUE(*c >= '0' && *c <= '9');
                key(Qt::Key_0 + (*c - '0'));
            }
            if (stepwise)
                finishCycle();
        }
        if (rest)
            waitIdle();
    }
    // Numbers clicked as a user's mouse would (a disabled panel takes no click); '|' as above.
    void clickAll(const char *clicks, bool stepwise = false)
    {
        const QStringList parts = s(clicks).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            if (part == QLatin1String("|")) {
                waitIdle();
                continue;
            }
            ui::Panel *p = wd().zahlPanel[part.toInt()];
            if (p->enabledChain())
                p->click();
            if (stepwise)
                finishCycle();
        }
        waitIdle();
    }
    Outcome outcome() const
    {
        Outcome o;
        for (int i = 1; i <= 7; ++i)
            o.draw.insert(o.draw.end(), {st().gezogen[i], st().eingabe[i]});
        o.draw.insert(o.draw.end(), {st().gzix, st().gzend});
        for (int c = 1; c <= 11; ++c) {
            o.counts.push_back(st().ergebnis.gwklSumme[c]);
            for (int t = 1; t <= 3; ++t)
                for (int k = 6; k <= 15; ++k)
                    o.counts.push_back(st().ergebnis.gwklCount[t][c][k]);
        }
        for (int i = 0; i <= 49; ++i)
            o.looks.push_back(wd().zahlPanel[i]->color() | (wd().zahlPanel[i]->enabled() ? 0 : 0x1000000u));
        for (int i = 1; i <= 7; ++i)
            o.shown << wd().gezAnzeige[i]->caption();
        o.messages = messages();
        return o;
    }
    std::vector<int> drawn() const
    {
        std::vector<int> d;
        for (int i = 1; i <= st().gzix; ++i)
            d.push_back(st().gezogen[i]);
        return d;
    }
};

struct KeyCase {
    const char *name;
    const char *keys;   // typed, as TypedEntryTest::type reads them
    const char *clicks; // the same drawing clicked
    std::vector<int> drawn;
    int refused = 0; // numbers above 49, refused with a warning of their own
    bool stepwise = false;
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class TypedLikeClicked : public TypedEntryTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TypedLikeClicked, SameCountsColoursAndMessages)
{
    const KeyCase &c = GetParam();
    type(c.keys, c.stepwise);
    EXPECT_EQ(drawn(), c.drawn);
    EXPECT_TRUE(main()->typedDigits().isEmpty());
    Outcome typed = outcome();
    const QString refusal = s("Die Zahl ");
    const qsizetype warnings = typed.messages.size();
    typed.messages.removeIf([&](const QString &m) { return m.startsWith(refusal); });
    EXPECT_EQ(warnings - typed.messages.size(), c.refused);

    restart();
    clickAll(c.clicks, c.stepwise);
    const Outcome clicked = outcome();
    EXPECT_EQ(typed.draw, clicked.draw);
    EXPECT_EQ(typed.counts, clicked.counts);
    EXPECT_EQ(typed.looks, clicked.looks);
    EXPECT_EQ(typed.shown, clicked.shown);
    EXPECT_EQ(typed.messages, clicked.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedLikeClicked,
    ::testing::Values(
        KeyCase{"Blanks", "4 11 19 23 38 45 7", "4 11 19 23 38 45 7", {4, 11, 19, 23, 38, 45, 7}},
        KeyCase{"EnterAndTab", "4\n11\t19\n23\t38\n45\t7\n", "4 11 19 23 38 45 7", {4, 11, 19, 23, 38, 45, 7}},
        KeyCase{"TwoDigitsNeedNoSeparator", "1020304049 1 5", "10 20 30 40 49 1 5", {10, 20, 30, 40, 49, 1, 5}},
        KeyCase{"LeadingZero", "04 07 09 11 13 17 0", "4 7 9 11 13 17 0", {4, 7, 9, 11, 13, 17, 0}},
        KeyCase{
            "WhileTheEvaluationRuns", "4 11 19 23 38 45 7", "4 11 19 23 38 45 7", {4, 11, 19, 23, 38, 45, 7}, 0, true},
        // 0 is no drawn number: the error box and a grid that takes nothing until Reset.
        KeyCase{"ZeroFirst", "0 4 11 ", "0 4 11", {}},
        // The same in the middle of a drawing.
        KeyCase{"ZeroAfterTwo", "4 11|0 19 ", "4 11 | 0 19", {}},
        KeyCase{"FiftyIsRefusedAlone", "4 50 11 19 23 38 45 7", "4 11 19 23 38 45 7", {4, 11, 19, 23, 38, 45, 7}, 1},
        KeyCase{"NinetyNine", "99 4 11 19 23 38 45 7", "4 11 19 23 38 45 7", {4, 11, 19, 23, 38, 45, 7}, 1},
        // After the sixth number one digit is the Superzahl; a second one is a number after it.
        KeyCase{"SuperzahlHasOneDigit", "4 11 19 23 38 45 12 ", "4 11 19 23 38 45 1 2", {4, 11, 19, 23, 38, 45, 1}},
        KeyCase{"KeysAfterTheSuperzahl",
                "4 11 19 23 38 45 7|3 19 8 ",
                "4 11 19 23 38 45 7 | 3 19 8",
                {4, 11, 19, 23, 38, 45, 7}},
        KeyCase{
            "SuperzahlEqualToADrawnDigit", "4 11 19 23 38 45|4", "4 11 19 23 38 45 | 4", {4, 11, 19, 23, 38, 45, 4}},
        KeyCase{"RepeatedWhileWaiting", "4 4 11 19 23 38 45 7", "4 4 11 19 23 38 45 7", {4, 11, 19, 23, 38, 45, 7}},
        KeyCase{"RepeatedWhenDrawn", "4 |4 11 19 23 38 45 7", "4 | 4 11 19 23 38 45 7", {4, 11, 19, 23, 38, 45, 7}},
        KeyCase{"BackspaceTakesBackAWaitingNumber",
                "4 11 <12 19 23 38 45 7",
                "4 12 19 23 38 45 7",
                {4, 12, 19, 23, 38, 45, 7}},
        KeyCase{"BackspaceTwice", "4 11 19<<23 38 45 1 2 3", "4 23 38 45 1 2 3", {4, 23, 38, 45, 1, 2, 3}},
        KeyCase{"BackspaceOnADigit", "4 1<12 19 23 38 45 7", "4 12 19 23 38 45 7", {4, 12, 19, 23, 38, 45, 7}},
        KeyCase{
            "BackspaceOnAnEvaluatedNumber", "4 11|<19 23 38 45 7", "4 11 19 23 38 45 7", {4, 11, 19, 23, 38, 45, 7}},
        // The Superzahl 4 waits on the drawn 4's panel: taken back, the panel is drawn again.
        KeyCase{"BackspaceOnTheSuperzahl", "4 11 19 23 38 45|4<7", "4 11 19 23 38 45 | 7", {4, 11, 19, 23, 38, 45, 7}},
        KeyCase{"BackspaceOnTheOnlyWaitingNumber",
                "4<11 19 23 38 45 1 7",
                "11 19 23 38 45 1 7",
                {11, 19, 23, 38, 45, 1, 7}},
        KeyCase{"EscapeDropsTheDigits", "4 1~11 19 23 38 45 7", "4 11 19 23 38 45 7", {4, 11, 19, 23, 38, 45, 7}}),
    [](const auto &info) { return std::string(info.param.name); });

// Without that, a fault that stops every evaluation would pass the comparison above.
TEST_F(TypedEntryTest, ATypedDrawingIsEvaluated)
{
    type("4 11 19 23 38 45 7");
    EXPECT_EQ(st().ergebnis.gwklSumme[1], 1) << "6 + Superzahl on the normal ticket";
    EXPECT_EQ(st().ergebnis.gwklCount[1][1][6], 1);
    EXPECT_EQ(wd().gezAnzeige[7]->caption(), s("7"));
    EXPECT_EQ(wd().zahlPanel[7]->color(), lotto::color::superzahl);
}

TEST_F(TypedEntryTest, TheDigitsShowWhereTheNumberWillStand)
{
    main()->show();
    type("4 11 ");
    key(Qt::Key_1);
    ui::Panel *p = main()->typedPanel;
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->showing());
    EXPECT_EQ(p->caption(), s("1"));
    EXPECT_EQ(p->absoluteRect(), wd().gezAnzeige[3]->absoluteRect());
    EXPECT_EQ(main()->panelAt(p->absoluteRect().center()), p);
    key(Qt::Key_Backspace);
    EXPECT_FALSE(p->showing());
    EXPECT_TRUE(main()->typedDigits().isEmpty());
    // A click in between takes the place: the digits would stand at the wrong one.
    key(Qt::Key_2);
    wd().zahlPanel[30]->click();
    EXPECT_FALSE(p->showing());
    EXPECT_TRUE(main()->typedDigits().isEmpty());
    key(Qt::Key_2);
    main()->resetbtnClick();
    EXPECT_FALSE(p->showing());
    EXPECT_TRUE(main()->typedDigits().isEmpty());
}

// The keys come from the Qt widgets: the canvas has the focus from the start, and a check box
// or button with the focus does not take Space, Tab or Enter for itself.
TEST_F(TypedEntryTest, KeysReachTheWindowFromItsWidgets)
{
    main()->show();
    EXPECT_EQ(main()->focusWidget(), main()->canvasWidget());
    auto press = [](QWidget *w, int k, const QString &text) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
    };
    press(main()->canvasWidget(), Qt::Key_4, s("4"));
    press(main()->canvasWidget(), Qt::Key_Tab, s("\t"));
    QCheckBox *box = main()->details6->box();
    const bool checked = box->isChecked();
    press(box, Qt::Key_1, s("1"));
    press(box, Qt::Key_1, s("1"));
    press(box, Qt::Key_Space, s(" "));
    press(main()->resetbtn->button(), Qt::Key_2, s("2"));
    press(main()->resetbtn->button(), Qt::Key_Return, s("\r"));
    EXPECT_EQ(box->isChecked(), checked);
    EXPECT_EQ(main()->focusWidget(), main()->canvasWidget());
    waitIdle();
    EXPECT_EQ(drawn(), (std::vector<int>{4, 11, 2}));
}

// A system window has the focus while the user reads its rows: the numbers typed there
// are the main window's, and Escape still closes the system window.
TEST_F(TypedEntryTest, NumbersTypedInASystemWindowAreEntered)
{
    SystemWindow *w = wd().Lottvx[8];
    w->show();
    for (const char c : std::string("4 11 19 23 38 45 7")) {
        const int k = c == ' ' ? int(Qt::Key_Space) : int(Qt::Key_0) + (c - '0');
        EXPECT_TRUE(w->keyDown(k, 0)) << c;
        main()->Timer1Timer();
    }
    waitIdle();
    EXPECT_EQ(drawn(), (std::vector<int>{4, 11, 19, 23, 38, 45, 7}));
    EXPECT_EQ(st().ergebnis.gwklSumme[1], 1);
    EXPECT_TRUE(w->keyDown(Qt::Key_Escape, 0));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(TypedEntryTest, CtrlAndAltDigitsAreNoEntry)
{
    EXPECT_FALSE(key(Qt::Key_4, ui::ssCtrl));
    EXPECT_FALSE(key(Qt::Key_4, ui::ssAlt));
    EXPECT_EQ(st().gzend, 0);
    EXPECT_TRUE(main()->typedDigits().isEmpty());
}

// --- many drawings, typed fast ------------------------------------------------------------

// 110 numbers, more than a hundred clicks since the start: typed with a few ticks between
// the keys, the numbers queue up behind the evaluation; typed calmly, each is evaluated
// before the next. Both give the same drawings and counts, and no number is dropped. A
// Superzahl often repeats a drawn digit, taken while the sixth number still waits.
TEST_F(TypedEntryTest, ManyDrawingsTypedFastCountAsTypedCalmly)
{
    std::mt19937 random(19);
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    // Mostly the tickets' numbers, so that the drawings hit rows of every kind.
    const std::vector<int> pool = {1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13,
                                   17, 19, 20, 23, 30, 38, 40, 45, 49, 8,  27, 41};
    std::vector<std::vector<int>> drawings;
    for (int numbers = 0; numbers < 110;) {
        std::vector<int> d;
        while (d.size() < 6 && numbers + int(d.size()) < 110) {
            const int z = pool[below(int(pool.size()))];
            if (std::find(d.begin(), d.end(), z) == d.end())
                d.push_back(z);
        }
        if (d.size() == 6 && numbers + 7 <= 110)
            d.push_back(below(2) ? d[below(6)] % 10 : below(10));
        numbers += int(d.size());
        drawings.push_back(d);
    }
    ASSERT_EQ(drawings.back().size(), 5u);
    // The keys of one number: its digits and a blank, Enter or Tab; a two-digit number and
    // the Superzahl sometimes without one, since their last digit enters them.
    std::vector<std::vector<std::string>> keys;
    for (const auto &d : drawings) {
        keys.emplace_back();
        for (std::size_t i = 0; i < d.size(); ++i) {
            std::string k = std::to_string(d[i]);
            if ((k.size() == 1 && i < 6) || below(2))
                k += " \n\t"[below(3)];
            keys.back().push_back(k);
        }
    }

    auto enter = [&](bool fast) {
        std::vector<Outcome> out;
        for (const auto &drawing : keys) {
            for (const std::string &number : drawing) {
                if (fast) {
                    for (const char c : number) {
                        type(std::string(1, c).c_str(), false, false);
                        tick(below(40));
                    }
                } else {
                    type(number.c_str());
                }
            }
            waitIdle();
            out.push_back(outcome());
            EXPECT_EQ(drawn(), drawings[out.size() - 1]) << (fast ? "fast, " : "calm, ") << "drawing " << out.size();
            dialogs.clear();
            main()->resetbtnClick();
            waitIdle();
        }
        return out;
    };
    const std::vector<Outcome> fast = enter(true);
    restart();
    const std::vector<Outcome> calm = enter(false);
    ASSERT_EQ(fast.size(), calm.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(fast[i].draw, calm[i].draw);
        EXPECT_EQ(fast[i].counts, calm[i].counts);
        EXPECT_EQ(fast[i].looks, calm[i].looks);
        EXPECT_EQ(fast[i].shown, calm[i].shown);
        EXPECT_EQ(fast[i].messages, QStringList());
        EXPECT_EQ(calm[i].messages, QStringList());
    }
    EXPECT_GT(st().clicks, 100);
}

// --- boxes raised by typing ---------------------------------------------------------------

// With the real Qt boxes: what the typing raises (the warning for 50..99, the boxes of a
// repeated or an invalid number) stays through the blank the user types next and closes
// with Return; a box raised by a click takes the blank as before.
struct BoxCase {
    const char *name;
    const char *keys;              // typed, as TypedEntryTest::type reads them
    const char *click;             // or clicked
    std::vector<bool> blankCloses; // per box that comes up
};

void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class TypedBoxes : public TypedEntryTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TypedBoxes, StayThroughTheNextBlank)
{
    const BoxCase &c = GetParam();
    main()->show();
    std::vector<bool> blankCloses;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        auto press = [box](Qt::Key k) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, k); };
        press(Qt::Key_Space);
        blankCloses.push_back(!box->isVisible());
        if (box->isVisible())
            press(Qt::Key_Return);
        if (box->isVisible()) {
            ADD_FAILURE() << "Return did not close the box";
            box->done(0);
        }
    });
    ui::installQtDialogs();
    poll.start();
    if (c.keys)
        type(c.keys);
    else
        clickAll(c.click);
    poll.stop();
    ui::setDialogService(&dialogs);
    EXPECT_EQ(blankCloses, c.blankCloses);
    EXPECT_FALSE(ui::keysTyped());
}

INSTANTIATE_TEST_SUITE_P(Boxes, TypedBoxes,
                         ::testing::Values(BoxCase{"FiftyToNinetyNine", "4 77", nullptr, {false}},
                                           BoxCase{"RepeatedWhileWaiting", "4 4 ", nullptr, {false}},
                                           // The log box, then "Ungültige Eingabe! Weiter mit RESET!"
                                           BoxCase{"ZeroFirst", "0 ", nullptr, {false, false}},
                                           BoxCase{"ZeroClicked", nullptr, "0", {true, true}}),
                         [](const auto &info) { return std::string(info.param.name); });

// --- the program's keys --------------------------------------------------------------

TEST_F(TypedEntryTest, TheMenuShowsItsKeysBesideUnchangedCaptions)
{
    EXPECT_EQ(main()->ExitNoSave->caption(), s("Exit"));
    EXPECT_EQ(main()->ExitNoSave->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(main()->OnlineHilfe1->caption(), s("Online Hilfe"));
    EXPECT_EQ(main()->OnlineHilfe1->action()->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(TypedEntryTest, F1OpensTheHelpFromEveryWindow)
{
    std::vector<ui::Form *> forms = {main(), wd().Lottvx[8], wd().Lottwx, wd().Lottsave, wd().AboutBox};
    for (ui::Form *f : forms) {
        SCOPED_TRACE(f->objectName().toStdString());
        lotto::helpWindow()->hide();
        EXPECT_TRUE(f->keyDown(Qt::Key_F1, 0));
        EXPECT_TRUE(lotto::helpWindow()->isVisible());
    }
    EXPECT_FALSE(ui::Application::instance().terminated());
}

TEST_F(TypedEntryTest, EscapeClosesSecondaryWindowsOnly)
{
    main()->show();
    wd().Lottsave->show();
    wd().AboutBox->show();
    wd().Lottdet->show();
    std::vector<ui::Form *> secondary = {wd().Lottvx[8], wd().Lottwx, wd().Lottsave, wd().AboutBox, wd().Lottdet};
    for (ui::Form *f : secondary) {
        SCOPED_TRACE(f->objectName().toStdString());
        ASSERT_TRUE(f->isVisible());
        EXPECT_TRUE(f->keyDown(Qt::Key_Escape, 0));
        EXPECT_FALSE(f->isVisible());
    }
    // The help window is a Qt window of its own: the key comes through its browser.
    lotto::showHelp();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(lotto::helpWindow()->browser(), &esc);
    EXPECT_FALSE(lotto::helpWindow()->isVisible());

    key(Qt::Key_Escape);
    key(Qt::Key_Escape, ui::ssShift);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_FALSE(ui::Application::instance().terminated());
    EXPECT_TRUE(dialogs.log.empty());
}

} // namespace
