// The same drawings counted four ways against tickets of every kind: clicked in the main
// window (its totals), taken over into the archive, imported from a CSV file, and checked
// by kugelkontor-pruefen --csv. All four give the same counts. And after each number the
// counts the windows show are the engine's result of the numbers drawn so far.

#include "../test_files.h"
#include "archive_fixture.h"

#include "app/archivimport.h"
#include "archive/archivzeile.h"
#include "systems/engine.h"
#include "systems/lottovx.h"
#include "systems/lottowx.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <array>
#include <random>
#include <vector>

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }

// Every kind, the numbers within 1..24 so that drawings from there meet many rows; the
// Superzahl digits 1..5.
const QStringList everyKind = {
    q("[schein-1]"),
    q("typ=normal"),
    q("name=Normal"),
    q("spiel-1=1 2 3 4 5 6"),
    q("spiel-2=7 9 11 13 15 17"),
    q("spiel-3=2 4 6 8 10 12"),
    q("losnummer=1234561"),
    q("[schein-2]"),
    q("typ=system"),
    q("name=Voll klein"),
    q("spiel-1-vollsystem-6aus7=1 3 5 7 9 11 13"),
    q("spiel-2-vollsystem-6aus8=2 4 6 8 10 12 14 16"),
    q("spiel-3-vollsystem-6aus9=1 2 3 10 11 12 19 20 21"),
    q("spiel-4-vollsystem-6aus10=5 6 7 8 9 10 11 12 13 14"),
    q("losnummer=7654322"),
    q("[schein-3]"),
    q("typ=system"),
    q("name=Voll gross"),
    q("spiel-1-vollsystem-6aus11=1 2 3 4 5 6 7 8 9 10 11"),
    q("spiel-2-vollsystem-6aus12=13 14 15 16 17 18 19 20 21 22 23 24"),
    q("spiel-3-vollsystem-6aus13=1 3 5 7 9 11 13 15 17 19 21 23 24"),
    q("spiel-4-vollsystem-6aus14=2 4 6 8 10 12 14 16 18 20 22 24 1 3"),
    q("losnummer=555003"),
    q("[schein-4]"),
    q("typ=system"),
    q("name=VEW klein"),
    q("spiel-1-vew-system-12=1 2 3 4 5 6 7 8 9"),
    q("spiel-2-vew-system-15=10 11 12 13 14 15 16 17 18 19"),
    q("spiel-3-vew-system-22=1 3 5 7 9 11 13 15 17 19 21 23"),
    q("spiel-4-vew-system-30=2 4 6 8 10 12 14 16 18 20"),
    q("losnummer=1000004"),
    q("[schein-5]"),
    q("typ=system"),
    q("name=VEW gross"),
    q("spiel-1-vew-system-66=1 2 3 4 5 6 7 8 9 10 11"),
    q("spiel-2-vew-system-77=1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22"),
    q("spiel-3-vew-system-112=9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"),
    q("spiel-4-vew-system-132=13 14 15 16 17 18 19 20 21 22 23 24"),
    q("losnummer=9999995"),
};

// The numbers stay in drawing order and are not sorted; the checker's answer is compared with them
// place by place.
struct Drawing {
    std::array<int, 6> zahlen{};
    int superzahl = 0;
};

// Six distinct numbers, mostly from 1..24, and every Superzahl digit in turn.
std::vector<Drawing> drawings(int count)
{
    std::mt19937 rng(4711);
    std::vector<Drawing> out;
    for (int i = 0; i < count; ++i) {
        std::vector<int> pool;
        // The drawings at i = 2, 5 and 8 come from 1 to 49, the others from 1 to 24, where the
        // tickets have their numbers.
        for (int z = 1; z <= (i % 3 == 2 ? 49 : 24); ++z)
            pool.push_back(z);
        // The fixed seed makes each run repeat the same drawings. The standard leaves the exact
        // shuffle to the library, though, so another standard library may give other numbers; the
        // test must not rely on particular ones.
        std::shuffle(pool.begin(), pool.end(), rng);
        Drawing d;
        // The pool holds each number once, so its first six entries are distinct.
        std::copy(pool.begin(), pool.begin() + 6, d.zahlen.begin());
        // Ten drawings give the digits 0 to 9 once each. The tickets' numbers end in 1 to 5, so
        // half of the drawings match one ticket's Superzahl and half match none.
        d.superzahl = i % 10;
        out.push_back(d);
    }
    return out;
}

class AgreementTest : public ArchiveProgramTest {
protected:
    QStringList ticketLines() const override { return everyKind; }

    // The state's result value and every count the windows show equal the engine's result
    // of the numbers drawn so far: each system window's count panels per ticket and class,
    // the main window's result lines (summed over the kinds) and its totals.
    void expectShownAsEngine(const engine::Pruefer &pruefer)
    {
        const auto &s = st();
        std::vector<int> drawn;
        for (int i = 1; i <= std::min(s.gzix, 6); ++i)
            drawn.push_back(s.gezogen[i]);
        const int superzahl = s.gzix >= 7 ? s.gezogen[7] : -1;
        const systems::Ergebnis e = pruefer.stand(drawn, superzahl);
        EXPECT_TRUE(e == s.ergebnis) << "the state's value is not the engine's";
        int panels = 0;
        for (int k = 6; k <= 15; ++k) {
            const SystemWindow *w = k == 15 ? static_cast<SystemWindow *>(wd().Lottwx) : wd().Lottvx[k];
            if (!w || s.kindCount[k] <= 0)
                continue;
            for (int t = 1; t <= tickets::maxScheine; ++t) {
                if (!s.scheinKind[k][t])
                    continue;
                for (int c = 1; c <= 11; ++c) {
                    const ui::Panel *a = w->anzPanel[(t - 1) * 11 + c];
                    ASSERT_NE(a, nullptr) << "kind " << k << " ticket " << t << " class " << c;
                    EXPECT_EQ(a->caption(), QString::number(e.gwklCount[t][c][k]))
                        << "kind " << k << " ticket " << t << " class " << c;
                    ++panels;
                }
            }
        }
        // Kind 6: ticket 1; 7..10: ticket 2; 11..14: ticket 3; VEW: tickets 4 and 5.
        EXPECT_EQ(panels, (1 + 4 + 4 + 2) * 11) << "every window's count panels of its tickets";
        for (int t = 1; t <= 5; ++t)
            for (int c = 1; c <= 11; ++c) {
                const int n = e.scheinSumme(t, c);
                EXPECT_EQ(wd().gwklCell[t][c]->caption(), n < 1 ? QString() : QString::number(n))
                    << "line " << t << " class " << c;
            }
        for (int c = 1; c <= 11; ++c)
            EXPECT_EQ(wd().gwklPanel[c]->caption(), QString::number(e.gwklSumme[c])) << "class " << c;
    }
};

} // namespace

TEST_F(AgreementTest, WindowsTakeOverImportAndCheckerCountAlike)
{
    const std::vector<Drawing> draws = drawings(10);
    main()->Archivladen1->trigger();
    dialogs.answers = {ui::No}; // no archive file: take an empty one
    main()->Archivladen1->trigger();
    ASSERT_TRUE(win()->isVisible());
    // The comparison covers the windows 14 and 15 only if rows for them were really loaded, so
    // this is required before any counting.
    ASSERT_GT(st().kindCount[14], 0);
    ASSERT_GT(st().kindCount[15], 0);

    // Clicked in the main window and taken over, one drawing after the other.
    std::vector<std::array<int, 12>> windowTotals;
    QStringList takenOver;
    for (size_t i = 0; i < draws.size(); ++i) {
        if (i > 0) {
            // The previous drawing must be cleared, and the clearing finished, before the next
            // clicks; otherwise they would meet a drawing that is already complete.
            main()->resetbtn->simulateClick();
            waitIdle();
        }
        for (int v : draws[i].zahlen)
            wd().zahlPanel[v]->click();
        // The Superzahl is the seventh click on the same grid, and for the first drawing it goes
        // to place 0. It may repeat one of the six numbers, as it is not part of them.
        wd().zahlPanel[draws[i].superzahl]->click();
        waitIdle();
        ASSERT_EQ(st().gzix, 7);
        // Place 0 stays unused so that the index is the class. A caption that is no number reads
        // as 0.
        std::array<int, 12> totals{};
        for (int c = 1; c <= 11; ++c)
            totals[size_t(c)] = wd().gwklPanel[c]->caption().toInt();
        windowTotals.push_back(totals);

        dialogs.answers = {ui::Yes};
        dialogs.dateAnswers = {QDate(2020, 3, int(i) + 1)};
        win()->SaveZiehungClick();
        ASSERT_EQ(box()->count(), int(i) + 1);
        takenOver << box()->itemText(int(i));
    }

    // The same drawings imported, under other dates so that none counts as known.
    QByteArray csv;
    // The first line has the form "2030-03-01,n1,n2,n3,n4,n5,n6,0": the numbers in drawing order,
    // then the Superzahl.
    for (size_t i = 0; i < draws.size(); ++i) {
        csv += QDate(2030, 3, int(i) + 1).toString(q("yyyy-MM-dd")).toUtf8();
        for (int z : draws[i].zahlen)
            csv += ',' + QByteArray::number(z);
        csv += ',' + QByteArray::number(draws[i].superzahl) + '\n';
    }
    testfiles::writeBytes(path(q("ziehungen.csv")), csv);
    import(path(q("ziehungen.csv")));
    ASSERT_EQ(box()->count(), 2 * int(draws.size()));

    // The checker on the CSV file, one JSON object a drawing.
    QProcess checker;
    // The ticket file and the CSV file are passed by bare name, so the checker has to run in the
    // test's directory.
    checker.setWorkingDirectory(path(QString()));
    checker.start(q(KK_CHECKER), {q("-s"), q("tessaro.src"), q("--json"), q("--csv"), q("ziehungen.csv")});
    ASSERT_TRUE(checker.waitForFinished(30000));
    EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardError().toStdString();
    const QList<QByteArray> json = checker.readAllStandardOutput().split('\n');

    int moved = 0;
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE("drawing " + std::to_string(i + 1));
        const QString imported = box()->itemText(int(draws.size() + i));
        // The stamps differ by intent, 2020 against 2030, so only the part behind the stamp is
        // compared. The imported lines follow the ten taken over, at the places 10 to 19.
        EXPECT_EQ(archive::splitListLine(imported).value, archive::splitListLine(takenOver[int(i)]).value)
            << imported.toStdString() << "\n"
            << takenOver[int(i)].toStdString();
        const archive::ListLineRead line = archive::readListLine(takenOver[int(i)], archive::LineUse::Totals);
        ASSERT_TRUE(line.ok) << line.reason.toStdString();

        ASSERT_LT(int(i), json.size());
        const QJsonObject result = QJsonDocument::fromJson(json[int(i)]).object();
        const QJsonArray zahlen = result[q("zahlen")].toArray();
        ASSERT_EQ(zahlen.size(), 6);
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(zahlen[p].toInt(), draws[i].zahlen[size_t(p)]);
        // The default of -1 makes a missing Superzahl fail; with 0 it would look right for the
        // first drawing.
        EXPECT_EQ(result[q("superzahl")].toInt(-1), draws[i].superzahl);
        const QJsonArray summe = result[q("summe")].toArray();
        ASSERT_EQ(summe.size(), 11);
        for (int c = 1; c <= 11; ++c) {
            EXPECT_EQ(summe[c - 1].toInt(), windowTotals[i][size_t(c)]) << "class " << c;
            // A list line has nine count columns, so classes 10 and 11 are compared between the
            // window and the checker alone.
            if (c <= 9) {
                EXPECT_EQ(line.counts[size_t(c)], windowTotals[i][size_t(c)]) << "class " << c;
            }
        }
        // The odd classes are the ones that need the Superzahl. A sum of 0 would mean that the
        // agreement was never tried on them.
        for (int c = 1; c <= 9; c += 2)
            moved += windowTotals[i][size_t(c)];
    }
    EXPECT_GT(moved, 0) << "no drawing moved a row up with the Superzahl";
}

TEST_F(AgreementTest, ShownCountsAreTheEngineResultAfterEachNumber)
{
    ASSERT_GT(st().kindCount[14], 0);
    ASSERT_GT(st().kindCount[15], 0);
    engine::Pruefer pruefer;
    pruefer.build();
    ASSERT_TRUE(pruefer.ausgelassen().empty());
    int moved = 0;
    const std::vector<Drawing> draws = drawings(4);
    for (size_t i = 0; i < draws.size(); ++i) {
        const Drawing &d = draws[i];
        main()->resetbtn->simulateClick();
        waitIdle();
        if (i == 2)
            main()->Sortieren->trigger(); // the last drawings sorted from the sixth number on
        std::vector<int> all(d.zahlen.begin(), d.zahlen.end());
        all.push_back(d.superzahl);
        for (size_t n = 0; n < all.size(); ++n) {
            SCOPED_TRACE("number " + std::to_string(n + 1) + ": " + std::to_string(all[n]));
            wd().zahlPanel[all[n]]->click();
            waitIdle();
            ASSERT_EQ(st().gzix, int(n) + 1);
            expectShownAsEngine(pruefer);
            if (HasFailure())
                return;
        }
        for (int c = 1; c <= 9; c += 2)
            moved += st().ergebnis.gwklSumme[c];
        // A step back replays the kept numbers; a step forward brings the Superzahl back.
        for (ui::PushButton *step : {main()->backwardbtn, main()->forwardbtn}) {
            SCOPED_TRACE(step == main()->backwardbtn ? "backward" : "forward");
            step->simulateClick();
            waitIdle();
            ASSERT_EQ(st().gzix, step == main()->backwardbtn ? 6 : 7);
            expectShownAsEngine(pruefer);
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(moved, 0) << "no drawing moved a row up with the Superzahl";
    EXPECT_TRUE(st().sorted);
}
