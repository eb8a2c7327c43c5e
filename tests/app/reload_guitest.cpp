// "Scheine neu einlesen" with a file the reader does not take: the boxes of the reader, then
// the program goes on with the old tickets, the drawing being entered and the archive.

#include "../archive/archive_fixture.h"

#include "archive/lottosav.h"
#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "ui/appcore.h"

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// The whole text of the note, with its CRLF, because the tests compare it with complete box texts.
// It closes a rejected reload, and the tests for a read that goes through, a requested end and the
// first start expect it to be absent.
const QString keptNote = q("Die Scheine wurden nicht neu eingelesen.\r\nDie bisherigen Scheine bleiben.");

QString wrongLine(const QString &value) { return q("wrong line \"") + value + q("\": EXIT"); }

// Starts each test from a state with something to lose: one archive entry counted as an unsaved
// change and a drawing of three numbers already evaluated. A test queues its answers and writes
// tessaro.src before it calls reload(), and compares picture() from before and after.
class ReloadTest : public ArchiveProgramTest {
protected:
    void SetUp() override
    {
        ArchiveProgramTest::SetUp();
        // An archive with one drawing taken over and not saved.
        writeFile(q("tessaro.arch"), {q("[archiv1]")});
        main()->Archivladen1->trigger();
        ASSERT_TRUE(win()->isVisible());
        draw({9, 8, 7, 6, 5, 4, 3});
        st().busy = false;
        win()->updateArchivControls();
        // The answer has to be queued before the click, since the scripted dialogs take it while
        // the click is being handled.
        dialogs.answers = {ui::Yes};
        win()->SaveZiehung->simulateClick();
        ASSERT_EQ(box()->count(), 1);
        ASSERT_EQ(arch().archivChanges, 1);
        // Without the reset the next numbers would join the seven just taken over, and gzix could
        // not be 3 below.
        main()->resetbtn->simulateClick();
        waitIdle();
        // A drawing half entered: three numbers evaluated.
        draw({1, 2, 3});
        ASSERT_EQ(st().gzix, 3);
        // Drops the boxes logged during the set-up, so that messages() holds the reload's boxes
        // alone.
        dialogs.clear();
    }

    // Adds to the drawing under way and does not reset it: draw({1, 2, 3}) followed by draw({4, 5,
    // 6, 7}) makes a full drawing of seven. It returns only once the clicked numbers are
    // evaluated.
    void draw(std::initializer_list<int> numbers)
    {
        for (int v : numbers)
            wd().zahlPanel[v]->click();
        waitIdle();
    }
    // settle() may return without a single tick when nothing is being built, as after a rejected
    // file; waitIdle() runs at least one whole cycle and also waits for the evaluation.
    void reload()
    {
        main()->ReloadSRCFile1->trigger();
        settle();
        waitIdle();
    }
    // Kinds 6 to 14 stand in the Lottvx array, kind 15 is a window of its own. The cast gives both
    // branches of the conditional a common type.
    SystemWindow *kindWin(int k) const { return k == 15 ? static_cast<SystemWindow *>(wd().Lottwx) : wd().Lottvx[k]; }

    // What the user sees and what the evaluation goes on from: the drawing, the tickets and
    // their rows, every count, the windows and the archive list.
    QStringList picture() const
    {
        const auto &s = st();
        QStringList out;
        // Joins get(lo) to get(hi), both ends included, into one line, so that a difference shows
        // up as a readable line of numbers.
        auto ints = [](auto get, int lo, int hi) {
            QStringList v;
            for (int i = lo; i <= hi; ++i)
                v << QString::number(get(i));
            return v.join(QLatin1Char(' '));
        };
        out << q("eingabe ") + ints([&](int i) { return s.eingabe[i]; }, 1, 7);
        out << q("gezogen ") + ints([&](int i) { return s.gezogen[i]; }, 1, 7);
        out << QStringLiteral("gzix %1 gzend %2 spielAnz %3 scheinAnz %4 scheinRow %5")
                   .arg(s.gzix)
                   .arg(s.gzend)
                   .arg(s.spielAnz)
                   .arg(s.scheinAnz)
                   .arg(s.scheinRow);
        // The sums run to class 12, while the panels and the counts per ticket below end at 11, so
        // a change in the twelfth shows only here and in kindGwkl.
        out << q("gwklSumme ") + ints([&](int c) { return s.ergebnis.gwklSumme[c]; }, 1, 12);
        for (int k = 6; k <= 15; ++k) {
            out << QStringLiteral("kind %1: count %2 present %3 inFile %4 gwkl ")
                           .arg(k)
                           .arg(s.kindCount[k])
                           .arg(s.kindPresent[k])
                           .arg(s.kindInFile[k])
                       + ints([&](int c) { return s.ergebnis.kindGwkl[c][k]; }, 1, 12);
            const SystemWindow *w = kindWin(k);
            out << QStringLiteral("window %1: rows %2 visible %3 ").arg(k).arg(w->reihenAnz()).arg(w->isVisible())
                       + w->caption();
        }
        for (int j = 1; j <= s.spielAnz; ++j)
            out << QStringLiteral("Spiele[%1] ").arg(j) + ints([&](int p) { return s.Spiele[j][p]; }, 1, 27);
        // Goes through every slot instead of stopping at scheinAnz, so a ticket left behind in a
        // later slot by a rejected read shows up too. Number 0 marks a free slot.
        for (int t = 1; t <= tickets::maxScheine; ++t) {
            const tickets::TScheindata &sc = s.Scheine[t];
            if (sc.nummer == 0)
                continue;
            QString line = QStringLiteral("Schein %1: %2 nr %3 typ %4 los %5 counts")
                               .arg(t)
                               .arg(sc.name)
                               .arg(sc.nummer)
                               .arg(sc.typ)
                               .arg(sc.losnummer);
            // One block of ten counts (kinds 6 to 15) for each of the 11 classes, 110 numbers per
            // ticket.
            for (int c = 1; c <= 11; ++c)
                line += QLatin1Char(' ') + ints([&](int k) { return s.ergebnis.gwklCount[t][c][k]; }, 6, 15);
            out << line;
        }
        out << q("title ") + main()->caption();
        // Ends at the first row without a widget. Hidden rows are passed over, as their captions
        // are not on view.
        for (int r = 1; r <= tickets::maxScheine && wd().scheinZeile[r]; ++r) {
            if (!wd().scheinZeile[r]->visible())
                continue;
            QString line = QStringLiteral("line %1: ").arg(r) + wd().scheinZeile[r]->caption() + q(" |");
            for (int c = 1; c <= 11; ++c)
                line += QLatin1Char(' ') + wd().gwklCell[r][c]->caption();
            out << line + q(" | ") + wd().losnrFeld[r]->caption() + q(" ") + wd().szFeld[r]->caption();
        }
        QStringList totals;
        for (int c = 1; c <= 11; ++c)
            totals << wd().gwklPanel[c]->caption();
        out << q("totals ") + totals.join(QLatin1Char(' '));
        QStringList shown;
        for (int i = 1; i <= 7; ++i)
            shown << wd().gezAnzeige[i]->caption();
        out << q("drawn ") + shown.join(QLatin1Char(' '));
        out << q("number colours ")
                   + ints([&](int v) { return static_cast<qint64>(wd().zahlPanel[v]->color()); }, 1, 49);
        out << QStringLiteral("archive changes %1").arg(arch().archivChanges);
        for (int i = 0; i < box()->count(); ++i)
            out << q("archive ") + box()->itemText(i);
        return out;
    }
};

// One answer is taken per box, in order. Boxes beyond the queued answers are logged as well: the
// first case queues four answers and expects five boxes, the closing note included.
struct RejectedCase {
    const char *name;
    QStringList file;
    std::deque<ui::Button> answers;
    // The boxes before the closing note; %1 stands for the ticket file.
    QStringList boxes;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const RejectedCase &c, std::ostream *os) { *os << c.name; }

// ReloadTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class RejectedReload : public ReloadTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(RejectedReload, KeepsTicketsDrawingAndArchive)
{
    const QStringList before = picture();
    ASSERT_NE(wd().gwklPanel[11]->caption(), q("0")) << "the half drawing has counts to lose";
    writeFile(q("tessaro.src"), GetParam().file);
    dialogs.answers = GetParam().answers;

    reload();

    QStringList expected;
    // The path is known only once the temporary folder exists. replace() leaves a text without %1
    // alone, where arg() would warn.
    for (const QString &box : GetParam().boxes)
        expected << QString(box).replace(q("%1"), st().srcfile);
    expected << keptNote;
    EXPECT_EQ(messages().join(q("\n")), expected.join(q("\n")));
    EXPECT_FALSE(ui::terminateRequested());
    EXPECT_EQ(picture().join(q("\n")), before.join(q("\n")));

    // The drawing goes on to the same counts as the same drawing entered afresh.
    draw({4, 5, 6, 7});
    ASSERT_EQ(st().gzix, 7);
    const QStringList finished = picture();
    EXPECT_NE(wd().gwklPanel[1]->caption(), q("0")) << "the sample tickets win the first class";
    // The numbers come in the same order as before, 1 to 3 and then 4 to 7, so the entered drawing
    // must match as well as the counts.
    main()->resetbtn->simulateClick();
    waitIdle();
    draw({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(picture().join(q("\n")), finished.join(q("\n")));
}

// In the first case the short row is the ninth line of the file, hence "Zeile 9"; the row with the
// double 1 after it gets no box, because "Ja" has ended the read. In the second, "Normal" with a
// capital is refused and no ticket is left, which brings the second box. The empty file still
// holds one line break, which writeFile() appends.
INSTANTIATE_TEST_SUITE_P(
    Files, RejectedReload,
    ::testing::Values(
        // A good ticket is read before the bad line: none of it may stay.
        RejectedCase{"JaAtAWrongLine",
                     {q("[schein-1]"), q("typ=normal"), q("name=neu"), q("spiel-1=3 8 15 40 41 42"),
                      q("losnummer=7654321"), q("[schein-2]"), q("typ=normal"), q("name=falsch"),
                      q("spiel-1=3 8 15 40 41"), q("spiel-2=1 1 2 3 4 5"), q("losnummer=1111117")},
                     {ui::Ok, ui::Ok, ui::Ok, ui::Yes},
                     {q("readReihe: incorrect length=6/6\r\nTippreihen-Quellfile %1, Zeile 9, Abschnitt [schein-2], "
                        "spiel-1"),
                      q("readReihe: not OK"), q("readScheine: NOT ok in line=3 8 15 40 41"),
                      wrongLine(q("3 8 15 40 41"))}},
        RejectedCase{"NoValidTyp",
                     {q("[schein-1]"), q("typ=Normal"), q("spiel-1=3 8 15 40 41 42")},
                     {},
                     {q("readScheine: falscher TYP=Normal bei Schein 1"),
                      q("readScheine: Quelldaten falsch! Keine gueltige Schein-Angabe!")}},
        RejectedCase{"EmptyFile", {}, {}, {q("readScheine: Quelldaten falsch! Keine gueltige Schein-Angabe!")}}),
    [](const auto &info) { return std::string(info.param.name); });

// Only "Ja" stops the read: a closed question reads on without the line, as at start, and
// the reload goes through.
TEST_F(ReloadTest, ClosingTheWrongLineQuestionReadsOnWithoutTheLine)
{
    writeFile(q("tessaro.src"), {q("[schein-1]"), q("typ=normal"), q("name=neu"), q("spiel-1=3 8 15 40 41"),
                                 q("spiel-2=3 8 15 40 41 42"), q("losnummer=7654321")});
    // The first three boxes are only acknowledged; the fourth is the question, and Cancel closes
    // it without a "Ja".
    dialogs.answers = {ui::Ok, ui::Ok, ui::Ok, ui::Cancel};

    reload();

    // Has to stop the test on failure, since log[3] is read next.
    ASSERT_EQ(dialogs.log.size(), 4u) << messages().join(q("|")).toStdString();
    EXPECT_EQ(dialogs.log[3].text, wrongLine(q("3 8 15 40 41")));
    EXPECT_FALSE(ui::terminateRequested());
    // Only spiel-2 with its six numbers becomes a row; spiel-1 has five and is left out.
    EXPECT_EQ(kindWin(6)->reihenAnz(), 1);
    EXPECT_EQ(kindWin(15)->reihenAnz(), 0);
    EXPECT_TRUE(wd().scheinZeile[1]->caption().contains(q("neu")));
    EXPECT_EQ(st().gzix, 0) << "the drawing of the old tickets ends with them";
    EXPECT_EQ(box()->count(), 1) << "the archive is not the reload's";
    EXPECT_EQ(arch().archivChanges, 1);
}

// The program's end requested while a box of the read is open (a signal, the session's
// end): the read stops, the old tickets stay, and no further box stands in the way out.
TEST_F(ReloadTest, AnEndingDuringTheReadKeepsTheTicketsWithoutANote)
{
    const QStringList before = picture();
    writeFile(q("tessaro.src"), {q("[schein-1]"), q("typ=normal"), q("spiel-1=3 8 15 40 41"), q("losnummer=7")});
    dialogs.whileOpen = [] { ui::requestTerminate(); };

    // Triggered directly and not through reload(), so no tick runs between the read and the
    // comparison.
    main()->ReloadSRCFile1->trigger();
    dialogs.whileOpen = nullptr;

    EXPECT_FALSE(messages().contains(keptNote)) << messages().join(q("|")).toStdString();
    EXPECT_EQ(picture().join(q("\n")), before.join(q("\n")));
}

// At start "Ja" still ends the program.
class StartWithAWrongLine : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig();
        writeFile(q("tessaro.src"), {q("[schein-1]"), q("typ=normal"), q("spiel-1=1 2 3 4 5"), q("losnummer=1234567")});
        // prepare() runs before startProgram(), so the answers are ready when the start-up read
        // asks; the test body only looks at the result.
        dialogs.answers = {ui::Ok, ui::Ok, ui::Ok, ui::Yes};
    }
};

TEST_F(StartWithAWrongLine, JaEndsTheProgram)
{
    EXPECT_TRUE(ui::terminateRequested());
    EXPECT_TRUE(messages().contains(wrongLine(q("1 2 3 4 5"))));
    EXPECT_FALSE(messages().contains(keptNote));
}

} // namespace
