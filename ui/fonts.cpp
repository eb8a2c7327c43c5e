/*
 * Turns font descriptions and colour numbers into Qt objects. Each distinct name, size and weight
 * is built once and kept in a shared table, and its index there is the font's id. Entries are not
 * removed, so ids stay valid while the program runs.
 */
#include "ui/fonts.h"

#include <QFontMetricsF>

#include <cmath>

#include <vector>

namespace ui {
namespace {

struct FontEntry {
    FontKey key;
    QFont font;
    int other = -1; // the same font with the other weight, once asked for
};

std::vector<FontEntry> &table()
{
    static std::vector<FontEntry> t;
    return t;
}

QFont makeFont(const FontKey &k)
{
    QFont f(familyFor(k.name));
    // Sizes are pixels; zero or negative ones fall back to 11.
    f.setPixelSize(k.size > 0 ? k.size : 11);
    f.setBold(k.bold);
    // The hint steers Qt's substitution when the family is not installed. "MS Sans Serif" also
    // contains "serif", hence the extra test for "sans".
    const QString lower = k.name.toLower();
    if (lower.contains(QLatin1String("lucida console")) || lower.contains(QLatin1String("courier")))
        f.setStyleHint(QFont::Monospace);
    else if (lower.contains(QLatin1String("serif")) && !lower.contains(QLatin1String("sans")))
        f.setStyleHint(QFont::Serif);
    else
        f.setStyleHint(QFont::SansSerif);
    if (lower.contains(QLatin1String("narrow")))
        f.setStretch(QFont::Condensed);
    if (f.styleHint() == QFont::Monospace) {
        // The fixed-pitch columns of the windows are laid out for whole-pixel characters
        // two thirds of the font size wide (8 px at 11 and 12 px), as the original face
        // renders them; stretch the substitute to that pitch.
        const qreal advance = QFontMetricsF(f).horizontalAdvance(QLatin1Char('0'));
        // At 13 px the target is ceil(8.67) = 9, so a digit 7.8 wide gets 1.2 of extra spacing.
        // Characters that are already wide enough are not squeezed.
        const qreal target = std::ceil(f.pixelSize() * 2.0 / 3.0);
        if (advance > 0 && target > advance)
            f.setLetterSpacing(QFont::AbsoluteSpacing, target - advance);
    }
    return f;
}

} // namespace

// The first match wins, ignoring case; names that match nothing get the sans-serif family.
QString familyFor(const QString &name)
{
    const QString lower = name.toLower();
    if (lower.contains(QLatin1String("lucida console")) || lower.contains(QLatin1String("courier")))
        return QStringLiteral("DejaVu Sans Mono");
    if (lower.contains(QLatin1String("narrow")))
        return QStringLiteral("Liberation Sans Narrow");
    if (lower == QLatin1String("ms serif") || lower.contains(QLatin1String("times")))
        return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

// A linear search that ignores the case of the name. The size is compared as given, so 0 and 11
// get separate ids although both render at 11 px.
int internFont(const QString &name, int size, bool bold)
{
    auto &t = table();
    for (size_t i = 0; i < t.size(); ++i) {
        const FontKey &k = t[i].key;
        if (k.size == size && k.bold == bold && k.name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    FontKey k{name, size, bold};
    t.push_back({k, makeFont(k)});
    return int(t.size() - 1);
}

const FontKey &fontKey(int id)
{
    auto &t = table();
    // Id 0 therefore works even before a font was interned. Other ids must come from internFont,
    // as the index is not checked.
    if (t.empty())
        internFont(QStringLiteral("MS Sans Serif"), 11, false);
    return t[size_t(id)].key;
}

// The reference points into the table's vector and holds only until another font is added; copy
// the font to keep it longer.
const QFont &qtFont(int id)
{
    auto &t = table();
    if (t.empty())
        internFont(QStringLiteral("MS Sans Serif"), 11, false);
    return t[size_t(id)].font;
}

QFont qtFont(const Font &f) { return qtFont(internFont(f.name, f.size, f.bold)); }

int fontWithWeight(int id, bool bold)
{
    auto &t = table();
    // An unknown id yields the default font in the requested weight.
    if (t.empty() || id < 0 || size_t(id) >= t.size())
        return internFont(QStringLiteral("MS Sans Serif"), 11, bold);
    if (t[size_t(id)].key.bold == bold)
        return id;
    if (t[size_t(id)].other < 0) {
        // Copied, because internFont may grow the vector and move the entry that a reference would
        // point to.
        const FontKey k = t[size_t(id)].key;
        const int other = internFont(k.name, k.size, bold);
        // Linked both ways: if regular font 3 gets bold partner 7, asking 7 for regular later
        // returns 3 without a search.
        t[size_t(id)].other = other;
        t[size_t(other)].other = id;
    }
    return t[size_t(id)].other;
}

QColor toQColor(Color c)
{
    // The high bit marks a system colour, whose low byte picks the entry: 0x8000000F gives the
    // button face grey.
    if (c & 0x80000000u) {
        // System colours with the classic Windows values, so that every machine looks
        // the same whatever its desktop theme.
        switch (c & 0xFF) {
        case 0x05: // clWindow
            return QColor(0xFF, 0xFF, 0xFF);
        case 0x08: // clWindowText
            return QColor(0x00, 0x00, 0x00);
        case 0x0C: // clAppWorkSpace
            return QColor(0xAB, 0xAB, 0xAB);
        case 0x0F: // clBtnFace
            return QColor(0xF0, 0xF0, 0xF0);
        case 0x10: // clBtnShadow
            return QColor(0xA0, 0xA0, 0xA0);
        case 0x11: // clGrayText
            return QColor(0x6D, 0x6D, 0x6D);
        case 0x12: // clBtnText
            return QColor(0x00, 0x00, 0x00);
        case 0x14: // clBtnHighlight
            return QColor(0xFF, 0xFF, 0xFF);
        default:
            return QColor(0xF0, 0xF0, 0xF0);
        }
    }
    // Red sits in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace ui
