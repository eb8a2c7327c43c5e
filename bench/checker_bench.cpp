// The command-line checker against its floor: 5000 drawings against the largest ticket file
// (100 tickets that fill every kind close to the window's row store, the games the windows
// take). Prints, from one run: a bare loop that checks every row as a 64-bit mask with one
// popcount and counts per ticket and class, the checker's evaluation of the same drawings,
// the evaluation with the JSON lines and with the text tables written to /dev/null, the
// whole checker run in both formats (reading both files included), and the ratios to the
// bare loop. Each figure is the best of a few
// passes, taken in turn. This target is built with -O2 -march=native; the checker's code as
// the program is.
//
//   bench_checker

#include "bench/maximal_file.h"

#include "app/state.h"
#include "archive/archivfile.h"
#include "cli/checker.h"
#include "systems/engine.h"
#include "systems/expansion.h"
#include "systems/summen.h"
#include "tickets/model.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numeric>

namespace {

constexpr int ziehungAnz = 5000;
// Rounds of Messung::run; each figure is the minimum of these.
constexpr int durchgaenge = 7;

// The largest ticket file, as bench_evaluation and bench_window use it.
QStringList maximalFile()
{
    int rows = 0;
    return bench::maximalFile(&rows);
}

// A fixed seed and arithmetic modulo 2^32 make the drawings the same on each start. timeChecker in
// bench/evaluation_bench.cpp uses the same seed, formula and stamps, so both benches check the
// same 5000 drawings.
std::vector<engine::Ziehung> drawings()
{
    std::vector<engine::Ziehung> out;
    quint32 seed = 12345;
    for (int i = 0; i < ziehungAnz; ++i) {
        engine::Ziehung z;
        bool used[50] = {};
        // n grows only when a number is accepted; a repeated one is drawn again, so six distinct
        // numbers come out.
        for (int n = 0; n < 6;) {
            seed = seed * 1103515245u + 12345u;
            // Takes the upper half of the seed, because the low bits of such a generator repeat
            // after very short periods. The result is 1..49.
            const int v = int((seed >> 16) % 49) + 1;
            if (used[v])
                continue;
            used[v] = true;
            z.zahlen[size_t(n++)] = v;
        }
        z.superzahl = i % 10;
        // The index counted as seconds of one day: 4999 becomes 01:23:19. Stamps stay distinct for
        // up to 86400 drawings, then they would repeat.
        z.stempel = QStringLiteral("01.01.2026-%1:%2:%3")
                        .arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
                        .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                        .arg(i % 60, 2, 10, QLatin1Char('0'));
        out.push_back(z);
    }
    return out;
}

// Writes the drawings as one section in the archive's text form: stamp, six numbers of width 2,
// Superzahl, nine zero counts. 5000 lines stay below archive::maxArchivRows (5999), beyond which
// an archive does not load.
QByteArray archiveOf(const std::vector<engine::Ziehung> &ziehungen)
{
    QStringList lines{QStringLiteral("[archiv1]")};
    for (const engine::Ziehung &z : ziehungen) {
        QStringList nums;
        for (int v : z.zahlen)
            nums << QString::number(v).rightJustified(2, QLatin1Char(' '));
        lines << QStringLiteral("save-") + z.stempel + QLatin1Char('=') + nums.join(QLatin1Char(' '))
                     + QStringLiteral("  ") + QString::number(z.superzahl)
                     + QStringLiteral("     0   0   0   0   0   0   0   0   0");
    }
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

// The rows the windows hold, as masks: bit z for number z. Rows of one ticket and kind
// follow each other and form one segment.
struct Reihen {
    struct Segment {
        // Half-open range into masken: begin is the first row, end the one after the last.
        size_t begin = 0, end = 0;
        int schein = 0;
    };
    std::vector<std::uint64_t> masken;
    std::vector<Segment> segmente;
};

// Expands the games in two steps: first into one list per kind, as far as the RowStoreFit of that
// kind takes them, then kind after kind into one flat list of masks. A ticket with games of
// several kinds may own several segments; the bare loop adds its counts per ticket, so that does
// not change the totals.
Reihen expandedRows()
{
    const auto &st = lotto::state();
    std::array<std::vector<systems::Tippreihe>, engine::kindAnz> proArt;
    std::array<systems::RowStoreFit, engine::kindAnz> fit{};
    for (int j = 1; j <= st.spielAnz; ++j) {
        const tickets::TReihe &game = st.Spiele[j];
        const int kind = game.isSpiel() ? tickets::kindOf(game.code()) : 0;
        const int rows = systems::rowsPerGame(game.code());
        // The test for kind 0 has to stand first: the array index is kind - firstKind, which is
        // meaningful only for a real kind.
        if (kind && rows > 0 && fit[size_t(kind - engine::firstKind)].take(rows, game.code()))
            systems::expandGame(game, proArt[size_t(kind - engine::firstKind)]);
    }
    Reihen out;
    for (const auto &reihen : proArt) {
        for (const systems::Tippreihe &r : reihen) {
            // Bit z for number z, so 1 2 3 4 5 6 becomes 126. The 1 is widened before the shift,
            // since numbers up to 49 do not fit a 32-bit value.
            std::uint64_t m = 0;
            for (int z : r.zahlen)
                m |= std::uint64_t(1) << z;
            // Opens an empty segment at the current end when the ticket changes; the line after
            // the push extends it by the new row. The kind is not compared, so a ticket that ends
            // one kind and begins the next keeps one segment.
            if (out.segmente.empty() || out.segmente.back().schein != r.scheinIndex
                || out.segmente.back().end != out.masken.size())
                out.segmente.push_back({out.masken.size(), out.masken.size(), r.scheinIndex});
            out.masken.push_back(m);
            out.segmente.back().end = out.masken.size();
        }
    }
    return out;
}

// Best of a few passes, the figures taken in turn, so that a busy machine slows them alike.
class Messung {
public:
    // The order of the calls is the index that ms() takes. The functions here capture locals of
    // main by reference, so these have to live until run() is done.
    void add(std::function<void()> f) { m_laeufe.push_back({std::move(f), 1e300}); }
    // Runs every function once per round rather than one function seven times in a row. Each
    // therefore runs several times and has to clear its own totals first.
    void run()
    {
        for (int i = 0; i < durchgaenge; ++i) {
            for (Lauf &l : m_laeufe) {
                QElapsedTimer t;
                t.start();
                l.f();
                l.bestMs = std::min(l.bestMs, double(t.nsecsElapsed()) / 1e6);
            }
        }
    }
    // Only meaningful after run(); before it the value is still 1e300.
    double ms(size_t i) const { return m_laeufe[i].bestMs; }

private:
    struct Lauf {
        std::function<void()> f;
        double bestMs;
    };
    std::vector<Lauf> m_laeufe;
};

using Summen = std::array<long long, 12>;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The checker runs below get the bare name "bench.arch", which is resolved against the current
    // folder.
    QDir::setCurrent(dir.path());
    {
        // The block ends the life of the QFile, which flushes and closes it before anything reads
        // the file. The archive is written the same way.
        QFile src(dir.filePath(QStringLiteral("tessaro.src")));
        src.open(QIODevice::WriteOnly);
        src.write(maximalFile().join(QStringLiteral("\r\n")).toUtf8());
    }
    const std::vector<engine::Ziehung> ziehungen = drawings();
    {
        QFile arch(dir.filePath(QStringLiteral("bench.arch")));
        arch.open(QIODevice::WriteOnly);
        arch.write(archiveOf(ziehungen));
    }

    // The maximal file has no bad line; a finding would be answered as closed.
    struct : tickets::ReaderAnswers {
        ui::Button answer(const tickets::Diagnostic &) override { return ui::Cancel; }
    } answers;
    lotto::resetState();
    auto &st = lotto::state();
    st.rundir = dir.path() + QLatin1Char('/');
    st.srcfile = QStringLiteral("tessaro.src");
    if (!tickets::loadScheine(answers)) {
        std::printf("the ticket file was not read\n");
        return 1;
    }
    tickets::packSpiele();
    engine::Pruefer pruefer;
    pruefer.build();
    const Reihen reihen = expandedRows();
    int checkerRows = 0;
    for (int k = engine::firstKind; k <= engine::lastKind; ++k)
        checkerRows += pruefer.reihenAnz(k);

    // The Superzahl digit of each ticket, worked out once outside the timed code. -1 means no
    // digit and never equals a drawn 0..9, so such a ticket counts as without Superzahl. Slot 0 is
    // unused, since tickets count from 1.
    std::vector<int> ziffer(size_t(tickets::maxScheine) + 1, -1);
    for (int t = 1; t <= tickets::maxScheine && st.Scheine[t].nummer > 0; ++t) {
        const QString d = tickets::superzahlDigit(st.Scheine[t].losnummer);
        ziffer[size_t(t)] = d.size() == 1 && d.at(0).isDigit() ? d.at(0).digitValue() : -1;
    }

    // The floor: per row one AND, one popcount and one count.
    Summen bare{};
    Messung messung;
    messung.add([&] {
        bare = {};
        std::vector<systems::GwklZaehler> counts(size_t(tickets::maxScheine) + 1);
        for (const engine::Ziehung &z : ziehungen) {
            // The drawing becomes a mask once, before the rows are walked.
            std::uint64_t d = 0;
            for (int v : z.zahlen)
                d |= std::uint64_t(1) << v;
            for (const Reihen::Segment &s : reihen.segmente) {
                // Both masks hold six bits, so the common ones number 0..6 and the index fits. Row
                // 1..6 against 4 5 6 7 8 9 shares bits 4, 5 and 6, popcount 3. hits[0] is filled
                // but not carried on, which spares a branch per row.
                std::array<int, 7> hits{};
                for (size_t i = s.begin; i < s.end; ++i)
                    ++hits[size_t(std::popcount(reihen.masken[i] & d))];
                // The Superzahl belongs to the ticket, not to the row, so one comparison serves
                // the whole segment.
                const bool trifft = ziffer[size_t(s.schein)] == z.superzahl;
                for (int h = 1; h <= 6; ++h)
                    counts[size_t(s.schein)][size_t(systems::gwklFor(h, trifft))] += hits[size_t(h)];
            }
        }
        // Sums over the tickets, from index 1: what gwklFor sends to index 0 is left out. The
        // checker's totals are read from 1 to 11 as well, so index 0 stays 0 in each array and
        // whole arrays can be compared later.
        for (const auto &c : counts)
            for (size_t i = 1; i < 12; ++i)
                bare[i] += c[i];
    });

    Summen checker{};
    // The checker's counterpart to the loop above: the same drawings in memory, no output, only
    // the totals of each evaluation added up.
    messung.add([&] {
        checker = {};
        engine::Auswertung a;
        for (const engine::Ziehung &z : ziehungen) {
            pruefer.auswerten(z, a);
            for (size_t i = 1; i < 12; ++i)
                checker[i] += a.summe[i];
        }
    });

    // Opened once and shared by the JSON, text and whole-run measurements, so opening it is in
    // none of their figures.
    QFile devNull(QStringLiteral("/dev/null"));
    devNull.open(QIODevice::WriteOnly);
    long long jsonBytes = 0;
    messung.add([&] {
        jsonBytes = 0;
        cli::JsonZeilen json(pruefer);
        engine::Auswertung a;
        for (const engine::Ziehung &z : ziehungen) {
            pruefer.auswerten(z, a);
            json.anhaengen(z, a);
            // Hands the buffer on once it has reached 64 KiB (65536 bytes), so it never grows to
            // the size of the whole output. Without clear() the same lines would be written and
            // counted again.
            if (json.bytes().size() >= 1 << 16) {
                jsonBytes += qint64(json.bytes().size());
                devNull.write(json.bytes().data(), qint64(json.bytes().size()));
                json.clear();
            }
        }
        // The rest that did not reach 64 KiB; without it the byte count would fall short.
        jsonBytes += qint64(json.bytes().size());
        devNull.write(json.bytes().data(), qint64(json.bytes().size()));
    });

    long long textBytes = 0;
    // Same course as the JSON measurement, with tables in place of lines and an empty line between
    // two drawings, none before the first.
    messung.add([&] {
        textBytes = 0;
        cli::TabellenZeilen text(pruefer);
        engine::Auswertung a;
        for (size_t i = 0; i < ziehungen.size(); ++i) {
            pruefer.auswerten(ziehungen[i], a);
            if (i > 0)
                text.leerzeile();
            text.anhaengen(ziehungen[i], a);
            if (text.bytes().size() >= 1 << 16) {
                textBytes += qint64(text.bytes().size());
                devNull.write(text.bytes().data(), qint64(text.bytes().size()));
                text.clear();
            }
        }
        textBytes += qint64(text.bytes().size());
        devNull.write(text.bytes().data(), qint64(text.bytes().size()));
    });

    // The whole checker, as a user starts it, in both formats.
    int status = -1;
    int textStatus = -1;
    QString stderrText;
    // Calls the checker's entry function inside this process, so no process start is timed. The
    // flush lies within the timed call. stderrText is cleared on each call and at the end holds
    // the messages of the last run only.
    auto ganzerLauf = [&](const QStringList &args) {
        QTextStream out(&devNull);
        stderrText.clear();
        QTextStream err(&stderrText);
        const int s = cli::run(args, out, err);
        out.flush();
        return s;
    };
    messung.add([&] {
        status = ganzerLauf({QStringLiteral("--json"), QStringLiteral("--archiv"), QStringLiteral("bench.arch")});
    });
    messung.add([&] { textStatus = ganzerLauf({QStringLiteral("--archiv"), QStringLiteral("bench.arch")}); });
    // The archive window's period totals over every line: the tickets taken afresh, each
    // line read and evaluated.
    const QStringList listLines = archive::readArchivForCheck(QStringLiteral("bench.arch")).lines;
    std::vector<int> alle(size_t(listLines.size()));
    // 0, 1, 2, ... selects each line of the list, as if the whole archive were marked.
    std::iota(alle.begin(), alle.end(), 0);
    Summen fenster{};
    int fensterZiehungen = 0;
    // Builds its own Pruefer in each pass, so the cost of the build is in the figure. The
    // measurement after this one times the build alone, to tell the two apart.
    messung.add([&] {
        engine::Pruefer p;
        p.build();
        const engine::ZeilenSummen z = engine::zeilenSummen(listLines, alle, p);
        fensterZiehungen = z.summen.ziehungen;
        for (size_t i = 1; i < 12; ++i)
            fenster[i] = z.summen.auswertung.summe[i];
    });
    messung.add([&] {
        engine::Pruefer p;
        p.build();
    });
    messung.run();
    // The indexes follow the order of the add() calls above: 0 bare loop, 1 evaluation, 2 JSON, 3
    // text, 4 and 5 whole runs, 6 window, 7 build. An add() put in between shifts all that follow.
    const double bareMs = messung.ms(0), evalMs = messung.ms(1), jsonMs = messung.ms(2), textMs = messung.ms(3);
    const double runMs = messung.ms(4), textRunMs = messung.ms(5);
    const double fensterMs = messung.ms(6), buildMs = messung.ms(7);

    std::printf("ticket file: %d tickets, %zu rows in the bare loop, %d rows for the checker, %d drawings\n",
                int(pruefer.scheine().size()), reihen.masken.size(), checkerRows, ziehungAnz);
    // Milliseconds for all drawings times 1000 / 5000 is microseconds for one: 250 ms are 50 us a
    // drawing.
    std::printf("%-58s %9.1f ms  %7.2f us a drawing\n", "bare loop (row mask & drawing, popcount, count)", bareMs,
                bareMs * 1000 / ziehungAnz);
    std::printf("%-58s %9.1f ms  %7.2f us a drawing  ratio %.3f\n", "checker: evaluation", evalMs,
                evalMs * 1000 / ziehungAnz, evalMs / bareMs);
    std::printf("%-58s %9.1f ms  %7.2f us a drawing  ratio %.3f  (%.1f MB)\n",
                "checker: evaluation and JSON to /dev/null", jsonMs, jsonMs * 1000 / ziehungAnz, jsonMs / bareMs,
                double(jsonBytes) / 1e6);
    std::printf("%-58s %9.1f ms  %7.2f us a drawing  ratio %.3f  (%.1f MB)\n",
                "checker: evaluation and text tables to /dev/null", textMs, textMs * 1000 / ziehungAnz, textMs / bareMs,
                double(textBytes) / 1e6);
    std::printf("%-58s %9.1f ms  status %d  ratio %.3f  (goal <= 0.1)\n",
                "checker: whole run --json --archiv (reading included)", runMs, status, runMs / bareMs);
    std::printf("%-58s %9.1f ms  status %d  ratio %.3f  (goal <= 0.1)\n",
                "checker: whole run --archiv, text (reading included)", textRunMs, textStatus, textRunMs / bareMs);
    std::printf("%-58s %9.1f ms  (%d drawings; building the checker alone %.1f ms)\n",
                "archive window: period totals over every line", fensterMs, fensterZiehungen, buildMs);
    // The window's totals come from the archive text, the checker's from the drawings in memory,
    // so equality also shows that writing and reading the archive kept numbers and Superzahl.
    if (fenster != checker)
        std::printf("the period totals differ from the checker's\n");
    // The two ways of counting share only the class table gwklFor at most, so this guards the
    // comparison: a ratio means something only when both counted the same. A difference is printed
    // and does not change the exit code.
    if (bare != checker)
        std::printf("the totals differ: bare loop and checker do not agree\n");
    else
        std::printf("totals agree: Gwkl 1..9 %lld %lld %lld %lld %lld %lld %lld %lld %lld, 2R %lld, 1R %lld\n", bare[1],
                    bare[2], bare[3], bare[4], bare[5], bare[6], bare[7], bare[8], bare[9], bare[10], bare[11]);
    if (status != 0 || textStatus != 0)
        std::printf("checker said: %s\n", qUtf8Printable(stderrText));
    return 0;
}
