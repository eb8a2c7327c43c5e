/*
 * Builds the text of an archive list line and takes such lines apart again. readListLine cuts the
 * line with splitListLine, dates the stamp, and then hands over by use: readAsRow goes through
 * scanRow and adds the range check, while readAsDrawing and readAsImported parse the words of the
 * value themselves. They fill the same ListLineRead, so a refused line still carries the numbers
 * read up to the fault. Nothing is shown to the user and no state is kept here; callers get
 * reasons and messages back as text.
 */
#include "archive/archivzeile.h"

#include "ui/errors.h"
#include "ui/integers.h"

#include <algorithm>
#include <vector>

namespace archive {

namespace {

QString dropLeadingControls(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].unicode() <= 32)
        ++i;
    return s.sliced(i).toString();
}

// The words of a text between blanks (a regular expression would take most of the time of
// reading a line).
std::vector<QStringView> words(QStringView text)
{
    // The views point into the characters of text, so they may be used only as long as the string
    // behind them lives unchanged.
    std::vector<QStringView> out;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        const qsizetype begin = i;
        while (i < text.size() && !text[i].isSpace())
            ++i;
        if (i > begin)
            out.push_back(text.mid(begin, i - begin));
    }
    return out;
}

QString rightJustified(int n, int width) { return QString::number(n).rightJustified(width, QLatin1Char(' ')); }

// The row rules, then the grid's range 0..49 for every number.
void readAsRow(const QString &text, ListLineRead &r)
{
    RowScan scan = scanRow(text);
    r.row = scan.row;
    r.rowCount = scan.count;
    r.rest = scan.rest;
    r.messages = std::move(scan.messages);
    if (scan.noInteger) {
        r.reason = ui::ConvertError(*scan.noInteger).text();
        return;
    }
    // Here reason stays empty: scanRow has put at least "readRow: not OK" into the messages, and
    // readDrawing takes their presence to mean that the line was reported.
    if (!scan.ok)
        return;
    for (int i = 0; i < 7; ++i) {
        if (r.row[size_t(i)] < 0 || r.row[size_t(i)] > 49) {
            r.reason = QStringLiteral("Zahl %1 liegt nicht in 0..49").arg(r.row[size_t(i)]);
            return;
        }
    }
    r.ok = true;
}

// The rule of the totals and the checker; returns the reason or an empty text.
QString readAsDrawing(ListLineRead &r)
{
    const std::vector<QStringView> tokens = words(r.value);
    if (tokens.size() < 7)
        return QStringLiteral("%1 statt 7 Zahlen").arg(tokens.size());
    // A number is stored only after it has passed its checks, so row[0 .. rowCount-1] never holds
    // a faulty one.
    for (size_t i = 0; i < 7; ++i) {
        const std::optional<int> zahl = ui::decimalInt(tokens[i]);
        if (!zahl)
            return QStringLiteral("'%1' ist keine Zahl").arg(tokens[i]);
        if (i < 6) {
            if (*zahl < 1 || *zahl > 49)
                return QStringLiteral("Zahl %1 liegt nicht im Bereich 1..49").arg(*zahl);
            const auto begin = r.row.begin();
            // Only the i numbers before this one are searched; the places behind them still hold
            // 0. The Superzahl takes the other branch, so it may equal a drawn number.
            if (std::find(begin, begin + qsizetype(i), *zahl) != begin + qsizetype(i))
                return QStringLiteral("Zahl %1 ist doppelt").arg(*zahl);
        } else if (*zahl < 0 || *zahl > 9) {
            return QStringLiteral("Superzahl %1 liegt nicht im Bereich 0..9").arg(*zahl);
        }
        r.row[i] = *zahl;
        r.rowCount = int(i) + 1;
    }
    // A count of four digits touches the one before it, so a value of the normal form is
    // read by its columns.
    std::vector<QStringView> counts;
    const QStringView v = r.value;
    constexpr qsizetype valueLength = listLineLength - stampLength - 1;
    // 58 characters are the 22 of the row text plus 9 * 4. Counts of 12 and 1234 stand there as "
    // 121234", one word to a split at blanks but two columns here. Seven words in the first 22
    // characters show that the row text fills its place, so the columns start right behind it.
    if (v.size() == valueLength && words(v.left(rowTextLength)).size() == 7) {
        for (int i = 0; i < 9; ++i)
            counts.push_back(v.mid(rowTextLength + 4 * i, 4).trimmed());
    } else {
        counts.assign(tokens.begin() + 7, tokens.end());
    }
    if (counts.size() != 9)
        return QStringLiteral("%1 statt 9 Gewinnklassen").arg(counts.size());
    // Column 0 is class 9 and column 8 is class 1, so counts[0] stays 0.
    for (int i = 0; i < 9; ++i) {
        const std::optional<int> n = ui::decimalInt(counts[size_t(i)]);
        if (!n || *n < 0)
            return QStringLiteral("Gewinnklasse %1: '%2' ist keine Anzahl").arg(9 - i).arg(counts[size_t(i)]);
        r.counts[size_t(9 - i)] = *n;
    }
    return {};
}

// Only what tells an archived drawing apart.
QString readAsImported(ListLineRead &r)
{
    if (!r.date.isValid())
        return QStringLiteral("Stempel ohne Datum");
    const std::vector<QStringView> tokens = words(r.value);
    for (size_t i = 0; i < std::min<size_t>(tokens.size(), 6); ++i) {
        const std::optional<int> zahl = ui::decimalInt(tokens[i]);
        if (!zahl)
            return QStringLiteral("'%1' ist keine Zahl").arg(tokens[i]);
        if (*zahl < 1 || *zahl > 49)
            return QStringLiteral("Zahl %1 liegt nicht im Bereich 1..49").arg(*zahl);
        r.row[i] = *zahl;
        r.rowCount = int(i) + 1;
    }
    if (r.rowCount < 6)
        return QStringLiteral("%1 statt 6 Zahlen").arg(r.rowCount);
    return {};
}

} // namespace

QString rowText(const RowNumbers &row)
{
    QString text;
    text.reserve(rowTextLength);
    // 7 * 3 characters and the closing blank make 22; the number 3 becomes " 3 ". A number of
    // three digits would make the text longer and shift what follows.
    for (const int x : row)
        text += rightJustified(x, 2) + QLatin1Char(' ');
    text += QLatin1Char(' ');
    return text;
}

QString writeListLine(const QString &stamp, const RowNumbers &row, const ClassCounts &counts)
{
    QString line = stamp + QLatin1Char(' ') + rowText(row);
    for (int k = 9; k >= 1; --k)
        line += rightJustified(counts[size_t(k)], 4);
    return line;
}

ListLineParts splitListLine(const QString &line)
{
    // The normal form keeps its fixed cut, so that a stamp holding a blank stays whole.
    qsizetype cut = -1;
    // The length is compared first, as the index stampLength is out of range in a short line.
    if (line.size() == listLineLength && line[stampLength] == u' ')
        cut = stampLength;
    else
        cut = line.indexOf(u' ');
    if (cut < 0)
        return {line, QString()};
    return {line.left(cut), line.mid(cut + 1)};
}

QDate stempelDatum(const QString &stamp)
{
    if (stamp.size() < 10 || (stamp.size() > 10 && stamp.at(10) != QLatin1Char('-')))
        return {};
    // Digits where the form has them: read directly, as QDate's parser would read them (it
    // costs a microsecond a line, the checker reads thousands).
    const QChar *c = stamp.constData();
    auto ziffer = [c](int i) { return c[i].unicode() >= u'0' && c[i].unicode() <= u'9'; };
    auto wert = [c](int i, int n) {
        int v = 0;
        for (int k = i; k < i + n; ++k)
            v = v * 10 + (c[k].unicode() - u'0');
        return v;
    };
    if (ziffer(0) && ziffer(1) && c[2] == u'.' && ziffer(3) && ziffer(4) && c[5] == u'.' && ziffer(6) && ziffer(7)
        && ziffer(8) && ziffer(9)) {
        const int jahr = wert(6, 4);
        if (jahr > 0)
            return QDate(jahr, wert(3, 2), wert(0, 2)); // null when there is no such day
    }
    return QDate::fromString(stamp.left(10), QStringLiteral("dd.MM.yyyy"));
}

QDate listLineDate(const QString &line) { return stempelDatum(splitListLine(line).stamp); }

RowScan scanRow(const QString &text)
{
    RowScan r;
    // The appended blank closes the last token, so a non-empty s has a blank after its first token
    // and p is never -1: "3 7" is read as "3 ", then "7 ".
    QString s = dropLeadingControls(QString(text.toLower() + QLatin1Char(' ')));
    bool ok = true;
    int n = 0;
    while (ok && !s.isEmpty() && n < 7) {
        const qsizetype p = s.indexOf(u' ');
        QString token = s.left(p);
        r.rest = s.mid(p, 1000);
        if (token.endsWith(u'\t')) {
            token.chop(1);
            s.clear();
        } else {
            s = dropLeadingControls(QStringView(s).sliced(p + 1));
        }
        const std::optional<int> number = ui::decimalInt(token);
        if (!number) {
            r.count = n;
            r.noInteger = token;
            return r;
        }
        r.row[size_t(n)] = *number;
        ++n;
        // n already counts this number, so it is compared with the n - 1 before it; the seventh,
        // the Superzahl, is left out. The repeat itself stays in row and in count.
        if (n >= 2 && n <= 6 && std::find(r.row.begin(), r.row.begin() + n - 1, *number) != r.row.begin() + n - 1) {
            ok = false;
            r.messages.append(QStringLiteral("readRow: ERROR 4"));
        }
    }
    r.count = n;
    // A repeat at the end of the text brings both reports: "3 3" gives ERROR 4 and length=2/7,
    // while "3 3 5" gives ERROR 4 without the length, as s still holds the 5.
    if (s.isEmpty() && n != 7) {
        r.messages.append(QStringLiteral("readRow: incorrect length=%1/%2").arg(n).arg(7));
        ok = false;
    }
    if (!ok)
        r.messages.append(QStringLiteral("readRow: not OK"));
    if (r.rest.endsWith(u' '))
        r.rest.chop(1);
    r.ok = ok;
    return r;
}

ListLineRead readListLine(const QString &line, LineUse use)
{
    ListLineRead r;
    ListLineParts parts = splitListLine(line);
    r.stamp = std::move(parts.stamp);
    r.value = std::move(parts.value);
    r.date = stempelDatum(r.stamp);
    switch (use) {
    case LineUse::Replay: {
        // Cut at the first blank and not taken from value, which in a normal-form line starts
        // after character 20 even if the stamp holds a blank. Without a blank the empty text ends
        // in "incorrect length=0/7".
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        readAsRow(blank < 0 ? QString() : line.mid(blank), r);
        break;
    }
    case LineUse::Chart:
        readAsRow(line.mid(20, 25), r);
        break;
    case LineUse::Totals:
    case LineUse::Checker:
        r.reason = readAsDrawing(r);
        r.ok = r.reason.isEmpty();
        break;
    case LineUse::Import:
        r.reason = readAsImported(r);
        r.ok = r.reason.isEmpty();
        break;
    }
    return r;
}

} // namespace archive
