/*
 * Tests how archive files are normalised, read, saved and edited, largely on real files in a
 * temporary directory. Loading leaves the file in normal form, cut into sections of 600 rows,
 * returns the rows as list lines and puts the section index into the shared archiv() state. Saving
 * reads that index again to spread the lines over the sections, so a test must load first or set
 * the index by hand. Because the state outlives a test, the fixture resets it on both sides.
 * Numbered helper rows exist in file form and in list form, so expected files and lists come from
 * the same numbers.
 */
#include "../test_files.h"
#include "archive/archivfile.h"

#include "app/state.h"
#include "ui/dialogs.h"
#include "ui/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using archive::archiv;
using archive::ArchivList;

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out.append(s(t));
    return out;
}

// A row in the program's own form; the numbers and counts vary with i.
QString stampFor(int i)
{
    // The day stays within 1 to 28, so every month accepts it. For i = 1 the stamp is
    // "02.01.2026-00:00:01", for i = 601 it is "14.10.2026-00:10:01". The time of day counts i in
    // seconds, which keeps stamps distinct below 86400, but the dates do not rise steadily with i:
    // after twelve months the months start again.
    return QStringLiteral("%1.%2.2026-%3:%4:%5")
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(1 + i / 28 % 12, 2, 10, QLatin1Char('0'))
        .arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

// The six numbers lie 8 apart modulo 49 and so never repeat: i = 1 gives 2 10 18 26 34 42,
// Superzahl 1 and the counts 1 to 9. The columns take 18 + 4 + 36 = 58 characters, and the modulo
// 1000 keeps a blank in front of each count.
QString valueFor(int i)
{
    QString v;
    for (int k = 0; k < 6; ++k)
        v += QString::number(1 + (i + 8 * k) % 49).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ');
    v += QString::number(i % 10).rightJustified(2, QLatin1Char(' ')) + QStringLiteral("  ");
    for (int k = 0; k < 9; ++k)
        v += QString::number((i * (k + 1)) % 1000).rightJustified(4, QLatin1Char(' '));
    return v;
}

QString rowFor(int i) { return QStringLiteral("save-") + stampFor(i) + QLatin1Char('=') + valueFor(i); }

// This is the same drawing as rowFor(i) after loading: the "save-" is gone and a blank stands in
// place of the "=".
QString listLineFor(int i) { return stampFor(i) + QLatin1Char(' ') + valueFor(i); }

// The last line gets its CR LF too; a file built this way from lines in normal form is one that
// loading leaves as it is.
QByteArray crlfText(const QStringList &fileLines)
{
    QByteArray out;
    for (const QString &l : fileLines)
        out += l.toUtf8() + "\r\n";
    return out;
}

using testfiles::readBytes;
using testfiles::writeBytes;

// Row counts of the sections of a file's lines (every non-header line counts).
std::vector<int> sectionSizes(const QStringList &fileLines)
{
    std::vector<int> sizes;
    // A new header opens a count of 0, so an empty section shows up as 0. Rows ahead of the first
    // header belong to no section and are not counted: a header, two rows and another header give
    // {2, 0}.
    for (const QString &l : fileLines) {
        if (l.startsWith(QLatin1Char('[')))
            sizes.push_back(0);
        else if (!sizes.empty())
            ++sizes.back();
    }
    return sizes;
}

// Gives each test its own directory and dialog log, and an archive state that is empty at the
// start and is emptied again at the end.
class ArchivFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        archive::resetArchiv();
    }
    void TearDown() override { archive::resetArchiv(); }

    QString path(const char *name) const { return dir.filePath(s(name)); }

    QString copyFixture(const char *name)
    {
        const QString target = path(name);
        // QFile::copy refuses to replace an existing file, so an older copy has to go first.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(KK_TEST_DATA "/archive/") + s(name), target));
        // The copy takes over the permissions of its source, which may be read-only, while loading
        // may have to rewrite the file.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Texts of the dialogs shown, without the time prefix of errorMsg.
    QStringList messages() const
    {
        // An error text starts with a time such as "21:14:07: ", ten characters that change from
        // run to run; cutting them off makes the texts comparable.
        QStringList out;
        for (const auto &r : dialogs.log)
            out.append(r.type == ui::MsgType::Error ? r.text.mid(10) : r.text);
        return out;
    }

    QTemporaryDir dir;
    ui::ScopedScriptedDialogs dialogs;
};

// ---- normal form ----

struct NormalCase {
    // The name becomes part of the test's name, in which gtest accepts only ASCII letters, digits
    // and underscores. The same goes for the other case structs.
    const char *name;
    QStringList in;
    QStringList out;
};

// Lets gtest print the case by its name when a test fails; without it the struct would appear as
// raw bytes.
std::ostream &operator<<(std::ostream &os, const NormalCase &c) { return os << c.name; }

class NormalizedLinesTest : public ::testing::TestWithParam<NormalCase> {};

TEST_P(NormalizedLinesTest, GivesNormalForm) { EXPECT_EQ(archive::normalizedLines(GetParam().in), GetParam().out); }

// A line counts as a header as soon as "[arch" occurs anywhere in it, as in "x [arch y", and is
// dropped; "[Archiv]" with a capital letter is an ordinary line. Blank lines go, other lines keep
// even their outer blanks, and an input without rows still ends up with one header.
INSTANTIATE_TEST_SUITE_P(
    Archiv, NormalizedLinesTest,
    ::testing::Values(NormalCase{"empty_file", {}, lines({"[archiv1]"})},
                      NormalCase{"blank_lines_only", lines({"", "   ", "\t"}), lines({"[archiv1]"})},
                      NormalCase{"rows_without_header", lines({"save-a=1", "save-b=2"}),
                                 lines({"[archiv1]", "save-a=1", "save-b=2"})},
                      NormalCase{"blank_lines_and_stray_headers",
                                 lines({"[archiv3]", "", "save-a=1", "x [arch y", "  ", "save-b=2", "[archiv1]",
                                        "save-c=3", ""}),
                                 lines({"[archiv1]", "save-a=1", "save-b=2", "save-c=3"})},
                      NormalCase{"header_mark_is_case_sensitive", lines({"[archiv1]", "[Archiv]", "save-a=1"}),
                                 lines({"[archiv1]", "[Archiv]", "save-a=1"})},
                      NormalCase{"headers_only", lines({"[archiv1]", "[archiv2]", "[archiv3]"}), lines({"[archiv1]"})},
                      NormalCase{"lines_kept_as_read", lines({"[archiv1]", "  save-a = 1 ", "Notiz"}),
                                 lines({"[archiv1]", "  save-a = 1 ", "Notiz"})}),
    [](const auto &info) { return std::string(info.param.name); });

// Describes a file by the row counts of its sections alone; the test makes up the rows themselves.
struct CutCase {
    const char *name;
    bool header;                 // the input starts with a header
    std::vector<int> inSections; // rows per section of the input
    std::vector<int> outSections;
};

std::ostream &operator<<(std::ostream &os, const CutCase &c) { return os << c.name; }

class SectionCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(SectionCutTest, CutsEvery600Rows)
{
    const CutCase &c = GetParam();
    QStringList in;
    QStringList rows;
    int i = 0;
    for (size_t sec = 0; sec < c.inSections.size(); ++sec) {
        // A case without a header leaves out just the first one; later sections of the input would
        // still get theirs.
        if (c.header || sec > 0)
            in.append(QStringLiteral("[archiv%1]").arg(sec + 1));
        // i runs on across the sections, so no row occurs twice and a lost, doubled or moved row
        // shows up in the comparison.
        for (int k = 0; k < c.inSections[sec]; ++k, ++i) {
            in.append(rowFor(i));
            rows.append(rowFor(i));
        }
    }
    const QStringList out = archive::normalizedLines(in);

    EXPECT_EQ(sectionSizes(out), c.outSections);
    QStringList outRows;
    int section = 0;
    for (const QString &l : out) {
        // The headers must be renumbered from 1 without gaps, whatever numbers the input had.
        if (l.startsWith(QLatin1Char('[')))
            EXPECT_EQ(l, QStringLiteral("[archiv%1]").arg(++section));
        else
            outRows.append(l);
    }
    EXPECT_EQ(outRows, rows);
    ASSERT_FALSE(out.isEmpty());
    EXPECT_EQ(out.first(), QStringLiteral("[archiv1]"));
}

std::vector<int> full(int sections, int last)
{
    // The round brackets matter: they ask for that many entries of 600, while braces would make a
    // list of two numbers. full(11, 400) stands for 11 * 600 + 400 = 7000 rows.
    std::vector<int> v(size_t(sections), 600);
    v.push_back(last);
    return v;
}

// The cut depends on the running count, not on the old sections: 200 + 1 + 400 rows become {600,
// 1}. A section that reaches 600 opens the next at once, so exactly 600 rows give {600, 0} and
// 1200 give {600, 600, 0}.
INSTANTIATE_TEST_SUITE_P(Archiv, SectionCutTest,
                         ::testing::Values(CutCase{"one_row", true, {1}, {1}}, CutCase{"rows_599", true, {599}, {599}},
                                           CutCase{"rows_600_end_with_empty_section", true, {600}, {600, 0}},
                                           CutCase{"rows_601_in_one_section", true, {601}, {600, 1}},
                                           CutCase{"rows_1200", true, {1200}, {600, 600, 0}},
                                           CutCase{"rows_601_over_three_sections", true, {200, 1, 400}, {600, 1}},
                                           CutCase{"normal_form_stays", true, {600, 600, 5}, {600, 600, 5}},
                                           CutCase{"empty_sections_vanish", true, {0, 3, 0, 0, 2}, {5}},
                                           CutCase{"rows_6000", true, {6000}, full(10, 0)},
                                           CutCase{"rows_7000", true, {7000}, full(11, 400)},
                                           CutCase{"rows_601_without_header", false, {601}, {600, 1}},
                                           // The uncounted first line leaves out the empty last section until the
                                           // next load, which sees the header.
                                           CutCase{"rows_600_without_header", false, {600}, {600}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ArchivNormalForm, HeaderlessFileReachesNormalFormAtTheSecondPass)
{
    QStringList in;
    for (int i = 0; i < 600; ++i)
        in.append(rowFor(i));
    // The first pass adds the header but no empty last section. The second pass sees the header
    // and makes {600, 0} of it, and from then on nothing changes.
    const QStringList once = archive::normalizedLines(in);
    const QStringList twice = archive::normalizedLines(once);
    EXPECT_EQ(sectionSizes(twice), (std::vector<int>{600, 0}));
    EXPECT_EQ(archive::normalizedLines(twice), twice);
}

// ---- reading the rows ----

TEST(ArchivParse, PeriodNeedsTwoRows)
{
    // A period needs a first and a last stamp. One row fills firstStamp alone, and the last stamp
    // may come from a later section, as row 3 does. The text starts with a blank: "
    // 02.01.2026-00:00:01 - 04.01.2026-00:00:03".
    const QString row1 = rowFor(1);
    const QString row2 = rowFor(2);
    const QString row3 = rowFor(3);

    const ArchivList none = archive::parseArchiv(lines({"[archiv1]"}));
    EXPECT_FALSE(none.periodSet);
    EXPECT_TRUE(none.firstStamp.isEmpty());

    const ArchivList one = archive::parseArchiv({QStringLiteral("[archiv1]"), row1});
    EXPECT_FALSE(one.periodSet);
    EXPECT_TRUE(one.periodText.isEmpty());
    EXPECT_EQ(one.firstStamp, stampFor(1));
    EXPECT_TRUE(one.lastStamp.isEmpty());

    const ArchivList three = archive::parseArchiv(
        {QStringLiteral("[archiv1]"), row1, row2, QStringLiteral("[archiv2]"), row3});
    EXPECT_TRUE(three.periodSet);
    EXPECT_EQ(three.periodText, QLatin1Char(' ') + stampFor(1) + QStringLiteral(" - ") + stampFor(3));
    EXPECT_EQ(three.lastStamp, stampFor(3));
}

TEST(ArchivParse, ValueFormsAndKeyRules)
{
    // Value 56 characters: numbers, three dropped characters, Superzahl, eight counts.
    const QString old56 = QStringLiteral("11 19 23 30 41 46  0  5    1   0   0   0   0   0   0   0");
    // The older form is meant to be 56 characters long, against 58 today, so a slip in this
    // literal would make the test try something else.
    ASSERT_EQ(old56.size(), 56);
    const ArchivList list = archive::parseArchiv({
        QStringLiteral("save-before=11 19 23 30 41 46  0     0   0   0   0   0   0   0   0   0"),
        QStringLiteral("[archiv1]"),
        QStringLiteral("save-a= 3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0"),
        QStringLiteral("save-b=") + old56,
        QStringLiteral("save-c=x=y"),
        QStringLiteral("save-d=   kurz   "),
        QStringLiteral("\tsave-e\t=\t1"),
        QStringLiteral("SAVE-f=1 2 3"),
        QStringLiteral("save-g=  \t "),
        QStringLiteral("Notiz ohne Zeichen"),
        QStringLiteral("=1 2 3"),
        QStringLiteral("[andere]"),
        QStringLiteral("save-h=ok"),
        QStringLiteral("[archiv2]"),
    });
    // Dropped are the row ahead of the first header, keys without a lower-case "save-", blank
    // values and lines without "=". The split is at the first "=", so c keeps "x=y". Outer blanks
    // go from "kurz", but the value of a keeps the blank that pads its 3. Row b loses the three
    // characters after its numbers and gains a first count of 0, which moves its 1 to the second
    // count.
    EXPECT_EQ(list.lines, (QStringList{
                              QStringLiteral("a  3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0"),
                              QStringLiteral("b 11 19 23 30 41 46  5     0   1   0   0   0   0   0   0   0"),
                              QStringLiteral("c x=y"),
                              QStringLiteral("d kurz"),
                              QStringLiteral("e 1"),
                              QStringLiteral("h ok"),
                          }));
    EXPECT_EQ(list.lines[1].mid(2 + 22, 4), QStringLiteral("   0")); // value characters 23-26
    EXPECT_EQ(list.sections, lines({"archiv1", "andere", "archiv2"}));
    // The ends are running totals, not sizes: a to e make 5, h makes 6, and the empty last section
    // repeats the 6.
    EXPECT_EQ(list.sectionEnd, (std::vector<int>{5, 6, 6}));
}

TEST_F(ArchivFileTest, LoadsMixedFixtureAndRewritesItInNormalForm)
{
    const QString file = copyFixture("gemischt.arch");
    const QByteArray before = readBytes(file);
    // A start value other than 0 shows that loading adds to the counter: 3 plus the 4 lines loaded
    // gives the 7 expected below.
    archiv().archivChanges = 3;

    const ArchivList list = archive::loadArchiv(file);

    const QStringList expected = lines({
        "03.01.2026-21:14:07  3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0",
        "10.01.2026-20:58:44 11 19 23 30 41 46  5     0   1   0   0   0   0   0   0   0",
        "17.01.2026-20:58:44  7  9 21 33 40 44  1     0   0   0   0   0   0   0   0   0",
        "17.01.2026-20:58:44  7  9 21 33 40 44  1     1   0   0   0   0   0   0   0   0",
    });
    EXPECT_EQ(list.lines, expected);
    // 19 characters of stamp, one blank and 58 of value make 78.
    for (const QString &l : list.lines)
        EXPECT_EQ(l.size(), 78) << qPrintable(l);
    EXPECT_EQ(list.sectionEnd, std::vector<int>{4});
    EXPECT_EQ(list.periodText, s(" 03.01.2026-21:14:07 - 17.01.2026-20:58:44"));

    EXPECT_EQ(archiv().archSections, lines({"archiv1"}));
    EXPECT_EQ(archiv().sectionEnd, std::vector<int>{4});
    EXPECT_EQ(archiv().firstStamp, s("03.01.2026-21:14:07"));
    EXPECT_EQ(archiv().lastStamp, s("17.01.2026-20:58:44"));
    EXPECT_EQ(archiv().archivChanges, 7);
    EXPECT_TRUE(dialogs.log.empty());

    // Blank lines and the stray header are gone; every other line stays as it was.
    QList<QByteArray> kept;
    // Splitting at LF leaves the CR on each line, so adding the LF restores the exact bytes. The
    // trimmed copy serves only to recognise blank lines.
    for (const QByteArray &l : before.split('\n')) {
        const QByteArray t = l.trimmed();
        if (!t.isEmpty() && !t.contains("[arch"))
            kept.append(l + '\n');
    }
    EXPECT_EQ(readBytes(file), "[archiv1]\r\n" + kept.join());
}

TEST_F(ArchivFileTest, EmptyFileLoadsAsEmptyListAndBecomesOneHeader)
{
    const QString file = path("leer.arch");
    writeBytes(file, {});
    const ArchivList list = archive::loadArchiv(file);
    EXPECT_TRUE(list.lines.isEmpty());
    EXPECT_EQ(readBytes(file), QByteArray("[archiv1]\r\n"));
    EXPECT_EQ(archiv().archSections, lines({"archiv1"}));
    // An empty archive has one section that ends at 0, not an empty index.
    EXPECT_EQ(archiv().sectionEnd, std::vector<int>{0});
    EXPECT_EQ(archiv().archivChanges, 0);
    EXPECT_TRUE(dialogs.log.empty());
}

TEST_F(ArchivFileTest, FileInNormalFormIsNotRewritten)
{
    const QString file = path("normal.arch");
    writeBytes(file, crlfText({QStringLiteral("[archiv1]"), rowFor(1), rowFor(2)}));
    // An age of three days makes a rewrite visible in the file's time at once, with no need to
    // wait between two writes.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(archive::loadArchiv(file).lines.size(), 2);
    // Whole seconds are compared, because a file system may not keep the finer part of the time.
    EXPECT_EQ(QFileInfo(file).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}

TEST_F(ArchivFileTest, LoadErrorsLeaveTheIndexAlone)
{
    // Values that no load in this test could produce reveal an error path that clears or
    // overwrites the index before it fails.
    archiv().archSections = lines({"alt"});
    archiv().sectionEnd = {7};
    archiv().archivChanges = 2;
    try {
        archive::loadArchiv(path("fehlt.arch"));
        FAIL() << "no error";
    } catch (const ui::IoError &e) {
        EXPECT_EQ(e.text(), s("Datei nicht gefunden"));
    }
    // A path that exists but is a directory has to fail in the same way as a missing file.
    EXPECT_THROW(archive::loadArchiv(dir.path()), ui::IoError);
    EXPECT_THROW(archive::readArchivForCheck(path("fehlt.arch")), ui::IoError);
    EXPECT_EQ(archiv().archSections, lines({"alt"}));
    EXPECT_EQ(archiv().sectionEnd, std::vector<int>{7});
    EXPECT_EQ(archiv().archivChanges, 2);
    EXPECT_FALSE(QFileInfo::exists(path("fehlt.arch")));
}

TEST_F(ArchivFileTest, MoreThan6000RowsLoadAndSaveBack)
{
    const QString file = path("gross.arch");
    QStringList in{QStringLiteral("[archiv1]")};
    QStringList expected;
    for (int i = 0; i < 6500; ++i) {
        in.append(rowFor(i));
        expected.append(listLineFor(i));
    }
    writeBytes(file, crlfText(in));

    const ArchivList list = archive::loadArchiv(file);
    EXPECT_EQ(list.lines, expected);
    // All the rows stand under one header in the file, yet the index has the cut form: ten
    // sections of 600, ending at 6000, and an eleventh with the remaining 500.
    EXPECT_EQ(list.sections.size(), 11);
    EXPECT_EQ(list.sectionEnd.back(), 6500);
    EXPECT_EQ(list.sectionEnd[9], 6000);

    archive::saveArchiv(file, list.lines);
    EXPECT_EQ(archive::loadArchiv(file).lines, expected);
}

TEST_F(ArchivFileTest, RowsWithTheSameKeyBothSurvive)
{
    const QString file = path("doppelt.arch");
    const QString key = QStringLiteral("save-03.01.2026-21:14:07=");
    const QString a = key + QStringLiteral(" 3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0");
    const QString b = key + QStringLiteral("11 19 23 30 41 46  0     2   1   0   0   0   0   0   0   0");
    // The key is not unique. Neither a second value under the same key nor a row that repeats
    // another completely may be merged, and their order has to stay.
    writeBytes(file, crlfText({QStringLiteral("[archiv1]"), a, b, a}));

    const ArchivList list = archive::loadArchiv(file);
    ASSERT_EQ(list.lines.size(), 3);
    archive::saveArchiv(file, list.lines);
    EXPECT_EQ(readBytes(file), crlfText({QStringLiteral("[archiv1]"), a, b, a}));
    EXPECT_EQ(archive::loadArchiv(file).lines, list.lines);
}

TEST_F(ArchivFileTest, EncodingOfTheFileIsKept)
{
    const QString file = copyFixture("cp1252.arch");
    const ArchivList list = archive::loadArchiv(file);
    ASSERT_EQ(list.lines.size(), 1);
    EXPECT_TRUE(list.lines[0].endsWith(s(" Glück")));
    const QByteArray normal = readBytes(file);
    EXPECT_TRUE(normal.startsWith("[archiv1]\r\nsave-"));
    // The literal is split because a hex escape takes in all hex digits that follow, and the c of
    // "ck" is one. 0xFC is the ü of Windows-1252.
    EXPECT_TRUE(normal.contains("Gl\xFC"
                                "ck\r\n"));

    archive::saveArchiv(file, list.lines);
    EXPECT_EQ(readBytes(file), normal);

    // With no file there to set the encoding, the same line is written as UTF-8, where the ü takes
    // two bytes.
    const QString fresh = path("neu.arch");
    archive::saveArchiv(fresh, list.lines);
    EXPECT_TRUE(readBytes(fresh).contains("Gl\xC3\xBC"
                                          "ck\r\n"));
}

TEST_F(ArchivFileTest, ByteOrderMarkIsKept)
{
    const QString file = path("bom.arch");
    // The three bytes at the front must not reach the first line, where they would spoil the
    // header, and must be back after both the rewrite on loading and the save.
    const QByteArray bytes = "\xEF\xBB\xBF" + crlfText({QStringLiteral("[archiv1]"), rowFor(1)});
    writeBytes(file, bytes);
    const ArchivList list = archive::loadArchiv(file);
    EXPECT_EQ(list.lines, QStringList{listLineFor(1)});
    EXPECT_EQ(readBytes(file), bytes);
    archive::saveArchiv(file, list.lines);
    EXPECT_EQ(readBytes(file), bytes);
}

TEST_F(ArchivFileTest, CheckerReadsTheSameLinesWithoutTouchingAnything)
{
    const QString file = copyFixture("gemischt.arch");
    const QByteArray before = readBytes(file);

    // Gives the same lines and section ends as loadArchiv, but neither rewrites the file nor
    // enters anything in archiv().
    const ArchivList checked = archive::readArchivForCheck(file);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_TRUE(archiv().archSections.isEmpty());
    EXPECT_EQ(archiv().archivChanges, 0);

    const ArchivList loaded = archive::loadArchiv(file);
    EXPECT_EQ(checked.lines, loaded.lines);
    EXPECT_EQ(checked.sectionEnd, loaded.sectionEnd);
}

// ---- saving ----

TEST_F(ArchivFileTest, SaveWritesSectionsByTheIndex)
{
    const QString file = path("zwei.arch");
    QStringList in{QStringLiteral("[archiv1]")};
    for (int i = 0; i < 601; ++i)
        in.append(rowFor(i));
    writeBytes(file, crlfText(in));
    QStringList list = archive::loadArchiv(file).lines;
    ASSERT_EQ(archiv().sectionEnd, (std::vector<int>{600, 601}));

    // The last line of section 1 goes, a new drawing joins the last section.
    archive::deleteLine(599, list, archiv().sectionEnd);
    list.append(listLineFor(601));
    archiv().sectionEnd.back() = int(list.size());
    archive::saveArchiv(file, list);

    QStringList expected{QStringLiteral("[archiv1]")};
    for (int i = 0; i < 599; ++i)
        expected.append(rowFor(i));
    expected << QStringLiteral("[archiv2]") << rowFor(600) << rowFor(601);
    EXPECT_EQ(QString::fromUtf8(readBytes(file)), QString::fromUtf8(crlfText(expected)));
    EXPECT_EQ(archiv().archivChanges, 0);
}

// sectionEnd holds running totals as in the state, while written holds the rows of each section;
// {2, 3} in the first corresponds to {2, 1} in the second.
struct SaveCase {
    const char *name;
    QStringList sections;
    std::vector<int> sectionEnd;
    int lineCount;
    std::vector<int> written; // rows per section in the file
};

std::ostream &operator<<(std::ostream &os, const SaveCase &c) { return os << c.name; }

// ArchivFileTest already derives from gtest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SaveIndexTest : public ArchivFileTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveIndexTest, NoLineIsLost)
{
    const SaveCase &c = GetParam();
    // The index is set by hand, without a load, so that it can disagree with the list in ways a
    // load would not produce.
    archiv().archSections = c.sections;
    archiv().sectionEnd = c.sectionEnd;
    archiv().archivChanges = 5;
    QStringList list;
    for (int i = 0; i < c.lineCount; ++i)
        list.append(listLineFor(i));
    const QString file = path("index.arch");
    archive::saveArchiv(file, list);

    // The CR LF after the last line would otherwise leave an empty entry that counts as a row.
    const QStringList written = QString::fromUtf8(readBytes(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(sectionSizes(written), c.written);
    QStringList rows;
    for (const QString &l : written)
        if (!l.startsWith(QLatin1Char('[')))
            rows.append(l);
    QStringList expectedRows;
    for (int i = 0; i < c.lineCount; ++i)
        expectedRows.append(rowFor(i));
    EXPECT_EQ(rows, expectedRows);
    EXPECT_EQ(archiv().archivChanges, 0);
}

// The list decides what is written, the index only where the cuts fall. With ends {2, 2} and 4
// lines, the last section takes the two lines left over; with {3, 5} and 4 lines, the end is cut
// back and gives {3, 1}. Without any section the lines still get a header.
INSTANTIATE_TEST_SUITE_P(
    Archiv, SaveIndexTest,
    ::testing::Values(SaveCase{"as_indexed", lines({"archiv1", "archiv2"}), {2, 3}, 3, {2, 1}},
                      SaveCase{
                          "empty_sections_written", lines({"archiv1", "archiv2", "archiv3"}), {0, 2, 2}, 2, {0, 2, 0}},
                      SaveCase{"lines_beyond_the_index_go_last", lines({"archiv1", "archiv2"}), {2, 2}, 4, {2, 2}},
                      SaveCase{"index_beyond_the_lines", lines({"archiv1", "archiv2"}), {3, 5}, 4, {3, 1}},
                      SaveCase{"index_too_short", lines({"archiv1", "archiv2"}), {2}, 3, {2, 1}},
                      SaveCase{"no_section", {}, {}, 2, {2}}),
    [](const auto &info) { return std::string(info.param.name); });

struct StampCase {
    const char *name;
    const char *line;    // list line
    const char *fileRow; // as saved
};

std::ostream &operator<<(std::ostream &os, const StampCase &c) { return os << c.name; }

class SaveStampTest : public ArchivFileTest, public ::testing::WithParamInterface<StampCase> {};

// Whatever the stamp's length, its numbers stay numbers: the next load gives the line back.
TEST_P(SaveStampTest, KeyIsTheStampAsItStands)
{
    const StampCase &c = GetParam();
    const QString file = path("stempel.arch");
    archiv().archSections = lines({"archiv1"});
    archiv().sectionEnd = {1};

    archive::saveArchiv(file, {s(c.line)});

    EXPECT_EQ(readBytes(file), crlfText({s("[archiv1]"), s(c.fileRow)}));
    EXPECT_EQ(archive::loadArchiv(file).lines, QStringList{s(c.line)});
}

// Stamps of 14 to 22 characters show that the cut between key and value follows neither a fixed
// column nor the first blank, which one stamp contains itself. In the case with the single digit,
// the first of the two blanks separates and the second belongs to " 3".
INSTANTIATE_TEST_SUITE_P(
    Archiv, SaveStampTest,
    ::testing::Values(
        StampCase{"normal", "03.01.2026-21:14:07  3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0",
                  "save-03.01.2026-21:14:07= 3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0"},
        StampCase{"short", "3.1.2026-21:14:07 11 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0",
                  "save-3.1.2026-21:14:07=11 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0"},
        StampCase{"short_one_digit_first", "3.1.2026-21:14  3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0",
                  "save-3.1.2026-21:14= 3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0"},
        StampCase{"long", "03.01.2026-21:14:07.25 11 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0",
                  "save-03.01.2026-21:14:07.25=11 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0"},
        StampCase{"normal_with_a_blank",
                  "03.01.2026 21:14:07 11 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0",
                  "save-03.01.2026 21:14:07=11 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ArchivFileTest, SaveWithoutSectionsOrLinesWritesEmptyFile)
{
    const QString file = path("leer.arch");
    writeBytes(file, "[archiv1]\r\n");
    // After the reset there is no section and no line, so not even a header is written and the
    // file shrinks to nothing. With lines but no section, a header does appear, as the case
    // no_section shows.
    archive::saveArchiv(file, {});
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(readBytes(file), QByteArray());
}

TEST_F(ArchivFileTest, FailedSaveChangesNothing)
{
    const QString file = path("alt.arch");
    const QByteArray old = crlfText({QStringLiteral("[archiv1]"), rowFor(1)});
    writeBytes(file, old);
    const QStringList list = archive::loadArchiv(file).lines;
    archiv().archivChanges = 4;

    // One target lies in a folder that does not exist, the other is itself a directory.
    EXPECT_THROW(archive::saveArchiv(path("fehlt/ordner/neu.arch"), list), ui::IoError);
    EXPECT_THROW(archive::saveArchiv(dir.path(), list), ui::IoError);
    // The counter must keep its 4, since those changes have still not been written.
    EXPECT_EQ(archiv().archivChanges, 4);
    EXPECT_EQ(readBytes(file), old);
    EXPECT_FALSE(QFileInfo::exists(path("fehlt")));
    // Exactly one file in the directory means that the failed attempts left no partial or
    // temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("alt.arch")});
}

// ---- readRow ----

struct ReadRowCase {
    const char *name;
    const char *text;
    bool ok;
    // Only the places listed are compared; nothing is claimed about those behind the point where
    // reading stopped.
    std::vector<int> numbers; // archRow[1..] after the call
    const char *rest;
    QStringList messages;
};

std::ostream &operator<<(std::ostream &os, const ReadRowCase &c) { return os << c.name; }

class ReadRowTest : public ArchivFileTest, public ::testing::WithParamInterface<ReadRowCase> {};

TEST_P(ReadRowTest, ReadsNumbersAndRest)
{
    const ReadRowCase &c = GetParam();
    // The old content shows whether the call really sets rest, also where an empty rest is
    // expected.
    QString rest = QStringLiteral("alt");
    EXPECT_EQ(archive::readRow(s(c.text), rest), c.ok);
    EXPECT_EQ(rest, s(c.rest));
    for (size_t i = 0; i < c.numbers.size(); ++i)
        EXPECT_EQ(archiv().archRow[int(i) + 1], c.numbers[i]) << "archRow[" << i + 1 << "]";
    EXPECT_EQ(messages(), c.messages);
}

// Five blanks come first: two that follow the Superzahl and three that pad the first count to four
// characters.
const char *const countColumns = "     0   0   1   0   0   0   0   0   0";

// A number repeated among the first six stops the reading where it stands, and rest keeps what
// follows; the seventh is not compared, so "5 6 6" passes. A tab followed by a blank ends the
// reading: after seven numbers that is a success, after three it is too short. Each failure shows
// two messages, the cause and then "not OK".
INSTANTIATE_TEST_SUITE_P(
    Archiv, ReadRowTest,
    ::testing::Values(
        ReadRowCase{"value_of_a_list_line",
                    " 3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0",
                    true,
                    {3, 12, 17, 25, 38, 49, 5},
                    countColumns,
                    {}},
        ReadRowCase{"seven_numbers_only", "1 2 3 4 5 6 7", true, {1, 2, 3, 4, 5, 6, 7}, "", {}},
        ReadRowCase{"rest_in_lower_case", "1 2 3 4 5 6 7 ABC", true, {1, 2, 3, 4, 5, 6, 7}, " abc", {}},
        ReadRowCase{"leading_controls_and_signs", "\t\r  +1 2   -3 4 5 6 0", true, {1, 2, -3, 4, 5, 6, 0}, "", {}},
        ReadRowCase{"superzahl_not_compared", "1 2 3 4 5 6 6", true, {1, 2, 3, 4, 5, 6, 6}, "", {}},
        ReadRowCase{"tab_after_seventh_ends_reading", "1 2 3 4 5 6 7\t 8 9", true, {1, 2, 3, 4, 5, 6, 7}, " 8 9", {}},
        ReadRowCase{"tab_early_ends_reading",
                    "1 2 3\t 4 5 6 7",
                    false,
                    {1, 2, 3},
                    " 4 5 6 7",
                    lines({"readRow: incorrect length=3/7", "readRow: not OK"})},
        ReadRowCase{
            "too_short", "1 2 3", false, {1, 2, 3}, "", lines({"readRow: incorrect length=3/7", "readRow: not OK"})},
        ReadRowCase{"empty_text", "", false, {}, "", lines({"readRow: incorrect length=0/7", "readRow: not OK"})},
        ReadRowCase{"repeated_number",
                    "1 2 2 4 5 6 7",
                    false,
                    {1, 2, 2},
                    " 4 5 6 7",
                    lines({"readRow: ERROR 4", "readRow: not OK"})},
        ReadRowCase{"repeated_sixth_number",
                    "9 8 7 6 5 9 1",
                    false,
                    {9, 8, 7, 6, 5, 9},
                    " 1",
                    lines({"readRow: ERROR 4", "readRow: not OK"})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ArchivFileTest, ReadRowRestIsCountColumnsOfAListLine)
{
    const QString line = listLineFor(17);
    QString rest;
    // Position 20 skips the 19 characters of the stamp and the blank, which leaves the value.
    // After its seven numbers, two blanks and the nine counts of four characters remain, 38 in
    // all.
    ASSERT_TRUE(archive::readRow(line.mid(20), rest));
    EXPECT_EQ(rest, QStringLiteral("  ") + line.right(36));
}

TEST_F(ArchivFileTest, ReadRowTokenThatIsNoIntegerRaisesConvertError)
{
    QString rest;
    // A tab directly before a digit raises the error, unlike the tab before a blank, which just
    // ends the reading. 99999999999 is too large for a 32-bit integer, and 0x10 is not read as a
    // hexadecimal number.
    for (const char *text : {"1 2 x 4 5 6 7", "1 2 3\t4 5 6 7", "1 2 3 4 5 6 99999999999", "1 2 0x10 4 5 6 7"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(archive::readRow(s(text), rest), ui::ConvertError);
    }
    try {
        archive::readRow(s("7 B 3"), rest);
        FAIL() << "no error";
    } catch (const ui::ConvertError &e) {
        // The text given has a capital B, but the message names 'b': the lower-casing comes before
        // the conversion.
        EXPECT_EQ(e.text(), s("'b' ist kein gültiger Integerwert"));
    }
}

TEST_F(ArchivFileTest, ErrorMessagesCarryTheTime)
{
    QString rest;
    archive::readRow(s("1 2"), rest);
    ASSERT_FALSE(dialogs.log.empty());
    // The time and the ": " behind it are the ten characters that messages() cuts off, so a change
    // of this prefix has to be made there as well.
    EXPECT_TRUE(QTime::fromString(dialogs.log.front().text.left(8), QStringLiteral("HH:mm:ss")).isValid());
    EXPECT_EQ(dialogs.log.front().text.mid(8, 2), QStringLiteral(": "));
}

// ---- RowFromHistory ----

struct HistoryCase {
    const char *name;
    std::vector<int> v;
    bool sortIt;
    const char *row;
    const char *message; // "" when none
};

std::ostream &operator<<(std::ostream &os, const HistoryCase &c) { return os << c.name; }

class RowFromHistoryTest : public ArchivFileTest, public ::testing::WithParamInterface<HistoryCase> {
protected:
    void TearDown() override
    {
        // lotto::state() outlives the test, so the draw is set back to -1, the mark of an empty
        // place, before the next test uses it.
        lotto::state().gezogen.fill(-1);
        ArchivFileTest::TearDown();
    }
};

TEST_P(RowFromHistoryTest, FormatsFromArchRowAndFromTheDraw)
{
    const HistoryCase &c = GetParam();
    for (const bool fromDraw : {false, true}) {
        SCOPED_TRACE(fromDraw ? "gezogen" : "archRow");
        dialogs.clear();
        archiv().archRow.fill(-1);
        lotto::state().gezogen.fill(-1);
        // Each case runs on both sources with the same values. The other array stays at -1, so
        // reading from the wrong one would give a message about an empty place in place of the
        // row.
        ui::BArray<int, 1, 7> &target = fromDraw ? lotto::state().gezogen : archiv().archRow;
        for (int i = 1; i <= 7; ++i)
            target[i] = c.v[size_t(i - 1)];
        EXPECT_EQ(archive::RowFromHistory(fromDraw, c.sortIt), s(c.row));
        EXPECT_EQ(messages(), *c.message ? QStringList{s(c.message)} : QStringList{});
    }
}

// Sorting moves the six numbers and leaves the Superzahl in seventh place. Numbers are padded to
// two characters but not cut, so 100 makes the row one character longer. An empty place gives an
// empty row and a message that names the place.
INSTANTIATE_TEST_SUITE_P(
    Archiv, RowFromHistoryTest,
    ::testing::Values(HistoryCase{"sorted", {49, 3, 17, 25, 12, 8, 5}, true, " 3  8 12 17 25 49  5  ", ""},
                      HistoryCase{"in_drawing_order", {49, 3, 17, 25, 12, 8, 5}, false, "49  3 17 25 12  8  5  ", ""},
                      HistoryCase{
                          "wide_number_shifts", {100, 3, 17, 25, 12, 8, 0}, false, "100  3 17 25 12  8  0  ", ""},
                      HistoryCase{"empty_place", {1, 2, 3, -1, 5, 6, 7}, true, "", "RowFromHistory: No value at 4"},
                      HistoryCase{"no_superzahl", {1, 2, 3, 4, 5, 6, -1}, false, "", "RowFromHistory: No value at 7"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ArchivFileTest, RowFromHistorySortRejectsNumbersAbove49)
{
    // The 50 is refused because of the sorting; unsorted, even 100 goes through, as the case
    // wide_number_shifts shows.
    const int v[7] = {1, 2, 50, 4, 5, 6, 7};
    for (int i = 1; i <= 7; ++i)
        archiv().archRow[i] = v[i - 1];
    EXPECT_THROW(archive::RowFromHistory(false, true), ui::RangeError);
    archiv().archRow[3] = 3;
    archiv().archRow[7] = 77; // the Superzahl is not sorted
    EXPECT_EQ(archive::RowFromHistory(false, true), s(" 1  2  3  4  5  6 77  "));
}

// ---- list helpers ----

struct DeleteCase {
    const char *name;
    std::vector<int> before;
    int index;
    std::vector<int> after;
};

std::ostream &operator<<(std::ostream &os, const DeleteCase &c) { return os << c.name; }

class DeleteLineTest : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteLineTest, LowersOwnerAndLaterSections)
{
    const DeleteCase &c = GetParam();
    QStringList list;
    // The ends are running totals, so the last of them is the length of the list.
    for (int i = 0; i < c.before.back(); ++i)
        list.append(listLineFor(i));
    QStringList expected = list;
    expected.removeAt(c.index);
    std::vector<int> sectionEnd = c.before;
    archive::deleteLine(c.index, list, sectionEnd);
    EXPECT_EQ(sectionEnd, c.after);
    EXPECT_EQ(list, expected);
}

INSTANTIATE_TEST_SUITE_P(Archiv, DeleteLineTest,
                         ::testing::Values(DeleteCase{"first_line", {3, 5, 6}, 0, {2, 4, 5}},
                                           DeleteCase{"last_of_first_section", {3, 5, 6}, 2, {2, 4, 5}},
                                           DeleteCase{"first_of_second_section", {3, 5, 6}, 3, {3, 4, 5}},
                                           DeleteCase{"behind_empty_section", {2, 2, 4}, 2, {2, 2, 3}},
                                           DeleteCase{"last_line", {3, 5, 6}, 5, {3, 5, 5}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ArchivList, DeleteLineOutsideTheListRaisesRangeError)
{
    QStringList list{listLineFor(1)};
    std::vector<int> sectionEnd{1};
    // An index equal to the size is already outside. The range has to be checked before anything
    // changes, because list and index must still match afterwards.
    EXPECT_THROW(archive::deleteLine(1, list, sectionEnd), ui::RangeError);
    EXPECT_THROW(archive::deleteLine(-1, list, sectionEnd), ui::RangeError);
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(sectionEnd, std::vector<int>{1});
}

TEST(ArchivList, SortByDatePutsYearFirstAndCountsMoves)
{
    const QString rest = QStringLiteral("  3 12 17 25 38 49  5     0   0   1   0   0   0   0   0   0");
    QStringList list{
        QStringLiteral("01.01.2026-10:00:00") + rest, // 0
        QStringLiteral("31.12.2025-23:59:59") + rest, // 1
        QStringLiteral("15.06.2025-08:00:00") + rest, // 2
        QStringLiteral("01.01.2026-09:00:00") + rest, // 3
        QStringLiteral("02.01.2026-00:00:00") + rest, // 4
    };
    const QStringList before = list;
    // The result counts the places that hold another line than before: 0, 2 and 3 change, while 1
    // and 4 keep theirs. Compared as plain text, the day would come first and 01.01.2026 would
    // stand before 15.06.2025.
    EXPECT_EQ(archive::sortByDate(list), 3); // the line at position 1 stays
    EXPECT_EQ(list, (QStringList{before[2], before[1], before[3], before[0], before[4]}));
    EXPECT_EQ(archive::sortByDate(list), 0);
}

TEST(ArchivList, SortByDateEdges)
{
    QStringList one{QStringLiteral("x")};
    EXPECT_EQ(archive::sortByDate(one), 0);

    // Equal stamps fall back to the rest; lines shorter than a stamp stay whole.
    QStringList list{QStringLiteral("03.01.2026-21:14:07 b"), QStringLiteral("03.01.2026-21:14:07 a"),
                     QStringLiteral("kurz"), QString()};
    // The empty line moves to the front and "kurz" to the end, behind the digits. Line a keeps
    // place 1, so three places change.
    EXPECT_EQ(archive::sortByDate(list), 3);
    EXPECT_EQ(list, (QStringList{QString(), QStringLiteral("03.01.2026-21:14:07 a"),
                                 QStringLiteral("03.01.2026-21:14:07 b"), QStringLiteral("kurz")}));
}

TEST(ArchivList, StampForm)
{
    // One-digit values in the month, day and time show that each part is filled up with zeros,
    // which keeps the stamp at 19 characters. For the current time only that length can be
    // checked.
    const QDateTime moment(QDate(2026, 1, 3), QTime(7, 4, 9));
    EXPECT_EQ(archive::stampOf(moment), QStringLiteral("03.01.2026-07:04:09"));
    EXPECT_EQ(archive::stampNow().size(), 19);
}

} // namespace
