// The system windows built, evaluated and rebuilt through the scheduler, as a user clicks
// a drawing.

#include "../app/program_fixture.h"

#include "systems/lottovx.h"
#include "systems/lottowx.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Starts the program on a ticket file written for the test, clicks through its windows and
// compares three views of one evaluation: the counts in lotto::state(), the panels of the main and
// system windows, and the JSON of the separately run checker. The config and ticket file have to
// exist before the program starts, so a fixture varies its input by overriding tickets() or
// prepare(). draw() clicks the numbers and lets the scheduler run until idle; assertions made
// before that would read a half-finished evaluation. Classes, tickets, rows and cells count from 1
// in the program, while the JSON arrays and the test's own vectors count from 0. The later
// fixtures compare whole windows, to show that repainted or kept panels look like freshly built
// ones.
class SystemWindowsTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig();
        writeFile(QStringLiteral("tessaro.src"), tickets());
    }
    // Overridden by the fixtures that need other tickets; prepare() writes whatever list it
    // returns, one element per line of the file.
    virtual QStringList tickets() const
    {
        QFile f(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The sample file has to keep its CRLF line ends: with bare LF the split would give one
        // single element holding the whole text.
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The windows are built through the scheduler, so it has to run before a test body reads
        // them.
        settle();
    }
    // Clicks the numbers and lets the scheduler evaluate them.
    void draw(std::initializer_list<int> numbers)
    {
        // All clicks come before the first wait, so several numbers are queued and evaluated one
        // after the other. Successive calls add to the same drawing: six numbers and then
        // draw({4}) make 4 the seventh, the Superzahl.
        for (int v : numbers)
            wd().zahlPanel[v]->click();
        waitIdle();
    }
    // Kinds 6 to 14 lie in the array under their own number; kind 15, the VEW systems, has a
    // window class of its own and is reached through the common base.
    SystemWindow *win(int k) const { return k == 15 ? static_cast<SystemWindow *>(wd().Lottwx) : wd().Lottvx[k]; }
};

TEST_F(SystemWindowsTest, BuildRunExpandsEveryKindIntoItsWindow)
{
    EXPECT_EQ(win(6)->reihenAnz(), 2);
    // A Vollsystem of n numbers has as many rows as there are ways to pick 6 of n: 7 for 6 aus 7,
    // here in two games, so 14; 28 for 6 aus 8; 84 for 6 aus 9.
    EXPECT_EQ(win(7)->reihenAnz(), 14);
    EXPECT_EQ(win(8)->reihenAnz(), 28);
    EXPECT_EQ(win(9)->reihenAnz(), 84);
    // The sum of the row counts of the VEW games in the sample file, 478 in all; the system 12
    // occurs twice.
    EXPECT_EQ(win(15)->reihenAnz(), 2 * 12 + 15 + 22 + 30 + 66 + 77 + 112 + 132);
    // Each row has six cells, so 504 for 84 rows.
    EXPECT_EQ(win(9)->tippAnz(), 6 * 84);
    for (int k : {6, 7, 8, 9, 15})
        EXPECT_TRUE(win(k)->isVisible()) << "kind " << k;
    EXPECT_FALSE(win(10)->isVisible());
    EXPECT_EQ(st().kindCount[9], 84);
    EXPECT_TRUE(st().kindPresent[9]);
    EXPECT_FALSE(st().kindPresent[10]);
    EXPECT_FALSE(st().busy);
    EXPECT_EQ(main()->details9->color(), lotto::color::purple);
    // A kind without any row keeps a silver details button; a kind with rows gets a colour.
    EXPECT_EQ(main()->details10->color(), lotto::color::silver);
    EXPECT_EQ(main()->details15->color(), lotto::color::teal);
}

TEST_F(SystemWindowsTest, CaptionsAreCompletedOnce)
{
    EXPECT_EQ(win(15)->caption(), QStringLiteral("VEW-System - Schein  3: x3"));
    EXPECT_EQ(win(7)->caption(), QStringLiteral("Vollsystem 6 aus 7 - Schein  2: x2"));
    EXPECT_EQ(win(6)->caption(), QStringLiteral("Normalsystem - Schein  1: x1"));
    // Building a second time must not append the ticket to a caption that already names it.
    win(15)->buildSystemWindow(false);
    EXPECT_EQ(win(15)->caption(), QStringLiteral("VEW-System - Schein  3: x3"));
}

TEST_F(SystemWindowsTest, RowPanelsCarryTheirRowInTheHint)
{
    SystemWindow *w = win(7);
    ASSERT_NE(w->reiheFeld[1], nullptr);
    EXPECT_EQ(w->reiheFeld[1]->hint(), QStringLiteral("Schein 2, Spiel 1, Reihe   1/  7:  1 2 3 4 5 6 "));
    // Row fields run on through the window while the hint counts within its game: a game has 7
    // rows here, so field 8 is row 1 of game 2.
    EXPECT_EQ(w->reiheFeld[8]->hint(), QStringLiteral("Schein 2, Spiel 2, Reihe   1/  7:  1 2 3 4 5 6 "));
    EXPECT_EQ(w->reiheFeld[1]->caption(), QStringLiteral("-"));
    EXPECT_EQ(w->scheinKopf[2]->caption(), QStringLiteral("x2: 2"));
    EXPECT_EQ(w->scheinKopf[2]->color(), lotto::color::green);
    // The number panels are coloured before any drawing too; they show the numbers the game was
    // played with, not hits.
    EXPECT_EQ(w->spielZahlPanel[1]->color(), lotto::color::fuchsia);
    EXPECT_EQ(w->spielZahlPanel[1]->hint(), QStringLiteral("Vollsystem 7: Schein 2, Spiel 1"));
}

TEST_F(SystemWindowsTest, AFullDrawingFillsTheCounts)
{
    draw({1, 2, 3, 4, 5, 6, 7}); // every sample ticket has the Superzahl 7
    EXPECT_EQ(st().gzix, 7);
    // Normal ticket: two games 1..6, six hits and the Superzahl each.
    EXPECT_EQ(st().ergebnis.gwklCount[1][1][6], 2);
    EXPECT_EQ(wd().gwklCell[1][1]->caption(), QStringLiteral("2"));
    EXPECT_EQ(wd().szFeld[1]->color(), lotto::color::red);
    // Vollsystem 6 aus 7 with 1..7 drawn 1..6: one row of six, six rows of five.
    EXPECT_EQ(st().ergebnis.kindGwkl[1][7], 2);
    EXPECT_EQ(st().ergebnis.kindGwkl[3][7], 12);
    EXPECT_EQ(win(7)->reiheFeld[1]->caption(), QStringLiteral("6S"));
    EXPECT_EQ(win(7)->reiheFeld[2]->caption(), QStringLiteral("5S"));
    for (int k = 6; k <= 9; ++k) {
        int counted = 0;
        // Class 12 is left out because it takes the rows without a hit; as each row holds a drawn
        // number, classes 1 to 11 must add up to all rows.
        for (int c = 1; c <= 11; ++c)
            counted += st().ergebnis.kindGwkl[c][k];
        EXPECT_EQ(counted, st().kindCount[k]) << "every row of kind " << k << " holds one of 1..6";
    }
    // Each kind's counts are its rows' classes, the Superzahl's included.
    for (int k : {6, 7, 8, 9, 15}) {
        const systems::RowEvaluation &e = win(k)->evaluation();
        // Thirteen entries, so that a class up to 12 can serve as the index directly; entry 0
        // stays unused by the comparison.
        std::array<int, 13> byClass{};
        for (int r = 1; r <= e.rows(); ++r)
            ++byClass[size_t(e.counted(r))];
        for (int c = 1; c <= 11; ++c)
            EXPECT_EQ(byClass[size_t(c)], st().ergebnis.kindGwkl[c][k]) << "kind " << k << ", class " << c;
    }
    EXPECT_TRUE(win(7)->evaluation().superzahl(1));
    // Row 1 has six hits and the Superzahl: counted() puts it into class 1, gwkl() keeps class 2,
    // that of six hits alone.
    EXPECT_EQ(win(7)->evaluation().gwkl(1), 2) << "the cells show the class of the hits";
    EXPECT_EQ(wd().gwklPanel[1]->caption(), QString::number(st().ergebnis.gwklSumme[1]));
    EXPECT_EQ(wd().gezAnzeige[7]->caption(), QStringLiteral("7"));
    EXPECT_FALSE(st().busy);
}

TEST_F(SystemWindowsTest, ResetAndTheSameDrawingAgainGiveTheSameCounts)
{
    draw({3, 8, 15, 22, 31, 49, 7});
    // Holds classes 1 to 12 at indices 0 to 11, hence the c - 1 when they are compared again.
    std::vector<int> before;
    for (int c = 1; c <= 12; ++c)
        before.push_back(st().ergebnis.gwklSumme[c]);
    main()->resetbtn->simulateClick();
    waitIdle();
    EXPECT_EQ(st().gzix, 0);
    EXPECT_EQ(wd().gwklPanel[5]->caption(), QStringLiteral("0"));
    EXPECT_EQ(win(7)->reiheFeld[1]->caption(), QStringLiteral("-"));
    // Any count left over from the first drawing would be added to the second and show up as a
    // difference.
    draw({3, 8, 15, 22, 31, 49, 7});
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(st().ergebnis.gwklSumme[c], before[size_t(c - 1)]) << "class " << c;
}

TEST_F(SystemWindowsTest, BackwardAfterTheSuperzahlAndForwardAgain)
{
    draw({1, 2, 3, 4, 5, 6, 7});
    const int withSz = st().ergebnis.gwklSumme[1];
    main()->backwardbtn->simulateClick();
    waitIdle();
    EXPECT_EQ(st().gzix, 6);
    // Going back lowers gzix but leaves the number in gezogen, which is what the forward button
    // replays without a new click.
    EXPECT_EQ(st().gezogen[7], 7) << "the Superzahl is kept";
    // Without the Superzahl the rows with six hits fall from class 1 to class 2, so class 1
    // empties and class 2 fills.
    EXPECT_EQ(st().ergebnis.gwklSumme[1], 0);
    EXPECT_GT(st().ergebnis.gwklSumme[2], 0);
    main()->forwardbtn->simulateClick();
    waitIdle();
    EXPECT_EQ(st().gzix, 7);
    EXPECT_EQ(st().ergebnis.gwklSumme[1], withSz);
}

TEST_F(SystemWindowsTest, BackwardAtTheFirstNumberEmptiesTheDrawing)
{
    draw({5});
    main()->backwardbtn->simulateClick();
    waitIdle();
    EXPECT_EQ(st().gzix, 0);
    // Even with gzix at 0 the first number stays stored, so forward can bring it back.
    EXPECT_EQ(st().gezogen[1], 5);
    // Class 11 is one hit, the best a row can reach after a single number.
    EXPECT_EQ(st().ergebnis.gwklSumme[11], 0);
    main()->forwardbtn->simulateClick();
    waitIdle();
    EXPECT_EQ(st().gzix, 1);
    EXPECT_GT(st().ergebnis.gwklSumme[11], 0);
}

// The checker, started in the program's folder: its exit status, stderr and JSON object.
struct CheckerRun {
    // Stays -1 when the checker does not start or finish in time, so a test that expects 0 or 1
    // fails instead of passing on an empty result.
    int status = -1;
    QString err;
    QJsonObject result;
};

// Runs in the program's current folder so that the checker reads the same tessaro.src as the
// windows. The numbers are passed in the order drawn, the Superzahl seventh.
CheckerRun runChecker(const QStringList &args)
{
    QProcess checker;
    checker.setWorkingDirectory(QDir::currentPath());
    checker.start(QStringLiteral(KK_CHECKER), args);
    CheckerRun run;
    // After 30 seconds the default values are returned; the QProcess destructor then kills a
    // checker that is still running.
    if (!checker.waitForFinished(30000))
        return run;
    run.status = checker.exitCode();
    run.err = QString::fromUtf8(checker.readAllStandardError());
    // Output that is not a JSON object gives an empty object here, which expectSameCounts()
    // reports as a missing list of 11 sums.
    run.result = QJsonDocument::fromJson(checker.readAllStandardOutput()).object();
    return run;
}

// The checker's totals and per-ticket counts equal the main window's.
void expectSameCounts(const QJsonObject &result, int scheine)
{
    const auto &st = lotto::state();
    const auto &wd = lotto::widgets();
    const QJsonArray summe = result.value(QStringLiteral("summe")).toArray();
    // Guards the indexing below. A failed ASSERT leaves this helper, not the calling test, which
    // goes on with its next statement.
    ASSERT_EQ(summe.size(), 11);
    for (int c = 1; c <= 11; ++c) {
        EXPECT_EQ(summe[c - 1].toInt(), st.ergebnis.gwklSumme[c]) << "class " << c;
        // Compared with the state and with the caption, so that a right count that was not painted
        // is found too.
        EXPECT_EQ(summe[c - 1].toInt(), wd.gwklPanel[c]->caption().toInt()) << "class " << c;
    }
    const QJsonArray lines = result.value(QStringLiteral("scheine")).toArray();
    ASSERT_EQ(lines.size(), scheine);
    for (int t = 1; t <= scheine; ++t) {
        const QJsonArray gwkl = lines[t - 1].toObject().value(QStringLiteral("gwkl")).toArray();
        // The main window leaves a cell empty for a count of zero; toInt() of an empty text gives
        // 0, so it still compares equal to the checker's 0.
        for (int c = 1; c <= 11; ++c)
            EXPECT_EQ(gwkl[c - 1].toInt(), wd.gwklCell[t][c]->caption().toInt()) << "ticket " << t << " class " << c;
    }
}

TEST_F(SystemWindowsTest, TheCheckerCountsWhatTheMainWindowShows)
{
    // Here 9 is the sixth number and 7 the Superzahl; the same seven go to the checker in the same
    // order.
    draw({3, 8, 15, 22, 31, 9, 7});
    const CheckerRun run = runChecker({QStringLiteral("--json"), QStringLiteral("3"), QStringLiteral("8"),
                                       QStringLiteral("15"), QStringLiteral("22"), QStringLiteral("31"),
                                       QStringLiteral("9"), QStringLiteral("7")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    expectSameCounts(run.result, 3);
}

// Four Vollsystem 6 aus 14 games (4 x 3003 rows) do not fit one window's 9009 rows: the
// window leaves the fourth out, and the checker must count the same.
class TooManyRowsTest : public SystemWindowsTest {
protected:
    QStringList tickets() const override
    {
        QStringList lines{QStringLiteral("[schein-1]"), QStringLiteral("typ=system"), QStringLiteral("name=gross"),
                          QStringLiteral("losnummer=1234567")};
        // Games 1 to 3 are identical and start with 1 2; game 4 starts with 40 41 instead, so a
        // drawing with 40 and 41 tells whether it was counted.
        for (int k = 1; k <= 4; ++k)
            lines << QStringLiteral("spiel-%1-vollsystem-6aus14=%2 %3 3 4 5 6 7 8 9 10 11 12 13 14")
                         .arg(k)
                         .arg(k == 4 ? 40 : 1)
                         .arg(k == 4 ? 41 : 2);
        // A second ticket of another kind shows that leaving out a game does not disturb the
        // tickets after it.
        lines << QStringLiteral("[schein-2]") << QStringLiteral("typ=normal") << QStringLiteral("name=klein")
              << QStringLiteral("spiel-1=1 2 3 40 41 42") << QStringLiteral("losnummer=7654321");
        return lines;
    }
};

TEST_F(TooManyRowsTest, TheCheckerLeavesOutWhatTheWindowLeavesOut)
{
    // Three games of 3003 rows fill the window exactly, so the limit itself is still allowed and
    // the fourth game is left out whole, not cut off.
    ASSERT_EQ(win(14)->reihenAnz(), 9009);
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_TRUE(dialogs.log[0].text.contains(QStringLiteral("Schein 1, Spiel 4 (vollsystem-6aus14)")));

    // All six numbers lie in game 4 and the Superzahl 7 is the last digit of the ticket's
    // losnummer, so that game would bring a row of class 1. Games 1 to 3 hold just 3 4 5 6 of
    // them.
    draw({40, 41, 3, 4, 5, 6, 7});
    const CheckerRun run = runChecker({QStringLiteral("--json"), QStringLiteral("40"), QStringLiteral("41"),
                                       QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                       QStringLiteral("6"), QStringLiteral("7")});
    // The checker reports the left-out game through its exit status and stderr but still prints
    // the counts, which are compared below.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("tessaro.src: Schein 1, Spiel 4 (vollsystem-6aus14): zu viele Reihen "
                                                "für das Fenster \"Vollsystem 6 aus 14\"")))
        << run.err.toStdString();
    expectSameCounts(run.result, 2);
    EXPECT_EQ(st().ergebnis.gwklSumme[1], 0) << "the left-out game held the drawing six times";
}

TEST_F(SystemWindowsTest, ReloadReadsTheEditedFileAndKeepsNoStaleRow)
{
    // The old tickets get a drawing first, so that counts and marks exist which the reload has to
    // clear.
    draw({3, 8, 15, 22, 31, 9, 7});
    // The user edits the file: two tickets now, a normal one and one VEW-System 12.
    writeFile(QStringLiteral("tessaro.src"),
              {QStringLiteral("[schein-1]"), QStringLiteral("typ=normal"), QStringLiteral("name=neu"),
               QStringLiteral("spiel-1=3 8 15 40 41 42"), QStringLiteral("losnummer=7654321"),
               QStringLiteral("[schein-2]"), QStringLiteral("typ=system"), QStringLiteral("name=vew"),
               QStringLiteral("spiel-1-vew-system-12=1 3 5 8 10 15 20 22 31"), QStringLiteral("losnummer=1111117")});

    main()->ReloadSRCFile1->trigger();
    settle();
    waitIdle();

    EXPECT_EQ(main()->caption(), QStringLiteral(" Kugelkontor  V4.61 -  2  Scheine"));
    EXPECT_EQ(st().gzix, 0) << "the drawing of the old tickets is gone";
    EXPECT_TRUE(wd().scheinZeile[2]->visible());
    EXPECT_FALSE(wd().scheinZeile[3]->visible()) << "the old third line";
    EXPECT_TRUE(wd().scheinZeile[1]->caption().contains(QStringLiteral("neu")));
    // The kinds 6 and 15 remain: one row from the normal game and the 12 rows of the VEW system
    // 12.
    EXPECT_EQ(win(6)->reihenAnz(), 1);
    EXPECT_EQ(win(15)->reihenAnz(), 12);
    EXPECT_TRUE(win(15)->isVisible());
    EXPECT_EQ(win(6)->caption(), QStringLiteral("Normalsystem - Schein  1: neu"));
    EXPECT_EQ(win(15)->caption(), QStringLiteral("VEW-System - Schein  2: vew"));
    // Kinds that had rows under the old file, such as 7, 8 and 9, must lose their counts and their
    // windows.
    for (int k = 7; k <= 14; ++k) {
        EXPECT_EQ(st().kindCount[k], 0) << "kind " << k;
        EXPECT_FALSE(win(k)->isVisible()) << "kind " << k;
    }

    // A drawing on the new tickets counts what the checker counts on the file.
    draw({3, 8, 15, 22, 31, 40, 7});
    const CheckerRun run = runChecker({QStringLiteral("--json"), QStringLiteral("3"), QStringLiteral("8"),
                                       QStringLiteral("15"), QStringLiteral("22"), QStringLiteral("31"),
                                       QStringLiteral("40"), QStringLiteral("7")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    expectSameCounts(run.result, 2);
}

TEST_F(SystemWindowsTest, ReloadIsRefusedWhileADrawingIsEvaluated)
{
    // No waitIdle() here: the number must still be queued when the reload is triggered.
    wd().zahlPanel[5]->click(); // waits for its evaluation
    // Empties the log so that the one entry expected below can come from nothing but the refusal.
    dialogs.clear();

    main()->ReloadSRCFile1->trigger();

    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text, QStringLiteral("Die Scheine können nicht neu eingelesen werden, solange eine "
                                                  "Ziehung ausgewertet wird.\r\nBitte warten Sie, bis \"busy\" "
                                                  "erloschen ist."));
    // gzend counts the clicked numbers and gzix the evaluated ones; the refused reload must leave
    // the queue as it was, so that the number is evaluated afterwards.
    EXPECT_EQ(st().gzend, 1) << "the waiting number stays";
    waitIdle();
    EXPECT_EQ(st().gzix, 1);
    EXPECT_EQ(win(9)->reihenAnz(), 84) << "the tickets stay";
}

TEST_F(SystemWindowsTest, SelectingAResultLineMarksTheTicketInItsWindows)
{
    ui::Panel *line = wd().scheinZeile[3];
    line->mouseUp(ui::MouseButton::Left, 0, 5, 5);
    EXPECT_EQ(line->color(), lotto::color::red);
    // The left button marks the ticket in the main window's line and in the heading of its system
    // window; the right button takes both marks back.
    EXPECT_EQ(win(15)->kopfPanel[3]->color(), lotto::color::aqua);
    line->mouseUp(ui::MouseButton::Right, 0, 5, 5);
    EXPECT_EQ(line->color(), lotto::color::teal);
    EXPECT_EQ(win(15)->kopfPanel[3]->color(), lotto::color::white);
    // Set by hand, with no evaluation running, so that the flag alone has to stop the click.
    st().busy = true;
    line->mouseUp(ui::MouseButton::Left, 0, 5, 5);
    EXPECT_EQ(line->color(), lotto::color::teal) << "ignored while busy";
}

TEST_F(SystemWindowsTest, KeepPositionsColoursTheNamePanels)
{
    win(9)->scheinKopf[2]->click();
    EXPECT_FALSE(st().keepPos);
    EXPECT_EQ(win(9)->scheinKopf[2]->color(), lotto::color::blue);
    // Clicked in window 9, yet window 15 changes too: the setting is one for all windows, and each
    // shows it on its name panels.
    EXPECT_EQ(win(15)->scheinKopf[3]->color(), lotto::color::blue);
    main()->keepPositionsClick();
    EXPECT_TRUE(st().keepPos);
    EXPECT_EQ(win(9)->scheinKopf[2]->color(), lotto::color::green);
}

// One ticket, one game: the worked example of the prize classes.
class WorkedExampleTest : public SystemWindowsTest {
protected:
    // Seven numbers give seven rows, each leaving one out. The last digit of the losnummer, 4, is
    // the ticket's Superzahl.
    QStringList tickets() const override
    {
        return {QStringLiteral("[schein-1]"), QStringLiteral("typ=system"), QStringLiteral("name=bsp"),
                QStringLiteral("spiel-1-vollsystem-6aus7=3 8 15 22 31 40 47"), QStringLiteral("losnummer=1234564")};
    }
};

TEST_F(WorkedExampleTest, SuperzahlMovesTheRowsUp)
{
    draw({3, 8, 15, 22, 31, 49});
    // Five of the seven numbers are drawn. The rows without 40 or without 47 keep all five hits, 2
    // rows of class 4; the other 5 rows each miss one drawn number and have four hits, class 6.
    EXPECT_EQ(st().ergebnis.kindGwkl[4][7], 2);
    EXPECT_EQ(st().ergebnis.kindGwkl[6][7], 5);
    EXPECT_EQ(wd().gwklCell[1][4]->caption(), QStringLiteral("2"));
    // As the seventh number the 4 is the Superzahl: each row moves up one class, from 4 to 3 and
    // from 6 to 5, and the even classes empty.
    draw({4});
    EXPECT_EQ(st().ergebnis.gwklSumme[3], 2);
    EXPECT_EQ(st().ergebnis.gwklSumme[5], 5);
    EXPECT_EQ(st().ergebnis.gwklSumme[4], 0);
    EXPECT_EQ(st().ergebnis.gwklSumme[6], 0);
    // Rows are in ascending order: row 1 leaves out 47 and row 2 leaves out 40, so these two have
    // the five hits. The S marks the Superzahl.
    const char *captions[] = {"5S", "5S", "4S", "4S", "4S", "4S", "4S"};
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(win(7)->reiheFeld[r]->caption(), QString::fromLatin1(captions[r - 1]));
    EXPECT_EQ(wd().szFeld[1]->color(), lotto::color::red);
    EXPECT_EQ(wd().gwklCell[1][4]->caption(), QString()) << "empty on teal in the main window";
    EXPECT_EQ(wd().gwklCell[1][4]->color(), lotto::color::teal);
    EXPECT_EQ(win(7)->anzPanel[4]->caption(), QStringLiteral("0")) << "\"0\" on silver in the window";
    EXPECT_EQ(win(7)->anzPanel[4]->color(), lotto::color::silver);
    EXPECT_EQ(win(7)->anzPanel[3]->caption(), QStringLiteral("2"));
}

TEST_F(WorkedExampleTest, TwoHitRowsShowTheirOtherCellsGrey)
{
    // The flag has to be set before the build, because cells that are not shown get no panels and
    // tippZelle would hold null pointers.
    st().detailsShown[7] = true;
    win(7)->buildSystemWindow(true);
    draw({3, 8});
    SystemWindow *w = win(7);
    // Row 7 is 8 15 22 31 40 47: one hit; row 1 is 3 8 15 22 31 40: two hits.
    EXPECT_EQ(w->evaluation().hits(1), 2);
    // Cell 3 is the 15 of row 1, not yet drawn. A row with exactly two hits greys its other cells,
    // while the hit cells take the colour of class 10.
    EXPECT_EQ(w->tippZelle[3]->color(), lotto::color::gray);
    EXPECT_EQ(w->tippZelle[3]->fontColor(), lotto::color::white);
    EXPECT_EQ(w->tippZelle[1]->color(), lotto::gwklColor(10));
    EXPECT_EQ(w->evaluation().hits(7), 1);
    // Cell c of row r has the index (r - 1) * 6 + c, so this is the second cell of row 7, also a
    // 15. With one hit the row keeps its base colour.
    EXPECT_EQ(w->tippZelle[6 * 6 + 2]->color(), lotto::color::white);
    draw({15});
    EXPECT_EQ(w->tippZelle[4]->color(), lotto::color::white) << "three hits: base colour";
}

TEST_F(WorkedExampleTest, DetailsSwitchedOnDuringADrawingShowItsMarks)
{
    draw({3, 8});
    SystemWindow *w = win(7);
    EXPECT_EQ(w->tippZelle[1], nullptr) << "hidden cells need no panel";
    st().detailsShown[7] = true;
    // The new panels have to pick up the marks of the numbers already drawn; the evaluation does
    // not run again before the checks.
    w->buildSystemWindow(true);
    ASSERT_NE(w->tippZelle[1], nullptr);
    EXPECT_TRUE(w->tippZelle[1]->visible());
    EXPECT_EQ(w->tippZelle[1]->color(), lotto::gwklColor(10));
    EXPECT_EQ(w->tippZelle[3]->color(), lotto::color::gray);
    EXPECT_TRUE(w->tippZelle[3]->fontBold());
    draw({15});
    // The third hit lifts row 1 to class 8, and the cell of the 15 turns from grey to that class's
    // colour.
    EXPECT_EQ(w->tippZelle[3]->color(), lotto::gwklColor(8));
}

TEST_F(WorkedExampleTest, OtherSuperzahlKeepsEvenClassesAndTheDigitPanel)
{
    // The drawn digit 5 differs from the ticket's 4, so five hits stay in class 4 and the digit
    // panel goes grey instead of red.
    draw({3, 8, 15, 22, 31, 49, 5});
    EXPECT_EQ(st().ergebnis.gwklSumme[4], 2);
    EXPECT_EQ(st().ergebnis.gwklSumme[3], 0);
    EXPECT_EQ(wd().szFeld[1]->color(), lotto::color::gray);
}

TEST_F(WorkedExampleTest, MatchingDigitWithoutTwoHitsTurnsTheDigitYellow)
{
    // The digit 4 matches but no row gains from it: yellow marks a right digit without a prize,
    // red one that counts.
    draw({1, 2, 9, 10, 11, 12, 4}); // no row has a hit
    EXPECT_EQ(wd().szFeld[1]->color(), lotto::color::yellow);
}

// Tickets of the kinds 6 and 9 only: each number takes two evaluation cycles and the finish.
class TwoKindsTest : public SystemWindowsTest {
protected:
    QStringList tickets() const override
    {
        return {QStringLiteral("[schein-1]"),
                QStringLiteral("typ=normal"),
                QStringLiteral("spiel-1=1 2 3 4 5 6"),
                QStringLiteral("losnummer=1"),
                QStringLiteral("[schein-2]"),
                QStringLiteral("typ=system"),
                QStringLiteral("spiel-1-vollsystem-6aus9=1 2 3 4 5 6 7 8 9"),
                QStringLiteral("losnummer=2")};
    }
};

TEST_F(TwoKindsTest, EachNumberTakesTwoKindCyclesAndTheFinish)
{
    wd().zahlPanel[5]->click();
    finishCycle(); // phase 11 takes the number
    EXPECT_EQ(st().gzix, 1);
    EXPECT_EQ(st().gzstep, 2);
    std::vector<int> steps;
    // At most four cycles, so a scheduler that does not reach step 0 fails the comparison instead
    // of hanging the test.
    for (int i = 0; i < 4 && st().gzstep != 0; ++i) {
        finishCycle();
        steps.push_back(st().gzstep);
    }
    // After kind 6 the step jumps from 2 to 5, past kinds 7 and 8, which have no rows; a number
    // thus costs cycles just for the kinds in use.
    EXPECT_EQ(steps, (std::vector<int>{5, 12, 0})) << "kind 6, then kind 9, then the finish";
    EXPECT_EQ(wd().gezAnzeige[1]->caption(), QStringLiteral("5"));
}

// Windows of kinds 7..15 with their details shown and rows in more than one block.
class BlockColoursTest : public SystemWindowsTest {
protected:
    void prepare() override
    {
        // Has to be in the config before the start, so that the windows are built with their
        // cells; the tests read tippZelle without a null check.
        writeConfig({QStringLiteral("[show]"), QStringLiteral("details=8f")});
        writeFile(QStringLiteral("tessaro.src"), tickets());
    }
    QStringList tickets() const override
    {
        return {QStringLiteral("[schein-1]"),
                QStringLiteral("typ=system"),
                QStringLiteral("name=b"),
                QStringLiteral("spiel-1-vollsystem-6aus8=1 2 3 4 5 6 7 8"),
                QStringLiteral("spiel-1-vew-system-22=1 2 3 4 5 6 7 8 9 10 11 12"),
                QStringLiteral("losnummer=1")};
    }
    std::vector<ui::Color> cellColours(int k) const
    {
        std::vector<ui::Color> out;
        for (int i = 1; i <= win(k)->tippAnz(); ++i)
            out.push_back(win(k)->tippZelle[i]->color());
        return out;
    }
};

TEST_F(BlockColoursTest, BackwardAndForwardKeepTheWhiteAndSilverBlocks)
{
    draw({40, 41, 42}); // in no row: every cell shows its block's colour
    // Indexed by the kind itself, hence 16 entries for kinds up to 15.
    std::vector<ui::Color> before[16];
    for (int k : {8, 15}) {
        ASSERT_TRUE(st().detailsShown[k]);
        before[k] = cellColours(k);
        ASSERT_EQ(before[k].front(), lotto::color::white) << "kind " << k;
        // Blocks have 14 rows: the 28 rows of kind 8 make two, the 22 rows of the VEW system 14
        // and 8. The last cell thus lies in a silver block in both windows.
        ASSERT_EQ(before[k].back(), lotto::color::silver) << "kind " << k << ": rows 15.. are the second block";
    }
    main()->backwardbtn->simulateClick();
    waitIdle();
    ASSERT_EQ(st().gzix, 2);
    for (int k : {8, 15})
        EXPECT_EQ(cellColours(k), before[k]) << "kind " << k << " after <<<";
    main()->forwardbtn->simulateClick();
    waitIdle();
    ASSERT_EQ(st().gzix, 3);
    for (int k : {8, 15})
        EXPECT_EQ(cellColours(k), before[k]) << "kind " << k << " after >>>";
}

// How window k shows its rows, cells and counts, panel by panel.
struct WindowLook {
    std::vector<QString> captions;
    std::vector<ui::Color> colours;
    // Compares all members in order, so a field added later takes part in the comparison by
    // itself.
    bool operator==(const WindowLook &) const = default;
};

// Needs a window whose details are shown, as each cell's panel is read. The order of the entries
// is fixed, so two looks of the same window can be compared element by element.
WindowLook lookOf(const SystemWindow &w)
{
    WindowLook look;
    for (int r = 1; r <= w.reihenAnz(); ++r) {
        look.captions.push_back(w.reiheFeld[r]->caption());
        look.colours.push_back(w.reiheFeld[r]->color());
        look.colours.push_back(w.reiheFeld[r]->fontColor());
    }
    for (int k = 1; k <= w.tippAnz(); ++k) {
        look.colours.push_back(w.tippZelle[k]->color());
        look.colours.push_back(w.tippZelle[k]->fontColor());
        // Bold is stored as 1 or 0 among the colours to keep it in the same sequence as its cell.
        look.colours.push_back(w.tippZelle[k]->fontBold() ? 1 : 0);
    }
    for (int c = 1; c <= 11; ++c) {
        look.captions.push_back(w.anzPanel[c]->caption());
        look.colours.push_back(w.anzPanel[c]->color());
    }
    return look;
}

// A window repaints only the rows a number changed: after a step back and forth, and after
// a reset, the same drawing looks as it did.
TEST_F(BlockColoursTest, AReplayedDrawingLooksLikeTheFirst)
{
    // Row 1 of kind 8 is 1 2 3 4 5 6 and has three hits: 2, 3 and 4.
    const std::initializer_list<int> six{2, 3, 9, 10, 40, 4};
    draw(six);
    std::vector<WindowLook> atSix{lookOf(*win(8)), lookOf(*win(15))};
    // The 1 also stands in row 1, but as seventh number it counts as the Superzahl alone: the
    // caption becomes 3S, not four hits.
    draw({1}); // the ticket's Superzahl digit
    ASSERT_EQ(win(8)->reiheFeld[1]->caption(), QStringLiteral("3S"));
    std::vector<WindowLook> atSeven{lookOf(*win(8)), lookOf(*win(15))};

    main()->backwardbtn->simulateClick();
    waitIdle();
    ASSERT_EQ(st().gzix, 6);
    EXPECT_EQ((std::vector<WindowLook>{lookOf(*win(8)), lookOf(*win(15))}), atSix) << "after <<<";
    main()->forwardbtn->simulateClick();
    waitIdle();
    ASSERT_EQ(st().gzix, 7);
    EXPECT_EQ((std::vector<WindowLook>{lookOf(*win(8)), lookOf(*win(15))}), atSeven) << "after >>>";

    main()->resetbtn->simulateClick();
    waitIdle();
    // After the reset the numbers are clicked anew, so this goes through the evaluation from an
    // empty drawing, not through the kept numbers of the forward button.
    draw(six);
    EXPECT_EQ((std::vector<WindowLook>{lookOf(*win(8)), lookOf(*win(15))}), atSix) << "after Reset";
    draw({1});
    EXPECT_EQ((std::vector<WindowLook>{lookOf(*win(8)), lookOf(*win(15))}), atSeven) << "after Reset";
}

class VewLayoutTest : public SystemWindowsTest {
protected:
    QStringList tickets() const override
    {
        return {QStringLiteral("[schein-1]"),
                QStringLiteral("typ=system"),
                QStringLiteral("name=v"),
                QStringLiteral("spiel-1-vew-system-12=1 2 3 4 5 6 7 8 50"),
                QStringLiteral("spiel-2-vew-system-22=1 2 3 4 5 6 7 8 9 10 11 12"),
                QStringLiteral("losnummer=1")};
    }
};

TEST_F(VewLayoutTest, BlocksBarsAndAlternatingColours)
{
    SystemWindow *w = win(15);
    st().detailsShown[15] = true;
    w->buildSystemWindow(false);
    // 12 rows of the first system and 22 of the second.
    EXPECT_EQ(w->reihenAnz(), 34);
    EXPECT_EQ(w->tippAnz(), 34 * 6);
    EXPECT_EQ(w->spielZahlAnz, 9 + 12);
    // The ninth number of the first game is the 50; its panel shows question marks, and the game
    // keeps all its rows.
    EXPECT_EQ(w->spielZahlPanel[9]->caption(), QStringLiteral("??"));
    EXPECT_EQ(w->leistenAnz, 1 + 2) << "one bar for VEW 12, two for VEW 22";
    // Rows 1..12 (VEW 12) white, 13..26 (first block of VEW 22) silver, 27..34 white.
    EXPECT_EQ(w->tippFarbe[1], lotto::color::white);
    EXPECT_EQ(w->tippFarbe[12 * 6 + 1], lotto::color::silver);
    EXPECT_EQ(w->tippFarbe[26 * 6 + 1], lotto::color::white);
    EXPECT_TRUE(w->tippZelle[1]->visible());
    EXPECT_EQ(w->tippZelle[1]->caption(), QStringLiteral("1"));
    st().detailsShown[15] = false;
    w->buildSystemWindow(true);
    // Switching the details off hides the cells but keeps their panels, so the pointer can still
    // be read.
    EXPECT_FALSE(w->tippZelle[1]->visible());
}

// Every panel of the system windows as the user meets it.
struct PanelRecord {
    QRect rect;
    QString caption, hint;
    ui::Color color = 0, fontColor = 0;
    bool bold = false, visible = false, showHint = false;
    int tag = 0;
    bool operator==(const PanelRecord &) const = default;
};
struct FormRecord {
    QString caption;
    bool visible = false;
    int clientHeight = 0, scrollPos = 0;
    std::vector<PanelRecord> panels;
    bool operator==(const FormRecord &) const = default;
};

// Reset and reload over unchanged tickets keep the built panels: what they show must be what
// panels laid out anew show.
class KeptPanelsTest : public SystemWindowsTest {
protected:
    void TearDown() override
    {
        // The setting is static and would outlast this test, so it is put back to keeping the
        // panels for those that follow.
        SystemWindow::setKeepPanels(true);
        SystemWindowsTest::TearDown();
    }
    // Takes the windows of kinds 6 to 15 in order, at indices 0 to 9, and their panels by id; two
    // records are equal when the same id shows the same thing at the same place.
    std::vector<FormRecord> records() const
    {
        std::vector<FormRecord> out;
        for (int k = 6; k <= 15; ++k) {
            const SystemWindow &w = *win(k);
            FormRecord f{w.caption(), w.isVisible(), w.clientHeight(), w.vertScrollPos(), {}};
            for (int id = 0; id < w.panelCount(); ++id) {
                const ui::Panel &p = *w.panel(id);
                f.panels.push_back({p.absoluteRect(), p.caption(), p.hint(), p.color(), p.fontColor(), p.fontBold(),
                                    p.showing(), p.showHint(), p.tag()});
            }
            out.push_back(std::move(f));
        }
        return out;
    }
    // Draws first, so that the panels carry marks which the action has to remove, then waits until
    // it is done and checks that no class counts a row. The messages name the mode, as both run in
    // one test.
    template <typename Action>
    std::vector<FormRecord> afterDrawingAnd(bool keep, Action action)
    {
        SystemWindow::setKeepPanels(keep);
        draw({2, 3, 9, 10, 40, 4, 1});
        action();
        settle();
        waitIdle();
        for (int c = 1; c <= 11; ++c)
            EXPECT_EQ(st().ergebnis.gwklSumme[c], 0) << "class " << c << (keep ? ", panels kept" : ", laid out anew");
        return records();
    }
};

// The cells shown (details of kinds 8 and 15).
class KeptCellsTest : public KeptPanelsTest {
protected:
    void prepare() override
    {
        writeConfig({QStringLiteral("[show]"), QStringLiteral("details=8f")});
        writeFile(QStringLiteral("tessaro.src"),
                  {QStringLiteral("[schein-1]"), QStringLiteral("typ=system"), QStringLiteral("name=b"),
                   QStringLiteral("spiel-1-vollsystem-6aus8=1 2 3 4 5 6 7 8"),
                   QStringLiteral("spiel-1-vew-system-22=1 2 3 4 5 6 7 8 9 10 11 12"), QStringLiteral("losnummer=1")});
    }
};

TEST_F(KeptPanelsTest, ResetShowsWhatANewLayoutShows)
{
    const auto reset = [&] { main()->resetbtn->simulateClick(); };
    const std::vector<FormRecord> anew = afterDrawingAnd(false, reset);
    // Taken from the window laid out anew; keeping the panels must neither add any nor drop one.
    const int panels = win(8)->panelCount();
    // Runs on the panels the first pass has left, so it shows that they are really brought back to
    // the state of new ones.
    const std::vector<FormRecord> kept = afterDrawingAnd(true, reset);
    // Stops before kept[i] and anew[i] could run past the shorter vector.
    ASSERT_EQ(kept.size(), anew.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], anew[i]) << "kind " << i + 6;
    EXPECT_EQ(win(8)->panelCount(), panels);
}

TEST_F(KeptCellsTest, ResetShowsWhatANewLayoutShows)
{
    const auto reset = [&] { main()->resetbtn->simulateClick(); };
    const std::vector<FormRecord> anew = afterDrawingAnd(false, reset);
    const std::vector<FormRecord> kept = afterDrawingAnd(true, reset);
    ASSERT_EQ(kept.size(), anew.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], anew[i]) << "kind " << i + 6;
    // Makes sure that cells were on show; with hidden ones the comparison would say little about
    // them.
    ASSERT_TRUE(win(8)->tippZelle[1]->visible());
    // A cell's hint names its place, while the row field's hint adds the row's six numbers.
    EXPECT_EQ(win(8)->tippZelle[1]->hint(), QStringLiteral("Schein 1, Spiel 1, Reihe   1/ 28"));
    EXPECT_EQ(win(8)->reiheFeld[1]->hint(), QStringLiteral("Schein 1, Spiel 1, Reihe   1/ 28:  1 2 3 4 5 6 "));
}

TEST_F(KeptPanelsTest, ReloadOfTheSameFileShowsWhatANewLayoutShows)
{
    // The file is not rewritten in between, so both reloads find unchanged tickets.
    const auto reload = [&] { main()->ReloadSRCFile1->trigger(); };
    const std::vector<FormRecord> anew = afterDrawingAnd(false, reload);
    const std::vector<FormRecord> kept = afterDrawingAnd(true, reload);
    ASSERT_EQ(kept.size(), anew.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], anew[i]) << "kind " << i + 6;
    EXPECT_TRUE(win(9)->isVisible());
    EXPECT_EQ(win(9)->reihenAnz(), 84);

    // A drawing after it counts what the checker counts on the file.
    draw({3, 8, 15, 22, 31, 9, 7});
    const CheckerRun run = runChecker({QStringLiteral("--json"), QStringLiteral("3"), QStringLiteral("8"),
                                       QStringLiteral("15"), QStringLiteral("22"), QStringLiteral("31"),
                                       QStringLiteral("9"), QStringLiteral("7")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    expectSameCounts(run.result, 3);
}

} // namespace
