#include "archive/ziehungcsv.h"

#include "archive/archivfile.h"
#include "ui/integers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace archive {

namespace {

// "2024-01-03" or "03.01.2024" (one-digit day and month taken too, as spreadsheets write
// them); an invalid calendar date gives an invalid QDate.
std::optional<QDate> parseDatum(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression german(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    QRegularExpressionMatch m = iso.match(text);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = german.match(text);
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return std::nullopt;
}

QString unquoted(QString field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2).trimmed();
    return field;
}

bool hasDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Fills `z` from the fields of one line; returns the reason when the line is rejected.
std::optional<QString> parseFields(const QStringList &fields, CsvZiehung &z)
{
    const QString &datumText = fields[0];
    if (datumText.isEmpty())
        return QStringLiteral("Datum fehlt");
    const std::optional<QDate> datum = parseDatum(datumText);
    if (!datum)
        return QStringLiteral("\"%1\" ist kein Datum (erwartet: JJJJ-MM-TT oder TT.MM.JJJJ)").arg(datumText);
    if (!datum->isValid())
        return QStringLiteral("Datum \"%1\" gibt es nicht").arg(datumText);
    z.datum = *datum;

    int anzahl = 0;
    for (qsizetype i = 1; i <= 6 && i < fields.size(); ++i)
        anzahl += fields[i].isEmpty() ? 0 : 1;
    if (anzahl < 6)
        return QStringLiteral("%1 statt 6 Zahlen").arg(anzahl);

    for (int i = 0; i < 6; ++i) {
        const QString &text = fields[i + 1];
        const std::optional<int> zahl = ui::decimalInt(text);
        if (!zahl)
            return QStringLiteral("\"%1\" ist keine Zahl").arg(text);
        if (*zahl < 1 || *zahl > 49)
            return QStringLiteral("Zahl %1 liegt nicht im Bereich 1..49").arg(text);
        const auto begin = z.zahlen.begin();
        if (std::find(begin, begin + i, *zahl) != begin + i)
            return QStringLiteral("Zahl %1 ist doppelt angegeben").arg(*zahl);
        z.zahlen[size_t(i)] = *zahl;
    }

    z.superzahl = -1;
    if (fields.size() > 7 && !fields[7].isEmpty()) {
        const QString &text = fields[7];
        const std::optional<int> sz = ui::decimalInt(text);
        if (!sz)
            return QStringLiteral("Superzahl \"%1\" ist keine Zahl").arg(text);
        if (*sz < 0 || *sz > 9)
            return QStringLiteral("Superzahl %1 liegt nicht im Bereich 0..9").arg(text);
        z.superzahl = *sz;
    }
    return std::nullopt;
}

} // namespace

CsvZiehungen readZiehungenCsv(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    const QString text = QString::fromUtf8(view);

    CsvZiehungen out;
    bool firstText = true;
    int zeile = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++zeile;
        const QString trimmed = line.trimmed().toString(); // also drops the CR of CR LF
        if (trimmed.isEmpty())
            continue;
        const QChar sep = trimmed.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
        QStringList fields = trimmed.split(sep);
        for (QString &f : fields)
            f = unquoted(f);
        // A header names its columns; a date always has digits.
        if (firstText && !hasDigit(fields[0])) {
            firstText = false;
            continue;
        }
        firstText = false;

        CsvZiehung z;
        z.zeile = zeile;
        if (const std::optional<QString> fehler = parseFields(fields, z))
            out.fehler.push_back({zeile, *fehler});
        else
            out.ziehungen.push_back(z);
    }
    return out;
}

QString drawingStamp(const QDate &datum)
{
    return datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("-00:00:00");
}

QString importLine(const CsvZiehung &ziehung, const std::array<int, 12> &gwkl, bool sortIt)
{
    std::array<int, 6> zahlen = ziehung.zahlen;
    if (sortIt)
        std::sort(zahlen.begin(), zahlen.end());
    QString line = drawingStamp(ziehung.datum) + QLatin1Char(' ');
    for (int z : zahlen)
        line += QString::number(z).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ');
    line += QString::number(ziehung.superzahl).rightJustified(2, QLatin1Char(' ')) + QStringLiteral("  ");
    for (int k = 9; k >= 1; --k)
        line += QString::number(gwkl[size_t(k)]).rightJustified(4, QLatin1Char(' '));
    return line;
}

namespace {

QString keyOf(const QString &datum, std::array<int, 6> zahlen)
{
    std::sort(zahlen.begin(), zahlen.end());
    QString key = datum;
    for (int z : zahlen)
        key += QLatin1Char(' ') + QString::number(z);
    return key;
}

} // namespace

QString drawingKey(const QString &listLine)
{
    const ListLineParts parts = splitListLine(listLine);
    if (parts.stamp.size() < 10 || !QDate::fromString(parts.stamp.left(10), QStringLiteral("dd.MM.yyyy")).isValid())
        return {};
    const QStringList tokens = parts.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.size() < 6)
        return {};
    std::array<int, 6> zahlen{};
    for (int i = 0; i < 6; ++i) {
        const std::optional<int> z = ui::decimalInt(tokens[i]);
        if (!z)
            return {};
        zahlen[size_t(i)] = *z;
    }
    return keyOf(parts.stamp.left(10), zahlen);
}

QString drawingKey(const CsvZiehung &ziehung)
{
    return keyOf(ziehung.datum.toString(QStringLiteral("dd.MM.yyyy")), ziehung.zahlen);
}

void appendToSections(QStringList &sections, std::vector<int> &sectionEnd, int before, int added)
{
    if (sections.isEmpty()) {
        sections = {QStringLiteral("archiv1")};
        sectionEnd.assign(1, 0);
    }
    sectionEnd.resize(size_t(sections.size()), sectionEnd.empty() ? 0 : sectionEnd.back());
    sectionEnd.back() = before; // the last section owns whatever lines lie beyond the index
    int left = added;
    while (left > 0) {
        const int inLast = sectionEnd.back() - (sectionEnd.size() > 1 ? sectionEnd[sectionEnd.size() - 2] : 0);
        const int room = rowsPerSection - inLast;
        if (room <= 0) {
            sections.append(QStringLiteral("archiv%1").arg(sections.size() + 1));
            sectionEnd.push_back(sectionEnd.back());
            continue;
        }
        const int take = std::min(room, left);
        sectionEnd.back() += take;
        left -= take;
    }
}

QDate latestDrawingDay(const QDate &today)
{
    QDate day = today;
    while (day.dayOfWeek() != Qt::Wednesday && day.dayOfWeek() != Qt::Saturday)
        day = day.addDays(-1);
    return day;
}

} // namespace archive
