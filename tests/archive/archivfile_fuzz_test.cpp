// Mangled archive files: loading must not crash, must keep the section index consistent,
// and a save followed by another load must give back every line in the program's own form.

#include "../test_files.h"
#include "archive/archivfile.h"

#include "ui/dialogs.h"
#include "ui/textcodec.h"

#include <QByteArrayList>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

using archive::archiv;
using archive::ArchivList;

namespace {

class ArchivMangler {
public:
    QByteArray next(int iteration)
    {
        // Mostly small files; every 50th one around the 600-row cut, two of 10,000 rows.
        const int rows = iteration % 1000 == 500 ? 10000 : iteration % 50 == 25 ? 590 + pick(620) : pick(40);
        QByteArrayList lines = base(rows);
        const int steps = pick(5);
        for (int i = 0; i < steps; ++i)
            mangle(lines);
        return lines.join('\n');
    }

private:
    int pick(int n) { return int(m_gen() % unsigned(n)); }

    QByteArray stamp()
    {
        return QByteArray::number(1 + pick(31)).rightJustified(2, '0') + '.'
               + QByteArray::number(1 + pick(12)).rightJustified(2, '0') + '.' + QByteArray::number(2020 + pick(8))
               + '-' + QByteArray::number(pick(24)).rightJustified(2, '0') + ':'
               + QByteArray::number(pick(60)).rightJustified(2, '0') + ':'
               + QByteArray::number(pick(60)).rightJustified(2, '0');
    }

    QByteArray value()
    {
        std::array<int, 49> all{};
        std::iota(all.begin(), all.end(), 1);
        std::shuffle(all.begin(), all.end(), m_gen);
        QByteArray v;
        for (int k = 0; k < 6; ++k)
            v += QByteArray::number(all[size_t(k)]).rightJustified(2, ' ') + ' ';
        v += QByteArray::number(pick(10)).rightJustified(2, ' ') + "  ";
        for (int k = 0; k < 9; ++k) {
            const int count = pick(50) == 0 ? pick(100000) : pick(4) == 0 ? pick(1000) : pick(3);
            v += QByteArray::number(count).rightJustified(4, ' ');
        }
        return v;
    }

    // Lines ending in CR; joined by LF they end in CR LF.
    QByteArrayList base(int rows)
    {
        QByteArrayList out;
        out.reserve(rows + 3);
        if (pick(5) != 0)
            out += "[archiv1]\r";
        QByteArray last;
        for (int i = 0; i < rows; ++i) {
            // Some drawings share their stamp (two within one second, or a merged file).
            const QByteArray key = !last.isEmpty() && pick(15) == 0 ? last : stamp();
            last = key;
            out += "save-" + key + '=' + value() + '\r';
            if (pick(700) == 0)
                out += "[archiv" + QByteArray::number(2 + pick(30)) + "]\r";
        }
        out += QByteArray(); // the final line end
        return out;
    }

    void mangle(QByteArrayList &lines)
    {
        if (lines.isEmpty())
            lines.append(QByteArray());
        const qsizetype at = lines.isEmpty() ? 0 : pick(int(lines.size()));
        QByteArray &line = lines[at];
        switch (pick(14)) {
        case 0: { // random bytes
            QByteArray junk;
            for (int n = 1 + pick(8); n > 0; --n)
                junk += char(pick(256));
            line.insert(pick(int(line.size()) + 1), junk);
            break;
        }
        case 1: // a cut line
            line.truncate(pick(int(line.size()) + 1));
            break;
        case 2: // a stray header line
            lines.insert(at, "[archiv" + QByteArray::number(pick(99)) + "]\r");
            break;
        case 3: // "[arch" inside a row
            line.insert(pick(int(line.size()) + 1), "[arch");
            break;
        case 4: // "=" inside the stamp
            if (line.size() > 24)
                line[5 + pick(19)] = '=';
            break;
        case 5: // an empty value
            if (const qsizetype eq = line.indexOf('='); eq >= 0)
                line.truncate(eq + 1);
            break;
        case 6: { // a key without "save-"
            static const std::array<QByteArray, 4> prefixes{"Save-", "xsave-", "sav-", ""};
            if (line.startsWith("save-"))
                line.replace(0, 5, prefixes[size_t(pick(4))]);
            break;
        }
        case 7: // blank lines
            lines.insert(at, pick(2) ? QByteArray("\r") : QByteArray(" \t \r"));
            break;
        case 8: // a duplicated line
            lines.insert(at, QByteArray(line));
            break;
        case 9: // a lost line
            lines.removeAt(at);
            break;
        case 10: // other line ends
            line.replace('\r', pick(2) ? QByteArray() : QByteArray("\r\r"));
            break;
        case 11: // non-ASCII, as UTF-8 or as Windows-1252
            line.insert(pick(int(line.size()) + 1), pick(2) ? QByteArray("\xC3\xBC") : QByteArray("\xFC"));
            break;
        case 12: // a value of the older 56-character form
            if (line.size() > 50)
                line.remove(25 + 18, 2);
            break;
        default: // a section that is no archive section
            lines.insert(at, "[Notizen]\r");
            break;
        }
    }

    std::mt19937 m_gen{20260103};
};

// A line in the program's own form (stamp, blank, numbers, counts, ASCII only) survives a
// save and a load unchanged.
bool ownForm(const QString &line)
{
    static const QRegularExpression form(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}-\\d\\d:\\d\\d:\\d\\d (?: \\d|\\d\\d) [ 0-9]*\\d$"));
    return line.size() - 20 != 56 && form.match(line).hasMatch();
}

bool isSubsequence(const QStringList &part, const QStringList &whole)
{
    qsizetype j = 0;
    for (const QString &p : part) {
        while (j < whole.size() && whole[j] != p)
            ++j;
        if (j == whole.size())
            return false;
        ++j;
    }
    return true;
}

using testfiles::readBytes;

void checkIndex(const ArchivList &list)
{
    ASSERT_FALSE(list.sections.isEmpty());
    EXPECT_EQ(archiv().archSections, list.sections);
    EXPECT_EQ(archiv().sectionEnd, list.sectionEnd);
    ASSERT_EQ(list.sectionEnd.size(), size_t(list.sections.size()));
    EXPECT_TRUE(std::is_sorted(list.sectionEnd.begin(), list.sectionEnd.end()));
    EXPECT_EQ(list.sectionEnd.back(), list.lines.size());
}

// Blank: nothing but spaces and TABs.
bool isBlankLine(const QString &line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

void checkNormalForm(const QStringList &fileLines)
{
    const QStringList once = archive::normalizedLines(fileLines);
    QStringList kept;
    for (const QString &l : fileLines)
        if (!isBlankLine(l) && !l.contains(QLatin1String("[arch")))
            kept.append(l);
    QStringList rows;
    for (const QString &l : once)
        if (!l.startsWith(QLatin1String("[archiv")))
            rows.append(l);
    EXPECT_EQ(rows, kept);
    const QStringList twice = archive::normalizedLines(once);
    EXPECT_EQ(archive::normalizedLines(twice), twice);
}

TEST(ArchivFuzz, MangledArchivesLoadAndSurviveSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("tessaro.arch"));
    ui::ScopedScriptedDialogs dialogs;
    ArchivMangler mangler;
    int allOwnForm = 0;

    for (int iteration = 0; iteration < 2000 && !::testing::Test::HasFailure(); ++iteration) {
        SCOPED_TRACE(iteration);
        archive::resetArchiv();
        const QByteArray bytes = mangler.next(iteration);
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(bytes), bytes.size());
        }
        checkNormalForm(ui::splitLines(ui::decodeText(bytes)));

        const ArchivList checked = archive::readArchivForCheck(file);
        ASSERT_EQ(readBytes(file), bytes);
        const ArchivList first = archive::loadArchiv(file);
        EXPECT_EQ(checked.lines, first.lines);
        checkIndex(first);
        EXPECT_EQ(archiv().archivChanges, first.lines.size());

        archive::saveArchiv(file, first.lines);
        EXPECT_EQ(archiv().archivChanges, 0);
        const ArchivList second = archive::loadArchiv(file);
        checkIndex(second);

        QStringList own;
        std::copy_if(first.lines.begin(), first.lines.end(), std::back_inserter(own), ownForm);
        EXPECT_LE(second.lines.size(), first.lines.size());
        EXPECT_TRUE(isSubsequence(own, second.lines));
        if (own.size() == first.lines.size()) {
            ++allOwnForm;
            EXPECT_EQ(second.lines, first.lines);
        }
        EXPECT_TRUE(dialogs.log.empty());
    }
    // The property must have been tried on many whole lists, not only on fragments.
    EXPECT_GT(allOwnForm, 200);
    archive::resetArchiv();
}

} // namespace
