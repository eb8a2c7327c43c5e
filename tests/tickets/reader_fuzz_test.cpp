// Mangled ticket files made from the sample file: the reader must neither crash nor leave
// an inconsistent table behind.

#include "tickets/reader.h"

#include "app/state.h"
#include "tickets/model.h"
#include "ui/appcore.h"
#include "ui/dialogs.h"

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

using lotto::state;
using tickets::TReihe;

namespace {

// Answers every question as closed (the reader goes on) and keeps the findings.
struct Findings : tickets::ReaderAnswers {
    std::vector<tickets::Diagnostic> list;
    ui::Button answer(const tickets::Diagnostic &d) override
    {
        list.push_back(d);
        return ui::Cancel;
    }
};

// Everything random is drawn from the one generator m_gen, so the texts depend on the order of the
// calls: an added or removed pick() changes each text made after it.
class Mangler {
public:
    explicit Mangler(QByteArray base) : m_base(std::move(base))
    {
        // bigFile() draws from m_gen, which is declared last; in the constructor body it is
        // already seeded, in an initializer for m_big it would not be.
        for (QByteArray &big : m_big)
            big = bigFile();
    }

    QByteArray next()
    {
        // One text in twenty starts from a big file, the others from the sample. The copy shares
        // its bytes until the first change, so m_base and m_big stay as they are.
        QByteArray text = pick(20) == 0 ? m_big[size_t(pick(int(m_big.size())))] : m_base;
        // One to four changes pile up on the same text, so a later step can hit what an earlier
        // one inserted.
        const int steps = 1 + pick(4);
        for (int i = 0; i < steps; ++i)
            mangle(text);
        return text;
    }

private:
    // Gives 0 to n - 1. The unsigned division keeps the result from going negative; n must be
    // above 0.
    int pick(int n) { return int(m_gen() % unsigned(n)); }

    // 100 sections with 20 games (or 4 x 16 system lines) each.
    QByteArray bigFile()
    {
        QByteArray out;
        for (int n = 1; n <= 100; ++n) {
            const bool system = pick(3) == 0;
            out += "[schein-" + QByteArray::number(n) + "]\r\ntyp=" + (system ? "system" : "normal") + "\r\n";
            if (system) {
                for (int k = 1; k <= 4; ++k)
                    for (int j = 1; j <= tickets::systemCount; ++j)
                        out += "spiel-" + QByteArray::number(k) + '-' + tickets::systemKey(j).toLatin1() + '='
                               + numbers(tickets::systemLaenge(j)) + "\r\n";
            } else {
                for (int k = 1; k <= 20; ++k)
                    out += "spiel-" + QByteArray::number(k) + '=' + numbers(6) + "\r\n";
            }
            out += "losnummer=" + QByteArray::number(pick(10000000)) + "\r\n";
        }
        return out;
    }

    // Mostly valid lines of distinct numbers; now and then a duplicate or a 999.
    QByteArray numbers(int count)
    {
        // The first `count` entries of the shuffled pool are distinct numbers from 1 to 49, so
        // count may not exceed 49.
        std::array<int, 49> pool;
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), m_gen);
        if (pick(30) == 0)
            pool[size_t(pick(count))] = 999;
        // Both picks can hit the same place, in which case the line stays without a duplicate.
        if (pick(30) == 0)
            pool[size_t(pick(count))] = pool[size_t(pick(count))];
        QByteArray out;
        for (int i = 0; i < count; ++i)
            out += ' ' + QByteArray::number(pool[size_t(i)]);
        return out;
    }

    // Values on both sides of the 32-bit limits and two hexadecimal spellings. 2147483647 and
    // -2147483648 still fit and are accepted as numbers.
    QByteArray hugeNumber()
    {
        static const char *const values[] = {"2147483648", "-2147483649", "4294967296", "99999999999999999999",
                                             "2147483647", "-2147483648", "0x7fffffff", "$10"};
        return values[pick(8)];
    }

    QByteArray longValue()
    {
        QByteArray out;
        const int kind = pick(4);
        // Runs on the byte count, not on i. With kind 1 the numbers 1 to 777 take 18 + 270 + 2712
        // = 3000 bytes. Kind 3 can contain line breaks, so its value may fall apart into several
        // lines.
        for (int i = 1; out.size() < 3000; ++i) {
            if (kind == 0)
                out += QByteArray::number(1 + pick(49)) + ' ';
            else if (kind == 1)
                out += QByteArray::number(i) + ' '; // distinct: only the length check stops it
            else if (kind == 2)
                out += ' ';
            else
                out += char(pick(256));
        }
        return out;
    }

    // The game number runs from 0 to 6, so for a system ticket, which has games 1 to 4, the key is
    // sometimes outside the range.
    QByteArray randomKey()
    {
        QByteArray key = "spiel-" + QByteArray::number(pick(7));
        if (pick(2))
            key += '-' + tickets::systemKey(1 + pick(tickets::systemCount)).toLatin1();
        return key;
    }

    void mangle(QByteArray &text)
    {
        // Earlier steps can remove the last byte, and pick(0) would divide by zero. Starting again
        // from the sample keeps the size above 0, provided the sample itself is not empty.
        if (text.isEmpty())
            text = m_base;
        const int at = pick(int(text.size()));
        // On the first line lastIndexOf finds nothing and returns -1, which gives 0 as the start
        // of the line.
        const int lineStart = int(text.lastIndexOf('\n', at)) + 1;
        int lineEnd = int(text.indexOf('\n', at));
        if (lineEnd < 0)
            lineEnd = int(text.size());
        switch (pick(9)) {
        case 0: // random bytes
            for (int i = 0, n = 1 + pick(8); i < n; ++i)
                text[pick(int(text.size()))] = char(pick(256));
            break;
        case 1: // cut a line short
            // The '\n' at lineEnd stays, so the next line is still a line of its own.
            text.remove(at, lineEnd - at);
            break;
        case 2: // drop a whole line
            // A last line without '\n' has lineEnd equal to the size; qMin keeps the length from
            // reaching beyond the text.
            text.remove(lineStart, qMin(lineEnd + 1, int(text.size())) - lineStart);
            break;
        case 3: { // a number beyond the Integer range in place of a number
            // Finds the next blank, which may stand on a later line. The number goes in behind it
            // and the old ones stay, so "1 2 3" can become "1 4294967296 2 3". Without a blank the
            // step does nothing.
            const int digit = int(text.indexOf(' ', at));
            if (digit >= 0)
                text.insert(digit + 1, hugeNumber() + ' ');
            break;
        }
        case 4: // a 3000-character value
            text.insert(lineStart, randomKey() + '=' + longValue() + "\r\n");
            break;
        case 5: // NUL bytes
            text.insert(at, QByteArray(1 + pick(3), '\0'));
            break;
        case 6: // a line twice
            text.insert(lineStart, text.mid(lineStart, lineEnd - lineStart) + '\n');
            break;
        case 7: { // a line of random length for a random key
            QByteArray line = randomKey() + '=';
            // Three in four numbers continue a rising run from first (-10 to 89), so long
            // stretches are free of duplicates; the other quarter is random and brings repeats.
            // With n = 0 the value is empty.
            const int first = pick(100) - 10;
            for (int i = 0, n = pick(40); i < n; ++i)
                line += ' ' + QByteArray::number(pick(4) == 0 ? pick(100) - 10 : first + i);
            text.insert(lineStart, line + "\r\n");
            break;
        }
        case 8: // a section header in the middle of things
            // Section numbers run from 0 to 109, so some lie outside 1 to 100. The lines after the
            // new header now belong to its section.
            text.insert(lineStart, "[schein-" + QByteArray::number(pick(110))
                                       + "]\r\ntyp=" + (pick(2) ? "normal" : "system") + "\r\n");
            break;
        }
    }

    QByteArray m_base;
    std::array<QByteArray, 4> m_big;
    // The fixed seed gives the same texts on each run with the same standard library, so the
    // iteration number in a failure message is enough to find the text again.
    std::mt19937 m_gen{20240611u};
};

// Written out by hand instead of taken from systemCode(), so a wrong entry in that table shows up
// here.
const std::set<int> validCodes{6, 7, 8, 9, 10, 11, 12, 13, 14, 1012, 1015, 1022, 1030, 1066, 1077, 1112, 1132};

int laengeOf(int code)
{
    if (code == 6)
        return 6;
    for (int j = 1; j <= tickets::systemCount; ++j)
        if (tickets::systemCode(j) == code)
            return tickets::systemLaenge(j);
    return 0;
}

// Empty when the table is consistent, otherwise the first fault found.
std::string tableFault()
{
    // Walks the used rows once as a small state machine, then compares the summary rows with the
    // tickets marked as read, then checks that the rest of the table is blank.
    const auto &s = state();
    if (s.spielAnz < 0 || s.spielAnz > tickets::maxSpiele)
        return "spielAnz " + std::to_string(s.spielAnz);

    int summen = 0;
    // 0 means that no ticket is open: at the start and after each summary row.
    int ticketOfRun = 0; // the ticket whose game rows are being walked
    bool systemSeen = false;
    for (int i = 1; i <= s.spielAnz; ++i) {
        const TReihe &r = s.Spiele[i];
        const std::string at = "row " + std::to_string(i) + ": ";
        if (r.isSpiel()) {
            const int t = r.scheinIndex();
            if (!validCodes.count(r.code()))
                return at + "code " + std::to_string(r.code());
            // The range test stands first because the index comes from the row itself and must not
            // reach Scheine unchecked.
            if (t < 1 || t > tickets::maxScheine || s.Scheine[t].typ < 1)
                return at + "ticket index " + std::to_string(t);
            if (ticketOfRun != 0 && ticketOfRun != t)
                return at + "game row of another ticket before the summary row";
            ticketOfRun = t;
            const bool normal = s.Scheine[t].typ == 1;
            if (normal != (r.code() == 6))
                return at + "code does not fit the ticket type";
            if (r.scheinNummer() != s.Scheine[t].nummer)
                return at + "ticket nummer";
            if (r.spielNummer() < 1 || r.spielNummer() > (normal ? 20 : 4))
                return at + "game number " + std::to_string(r.spielNummer());
            // The numbers begin at position 2, so a row of code 6 fills 2 to 7 and must have -1
            // from 8 to 24.
            for (int p = 2 + laengeOf(r.code()); p <= 24; ++p)
                if (r[p] != -1)
                    return at + "position " + std::to_string(p) + " written";
        } else if (r.isSumme()) {
            const int t = r[3];
            if (r[2] != 0)
                return at + "summary row without 0 at position 2";
            if (t < 1 || t > tickets::maxScheine || !s.Scheine[t].gelesen)
                return at + "summary of ticket " + std::to_string(t);
            if (ticketOfRun != 0 && ticketOfRun != t)
                return at + "summary row of another ticket";
            if (r[25] != s.Scheine[t].nummer)
                return at + "summary nummer";
            // Normal tickets are read before system tickets, whatever their order in the file.
            if (s.Scheine[t].typ == 1 && systemSeen)
                return at + "normal ticket after a system ticket";
            systemSeen = systemSeen || s.Scheine[t].typ == 2;
            ticketOfRun = 0;
            ++summen;
        } else {
            return at + "blank row inside the table";
        }
    }
    if (ticketOfRun != 0)
        return "game rows without a summary row at the end";

    int gelesen = 0;
    for (int t = 1; t <= tickets::maxScheine; ++t)
        gelesen += s.Scheine[t].gelesen ? 1 : 0;
    // Compares counts: a ticket marked as read but without a summary row makes them differ.
    if (gelesen != summen)
        return std::to_string(summen) + " summary rows for " + std::to_string(gelesen) + " tickets";

    // Unchecked access: this walk covers all 9010 rows in every iteration.
    const TReihe *rows = s.Spiele.data();
    for (int i = s.spielAnz + 1; i <= tickets::maxSpiele; ++i) {
        // The raw array counts from 0 while the table counts from 1, so row i is rows[i - 1].
        const TReihe &r = rows[i - 1];
        const int *pos = r.pos.data();
        if (r.typ != TReihe::Typ::Leer
            || std::any_of(pos, pos + tickets::reihePositions, [](int v) { return v != -1; }))
            return "row " + std::to_string(i) + " above spielAnz is not blank";
    }
    return {};
}

TEST(ReaderFuzzTest, MangledFilesLeaveAConsistentTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile sample(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    Mangler mangler(sample.readAll());

    lotto::resetState();
    ui::clearTerminateRequest();
    ui::ScopedScriptedDialogs dlg;
    state().srcfile = dir.filePath(QStringLiteral("tessaro.src"));

    int withGameRows = 0;
    int withRejectedLines = 0;
    // The tables are not reset between the rounds, so rows left over from a longer file before
    // would be found above spielAnz.
    for (int iteration = 0; iteration < 2000; ++iteration) {
        const QByteArray text = mangler.next();
        {
            // The block closes the file, so the bytes are on disk before the reader opens it.
            QFile f(state().srcfile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(text), text.size());
        }
        // loadScheine keeps an existing reader object; without the reset each round would read the
        // first text again.
        state().scheinIni.reset();
        state().kindInFile.fill(false);
        dlg.clear();

        Findings findings;
        EXPECT_NO_THROW(tickets::loadScheine(findings)) << "iteration " << iteration;
        const std::string fault = tableFault();
        // Stops at the first fault, since the damaged tables would carry over into the next round,
        // and prints the text that caused it.
        ASSERT_EQ(fault, "") << "iteration " << iteration << "\n" << text.toStdString();
        ASSERT_FALSE(ui::terminateRequested());

        // Counts files, not rows: the break leaves after the first game row, and the loop over the
        // findings below does the same.
        for (int i = 1; i <= state().spielAnz; ++i)
            if (state().Spiele[i].isSpiel()) {
                ++withGameRows;
                break;
            }
        EXPECT_TRUE(dlg.log.empty()) << "the reader shows no box of its own";
        for (const tickets::Diagnostic &d : findings.list)
            if (d.text == QLatin1String("readReihe: not OK")) {
                ++withRejectedLines;
                break;
            }
    }
    // The mangling must leave both readable and broken files.
    EXPECT_GT(withGameRows, 1000);
    EXPECT_GT(withRejectedLines, 500);
}

} // namespace
