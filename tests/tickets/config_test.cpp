// The configuration file: reading with its defaults and checks, writing that keeps the
// rest of the file, and the details setting turned into check box states.

#include "../test_files.h"
#include "tickets/config.h"

#include "app/configstate.h"
#include "app/state.h"
#include "geld/geld.h"
#include "tickets/model.h"
#include "ui/appcore.h"
#include "ui/dialogs.h"
#include "ui/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using lotto::state;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Records what the configuration does to the window's controls.
class FakeControls {
public:
    // Serves as the default of positions= when the key is missing, so a case that depends on it
    // must set it before loading.
    bool keepPositions = true;
    // Counts the calls, so that a check mark set to false can be told from one left alone.
    int sortierenSets = 0;
    bool sortieren = false;
    // Both arrays are indexed by kind, 6 to 15, the range used for posx, kindCount and
    // detailsShown as well.
    ui::BArray<bool, 6, 15> checked{false};
    ui::BArray<bool, 6, 15> enabled{false};

    // The class has no base, so loadCommonParInto and applyDetailsTo find these members by name; a
    // control method renamed there has to be renamed here too.
    bool keepPositionsChecked() const { return keepPositions; }
    void setKeepPositionsChecked(bool on) { keepPositions = on; }
    void setSortierenChecked(bool on)
    {
        ++sortierenSets;
        sortieren = on;
    }
    bool boxChecked(int kind) const { return checked[kind]; }
    void setBoxChecked(int kind, bool on) { checked[kind] = on; }
    void setBoxEnabled(int kind, bool on) { enabled[kind] = on; }
};

// Gives each test a temporary folder with an existing editor file, reset global state and scripted
// dialogs. The configuration file itself is not created, so a test that does not write one starts
// with a missing file. A test prepares state and file, calls the program's function and then
// compares state, controls, the dialog log and the file's bytes.
class ConfigTest : public ::testing::Test {
protected:
    // Called again inside the loop of one test, so it must bear repetition. It resets the
    // program's state but neither the controls nor the dialog log.
    void SetUp() override
    {
        lotto::resetState();
        ui::clearTerminateRequest();
        lotto::installPauseBracket();
        ASSERT_TRUE(dir.isValid());
        auto &st = state();
        st.rundir = dir.path() + QLatin1Char('/');
        st.inifile = st.rundir + s("tessaro.ini");
        st.archivfile = st.rundir + s("tessaro.arch");
        editor = path("edit");
        touch(editor);
    }
    void TearDown() override { ui::clearTerminateRequest(); }

    // The configuration as the main window reads and applies it.
    void LoadCommonPar() { lotto::loadCommonParInto(controls); }
    void applyDetails() { lotto::applyDetailsTo(controls); }

    QString path(const char *name) const { return dir.filePath(s(name)); }
    static void touch(const QString &file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void writeIni(const QString &text)
    {
        QFile f(state().inifile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // A configuration whose editor exists, followed by more lines.
    void writeIniWithEditor(const QString &more) { writeIni(s("[common]\r\neditor=") + editor + s("\r\n") + more); }
    // A file that cannot be opened gives empty bytes, the same as an empty file, so existence
    // needs its own check.
    QByteArray iniBytes() const
    {
        QFile f(state().inifile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What the user saw, error boxes without their time of day.
    QStringList shown() const
    {
        QStringList out;
        // An error text begins with ten characters that change with the clock; cutting them lets
        // the rest be compared exactly.
        for (const auto &r : dialogs.log)
            out << (r.type == ui::MsgType::Error ? r.text.mid(10) : r.text);
        return out;
    }

    QTemporaryDir dir;
    QString editor;
    FakeControls controls;
    // Takes the answers from a queue and logs each dialog. With an empty queue the dialog counts
    // as closed, and what closing means depends on the question.
    ui::ScopedScriptedDialogs dialogs;
};

// --- LoadCommonPar --------------------------------------------------------------------

TEST_F(ConfigTest, MissingFileWithOkRunsOnDefaults)
{
    auto &st = state();
    // Values other than the defaults are set first, to show that a missing file leaves the
    // positions and archivOn as they were.
    st.mainx = 11;
    st.archivOn = true;
    bool pausedWhileOpen = false;
    dialogs.whileOpen = [&] { pausedWhileOpen = state().pause; };
    dialogs.answers = {ui::Ok};

    LoadCommonPar();

    ASSERT_EQ(dialogs.log.size(), 1u) << "the editor is not checked without a file";
    const auto &q = dialogs.log[0];
    EXPECT_EQ(q.type, ui::MsgType::Confirmation);
    EXPECT_EQ(q.buttons, ui::Ok | ui::Cancel);
    EXPECT_EQ(q.text, s("INI-File ") + st.inifile + s(" nicht vorhanden!\r\n")
                          + s("Klicken Sie auf OK, wenn Sie ohne eigene INI-Daten arbeiten wollen\r\n")
                          + s("(Bei Beendigung von Kugelkontor  wird ein INI-File erzeugt)\r\n")
                          + s("Klicken Sie auf ABBRECHEN, wenn Sie Kugelkontor  beenden wollen"));
    EXPECT_TRUE(pausedWhileOpen);
    EXPECT_FALSE(st.pause);
    EXPECT_FALSE(ui::terminateRequested());
    EXPECT_EQ(st.editor, tickets::defaultEditor());
    // Without a configuration file the default gets the start folder although no such ticket file
    // exists. With a configuration file that lacks the key, the name stays bare in that case; see
    // BareFileNamesThatExistGetTheStartFolder.
    EXPECT_EQ(st.srcfile, st.rundir + s("tessaro.src"));
    EXPECT_EQ(st.details, s("6DE"));
    EXPECT_EQ(st.archivfile, st.rundir + s("tessaro.arch"));
    EXPECT_EQ(st.mainx, 11);
    EXPECT_TRUE(st.archivOn);
    EXPECT_EQ(controls.sortierenSets, 0);
    EXPECT_FALSE(QFile::exists(st.inifile)) << "nothing is written at start";
}

TEST_F(ConfigTest, MissingFileCancelledEndsTheProgramAtOnce)
{
    // No answer queued: the dialog is closed, which counts as "Abbrechen".
    LoadCommonPar();

    EXPECT_TRUE(ui::terminateRequested());
    ASSERT_EQ(dialogs.log.size(), 1u);
    // The defaults are not filled in either: a cancelled start leaves these fields empty.
    EXPECT_TRUE(state().editor.isEmpty());
    EXPECT_TRUE(state().srcfile.isEmpty());
    EXPECT_TRUE(state().details.isEmpty());
    EXPECT_FALSE(QFile::exists(state().inifile));
}

TEST_F(ConfigTest, ReadsEveryKey)
{
    touch(path("my.src"));
    // The window places get different numbers, so a mixed-up kind or axis shows. vx0 to vx4 mean
    // the kinds 10 to 14 and vw means 15; a minus sign and hexadecimal are accepted, 0x20 being
    // 32.
    writeIni(s("[common]\r\neditor=") + editor + s("\r\narchiv=1\r\nsrcfile=my.src\r\narchivfile=") + path("old.arch")
             + s("\r\n[show]\r\ndetails=79aB\r\nsort=1\r\npositions=1\r\n"
                 "[intern]\r\nmainx=-40\r\nmainy=0x20\r\n"
                 "vx6posx=61\r\nvx6posy=62\r\nvx6height=63\r\nvx9posx=91\r\n"
                 "vx0posx=101\r\nvx0posy=102\r\nvx0height=103\r\nvx4height=143\r\n"
                 "vwposx=151\r\nvwposy=152\r\nvwheight=153\r\n"
                 "svposx=1\r\nsvposy=2\r\nsvheight=3\r\n"));

    LoadCommonPar();

    auto &st = state();
    EXPECT_TRUE(dialogs.log.empty()) << shown().join(s(" | ")).toStdString();
    EXPECT_FALSE(ui::terminateRequested());
    EXPECT_EQ(st.editor, editor);
    EXPECT_TRUE(st.archivOn);
    EXPECT_EQ(st.srcfile, st.rundir + s("my.src"));
    EXPECT_EQ(st.archivfile, path("old.arch")) << "a name with a folder is kept, existing or not";
    EXPECT_EQ(st.details, s("79aB"));
    EXPECT_TRUE(st.sortOn);
    EXPECT_TRUE(controls.sortieren);
    EXPECT_TRUE(st.keepPos);
    EXPECT_TRUE(controls.keepPositions);
    EXPECT_EQ(st.mainx, -40);
    EXPECT_EQ(st.mainy, 32);
    EXPECT_EQ(st.posx[6], 61);
    EXPECT_EQ(st.posy[6], 62);
    EXPECT_EQ(st.height[6], 63);
    EXPECT_EQ(st.posx[9], 91);
    EXPECT_EQ(st.posx[10], 101) << "vx0 is Vollsystem 6 aus 10";
    EXPECT_EQ(st.posy[10], 102);
    EXPECT_EQ(st.height[10], 103);
    EXPECT_EQ(st.height[14], 143);
    EXPECT_EQ(st.posx[15], 151);
    EXPECT_EQ(st.posy[15], 152);
    EXPECT_EQ(st.height[15], 153);
    EXPECT_EQ(st.posx[7], 0) << "missing keys read 0";
    EXPECT_EQ(st.svposx, 1);
    EXPECT_EQ(st.svposy, 2);
    EXPECT_EQ(st.svheight, 3);
}

// The reader alone hands back what it read and leaves the state and the menu to its caller.
TEST_F(ConfigTest, ReaderTouchesNoState)
{
    writeIniWithEditor(s("archiv=1\r\n[show]\r\ndetails=7\r\nsort=1\r\npositions=1\r\n[intern]\r\nmainx=9\r\n"));
    const QString rundir = state().rundir;
    const QString inifile = state().inifile;
    // rundir and inifile were copied out before, because the reset clears them.
    lotto::resetState();

    // The caller's present values travel in this argument, since the reader does not fetch them
    // from the state.
    tickets::CommonPar start;
    start.archivfile = s("start.arch");
    const tickets::CommonPar par = tickets::readCommonPar(inifile, rundir, start);

    EXPECT_EQ(par.herkunft, tickets::CommonPar::Herkunft::Datei);
    EXPECT_EQ(par.editor, editor);
    EXPECT_TRUE(par.archivOn);
    EXPECT_TRUE(par.sortOn);
    EXPECT_EQ(par.details, s("7"));
    // The window places are optional: filled here because of positions=1, left empty when the
    // question is cancelled below.
    ASSERT_TRUE(par.plaetze.has_value());
    EXPECT_EQ(par.plaetze->mainx, 9);
    EXPECT_TRUE(par.geld.has_value());
    const lotto::State &st = state();
    EXPECT_TRUE(st.editor.isEmpty());
    EXPECT_FALSE(st.archivOn);
    EXPECT_FALSE(st.sortOn);
    EXPECT_TRUE(st.details.isEmpty());
    EXPECT_EQ(st.mainx, 0);
    EXPECT_EQ(controls.sortierenSets, 0);

    // A cancelled question about a missing file takes nothing and ends nothing by itself.
    const tickets::CommonPar cancelled = tickets::readCommonPar(path("none.ini"), rundir, start);
    // No answer is queued, so the question about none.ini counts as cancelled. Ending the program
    // is left to the caller, and loadCommonParInto does it.
    EXPECT_EQ(cancelled.herkunft, tickets::CommonPar::Herkunft::Abgebrochen);
    EXPECT_FALSE(ui::terminateRequested());
    EXPECT_FALSE(cancelled.plaetze.has_value());
}

TEST_F(ConfigTest, PositionKeysThatAreNoNumberReadZero)
{
    auto &st = state();
    // Nonzero start values prove that a faulty key is read as 0 rather than passed over. 0x has no
    // digits, 12x has a trailing letter, and 0x10 is 16.
    st.mainx = 5;
    st.mainy = 6;
    st.svheight = 7;
    writeIniWithEditor(s("[intern]\r\nmainx=0x\r\nmainy=12x\r\nsvheight=0x10\r\n"));

    LoadCommonPar();

    EXPECT_EQ(st.mainx, 0);
    EXPECT_EQ(st.mainy, 0);
    EXPECT_EQ(st.svheight, 16);
}

TEST_F(ConfigTest, BooleansTakeAnyIntegerAndFallBackToTheCurrentValue)
{
    struct Case {
        const char *value; // nullptr: no such key
        bool start;
        bool expected;
    };
    // Nonzero means true, negative and hexadecimal included. A value that is no integer, an empty
    // one or a missing key keeps the start value, so "ja" and the missing key are run with both.
    const Case cases[] = {
        {"1", false, true},   {"0", true, false}, {"-3", false, true},   {"0x10", false, true},   {"ja", true, true},
        {"ja", false, false}, {"", true, true},   {nullptr, true, true}, {nullptr, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        // GoogleTest calls SetUp once per test, not per case. The start values must be set after
        // it, since it resets the state.
        SetUp();
        auto &st = state();
        st.archivOn = c.start;
        st.sortOn = c.start;
        // The controls survive SetUp, so the check mark is set anew for each case.
        controls.keepPositions = c.start;
        QString text = s("[show]\r\n");
        // archiv lands in [common], because the text directly follows the editor line; the single
        // arg call fills all three places of %1.
        if (c.value)
            text = s("archiv=%1\r\n[show]\r\nsort=%1\r\npositions=%1\r\n").arg(s(c.value));
        writeIniWithEditor(text);

        LoadCommonPar();

        EXPECT_EQ(st.archivOn, c.expected);
        EXPECT_EQ(st.sortOn, c.expected);
        EXPECT_EQ(controls.sortieren, c.expected);
        EXPECT_EQ(st.keepPos, c.expected) << "positions defaults to the menu's check mark";
        EXPECT_EQ(controls.keepPositions, c.expected);
    }
}

TEST_F(ConfigTest, PositionsOffLeavesTheWindowPlacesAlone)
{
    auto &st = state();
    st.mainx = 11;
    st.posx[8] = 12;
    writeIniWithEditor(s("[show]\r\npositions=0\r\n[intern]\r\nmainx=500\r\nvx8posx=600\r\n"));

    LoadCommonPar();

    EXPECT_FALSE(st.keepPos);
    EXPECT_FALSE(controls.keepPositions);
    EXPECT_EQ(st.mainx, 11);
    EXPECT_EQ(st.posx[8], 12);
}

TEST_F(ConfigTest, BareFileNamesThatExistGetTheStartFolder)
{
    touch(path("there.src"));
    touch(path("tessaro.arch"));
    QDir(dir.path()).mkdir(s("sub"));
    touch(path("sub/nested.src"));

    // A name is completed with the start folder if it has no folder part and a file of that name
    // exists there. An absent file, a name with a folder and a folder itself stay as written.
    struct Case {
        QString value; // empty: no key, the default "tessaro.src" / "tessaro.arch"
        QString expected;
    };
    const QString rundir = state().rundir;
    const std::vector<Case> cases = {
        {s("there.src"), rundir + s("there.src")},  {s("absent.src"), s("absent.src")},
        {s("sub/nested.src"), s("sub/nested.src")}, {s("sub"), s("sub")}, // a folder is no file
        {path("there.src"), path("there.src")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        writeIniWithEditor(s("srcfile=%1\r\narchivfile=%1\r\n").arg(c.value));
        LoadCommonPar();
        EXPECT_EQ(state().srcfile, c.expected);
        EXPECT_EQ(state().archivfile, c.expected);
    }

    // The defaults follow the same rule: the archive exists, the ticket file does not.
    writeIniWithEditor(QString());
    // Neither key is in the file now. tessaro.arch was created above and gets the folder;
    // tessaro.src was not and stays bare.
    LoadCommonPar();
    EXPECT_EQ(state().srcfile, s("tessaro.src"));
    EXPECT_EQ(state().archivfile, rundir + s("tessaro.arch"));
    EXPECT_EQ(state().details, s("6DE"));
}

TEST_F(ConfigTest, MissingEditorDoesNotEndTheProgram)
{
    // An editor that is gone (or a default saved on another machine) once locked the user
    // out at every start; editing reports it now.
    writeIni(s("[common]\r\neditor=") + path("no-such-editor") + s("\r\nsrcfile=x.src\r\n[show]\r\nsort=1\r\n"));

    LoadCommonPar();

    EXPECT_TRUE(dialogs.log.empty()) << shown().join(s(" | ")).toStdString();
    EXPECT_FALSE(ui::terminateRequested());
    EXPECT_EQ(state().editor, path("no-such-editor")) << "the user's setting is kept";
    EXPECT_EQ(state().srcfile, s("x.src"));
    EXPECT_TRUE(state().sortOn);
}

TEST_F(ConfigTest, WithoutCommonSectionTheDefaultEditorIsTaken)
{
    // [common] is missing as a whole, which must be treated like a missing editor key and not like
    // a missing file.
    writeIni(s("[show]\r\ndetails=6\r\n"));

    LoadCommonPar();

    EXPECT_EQ(state().editor, tickets::defaultEditor());
    EXPECT_FALSE(ui::terminateRequested());
    EXPECT_TRUE(dialogs.log.empty());
}

#ifdef Q_OS_UNIX
// PATH and VISUAL as a test sets them, restored afterwards.
class EditorSearch : public ::testing::Test {
protected:
    // PATH is cut down to the temporary folder, so the search on it can find just what program()
    // puts there, whatever is installed on the machine.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        m_path = qgetenv("PATH");
        m_visual = qgetenv("VISUAL");
        // qgetenv gives an empty value for an unset variable too, so whether VISUAL was set is
        // kept apart.
        m_hadVisual = qEnvironmentVariableIsSet("VISUAL");
        qputenv("PATH", dir.path().toUtf8());
        qunsetenv("VISUAL");
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        if (m_hadVisual)
            qputenv("VISUAL", m_visual);
        else
            qunsetenv("VISUAL");
    }
    // Puts an executable into the folder on PATH and returns its full name. EXPECT is used because
    // a failing ASSERT returns without a value, which a function with a result cannot do.
    QString program(const char *name) const
    {
        const QString file = dir.filePath(s(name));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }

    QTemporaryDir dir;

private:
    QByteArray m_path, m_visual;
    bool m_hadVisual = false;
};

// Programs are added one at a time, from the last choice to the first: the fixed path, xdg-open on
// PATH, mousepad, then VISUAL. A program found by the search comes back with its full path, VISUAL
// as the user wrote it.
TEST_F(EditorSearch, DefaultIsTheFirstThatExists)
{
    EXPECT_EQ(tickets::defaultEditor(), s("/usr/bin/xdg-open")) << "nothing found: the desktop's opener by name";

    const QString opener = program("xdg-open");
    EXPECT_EQ(tickets::defaultEditor(), opener);

    const QString mousepad = program("mousepad");
    EXPECT_EQ(tickets::defaultEditor(), mousepad) << "a text editor before the opener";

    qputenv("VISUAL", "no-such-visual-editor");
    EXPECT_EQ(tickets::defaultEditor(), mousepad) << "a VISUAL that is not there is passed over";

    program("myedit");
    qputenv("VISUAL", "myedit");
    EXPECT_EQ(tickets::defaultEditor(), s("myedit")) << "the user's own choice first";
}

TEST_F(EditorSearch, BareNamesAreFoundOnThePath)
{
    const QString full = program("myedit");
    struct Case {
        QString editor;
        bool found;
    };
    // ./myedit has a folder part and is not looked up on PATH, although myedit lies there; a full
    // path is tested as it stands.
    const std::vector<Case> cases = {
        {s("myedit"), true},    {full, true},       {s("otheredit"), false}, {dir.filePath(s("otheredit")), false},
        {s("./myedit"), false}, {QString(), false}, {dir.path(), false}, // a folder is no program
    };
    for (const Case &c : cases)
        EXPECT_EQ(tickets::editorFound(c.editor), c.found) << c.editor.toStdString();
}
#endif

// --- SaveCommonPar --------------------------------------------------------------------

TEST_F(ConfigTest, WritesEveryKeyInOrderToANewFile)
{
    auto &st = state();
    st.editor = editor;
    st.srcfile = s("a.src");
    st.archivfile = s("b.arch");
    st.archivOn = true;
    st.sortOn = false;
    st.keepPos = true;
    // Kind 10 is written as the letter a, which gives 6aE together with the E at the end.
    st.detailsShown[6] = true;
    st.detailsShown[10] = true;
    st.mainx = -3;
    st.mainy = 4;
    // Kind times ten plus 1, 2 or 3: kind 9 gets 91, 92 and 93, so no two window keys share a
    // value.
    for (int k = 6; k <= 15; ++k) {
        st.posx[k] = k * 10 + 1;
        st.posy[k] = k * 10 + 2;
        st.height[k] = k * 10 + 3;
    }
    st.svposx = 7;
    st.svposy = 8;
    st.svheight = 9;

    lotto::SaveCommonPar();

    QString expected = s("[common]\r\neditor=") + editor
                       + s("\r\nsrcfile=a.src\r\narchivfile=b.arch\r\narchiv=1\r\n"
                           "[show]\r\ndetails=6aE\r\nsort=0\r\npositions=1\r\n"
                           "[intern]\r\nmainx=-3\r\nmainy=4\r\n");
    // Indexed by k - 6. Kind 10 is vx0, not vx10, and kind 15 is vw.
    const char *prefixes[] = {"vx6", "vx7", "vx8", "vx9", "vx0", "vx1", "vx2", "vx3", "vx4", "vw"};
    for (int k = 6; k <= 15; ++k)
        expected += s("%1posx=%2\r\n%1posy=%3\r\n%1height=%4\r\n")
                        .arg(s(prefixes[k - 6]))
                        .arg(k * 10 + 1)
                        .arg(k * 10 + 2)
                        .arg(k * 10 + 3);
    expected += s("svposx=7\r\nsvposy=8\r\nsvheight=9\r\nscolor=0\r\nncolor=0\r\n");
    // The money settings come last, in a section that older versions pass over.
    expected += s("[geld]\r\neinsatz-reihe=0,75; 1,00 ab 04.05.2013; 1,20 ab 23.09.2020\r\neinsatz-spiel77=2,50\r\n"
                  "einsatz-super6=1,25\r\ngebuehr=0,00\r\nquote-gwkl9=5,00; 6,00 ab 23.09.2020\r\n");
    // Compares the whole file, so a key added, dropped or moved in SaveCommonPar has to be changed
    // here as well.
    EXPECT_EQ(QString::fromUtf8(iniBytes()), expected);
    EXPECT_EQ(st.details, s("6aE"));
    EXPECT_TRUE(dialogs.log.empty());
}

TEST_F(ConfigTest, SavedValuesReadBackTheSame)
{
    auto &st = state();
    st.editor = editor;
    st.srcfile = path("my tickets.src");
    st.archivfile = path("a.arch");
    st.archivOn = true;
    st.sortOn = true;
    st.mainx = -12;
    st.mainy = 345;
    for (int k = 6; k <= 15; ++k) {
        st.posx[k] = 1000 + k;
        st.posy[k] = 2000 + k;
        st.height[k] = 3000 + k;
    }
    st.svposx = 4;
    st.svposy = 5;
    st.svheight = 6;
    // All five differ from today's defaults, so a key lost on the way would show.
    st.geld = geld::Einstellungen{130, 300, 150, 25, 500};
    lotto::SaveCommonPar();

    lotto::resetState();
    // The reset clears both names, and loading needs them. st still refers to the state, which is
    // reset in place.
    st.rundir = dir.path() + QLatin1Char('/');
    st.inifile = st.rundir + s("tessaro.ini");
    LoadCommonPar();

    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(st.editor, editor);
    EXPECT_EQ(st.srcfile, path("my tickets.src"));
    EXPECT_EQ(st.archivfile, path("a.arch"));
    EXPECT_EQ(st.details, s("E"));
    EXPECT_TRUE(st.archivOn);
    EXPECT_TRUE(st.sortOn);
    EXPECT_EQ(st.mainx, -12);
    EXPECT_EQ(st.mainy, 345);
    for (int k = 6; k <= 15; ++k) {
        EXPECT_EQ(st.posx[k], 1000 + k) << "kind " << k;
        EXPECT_EQ(st.posy[k], 2000 + k) << "kind " << k;
        EXPECT_EQ(st.height[k], 3000 + k) << "kind " << k;
    }
    EXPECT_EQ(st.geld, (geld::Einstellungen{130, 300, 150, 25, 500}));
    EXPECT_EQ(st.svposx, 4);
    EXPECT_EQ(st.svposy, 5);
    EXPECT_EQ(st.svheight, 6);
}

TEST_F(ConfigTest, Windows1252FileKeepsAPathTheCodePageLacks)
{
    // The comment's "ü" makes the file Windows-1252; the ticket folder's name is not in it.
    const QString folder = dir.filePath(QStringLiteral("Łódź"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString src = folder + s("/tessaro.src");
    touch(src);
    QFile f(state().inifile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte FC is ü in Windows-1252 and not valid UTF-8, which settles the file's encoding.
    // editor.toLatin1 needs a temporary path with no character outside Latin-1.
    f.write("# Einstellungen f\xFCr Kugelkontor\r\n[common]\r\neditor=" + editor.toLatin1() + "\r\n");
    f.close();
    LoadCommonPar();
    state().srcfile = src;

    lotto::SaveCommonPar();
    lotto::resetState();
    state().rundir = dir.path() + QLatin1Char('/');
    state().inifile = state().rundir + s("tessaro.ini");
    LoadCommonPar();

    EXPECT_EQ(state().srcfile, src);
    // Saving has turned the file into UTF-8, where ü is C3 BC; the comment line must survive the
    // change.
    EXPECT_TRUE(iniBytes().startsWith("# Einstellungen f\xC3\xBCr Kugelkontor\r\n"));
    EXPECT_TRUE(dialogs.log.empty()) << shown().join(s(" | ")).toStdString();
}

TEST_F(ConfigTest, DetailsAreRebuiltFromWhatIsShown)
{
    struct Case {
        std::set<int> shown;
        const char *expected;
    };
    // The digits 6 to 9 and the letters a to f stand for the kinds 6 to 15. They are written in
    // rising order, and E closes the value, so {7, 15, 9} gives 79fE.
    const std::vector<Case> cases = {
        {{}, "E"},
        {{6}, "6E"},
        {{7, 15, 9}, "79fE"},
        {{13, 14}, "deE"},
        {{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "6789abcdefE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        auto &st = state();
        for (int k = 6; k <= 15; ++k)
            st.detailsShown[k] = c.shown.count(k) > 0;
        st.details = s("6DE"); // the old value does not count
        lotto::SaveCommonPar();
        EXPECT_EQ(st.details, s(c.expected));
        EXPECT_TRUE(iniBytes().contains(QByteArray("\r\ndetails=") + c.expected + "\r\n"));
    }
}

TEST_F(ConfigTest, DetailsReadAndSavedUnchangedLoseTheD)
{
    writeIniWithEditor(s("[show]\r\ndetails=6DE\r\n"));
    LoadCommonPar();
    // The capitals D and E block the kinds 13 and 14 on loading. Saving writes the shown kinds and
    // the fixed E, so 6 and E come back and D does not.
    state().kindCount[6] = 3;
    applyDetails();

    lotto::SaveCommonPar();

    EXPECT_TRUE(iniBytes().contains("\r\ndetails=6E\r\n")) << iniBytes().constData();
}

TEST_F(ConfigTest, SaveKeepsTheRestOfTheFile)
{
    // Has comments, unknown keys, a foreign section and an [intern] with a position, each of which
    // must come through the save in its place.
    const QString before = s("; my settings\r\n[common]\r\neditor=old\r\nfavourite=blue\r\n\r\n"
                             "# a note\r\n[mine]\r\nkey=value\r\n[intern]\r\nmainx=5\r\nunknown=1\r\n");
    writeIni(before);
    auto &st = state();
    st.editor = editor;
    // With positions off, SaveCommonPar writes nothing to [intern], so mainx keeps its 5.
    st.keepPos = false;

    lotto::SaveCommonPar();

    const QString after = QString::fromUtf8(iniBytes());
    EXPECT_TRUE(after.startsWith(s("; my settings\r\n[common]\r\neditor=") + editor + s("\r\nfavourite=blue\r\n")))
        << after.toStdString();
    EXPECT_TRUE(after.contains(s("archiv=0\r\n\r\n# a note\r\n[mine]\r\nkey=value\r\n")))
        << "new keys go to the end of their section";
    EXPECT_TRUE(after.contains(s("[intern]\r\nmainx=5\r\nunknown=1\r\n")))
        << "without positions the old [intern] section stays as it was";
    EXPECT_FALSE(after.contains(s("mainy=")));
    EXPECT_FALSE(after.contains(s("scolor=")));
    EXPECT_TRUE(after.contains(s("[show]\r\ndetails=E\r\nsort=0\r\npositions=0\r\n")));
}

TEST_F(ConfigTest, FileInTheEditorIsOverwrittenOnlyAfterTheQuestion)
{
    struct Case {
        const char *name;
        std::vector<ui::Button> answers;
        bool written;
    };
    // Closing the dialog counts as yes here, unlike the question about the missing file, where it
    // counts as cancel.
    const std::vector<Case> cases = {
        {"Ja", {ui::Yes}, true},
        {"Nein", {ui::No}, false},
        {"closed", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(s("[common]\r\neditor=from the editor\r\n"));
        const QByteArray before = iniBytes();
        state().iniInEditor = true;
        state().editor = editor;
        dialogs.clear();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());

        lotto::SaveCommonPar();

        ASSERT_EQ(dialogs.log.size(), 1u);
        EXPECT_EQ(dialogs.log[0].text, s("INI-File ") + state().inifile + s(" im Editor!\r\nTrotzdem ueberschreiben?"));
        EXPECT_EQ(dialogs.log[0].buttons, ui::Yes | ui::No);
        EXPECT_EQ(iniBytes() != before, c.written);
    }
}

TEST_F(ConfigTest, UnwritableFileRaisesTheWriteErrorAndLeavesNothing)
{
    state().inifile = path("no/such/folder/tessaro.ini");
    try {
        lotto::SaveCommonPar();
        FAIL() << "no error raised";
    } catch (const ui::IoError &e) {
        EXPECT_EQ(e.text(),
                  s("nach ") + state().inifile + s(" kann nicht geschrieben werden\r\nEs wurde keine Datei angelegt."));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).contains(s("edit")));
    // The editor file from SetUp is the one file left, so the failed write leaves no temporary
    // file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(ConfigTest, DiskFullKeepsTheOldFile)
{
    writeIniWithEditor(s("[show]\r\ndetails=6DE\r\n"));
    const QByteArray before = iniBytes();
    state().editor = editor;
    // Makes the flush step fail for this file alone, as long as the object lives. The error must
    // come before the old contents are lost, which the comparison of the bytes at the end checks.
    testfiles::ScopedWriteFault fault(ui::WriteStep::Flush, state().inifile);

    try {
        lotto::SaveCommonPar();
        FAIL() << "no error raised";
    } catch (const ui::IoError &e) {
        EXPECT_EQ(e.text(), s("E/A-Fehler 101\r\nDie Datei ") + state().inifile
                                + s(" konnte nicht geschrieben werden; die bisherige Datei bleibt unverändert."));
    }
    EXPECT_EQ(fault.failures(), 1);
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(ConfigTest, FileThatCannotBeReadIsNotReplaced)
{
    // A folder in the file's place cannot be read; its contents must not be lost.
    QDir(dir.path()).mkdir(s("tessaro.ini"));
    EXPECT_THROW(lotto::SaveCommonPar(), ui::IoError);
    EXPECT_TRUE(QFileInfo(state().inifile).isDir());
}

// --- applyDetails ---------------------------------------------------------------------

struct DetailsCase {
    // A digit 6 to 9 or a letter a to f asks for a kind, a to f being 10 to 15; the capital letter
    // blocks it. Other characters are passed over.
    const char *details;
    std::set<int> kinds; // kinds with rows
    std::set<int> blocked;
    // Asked for and not blocked, whether or not the kind has rows.
    std::set<int> shown;
    // Shown and with rows; the box of a kind without rows stays unchecked.
    std::set<int> checked;
    // The kinds 6 to 9 without rows, and each blocked kind. The kinds 10 to 15 without rows stay
    // enabled.
    std::set<int> disabled;
};

TEST_F(ConfigTest, DetailsSettingGivesBlocksShowsAndBoxes)
{
    const std::vector<DetailsCase> cases = {
        {"a", {10}, {}, {10}, {10}, {6, 7, 8, 9}},
        {"A", {10}, {10}, {}, {}, {6, 7, 8, 9, 10}},
        {"aA", {10}, {10}, {}, {}, {6, 7, 8, 9, 10}},
        {"6DE", {6, 13, 14}, {13, 14}, {6}, {6}, {7, 8, 9, 13, 14}},
        {"6", {}, {}, {6}, {}, {6, 7, 8, 9}},
        {"789", {7, 9}, {}, {7, 8, 9}, {7, 9}, {6, 8}},
        {"bcf", {}, {}, {11, 12, 15}, {}, {6, 7, 8, 9}},
        {"F6x?", {6, 15}, {15}, {6}, {6}, {7, 8, 9, 15}},
        {"C", {12}, {12}, {}, {}, {6, 7, 8, 9, 12}},
    };
    for (const DetailsCase &c : cases) {
        SCOPED_TRACE(c.details);
        auto &st = state();
        for (int k = 6; k <= 15; ++k) {
            st.kindCount[k] = c.kinds.count(k) ? 5 : 0;
            st.detailsBlocked[k] = false;
            // Both start values are the opposite of the usual outcome, so a box that applyDetails
            // does not touch shows up.
            controls.checked[k] = true;
            controls.enabled[k] = false;
        }
        st.details = s(c.details);

        applyDetails();

        for (int k = 6; k <= 15; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(st.detailsBlocked[k], c.blocked.count(k) > 0);
            EXPECT_EQ(st.detailsShown[k], c.shown.count(k) > 0);
            EXPECT_EQ(controls.checked[k], c.checked.count(k) > 0);
            EXPECT_EQ(controls.enabled[k], c.disabled.count(k) == 0);
        }
        EXPECT_TRUE(dialogs.log.empty());
        EXPECT_EQ(st.details, s(c.details));
    }
}

TEST_F(ConfigTest, DetailsPassIsHandedToTheScheduler)
{
    auto &st = state();
    // Step values as a pass under way would leave them; applyDetails must set them back and begin
    // again at kind 6.
    st.gzstep = 3;
    st.wxstep = 2;
    st.vxstep = 9;
    st.details = s("6");

    applyDetails();

    EXPECT_EQ(st.gzstep, 0);
    EXPECT_EQ(st.wxstep, 0);
    EXPECT_EQ(st.vxstep, 0);
    EXPECT_TRUE(st.rebuilding);
    EXPECT_EQ(st.detstep, 6);
}

TEST_F(ConfigTest, HeavyDetailsAreConfirmed)
{
    struct Case {
        const char *name;
        const char *details;
        std::vector<ui::Button> answers;
        QStringList asked; // kinds of the warnings, in order
        const char *detailsAfter;
        std::set<int> checkedAfter;  // of the kinds 13 and 14
        std::set<int> disabledAfter; // of the kinds 13 and 14
    };
    // The question for 14 comes before the one for 13. OK turns the small letter into its capital
    // and so blocks the kind; Ignore or closing keeps it. In 6ede just the first e is changed,
    // giving 6EDe, and the capital still wins over the e that is left. eE is blocked already and
    // asks nothing.
    const std::vector<Case> cases = {
        {"14 OK", "e", {ui::Ok}, {s("14")}, "E", {}, {14}},
        {"14 Ignorieren", "e", {ui::Ignore}, {s("14")}, "e", {14}, {}},
        {"14 closed", "e", {}, {s("14")}, "e", {14}, {}},
        {"both OK", "6ede", {ui::Ok, ui::Ok}, {s("14"), s("13")}, "6EDe", {}, {13, 14}},
        {"13 OK only", "de", {ui::Ignore, ui::Ok}, {s("14"), s("13")}, "De", {14}, {13}},
        {"blocked by E", "eE", {}, {}, "eE", {}, {14}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto &st = state();
        for (int k = 6; k <= 15; ++k)
            st.kindCount[k] = 0;
        st.kindCount[6] = st.kindCount[13] = st.kindCount[14] = 1;
        st.details = s(c.details);
        dialogs.clear();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());

        applyDetails();

        ASSERT_EQ(dialogs.log.size(), size_t(c.asked.size()));
        for (qsizetype i = 0; i < c.asked.size(); ++i) {
            EXPECT_EQ(dialogs.log[size_t(i)].text, s("Detaildarstellung für Vollsystem ") + c.asked[i]
                                                       + s(" ist eingestellt.\r\n")
                                                       + s("Ignorieren: Programmabsturz in Kauf nehmen\r\n")
                                                       + s("OK: Einstellung rueckgaengig machen"));
            EXPECT_EQ(dialogs.log[size_t(i)].buttons, ui::Ok | ui::Ignore);
        }
        EXPECT_EQ(st.details, s(c.detailsAfter));
        for (int k = 13; k <= 14; ++k) {
            EXPECT_EQ(controls.checked[k], c.checkedAfter.count(k) > 0) << "kind " << k;
            EXPECT_EQ(st.detailsShown[k], c.checkedAfter.count(k) > 0) << "kind " << k;
            EXPECT_EQ(controls.enabled[k], c.disabledAfter.count(k) == 0) << "kind " << k;
        }
        EXPECT_EQ(st.detstep, 6);
    }
}

TEST_F(ConfigTest, WarningWithoutRowsOfTheKindIsNotShown)
{
    // No kind has rows after the reset. The kind still counts as shown, but its box is not
    // checked.
    state().details = s("de");
    applyDetails();
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_TRUE(state().detailsShown[14]);
    EXPECT_FALSE(controls.checked[14]);
}

} // namespace

// The money settings: a file of an older version has none and keeps today's prices; a value
// that is no amount keeps the default of its key alone.
TEST_F(ConfigTest, MoneySettingsReadWithTheirDefaults)
{
    struct Case {
        const char *lines;
        geld::Einstellungen expected;
    };
    const geld::Einstellungen heute;
    // 1.30 is refused because a point before two digits is ambiguous, and the price stays 1,20. A
    // euro sign after the amount is allowed. Section and key names ignore case, and a bare 3 means
    // 300 cents.
    const Case cases[] = {
        {"", heute},
        {"[geld]\r\neinsatz-reihe=1.30\r\n", heute},
        {"[geld]\r\neinsatz-reihe=abc\r\ngebuehr=0,50 \u20ac\r\n", {120, 250, 125, 50, 600}},
        {"[geld]\r\nquote-gwkl9=-6\r\neinsatz-super6=\r\n", heute},
        {"[GELD]\r\nEinsatz-Spiel77=3\r\nquote-gwkl9=5,00\r\n", {120, 300, 125, 0, 500}},
    };
    for (const Case &c : cases) {
        // The file has to be written before the reset, since writeIni takes its name from the
        // state; the name is then set again for loading.
        writeIniWithEditor(s(c.lines));
        lotto::resetState();
        state().rundir = dir.path() + QLatin1Char('/');
        state().inifile = state().rundir + s("tessaro.ini");
        LoadCommonPar();
        // An empty date gives the newest prices, so the dated defaults come out as 120 and 600.
        EXPECT_EQ(state().geld.am({}), c.expected) << c.lines;
    }
}

// A [geld] value passed over is named at start, one error box each, with its line; the
// program goes on with the default.
TEST_F(ConfigTest, BadMoneyValuesAreNamedWithTheirLine)
{
    writeIniWithEditor(s("[geld]\r\ngebuehr=12.34\r\neinsatz-reihe=1,10 ab 01.01.2019\r\nquote-gwkl9=viel\r\n"));
    LoadCommonPar();
    EXPECT_EQ(shown(), (QStringList{s("INI-File %1, Zeile 4\r\n[geld] gebuehr=12.34 ist mehrdeutig (Punkt vor zwei "
                                      "Ziffern; Cent mit Komma: 12,34), es gilt 0,00")
                                        .arg(state().inifile),
                                    s("INI-File %1, Zeile 6\r\n[geld] quote-gwkl9=viel ist kein Betrag, es gilt 5,00; "
                                      "6,00 ab 23.09.2020")
                                        .arg(state().inifile)}));
    // 1,10 applies from the very day named after "ab". On that date the class 9 default is still
    // 5,00, as 6,00 starts on 23.09.2020.
    EXPECT_EQ(state().geld.am(QDate(2019, 1, 1)), (geld::Einstellungen{110, 250, 125, 0, 500}));
    EXPECT_FALSE(ui::terminateRequested());
}
