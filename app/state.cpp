/*
 * Keeps the one State of the program and the display table of the prize classes. state() creates
 * the object on first call, and the clear functions and the dialog hook reach it through that
 * call. The class lookups read only the constant table.
 */
#include "app/state.h"

#include "ui/errors.h"

#include <array>

namespace lotto {
namespace {

struct GwklEntry {
    const char *shortText;
    const char *longText;
    quint32 color;
    quint32 fontColor;
};

constexpr std::array<GwklEntry, 11> gwklTable{{
    {"1:  6+S", "Gwkl 1:  6 Richtige + Superzahl", 0xFFFFFF, 0x0000FF},
    {"2:  6  ", "Gwkl 2:  6 Richtige", 0x0000FF, 0xFFFFFF},
    {"3:  5+S", "Gwkl 3:  5 Richtige + Superzahl", 0xFF8000, 0xFFFFFF},
    {"4:  5  ", "Gwkl 4:  5 Richtige", 0xFF8000, 0xFFFFFF},
    {"5:  4+S", "Gwkl 5:  4 Richtige + Superzahl", 0x00FF00, 0x000000},
    {"6:  4  ", "Gwkl 6:  4 Richtige", 0x00FF00, 0x000000},
    {"7:  3+S", "Gwkl 7:  3 Richtige + Superzahl", 0xFFFF00, 0x000000},
    {"8:  3  ", "Gwkl 8:  3 Richtige", 0xFFFF00, 0x000000},
    {"9:  2+S", "Gwkl 9:  2 Richtige + Superzahl", 0x1AE6B8, 0x000000},
    {"    2  ", "2 Richtige", 0x00FFFF, 0x000000},
    {"    1  ", "1 Richtige", 0x00FFFF, 0x000000},
}};

const GwklEntry &gwkl(int c)
{
    // The no-hit count 12 has no row here, so it raises the range error just as 0 does.
    if (c < 1 || c > 11)
        throw ui::RangeError();
    // Class 10 reads element 9, two hits without Superzahl.
    return gwklTable[size_t(c - 1)];
}

State *g_state = nullptr;

} // namespace

QString gwklShort(int c) { return QString::fromLatin1(gwkl(c).shortText); }
QString gwklLong(int c) { return QString::fromLatin1(gwkl(c).longText); }
quint32 gwklColor(int c) { return gwkl(c).color; }
quint32 gwklFontColor(int c) { return gwkl(c).fontColor; }

State &state()
{
    if (!g_state)
        g_state = new State; // lives for the whole run
    return *g_state;
}

// Assigns into the existing object, so references obtained from state() stay valid.
void resetState() { state() = State{}; }

void clearScheinCounts() { state().ergebnis.clearScheine(); }

void clearKindCounts(int kind) { state().ergebnis.clearKind(kind); }

void clearShownTotals() { state().ergebnis.clearShownTotals(); }

} // namespace lotto

#include "ui/dialogs.h"

namespace lotto {
void installPauseBracket()
{
    // Captures nothing and asks state() at each call, so a reset does not detach it.
    ui::setModalBracket([](bool open) { state().pause = open; });
}
} // namespace lotto
