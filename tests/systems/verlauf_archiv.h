/*
 * Builds one worked example on disk and runs it through the whole chain: ticket reader, Pruefer,
 * archive reader, Quoten, money settings and finally the totals. The results of the stages stay in
 * public members of the struct, so a test can call the engine again with the same inputs and
 * compare. Tickets reach the Pruefer through the program's global state, which the build resets
 * and fills, so building a second object replaces the tickets there. The current folder is changed
 * just while the files are written and read.
 */
#pragma once
// A small archive for the course of the totals: three tickets (one on Saturdays only, one
// valid from 10.01.2026), four drawings and a line that is none, Quoten with gaps, a fee.

#include "../test_files.h"
#include "systems/summen.h"

#include "app/state.h"
#include "archive/archivfile.h"
#include "geld/quoten.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"
#include "ui/inifile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace verlauftest {

class Schweigend : public tickets::ReaderAnswers {
public:
    ui::Button answer(const tickets::Diagnostic &) override { return ui::Cancel; }
};

struct KleinesArchiv {
    QTemporaryDir dir;
    engine::Pruefer pruefer;
    QStringList lines;
    std::vector<int> indices;
    geld::QuotenDatei quoten;
    geld::Einstellungen e;
    engine::ZeilenSummen z;

    // Call with ASSERT_NO_FATAL_FAILURE.
    void aufbauen()
    {
        // Put back by hand before the first ASSERT below, since a failing ASSERT leaves the
        // function at once. For the same reason the load result is kept in geladen and checked
        // afterwards.
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(dir.path());
        testfiles::writeBytes(QStringLiteral("t.src"),
                              "[schein-1]\ntyp=normal\nname=Anna\nspiel-1=1 2 3 4 5 6\nspiel-2=2 4 6 8 10 12\n"
                              "spiel77=ja\nsuper6=ja\nlosnummer=1234567\n"
                              "[schein-2]\ntyp=system\nname=Bernd\nspiel-1-vollsystem-6aus8=1 2 3 4 5 6 7 8\n"
                              "ziehungstage=sa\nlosnummer=42\n"
                              "[schein-3]\ntyp=normal\nname=Carla\nspiel-1=1 8 11 25 45 49\n"
                              "gueltig-ab=10.01.2026\nlosnummer=7654321\n");
        // 07.01. and 14.01. are Wednesdays, 10.01. and 17.01. Saturdays. On 10.01. the second row
        // of schein-1 hits 2, 4, 6 and 8; on 17.01. schein-3 hits 1, 8, 11, 25 and 45.
        testfiles::writeBytes(
            QStringLiteral("a.arch"),
            "[archiv1]\r\n"
            "save-07.01.2026-20:00:00= 1  2  3 10 20 30  1     0   0   0   0   0   0   0   0   0\r\n"
            "save-08.01.2026-20:00:00= 1  2  3 10 20 50  1     0   0   0   0   0   0   0   0   0\r\n"
            "save-10.01.2026-20:00:00= 2  4  6  8  9 44  7     0   0   0   0   0   0   0   0   0\r\n"
            "save-14.01.2026-20:00:00= 5  6  7  8 40 41  2     0   0   0   0   0   0   0   0   0\r\n"
            "save-17.01.2026-20:00:00= 1  3  8 11 25 45  2     0   0   0   0   0   0   0   0   0\r\n");
        // The gaps: 14.01. has no section and 10.01. no super6. Spiel 77 compares final digits, so
        // 0004567 meets 1234567 in its last four.
        testfiles::writeBytes(QStringLiteral("a.quoten"),
                              "[07.01.2026-20:00:00]\r\nq8=10,00\r\nq9=5,00\r\nspiel77=0004567\r\nsuper6=654321\r\n"
                              "[10.01.2026-20:00:00]\r\nq3=5.000,00\r\nq5=100,00\r\nq7=20,00\r\nspiel77=1234567\r\n"
                              "[17.01.2026-20:00:00]\r\nq1=1000000,00\r\nq2=500000,00\r\nq3=5000,00\r\nq4=1000,00\r\n"
                              "q5=100,00\r\nq6=50,00\r\nq7=20,00\r\nq8=10,00\r\nspiel77=7654321\r\nsuper6=000000\r\n");
        testfiles::writeBytes(QStringLiteral("g.ini"), "[geld]\r\neinsatz-reihe=1,00\r\ngebuehr=0,25\r\n");

        lotto::resetState();
        lotto::state().rundir = dir.path() + QLatin1Char('/');
        lotto::state().srcfile = QStringLiteral("t.src");
        Schweigend schweigend;
        const bool geladen = tickets::loadScheine(schweigend);
        if (geladen) {
            tickets::packSpiele();
            pruefer.build();
            lines = archive::readArchivForCheck(QStringLiteral("a.arch")).lines;
            quoten.load(QStringLiteral("a.quoten"));
            e = geld::einstellungenLesen(ui::IniFile(QStringLiteral("g.ini")));
        }
        QDir::setCurrent(vorher);
        ASSERT_TRUE(geladen);
        ASSERT_EQ(pruefer.scheine().size(), 3u);
        ASSERT_EQ(lines.size(), 5);
        // Index 1, the line with 50, is handed over too; zeilenSummen has to drop it itself.
        for (int i = 0; i < int(lines.size()); ++i)
            indices.push_back(i);
        z = engine::zeilenSummen(lines, indices, pruefer, &quoten, e);
        ASSERT_EQ(z.jeZiehung.size(), 4u) << "the line with 50 is no drawing";
    }
};

} // namespace verlauftest
