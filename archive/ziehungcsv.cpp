/*
 * Reads lottery drawings from CSV bytes and prepares them for the archive. readZiehungenCsv splits
 * each line, checks date and numbers, then reads the columns the header named: a bad date or
 * number rejects the whole line into fehler, whereas a bad Quoten cell loses only its own value
 * and is named in zellen. importLine writes a drawing as an archive line, and drawingKey yields
 * the same key for the same day and numbers from either form, so that repeats can be found.
 * appendToSections then extends the section bounds for the lines added.
 */
#include "archive/ziehungcsv.h"

#include "archive/archivfile.h"
#include "geld/quoten.h"
#include "ui/integers.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <tuple>

namespace archive {

namespace {

// The digits text[from, from + count) as a number; -1 when one is no digit.
int digits(QStringView text, qsizetype from, qsizetype count)
{
    // The caller guarantees that the range lies inside the text and is short; with at most four
    // digits, as used here, the int cannot overflow. Only ASCII digits count.
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "2024-01-03" or "03.01.2024" (one-digit day and month taken too, as spreadsheets write
// them); an invalid calendar date gives an invalid QDate.
std::optional<QDate> parseDatum(QStringView text)
{
    // One-digit parts pass, so "2024-1-3" becomes 2024, 1, 3. A part with a non-digit falls
    // through to the German form and from there to nullopt.
    const QList<QStringView> iso = text.split(u'-');
    if (iso.size() == 3 && iso[0].size() == 4 && iso[1].size() >= 1 && iso[1].size() <= 2 && iso[2].size() >= 1
        && iso[2].size() <= 2) {
        const int y = digits(iso[0], 0, 4), m = digits(iso[1], 0, iso[1].size()), d = digits(iso[2], 0, iso[2].size());
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    const QList<QStringView> german = text.split(u'.');
    if (german.size() == 3 && german[2].size() == 4 && german[0].size() >= 1 && german[0].size() <= 2
        && german[1].size() >= 1 && german[1].size() <= 2) {
        const int d = digits(german[0], 0, german[0].size()), m = digits(german[1], 0, german[1].size()),
                  y = digits(german[2], 0, 4);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    // Means that the text does not have the shape of a date. "30.02.2024" has the shape and
    // returns an invalid QDate instead, so parseFields can word the two cases differently.
    return std::nullopt;
}

// Trims outside the quotes, removes one pair, then trims inside. The length check keeps a lone
// quote from being taken as both the opening and the closing one. The result is a view into the
// same text, which must outlive it.
QStringView unquoted(QStringView field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        field = field.sliced(1, field.size() - 2).trimmed();
    return field;
}

// The fields of a line; a separator inside double quotes belongs to its field.
QList<QStringView> splitFields(QStringView line, char16_t sep)
{
    QList<QStringView> fields;
    bool quoted = false;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        // The quotes stay in the field and are removed later by unquoted. For example, a;"b;c";d
        // gives three fields. A doubled quote switches twice and so changes nothing, while an
        // unclosed one draws the rest of the line into its field.
        if (c == u'"')
            quoted = !quoted;
        else if (c == sep && !quoted) {
            fields.push_back(line.sliced(begin, i - begin));
            begin = i + 1;
        }
    }
    // The last field is added even if empty, so the list has at least one entry and fields[0] may
    // be read without a check.
    fields.push_back(line.sliced(begin));
    return fields;
}

// Where the header puts the columns beyond the drawing; -1 for a column it does not name.
struct Spalten {
    std::array<qsizetype, 10> quote{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // [1..9]
    qsizetype spiel77 = -1;
    qsizetype super6 = -1;
    qsizetype jackpot77 = -1;
};

Spalten spaltenAus(const QList<QStringView> &header)
{
    Spalten s;
    // Places 0 to 7 are fixed, whatever the header says: date, six numbers, Superzahl. Names are
    // looked up only from the ninth column on, and if a name occurs twice the later column wins.
    for (qsizetype i = 8; i < header.size(); ++i) {
        const std::optional<int> feld = geld::quotenFeld(header[i]); // the Quoten file's key names
        if (!feld)
            continue;
        switch (*feld) {
        case int(geld::QuotenFeld::Spiel77):
            s.spiel77 = i;
            break;
        case int(geld::QuotenFeld::Super6):
            s.super6 = i;
            break;
        case int(geld::QuotenFeld::Jackpot77):
            s.jackpot77 = i;
            break;
        default:
            // The remaining field values are the classes themselves and serve directly as the
            // index, so they must stay within the array.
            s.quote[size_t(*feld)] = i;
        }
    }
    return s;
}

// The named columns of one line into z.quoten; a cell that holds no value stays unknown and
// its reason goes to `zellen`.
void parseQuoten(const QList<QStringView> &fields, const Spalten &spalten, char16_t sep, CsvZiehung &z,
                 std::vector<CsvFehler> &zellen)
{
    // A column the header does not name (-1) and a line too short to reach it both look like an
    // empty cell: no value and no message.
    auto feld = [&](qsizetype i) { return i >= 0 && i < fields.size() ? fields[i] : QStringView(); };
    auto nenne = [&](const QString &text) {
        zellen.push_back({z.zeile, text + QStringLiteral("; ohne diesen Wert gezählt")});
    };
    auto betrag = [&](qsizetype i, const QString &name, int klasse, std::optional<geld::Cent> &out) {
        const QStringView text = feld(i);
        if (text.isEmpty())
            return;
        // The separator decides the reader. In a comma file betragMitPunktLesen delivers its
        // reason along with the result; otherwise the reason is fetched afterwards from
        // betragGrund.
        QString grund;
        const std::optional<geld::Cent> wert = sep == u',' ? geld::betragMitPunktLesen(text, &grund)
                                                           : geld::betragLesen(text);
        if (!wert && sep != u',')
            grund = geld::betragGrund(text);
        // A negative amount was read successfully but is refused too. As it has no reason text of
        // its own, it gets the general wording, just like a text that is no amount at all.
        if (!wert || *wert < 0) {
            const bool keiner = !wert && grund == QStringLiteral("ist kein Betrag");
            nenne(QStringLiteral("%1 \"%2\" %3")
                      .arg(name, text, keiner || wert ? QStringLiteral("ist kein Betrag in Euro") : grund));
            return;
        }
        // A non-empty text says why the amount is implausible for its class; the value is then
        // dropped and the field stays unknown.
        if (const QString plausibel = geld::unplausibel(klasse, *wert); !plausibel.isEmpty()) {
            nenne(QStringLiteral("%1 \"%2\" liegt %3").arg(name, text, plausibel));
            return;
        }
        out = wert;
    };
    for (int c = 1; c <= 9; ++c)
        betrag(spalten.quote[size_t(c)], QStringLiteral("q%1").arg(c), c, z.quoten.quote[size_t(c)]);
    betrag(spalten.jackpot77, QStringLiteral("spiel77-jackpot"), 0, z.quoten.jackpot77);
    // Both extra lotteries take the same steps, each with its own column, kind and target. A
    // refused number is reported and leaves its target unset, without affecting the other one.
    for (auto [spalte, art, ziel] : {std::tuple{spalten.spiel77, geld::Zusatz::Spiel77, &z.quoten.spiel77},
                                     std::tuple{spalten.super6, geld::Zusatz::Super6, &z.quoten.super6}}) {
        const QStringView text = feld(spalte);
        if (text.isEmpty())
            continue;
        const std::optional<QString> zahl = geld::zusatzZahlLesen(art, text);
        if (!zahl) {
            nenne(art == geld::Zusatz::Spiel77 ? QStringLiteral("Spiel 77 \"%1\" hat nicht 7 Ziffern").arg(text)
                                               : QStringLiteral("Super 6 \"%1\" hat nicht 6 Ziffern").arg(text));
            continue;
        }
        *ziel = *zahl;
    }
}

bool hasDigit(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Fills `z` from the fields of one line; returns the reason when the line is rejected.
std::optional<QString> parseFields(const QList<QStringView> &fields, CsvZiehung &z)
{
    // The checks run in the order date, count, numbers, Superzahl, and the first failure ends
    // them. On rejection z may be partly filled and must not be used.
    const QStringView datumText = fields[0];
    if (datumText.isEmpty())
        return QStringLiteral("Datum fehlt");
    const std::optional<QDate> datum = parseDatum(datumText);
    if (!datum)
        return QStringLiteral("\"%1\" ist kein Datum (erwartet: JJJJ-MM-TT oder TT.MM.JJJJ)").arg(datumText);
    if (!datum->isValid())
        return QStringLiteral("Datum \"%1\" gibt es nicht").arg(datumText);
    z.datum = *datum;

    int anzahl = 0;
    // Counts the filled cells among the six places, also on a short line: a date with four numbers
    // reports "4 statt 6 Zahlen". Once past this check, fields 1 to 6 exist and can be indexed
    // freely below.
    for (qsizetype i = 1; i <= 6 && i < fields.size(); ++i)
        anzahl += fields[i].isEmpty() ? 0 : 1;
    if (anzahl < 6)
        return QStringLiteral("%1 statt 6 Zahlen").arg(anzahl);

    for (int i = 0; i < 6; ++i) {
        const QStringView text = fields[i + 1];
        const std::optional<int> zahl = ui::decimalInt(text);
        if (!zahl)
            return QStringLiteral("\"%1\" ist keine Zahl").arg(text);
        if (*zahl < 1 || *zahl > 49)
            return QStringLiteral("Zahl %1 liegt nicht im Bereich 1..49").arg(text);
        const auto begin = z.zahlen.begin();
        // Searches only the places already filled. With 5, 12, 5 the third number (i = 2) is
        // compared with the first two and found at place 0.
        if (std::find(begin, begin + i, *zahl) != begin + i)
            return QStringLiteral("Zahl %1 ist doppelt angegeben").arg(*zahl);
        z.zahlen[size_t(i)] = *zahl;
    }

    // -1 stands for no Superzahl. A missing or empty cell is accepted, but one that is filled and
    // wrong rejects the line.
    z.superzahl = -1;
    if (fields.size() > 7 && !fields[7].isEmpty()) {
        const QStringView text = fields[7];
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
    Spalten spalten;
    qsizetype kopfFelder = 0; // fields of a header that names Quoten or lottery columns; 0 otherwise
    bool firstText = true;
    int zeile = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // Blank lines are counted as well, so the number in a message matches the line number in a
        // text editor.
        ++zeile;
        const QStringView trimmed = line.trimmed(); // also drops the CR of CR LF
        if (trimmed.isEmpty())
            continue;
        // Chosen anew for each line: a semicolon anywhere wins, so in "03.01.2024;3;12" and the
        // like a decimal comma remains part of its cell.
        const char16_t sep = trimmed.contains(u';') ? u';' : u',';
        QList<QStringView> fields = splitFields(trimmed, sep);
        for (QStringView &f : fields)
            f = unquoted(f);
        // A header names its columns; a date always has digits.
        if (firstText && !hasDigit(fields[0])) {
            firstText = false;
            spalten = spaltenAus(fields);
            // Only a header that names columns beyond the drawing fixes the count: others
            // ignore what follows the Superzahl.
            const bool benannt = spalten.spiel77 >= 0 || spalten.super6 >= 0 || spalten.jackpot77 >= 0
                                 || std::any_of(spalten.quote.begin(), spalten.quote.end(),
                                                [](qsizetype i) { return i >= 0; });
            // 0 switches the field count check below off.
            kopfFelder = benannt ? fields.size() : 0;
            continue;
        }
        // Only the first line with text can be a header; a later one without a date in its first
        // cell ends up in fehler.
        firstText = false;

        CsvZiehung z;
        z.zeile = zeile;
        // More fields than the header names shift the columns after them: an unquoted
        // decimal comma ("167,79" in a comma file) would be read as two cells.
        std::optional<QString> fehler;
        // Example: a header with date, six numbers, Superzahl and q1 has 9 fields, so a line
        // ending in an unquoted 167,79 has 10 and is rejected. Fewer fields are fine, the missing
        // ones being read as empty.
        if (kopfFelder > 0 && fields.size() > kopfFelder)
            fehler = QStringLiteral("%1 Felder, die Kopfzeile hat %2 (Dezimalkomma ohne Anführungszeichen?)")
                         .arg(fields.size())
                         .arg(kopfFelder);
        if (!fehler)
            fehler = parseFields(fields, z);
        if (fehler) {
            out.fehler.push_back({zeile, *fehler});
            continue;
        }
        // Reached only by accepted lines, so a rejected line leaves one entry in fehler and none
        // in zellen.
        parseQuoten(fields, spalten, sep, z, out.zellen);
        out.ziehungen.push_back(z);
    }
    return out;
}

QString drawingStamp(const QDate &datum)
{
    // A drawing read from CSV has a day but no time, so the stamp is filled up with midnight:
    // 2024-01-03 gives 03.01.2024-00:00:00.
    return datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("-00:00:00");
}

QString importLine(const CsvZiehung &ziehung, const std::array<int, 12> &gwkl, bool sortIt)
{
    RowNumbers row{};
    std::copy(ziehung.zahlen.begin(), ziehung.zahlen.end(), row.begin());
    // Sorting stops before place 6, which belongs to the Superzahl and is filled afterwards, with
    // -1 if there is none.
    if (sortIt)
        std::sort(row.begin(), row.begin() + 6);
    row[6] = ziehung.superzahl;
    ClassCounts counts{};
    // Takes over classes 1 to 9 at their own index; places 0, 10 and 11 of gwkl are left out and
    // counts[0] stays 0.
    std::copy(gwkl.begin() + 1, gwkl.begin() + 10, counts.begin() + 1);
    return writeListLine(drawingStamp(ziehung.datum), row, counts);
}

namespace {

DrawingKey keyOf(const QDate &datum, const std::array<int, 6> &zahlen)
{
    // Each number sets the bit of its value, so the order does not matter: 1 to 6 give 126 whether
    // sorted or not. The range check keeps the shift below 64, and the 64-bit one is needed
    // because a plain int could not hold bit 49.
    quint64 mask = 0;
    for (int z : zahlen) {
        if (z < 1 || z > 49)
            return {};
        mask |= quint64(1) << z;
    }
    return {datum.toJulianDay(), mask};
}

} // namespace

DrawingKey drawingKey(const QString &listLine)
{
    // An unreadable line gives the default key, as a number out of range does in keyOf; it does
    // not stand for a drawing.
    const ListLineRead r = readListLine(listLine, LineUse::Import);
    if (!r.ok)
        return {};
    // Only the six numbers enter the key, so two lines that differ just in the Superzahl or the
    // class counts have the same key.
    std::array<int, 6> zahlen{};
    std::copy(r.row.begin(), r.row.begin() + 6, zahlen.begin());
    return keyOf(r.date, zahlen);
}

DrawingKey drawingKey(const CsvZiehung &ziehung) { return keyOf(ziehung.datum, ziehung.zahlen); }

std::vector<int> repeatOf(const std::vector<CsvZiehung> &ziehungen)
{
    // -1 marks a first occurrence. Others get the index of the first one, not of the one just
    // before: drawings A, B, A, A give -1, -1, 0, 0.
    std::vector<int> out(ziehungen.size(), -1);
    QHash<DrawingKey, int> first;
    first.reserve(qsizetype(ziehungen.size()));
    for (size_t i = 0; i < ziehungen.size(); ++i) {
        const DrawingKey key = drawingKey(ziehungen[i]);
        if (const auto it = first.constFind(key); it != first.cend())
            out[i] = *it;
        else
            first.insert(key, int(i));
    }
    return out;
}

void appendToSections(QStringList &sections, std::vector<int> &sectionEnd, int before, int added)
{
    if (sections.isEmpty()) {
        sections = {QStringLiteral("archiv1")};
        sectionEnd.assign(1, 0);
    }
    // sectionEnd holds running totals: a section reaches from the end of its predecessor up to its
    // own. Surplus entries are cut off, and missing ones repeat the last end, which makes those
    // sections empty.
    sectionEnd.resize(size_t(sections.size()), sectionEnd.empty() ? 0 : sectionEnd.back());
    sectionEnd.back() = before; // the last section owns whatever lines lie beyond the index
    int left = added;
    while (left > 0) {
        const int inLast = sectionEnd.back() - (sectionEnd.size() > 1 ? sectionEnd[sectionEnd.size() - 2] : 0);
        const int room = rowsPerSection - inLast;
        // Also true for a last section that is already over the limit; it keeps its lines and a
        // new, empty one is opened. The next round then finds full room, so the loop moves on.
        if (room <= 0) {
            sections.append(QStringLiteral("archiv%1").arg(sections.size() + 1));
            sectionEnd.push_back(sectionEnd.back());
            continue;
        }
        // If rowsPerSection were 100, one section with 90 lines and 130 added would take 10, then
        // 100, then 20, giving the ends 100, 200 and 220.
        const int take = std::min(room, left);
        sectionEnd.back() += take;
        left -= take;
    }
}

QDate latestDrawingDay(const QDate &today)
{
    // A Wednesday or Saturday is returned unchanged, whatever the hour. Otherwise it goes back at
    // most three days, from Tuesday to Saturday. The date passed in must be valid, as the loop
    // ends only on one of these weekdays.
    QDate day = today;
    while (day.dayOfWeek() != Qt::Wednesday && day.dayOfWeek() != Qt::Saturday)
        day = day.addDays(-1);
    return day;
}

} // namespace archive
