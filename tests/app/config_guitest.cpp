// The configuration file at program start and the details settings on the main window's
// real check boxes.

#include "program_fixture.h"

#include "../test_files.h"

#include "app/configstate.h"
#include "ui/appcore.h"

#include <QFileInfo>

namespace {

// The literals hold umlauts, so they are read as UTF-8.
QString s(const char *text) { return QString::fromUtf8(text); }

class NoConfigOkTest : public ProgramTest {
protected:
    // One OK for the message that the INI file is missing. NoConfigCancelTest gives no answer to
    // it, and there the program ends.
    void prepare() override { dialogs.answers = {ui::Ok}; }
};

TEST_F(NoConfigOkTest, ProgramRunsOnTheDefaults)
{
    EXPECT_FALSE(ui::terminateRequested());
    ASSERT_FALSE(dialogs.log.empty());
    // Only the beginning is compared; the wording after it is free to change.
    EXPECT_TRUE(dialogs.log[0].text.startsWith(s("INI-File ") + st().inifile + s(" nicht vorhanden!")));
    EXPECT_EQ(st().srcfile, st().rundir + s("tessaro.src"));
    EXPECT_EQ(st().editor, tickets::defaultEditor());
    EXPECT_EQ(st().details, s("6DE"));
    EXPECT_TRUE(main()->keepPositions->checked());
    EXPECT_FALSE(main()->Sortieren->checked());
    EXPECT_FALSE(QFileInfo::exists(st().inifile)) << "the file is written at the end, not at start";
}

class NoConfigCancelTest : public ProgramTest {
protected:
    void prepare() override {}
};

TEST_F(NoConfigOkTest, AFailedFirstSaveSaysThatNoFileWasMade)
{
    // Drops the message from the program start, so that the log's size below counts the save
    // alone.
    dialogs.clear();
    testfiles::ScopedWriteFault fault(ui::WriteStep::Commit, st().inifile);

    main()->saveconfig->trigger();

    // Shows that the planned fault really struck; without it the checks below would prove nothing
    // about a failed write.
    EXPECT_EQ(fault.failures(), 1);
    // The list must be wholly empty, as this fixture writes no file before the start; hidden files
    // are included to catch a temporary one with a leading dot.
    EXPECT_EQ(QDir(st().rundir).entryList(QDir::Files | QDir::Hidden), QStringList{}) << "not even a temporary file";
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].kind, ui::ScriptedDialogs::Record::RuntimeError);
    EXPECT_EQ(dialogs.log[0].text,
              s("nach ") + st().inifile + s(" kann nicht geschrieben werden\r\nEs wurde keine Datei angelegt."));
}

TEST_F(NoConfigCancelTest, ClosingTheQuestionEndsTheProgram)
{
    EXPECT_TRUE(ui::terminateRequested());
    EXPECT_FALSE(QFileInfo::exists(st().inifile));
}

class ConfigFileTest : public ProgramTest {
protected:
    // Sorting on and positions off are the reverse of what ProgramRunsOnTheDefaults finds without
    // a file, so the tests can tell values that were read from defaults.
    void prepare() override { writeConfig({s("archiv=1"), s("[show]"), s("sort=1"), s("positions=0")}); }
};

TEST_F(ConfigFileTest, SettingsSetTheMenuCheckMarks)
{
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_FALSE(ui::terminateRequested());
    EXPECT_TRUE(st().sortOn);
    EXPECT_TRUE(main()->Sortieren->checked());
    EXPECT_FALSE(st().keepPos);
    EXPECT_FALSE(main()->keepPositions->checked());
    EXPECT_TRUE(st().archivOn);
    EXPECT_TRUE(main()->Archiv1->visible());
}

TEST_F(ConfigFileTest, SaveOnAFullDiskKeepsTheFileAndShowsTheError)
{
    // Compared byte by byte after the failed save, so even a partly written file would be noticed.
    const QByteArray before = testfiles::readBytes(st().inifile);
    dialogs.clear();
    testfiles::ScopedWriteFault fault(ui::WriteStep::Flush, st().inifile);

    main()->saveconfig->trigger();

    EXPECT_EQ(fault.failures(), 1);
    EXPECT_EQ(testfiles::readBytes(st().inifile), before);
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].kind, ui::ScriptedDialogs::Record::RuntimeError);
    EXPECT_EQ(dialogs.log[0].title, s("Kugelkontor - Lotto-Auswertung"));
    // With a file already there the message says that it stays as it was; without one, as in
    // AFailedFirstSaveSaysThatNoFileWasMade, it says that none was made.
    EXPECT_EQ(dialogs.log[0].text,
              s("E/A-Fehler 101\r\nDie Datei ") + st().inifile
                  + s(" konnte nicht geschrieben werden; die bisherige Datei bleibt unverändert."));
}

TEST_F(ConfigFileTest, ConfigurationOutlivesTheMainWindow)
{
    lotto::destroyWindows();
    st().rundir = path(s(""));
    st().inifile = path(s("tessaro.ini"));

    lotto::takeCommonPar(true); // must not reach the deleted menu
    lotto::takeDetails();

    // The values in the state still match the file, though there is no menu left to show them.
    EXPECT_TRUE(st().sortOn);
    EXPECT_FALSE(st().keepPos);
}

TEST_F(ConfigFileTest, DetailsSettingReachesTheCheckBoxes)
{
    auto &state = st();
    state.busy = true; // as at the end of a build run: the boxes' clicks are ignored
    // Kind 8 alone has no rows, so its box must stay off although the setting below names it.
    for (int k = 6; k <= 15; ++k)
        state.kindCount[k] = k == 8 ? 0 : 1;
    // The digits and letters run on from 6 to 9 into a for 10, b for 11, up to e for 14. A small
    // letter asks for details and a capital blocks them: a checks box 10, B disables box 11, and
    // 12 isn't named, so its box is enabled but unchecked.
    state.details = QStringLiteral("68aBe");
    // A single answer, for the question about kind 14, which the small e brings up.
    dialogs.answers = {ui::Ok};

    main()->applyDetails();

    Tflotto *w = main();
    EXPECT_TRUE(w->detailsBox(6)->checked());
    EXPECT_FALSE(w->detailsBox(8)->enabled()) << "no rows of the kind";
    EXPECT_FALSE(w->detailsBox(8)->checked());
    EXPECT_TRUE(w->detailsBox(10)->checked());
    EXPECT_FALSE(w->detailsBox(11)->enabled()) << "blocked by B";
    EXPECT_TRUE(w->detailsBox(12)->enabled());
    EXPECT_FALSE(w->detailsBox(12)->checked());
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_TRUE(dialogs.log[0].text.startsWith(QStringLiteral("Detaildarstellung für Vollsystem 14")));
    EXPECT_FALSE(w->detailsBox(14)->checked()) << "OK takes the setting back";
    EXPECT_FALSE(w->detailsBox(14)->enabled());
    // Only the e has turned into a capital, which blocks kind 14 from now on. The 8 stays in the
    // setting even though its box is disabled.
    EXPECT_EQ(state.details, QStringLiteral("68aBE"));
    EXPECT_EQ(state.detstep, 6) << "the boxes' changes started no request of their own";
}

} // namespace
