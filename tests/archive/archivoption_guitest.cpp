// "Optionen → Archiv verwenden": the archive switched on and off from the menu, at once, and
// saved with the configuration; switching off loses no unsaved drawing by itself.

#include "../test_files.h"
#include "archive_fixture.h"

#include "app/ending.h"

#include <QFileInfo>

#include <functional>
#include <ostream>

namespace {

// Drives the menu item that switches the archive on and off and checks that the program state, the
// check mark, the "Archiv" menu, the archive window and the saved configuration move together. The
// fixture starts with the archive off, so a test's first trigger of the item switches it on and
// the next asks for it to go off. Answers have to be queued before the trigger that raises the
// question; the messages are compared afterwards. The parameterised part runs one unsaved drawing
// through each answer to the question asked before switching off.
QString q(const char *text) { return QString::fromUtf8(text); }

// In the list a blank follows the 19-character stamp, in the file a "=". A search of the file
// therefore uses left(19), not the whole line.
const QString line = q("02.01.2026-20:00:00  1  2  3  4  5  6  7     0   0   0   0   0   0   0   0   0");

class ArchivOptionTest : public ArchiveProgramTest {
protected:
    void prepare() override
    {
        // The base resets the archive's values and writes the ticket file, but also archiv=1; the
        // configuration must be written again after it.
        ArchiveProgramTest::prepare();
        writeConfig(); // the archive off, as on a first start
    }
    ui::MenuItem *option() const { return main()->ArchivVerwenden1; }
    // The value saveconfig wrote for archiv=.
    QString savedArchiv()
    {
        // The file is read only after the trigger has written it. A missing key gives an empty
        // string, which matches neither "0" nor "1".
        main()->saveconfig->trigger();
        const QString text = QString::fromUtf8(testfiles::readBytes(path(q("tessaro.ini"))));
        for (const QString &l : text.split(q("\r\n")))
            if (l.startsWith(q("archiv=")))
                return l.mid(7);
        return {};
    }
};

TEST_F(ArchivOptionTest, OnAndOffAtOnceWithTheMenuAndTheSavedValue)
{
    ASSERT_FALSE(st().archivOn);
    EXPECT_FALSE(option()->checked());
    EXPECT_FALSE(main()->Archiv1->visible());
    EXPECT_TRUE(option()->action()->isCheckable());

    option()->trigger();
    EXPECT_TRUE(st().archivOn);
    EXPECT_TRUE(option()->checked());
    EXPECT_TRUE(main()->Archiv1->visible());
    finishCycle(); // phase 12 keeps "Exit + Save Config + Save Archiv" to archivOn
    EXPECT_TRUE(main()->ExitSaveAll->visible());
    EXPECT_EQ(savedArchiv(), q("1"));

    // The archive works as after a start with archiv=1: a missing file is offered empty.
    dialogs.answers = {ui::No};
    main()->Archivaufschalten1->trigger();
    EXPECT_TRUE(win()->isVisible());
    EXPECT_TRUE(QFileInfo::exists(st().archivfile));

    // Emptied so that the log checked below holds only what switching off asks.
    dialogs.clear();
    option()->trigger();
    EXPECT_TRUE(dialogs.log.empty()) << "nothing unsaved, nothing asked";
    EXPECT_FALSE(st().archivOn);
    EXPECT_FALSE(option()->checked());
    EXPECT_FALSE(main()->Archiv1->visible());
    EXPECT_FALSE(win()->isVisible()) << "the archive window goes with its menu";
    finishCycle();
    EXPECT_FALSE(main()->ExitSaveAll->visible());
    EXPECT_EQ(savedArchiv(), q("0"));
}

TEST_F(ArchivOptionTest, TheMainWindowKeepsItsClientAreaWhenTheBarGainsALine)
{
    // Both measures are taken while the archive is off; they are the reference for the state after
    // switching on and after switching off again.
    const int client = main()->clientHeight();
    const int lines = main()->mainMenu()->bar()->lineCount();
    option()->trigger();
    ASSERT_TRUE(main()->Archiv1->visible());
    EXPECT_GT(main()->mainMenu()->bar()->lineCount(), lines) << "\"Archiv\" stands on a line of its own";
    EXPECT_EQ(main()->clientHeight(), client) << "the window grew by the line, no row is cut off";
    option()->trigger();
    EXPECT_EQ(main()->mainMenu()->bar()->lineCount(), lines);
    EXPECT_EQ(main()->clientHeight(), client);
}

TEST_F(ArchivOptionTest, SwitchingOnOffersWhatTheLastRunCouldNotSave)
{
    // The recovery must exist before the switch, since switching on is what offers it.
    archive::writeRecovery(st().archivfile, {line});
    dialogs.answers = {ui::Yes};
    option()->trigger();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], q("1 Ziehung der letzten Sitzung wurden nicht gespeichert. Ins Archiv übernehmen?"));
    EXPECT_EQ(box()->items(), QStringList{line});
    EXPECT_FALSE(lotto::unsavedArchiv().changed) << "taken over and saved";
}

// Switching off with an unsaved drawing asks as an ending does; only the user's answer
// gives the drawing up.
struct OffCase {
    // Names the test instance and stands for the case in gtest's output.
    const char *name;
    ui::Button answer;
    bool off;        // the archive is off afterwards
    bool inFile;     // the drawing is in the archive file afterwards
    bool stillAsked; // a later ending would ask about it again
};

void PrintTo(const OffCase &c, std::ostream *os) { *os << c.name; }

class ArchivOffTest : public ArchivOptionTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(ArchivOffTest, UnsavedDrawingsAreAskedFor)
{
    const OffCase &c = GetParam();
    option()->trigger();
    lotto::appendToArchivList({line});
    // Without an unsaved change no question would come and the queued answer would prove nothing.
    ASSERT_TRUE(lotto::unsavedArchiv().changed);
    dialogs.clear();
    dialogs.answers = {c.answer};
    option()->trigger();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0],
              q("Das Archiv enthält ungespeicherte Änderungen (1 Ziehung). Vor dem Ausschalten speichern?"));
    EXPECT_EQ(st().archivOn, !c.off);
    EXPECT_EQ(option()->checked(), !c.off);
    EXPECT_EQ(main()->Archiv1->visible(), !c.off);
    EXPECT_EQ(box()->items(), QStringList{line}) << "the list keeps the drawing";
    const bool inFile = QFileInfo::exists(st().archivfile)
                        && QString::fromUtf8(testfiles::readBytes(st().archivfile)).contains(line.left(19));
    EXPECT_EQ(inFile, c.inFile);
    dialogs.clear();
    dialogs.answers = {ui::Cancel};
    // A queued Cancel blocks the ending only if the question is asked, so a refusal here means the
    // drawing still counts as unsaved.
    EXPECT_EQ(!lotto::mayDropUnsavedArchiv(q("Beenden")), c.stillAsked);
}

// Cancel leaves everything as it was; Save and Discard both switch off and end the asking, but
// only Save puts the drawing into the file.
INSTANTIATE_TEST_SUITE_P(Answers, ArchivOffTest,
                         ::testing::Values(OffCase{"Abbrechen", ui::Cancel, false, false, true},
                                           OffCase{"Speichern", ui::Save, true, true, false},
                                           OffCase{"Verwerfen", ui::Discard, true, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ArchivOptionTest, NotSwitchedOffWhileAnImportRuns)
{
    option()->trigger();
    dialogs.fileAnswers = {q(KK_TEST_DATA "/csv/ziehungen-2024.csv")};
    main()->Ziehungenimportieren1->trigger();
    // The refusal can be tested only if the import outlasts the click that started it.
    ASSERT_TRUE(main()->archivImport() && main()->archivImport()->running());
    dialogs.clear();
    option()->trigger();
    EXPECT_TRUE(st().archivOn);
    EXPECT_TRUE(option()->checked());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(q("Das Archiv ist gerade in Arbeit")));
    // Lets the import run out before the fixture is torn down; the cap keeps a stuck one from
    // looping forever.
    for (int i = 0; i < 10000 && main()->archivImport()->running(); ++i)
        finishCycle();
}

} // namespace
