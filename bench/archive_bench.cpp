// Figures for an archive of 20,000 drawings: load (normalise + read), archive sort, save.

#include "archive/archivfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

// Builds the text of an archive with one section header and `rows` lines. The fixed seed makes the
// text the same on each run, so timings can be compared. Days stop at 28, so that a random day
// exists in any month.
QByteArray makeArchive(int rows)
{
    // The modulo leaves a slight bias, which does not matter for test data.
    std::mt19937 gen(49);
    auto pick = [&](int n) { return int(gen() % unsigned(n)); };
    auto two = [](int v) { return QByteArray::number(v).rightJustified(2, '0'); };
    QByteArray out = "[archiv1]\r\n"; // one section: the load has to re-cut it
    for (int i = 0; i < rows; ++i) {
        out += "save-" + two(1 + pick(28)) + '.' + two(1 + pick(12)) + '.' + QByteArray::number(2000 + pick(27)) + '-'
               + two(pick(24)) + ':' + two(pick(60)) + ':' + two(pick(60)) + '=';
        // The six offsets 0, 8 .. 40 differ below 49, so the numbers are distinct without a check.
        // Row 0 gives 1 9 17 25 33 41; row 48 wraps round to 49 8 16 24 32 40, so a row need not
        // ascend.
        for (int k = 0; k < 6; ++k)
            out += QByteArray::number(1 + (i + 8 * k) % 49).rightJustified(2, ' ') + ' ';
        out += QByteArray::number(pick(10)).rightJustified(2, ' ') + "  ";
        for (int k = 0; k < 9; ++k)
            out += QByteArray::number(pick(200)).rightJustified(4, ' ');
        out += "\r\n";
    }
    return out;
}

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main()
{
    constexpr int rows = 20000;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString file = dir.filePath(QStringLiteral("tessaro.arch"));
    {
        // The inner block closes the file, which flushes it to disk before the first load reads
        // it.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(makeArchive(rows));
    }

    QElapsedTimer t;
    t.start();
    archive::ArchivList list = archive::loadArchiv(file);
    const double loadCut = ms(t);

    t.restart();
    // The same file again: the first load met the single section, this one is reported as the
    // normal form, so the two loads must keep this order.
    list = archive::loadArchiv(file);
    const double loadNormal = ms(t);

    t.restart();
    const archive::ArchivList checked = archive::readArchivForCheck(file);
    const double check = ms(t);

    // The copy shares its data with list.lines until one of them changes, so the cost of detaching
    // falls into the sort figure.
    QStringList lines = list.lines;
    t.restart();
    const int moved = archive::sortByDate(lines);
    const double sort = ms(t);

    t.restart();
    archive::saveArchiv(file, lines);
    const double save = ms(t);

    t.restart();
    int read = 0;
    for (const QString &line : lines) {
        // Skips the 19 characters of the stamp and the one after it, then hands over at most 25
        // characters that hold the row.
        QString rest;
        read += archive::readRow(line.mid(20, 25), rest) ? 1 : 0;
    }
    const double readRows = ms(t);

    std::printf("archive of %d rows, %lld sections\n", rows, qlonglong(list.sections.size()));
    std::printf("loadArchiv, re-cut into sections:  %8.2f ms\n", loadCut);
    std::printf("loadArchiv, already in normal form: %8.2f ms\n", loadNormal);
    std::printf("readArchivForCheck:                 %8.2f ms (%lld lines)\n", check, qlonglong(checked.lines.size()));
    std::printf("sortByDate:                         %8.2f ms (%d lines moved)\n", sort, moved);
    std::printf("saveArchiv:                         %8.2f ms\n", save);
    std::printf("readRow of every line:              %8.2f ms (%d read)\n", readRows, read);
    return 0;
}
