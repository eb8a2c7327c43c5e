/*
 * Runs tables of texts through ui::decimalInt and ui::configInt and compares each result with the
 * expected number or with std::nullopt. The first table allows an optional sign and decimal digits
 * within 32 signed bits; the second also allows unsigned hexadecimal after 0x or 0X. Each table
 * pairs the limits with the nearest values beyond them, so a change of range or syntax shows up as
 * a single quoted text.
 */
#include "ui/integers.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
    const char *text;
    // std::nullopt means the text must be refused, which keeps a refusal apart from a valid 0.
    std::optional<int> expected;
};

// Written as a difference because 2147483648 alone does not fit a 32-bit int.
constexpr int intMin = -2147483647 - 1;

// Tickets, Losnummern, archive rows and the checker's command line.
TEST(DecimalInt, SignAndDigitsWithin32Bits)
{
    const Case cases[] = {
        {"16", 16},
        {"0", 0},
        {"-5", -5},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"0000000000000000000000042", 42}, // leading zeros never overflow
        {"2147483647", 2147483647},
        {"-2147483648", intMin},
        // No number:
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"1-", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1 2", std::nullopt},
        {"1\n", std::nullopt},
        {"\t1", std::nullopt},
        {"- 1", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"1e3", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"x", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-99999999999999999999999", std::nullopt},
        {"4294967296", std::nullopt}, // would wrap to 0 in 32 bits
        {"\u0661", std::nullopt},     // an Arabic-Indic digit one
        {"\uff11", std::nullopt},     // a full-width digit one
    };
    // EXPECT_EQ lets the loop go on after a failure, and the quotes make blanks in the text
    // visible.
    for (const Case &c : cases)
        EXPECT_EQ(ui::decimalInt(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
}

// The configuration file: decimal or long hexadecimal, the latter as a 32-bit pattern.
TEST(ConfigInt, DecimalOrLongHexadecimal)
{
    // Hexadecimal is limited by its 32 bits, not by the signed range: 0x80000000 is accepted as
    // intMin while decimal 2147483648 is refused. 0x100000000 needs a 33rd bit and is refused, but
    // twelve digits with leading zeros still give 16.
    const Case cases[] = {
        {"16", 16},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"0x10", 16},
        {"0X1f", 31},
        {"0xFFFFFFFF", -1},
        {"0x7fffffff", 2147483647},
        {"0x80000000", intMin},
        {"0x000000000010", 16},
        {"2147483647", 2147483647},
        {"-2147483648", intMin},
        // No number:
        {"0x", std::nullopt},
        {"0X", std::nullopt},
        {"12x", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"$10", std::nullopt},
        {"0xg1", std::nullopt},
        {"0x-1", std::nullopt},
        {"0x 1", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"0x100000000", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"-0x10", std::nullopt},
        {"+0x10", std::nullopt},
        {"x10", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::configInt(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
}

} // namespace
