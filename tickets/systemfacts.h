#pragma once
// What the program knows about each system, stated once: the ticket file's key, the code
// of its game rows, the numbers a line has, the rows a game expands to and the numbers its
// header shows; and for each kind its digit and its names. Everything else that speaks of
// systems or kinds looks them up here.
//
// Code of a game row: 6 normal, 7..14 Vollsystem 6 aus N, 1000 + R a VEW system with R rows.
// Kind: 6 normal games, 7..14 Vollsystem 6 aus 7..14, 15 all VEW systems (one window).

#include <array>
#include <string_view>

namespace tickets {

constexpr int kindNormal = 6;
constexpr int kindVollMin = 7;
constexpr int kindVollMax = 14;
constexpr int kindVew = 15;
constexpr int vewCodeBase = 1000;

// C(n, k), small n.
constexpr int binomial(int n, int k)
{
    long long c = 1;
    for (int i = 0; i < k; ++i)
        c = c * (n - i) / (i + 1);
    return int(c);
}

struct SystemFacts {
    std::string_view key; // "spiel-K-" + key in the ticket file; "normal" names normal games
    int code;
    int laenge;     // numbers a line has
    int rows;       // rows one game expands to
    int kopfZahlen; // numbers a game's header shows in its window
    int kind;
    std::string_view name; // "Vollsystem 6 aus 7", "VEW-System 12"
};

constexpr SystemFacts vollFacts(std::string_view key, std::string_view name, int n)
{
    return {key, n, n, binomial(n, 6), n, n, name};
}

constexpr SystemFacts vewFacts(std::string_view key, std::string_view name, int rows, int laenge)
{
    return {key, vewCodeBase + rows, laenge, rows, laenge, kindVew, name};
}

constexpr SystemFacts normalFacts{"normal", 6, 6, 1, 0, kindNormal, "Normalsystem"};

// The systems a ticket file's "spiel-K-<key>" lines name, in the order the reader tries them
// (j = 1..16 of systemKey and friends).
constexpr std::array<SystemFacts, 16> systemFacts{{
    vollFacts("vollsystem-6aus7", "Vollsystem 6 aus 7", 7),
    vollFacts("vollsystem-6aus8", "Vollsystem 6 aus 8", 8),
    vollFacts("vollsystem-6aus9", "Vollsystem 6 aus 9", 9),
    vollFacts("vollsystem-6aus10", "Vollsystem 6 aus 10", 10),
    vollFacts("vollsystem-6aus11", "Vollsystem 6 aus 11", 11),
    vollFacts("vollsystem-6aus12", "Vollsystem 6 aus 12", 12),
    vollFacts("vollsystem-6aus13", "Vollsystem 6 aus 13", 13),
    vollFacts("vollsystem-6aus14", "Vollsystem 6 aus 14", 14),
    vewFacts("vew-system-12", "VEW-System 12", 12, 9),
    vewFacts("vew-system-15", "VEW-System 15", 15, 10),
    vewFacts("vew-system-22", "VEW-System 22", 22, 12),
    vewFacts("vew-system-30", "VEW-System 30", 30, 10),
    vewFacts("vew-system-66", "VEW-System 66", 66, 11),
    vewFacts("vew-system-77", "VEW-System 77", 77, 22),
    vewFacts("vew-system-112", "VEW-System 112", 112, 16),
    vewFacts("vew-system-132", "VEW-System 132", 132, 12),
}};

// The facts of a game row's code; nullptr for a code no system has.
constexpr const SystemFacts *factsOfCode(int code)
{
    if (code == normalFacts.code)
        return &normalFacts;
    for (const SystemFacts &f : systemFacts) {
        if (f.code == code)
            return &f;
    }
    return nullptr;
}

// The row counts R of the eight VEW systems, in table order.
constexpr std::array<int, 8> vewRowCounts = [] {
    std::array<int, 8> r{};
    size_t i = 0;
    for (const SystemFacts &f : systemFacts) {
        if (f.kind == kindVew)
            r[i++] = f.rows;
    }
    return r;
}();

struct KindFacts {
    int kind;
    char ziffer;                // in tessaro.ini's details=
    std::string_view window;    // how its window's caption begins
    std::string_view shortName; // its details box and the checker's column
    std::string_view question;  // in the details questions
    std::string_view iniPrefix; // of its window's [intern] keys
};

// Kinds 6..15, at index kind - 6.
constexpr std::array<KindFacts, 10> kindFacts{{
    {6, '6', "Normalsystem", "Normal", "Normalsystem", "vx6"},
    {7, '7', "Vollsystem 6 aus 7", "Voll7", "Vollsystem 7", "vx7"},
    {8, '8', "Vollsystem 6 aus 8", "Voll8", "Vollsystem 8", "vx8"},
    {9, '9', "Vollsystem 6 aus 9", "Voll9", "Vollsystem 9", "vx9"},
    {10, 'a', "Vollsystem 6 aus 10", "Voll10", "Vollsystem 10", "vx0"},
    {11, 'b', "Vollsystem 6 aus 11", "Voll11", "Vollsystem 11", "vx1"},
    {12, 'c', "Vollsystem 6 aus 12", "Voll12", "Vollsystem 12", "vx2"},
    {13, 'd', "Vollsystem 6 aus 13", "Voll13", "Vollsystem 13", "vx3"},
    {14, 'e', "Vollsystem 6 aus 14", "Voll14", "Vollsystem 14", "vx4"},
    {15, 'f', "VEW-System", "VEW", "VEW-System", "vw"},
}};

// Kind 6..15 of its table; nullptr for any other.
constexpr const KindFacts *factsOfKind(int kind)
{
    return kind >= kindNormal && kind <= kindVew ? &kindFacts[size_t(kind - kindNormal)] : nullptr;
}

} // namespace tickets
