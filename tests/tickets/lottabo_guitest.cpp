// The About box as the user opens it from the menu, and the program's icon it shows.

#include "../app/program_fixture.h"

#include "app/icon.h"
#include "archive/lottosav.h"
#include "tickets/lottabo.h"

#include <QImage>

namespace {

// The captions are decoded as UTF-8, so the umlaut in "Letzte Änderung" compares correctly only
// while this source is compiled with UTF-8 literals.
QString s(const char *text) { return QString::fromUtf8(text); }

// Only the presence of this entry in the list matters here; no test reads its columns back.
const QString archivLine = s("03.01.2026-21:14:07  3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0");

class AboutBoxTest : public ProgramTest {
protected:
    TAboutBox *box() const { return wd().AboutBox; }
    // Triggers the menu action instead of calling show(), so the path from the menu to the box is
    // tested too.
    void openAbout() { main()->About1->trigger(); }
    void addArchivLine() { wd().Lottsave->SaveBox->addItem(archivLine); }
};

TEST_F(AboutBoxTest, FixedTexts)
{
    // Fatal on purpose: everything below dereferences the pointer.
    ASSERT_NE(box(), nullptr);
    EXPECT_FALSE(box()->isVisible()) << "created hidden at start-up";
    EXPECT_EQ(box()->caption(), s("Product Info"));

    // The spaces at the start or end of a caption are part of the expected text. RunLabel has no
    // fixed text, as it is built from the run directory of the current program state.
    const struct {
        const char *name;
        ui::Panel *panel;
        QString caption;
    } labels[] = {
        {"ProdLabel", box()->ProdLabel, s("Kugelkontor ")},
        {"VersLabel", box()->VersLabel, s(" V4.61")},
        {"ChangeLabel", box()->ChangeLabel, s(" Letzte Änderung: 10-Feb-2015")},
        {"NameLabel", box()->NameLabel, s(" Kugelkontor-Team")},
        {"OrtLabel", box()->OrtLabel, s(" Deutschland")},
        {"MailLabel", box()->MailLabel, s(" Email: kontakt@kugelkontor.example")},
        {"RunLab", box()->RunLab, s("RunDir")},
        {"srcLab", box()->srcLab, s("Schein(e)")},
        {"archivLab", box()->archivLab, s("Archiv")},
        {"RunLabel", box()->RunLabel, s(" ") + st().rundir},
    };
    for (const auto &l : labels) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.panel->caption(), l.caption);
    }
    EXPECT_EQ(box()->aboutOK->caption(), s("OK"));
    for (ui::Panel *p : {box()->RunLabel, box()->srcLabel, box()->archivLabel})
        EXPECT_EQ(p->color(), lotto::color::yellow);
}

TEST_F(AboutBoxTest, MenuShowsTheBoxAtItsMinimumSize)
{
    openAbout();
    ASSERT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->width(), 320);
    EXPECT_EQ(box()->height(), 250);
    // 320 less the 95 pixels that the labels leave free gives 225.
    for (ui::Panel *p : {box()->RunLabel, box()->srcLabel, box()->archivLabel})
        EXPECT_EQ(p->width(), 225);
}

TEST_F(AboutBoxTest, OkHidesTheBoxAndTheMenuBringsItBack)
{
    openAbout();
    box()->aboutOK->simulateClick();
    EXPECT_FALSE(box()->isVisible());
    openAbout();
    EXPECT_TRUE(box()->isVisible());
}

TEST_F(AboutBoxTest, PathLabelsFollowTheWidthWithinTheLimits)
{
    openAbout();
    // Width limits are 320 and 500: 640 is cut to 500 and 200 raised to 320, while 400 passes
    // unchanged. The rows share one open box, so the labels must grow and also shrink again: 405,
    // 305, 405, 225.
    const struct {
        int asked, width;
    } cases[] = {{500, 500}, {400, 400}, {640, 500}, {200, 320}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked);
        box()->setWidth(c.asked);
        box()->setHeight(300);
        EXPECT_EQ(box()->width(), c.width);
        EXPECT_EQ(box()->height(), 250) << "the height is fixed";
        for (ui::Panel *p : {box()->RunLabel, box()->srcLabel, box()->archivLabel})
            EXPECT_EQ(p->width(), c.width - 95);
    }
}

TEST_F(AboutBoxTest, SecondMenuCallRefreshesTheArchivePath)
{
    openAbout();
    // A single space is the caption of a row without a path. Were the path already shown here, the
    // last check would prove nothing.
    ASSERT_EQ(box()->archivLabel->caption(), s(" "));
    addArchivLine();
    // The box is still open at this point, so the refresh must also work without hiding it first.
    openAbout();
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->archivLabel->caption(), s(" ") + st().archivfile);
}

TEST_F(AboutBoxTest, ShowsTheProgramIcon)
{
    openAbout();
    ASSERT_TRUE(box()->hasImage());
    const QImage img = box()->grabClient();
    // The middle of Image1 (22, 54, 32 x 32) is the yellow ball; beside it the plain form.
    const QColor ball = img.pixelColor(22 + 16, 54 + 12);
    // Bounds instead of exact values leave room for shading and smoothing: high red and green with
    // little blue means yellow.
    EXPECT_GT(ball.red(), 200);
    EXPECT_GT(ball.green(), 150);
    EXPECT_LT(ball.blue(), 100);
    // Both points lie left of the image, which starts at x = 22. The first is level with it (rows
    // 54 to 85), the second below, so a background painted around the icon would show as a
    // difference.
    EXPECT_EQ(img.pixelColor(10, 70), img.pixelColor(10, 140));
}

// Which files and list lines make the ticket and archive rows show their paths.
struct PathCase {
    // Becomes part of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    bool ticketFile;
    bool archivFile;
    bool listLine;
    bool showsSrc;
    bool showsArchiv;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PathCase; otherwise failures print raw bytes.
void PrintTo(const PathCase &c, std::ostream *os) { *os << c.name; }

class AboutPathsTest : public AboutBoxTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(AboutPathsTest, PathShownWhenItsFileOrListExists)
{
    const PathCase &c = GetParam();
    if (c.ticketFile)
        writeFile(s("tessaro.src"), {s("[schein-1]"), s("typ=normal")});
    if (c.archivFile)
        writeFile(s("tessaro.arch"), {s("[archiv1]")});
    if (c.listLine)
        addArchivLine();
    // Opened last, because the captions are set from what exists at that moment.
    openAbout();
    EXPECT_EQ(box()->srcLabel->caption(), c.showsSrc ? s(" ") + st().srcfile : s(" "));
    EXPECT_EQ(box()->archivLabel->caption(), c.showsArchiv ? s(" ") + st().archivfile : s(" "));
}

// The last row has a list line but no archive file, and the path must still appear.
INSTANTIATE_TEST_SUITE_P(Files, AboutPathsTest,
                         ::testing::Values(PathCase{"nothing", false, false, false, false, false},
                                           PathCase{"ticketFile", true, false, false, true, false},
                                           PathCase{"archivFile", false, true, false, false, true},
                                           PathCase{"listBeforeFile", false, false, true, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The box alone: it shows what its owner hands in, asked anew when it is activated.
TEST(AboutBoxAlone, ShowsWhatItIsHandedWhenShownOrActivated)
{
    TAboutBox::Facts facts{s("/start/"), s("/nirgends/tessaro.src"), s("/nirgends/tessaro.arch"), false};
    // The lambda holds a reference, so later changes to facts reach the box. Declaring facts first
    // also makes it outlive the box.
    TAboutBox box([&facts] { return facts; });
    EXPECT_EQ(box.RunLabel->caption(), s(" /start/"));

    box.show();
    EXPECT_EQ(box.srcLabel->caption(), s(" ")) << "a ticket file that does not exist";
    EXPECT_EQ(box.archivLabel->caption(), s(" "));

    facts.archivListed = true;
    // Called directly because the box is already showing; the changed fact has to arrive without
    // another show().
    box.formActivate();
    EXPECT_EQ(box.archivLabel->caption(), s(" /nirgends/tessaro.arch")) << "the list has lines";
    box.hide();
}

TEST(ProgramIcon, EverySizeIsPaintedRound)
{
    const QIcon icon = lotto::programIcon();
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage img = icon.pixmap(size, size).toImage();
        // QIcon may return a smaller pixmap than requested, and the sample points below are
        // computed from size, so a mismatch ends the test.
        ASSERT_EQ(img.size(), QSize(size, size));
        EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0) << "corners stay transparent";
        // The points scale by integer division: size 16 samples the ring at (8, 1) and the ball at
        // (4, 8), size 256 at (128, 25) and (64, 128).
        const QColor ring = img.pixelColor(size / 2, size / 10);
        EXPECT_GT(ring.blue(), ring.red()) << "blue badge";
        const QColor ball = img.pixelColor(size / 4, size / 2);
        EXPECT_GT(ball.red(), 180) << "yellow ball";
        EXPECT_LT(ball.blue(), 120);
    }
}

} // namespace
