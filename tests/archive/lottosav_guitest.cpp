// The archive window as a user meets it: loading through the main menu, taking a drawing
// over, editing, deleting and sorting lines, the frequency chart and the replay.

#include "../test_files.h"
#include "archive_fixture.h"

#include "archive/archivfile.h"
#include "archive/lottosav.h"
#include "archive/ziehungcsv.h"
#include "ui/appcore.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>

#include <functional>
#include <vector>

namespace {

// UTF-8, because the expected messages hold umlauts, as in "gültige", which a Latin-1 conversion
// of these bytes would garble.
QString q(const char *text) { return QString::fromUtf8(text); }

// The 58-character value of a row: six numbers and the Superzahl, then nine counts.
QString value(const std::vector<int> &seven, const std::vector<int> &counts = std::vector<int>(9, 0))
{
    // Seven numbers of two columns and a blank make 21 characters, one more blank makes 22, and
    // nine counts of four columns add 36: 58 in all. A count of 1234 fills its columns and touches
    // the count before it, so readers have to cut by position.
    QString v;
    for (int x : seven)
        v += QString::number(x).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ');
    v += QLatin1Char(' ');
    for (int c : counts)
        v += QString::number(c).rightJustified(4, QLatin1Char(' '));
    return v;
}

// The same value starts at different places: at 25 in a file row, after "save-", the 19 characters
// of the stamp and "=", but at 20 in a list line, after the stamp and one blank. In a list line
// the counts therefore start at 20 + 22 = 42.
QString fileRow(const QString &stamp, const QString &v) { return q("save-") + stamp + QLatin1Char('=') + v; }

// Stamp of day d (1-based) in January 2026, so that the rows of a file stay in order.
QString stampOfDay(int d) { return QStringLiteral("%1.01.2026-20:00:00").arg(d, 2, 10, QLatin1Char('0')); }

// Splits at CR LF alone, so comparing with the result checks the line ends too. A file that can't
// be opened gives the same empty list as an empty file; tests that care about the difference ask
// QFileInfo::exists.
QStringList readLines(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(q("\r\n"));
    // A closing CR LF leaves an empty piece behind it, which is not a line. Just one is dropped,
    // so blank lines inside or before the end still show up.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Drives the archive window along the user's path: rows are written to tessaro.arch, the menu item
// loads them, and clicks change them. The program works in scheduler cycles, so select() and
// draw() run it on before they return, and a test that acts on widgets directly has to run cycles
// or call the update itself.
class ArchiveWindowTest : public ArchiveProgramTest {
protected:
    // Called with no rows this still writes the section header, which makes an empty archive. That
    // is another case than an absent file, about which the program asks a question.
    void writeArchive(const QStringList &rows) { writeFile(q("tessaro.arch"), QStringList{q("[archiv1]")} + rows); }
    // "Archiv von Archiv-File laden".
    void load() { main()->Archivladen1->trigger(); }
    // A failed ASSERT here leaves just this helper; the calling test goes on. The same holds for
    // the other helpers with an ASSERT in them.
    void loadRows(const QStringList &rows)
    {
        writeArchive(rows);
        load();
        ASSERT_TRUE(win()->isVisible());
    }
    // One row per drawing, on consecutive days.
    void loadDrawings(const std::vector<std::vector<int>> &drawings)
    {
        // Drawing i gets day i + 1 of January, so up to 31 drawings have real and ascending dates.
        QStringList rows;
        for (size_t i = 0; i < drawings.size(); ++i)
            rows << fileRow(stampOfDay(int(i) + 1), value(drawings[i]));
        loadRows(rows);
    }
    // Selects the lines; the scheduler's next cycle adjusts the buttons.
    void select(std::initializer_list<int> lines)
    {
        // Clearing first makes the given lines the whole selection, and select({}) the way to have
        // none. Line numbers count from 0 here, while the program's texts count from 1.
        box()->clearSelection();
        for (int i : lines)
            box()->setSelected(i, true);
        finishCycle();
    }
    // Clicks the numbers in the main window and lets the scheduler evaluate them.
    void draw(std::initializer_list<int> numbers)
    {
        // The click order is the order of the drawing, and the seventh number clicked is the
        // Superzahl. An empty list clicks nothing and just waits, which the tests use after
        // resetbtn to let the reset finish before new numbers are entered.
        for (int v : numbers)
            wd().zahlPanel[v]->click();
        waitIdle();
    }
    // Runs whole cycles until pred holds; false after max cycles.
    bool cyclesUntil(const std::function<bool()> &pred, int max = 500)
    {
        // The condition is tested before a cycle is run, so one that already holds costs none.
        // With max = 3 it is tested up to four times, the last time after the third cycle.
        for (int i = 0; i < max; ++i) {
            if (pred())
                return true;
            finishCycle();
        }
        return pred();
    }
    // The program's array counts from 1 and place 7 is the Superzahl. A place without a number
    // holds -1, so after a reset the result is seven times -1.
    std::vector<int> drawn() const
    {
        std::vector<int> v;
        for (int i = 1; i <= 7; ++i)
            v.push_back(st().gezogen[i]);
        return v;
    }
};

// --- loading ----------------------------------------------------------------------------

TEST_F(ArchiveWindowTest, LoadShowsTheLinesCaptionAndPeriod)
{
    EXPECT_FALSE(win()->isVisible()) << "hidden until an archive is loaded";
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}, {11, 19, 23, 30, 41, 46, 0}});
    ASSERT_EQ(box()->count(), 2);
    // The leading blank separates stamp and value. 19 + 1 + 58 characters make the 78 checked
    // next.
    EXPECT_EQ(box()->itemText(0), stampOfDay(1) + q("  3 12 17 25 38 49  5  ") + q("   0").repeated(9));
    EXPECT_EQ(box()->itemText(0).size(), 78);
    EXPECT_EQ(win()->caption(), q("Tippreihen-Archiv, File = ") + st().archivfile);
    // The period runs from the stamp of the first line to that of the last and begins with a
    // blank.
    EXPECT_EQ(win()->gezLabel2->caption(), q(" ") + stampOfDay(1) + q(" - ") + stampOfDay(2));
    // A load counts the lines it brings in as changes, so two rows give 2. Other tests therefore
    // note the count first and compare against it.
    EXPECT_EQ(arch().archivChanges, 2);
    EXPECT_EQ(st().statFlash, 5);
}

TEST_F(ArchiveWindowTest, ASingleRowKeepsThePeriodShown)
{
    // Two rows first, so that there is a period which the load of a single row can leave standing.
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}, {11, 19, 23, 30, 41, 46, 0}});
    const QString period = win()->gezLabel2->caption();
    writeArchive({fileRow(stampOfDay(9), value({1, 2, 3, 4, 5, 6, 7}))});
    main()->Archivladen1->trigger();
    ASSERT_EQ(box()->count(), 1);
    EXPECT_EQ(win()->gezLabel2->caption(), period);
}

TEST_F(ArchiveWindowTest, LayoutFollowsTheHeaderLabels)
{
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}});
    EXPECT_EQ(win()->width(), 661);
    EXPECT_EQ(win()->minWidth(), 661);
    // The two header lines have to stay in step: the labels over the numbers both start at 163,
    // those over the winning counts both at 339.
    EXPECT_EQ(win()->ZahlenLabel->left(), 163);
    EXPECT_EQ(win()->ZLabel->left(), 163);
    EXPECT_EQ(win()->GewinnLabel->left(), 339);
    EXPECT_EQ(win()->GLabel->left(), 339);
    EXPECT_EQ(win()->AnzLabel->width(), 160);
    EXPECT_EQ(box()->width(), 651);
    EXPECT_EQ(win()->rowEdit->width(), 661);
    EXPECT_EQ(box()->top(), 135);
    // List, period labels and chart follow each other downwards.
    EXPECT_EQ(win()->gezLabel1->top(), box()->top() + box()->height() + 10);
    EXPECT_EQ(win()->gezLabel2->top(), win()->gezLabel1->top());
    EXPECT_EQ(win()->GezStatisticPanel->top(), win()->gezLabel1->top() + 16 + 3);
    EXPECT_EQ(win()->GezStatisticPanel->bottom() + 40, win()->height());
}

// --- the enable table -------------------------------------------------------------------

struct ControlsCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char *name;
    std::vector<int> selected;
    // How far the drawing in the main window has got: 0 for none, 3 for one in progress, 7 for a
    // complete one with its Superzahl.
    int gzix;
    bool editing;
    // Edit, rowEdit, Clear, replay, Sortbtn, SortArchive, Deselect, SaveZiehung
    std::vector<bool> enabled;
};

// Joins the archive fixture with one row of the table. The fixture is set up afresh for each row,
// so no case sees the buttons of the one before.
class ArchiveControlsTest : public ArchiveWindowTest, public ::testing::WithParamInterface<ControlsCase> {};

TEST_P(ArchiveControlsTest, ButtonsFollowTheSelection)
{
    const ControlsCase &c = GetParam();
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}, {11, 19, 23, 30, 41, 46, 0}, {1, 2, 3, 4, 5, 6, 7}});
    // The last cycle before the check. From here the state is put together by hand, and the single
    // call of updateArchivControls decides the result.
    select({});
    for (int i : c.selected)
        box()->setSelected(i, true);
    // Text in rowEdit is what marks an edit in progress, so no click on Edit is needed. The cases
    // with editing set must select at least one line, because front() of an empty list is
    // undefined.
    if (c.editing)
        win()->rowEdit->setText(box()->itemText(c.selected.front()));
    st().gzix = c.gzix;
    // Needed, since updateArchivControls changes nothing while busy is set.
    st().busy = false;

    win()->updateArchivControls();

    // Compared place by place, so the order here and the order of the flags in ControlsCase have
    // to be changed together.
    const std::vector<bool> got = {win()->EditBtn->enabled(),     win()->rowEdit->enabled(),
                                   win()->Clearbtn->enabled(),    win()->replaybtn->enabled(),
                                   win()->Sortbtn->enabled(),     win()->SortArchive->enabled(),
                                   win()->DeselectBtn->enabled(), win()->SaveZiehung->enabled()};
    EXPECT_EQ(got, c.enabled);
}

// Read by columns: Edit wants exactly one line, Clear, Sortbtn and Deselect want a selection and
// no edit, and the sorting by date wants no selection. Replay wants a selection and gzix 0, and an
// edit leaves it on. SaveZiehung is on just in the case with gzix 7 and nothing selected.
INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveControlsTest,
    ::testing::Values(
        ControlsCase{"NoneSelected", {}, 0, false, {false, false, false, false, false, true, false, false}},
        ControlsCase{
            "NoneSelectedDrawingComplete", {}, 7, false, {false, false, false, false, false, true, false, true}},
        ControlsCase{"OneSelected", {1}, 0, false, {true, false, true, true, true, false, true, false}},
        ControlsCase{"OneSelectedDrawingComplete", {1}, 7, false, {true, false, true, false, true, false, true, false}},
        ControlsCase{"OneSelectedDrawingEntered", {1}, 3, false, {true, false, true, false, true, false, true, false}},
        ControlsCase{"TwoSelected", {0, 2}, 0, false, {false, false, true, true, true, false, true, false}},
        ControlsCase{"OneSelectedEditing", {1}, 0, true, {true, true, false, true, false, false, false, false}},
        ControlsCase{"TwoSelectedEditing", {0, 1}, 0, true, {false, false, false, true, false, false, false, false}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ArchiveWindowTest, ControlsWithAnEmptyListAndWhileBusy)
{
    loadRows({});
    st().busy = false;
    st().gzix = 7;
    win()->updateArchivControls();
    EXPECT_FALSE(win()->SortArchive->enabled()) << "nothing to sort";
    EXPECT_TRUE(win()->SaveZiehung->enabled());

    st().busy = true;
    // A gzix of 0 would switch SaveZiehung off. That it stays on shows that the call left the
    // earlier state alone.
    st().gzix = 0;
    win()->updateArchivControls();
    EXPECT_TRUE(win()->SaveZiehung->enabled()) << "nothing changes while busy";
}

TEST_F(ArchiveWindowTest, CountLabelShowsLinesAndChanges)
{
    std::vector<std::vector<int>> twelve;
    // The highest number is 12 + 5 = 17, and i % 10 keeps the Superzahl in 0 to 9, so the twelve
    // rows are proper drawings.
    for (int i = 1; i <= 12; ++i)
        twelve.push_back({i, i + 1, i + 2, i + 3, i + 4, i + 5, i % 10});
    loadDrawings(twelve);
    st().busy = false;
    win()->updateArchivControls();
    // The number of lines is padded to six digits, the unsaved changes stand between the angle
    // brackets. Both are 12, as the load counted its lines.
    EXPECT_EQ(win()->AnzLabel->caption(), q("Anz: 000012    >12<"));
}

// --- taking a drawing over --------------------------------------------------------------

TEST_F(ArchiveWindowTest, TakeOverStoresASortedDrawingWithItsCounts)
{
    // Loads an archive without rows, which is enough to show the window; without it a take-over
    // does nothing.
    loadRows({});
    main()->Sortieren->trigger();
    ASSERT_TRUE(st().sortOn);
    // Clicked out of order with sorting on. The 7 comes last and is the Superzahl, so it must stay
    // behind the sorted six.
    draw({6, 2, 5, 1, 4, 3, 7});
    ASSERT_EQ(st().gzix, 7);
    st().busy = false;
    win()->updateArchivControls();
    ASSERT_TRUE(win()->SaveZiehung->enabled());
    QString counts;
    // An archive row holds the counts from class 9 down to class 1, so the panels are read
    // backwards to build the expected text.
    for (int k = 9; k >= 1; --k)
        counts += wd().gwklPanel[k]->caption().rightJustified(4, QLatin1Char(' '));
    ASSERT_NE(wd().gwklPanel[1]->caption(), q("0")) << "the sample tickets win the first class";
    const int changes = arch().archivChanges;
    dialogs.answers = {ui::Yes};

    win()->SaveZiehung->simulateClick();

    ASSERT_EQ(dialogs.log.size(), 1u);
    // The question quotes the whole block of 22 characters, with its two closing blanks.
    EXPECT_EQ(dialogs.log[0].text, q("Archivieren Tippreihe=\" 1  2  3  4  5  6  7  \" ?"));
    EXPECT_EQ(dialogs.log[0].buttons, ui::Yes | ui::No);
    ASSERT_EQ(box()->count(), 1);
    const QString line = box()->itemText(0);
    const QRegularExpression stamp(q("^\\d\\d\\.\\d\\d\\.\\d{4}-\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(stamp.match(line.left(19)).hasMatch()) << line.toStdString();
    EXPECT_EQ(line.mid(19), q("  1  2  3  4  5  6  7  ") + counts);
    // The new line becomes the current one.
    EXPECT_EQ(box()->itemIndex(), 0);
    // The last entry of sectionEnd has to equal the number of lines; a line that is added without
    // raising it would not match the sections at the next save.
    EXPECT_EQ(arch().sectionEnd.back(), 1);
    EXPECT_EQ(arch().archivChanges, changes + 1);
    // The take-over ends the drawing. This is also what switches the button off below, so the same
    // drawing can't be archived twice.
    EXPECT_EQ(st().gzix, 0);
    EXPECT_EQ(win()->cntLabels[7]->caption(), q("1")) << "the chart counts the Superzahl";
    win()->updateArchivControls();
    EXPECT_FALSE(win()->SaveZiehung->enabled());
}

struct TakeOverAnswer {
    // The scripted answer to the question. Cancel is not among the buttons offered, yet it can
    // come back as an answer and then counts like Yes.
    ui::Button answer;
    bool archived;
};

class TakeOverAnswerTest : public ArchiveWindowTest, public ::testing::WithParamInterface<TakeOverAnswer> {};

TEST_P(TakeOverAnswerTest, OnlyNoEndsTheTakeOver)
{
    loadDrawings({{11, 19, 23, 30, 41, 46, 0}});
    // Descending numbers, so that the archived line shows whether anything was sorted on the way.
    draw({9, 8, 7, 6, 5, 4, 3});
    const QStringList before = box()->items();
    const int changes = arch().archivChanges;
    dialogs.answers = {GetParam().answer};

    win()->SaveZiehungClick();

    if (GetParam().archived) {
        EXPECT_EQ(box()->count(), 2);
        EXPECT_EQ(box()->itemText(1).mid(20, 22), q(" 9  8  7  6  5  4  3  ")) << "unsorted: the order of the drawing";
    } else {
        // After No the list, the count of changes, the section end and the drawing itself are as
        // before; gzix stays 7, so the drawing can be taken over later.
        EXPECT_EQ(box()->items(), before);
        EXPECT_EQ(arch().archivChanges, changes);
        EXPECT_EQ(st().gzix, 7);
        EXPECT_EQ(arch().sectionEnd.back(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, TakeOverAnswerTest,
                         ::testing::Values(TakeOverAnswer{ui::No, false}, TakeOverAnswer{ui::Yes, true},
                                           TakeOverAnswer{ui::Cancel, true}));

struct TakeOverStampCase {
    const char *name;
    // An empty list leaves the date that was offered, a date replaces it, and std::nullopt chooses
    // the moment instead. So {} and {std::nullopt} are two different cases.
    std::deque<std::optional<QDate>> field; // what the user leaves in the date field
    QString stamp;                          // expected; empty: the moment of the take-over
};

// GoogleTest finds this by its name and argument types when it prints the parameter. Without it
// the struct would be shown as raw bytes.
void PrintTo(const TakeOverStampCase &c, std::ostream *os) { *os << c.name; }

class TakeOverStampTest : public ArchiveWindowTest, public ::testing::WithParamInterface<TakeOverStampCase> {};

TEST_P(TakeOverStampTest, TheStampCarriesTheChosenDateOrTheMoment)
{
    const TakeOverStampCase &c = GetParam();
    loadRows({});
    draw({9, 8, 7, 6, 5, 4, 3});
    dialogs.answers = {ui::Yes};
    dialogs.dateAnswers = c.field;
    // The stamp has whole seconds. Taken over at 12:00:05.700 it reads 12:00:05, which is earlier
    // than a start noted at 12:00:05.600, hence the second in hand.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    win()->SaveZiehungClick();

    ASSERT_EQ(dialogs.log.size(), 1u);
    const auto &asked = dialogs.log[0];
    EXPECT_EQ(asked.text, q("Archivieren Tippreihe=\" 9  8  7  6  5  4  3  \" ?"));
    ASSERT_TRUE(asked.question.has_value());
    EXPECT_EQ(asked.question->dateLabel, q("Datum der Ziehung:"));
    EXPECT_EQ(asked.question->otherLabel, q("Zeitpunkt der Übernahme (jetzt)"));
    // The date offered is the latest drawing day seen from today, so the expected value is
    // computed by the same function and not written down.
    EXPECT_EQ(asked.question->date, archive::latestDrawingDay(QDate::currentDate()));
    EXPECT_TRUE(asked.question->withDate) << "the drawing's date is offered first";
    ASSERT_EQ(box()->count(), 1);
    const QString line = box()->itemText(0);
    EXPECT_EQ(line.size(), 78);
    if (!c.stamp.isEmpty()) {
        // A chosen date carries no time of day; the changed_date case shows the stamp closing with
        // 00:00:00.
        EXPECT_EQ(line.left(19), c.stamp);
    } else {
        const QDateTime stamped = QDateTime::fromString(line.left(19), q("dd.MM.yyyy-HH:mm:ss"));
        EXPECT_GE(stamped, before);
        EXPECT_LE(stamped, QDateTime::currentDateTime());
    }

    // The next take-over offers the choice made.
    main()->resetbtn->simulateClick();
    // Clicks nothing and waits for the reset to go through, so that the numbers below start a new
    // drawing.
    draw({});
    draw({1, 2, 3, 4, 5, 6, 7});
    dialogs.clear();
    // No is enough here: the test is about what the question offers, and the list must stay at one
    // line.
    dialogs.answers = {ui::No};
    win()->SaveZiehungClick();
    ASSERT_EQ(dialogs.log.size(), 1u);
    // withDate is the choice offered first. After a take-over with a date it is the date again,
    // after one with the moment it is the moment.
    EXPECT_EQ(dialogs.log[0].question->withDate, !c.stamp.isEmpty());
    EXPECT_EQ(box()->count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, TakeOverStampTest,
    ::testing::Values(
        TakeOverStampCase{"offered_date", {}, archive::drawingStamp(archive::latestDrawingDay(QDate::currentDate()))},
        TakeOverStampCase{"changed_date", {QDate(2024, 12, 14)}, q("14.12.2024-00:00:00")},
        TakeOverStampCase{"moment", {std::nullopt}, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ArchiveWindowTest, TakeOverNeedsTheWindowAndAFinishedDrawing)
{
    // A complete drawing while the window is still hidden: the first of the two conditions, tested
    // alone.
    draw({9, 8, 7, 6, 5, 4, 3});
    win()->SaveZiehungClick(); // window hidden
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(box()->count(), 0);

    loadRows({});
    // The refused take-over left the seven numbers in place, so they have to be reset before six
    // new ones can be entered.
    main()->resetbtn->simulateClick();
    draw({});
    draw({9, 8, 7, 6, 5, 4});
    win()->SaveZiehungClick(); // no Superzahl yet
    EXPECT_EQ(box()->count(), 0);
    EXPECT_TRUE(dialogs.log.empty()) << messages().join(q("|")).toStdString();
}

// --- deleting, editing, sorting ---------------------------------------------------------

TEST_F(ArchiveWindowTest, DeletingTheLastLineOfTheFirstSectionSavesOneRowLessThere)
{
    QStringList rows;
    // Row i is stamped i seconds after midnight: row 599 has 00:09:59, row 600 has 00:10:00. The
    // sixth number runs from 6 to 45 and so never meets the fixed 1 to 5.
    for (int i = 0; i < 601; ++i)
        rows << fileRow(QStringLiteral("01.01.2026-%1:%2:%3")
                            .arg(i / 3600, 2, 10, QLatin1Char('0'))
                            .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                            .arg(i % 60, 2, 10, QLatin1Char('0')),
                        value({1, 2, 3, 4, 5, i % 40 + 6, i % 10}));
    loadRows(rows);
    ASSERT_EQ(arch().sectionEnd, (std::vector<int>{600, 601}));
    const QString last = box()->itemText(599);
    // Index 599 is the last line of the first section, the place where an end that is off by one
    // would take the wrong row.
    select({599});

    win()->Clearbtn->simulateClick(ui::MouseButton::Right);

    EXPECT_EQ(box()->count(), 600);
    // Both ends go down by one. The second section keeps its single row; it does not move up to
    // fill the first.
    EXPECT_EQ(arch().sectionEnd, (std::vector<int>{599, 600}));
    main()->Archivspeichern1->trigger();
    const QStringList file = readLines(st().archivfile);
    // Two section headers and 600 rows. The rows of the first section take places 1 to 599, so the
    // second header is at 600 and its row at 601.
    ASSERT_EQ(file.size(), 602);
    EXPECT_EQ(file[0], q("[archiv1]"));
    EXPECT_EQ(file[600], q("[archiv2]"));
    // Turns a list line back into a file row: 19 characters of stamp, then the value from 20 on,
    // without the blank between them.
    EXPECT_EQ(file[601], fileRow(box()->itemText(599).left(19), box()->itemText(599).mid(20)));
    EXPECT_FALSE(file.contains(fileRow(last.left(19), last.mid(20))));
    EXPECT_EQ(arch().archivChanges, 0);
}

TEST_F(ArchiveWindowTest, DeletingSeveralLinesCountsEachAndRecountsTheChart)
{
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}, {11, 19, 23, 30, 41, 46, 0}, {1, 2, 3, 4, 5, 6, 7}});
    ASSERT_EQ(win()->cntLabels[17]->caption(), q("1"));
    const int changes = arch().archivChanges;
    select({0, 2});

    win()->ClearbtnMouseUp();

    ASSERT_EQ(box()->count(), 1);
    EXPECT_EQ(box()->itemText(0).mid(20, 3), q("11 "));
    EXPECT_EQ(arch().archivChanges, changes + 2);
    EXPECT_EQ(arch().sectionEnd.back(), 1);
    // The number 17 was in the first line alone, so its count falls back to 0, while 11 from the
    // remaining line keeps its place.
    EXPECT_EQ(win()->cntLabels[17]->caption(), q("0"));
    EXPECT_EQ(win()->cntLabels[17]->top(), 23) << "an absent number stands one pixel above the base line";
    EXPECT_FALSE(win()->cntLabels[17]->showHint());
    EXPECT_EQ(win()->cntLabels[11]->top(), 24);
}

// What each answer to the closing question leads to. Whether the line is stored and whether the
// edit goes on are separate results: No keeps the edit open, Cancel drops the text.
struct EditAnswer {
    const char *name;
    ui::Button answer;
    bool stored;
    bool stillEditing;
};

class EditAnswerTest : public ArchiveWindowTest, public ::testing::WithParamInterface<EditAnswer> {};

TEST_P(EditAnswerTest, TheSecondClickAsksHowToEnd)
{
    const EditAnswer &c = GetParam();
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}, {11, 19, 23, 30, 41, 46, 0}});
    const QString original = box()->itemText(1);
    const int changes = arch().archivChanges;
    select({1});

    // The first click copies the line into rowEdit and turns the button into the one that ends the
    // edit. No question is asked yet.
    win()->EditBtn->simulateClick();
    EXPECT_EQ(win()->rowEdit->text(), original);
    EXPECT_EQ(win()->EditBtn->caption(), q("Edit-Vorgang beenden"));
    EXPECT_TRUE(dialogs.log.empty());

    // Replaces columns 20 to 41, the block of 22 characters, and turns 46 into 47. The stamp
    // before it and the counts from 42 on stay, so the length is still 78.
    const QString edited = original.left(20) + q("11 19 23 30 41 47  0  ") + original.mid(42);
    win()->rowEdit->setText(edited);
    dialogs.answers = {c.answer};
    win()->EditBtn->simulateClick(ui::MouseButton::Right);

    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text, q("Edit-Vorgang beenden?\r\nJa:           Reihe abspeichern\r\n"
                                     "Nein:        Edit-Vorgang noch nicht fertig\r\n"
                                     "Abbruch:  Edit-Vorgang abbrechen"));
    EXPECT_EQ(dialogs.log[0].buttons, ui::Yes | ui::No | ui::Cancel);
    // rowEdit works on a copy; until the answer is Yes the list keeps the original.
    EXPECT_EQ(box()->itemText(1), c.stored ? edited : original);
    EXPECT_EQ(arch().archivChanges, changes + (c.stored ? 1 : 0));
    EXPECT_EQ(win()->rowEdit->text(), c.stillEditing ? edited : QString());
    EXPECT_EQ(win()->EditBtn->caption(), c.stillEditing ? q("Edit-Vorgang beenden") : q("Reihe editieren"));
    EXPECT_EQ(win()->cntLabels[47]->caption(), q("0")) << "an edit does not recount the chart";
}

INSTANTIATE_TEST_SUITE_P(Answers, EditAnswerTest,
                         ::testing::Values(EditAnswer{"Yes", ui::Yes, true, false},
                                           EditAnswer{"No", ui::No, false, true},
                                           EditAnswer{"Cancel", ui::Cancel, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ArchiveWindowTest, AnEditedLineThatIsNoRowIsKeptAndReportedAtTheNextRefresh)
{
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}, {11, 19, 23, 30, 41, 46, 0}});
    select({0});
    win()->EditBtnMouseUp();
    // Three numbers instead of seven. Yes stores the text without checking it, and the complaint
    // comes with the next refresh of the chart.
    const QString broken = box()->itemText(0).left(20) + q("1 2 3");
    win()->rowEdit->setText(broken);
    dialogs.answers = {ui::Yes};
    win()->EditBtnMouseUp();
    ASSERT_EQ(box()->itemText(0), broken);
    dialogs.clear();

    // A click on the period label recounts the chart, which is the first time that the stored line
    // is read again.
    win()->gezLabel1MouseUp();

    EXPECT_EQ(messages(), (QStringList{q("readRow: incorrect length=3/7"), q("readRow: not OK")}));
    // The number 3 had been counted when the archive was loaded, so the recount has to start from
    // zero for this to hold.
    EXPECT_EQ(win()->cntLabels[3]->caption(), q("0")) << "the broken line is not counted";
    EXPECT_EQ(win()->cntLabels[11]->caption(), q("1"));
}

TEST_F(ArchiveWindowTest, NumberSortOrdersTheSelectedLinesOnly)
{
    // The 1234 touches the 8 before it, "   81234". Sorting must carry the counts over unread, for
    // splitting the line at blanks would join the two.
    const std::vector<int> counts = {1, 2, 3, 4, 5, 6, 7, 8, 1234};
    // Rows 1 and 2 hold the same unsorted numbers and just row 1 is selected. Row 3 is selected
    // but already in order.
    loadRows({fileRow(stampOfDay(1), value({49, 3, 17, 25, 12, 8, 5}, counts)),
              fileRow(stampOfDay(2), value({49, 3, 17, 25, 12, 8, 5})),
              fileRow(stampOfDay(3), value({1, 2, 3, 4, 5, 6, 7}))});
    const QString unselected = box()->itemText(1);
    const int changes = arch().archivChanges;
    select({0, 2});

    win()->Sortbtn->simulateClick();

    // The first six numbers are sorted, 3 8 12 17 25 49; the 5 is the Superzahl and stays last
    // although it is smaller.
    EXPECT_EQ(box()->itemText(0), stampOfDay(1) + QLatin1Char(' ') + value({3, 8, 12, 17, 25, 49, 5}, counts));
    EXPECT_EQ(box()->itemText(1), unselected);
    EXPECT_EQ(arch().archivChanges, changes + 1) << "the sorted line 3 did not change";
}

TEST_F(ArchiveWindowTest, DateSortPutsTheEarlierYearFirst)
{
    // The stamps begin with the day, so comparing them as text would put 15.12.2025 at the end,
    // after 10.01.2026. The order has to go by year, month and day.
    loadRows({fileRow(q("03.01.2026-21:14:07"), value({1, 2, 3, 4, 5, 6, 0})),
              fileRow(q("15.12.2025-20:00:00"), value({2, 3, 4, 5, 6, 7, 0})),
              fileRow(q("10.01.2026-08:00:00"), value({3, 4, 5, 6, 7, 8, 0})),
              fileRow(q("01.02.2025-23:59:59"), value({4, 5, 6, 7, 8, 9, 0}))});
    const int changes = arch().archivChanges;
    // The button for sorting by date is on just without a selection.
    select({});

    win()->SortArchive->simulateClick();

    QStringList stamps;
    for (const QString &line : box()->items())
        stamps << line.left(19);
    EXPECT_EQ(stamps, (QStringList{q("01.02.2025-23:59:59"), q("15.12.2025-20:00:00"), q("03.01.2026-21:14:07"),
                                   q("10.01.2026-08:00:00")}));
    // Changes are counted by place: 15.12.2025 was second before and is second after, the other
    // three lines have moved.
    EXPECT_EQ(arch().archivChanges, changes + 3) << "the 2025-12 line kept its place";
    EXPECT_EQ(arch().sectionEnd.back(), 4);
}

// --- the chart --------------------------------------------------------------------------

TEST_F(ArchiveWindowTest, ChartOfOneLine)
{
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}});
    // Seven columns are counted, the Superzahl 5 among them. A number that occurs once stands at
    // 24, an absent one at 23, so that the two can be told apart.
    for (int x = 0; x <= 49; ++x) {
        const bool drawn = x == 3 || x == 5 || x == 12 || x == 17 || x == 25 || x == 38 || x == 49;
        EXPECT_EQ(win()->cntLabels[x]->caption(), drawn ? q("1") : q("0")) << x;
        EXPECT_EQ(win()->cntLabels[x]->top(), drawn ? 24 : 23) << x;
        EXPECT_EQ(win()->cntLabels[x]->left(), 13 * x);
        EXPECT_EQ(win()->numLabels[x]->caption(), QString::number(x));
        EXPECT_EQ(win()->numLabels[x]->color(), x % 2 ? lotto::color::gray : lotto::color::teal);
    }
    EXPECT_EQ(win()->cntLabels[17]->hint(), q("17: 1"));
    EXPECT_TRUE(win()->cntLabels[17]->showHint());
    // With no number drawn more than once the bars add nothing, and the height is the base line,
    // the label and the margin: 47. ChartScalesAndMarksThreeDigitCounts has the sum with bars.
    EXPECT_EQ(win()->GezStatisticPanel->height(), 24 + 13 + 10);
}

struct UnreadableRows {
    const char *name;
    // The test writes exactly three rows from this list. Exactly one is readable and holds the
    // number 3; a number 12 stands in an unreadable one.
    QStringList values; // file values of three rows
    QString message;
};

class UnreadableRowsTest : public ArchiveWindowTest, public ::testing::WithParamInterface<UnreadableRows> {};

TEST_P(UnreadableRowsTest, TheChartSkipsThemNamesTheFirstOnceAndShows)
{
    QStringList rows;
    for (int i = 0; i < 3; ++i)
        rows << fileRow(stampOfDay(i + 1), GetParam().values[i]);
    writeArchive(rows);

    load();

    ASSERT_TRUE(win()->isVisible());
    EXPECT_EQ(box()->count(), 3);
    // One message however many rows are skipped: it names the first, and if there are more it adds
    // how many were not counted in all.
    EXPECT_EQ(messages(), QStringList{GetParam().message});
    EXPECT_EQ(runtimeErrors(), QStringList());
    EXPECT_EQ(win()->cntLabels[3]->caption(), q("1")) << "the readable row 3 3 .. is counted";
    EXPECT_EQ(win()->cntLabels[12]->caption(), q("0")) << "nothing of an unreadable row is counted";
    dialogs.clear();
    // The rows are read again at each refresh, so the message comes back, again just once.
    win()->gezLabel1MouseUp();
    EXPECT_EQ(messages(), QStringList{GetParam().message}) << "once for every refresh";
}

// The first set has one bad row, so no total follows the message. In the second, replace(3, 2,
// ...) puts an x over the second number of row 1, and row 3 begins with -1, which makes two and
// adds the line with the total.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnreadableRowsTest,
    ::testing::Values(UnreadableRows{"AboveFortyNine",
                                     {value({1, 2, 4, 5, 6, 7, 8}), value({11, 12, 13, 14, 15, 60, 1}),
                                      value({3, 20, 21, 22, 23, 24, 9})},
                                     q("Reihe Nr. 2 ist keine gültige Ziehung (Zahl 60 liegt nicht in 0..49) "
                                       "und wird in den Häufigkeiten nicht gezählt.")},
                      UnreadableRows{"LetterAndNegativeNumber",
                                     {value({1, 2, 4, 5, 6, 7, 8}).replace(3, 2, q(" x")),
                                      value({3, 20, 21, 22, 23, 24, 9}),
                                      q("-1 12 13 14 15 16  1 ") + q("   0").repeated(9)},
                                     q("Reihe Nr. 1 ist keine gültige Ziehung ('x' ist kein gültiger Integerwert) "
                                       "und wird in den Häufigkeiten nicht gezählt.\r\nNicht gezählt: 2 Reihen.")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ArchiveWindowTest, ChartScalesAndMarksThreeDigitCounts)
{
    // 250 lines: 1, 4, 5, 6 and the Superzahl 0 in every one; 2 in 100, 3 in 99.
    QStringList rows;
    // The first 100 rows hold a 2, the others an 8; the first 99 hold a 3, the others a 9. So the
    // counts of 2 and 3 lie on either side of the step to three digits, and each row still has six
    // different numbers.
    for (int i = 0; i < 250; ++i)
        rows << fileRow(QStringLiteral("01.01.2026-20:%1:%2")
                            .arg(i / 60, 2, 10, QLatin1Char('0'))
                            .arg(i % 60, 2, 10, QLatin1Char('0')),
                        value({1, i < 100 ? 2 : 8, i < 99 ? 3 : 9, 4, 5, 6, 0}));
    loadRows(rows);

    // Spread 249: 249 div 2 = 124 is too high, 249 div 4 = 62 fits.
    EXPECT_EQ(win()->cntLabels[1]->top(), 24 + 62);
    // The panel grows with its longest bar: 62 + 24 + 13 + 10 = 109 pixels.
    EXPECT_EQ(win()->GezStatisticPanel->height(), 62 + 24 + 13 + 10);
    // A bar is the count less one, divided by the scale of 4: for 100 it is 99 div 4 = 24, which
    // puts the label at 48.
    EXPECT_EQ(win()->cntLabels[2]->top(), 24 + 99 / 4);
    // The 7 never occurs, so its bar is 0 - 1 = -1. Undivided this lifts the label to 23, as in
    // ChartOfOneLine; divided by 4 it is cut to 0, and the label stands on the base line.
    EXPECT_EQ(win()->cntLabels[7]->top(), 24) << "-1 div 4 is 0";
    EXPECT_EQ(win()->cntLabels[1]->caption(), q("x"));
    // From 100 on the label shows an x and the figure moves to the hint; 99 is the largest count
    // still written out.
    EXPECT_EQ(win()->cntLabels[2]->caption(), q("x"));
    EXPECT_EQ(win()->cntLabels[2]->hint(), q("2: 100"));
    EXPECT_EQ(win()->cntLabels[3]->caption(), q("99"));
    EXPECT_EQ(win()->cntLabels[0]->hint(), q("0: 250"));
    // The list gives the taller chart its room.
    EXPECT_EQ(win()->GezStatisticPanel->bottom() + 40, win()->height());
}

TEST_F(ArchiveWindowTest, EmptyListLeavesThePanelAndPutsTheLabelsAtTheTop)
{
    loadRows({});
    // The height is not computed from counts here; without lines the panel keeps its 50 pixels.
    EXPECT_EQ(win()->GezStatisticPanel->height(), 50);
    for (int x = 0; x <= 49; ++x) {
        EXPECT_EQ(win()->cntLabels[x]->top(), 0);
        EXPECT_EQ(win()->cntLabels[x]->caption(), q("0"));
    }
    EXPECT_EQ(st().statFlash, 0) << "nothing to highlight";
    // A click on the label starts no highlight either, since there is nothing to count.
    win()->gezLabel1MouseUp();
    EXPECT_EQ(win()->gezLabel1->color(), lotto::color::gray);
}

TEST_F(ArchiveWindowTest, ChartIsPaintedAndHighlightedForFiveCycles)
{
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}});
    // Uses up one of the five cycles that the load started, so the 5 below must come from the
    // click.
    finishCycle();
    win()->gezLabel1->mouseUp(ui::MouseButton::Left, 0, 5, 5);
    EXPECT_EQ(st().statFlash, 5);
    EXPECT_EQ(win()->gezLabel1->color(), lotto::color::white);

    finishCycle();
    const QRect panel = win()->GezStatisticPanel->absoluteRect();
    // A point close to the panel's lower edge, clear of the count labels, so that its pixel shows
    // the panel's own colour.
    const QPoint background(panel.left() + 20, panel.bottom() - 4);
    QImage img = win()->grabClient();
    EXPECT_EQ(img.pixelColor(background), QColor(255, 255, 255));
    const QRect counted = win()->cntLabels[17]->absoluteRect();
    EXPECT_EQ(counted.top(), panel.top() + 24);
    EXPECT_EQ(img.pixelColor(counted.topLeft() + QPoint(1, 1)), QColor(0, 255, 255)) << "aqua count label";
    EXPECT_EQ(win()->cntLabels[18]->absoluteRect().top(), panel.top() + 23);

    // Together with the cycle above these make five since the click, which brings statFlash from 5
    // to 0 and the colours back to normal.
    cycles(4);
    EXPECT_EQ(st().statFlash, 0);
    img = win()->grabClient();
    EXPECT_EQ(img.pixelColor(background), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(win()->gezLabel1->color(), lotto::color::gray);
}

// --- the replay -------------------------------------------------------------------------

class ReplayTest : public ArchiveWindowTest {
protected:
    // Presses the replay button and runs cycles until the button offers something else,
    // recording every caption it shows on the way.
    void press()
    {
        // Checks first, so that a test which presses too early fails with the caption shown at
        // that moment and not somewhere later.
        ASSERT_TRUE(win()->replaybtn->enabled()) << win()->replaybtn->caption().toStdString();
        win()->replaybtn->simulateClick();
    }
    bool runUntilCaption(const QString &caption)
    {
        // Notes a caption when it differs from the last one noted, so the list holds the changes
        // and not one entry for each cycle. The caption alone does not end the wait: the button
        // must also be enabled, because press() insists on it.
        return cyclesUntil([&] {
            const QString c = win()->replaybtn->caption();
            if (captions.isEmpty() || captions.back() != c)
                captions << c;
            return c == caption && win()->replaybtn->enabled();
        });
    }
    QStringList captions;
};

TEST_F(ReplayTest, LinesThreeAndSevenOneAfterTheOther)
{
    std::vector<std::vector<int>> drawings;
    for (int i = 1; i <= 8; ++i)
        drawings.push_back({i, i + 10, i + 20, i + 30, i + 40, 49 - i, i % 10});
    loadDrawings(drawings);
    // Indices 2 and 6 are the lines that the captions call 3 and 7.
    select({2, 6});

    // The first press starts the replay and enters no number. The button is off until the first
    // line is ready to be played.
    press();
    EXPECT_EQ(st().replayState, 1);
    EXPECT_FALSE(win()->replaybtn->enabled());
    ASSERT_TRUE(runUntilCaption(q("Reihe Nr. 3 abspielen")));
    EXPECT_FALSE(box()->enabled()) << "the selection is frozen";
    EXPECT_TRUE(st().archivReplay);
    EXPECT_EQ(win()->rowEdit->text(), box()->itemText(2));
    EXPECT_EQ(st().gzend, 0) << "nothing is entered before the press";

    press();
    ASSERT_TRUE(runUntilCaption(q("Reihe Nr. 7 abspielen")));
    EXPECT_EQ(drawn(), (std::vector<int>{3, 13, 23, 33, 43, 46, 3}));
    EXPECT_EQ(st().gzix, 7);
    EXPECT_EQ(box()->itemIndex(), 2);

    press();
    // Goes on in single ticks, because the state between the reset and the entry of the numbers
    // would be over after whole cycles. The limit of 40 ends the loop if replayPending is never
    // set.
    for (int i = 0; i < 40 && !st().replayPending; ++i)
        tick();
    ASSERT_TRUE(st().replayPending);
    EXPECT_EQ(st().gezogen[1], -1) << "the main window is reset before line 7 is entered";
    EXPECT_EQ(st().redo, 100);
    EXPECT_EQ(st().gzend, 7);
    EXPECT_EQ(st().eingabe[6], 42);
    ASSERT_TRUE(runUntilCaption(q("Reihen-Replay beenden!")));
    EXPECT_EQ(drawn(), (std::vector<int>{7, 17, 27, 37, 47, 42, 7}));
    EXPECT_FALSE(st().replayPending);

    press();
    // State 4 is the way out: within three cycles it must lead back to 0, where the list is free
    // again and nothing is selected.
    EXPECT_EQ(st().replayState, 4);
    ASSERT_TRUE(cyclesUntil([&] { return st().replayState == 0; }, 3));
    // The return to the first caption is not in the list, because the last wait goes through
    // cyclesUntil, which notes nothing.
    EXPECT_EQ(captions, (QStringList{q("Reihe(n) abspielen"), q("Reihe Nr. 3 abspielen"), q("Reihe Nr. 7 abspielen"),
                                     q("Reihen-Replay beenden!")}));
    EXPECT_EQ(win()->replaybtn->caption(), q("Reihe(n) abspielen"));
    EXPECT_FALSE(win()->replaybtn->enabled());
    EXPECT_EQ(box()->selCount(), 0);
    EXPECT_TRUE(box()->enabled());
    EXPECT_TRUE(win()->rowEdit->text().isEmpty());
    EXPECT_FALSE(st().archivReplay);
    EXPECT_EQ(drawn(), std::vector<int>(7, -1)) << "the end resets the main window";
    EXPECT_EQ(wd().zahlPanel[47]->color(), lotto::color::lime);
}

TEST_F(ReplayTest, ReplayedDrawingGivesTheArchivedCounts)
{
    loadRows({});
    draw({1, 2, 3, 4, 9, 10, 7});
    dialogs.answers = {ui::Yes};
    win()->SaveZiehungClick();
    ASSERT_EQ(box()->count(), 1);
    // Columns 42 and on are the nine counts as they were when the drawing was taken over.
    const QString archived = box()->itemText(0).mid(42);
    main()->resetbtn->simulateClick();
    draw({});
    // A second drawing taken over leaves gzix 0, but its marks are still in the windows.
    draw({20, 21, 22, 23, 24, 25, 7});
    dialogs.answers = {ui::Yes};
    win()->SaveZiehungClick();
    ASSERT_EQ(st().gzix, 0);
    // The second drawing must have other counts than the first. Otherwise marks left over from it
    // could not be seen in the comparison below.
    ASSERT_NE(box()->itemText(1).mid(42), archived);
    select({0});

    press();
    ASSERT_TRUE(runUntilCaption(q("Reihe Nr. 1 abspielen")));
    press();
    ASSERT_TRUE(runUntilCaption(q("Reihen-Replay beenden!")));

    QString counts;
    for (int k = 9; k >= 1; --k)
        counts += wd().gwklPanel[k]->caption().rightJustified(4, QLatin1Char(' '));
    EXPECT_EQ(counts, archived);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 3, 4, 9, 10, 7}));
    EXPECT_EQ(wd().zahlPanel[20]->color(), lotto::color::lime) << "the drawing taken over was reset first";
}

TEST_F(ReplayTest, ALineThatIsNoDrawingIsPassedOver)
{
    loadDrawings({{1, 2, 3, 4, 5, 6, 7}, {11, 12, 13, 14, 15, 16, 1}});
    // Seven numbers, but the 1 appears twice: the line can be read and is still no drawing.
    box()->setItemText(0, box()->itemText(0).left(20) + q("1 1 2 3 4 5 6"));
    select({0, 1});

    press();
    ASSERT_TRUE(runUntilCaption(q("Reihe Nr. 1 abspielen")));
    press();
    ASSERT_TRUE(runUntilCaption(q("Reihe Nr. 2 abspielen")));
    EXPECT_EQ(st().gzend, 0) << "nothing was entered for line 1";
    EXPECT_TRUE(messages().contains(q("readRow: ERROR 4")));
    press();
    ASSERT_TRUE(runUntilCaption(q("Reihen-Replay beenden!")));
    EXPECT_EQ(drawn(), (std::vector<int>{11, 12, 13, 14, 15, 16, 1}));
}

struct BadLine {
    const char *name;
    // Must be exactly 20 characters long, as it replaces columns 20 to 39 of the line; the two
    // closing blanks of the block and the counts follow from column 40.
    const char *numbers; // the row text the line was edited into
    const char *reason;
};

class ReplayBadLineTest : public ReplayTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ReplayBadLineTest, ALineThatIsNoRowIsNamedAndPassedOver)
{
    // The middle line is the one to be spoiled, so the test sees both what happens to the drawing
    // before it and whether the line after it still plays.
    loadDrawings({{1, 2, 3, 4, 5, 6, 7}, {11, 12, 13, 14, 15, 16, 1}, {21, 22, 23, 24, 25, 26, 2}});
    box()->setItemText(1, box()->itemText(1).left(20) + q(GetParam().numbers) + box()->itemText(1).mid(40));
    select({0, 1, 2});

    press();
    ASSERT_TRUE(runUntilCaption(q("Reihe Nr. 1 abspielen")));
    press();
    ASSERT_TRUE(runUntilCaption(q("Reihe Nr. 2 abspielen")));
    dialogs.clear();
    press();
    ASSERT_TRUE(runUntilCaption(q("Reihe Nr. 3 abspielen")));
    EXPECT_EQ(messages(), QStringList{q("Reihe Nr. 2 ist keine gültige Ziehung (") + q(GetParam().reason)
                                      + q(") und wird übersprungen.")});
    // A line that is passed over must not reset the main window; the reset belongs to a line that
    // is really entered.
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "the drawing of line 1 stays";
    press();
    ASSERT_TRUE(runUntilCaption(q("Reihen-Replay beenden!")));
    EXPECT_EQ(drawn(), (std::vector<int>{21, 22, 23, 24, 25, 26, 2}));
    EXPECT_EQ(messages().size(), 1);
}

// The reason in brackets differs: text that is no number, or a number outside 0 to 49. The
// Superzahl is held to the same range as the other six.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReplayBadLineTest,
    ::testing::Values(BadLine{"Letter", "11 12 x  14 15 16  1", "'x' ist kein gültiger Integerwert"},
                      BadLine{"AboveFortyNine", "11 12 13 14 15 60  1", "Zahl 60 liegt nicht in 0..49"},
                      BadLine{"SuperzahlAboveFortyNine", "11 12 13 14 15 16 77", "Zahl 77 liegt nicht in 0..49"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReplayTest, ARejectedLineIsNamedToo)
{
    loadDrawings({{1, 1, 2, 3, 4, 5, 6}, {11, 12, 13, 14, 15, 16, 1}});
    select({0, 1});
    // The load has already read the bad row for the chart, so its messages are dropped before the
    // replay.
    dialogs.clear();

    press();
    ASSERT_TRUE(runUntilCaption(q("Reihe Nr. 1 abspielen")));
    press();
    ASSERT_TRUE(runUntilCaption(q("Reihe Nr. 2 abspielen")));
    // readRow reports the double number itself, so the closing message carries no reason in
    // brackets, unlike those in ReplayBadLineTest.
    EXPECT_EQ(messages(), (QStringList{q("readRow: ERROR 4"), q("readRow: not OK"),
                                       q("Reihe Nr. 1 ist keine gültige Ziehung und wird übersprungen.")}));
}

// --- the menu ---------------------------------------------------------------------------

TEST_F(ArchiveWindowTest, ShowingTheWindowWhileVisibleDoesNothing)
{
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}});
    main()->Archivaufschalten1->trigger();
    EXPECT_EQ(arch().archivChanges, 1) << "a load counts its lines";
    // The file on disk loses its row behind the program's back. If the menu item read it again,
    // the list would be empty.
    writeArchive({});

    main()->Archivaufschalten1->trigger();

    EXPECT_EQ(box()->count(), 1);
    EXPECT_EQ(arch().archivChanges, 1);
}

TEST_F(ArchiveWindowTest, ShowingTheWindowStartsTheCountAfresh)
{
    writeArchive({fileRow(stampOfDay(1), value({3, 12, 17, 25, 38, 49, 5}))});
    // Seven made-up changes. The load that comes with showing the window must end at 1 for its one
    // line and not at 8.
    arch().archivChanges = 7;
    main()->Archivaufschalten1->trigger();
    EXPECT_TRUE(win()->isVisible());
    EXPECT_EQ(arch().archivChanges, 1);
}

TEST_F(ArchiveWindowTest, LoadFromCancelledLoadsNothing)
{
    // No file answer is prepared, so the dialog ends as cancelled.
    main()->Archivladenvon1->trigger();
    ASSERT_EQ(dialogs.log.size(), 1u);
    const auto &r = dialogs.log[0];
    EXPECT_EQ(r.kind, ui::ScriptedDialogs::Record::OpenFile);
    EXPECT_EQ(r.file.title, q("Tippreihen-Archiv-File von extern laden"));
    EXPECT_EQ(r.file.filter, q(".arch-Dateien (*.arch)|*.arch"));
    EXPECT_EQ(r.file.initialDir, st().rundir);
    EXPECT_TRUE(r.file.fileName.isEmpty());
    EXPECT_FALSE(win()->isVisible());
    EXPECT_EQ(box()->count(), 0);
}

TEST_F(ArchiveWindowTest, LoadFromAnotherFileKeepsTheArchiveFileName)
{
    const QString other = path(q("anderes.arch"));
    // Written without a section header, so that a rewrite by the load can be seen in the first
    // line.
    writeFile(q("anderes.arch"), {fileRow(stampOfDay(1), value({3, 12, 17, 25, 38, 49, 5}))});
    const QString archivfile = st().archivfile;
    dialogs.fileAnswers = {other};

    main()->Archivladenvon1->trigger();

    EXPECT_TRUE(win()->isVisible());
    EXPECT_EQ(box()->count(), 1);
    EXPECT_EQ(win()->caption(), q("Tippreihen-Archiv, File = ") + other);
    // The caption names the other file, but st().archivfile stays as it was, so a plain save still
    // goes to the program's own archive.
    EXPECT_EQ(st().archivfile, archivfile);
    EXPECT_EQ(readLines(other).first(), q("[archiv1]")) << "the load normalises the file";
}

struct MissingFileCase {
    const char *name;
    ui::Button answer;
    // Whether a file dialog follows the question. It has no prepared answer, so Yes ends without a
    // loaded archive as well.
    bool openDialog;
    bool created;
};

class MissingArchiveTest : public ArchiveWindowTest, public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingArchiveTest, TheQuestionOffersAnotherFileAnEmptyOneOrNothing)
{
    const MissingFileCase &c = GetParam();
    dialogs.answers = {c.answer};

    // No archive file was written for this test, which is what brings up the question.
    main()->Archivladen1->trigger();

    ASSERT_GE(dialogs.log.size(), 1u);
    const QString f = st().archivfile;
    EXPECT_EQ(dialogs.log[0].text, q("Archiv-Quellfile ") + f
                                       + q(" nicht vorhanden!\r\nJA:    Anderes File suchen\r\n"
                                           "NEIN:  Leeres  File ")
                                       + f + q(" nehmen\r\nAbbruch: Aktion beenden"));
    EXPECT_EQ(dialogs.log[0].buttons, ui::Yes | ui::No | ui::Cancel);
    EXPECT_EQ(dialogs.log.size() == 2 && dialogs.log[1].kind == ui::ScriptedDialogs::Record::OpenFile, c.openDialog);
    EXPECT_EQ(QFileInfo::exists(f), c.created);
    EXPECT_EQ(win()->isVisible(), c.created);
    if (c.created) {
        // No creates the file right away with its first section, and the window opens on an empty
        // list.
        EXPECT_EQ(readLines(f), QStringList{q("[archiv1]")});
        EXPECT_EQ(box()->count(), 0);
        EXPECT_EQ(arch().archSections, QStringList{q("archiv1")});
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingArchiveTest,
                         ::testing::Values(MissingFileCase{"Yes", ui::Yes, true, false},
                                           MissingFileCase{"No", ui::No, false, true},
                                           MissingFileCase{"Cancel", ui::Cancel, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ArchiveWindowTest, AnEmptyFileThatCannotBeCreatedIsReported)
{
    // The folder does not exist, so the empty file can't be created there. The log then holds the
    // question and the error, and the window stays hidden.
    st().archivfile = path(q("fehlt/tessaro.arch"));
    dialogs.answers = {ui::No};

    main()->Archivladen1->trigger();

    ASSERT_EQ(dialogs.log.size(), 2u);
    EXPECT_EQ(dialogs.log[1].kind, ui::ScriptedDialogs::Record::RuntimeError);
    EXPECT_FALSE(win()->isVisible());
}

TEST_F(ArchiveWindowTest, SaveNeedsTheArchiveFile)
{
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}});
    // The file disappears after the load. The save must report that and not create a new file, and
    // the changes still count as unsaved.
    QFile::remove(st().archivfile);

    main()->Archivspeichern1->trigger();

    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text, q("Archiv-Quellfile ") + st().archivfile + q(" nicht vorhanden!"));
    EXPECT_EQ(dialogs.log[0].buttons, ui::Ok);
    EXPECT_FALSE(QFileInfo::exists(st().archivfile));
    EXPECT_EQ(arch().archivChanges, 1);
}

TEST_F(ArchiveWindowTest, SaveUnderTakesTheNameAsTyped)
{
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}});
    // A name without an extension, to see that ".arch" is not appended.
    const QString target = path(q("kopie"));
    dialogs.fileAnswers = {target};

    main()->Archivspeichernunter1->trigger();

    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].kind, ui::ScriptedDialogs::Record::SaveFile);
    EXPECT_EQ(dialogs.log[0].file.title, q("Tippreihen-Archiv extern speichern"));
    EXPECT_EQ(dialogs.log[0].file.filter, q(".arch-Dateien|*.arch"));
    EXPECT_EQ(dialogs.log[0].file.initialDir, st().rundir);
    EXPECT_EQ(readLines(target),
              (QStringList{q("[archiv1]"), fileRow(stampOfDay(1), value({3, 12, 17, 25, 38, 49, 5}))}));
    // Saving under another name also clears the count of changes.
    EXPECT_EQ(arch().archivChanges, 0);
}

TEST_F(ArchiveWindowTest, ExitSaveAllWithoutChangesWritesOnlyTheConfiguration)
{
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}});
    main()->Archivspeichern1->trigger();
    ASSERT_EQ(arch().archivChanges, 0);
    writeArchive({}); // the next write would bring the row back
    // The section is not there yet, so finding it after the exit proves that the configuration was
    // written.
    ASSERT_FALSE(readLines(st().inifile).contains(q("[show]")));

    main()->ExitSaveAll->trigger();

    // The list still holds a row that the file has lost. If the exit had written the archive, the
    // row would be back.
    EXPECT_EQ(readLines(st().archivfile), QStringList{q("[archiv1]")});
    EXPECT_TRUE(readLines(st().inifile).contains(q("[show]")));
    EXPECT_TRUE(ui::terminateRequested());
}

TEST_F(ArchiveWindowTest, ExitSaveAllTakesTheDrawingOverAndSavesTheArchive)
{
    loadRows({});
    draw({9, 8, 7, 6, 5, 4, 3});
    // Answers the question of the take-over, which the exit puts before it saves because a
    // complete drawing is waiting.
    dialogs.answers = {ui::Yes};

    main()->ExitSaveAll->trigger();

    const QStringList file = readLines(st().archivfile);
    ASSERT_EQ(file.size(), 2);
    EXPECT_TRUE(file[1].startsWith(q("save-")));
    // Column 25 is where the value starts in a file row: "save-" has 5 characters, the stamp 19,
    // "=" one.
    EXPECT_EQ(file[1].mid(25, 22), q(" 9  8  7  6  5  4  3  "));
    EXPECT_EQ(arch().archivChanges, 0);
    EXPECT_TRUE(ui::terminateRequested());
}

TEST_F(ArchiveWindowTest, ExitSaveAllIsOfferedOnlyWithTheWindowShown)
{
    // The handler that runs when the File menu opens; it brings the item into line with the
    // window.
    main()->File1Click();
    EXPECT_FALSE(main()->ExitSaveAll->visible());
    loadRows({});
    main()->File1Click();
    EXPECT_TRUE(main()->ExitSaveAll->visible());
    win()->close();
    EXPECT_FALSE(win()->isVisible());
    EXPECT_FALSE(ui::terminateRequested()) << "closing the archive window only hides it";
    main()->File1Click();
    EXPECT_FALSE(main()->ExitSaveAll->visible());
}

// The menu opened by the mouse or by the keyboard, with the scheduler running meanwhile:
// the item shows exactly while the archive window does.
TEST_F(ArchiveWindowTest, ExitSaveAllStaysHiddenInTheOpenMenuWithTheWindowHidden)
{
    QMenu *menu = main()->mainMenu()->menuOf(main()->File1);
    ASSERT_NE(menu, nullptr);
    QMenuBar *bar = main()->mainMenu()->bar()->lineOf(menu);
    ASSERT_NE(bar, nullptr);
    const struct {
        const char *how;
        std::function<void()> open;
    } ways[] = {
        {"mouse", [&] { menu->popup(main()->mapToGlobal(QPoint(0, 0))); }},
        {"keyboard", [&] { bar->setActiveAction(menu->menuAction()); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        // Starts hidden, then shown, then hidden again. Ending hidden also gives the second way of
        // opening the same start as the first.
        for (bool shown : {false, true, false}) { // the last one: closed by its close button
            if (shown)
                loadRows({});
            else if (win()->isVisible())
                win()->close();
            ASSERT_EQ(win()->isVisible(), shown);
            cycles(1); // the scheduler sets the item to archivOn
            way.open();
            ASSERT_TRUE(menu->isVisible());
            EXPECT_EQ(main()->ExitSaveAll->visible(), shown) << "on opening";
            // The scheduler goes on while the menu is open and sets the item again, so it has to
            // come to the same result as the opening did.
            cycles(2);
            EXPECT_EQ(main()->ExitSaveAll->visible(), shown) << "while the menu is open";
            // Closes the menu for both ways: hide() for the popped-up one, and no active action
            // for the bar, so that the next opening is a real one.
            menu->hide();
            bar->setActiveAction(nullptr);
        }
    }
}

// --- nothing lost -----------------------------------------------------------------------

struct WriteFaultCase {
    const char *name;
    enum Command { Show, Save, SaveUnder, ExitSaveAll } command;
};

void PrintTo(const WriteFaultCase &c, std::ostream *os) { *os << c.name; }

class ArchiveWriteFaultTest : public ArchiveWindowTest, public ::testing::WithParamInterface<WriteFaultCase> {};

TEST_P(ArchiveWriteFaultTest, AFailedWriteKeepsTheFileAndShowsTheError)
{
    const WriteFaultCase &c = GetParam();
    QStringList rows;
    for (int d = 1; d <= 20; ++d)
        rows << fileRow(stampOfDay(d), value({1, 2, 3, 4, 5, 6 + d, d % 10}));
    QString target = path(q("tessaro.arch"));
    if (c.command == WriteFaultCase::Show) {
        // A blank line puts the file out of normal form: showing it rewrites the file.
        writeFile(q("tessaro.arch"), QStringList{q("[archiv1]"), q("")} + rows);
    } else {
        // Loading and deleting a line leaves unsaved changes and a list that differs from the
        // file, so a write that got through would show in the bytes.
        loadRows(rows);
        select({0});
        win()->ClearbtnMouseUp();
    }
    if (c.command == WriteFaultCase::SaveUnder) {
        target = path(q("kopie.arch"));
        // The target already exists with all 20 rows, because the point is that the old contents
        // survive.
        writeFile(q("kopie.arch"), QStringList{q("[archiv1]")} + rows);
        dialogs.fileAnswers = {target};
    }
    const QByteArray before = testfiles::readBytes(target);
    const QByteArray config = testfiles::readBytes(st().inifile);
    const int changes = arch().archivChanges;
    dialogs.clear();
    // Set up after the files are in place, so that the earlier writes succeed. It fails the flush
    // for this target and ends with the test.
    testfiles::ScopedWriteFault fault(ui::WriteStep::Flush, target);

    switch (c.command) {
    case WriteFaultCase::Show:
        main()->Archivaufschalten1->trigger();
        break;
    case WriteFaultCase::Save:
        main()->Archivspeichern1->trigger();
        break;
    case WriteFaultCase::SaveUnder:
        main()->Archivspeichernunter1->trigger();
        break;
    case WriteFaultCase::ExitSaveAll:
        main()->ExitSaveAll->trigger();
        break;
    }

    // Exactly one failed write: the command gives up and does not try again.
    EXPECT_EQ(fault.failures(), 1);
    EXPECT_EQ(testfiles::readBytes(target), before);
    ASSERT_FALSE(dialogs.log.empty());
    if (c.command == WriteFaultCase::Show) {
        // Seeing the drawings needs no write: they show, with one message that says why
        // they cannot be saved.
        ASSERT_EQ(dialogs.log.size(), 1u);
        EXPECT_EQ(dialogs.log[0].kind, ui::ScriptedDialogs::Record::Message);
        EXPECT_EQ(dialogs.log[0].type, ui::MsgType::Warning);
        EXPECT_TRUE(dialogs.log[0].text.startsWith(q("Das Archiv-File ") + st().archivfile
                                                   + q(" kann nicht geschrieben werden (E/A-Fehler 101).\r\n")))
            << dialogs.log[0].text.toStdString();
        EXPECT_TRUE(dialogs.log[0].text.contains(q("nur zum Ansehen geladen")));
        EXPECT_TRUE(win()->isVisible());
        EXPECT_EQ(box()->count(), 20);
        // The list can't be written back, and the program keeps that in mind for later saves.
        EXPECT_TRUE(arch().readOnly);
    } else {
        // The last entry is what counts; a command may have put something in the log before it.
        EXPECT_EQ(dialogs.log.back().kind, ui::ScriptedDialogs::Record::RuntimeError);
        EXPECT_EQ(dialogs.log.back().text,
                  q("E/A-Fehler 101\r\nDie Datei ") + target
                      + q(" konnte nicht geschrieben werden; die bisherige Datei bleibt unverändert."));
        EXPECT_EQ(arch().archivChanges, changes) << "the changes are still unsaved";
        EXPECT_EQ(box()->count(), 19);
    }
    // Matters most for ExitSaveAll: the archive is written before the program ends, so a failure
    // there stops the exit, and the configuration is not written either.
    EXPECT_FALSE(ui::terminateRequested());
    EXPECT_EQ(testfiles::readBytes(st().inifile), config);
}

INSTANTIATE_TEST_SUITE_P(Commands, ArchiveWriteFaultTest,
                         ::testing::Values(WriteFaultCase{"show", WriteFaultCase::Show},
                                           WriteFaultCase{"save", WriteFaultCase::Save},
                                           WriteFaultCase{"save_under", WriteFaultCase::SaveUnder},
                                           WriteFaultCase{"exit_save_all", WriteFaultCase::ExitSaveAll}),
                         [](const auto &info) { return std::string(info.param.name); });

struct FirstSaveCase {
    const char *name;
    bool under; // "Archiv speichern unter" rather than "Archiv in Archiv-File speichern"
};

void PrintTo(const FirstSaveCase &c, std::ostream *os) { *os << c.name; }

class FirstSaveTest : public ArchiveWindowTest, public ::testing::WithParamInterface<FirstSaveCase> {};

// Before any load the list is empty; the save loads the archive first instead of wiping it.
TEST_P(FirstSaveTest, SavingBeforeAnyLoadKeepsEveryDrawing)
{
    writeArchive({fileRow(stampOfDay(1), value({3, 12, 17, 25, 38, 49, 5})),
                  fileRow(stampOfDay(2), value({11, 19, 23, 30, 41, 46, 0})),
                  fileRow(stampOfDay(3), value({1, 2, 3, 4, 5, 6, 7}))});
    // Taken from a file in normal form, so the load has nothing to tidy and the lines can be
    // compared directly.
    const QStringList archive = readLines(st().archivfile);
    const QString target = GetParam().under ? path(q("kopie.arch")) : st().archivfile;
    // Used by the save under another name alone; the plain save opens no file dialog.
    dialogs.fileAnswers = {target};

    (GetParam().under ? main()->Archivspeichernunter1 : main()->Archivspeichern1)->trigger();

    EXPECT_EQ(readLines(st().archivfile), archive);
    EXPECT_EQ(readLines(target), archive);
    EXPECT_TRUE(win()->isVisible());
    EXPECT_EQ(box()->count(), 3);
    // The load inside the save counted three changes, and the save that followed set them back to
    // 0.
    EXPECT_EQ(arch().archivChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, FirstSaveTest,
                         ::testing::Values(FirstSaveCase{"save", false}, FirstSaveCase{"save_under", true}),
                         [](const auto &info) { return std::string(info.param.name); });

class ArchiveLockTest : public ArchiveWindowTest {
protected:
    // The lock lies next to the archive and has its name with ".lock" added. The tests use the
    // path to hold the lock, to forge an old one and to look for it.
    QString lockFile() const { return path(q("tessaro.arch.lock")); }
    QString inUseText() const
    {
        return q("Archiv-File ") + st().archivfile + q(" wird von einem anderen Kugelkontor benutzt!\r\n")
               + q("Das Archiv kann hier geladen und angesehen, aber nicht gespeichert werden.");
    }
};

TEST_F(ArchiveLockTest, ASecondKugelkontorShowsTheArchiveButWritesNothing)
{
    QLockFile other(lockFile()); // the first Kugelkontor in this folder
    // Waits no time at all: the lock is free here, and a failure would make the rest of the test
    // meaningless.
    ASSERT_TRUE(other.tryLock(0));
    // The blank line between the rows would make a normal load rewrite the file. Unchanged bytes
    // therefore show that nothing was written, not just that the result was the same.
    writeFile(q("tessaro.arch"), {q("[archiv1]"), fileRow(stampOfDay(1), value({3, 12, 17, 25, 38, 49, 5})), q(""),
                                  fileRow(stampOfDay(2), value({11, 19, 23, 30, 41, 46, 0}))});
    const QByteArray before = testfiles::readBytes(st().archivfile);

    main()->Archivaufschalten1->trigger();

    EXPECT_TRUE(win()->isVisible());
    EXPECT_EQ(box()->count(), 2);
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text, inUseText());
    EXPECT_EQ(dialogs.log[0].type, ui::MsgType::Warning);
    EXPECT_EQ(dialogs.log[0].buttons, ui::Ok);
    EXPECT_EQ(testfiles::readBytes(st().archivfile), before) << "no normalising rewrite";

    main()->Archivladen1->trigger();
    EXPECT_EQ(dialogs.log.size(), 1u) << "a load says it once";
    // Deleting a line gives the save something to write. Without a change, ExitSaveAll would leave
    // the archive alone and could end the program.
    select({0});
    win()->ClearbtnMouseUp();
    main()->Archivspeichern1->trigger();
    EXPECT_EQ(dialogs.log.size(), 2u) << "a save the user asks for says each time that it did not happen";
    main()->ExitSaveAll->trigger();
    ASSERT_EQ(dialogs.log.size(), 3u);
    EXPECT_EQ(dialogs.log[2].text, inUseText());
    EXPECT_FALSE(ui::terminateRequested()) << "the unsaved drawings are not lost by the exit";

    EXPECT_EQ(testfiles::readBytes(st().archivfile), before);
}

TEST_F(ArchiveLockTest, ALockLeftByAnEndedProcessIsTakenOver)
{
    // The layout QLockFile uses: process number, application, host. The host has to be this
    // machine, since a process on another one can't be checked, and no process with so high a
    // number is expected to be running.
    testfiles::writeBytes(lockFile(), "99999999\nkugelkontor\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}});
    select({0});
    win()->ClearbtnMouseUp();

    main()->Archivspeichern1->trigger();

    EXPECT_TRUE(dialogs.log.empty()) << messages().join(q(" | ")).toStdString();
    EXPECT_EQ(readLines(st().archivfile), QStringList{q("[archiv1]")});
    QLockFile probe(lockFile());
    // A lock held by a running process is refused, even to a second QLockFile in that same
    // process.
    EXPECT_FALSE(probe.tryLock(0)) << "this Kugelkontor holds the lock now";
}

TEST_F(ArchiveLockTest, TheLockIsGivenUpAtTheEnd)
{
    loadDrawings({{3, 12, 17, 25, 38, 49, 5}});
    // The load takes the lock and keeps it. Without this check the test would pass even if no lock
    // had been made.
    ASSERT_TRUE(QFileInfo::exists(lockFile()));

    main()->ExitNoSave->trigger();

    EXPECT_TRUE(ui::terminateRequested());
    EXPECT_FALSE(QFileInfo::exists(lockFile()));
}

// --- where it opens ---------------------------------------------------------------------

struct OpenPlaceCase {
    const char *name;
    QPoint saved;  // svposx, svposy (0, 0: none)
    QPoint expect; // where its frame stands; (-1, -1): in the free area
};

std::ostream &operator<<(std::ostream &os, const OpenPlaceCase &c) { return os << c.name; }

class ArchiveOpensTest : public ArchiveWindowTest, public ::testing::WithParamInterface<OpenPlaceCase> {};

// Without a place of its own the window opens off the main window's number grid and
// drawn-number row, inside the screen; a saved place is kept, unless the window would lie
// wholly off the screen.
TEST_P(ArchiveOpensTest, AtItsSavedPlaceOrOffTheGrid)
{
    const OpenPlaceCase &c = GetParam();
    main()->show(); // framed, as in the program
    settle();
    // Set before the load, because the window looks up its place when it opens.
    st().svposx = c.saved.x();
    st().svposy = c.saved.y();
    loadRows({});
    const QRect frame = win()->frameGeometry();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (c.expect == QPoint(-1, -1)) {
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        // The united rectangle is the smallest one around both panels, so the space between them
        // has to stay free as well.
        const QRect kept = main()->screenRectOf(*main()->gezpanel).united(main()->screenRectOf(*main()->showgezpanel));
        EXPECT_FALSE(frame.intersects(kept)) << frame.x() << "," << frame.y();
    } else {
        EXPECT_EQ(frame.topLeft(), c.expect);
    }
}

// At -300 a window at least 661 wide still reaches 361 pixels into the screen, so its place is
// kept. At -3000 nothing of it would show: x goes to 0, while the saved y of 40 stays.
INSTANTIATE_TEST_SUITE_P(Places, ArchiveOpensTest,
                         ::testing::Values(OpenPlaceCase{"NoPlace", {0, 0}, {-1, -1}},
                                           OpenPlaceCase{"SavedOverTheMainWindow", {120, 90}, {120, 90}},
                                           OpenPlaceCase{"SavedPartlyOffTheScreen", {-300, 60}, {-300, 60}},
                                           OpenPlaceCase{"SavedWhollyOffTheScreen", {-3000, 40}, {0, 40}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
