/*
 * Random tickets are written to a ticket file, read back through the program's reader and packer,
 * and given to engine::Pruefer, whose counts are then compared with a brute force that rates one
 * row after another. The expected side expands its rows itself: full systems by choosing six
 * positions recursively, VEW systems from a text table. Tickets reach the engine through the
 * program-wide state, so readTickets has to run before Pruefer::build. The parameterised tests
 * take tickets and drawings from one seeded generator and end by checking that all kinds and the
 * wanted Superzahl cases really occurred.
 */
#include "systems/engine.h"

#include "app/state.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

// --- the rules, written out plainly and apart from the program's expansion ----------

// VEW systems by their rows: the rows as lists of positions 1..M.
struct VewSystem {
    int numbers = 0;
    std::vector<std::vector<int>> rows;
};

// Lines of the form vew S M open system S with M numbers; the lines after one are its rows, until
// the next such line. A file that cannot be opened gives an empty map, which the tests notice by
// asserting eight systems.
std::map<int, VewSystem> readVewTables()
{
    std::map<int, VewSystem> out;
    QFile file(QStringLiteral(KK_TEST_DATA "/systems/vew_reihen.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&file);
    // Points into the map and stays valid while further systems are inserted, because std::map
    // does not move its nodes. It is null until the first vew line, so the file must have one
    // before its first row.
    VewSystem *current = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.first() == QLatin1String("vew")) {
            current = &out[words.at(1).toInt()];
            current->numbers = words.at(2).toInt();
            continue;
        }
        std::vector<int> row;
        for (const QString &w : words)
            row.push_back(w.toInt());
        current->rows.push_back(row);
    }
    return out;
}

const std::map<int, VewSystem> &vewTables()
{
    static const std::map<int, VewSystem> tables = readVewTables();
    return tables;
}

// Every choice of six of the positions 1..k, k = 6 for a normal game.
void choose(int k, int from, std::vector<int> &row, std::vector<std::vector<int>> &out)
{
    // row is the stack of the recursion: six entries make a finished choice, which is copied out
    // before the caller pops its last position again.
    if (row.size() == 6) {
        out.push_back(row);
        return;
    }
    // Going on from p + 1 keeps the positions ascending, so no choice appears twice. For k = 7 the
    // first results are 1 2 3 4 5 6 and 1 2 3 4 5 7, seven in all. Branches with too few positions
    // left end without a result.
    for (int p = from; p <= k; ++p) {
        row.push_back(p);
        choose(k, p + 1, row, out);
        row.pop_back();
    }
}

std::vector<std::vector<int>> positionsOf(int k)
{
    std::vector<std::vector<int>> out;
    std::vector<int> row;
    choose(k, 1, row, out);
    return out;
}

// The class of a row: 6 hits Gwkl 2, 5 hits 4, 4 hits 6, 3 hits 8, 2 hits 10; with the
// ticket's Superzahl one class higher (1, 3, 5, 7, 9). One hit is 11 always, no hit is
// not counted (0 here).
int classOf(int hits, bool superzahl)
{
    switch (hits) {
    case 6:
        return superzahl ? 1 : 2;
    case 5:
        return superzahl ? 3 : 4;
    case 4:
        return superzahl ? 5 : 6;
    case 3:
        return superzahl ? 7 : 8;
    case 2:
        return superzahl ? 9 : 10;
    case 1:
        return 11;
    default:
        return 0;
    }
}

// The seventh character of the Losnummer written with at least seven digits.
int superzahlDigitOf(int losnummer)
{
    // 42 becomes 0000042 and gives 2; 1234563 gives 3. With eight digits index 6 is no longer the
    // last one: 12345678 gives 7.
    const QString text = QString::number(losnummer).rightJustified(7, QLatin1Char('0'));
    return text.at(6).unicode() - '0';
}

struct Game {
    int kind = 6;   // 6..14, 15 for VEW
    int system = 0; // VEW: its rows
    // Order matters: position p of a row means numbers[p - 1], and the ticket file lists them in
    // this same order.
    std::vector<int> numbers;
};

struct Ticket {
    int nummer = 0;
    int losnummer = 0;
    bool normal = true;
    std::vector<Game> games;
};

using Counts = std::array<int, 12>; // [class 1..11]

struct Expected {
    std::map<int, Counts> byTicket; // by ticket number
    // A kind gets an entry once one of its rows is counted, so a missing kind has to be read as
    // all zeros.
    std::map<int, Counts> byKind;
    Counts total{};
};

// Rates the rows of all games separately and books a counted row three times: for its ticket, its
// kind and the total. drawn may hold -1 for numbers still to come, and superzahl is -1 while it is
// not drawn.
Expected bruteForce(const std::vector<Ticket> &tickets, const std::array<int, 6> &drawn, int superzahl)
{
    Expected e;
    for (const Ticket &t : tickets) {
        // Creates the ticket's entry even if nothing is hit, so the later at() by ticket number
        // finds it.
        Counts &mine = e.byTicket[t.nummer];
        const bool digitMatches = superzahl >= 0 && superzahlDigitOf(t.losnummer) == superzahl;
        for (const Game &g : t.games) {
            const std::vector<std::vector<int>> positions = g.kind == 15 ? vewTables().at(g.system).rows
                                                                         : positionsOf(g.kind);
            for (const std::vector<int> &row : positions) {
                int hits = 0;
                // A ticket number is 1 or more, so a -1 in drawn never matches. For numbers 3 8 15
                // 22 31 40 47 and row 1 2 3 4 5 7, the last position reads 47.
                for (int p : row)
                    hits += std::count(drawn.begin(), drawn.end(), g.numbers[size_t(p - 1)]) > 0 ? 1 : 0;
                const int c = classOf(hits, digitMatches);
                if (c == 0)
                    continue;
                mine[size_t(c)] += 1;
                e.byKind[g.kind][size_t(c)] += 1;
                e.total[size_t(c)] += 1;
            }
        }
    }
    return e;
}

// --- random ticket sets ------------------------------------------------------------

class Zufall {
public:
    explicit Zufall(unsigned seed) : m_rng(seed) {}
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(m_rng); }

    // Shuffles 1..hi and keeps the first count entries, in random order. count must not exceed hi,
    // or resize would fill up with zeros.
    std::vector<int> distinct(int count, int hi)
    {
        std::vector<int> pool;
        for (int z = 1; z <= hi; ++z)
            pool.push_back(z);
        std::shuffle(pool.begin(), pool.end(), m_rng);
        pool.resize(size_t(count));
        return pool;
    }

    // Numbers from a small range now and then, so that many rows meet the drawing.
    int range() { return upTo(1) ? 49 : 18; }

private:
    std::mt19937 m_rng;
};

// Builds one to six tickets with one to four tries for a game each; a try for a kind already used
// twice in the set is dropped, VEW excepted. A ticket left without games gets a single normal one.
std::vector<Ticket> randomTickets(Zufall &z)
{
    static const std::array<int, 8> vewRows{12, 15, 22, 30, 66, 77, 112, 132};
    std::vector<Ticket> tickets;
    std::array<int, 16> gamesOfKind{};
    const int count = 1 + z.upTo(5);
    for (int i = 1; i <= count; ++i) {
        Ticket t;
        // Ticket 1 gets 3..5, ticket 2 gets 6..8 and so on: unique, ascending, and never equal to
        // the ticket's slot.
        t.nummer = i * 3 + z.upTo(2);
        t.losnummer = z.upTo(3) == 0 ? z.upTo(99) : z.upTo(9999999);
        t.normal = z.upTo(2) == 0;
        const int games = 1 + z.upTo(3);
        for (int g = 0; g < games; ++g) {
            Game game;
            if (t.normal) {
                game.kind = 6;
            } else if (z.upTo(1)) {
                game.kind = 15;
                game.system = vewRows[size_t(z.upTo(7))];
            } else {
                game.kind = 7 + z.upTo(7);
            }
            // Two games of a kind at most: the largest windows then still hold every row.
            if (gamesOfKind[size_t(game.kind)] >= 2 && game.kind != 15)
                continue;
            gamesOfKind[size_t(game.kind)] += 1;
            const int n = game.kind == 15 ? vewTables().at(game.system).numbers : game.kind;
            // The upper bound is raised to n where the range is smaller than the game, as distinct
            // needs at least n numbers to choose from.
            game.numbers = z.distinct(n, std::max(z.range(), n));
            t.games.push_back(game);
        }
        if (t.games.empty())
            t.games.push_back({6, 0, z.distinct(6, 49)});
        // A system ticket that has just received the fallback game starts with kind 6 and has to
        // change its type, or the erase below would empty it again.
        if (t.games.front().kind == 6)
            t.normal = true;
        // A normal ticket holds normal games only.
        if (t.normal)
            std::erase_if(t.games, [](const Game &g) { return g.kind != 6; });
        else
            std::erase_if(t.games, [](const Game &g) { return g.kind == 6; });
        tickets.push_back(t);
    }
    return tickets;
}

// Writes a section per ticket with CRLF line ends. As first game, kind 6 has the key spiel-1, kind
// 9 spiel-1-vollsystem-6aus9 and VEW system 22 spiel-1-vew-system-22.
QString ticketFile(const std::vector<Ticket> &tickets)
{
    QString out;
    for (const Ticket &t : tickets) {
        out += QStringLiteral("[schein-%1]\r\n").arg(t.nummer);
        out += t.normal ? QStringLiteral("typ=normal\r\n") : QStringLiteral("typ=system\r\n");
        out += QStringLiteral("name=S%1\r\n").arg(t.nummer);
        int nr = 0;
        for (const Game &g : t.games) {
            ++nr;
            QString key = QStringLiteral("spiel-%1").arg(nr);
            if (g.kind >= 7 && g.kind <= 14)
                key += QStringLiteral("-vollsystem-6aus%1").arg(g.kind);
            else if (g.kind == 15)
                key += QStringLiteral("-vew-system-%1").arg(g.system);
            QStringList numbers;
            for (int n : g.numbers)
                numbers << QString::number(n);
            out += key + QLatin1Char('=') + numbers.join(QLatin1Char(' ')) + QStringLiteral("\r\n");
        }
        out += QStringLiteral("losnummer=%1\r\n\r\n").arg(t.losnummer);
    }
    return out;
}

std::string describe(const std::vector<Ticket> &tickets) { return ticketFile(tickets).toStdString(); }

class Schweigend : public tickets::ReaderAnswers {
public:
    ui::Button answer(const tickets::Diagnostic &) override { return ui::Cancel; }
};

// The tickets in a ticket file in dir, read and packed as the program does at start.
void readTickets(const QTemporaryDir &dir, const std::vector<Ticket> &tickets)
{
    const QString path = dir.filePath(QStringLiteral("tessaro.src"));
    {
        // The inner scope closes the file before loadScheine reads it; without that, buffered text
        // might not be on disk yet.
        QFile src(path);
        ASSERT_TRUE(src.open(QIODevice::WriteOnly | QIODevice::Truncate));
        src.write(ticketFile(tickets).toUtf8());
    }
    // The state outlives a single ticket set, so it is reset first and the new paths go in
    // afterwards; a later reset could take them away again.
    lotto::resetState();
    lotto::state().rundir = dir.path() + QLatin1Char('/');
    lotto::state().srcfile = path;
    Schweigend schweigend;
    // A failed assertion leaves this function only, so the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(tickets::loadScheine(schweigend)) << describe(tickets);
    tickets::packSpiele();
}

class EngineAgainstRows : public ::testing::TestWithParam<unsigned> {};

// Each expected count of the brute force against the engine's result value of the numbers
// drawn so far; the value's tickets are the slots of Scheine.
void expectStand(const engine::Pruefer &pruefer, const systems::Ergebnis &stand, const Expected &e)
{
    // Slot i + 1 of the result belongs to scheine()[i]. Expected counts are looked up by ticket
    // number, so the slots need not follow the order of the test's vector.
    for (size_t i = 0; i < pruefer.scheine().size(); ++i) {
        const int t = int(i) + 1;
        const Counts &expected = e.byTicket.at(pruefer.scheine()[i].nummer);
        for (int c = 1; c <= 11; ++c) {
            int sum = 0;
            for (int kind = 6; kind <= 15; ++kind)
                sum += stand.gwklCount[t][c][kind];
            EXPECT_EQ(sum, expected[size_t(c)]) << "ticket " << pruefer.scheine()[i].nummer << " class " << c;
            EXPECT_EQ(stand.scheinSumme(t, c), sum);
        }
    }
    for (int t = int(pruefer.scheine().size()) + 1; t <= tickets::maxScheine; ++t)
        for (int c = 1; c <= 11; ++c)
            EXPECT_EQ(stand.scheinSumme(t, c), 0) << "slot " << t << " holds no ticket";
    for (int kind = 6; kind <= 15; ++kind) {
        const auto it = e.byKind.find(kind);
        const Counts expected = it == e.byKind.end() ? Counts{} : it->second;
        for (int c = 1; c <= 11; ++c)
            EXPECT_EQ(stand.kindGwkl[c][kind], expected[size_t(c)]) << "kind " << kind << " class " << c;
        EXPECT_EQ(stand.kindGwkl[12][kind], 0) << "kind " << kind << ": rows without a hit are not counted";
    }
    for (int c = 1; c <= 11; ++c)
        EXPECT_EQ(stand.gwklSumme[c], e.total[size_t(c)]) << "class " << c;
}

// A ticket's counts of one kind: its games of that kind by brute force.
Expected bruteForceOfKind(const std::vector<Ticket> &tickets, int kind, const std::array<int, 6> &drawn, int superzahl)
{
    // Works on a copy and removes games, not tickets: a ticket without games of the kind still
    // gets an all-zero entry, which the caller's at() needs.
    std::vector<Ticket> only = tickets;
    for (Ticket &t : only)
        std::erase_if(t.games, [kind](const Game &g) { return g.kind != kind; });
    return bruteForce(only, drawn, superzahl);
}

} // namespace

// Random tickets of every kind, read as the program reads them, against random drawings
// with and without Superzahl: per ticket, per kind and in total the engine counts what
// the rows give when each is checked by hand.
TEST_P(EngineAgainstRows, CountsEveryRow)
{
    // Stops here when the table file was not read, before at() in randomTickets could throw.
    ASSERT_EQ(vewTables().size(), 8u) << "the VEW tables of the test are missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Zufall z(GetParam());
    int drawings = 0;
    std::array<int, 16> kindsMet{};
    bool withSuperzahl = false, withoutSuperzahl = false, superzahlMoved = false;
    for (int set = 0; set < 20; ++set) {
        const std::vector<Ticket> tickets = randomTickets(z);
        ASSERT_NO_FATAL_FAILURE(readTickets(dir, tickets));
        engine::Pruefer pruefer;
        pruefer.build();
        ASSERT_TRUE(pruefer.ausgelassen().empty()) << describe(tickets);
        ASSERT_EQ(pruefer.scheine().size(), tickets.size()) << describe(tickets);
        for (const Ticket &t : tickets)
            for (const Game &g : t.games)
                kindsMet[size_t(g.kind)] += 1;

        for (int d = 0; d < 5; ++d) {
            engine::Ziehung ziehung;
            const std::vector<int> six = z.distinct(6, z.range());
            std::copy(six.begin(), six.end(), ziehung.zahlen.begin());
            // Gives -1..9, where -1 stands for a drawing without Superzahl, roughly one in eleven.
            ziehung.superzahl = z.upTo(10) - 1;
            (ziehung.superzahl < 0 ? withoutSuperzahl : withSuperzahl) = true;
            const engine::Auswertung a = pruefer.auswerten(ziehung);
            const Expected e = bruteForce(tickets, ziehung.zahlen, ziehung.superzahl);

            std::ostringstream what;
            what << describe(tickets) << "drawing";
            for (int n : ziehung.zahlen)
                what << ' ' << n;
            what << " Superzahl " << ziehung.superzahl;
            SCOPED_TRACE(what.str());
            for (size_t i = 0; i < pruefer.scheine().size(); ++i) {
                const Counts &expected = e.byTicket.at(pruefer.scheine()[i].nummer);
                for (size_t c = 1; c <= 11; ++c)
                    EXPECT_EQ(a.scheine[i][c], expected[c])
                        << "ticket " << pruefer.scheine()[i].nummer << " class " << c;
            }
            for (int kind = 6; kind <= 15; ++kind) {
                const auto it = e.byKind.find(kind);
                const Counts expected = it == e.byKind.end() ? Counts{} : it->second;
                for (size_t c = 1; c <= 11; ++c)
                    EXPECT_EQ(a.art(kind)[c], expected[c]) << "kind " << kind << " class " << c;
            }
            for (size_t c = 1; c <= 11; ++c)
                EXPECT_EQ(a.summe[c], e.total[c]) << "class " << c;
            // The odd classes 1 to 9 arise only through the Superzahl; 11 is left out because one
            // hit gives it either way.
            for (size_t c = 1; c <= 9; c += 2)
                superzahlMoved = superzahlMoved || e.total[c] > 0;
            if (HasFailure())
                return;
            ++drawings;
        }
    }
    // Guards against a run that passes without testing much: all 100 drawings done, with and
    // without Superzahl, and at least one row moved up.
    EXPECT_EQ(drawings, 20 * 5);
    EXPECT_TRUE(withSuperzahl && withoutSuperzahl && superzahlMoved);
    for (int kind = 6; kind <= 15; ++kind)
        EXPECT_GT(kindsMet[size_t(kind)], 0) << "no game of kind " << kind;
}

// The result value number by number, as the windows show it after each drawn number and
// after the Superzahl: per ticket and kind, per kind and in total, against the rows
// checked by hand with the numbers drawn so far (-1 for those still to come).
TEST_P(EngineAgainstRows, ResultAfterEachNumber)
{
    ASSERT_EQ(vewTables().size(), 8u) << "the VEW tables of the test are missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The offset gives this test another seed than CountsEveryRow has for the same parameter.
    Zufall z(GetParam() + 17u);
    bool superzahlMoved = false, superzahlMissed = false;
    std::array<int, 16> kindsMet{};
    for (int set = 0; set < 20; ++set) {
        const std::vector<Ticket> tickets = randomTickets(z);
        ASSERT_NO_FATAL_FAILURE(readTickets(dir, tickets));
        engine::Pruefer pruefer;
        pruefer.build();
        ASSERT_TRUE(pruefer.ausgelassen().empty()) << describe(tickets);
        for (const Ticket &t : tickets)
            for (const Game &g : t.games)
                kindsMet[size_t(g.kind)] += 1;

        for (int d = 0; d < 3; ++d) {
            const std::vector<int> six = z.distinct(6, z.range());
            const int superzahl = z.upTo(9);
            std::array<int, 6> drawn;
            drawn.fill(-1);
            // Step 0 is nothing drawn, steps 1 to 6 add one number each, step 7 adds the Superzahl
            // to the full six.
            for (int n = 0; n <= 7; ++n) {
                if (n >= 1 && n <= 6)
                    drawn[size_t(n - 1)] = six[size_t(n - 1)];
                const int sz = n == 7 ? superzahl : -1;
                std::ostringstream what;
                what << describe(tickets) << "after " << n << " of";
                for (int x : six)
                    what << ' ' << x;
                what << " Superzahl " << superzahl;
                SCOPED_TRACE(what.str());
                // The engine gets the numbers drawn so far and no placeholders: three at n = 3,
                // six at both n = 6 and n = 7. The brute force gets all six places, with -1 in the
                // open ones.
                const systems::Ergebnis stand = pruefer.stand(
                    std::span<const int>(drawn.data(), size_t(std::min(n, 6))), sz);
                const Expected e = bruteForce(tickets, drawn, sz);
                expectStand(pruefer, stand, e);
                // Each ticket's part of each kind, as a window's count panels show it.
                for (int kind = 6; kind <= 15; ++kind) {
                    // expectStand checks a ticket across kinds and a kind across tickets; this
                    // checks the single counts where both meet.
                    const Expected mine = bruteForceOfKind(tickets, kind, drawn, sz);
                    for (size_t i = 0; i < pruefer.scheine().size(); ++i)
                        for (int c = 1; c <= 11; ++c)
                            EXPECT_EQ(stand.gwklCount[int(i) + 1][c][kind],
                                      mine.byTicket.at(pruefer.scheine()[i].nummer)[size_t(c)])
                                << "ticket " << pruefer.scheine()[i].nummer << " kind " << kind << " class " << c;
                }
                if (n == 7) {
                    bool moved = false;
                    for (int c = 1; c <= 9; c += 2)
                        moved = moved || e.total[size_t(c)] > 0;
                    (moved ? superzahlMoved : superzahlMissed) = true;
                }
                if (HasFailure())
                    return;
            }
        }
    }
    EXPECT_TRUE(superzahlMoved && superzahlMissed);
    for (int kind = 6; kind <= 15; ++kind)
        EXPECT_GT(kindsMet[size_t(kind)], 0) << "no game of kind " << kind;
}

// No number drawn: the value is empty; a number outside 1..49 hits nothing.
TEST(EngineStand, EmptyAndOutsideNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<Ticket> tickets{{5, 1234563, true, {{6, 0, {1, 2, 3, 4, 5, 6}}}}};
    ASSERT_NO_FATAL_FAILURE(readTickets(dir, tickets));
    engine::Pruefer pruefer;
    pruefer.build();
    EXPECT_TRUE(pruefer.stand({}, -1) == systems::Ergebnis{});
    EXPECT_TRUE(pruefer.stand({}, 3) == systems::Ergebnis{}) << "a Superzahl alone moves no row";
    // 0 and 50 lie just outside the grid, and -1 is the mark for a number still to come.
    const std::array<int, 3> odd{0, 50, -1};
    EXPECT_TRUE(pruefer.stand(odd, -1) == systems::Ergebnis{});
    const std::array<int, 6> all{6, 5, 4, 3, 2, 1};
    const systems::Ergebnis sechs = pruefer.stand(all, 3);
    EXPECT_EQ(sechs.gwklCount[1][1][6], 1) << "six hits and the ticket's digit 3";
    EXPECT_EQ(sechs.kindGwkl[1][6], 1);
    EXPECT_EQ(sechs.gwklSumme[1], 1);
    EXPECT_EQ(sechs.gwklSumme[2], 0);
    EXPECT_EQ(pruefer.stand(all, 4).gwklSumme[2], 1) << "another digit: Gwkl 2";
}

// Six seeds, two tests each. The coverage checks have to hold for each seed alone, so a new seed
// that happens to miss a kind fails without an engine error.
INSTANTIATE_TEST_SUITE_P(Engine, EngineAgainstRows, ::testing::Values(1u, 7u, 49u, 2026u, 31337u, 90001u));
