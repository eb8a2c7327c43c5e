#include "tickets/model.h"

namespace tickets {
namespace {

struct SystemEntry {
    const char *key;
    int code;
    int laenge;
};

constexpr std::array<SystemEntry, systemCount> systemTable{{
    {"vollsystem-6aus7", 7, 7},
    {"vollsystem-6aus8", 8, 8},
    {"vollsystem-6aus9", 9, 9},
    {"vollsystem-6aus10", 10, 10},
    {"vollsystem-6aus11", 11, 11},
    {"vollsystem-6aus12", 12, 12},
    {"vollsystem-6aus13", 13, 13},
    {"vollsystem-6aus14", 14, 14},
    {"vew-system-12", 1012, 9},
    {"vew-system-15", 1015, 10},
    {"vew-system-22", 1022, 12},
    {"vew-system-30", 1030, 10},
    {"vew-system-66", 1066, 11},
    {"vew-system-77", 1077, 22},
    {"vew-system-112", 1112, 16},
    {"vew-system-132", 1132, 12},
}};

const SystemEntry &entry(int j)
{
    if (j < 1 || j > systemCount)
        throw ui::RangeError();
    return systemTable[size_t(j - 1)];
}

} // namespace

QString systemKey(int j) { return QString::fromLatin1(entry(j).key); }
int systemCode(int j) { return entry(j).code; }
int systemLaenge(int j) { return entry(j).laenge; }

int kindOf(int code)
{
    if (code >= 6 && code <= 14)
        return code;
    if (code >= 1000)
        return 15;
    return 0;
}

QChar kindZiffer(int kind)
{
    static const char digits[] = "6789abcdef";
    if (kind < 6 || kind > 15)
        throw ui::RangeError();
    return QLatin1Char(digits[kind - 6]);
}

QString losnummerText(int losnummer)
{
    return QString::number(losnummer).rightJustified(7, QLatin1Char('0'));
}

QString losnummerDigits(int losnummer) { return losnummerText(losnummer).left(6); }

QString superzahlDigit(int losnummer) { return losnummerText(losnummer).mid(6, 1); }

} // namespace tickets
