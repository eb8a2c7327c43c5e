#include "archive/ziehungcsv.h"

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

QDate latestDrawingDay(const QDate &today)
{
    QDate day = today;
    while (day.dayOfWeek() != Qt::Wednesday && day.dayOfWeek() != Qt::Saturday)
        day = day.addDays(-1);
    return day;
}

} // namespace archive
