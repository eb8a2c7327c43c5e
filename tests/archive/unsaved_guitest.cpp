// Nothing taken into the archive is lost: saves after an import, every ending with unsaved
// drawings, a signal's recovery file and its offer at the next start, the archive's lock
// once another Kugelkontor has ended, and an archive that cannot be rewritten.

#include "../test_files.h"
#include "archive_fixture.h"

#include "app/archivimport.h"
#include "app/ending.h"
#include "archive/archivfile.h"
#include "archive/lottosav.h"
#include "ui/appcore.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <functional>
#include <ostream>

namespace {

// Follows drawings from being taken over until they are safely in a file, through saving, the ways
// of ending the program, a signal and the next start. The tests compare three things: the rows of
// the list, the "save-" rows in the file on disk and the dialogs that were logged. Answers are
// scripted, so they have to be set before the action that asks; a question without one counts as
// cancelled. Taking a drawing over asks questions too, so tests that count dialogs clear the log
// after it.
QString q(const char *text) { return QString::fromUtf8(text); }

QStringList readLines(const QString &file)
{
    // The rows end in CR LF, so splitting leaves an empty last part, which is dropped. A file with
    // a header and one row gives two lines.
    QStringList lines = QString::fromUtf8(testfiles::readBytes(file)).split(q("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The rows of an archive file (its "save-" lines).
int rowsIn(const QString &file)
{
    int n = 0;
    for (const QString &l : readLines(file))
        n += l.startsWith(q("save-")) ? 1 : 0;
    return n;
}

// The text for exactly one changed drawing; with two the noun becomes "Ziehungen".
const QString unsavedOne = q("Das Archiv enthält ungespeicherte Änderungen (1 Ziehung). Vor dem Beenden speichern?");

class UnsavedTest : public ArchiveProgramTest {
protected:
    // The macro has to expand to a string literal, because the compiler joins it with the path
    // that follows.
    QString csv2024() const { return q(KK_TEST_DATA "/csv/ziehungen-2024.csv"); }
    // Draws six numbers and the Superzahl and takes the drawing over, stamped now.
    void takeOver(std::initializer_list<int> numbers = {1, 2, 3, 4, 5, 6, 7})
    {
        // The panel's index is the number on it. The seventh click supplies the Superzahl, so a
        // list passed in needs seven entries to satisfy the check below.
        for (int v : numbers)
            wd().zahlPanel[v]->click();
        waitIdle();
        ASSERT_EQ(st().gzix, 7);
        const int before = win()->SaveBox->count();
        // Yes confirms the takeover, and the empty date answer leaves the drawing with the current
        // time.
        dialogs.answers = {ui::Yes};
        dialogs.dateAnswers = {std::nullopt};
        win()->SaveZiehungClick();
        ASSERT_EQ(win()->SaveBox->count(), before + 1);
        // Clears the drawn numbers so that the next drawing starts from nothing; the row in the
        // list stays.
        main()->resetbtnClick();
        waitIdle();
    }
    // Adds only the header. Rows must bring their own "save-" prefix, and an empty list gives an
    // archive with a header and no drawing.
    void writeArchive(const QStringList &rows) { writeFile(q("tessaro.arch"), QStringList{q("[archiv1]")} + rows); }
    QString arch() const { return st().archivfile; }
    QString recovery() const { return archive::recoveryFileName(st().archivfile); }
    // Ends this run without asking and starts the program again in the same folder.
    void restart()
    {
        // The windows go first, then the archive's state, and only then does the new run begin, so
        // nothing unsaved is carried over in memory. What the new run knows comes from the files
        // in the folder.
        lotto::destroyWindows();
        archive::resetArchiv();
        startProgram();
        settle();
    }
};

struct SaveCase {
    const char *name;
    enum Command { Save, SaveUnder, SecondImportThenSave, ExitSaveAll } command;
    const char *file; // where the 105 drawings end up
};

// Lets GoogleTest print the case by its name instead of dumping the bytes of the struct.
void PrintTo(const SaveCase &c, std::ostream *os) { *os << c.name; }

class SaveAfterImport : public UnsavedTest, public ::testing::WithParamInterface<SaveCase> {};

// The import writes the archive file; a drawing taken over after it is not in the file, and
// no save may load the file over it.
TEST_P(SaveAfterImport, KeepsTheDrawingTakenOverAfterTheImport)
{
    const SaveCase &c = GetParam();
    ASSERT_FALSE(QFileInfo::exists(arch()));
    import(csv2024());
    // From here the file has 104 rows and the list will have 105. A save that loaded the file over
    // the list first would end with 104 again.
    ASSERT_EQ(rowsIn(arch()), 104);
    takeOver();
    ASSERT_EQ(win()->SaveBox->count(), 105);
    dialogs.clear();

    switch (c.command) {
    case SaveCase::Save:
        main()->Archivspeichern1->trigger();
        break;
    case SaveCase::SaveUnder:
        // Answers the file dialog. The 105 rows are then expected in the copy.
        dialogs.fileAnswers = {path(q("kopie.arch"))};
        main()->Archivspeichernunter1->trigger();
        break;
    case SaveCase::SecondImportThenSave:
        import(csv2024()); // every drawing is known: nothing to add
        ASSERT_EQ(win()->SaveBox->count(), 105);
        main()->Archivspeichern1->trigger();
        break;
    // This ending saves by itself, so no answer is scripted for it.
    case SaveCase::ExitSaveAll:
        main()->ExitSaveAll->trigger();
        break;
    }

    EXPECT_EQ(win()->SaveBox->count(), 105);
    EXPECT_EQ(rowsIn(path(q(c.file))), 105);
    // Saving under another name also counts as saved, so the flag has to be clear in each of the
    // four cases.
    EXPECT_FALSE(lotto::unsavedArchiv().changed) << dialogs.texts().join(q(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveAfterImport,
                         ::testing::Values(SaveCase{"save", SaveCase::Save, "tessaro.arch"},
                                           SaveCase{"save_under", SaveCase::SaveUnder, "kopie.arch"},
                                           SaveCase{"second_import_then_save", SaveCase::SecondImportThenSave,
                                                    "tessaro.arch"},
                                           SaveCase{"exit_save_all", SaveCase::ExitSaveAll, "tessaro.arch"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnsavedTest, ASaveBeforeTheFirstLoadKeepsTheRowsTheListHeld)
{
    writeArchive({q("save-01.01.2026-20:00:00= 3 12 17 25 38 49  5     0   0   0   0   0   0   0   0   0")});
    // Puts a row into the list without loading the archive, in the list's form: the stamp and a
    // blank, without "save-" and "=". The file has one other row, so the save has to bring both
    // together, 1 + 1 = 2, in the list as well as on disk.
    lotto::appendToArchivList({q("02.01.2026-20:00:00  1  2  3  4  5  6  7     0   0   0   0   0   0   0   0   0")});
    ASSERT_FALSE(archive::archiv().loaded);

    main()->Archivspeichern1->trigger();

    EXPECT_EQ(win()->SaveBox->count(), 2);
    EXPECT_EQ(rowsIn(arch()), 2);
}

// One way of ending combined with one answer. Save leaves two rows in the file; discarding and
// cancelling leave the one that was loaded.
struct EndCase {
    const char *name;
    std::function<void(Tflotto *)> end;
    ui::Button answer;
    bool ends;
    int rowsAfter; // in tessaro.arch (one row loaded, one taken over)
};

void PrintTo(const EndCase &c, std::ostream *os) { *os << c.name; }

class EndingWithUnsavedDrawings : public UnsavedTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingWithUnsavedDrawings, AsksOnceAndDoesWhatIsAnswered)
{
    const EndCase &c = GetParam();
    writeArchive({q("save-01.01.2026-20:00:00= 3 12 17 25 38 49  5     0   0   0   0   0   0   0   0   0")});
    main()->Archivladen1->trigger();
    takeOver();
    // Read after the takeover, so a difference later can only come from the ending itself.
    const QByteArray config = testfiles::readBytes(st().inifile);
    dialogs.clear();
    dialogs.answers = {c.answer};

    c.end(main());

    ASSERT_EQ(dialogs.log.size(), 1u) << dialogs.texts().join(q(" | ")).toStdString();
    EXPECT_EQ(dialogs.log[0].text, unsavedOne);
    EXPECT_EQ(dialogs.log[0].buttons, ui::Save | ui::Discard | ui::Cancel);
    EXPECT_EQ(ui::terminateRequested(), c.ends);
    EXPECT_EQ(rowsIn(arch()), c.rowsAfter);
    if (!c.ends) {
        EXPECT_EQ(testfiles::readBytes(st().inifile), config) << "Abbrechen writes no configuration";
    }
}

// The three ways of ending share one signature, so each fits the function field of the case. The
// menu entry ExitNoSave asks as well, although its name suggests otherwise.
const auto closeWindow = [](Tflotto *m) { m->close(); };
const auto exitItem = [](Tflotto *m) { m->ExitNoSave->trigger(); };
const auto exitSaveConfig = [](Tflotto *m) { m->ExitSaveConfig->trigger(); };

// Three endings times three answers give nine cases. Only cancelling keeps the program running.
INSTANTIATE_TEST_SUITE_P(Endings, EndingWithUnsavedDrawings,
                         ::testing::Values(EndCase{"close_save", closeWindow, ui::Save, true, 2},
                                           EndCase{"close_discard", closeWindow, ui::Discard, true, 1},
                                           EndCase{"close_cancel", closeWindow, ui::Cancel, false, 1},
                                           EndCase{"exit_save", exitItem, ui::Save, true, 2},
                                           EndCase{"exit_discard", exitItem, ui::Discard, true, 1},
                                           EndCase{"exit_cancel", exitItem, ui::Cancel, false, 1},
                                           EndCase{"exit_save_config_save", exitSaveConfig, ui::Save, true, 2},
                                           EndCase{"exit_save_config_discard", exitSaveConfig, ui::Discard, true, 1},
                                           EndCase{"exit_save_config_cancel", exitSaveConfig, ui::Cancel, false, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnsavedTest, EndingWithoutUnsavedDrawingsAsksNothing)
{
    writeArchive({q("save-01.01.2026-20:00:00= 3 12 17 25 38 49  5     0   0   0   0   0   0   0   0   0")});
    main()->Archivladen1->trigger();
    takeOver();
    // The one difference from the endings above: once the drawing is in the file, closing has
    // nothing to ask.
    main()->Archivspeichern1->trigger();
    dialogs.clear();

    main()->close();

    EXPECT_TRUE(dialogs.log.empty()) << dialogs.texts().join(q(" | ")).toStdString();
    EXPECT_TRUE(ui::terminateRequested());
}

TEST_F(UnsavedTest, AnEditedOrDeletedLineIsAnUnsavedChangeToo)
{
    writeArchive({q("save-01.01.2026-20:00:00= 3 12 17 25 38 49  5     0   0   0   0   0   0   0   0   0"),
                  q("save-02.01.2026-20:00:00= 1  2  3  4  5  6  7     0   0   0   0   0   0   0   0   0")});
    main()->Archivladen1->trigger();
    win()->SaveBox->setSelected(0, true);
    // The same button starts and ends editing. The first call opens the selected row in rowEdit,
    // the second asks and takes the text over.
    win()->EditBtnMouseUp();
    // itemText returns a copy, so the replace does not touch the list. It turns the Superzahl from
    // 5 into 6.
    win()->rowEdit->setText(win()->SaveBox->itemText(0).replace(q("49  5"), q("49  6")));
    dialogs.answers = {ui::Yes}; // "Edit-Vorgang beenden?"
    win()->EditBtnMouseUp();
    ASSERT_TRUE(win()->SaveBox->itemText(0).contains(q("49  6")));
    dialogs.clear();

    // No answer is scripted, so the question is cancelled and the program goes on for the second
    // half of the test.
    main()->close(); // "Abbrechen"
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text, unsavedOne);

    // Deleted as well: two drawings differ from the file now.
    win()->SaveBox->clearSelection();
    // The selection is cleared first, so that the edited row 0 is not deleted along with row 1.
    win()->SaveBox->setSelected(1, true);
    win()->ClearbtnMouseUp();
    dialogs.clear();
    dialogs.answers = {ui::Save};
    main()->close();
    ASSERT_EQ(dialogs.log.size(), 1u);
    // Counts drawings that differ from the file, not rows in the list: one edited and one deleted
    // make two, though the list has one row left.
    EXPECT_EQ(dialogs.log[0].text,
              q("Das Archiv enthält ungespeicherte Änderungen (2 Ziehungen). Vor dem Beenden speichern?"));
    EXPECT_TRUE(ui::terminateRequested());
    EXPECT_EQ(readLines(arch()),
              (QStringList{q("[archiv1]"),
                           q("save-01.01.2026-20:00:00= 3 12 17 25 38 49  6     0   0   0   0   0   0   0   0   0")}));
}

TEST_F(UnsavedTest, AFailedSaveAtTheEndKeepsTheProgram)
{
    dialogs.answers = {ui::No}; // no file: "Nein" takes an empty one
    main()->Archivladen1->trigger();
    takeOver();
    dialogs.clear();
    dialogs.answers = {ui::Save};
    // Stays in force until the test ends, so the save started by closing meets it.
    testfiles::ScopedWriteFault fault(ui::WriteStep::Flush, arch());

    main()->close();

    EXPECT_FALSE(ui::terminateRequested()) << "the drawing would be lost";
    // The flag must survive the failed write, or the next attempt to end would no longer ask.
    EXPECT_TRUE(lotto::unsavedArchiv().changed);
}

TEST_F(UnsavedTest, LoadingAgainAsksBeforeItDropsTheDrawings)
{
    writeArchive({q("save-01.01.2026-20:00:00= 3 12 17 25 38 49  5     0   0   0   0   0   0   0   0   0")});
    main()->Archivladen1->trigger();
    takeOver();
    dialogs.clear();

    main()->Archivladen1->trigger(); // "Abbrechen" (the box closed)
    EXPECT_EQ(win()->SaveBox->count(), 2);
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text,
              q("Das Archiv enthält ungespeicherte Änderungen (1 Ziehung). Vor dem Laden speichern?"));

    // Closing the window and opening it again shows what it held.
    win()->close();
    ASSERT_FALSE(win()->isVisible());
    // Showing the window again must not load the file, which has one row; the count of two proves
    // that the list was kept.
    main()->Archivaufschalten1->trigger();
    EXPECT_TRUE(win()->isVisible());
    EXPECT_EQ(win()->SaveBox->count(), 2);

    // With Discard the load goes ahead, and the list falls back to the single row of the file.
    dialogs.answers = {ui::Discard};
    main()->Archivladen1->trigger();
    EXPECT_EQ(win()->SaveBox->count(), 1);
}

TEST_F(UnsavedTest, ASignalKeepsTheDrawingsForTheNextStart)
{
    writeArchive({q("save-01.01.2026-20:00:00= 3 12 17 25 38 49  5     0   0   0   0   0   0   0   0   0")});
    main()->Archivladen1->trigger();
    takeOver();
    // Kept before the signal as the reference for the recovery file and, after the restart, for
    // the archive.
    const QString taken = win()->SaveBox->itemText(1);
    dialogs.clear();

    lotto::endBySignal();

    EXPECT_TRUE(dialogs.log.empty()) << "a signal asks nothing";
    EXPECT_TRUE(ui::terminateRequested());
    // The signal leaves the archive file as it was; the drawing goes into the recovery file beside
    // it.
    EXPECT_EQ(rowsIn(arch()), 1);
    ASSERT_TRUE(QFileInfo::exists(recovery()));
    EXPECT_EQ(archive::readRecovery(arch()), QStringList{taken});

    // The next start offers it; "Ja" saves it into the archive.
    restart();
    dialogs.clear();
    dialogs.answers = {ui::Yes};
    // The offer appears when events are processed, so the answer has to be in place before this
    // call.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text, q("1 Ziehung der letzten Sitzung wurden nicht gespeichert. Ins Archiv übernehmen?"));
    EXPECT_EQ(rowsIn(arch()), 2);
    // Turns the list's form into the file's. The stamp takes 19 characters, as in
    // 02.01.2026-20:00:00; the blank at index 19 becomes "=", and the rest follows from index 20.
    EXPECT_TRUE(readLines(arch()).contains(q("save-") + taken.left(19) + q("=") + taken.mid(20)));
    // Gone once its drawings are in the archive, so that a later start does not offer them again.
    EXPECT_FALSE(QFileInfo::exists(recovery()));
    EXPECT_TRUE(win()->isVisible());
}

// Yes adds the two recovered rows to the one in the archive, giving three. Yes and No both use up
// the recovery file; closing the box decides nothing, so the file stays for another start.
struct OfferCase {
    const char *name;
    ui::Button answer;
    bool fileStays;
    int rowsAfter;
};

void PrintTo(const OfferCase &c, std::ostream *os) { *os << c.name; }

class RecoveryOffer : public UnsavedTest, public ::testing::WithParamInterface<OfferCase> {
protected:
    // Adds an archive with one row and a recovery file with two, which the offer has to count. The
    // recovery file has the same layout as an archive.
    void prepare() override
    {
        UnsavedTest::prepare();
        writeArchive({q("save-01.01.2026-20:00:00= 3 12 17 25 38 49  5     0   0   0   0   0   0   0   0   0")});
        writeFile(q("tessaro.arch.offen"),
                  {q("[archiv1]"),
                   q("save-02.01.2026-20:00:00= 1  2  3  4  5  6  7     0   0   0   0   0   0   0   0   0"),
                   q("save-03.01.2026-20:00:00= 8  9 10 11 12 13  4     0   0   0   0   0   0   0   0   0")});
    }
};

TEST_P(RecoveryOffer, DoesWhatIsAnswered)
{
    const OfferCase &c = GetParam();
    dialogs.answers = {c.answer};
    QCoreApplication::processEvents();

    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text,
              q("2 Ziehungen der letzten Sitzung wurden nicht gespeichert. Ins Archiv übernehmen?"));
    // There is no Cancel button, so the case answered with Cancel stands for closing the box.
    EXPECT_EQ(dialogs.log[0].buttons, ui::Yes | ui::No);
    EXPECT_EQ(QFileInfo::exists(path(q("tessaro.arch.offen"))), c.fileStays);
    EXPECT_EQ(rowsIn(arch()), c.rowsAfter);
}

INSTANTIATE_TEST_SUITE_P(Answers, RecoveryOffer,
                         ::testing::Values(OfferCase{"ja", ui::Yes, false, 3}, OfferCase{"nein", ui::No, false, 1},
                                           OfferCase{"closed", ui::Cancel, true, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnsavedTest, TheSessionsEndAsksWhenItMayAndOtherwiseKeepsTheDrawings)
{
    dialogs.answers = {ui::No}; // no file: an empty archive
    main()->Archivladen1->trigger();
    takeOver();
    dialogs.clear();

    dialogs.answers = {ui::Cancel};
    // True means that the program may ask. Cancelling returns false, which holds the session's end
    // back.
    EXPECT_FALSE(lotto::endOfSession(true)) << "Abbrechen cancels the session's end";
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text, unsavedOne);
    dialogs.clear();

    // False forbids questions, so the drawing goes into the recovery file and the session may end.
    EXPECT_TRUE(lotto::endOfSession(false));
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(archive::readRecovery(arch()).size(), 1);

    // The windows' closing that follows the session's end asks no more.
    main()->close();
    EXPECT_TRUE(dialogs.log.empty()) << dialogs.texts().join(q(" | ")).toStdString();
    EXPECT_TRUE(ui::terminateRequested());
}

TEST_F(UnsavedTest, DiscardedDrawingsGoIntoNoRecoveryFile)
{
    dialogs.answers = {ui::No};
    main()->Archivladen1->trigger();
    takeOver();
    dialogs.answers = {ui::Discard};
    EXPECT_TRUE(lotto::endOfSession(true));
    // Discarding must be remembered beyond the answer; otherwise this signal would write the
    // drawings the user has just given up.
    lotto::endBySignal(); // the logout's signal that follows
    EXPECT_FALSE(QFileInfo::exists(recovery()));
}

class ArchiveLockAgain : public UnsavedTest {
protected:
    QString lockFile() const { return path(q("tessaro.arch.lock")); }
};

TEST_F(ArchiveLockAgain, TheSecondKugelkontorSavesOnceTheFirstHasEnded)
{
    // Held by pointer so that the test can release the lock halfway through, as the end of the
    // other program would.
    auto other = std::make_unique<QLockFile>(lockFile()); // the first Kugelkontor
    ASSERT_TRUE(other->tryLock(0));
    writeArchive({q("save-01.01.2026-20:00:00= 3 12 17 25 38 49  5     0   0   0   0   0   0   0   0   0")});
    main()->Archivladen1->trigger();
    takeOver();
    main()->Archivspeichern1->trigger();
    EXPECT_EQ(rowsIn(arch()), 1) << "refused while the first one runs";
    EXPECT_TRUE(dialogs.texts().join(q("|")).contains(q("wird von einem anderen Kugelkontor benutzt!")));

    other.reset(); // the first Kugelkontor ends
    dialogs.clear();
    // Nothing is loaded again in between, so the save itself has to try for the lock once more
    // instead of relying on the earlier refusal.
    main()->Archivspeichern1->trigger();

    EXPECT_TRUE(dialogs.log.empty()) << dialogs.texts().join(q(" | ")).toStdString();
    EXPECT_EQ(rowsIn(arch()), 2);
}

TEST_F(ArchiveLockAgain, AFolderInTheLocksPlaceIsNamed)
{
    // A folder with the lock's name prevents the lock file from being created, although no other
    // program is running.
    ASSERT_TRUE(QDir(path(q("."))).mkdir(q("tessaro.arch.lock")));
    writeArchive({q("save-01.01.2026-20:00:00= 3 12 17 25 38 49  5     0   0   0   0   0   0   0   0   0")});
    main()->Archivladen1->trigger();
    takeOver();
    dialogs.clear();

    main()->Archivspeichern1->trigger();

    EXPECT_EQ(rowsIn(arch()), 1);
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_TRUE(dialogs.log[0].text.startsWith(q("Das Sperr-File ") + lockFile()
                                               + q(" für das Archiv kann nicht angelegt werden: an seiner Stelle "
                                                   "steht ein Ordner.")))
        << dialogs.log[0].text.toStdString();
    // Blaming another program would send the user looking for one that does not exist.
    EXPECT_FALSE(dialogs.log[0].text.contains(q("anderen Kugelkontor")));

    // With the folder gone the same save succeeds without a restart, so the earlier failure must
    // not be remembered.
    ASSERT_TRUE(QDir(path(q("."))).rmdir(q("tessaro.arch.lock")));
    dialogs.clear();
    main()->Archivspeichern1->trigger();
    EXPECT_TRUE(dialogs.log.empty()) << dialogs.texts().join(q(" | ")).toStdString();
    EXPECT_EQ(rowsIn(arch()), 2);
}

TEST_F(ArchiveLockAgain, ALockFileThatNamesNoProgramIsTakenOver)
{
    // The content is not in the form QLockFile writes, so it names no process whose end could be
    // checked.
    testfiles::writeBytes(lockFile(), "kein Sperr-File");
    QFile lock(lockFile());
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    // With no process to look up, age is what marks the file as left over. Sixty seconds are more
    // than the 30 after which QLockFile by default regards a lock as stale. Qt changes the time
    // only on an open file, hence the open above.
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    lock.close();
    // Header only, so the one row expected at the end is the drawing taken over.
    writeArchive({});
    main()->Archivladen1->trigger();
    takeOver();
    dialogs.clear();

    main()->Archivspeichern1->trigger();

    EXPECT_TRUE(dialogs.log.empty()) << dialogs.texts().join(q(" | ")).toStdString();
    EXPECT_EQ(rowsIn(arch()), 1);
}

} // namespace
