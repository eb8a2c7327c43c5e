#pragma once
// The largest ticket file: 100 tickets that fill every kind close to the window's row
// store (about 73,000 rows).

#include "app/state.h"
#include "tickets/model.h"
#include "tickets/reader.h"
#include "tickets/spiele.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace bench {

// Steps of 11 modulo 49 do not repeat within 49 numbers, as 11 and 49 share no factor. Seed 1 and
// count 3 give 8, 19, 30.
inline QString numbers(int count, int seed)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number((seed * 7 + i * 11) % 49 + 1);
    out.removeDuplicates();
    // The smallest unused numbers fill the gap if duplicates were removed, which takes a count
    // above 49.
    int next = 1;
    while (out.size() < count) {
        if (!out.contains(QString::number(next)))
            out << QString::number(next);
        ++next;
    }
    return out.join(QLatin1Char(' '));
}

// Games per system (index 1..16 of the system table) that fill each window.
inline QStringList maximalFile(int *rowsOut)
{
    const int games[17] = {0, 380, 321, 107, 42, 19, 9, 5, 3, 0, 0, 0, 0, 0, 0, 0, 68};
    QStringList lines;
    int rows = 0;
    int left[17];
    std::copy(std::begin(games), std::end(games), left);
    // 95 tickets with 4 games offer each system 380 places, exactly what the largest entry of
    // games needs; fewer tickets would leave games over.
    for (int t = 1; t <= 95; ++t) {
        lines << QStringLiteral("[schein-%1]").arg(t) << QStringLiteral("typ=system")
              << QStringLiteral("name=S%1").arg(t) << QStringLiteral("losnummer=%1").arg(1000000 + t);
        for (int g = 1; g <= 4; ++g)
            for (int j = 1; j <= 16; ++j)
                if (left[j] > 0) {
                    --left[j];
                    // Codes from 1000 carry their row count directly, so 1012 would mean 12 rows.
                    // Others are full systems of that many numbers with n!/(720*(n-6)!) rows: 8
                    // numbers give 40320/(720*2) = 28. Rounding absorbs the floating-point error
                    // of tgamma.
                    const int code = tickets::systemCode(j);
                    rows += code >= 1000 ? code - 1000
                                         : int(std::lround(std::tgamma(code + 1) / (720 * std::tgamma(code - 5))));
                    lines << QStringLiteral("spiel-%1-%2=%3")
                                 .arg(g)
                                 .arg(tickets::systemKey(j), numbers(tickets::systemLaenge(j), t * 5 + g + j));
                }
    }
    for (int t = 96; t <= 100; ++t) {
        lines << QStringLiteral("[schein-%1]").arg(t) << QStringLiteral("typ=normal")
              << QStringLiteral("name=N%1").arg(t) << QStringLiteral("losnummer=%1").arg(2000000 + t);
        for (int g = 1; g <= 20; ++g)
            lines << QStringLiteral("spiel-%1=%2").arg(g).arg(numbers(6, t + g));
        // A normal game is a single row.
        rows += 20;
    }
    *rowsOut = rows;
    return lines;
}

struct MaximalFolder {
    int lines = 0; // of the ticket file
    int rows = 0;  // the games expand to
};

// Writes the largest ticket file as tessaro.src and `ini` as tessaro.ini into dir.
inline MaximalFolder writeMaximalFolder(const QDir &dir, const QByteArray &ini)
{
    MaximalFolder made;
    const QStringList file = maximalFile(&made.rows);
    made.lines = int(file.size());
    QFile src(dir.filePath(QStringLiteral("tessaro.src")));
    src.open(QIODevice::WriteOnly);
    src.write(file.join(QStringLiteral("\r\n")).toUtf8());
    QFile config(dir.filePath(QStringLiteral("tessaro.ini")));
    config.open(QIODevice::WriteOnly);
    config.write(ini);
    return made;
}

// Writes the largest ticket file as tessaro.src into dir and reads it into lotto::state(),
// dir its folder, as the program reads it; false when it was not read. Its rows in *rowsOut.
inline bool loadMaximalFile(const QDir &dir, int *rowsOut)
{
    auto &st = lotto::state();
    st.rundir = dir.path() + QLatin1Char('/');
    st.srcfile = dir.filePath(QStringLiteral("tessaro.src"));
    {
        QFile src(st.srcfile);
        src.open(QIODevice::WriteOnly);
        src.write(maximalFile(rowsOut).join(QStringLiteral("\r\n")).toUtf8());
    }
    struct : tickets::ReaderAnswers {
        ui::Button answer(const tickets::Diagnostic &) override { return ui::Cancel; }
    } answers;
    if (!tickets::loadScheine(answers))
        return false;
    tickets::packSpiele();
    return true;
}

} // namespace bench
