// Start-up in an empty folder: the windows, their default places, the first state.

#include "program_fixture.h"

#include "../test_files.h"

#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "ui/application.h"

namespace {

using StartupTest = ProgramTest;

TEST_F(StartupTest, DrawAndCursorStartEmpty)
{
    EXPECT_EQ(st().gzix, 0);
    EXPECT_EQ(st().gzend, 0);
    EXPECT_EQ(st().gzstep, 0);
    EXPECT_EQ(st().redo, -1);
    // Slots 1 to 6 take the drawn numbers and slot 7 the Superzahl. Empty is -1 rather than 0,
    // because 0 is a valid Superzahl.
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(st().eingabe[i], -1);
        EXPECT_EQ(st().gezogen[i], -1);
    }
    EXPECT_EQ(st().firstKind, 0);
    EXPECT_EQ(st().lastKind, 0);
    EXPECT_FALSE(st().init);
    EXPECT_TRUE(st().busy) << "busy until the build run is over";
    EXPECT_EQ(st().vxstep, 1);
    EXPECT_EQ(st().aktkind, 6);
}

TEST_F(StartupTest, FileNamesComeFromTheStartFolderWithItsCase)
{
    // currentPath() comes without a closing slash here, but rundir has to end with one, since file
    // names are appended to it directly.
    const QString dir = QDir::currentPath() + QLatin1Char('/');
    EXPECT_EQ(st().rundir, dir);
    EXPECT_EQ(st().inifile, dir + QStringLiteral("tessaro.ini"));
    // The configuration names no archive file: the default bare name, which does not exist.
    EXPECT_EQ(st().archivfile, QStringLiteral("tessaro.arch"));
    EXPECT_EQ(ui::Application::instance().title(), QStringLiteral("Kugelkontor - Lotto-Auswertung"));
    EXPECT_EQ(ui::Application::instance().helpFile(), dir + QStringLiteral("tessaro.hlp"));
}

TEST_F(StartupTest, SystemWindowsWaitForTheirBuildToBePlaced)
{
    // Lottvx is checked for kinds 6 to 14, while the per-kind arrays below run on to 15; the VEW
    // window is the separate Lottwx.
    for (int k = 6; k <= 14; ++k) {
        TLottvx *w = wd().Lottvx[k];
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->tag(), k);
        EXPECT_FALSE(w->isVisible());
    }
    // No position is saved, and none is made up that could pass for a saved one.
    for (int k = 6; k <= 15; ++k) {
        EXPECT_EQ(st().posx[k], 0) << "kind " << k;
        EXPECT_EQ(st().posy[k], 0);
        EXPECT_EQ(st().height[k], 0);
    }
    EXPECT_EQ(wd().Lottvx[6]->caption(), QStringLiteral("+ormalsystem"));
    EXPECT_EQ(wd().Lottvx[9]->caption(), QStringLiteral("+ollsystem 6 aus 9"));
    TLottwx *v = wd().Lottwx;
    EXPECT_EQ(v->caption(), QStringLiteral("+EW-System"));
    EXPECT_EQ(st().wxstep, 1) << "the VEW window starts its build run";
}

TEST_F(StartupTest, MainWindowDesign)
{
    EXPECT_FALSE(main()->Archiv1->visible());
    for (int k = 6; k <= 15; ++k) {
        ui::CheckBox *b = main()->detailsBox(k);
        EXPECT_EQ(b->tag(), k);
        EXPECT_FALSE(b->checked());
        EXPECT_FALSE(b->enabled());
        EXPECT_EQ(b->color(), lotto::color::silver);
    }
    EXPECT_TRUE(main()->keepPositions->checked());
    EXPECT_FALSE(main()->Sortieren->checked());
    // The trailing blanks belong to the caption and the comparison is exact, so trimming them
    // fails the test.
    EXPECT_EQ(main()->File1->caption(), QStringLiteral("Anwendung          "));
}

// Restoring goes by the row counts, not by what was visible before. Kind 8 gets three rows and
// kind 9 none; both are shown and both get hidden, but only 8 comes back.
TEST_F(StartupTest, MinimiseHidesSystemWindowsAndRestoreShowsThoseWithRows)
{
    st().kindCount[8] = 3;
    wd().Lottvx[8]->show();
    wd().Lottvx[9]->show();
    main()->hideSystemWindows();
    EXPECT_FALSE(wd().Lottvx[8]->isVisible());
    EXPECT_FALSE(wd().Lottvx[9]->isVisible());
    main()->showSystemWindows();
    EXPECT_TRUE(wd().Lottvx[8]->isVisible());
    EXPECT_FALSE(wd().Lottvx[9]->isVisible());
    EXPECT_FALSE(wd().Lottwx->isVisible());
}

TEST_F(StartupTest, ClosingTheMainWindowEndsTheProgramOnce)
{
    main()->close();
    EXPECT_TRUE(ui::Application::instance().terminated());
    main()->formClose(); // a second close changes nothing
    EXPECT_TRUE(ui::Application::instance().terminated());
}

// An oversize stored position is pulled in; a negative one is kept.
class OversizeStartTest : public ProgramTest {
protected:
    // The position has to be in the state before the program starts, because the test body only
    // looks at the result.
    void prepare() override
    {
        st().mainx = 100000;
        st().mainy = -40;
    }
};

TEST_F(OversizeStartTest, PullsInOnlyTheOversizePosition)
{
    // The limit depends on the screen, so it is computed: on a width of 1920 the stored 100000
    // would become 1620.
    EXPECT_EQ(st().mainx, st().screenW - 300);
    EXPECT_EQ(st().mainy, -40);
    EXPECT_EQ(main()->maxHeight(), st().screenH - 50);
}

// A main window saved wholly off the screen could not be reached.
class OffTheScreenStartTest : public ProgramTest {
protected:
    void prepare() override
    {
        st().mainx = -5000;
        st().mainy = -3000;
    }
};

TEST_F(OffTheScreenStartTest, BringsTheMainWindowBackOntoTheScreen)
{
    EXPECT_EQ(st().mainx, 0);
    EXPECT_EQ(main()->left(), 0);
    // The exact top is left open and checked as a range: not above the screen, and with the
    // window's lower edge still on it.
    EXPECT_GE(main()->top(), 0);
    EXPECT_LE(main()->top() + main()->height(), st().screenH);
}

// A ticket file without a valid ticket: the start-up question offers the sample.
class InvalidTicketFileTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig();
        // The ticket has six numbers but no name and no losnummer line; the start must find no
        // valid ticket in this file.
        writeFile(QStringLiteral("tessaro.src"),
                  {QStringLiteral("[schein-1]"), QStringLiteral("typ=Normal"), QStringLiteral("spiel-1= 1 2 3 4 5 6")});
    }
};

TEST_F(InvalidTicketFileTest, JaKeepsTheUsersFileAsABackup)
{
    // Read before settle(), because accepting the sample replaces the file under this name.
    const QByteArray mine = testfiles::readBytes(path(QStringLiteral("tessaro.src")));
    dialogs.clear();
    // The answers are used up in order and must be queued before settle(), during which the
    // questions come up.
    dialogs.answers = {ui::Yes, ui::Cancel}; // the sample, then no editor

    settle();

    const QString backup = st().rundir + QStringLiteral("tessaro.src.bak");
    EXPECT_EQ(testfiles::readBytes(backup), mine);
    EXPECT_EQ(testfiles::readBytes(path(QStringLiteral("tessaro.src"))),
              testfiles::readBytes(QStringLiteral(KK_TEST_DATA "/tickets/muster.src")));
    ASSERT_EQ(dialogs.log.size(), 2u);
    EXPECT_TRUE(dialogs.log[0].text.startsWith(QStringLiteral("Keine gültige Schein-Information")));
    EXPECT_TRUE(dialogs.log[1].text.contains(QStringLiteral(" wurde erzeugt!\r\nIhr bisheriges File wurde als ")
                                             + backup + QStringLiteral(" gesichert.\r\n")))
        << dialogs.log[1].text.toStdString();
}

// A kill between the write and the rename of the program's files left their temporary
// files; the archive lies in another folder, named by the configuration.
class StaleTempFilesTest : public ProgramTest {
protected:
    void prepare() override
    {
        ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("daten"))));
        writeConfig({QStringLiteral("archivfile=") + path(QStringLiteral("daten/lotto.arch"))});
        // This file already takes the plain .bak name, so the next backup due is .bak2. That is
        // why the stale .bak2 file below goes and the .bak3 one stays.
        writeFile(QStringLiteral("tessaro.src.bak"), {QStringLiteral("# meine Scheine")});
        // Each name is a file of the program plus .kugelkontor-, six letters or digits and .tmp.
        // Those under daten belong to the configured archive, so the clearing has to cover its
        // folder as well as the start folder.
        for (const char *name :
             {"tessaro.ini.kugelkontor-qUIWop.tmp", "daten/lotto.arch.kugelkontor-Rcnk3z.tmp",
              "daten/lotto.arch.offen.kugelkontor-a1b2c3.tmp", "daten/lotto.quoten.kugelkontor-ZZZZZZ.tmp",
              "tessaro.src.kugelkontor-000000.tmp", "tessaro.src.bak2.kugelkontor-xyzXYZ.tmp"})
            writeFile(QString::fromLatin1(name), {QStringLiteral("[archiv1]")});
        // These must survive: two lack the temporary ending, and the other two have it but stand
        // on a name the program does not use in this set-up.
        for (const char *name : {"tessaro.ini.sicher", "daten/lotto.arch.backup", "tessaro.arch.kugelkontor-Rcnk3z.tmp",
                                 "tessaro.src.bak3.kugelkontor-xyzXYZ.tmp"})
            writeFile(QString::fromLatin1(name), {QStringLiteral("[archiv1]")});
    }
    QStringList files(const char *folder) const
    {
        // Hidden files are listed too, so that a hidden leftover shows up. Folders are not, which
        // keeps daten out of the start folder's list. The names come sorted, so the expected lists
        // must keep that order.
        return QDir(path(QString::fromLatin1(folder))).entryList(QDir::Files | QDir::Hidden);
    }
};

TEST_F(StaleTempFilesTest, GoAtTheStartAndTheUsersFilesStay)
{
    EXPECT_EQ(st().archivfile, path(QStringLiteral("daten/lotto.arch")));
    // The configured lotto.arch does not exist: prepare() only names it, and the start does not
    // create it.
    EXPECT_EQ(files("daten"), QStringList{QStringLiteral("lotto.arch.backup")});
    // The default archive name is not the program's file here; the third backup is not due.
    EXPECT_EQ(files("."),
              (QStringList{QStringLiteral("tessaro.arch.kugelkontor-Rcnk3z.tmp"), QStringLiteral("tessaro.ini"),
                           QStringLiteral("tessaro.ini.sicher"), QStringLiteral("tessaro.src.bak"),
                           QStringLiteral("tessaro.src.bak3.kugelkontor-xyzXYZ.tmp")}));
}

} // namespace
