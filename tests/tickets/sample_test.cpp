// The sample ticket file, the editor start and the three commands that use them. The
// process start is replaced by a recorder, so no editor is ever launched.

#include "../test_files.h"
#include "tickets/sample.h"

#include "app/readerdialogs.h"
#include "app/state.h"
#include "tickets/reader.h"
#include "ui/appcore.h"
#include "ui/dialogs.h"
#include "ui/errors.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

using lotto::state;

namespace {

// Decodes the literal as UTF-8, which the umlauts and the low and high quotation marks in the
// expected messages rely on.
QString s(const char *text) { return QString::fromUtf8(text); }

// One recorded call of the process starter, with the three values it was given, so a test can
// check the arguments as a list before they are joined into a command line.
struct Start {
    QString program;
    QStringList args;
    bool show = false;
};

// Each test gets a fresh temporary start folder, reset global state, scripted dialog answers and a
// starter that records calls. A test sets files, answers and startCode, calls a tickets function,
// then reads dialogs.log, starts, state() and the folder to see what happened. Since the
// application state is global, the fixture sets it up anew for each test.
class SampleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lotto::resetState();
        ui::clearTerminateRequest();
        lotto::installPauseBracket();
        ASSERT_TRUE(dir.isValid());
        auto &st = state();
        // The trailing slash belongs to rundir, because file names are appended to it without a
        // separator.
        st.rundir = dir.path() + QLatin1Char('/');
        st.inifile = st.rundir + s("tessaro.ini");
        // By default the ticket file and the sample file are the same path; tests that must tell
        // them apart change srcfile.
        st.srcfile = st.rundir + s("tessaro.src");
        st.editor = s("/opt/editor/bin/edit");
        // The lambda captures this, so it must not outlive the fixture; the starter returned here
        // is kept for TearDown to put back.
        m_previous = tickets::setProcessStarter([this](const QString &program, const QStringList &args, bool show) {
            starts.push_back({program, args, show});
            // Read at the moment of the call, so a test can change startCode after SetUp and the
            // next start reports the new value.
            return startCode;
        });
    }
    void TearDown() override
    {
        // Also ends the effect of tests that clear the recorder with an empty starter.
        tickets::setProcessStarter(m_previous);
        ui::clearTerminateRequest();
    }

    QString path(const char *name) const { return dir.filePath(s(name)); }
    // Built from rundir on each call, so it follows a test that moves the start folder, and it
    // does not depend on srcfile.
    QString muster() const { return state().rundir + s("tessaro.src"); }
    // A file that is missing or cannot be opened gives an empty array, the same as an empty file.
    // Tests that care about the difference check existence separately.
    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file is closed when f goes out of scope, so the bytes are on disk for the code under
    // test once this returns. A failed ASSERT leaves this helper, not the calling test.
    static void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Returns the logged texts in order. Error entries lose their first ten characters, so
    // expected texts for errors start after that prefix; other types are compared whole.
    QStringList shown() const
    {
        QStringList out;
        for (const auto &r : dialogs.log)
            out << (r.type == ui::MsgType::Error ? r.text.mid(10) : r.text);
        return out;
    }
    // The question after a successful write, with the path inserted three times. The first line
    // ends after "wurde erzeugt!", which is where the backup test inserts its extra sentence.
    static QString musterQuestion(const QString &f)
    {
        return s("Das Muster-File ") + f + s(" wurde erzeugt!\r\n") + s("Sie müssen Ihre eigenen Daten in ") + f
               + s(" eingeben\r\n") + s("Klicken Sie auf JA, wenn Sie ") + f
               + s(" zum Editieren aufschalten wollen\r\n")
               + s("Die Online Hilfe unterstuetzt Sie bei der Eingabe Ihrer Tippreihen\r\n")
               + s("Klicken Sie auf ABBRECHEN, wenn Sie diese Aktion beenden wollen");
    }

    QTemporaryDir dir;
    // Takes the place of real message boxes: answers are handed out in order, and an empty list
    // stands for a box closed without a button.
    ui::ScopedScriptedDialogs dialogs;
    std::vector<Start> starts;
    // The code the recorder returns. 42 counts as a successful start, since failures are the codes
    // below 32.
    int startCode = 42;

private:
    tickets::ProcessStarter m_previous;
};

// --- writeMuster ----------------------------------------------------------------------

TEST_F(SampleTest, SampleFileIsWrittenByteForByte)
{
    write(muster(), QByteArray(5000, 'x')); // an older, longer file is replaced entirely

    tickets::writeMuster();

    const QByteArray bytes = bytesOf(muster());
    EXPECT_EQ(bytes, bytesOf(s(KK_TEST_DATA "/tickets/muster.src")));
    // Splitting at the line feed leaves the carriage return on each part and yields an empty part
    // after the last line feed, hence 39 parts for 38 lines.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 39) << "38 lines, each ended";
    EXPECT_TRUE(lines.last().isEmpty());
    for (qsizetype i = 0; i < 38; ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r')) << "line " << i + 1;
        // chopped(1) removes the carriage return, because the strings of musterZeilen carry no
        // line end.
        EXPECT_EQ(QString::fromLatin1(lines[i].chopped(1)), tickets::musterZeilen()[i]) << "line " << i + 1;
    }
    EXPECT_EQ(lines[0], QByteArray(81, '#') + '\r');
    EXPECT_EQ(lines[2], lines[0]);
    EXPECT_EQ(lines[1], QByteArray("# Kugelkontor  V4.61: Tippreihen\r"));
    EXPECT_EQ(lines[37], QByteArray("\r"));
}

TEST_F(SampleTest, SampleGoesToTheStartFolderWhateverTheTicketFile)
{
    // With srcfile moved away from the sample path, a write to the wrong one of the two would
    // show.
    state().srcfile = path("elsewhere.src");
    tickets::writeMuster();
    EXPECT_TRUE(QFileInfo(muster()).isFile());
    EXPECT_FALSE(QFileInfo::exists(state().srcfile));
}

TEST_F(SampleTest, SampleReadsBackAsThreeTicketsWithoutMessages)
{
    tickets::writeMuster();
    // Drops the question writeMuster has just asked, so the empty log checked below speaks for
    // loading alone.
    dialogs.clear();

    lotto::ReaderDialogs boxes;
    ASSERT_TRUE(tickets::loadScheine(boxes));

    EXPECT_TRUE(dialogs.log.empty()) << shown().join(s(" | ")).toStdString();
    auto &st = state();
    const char *names[] = {"x1", "x2", "x3"};
    const int typs[] = {1, 2, 2};
    // Tickets are numbered from 1 while the expected arrays start at 0, hence t - 1.
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(st.Scheine[t].nummer, t);
        EXPECT_EQ(st.Scheine[t].typ, typs[t - 1]);
        EXPECT_EQ(st.Scheine[t].name, s(names[t - 1]));
    }
    // The slot after the last ticket keeps number 0, which shows that no fourth ticket was read.
    EXPECT_EQ(st.Scheine[4].nummer, 0);
    // Rows: 2 + 4 + 9 games, one summary per ticket, each with the Losnummer 1234567.
    EXPECT_EQ(st.spielAnz, 18);
    int summaries = 0;
    // Rows run from 1 to spielAnz inclusive: 15 game rows and 3 summaries make 18.
    for (int j = 1; j <= st.spielAnz; ++j) {
        if (st.Spiele[j].isSumme()) {
            ++summaries;
            EXPECT_EQ(st.Spiele[j][4], 1234567);
        }
    }
    EXPECT_EQ(summaries, 3);
}

TEST_F(SampleTest, SampleQuestionOpensTheEditorOnlyOnJa)
{
    struct Case {
        const char *name;
        std::vector<ui::Button> answers;
        bool started;
    };
    const std::vector<Case> cases = {
        {"Ja", {ui::Yes}, true},
        {"Abbrechen", {ui::Cancel}, false},
        {"closed", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        starts.clear();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        // Starts from 0 so that the -1 checked below can come only from the return value of
        // writeMuster.
        state().scheinAnz = 0;

        state().scheinAnz = tickets::writeMuster();

        ASSERT_EQ(dialogs.log.size(), 1u);
        EXPECT_EQ(dialogs.log[0].text, musterQuestion(muster()));
        EXPECT_EQ(dialogs.log[0].type, ui::MsgType::Confirmation);
        EXPECT_EQ(dialogs.log[0].buttons, ui::Yes | ui::Cancel);
        // The result is -1 for all three answers: it follows from the file being written, not from
        // the editor being opened.
        EXPECT_EQ(state().scheinAnz, -1);
        EXPECT_FALSE(state().pause);
        ASSERT_EQ(starts.size(), c.started ? 1u : 0u);
        if (c.started) {
            EXPECT_EQ(starts[0].program, state().editor);
            EXPECT_EQ(starts[0].args, QStringList{muster()});
            EXPECT_TRUE(starts[0].show);
        }
    }
}

TEST_F(SampleTest, FailedSampleWriteAsksNothingAndKeepsTheCount)
{
    // This folder is never created, so the write fails; muster() now points into it too, and the
    // expected message uses that path.
    state().rundir = path("gone") + QLatin1Char('/');
    state().scheinAnz = 0;
    try {
        // When writeMuster throws, the assignment does not take place and scheinAnz stays 0, as
        // the last check expects.
        state().scheinAnz = tickets::writeMuster();
        FAIL() << "no error raised";
    } catch (const ui::IoError &e) {
        EXPECT_EQ(e.text(),
                  s("nach ") + muster() + s(" kann nicht geschrieben werden\r\nEs wurde keine Datei angelegt."));
    }
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(state().scheinAnz, 0);
}

// One situation on disk before the write and the result expected after it. Empty arrays and null
// pointers mean that the file, fault or backup does not exist; step has no effect without a
// faultFile.
struct BackupCase {
    const char *name;
    QByteArray mine;       // the ticket file before; empty: none
    QByteArray olderBak;   // tessaro.src.bak before; empty: none
    const char *faultFile; // the file whose write fails; nullptr: none
    ui::WriteStep step;
    const char *backup; // the backup written; nullptr: none
    bool replaced;
};

// Lets the test framework print a parameter by its name instead of dumping its bytes. It must stay
// in the namespace of BackupCase to be found.
void PrintTo(const BackupCase &c, std::ostream *os) { *os << c.name; }

class SampleBackupTest : public SampleTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(SampleBackupTest, TheUsersFileIsCopiedBeforeTheSampleReplacesIt)
{
    const BackupCase &c = GetParam();
    const QByteArray sample = bytesOf(s(KK_TEST_DATA "/tickets/muster.src"));
    // The marker "<sample>" stands for the reference file's bytes, which are read at run time and
    // so cannot be written in the table.
    const QByteArray mine = c.mine == "<sample>" ? sample : c.mine;
    if (!mine.isEmpty())
        write(muster(), mine);
    if (!c.olderBak.isEmpty())
        write(muster() + s(".bak"), c.olderBak);
    state().scheinAnz = 0;
    // Optional because the fault must exist only in cases that name a file; once set, it lasts
    // until the test ends.
    std::optional<testfiles::ScopedWriteFault> fault;
    if (c.faultFile)
        fault.emplace(c.step, path(c.faultFile));

    bool raised = false;
    try {
        state().scheinAnz = tickets::writeMuster();
    } catch (const ui::IoError &) {
        raised = true;
    }

    EXPECT_EQ(raised, !c.replaced);
    // After a failure in either write, the user's file must still hold its old bytes, neither
    // truncated nor half replaced.
    EXPECT_EQ(bytesOf(muster()), c.replaced ? sample : mine);
    if (!c.olderBak.isEmpty()) {
        EXPECT_EQ(bytesOf(muster() + s(".bak")), c.olderBak) << "an earlier backup stays";
    }
    const QString backup = c.backup ? path(c.backup) : QString();
    if (c.backup) {
        EXPECT_EQ(bytesOf(backup), mine);
    }
    // Hidden files are listed as well, so a temporary file left by a failed write would raise the
    // count.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Ticket file, older backup and new backup count one each. The numbered case gives 1 + 1 + 1 =
    // 3; backup_fails gives 1, so not even a partial backup may remain; sample_write_fails gives
    // 2, as the finished backup is kept.
    const qsizetype expectedFiles = (mine.isEmpty() && !c.replaced ? 0 : 1) + (c.olderBak.isEmpty() ? 0 : 1)
                                    + (c.backup ? 1 : 0);
    EXPECT_EQ(files.size(), expectedFiles) << files.join(s(" ")).toStdString();
    if (!c.replaced) {
        EXPECT_TRUE(dialogs.log.empty()) << "no question after a failed write";
        EXPECT_EQ(state().scheinAnz, 0);
        return;
    }
    ASSERT_EQ(dialogs.log.size(), 1u);
    QString expected = musterQuestion(muster());
    if (c.backup) {
        const QString first = s("Das Muster-File ") + muster() + s(" wurde erzeugt!\r\n");
        // The backup sentence goes directly after the first line, and the rest of the question
        // stays unchanged.
        expected.insert(first.size(), s("Ihr bisheriges File wurde als ") + backup + s(" gesichert.\r\n"));
    }
    EXPECT_EQ(dialogs.log[0].text, expected);
}

// The two failing cases fix the order of steps: if the backup cannot be flushed, the sample is not
// written, and if the sample fails, the backup already exists. The case names become test names,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sample, SampleBackupTest,
    ::testing::Values(
        BackupCase{
            "first_backup", "[schein-1]\r\ntyp=Normal\r\n", {}, nullptr, ui::WriteStep::Open, "tessaro.src.bak", true},
        BackupCase{"numbered_beside_an_older_one", "mine", "older", nullptr, ui::WriteStep::Open, "tessaro.src.bak2",
                   true},
        BackupCase{"no_file_no_backup", {}, {}, nullptr, ui::WriteStep::Open, nullptr, true},
        BackupCase{"the_sample_needs_none", "<sample>", {}, nullptr, ui::WriteStep::Open, nullptr, true},
        BackupCase{"backup_fails", "mine", {}, "tessaro.src.bak", ui::WriteStep::Flush, nullptr, false},
        BackupCase{"sample_write_fails", "mine", {}, "tessaro.src", ui::WriteStep::Flush, "tessaro.src.bak", false}),
    [](const auto &info) { return std::string(info.param.name); });

// --- execCommand ----------------------------------------------------------------------

TEST_F(SampleTest, CommandLinesAsMessagesShowThem)
{
    using tickets::Quoting;
    const QStringList file{s("/a b/c.src")};
    EXPECT_EQ(tickets::commandLine(s("ed"), file, Quoting::Quoted), s("ed \"/a b/c.src\""));
    EXPECT_EQ(tickets::commandLine(s("ed"), file, Quoting::Bare), s("ed /a b/c.src"));
    EXPECT_EQ(tickets::commandLine(s("ed"), {}, Quoting::Quoted), s("ed"));
}

TEST_F(SampleTest, CommandLineLimitIs254Characters)
{
    // The lengths lie on both sides of the limit. For 254 the file name gets 249 letters, and
    // "ed", the blank and two quotation marks add the other 5.
    for (int length : {253, 254, 255, 400}) {
        SCOPED_TRACE(length);
        starts.clear();
        dialogs.clear();
        // program + blank + two quotation marks + the file name
        const QString file = QString(length - 5, QLatin1Char('f'));
        const QString command = s("ed \"") + file + s("\"");
        ASSERT_EQ(command.size(), length);

        const bool started = tickets::execCommand(s("ed"), {file}, true);

        EXPECT_EQ(started, length <= 254);
        // A line that is too long is refused before the starter is called, so nothing is recorded
        // and the message carries code 0.
        EXPECT_EQ(starts.size(), length <= 254 ? 1u : 0u);
        const QStringList expected = length > 254 ? QStringList{s("Winexec Error 0, Command=") + command}
                                                  : QStringList{};
        EXPECT_EQ(shown(), expected);
    }
}

TEST_F(SampleTest, CodesBelow32AreFailures)
{
    struct Case {
        int code;
        bool ok;
    };
    // 31 and 32 are the border: 31 is still reported as an error, 32 already counts as started.
    for (const Case c : {Case{0, false}, Case{2, false}, Case{31, false}, Case{32, true}, Case{33, true}}) {
        SCOPED_TRACE(c.code);
        dialogs.clear();
        startCode = c.code;
        // A program that exists everywhere: a missing one adds a hint to the report.
        EXPECT_EQ(tickets::execCommand(s("sh"), {s("f")}, false), c.ok);
        const QStringList expected = c.ok ? QStringList{}
                                          : QStringList{s("Winexec Error %1, Command=sh \"f\"").arg(c.code)};
        EXPECT_EQ(shown(), expected);
    }
    EXPECT_FALSE(starts.back().show);
}

TEST_F(SampleTest, RealStartReportsWhyItFailed)
{
    // An empty starter removes the recorder.
    tickets::setProcessStarter({});
    QDir(dir.path()).mkdir(s("folder"));
    write(path("plain.txt"), "not a program");
    struct Case {
        QString program;
        int code;
    };
    // 2 means the program is not found in an existing folder or on the search path, 3 that its
    // folder is missing, and 5 that the path exists but cannot be run, as with a folder or a plain
    // text file.
    const std::vector<Case> cases = {
        {path("missing-editor"), 2},
        {path("no-folder/editor"), 3},
        {path("folder"), 5},
        {path("plain.txt"), 5},
        {s("kugelkontor-no-such-program-on-path"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(tickets::startDetachedProcess(c.program, {s("x")}, true), c.code);
    }
}

TEST_F(SampleTest, MissingEditorSaysWhereToSetIt)
{
    tickets::setProcessStarter({});
    auto &st = state();
    st.inifile = st.rundir + s("tessaro.ini");
    // The ticket file must exist, otherwise the command would ask about creating the sample before
    // it reaches the editor.
    write(st.srcfile, "[schein-1]\r\n");
    // The folder "gone" does not exist either, which is why the report below shows code 3 and not
    // 2.
    st.editor = path("gone/editor");

    tickets::EditSRCFile1Click();

    const QString report = s("Winexec Error 3, Command=") + st.editor + s(" \"") + st.srcfile + s("\"") + s("\r\n")
                           + s("Der Editor \u201E") + st.editor + s("\u201C wurde nicht gefunden. Tragen Sie in ")
                           + st.inifile + s(" im Abschnitt [common] unter editor= ein vorhandenes Programm ein");
    ASSERT_EQ(shown().size(), 1);
    // The report is checked by its beginning and its final full stop, so text between the two may
    // vary.
    EXPECT_TRUE(shown()[0].startsWith(report)) << shown()[0].toStdString();
    EXPECT_TRUE(shown()[0].endsWith(s("."))) << shown()[0].toStdString();
    EXPECT_FALSE(ui::terminateRequested());
}

#ifdef Q_OS_UNIX
TEST_F(SampleTest, FileNameReachesTheProgramAsOneArgument)
{
    // A small program that writes down its arguments stands in for the editor.
    const QString out = path("args.txt");
    // The blank in the program's own path checks that the path is not split either.
    const QString program = path("fake editor");
    // The script writes the argument count and the first argument to a temporary name and then
    // renames it. The rename makes the result appear complete, so the waiting loop below cannot
    // read a half-written file.
    write(program, ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.toUtf8() + ".tmp'\nmv '" + out.toUtf8()
                    + ".tmp' '" + out.toUtf8() + "'\n"));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    tickets::setProcessStarter({});
    state().editor = program;
    // Quotation marks, blanks, a semicolon and a command substitution would all change the result
    // if a shell interpreted the line.
    const QString file = path("my \"tickets\"; rm -rf x $(echo y) tessaro.src");

    ASSERT_TRUE(tickets::execCommand(program, {file}, true));

    // The program runs detached, so the test cannot wait for its end and polls for the result file
    // for up to ten seconds.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(out) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(out)) << "the stand-in editor did not run";
    // The leading 1 is the argument count: the whole name arrived as a single argument, unchanged.
    EXPECT_EQ(QString::fromUtf8(bytesOf(out)), s("1\n") + file + s("\n"));
    EXPECT_TRUE(dialogs.log.empty());
}
#endif

// --- commands -------------------------------------------------------------------------

TEST_F(SampleTest, EditTicketsStartsTheEditorOnAnExistingFile)
{
    state().srcfile = path("my tickets.src");
    write(state().srcfile, "[schein-1]\r\n");

    tickets::EditSRCFile1Click();

    EXPECT_TRUE(dialogs.log.empty());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, state().editor);
    EXPECT_EQ(starts[0].args, QStringList{state().srcfile});
    EXPECT_TRUE(starts[0].show);
    EXPECT_EQ(bytesOf(state().srcfile), QByteArray("[schein-1]\r\n"));
}

TEST_F(SampleTest, EditTicketsOffersTheSampleWhenTheFileIsMissing)
{
    const QString question = s("Tippreihen-Quellfile ") + state().srcfile + s(" nicht vorhanden!\r\n")
                             + s("Klicken Sie auf JA, wenn ein Muster-Quellfile ") + state().srcfile
                             + s(" erzeugt werden soll,\r\n")
                             + s("welches dann fuer Sie zum Editieren aufgeschaltet wird\r\n")
                             + s("Klicken Sie auf ABBRECHEN, wenn Sie die Aktion abbrechen wollen");
    struct Case {
        const char *name;
        std::vector<ui::Button> answers;
        bool written;
        int starts;
    };
    // The first Yes writes the sample and leads to one start on the ticket file at the end. A
    // second Yes, to the sample's own question, adds a start before that one.
    const std::vector<Case> cases = {
        {"Abbrechen", {ui::Cancel}, false, 0},
        {"closed", {}, false, 0},
        {"Ja, sample not opened", {ui::Yes, ui::Cancel}, true, 1},
        {"Ja, sample opened too", {ui::Yes, ui::Yes}, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that answer Yes leave the file behind, and with it the command would skip the
        // question in the next round.
        QFile::remove(state().srcfile);
        dialogs.clear();
        starts.clear();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        startCode = 5; // shows each command line in its error box

        tickets::EditSRCFile1Click();

        ASSERT_FALSE(dialogs.log.empty());
        EXPECT_EQ(dialogs.log[0].text, question);
        EXPECT_EQ(dialogs.log[0].buttons, ui::Yes | ui::Cancel);
        EXPECT_EQ(QFileInfo::exists(muster()), c.written);
        ASSERT_EQ(int(starts.size()), c.starts);
        if (c.starts == 0)
            continue;
        // The last start uses the file name without quotation marks.
        EXPECT_EQ(starts.back().args, QStringList{state().srcfile});
        EXPECT_EQ(shown().last(), s("Winexec Error 5, Command=") + state().editor + s(" ") + state().srcfile);
        if (c.starts == 2) {
            // With both starts failing, the log holds the missing-file question, the sample
            // question, the error of the quoted start and the error of the unquoted one, so index
            // 2 is the sample's own start.
            EXPECT_EQ(shown()[2], s("Winexec Error 5, Command=") + state().editor + s(" \"") + muster() + s("\""));
        }
    }
}

TEST_F(SampleTest, WriteSampleAsksBeforeOverwriting)
{
    const QString question = s("Tippreihen-Quellfile ") + muster() + s(" existiert bereits!\r\n")
                             + s("Klicken Sie auf JA, wenn ") + muster() + s(" ueberschrieben werden soll\r\n")
                             + s("Klicken Sie auf ABBRECHEN, wenn Sie die Aktion abbrechen wollen");
    struct Case {
        const char *name;
        std::vector<ui::Button> answers;
        bool overwritten;
    };
    const std::vector<Case> cases = {
        {"Abbrechen", {ui::Cancel}, false},
        {"closed", {}, false},
        {"Ja", {ui::Yes, ui::Cancel}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, so the comparison below detects an overwrite by that case
        // alone.
        write(muster(), "[schein-1]\r\ntyp=normal\r\n");
        dialogs.clear();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        state().scheinAnz = 0;

        // The result is empty when the user declines, and the count then keeps its old value;
        // after an overwrite it holds -1.
        if (const std::optional<int> scheinAnz = tickets::WriteSRCTemplate1Click())
            state().scheinAnz = *scheinAnz;

        EXPECT_EQ(dialogs.log[0].text, question);
        EXPECT_EQ(dialogs.log[0].buttons, ui::Yes | ui::Cancel);
        EXPECT_EQ(bytesOf(muster()) != QByteArray("[schein-1]\r\ntyp=normal\r\n"), c.overwritten);
        // The second box is the sample's own question, which the last case answers with Cancel, so
        // no editor start follows.
        EXPECT_EQ(dialogs.log.size(), c.overwritten ? 2u : 1u);
        EXPECT_EQ(state().scheinAnz, c.overwritten ? -1 : 0);
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(SampleTest, WriteSampleWithoutAFileWritesAtOnce)
{
    // The check for an existing file concerns the sample path, not srcfile: other.src exists here,
    // yet no overwrite question comes and its content stays.
    state().srcfile = path("other.src");
    write(state().srcfile, "mine");

    tickets::WriteSRCTemplate1Click();

    EXPECT_EQ(shown(), QStringList{musterQuestion(muster())});
    EXPECT_EQ(bytesOf(muster()), bytesOf(s(KK_TEST_DATA "/tickets/muster.src")));
    EXPECT_EQ(bytesOf(state().srcfile), QByteArray("mine"));
}

TEST_F(SampleTest, EditConfigurationWithoutAFileStartsNothing)
{
    dialogs.answers = {ui::Yes};

    tickets::EditINIFile1Click();

    EXPECT_EQ(shown(), QStringList{s("INI-File ") + state().inifile + s(" nicht vorhanden!\r\n")
                                   + s("INI-File wird bei Kugelkontor -Ende erzeugt")});
    // The box offers Yes as its sole button, so it informs and leaves nothing to decide.
    EXPECT_EQ(dialogs.log[0].buttons, ui::Buttons(ui::Yes));
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(state().iniInEditor);
    EXPECT_FALSE(QFileInfo::exists(state().inifile));
}

TEST_F(SampleTest, EditConfigurationMarksTheFileAsInTheEditor)
{
    write(state().inifile, "[common]\r\n");
    // A value that is no usable path shows that the command builds the file name from rundir and
    // does not read inifile.
    state().inifile = s("ignored: the file is always in the start folder");

    tickets::EditINIFile1Click();

    EXPECT_TRUE(dialogs.log.empty());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, state().editor);
    EXPECT_EQ(starts[0].args, QStringList{state().rundir + s("tessaro.ini")});
    // Set here after a successful start; the test above shows that it stays false when the file is
    // missing and nothing is started.
    EXPECT_TRUE(state().iniInEditor);
}

} // namespace
