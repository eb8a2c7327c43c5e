/*
 * Turns text into 32-bit integers or nullopt, never a clamped or partial value; configInt reads
 * the 0x form itself and hands everything else to decimalInt.
 */
#include "ui/integers.h"

#include <cstdint>
#include <limits>

namespace ui {
namespace {

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::optional<int> decimalInt(QStringView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+'))
        i = 1;
    // Empty text and a lone sign end here; the loop would let them through as 0.
    if (i == text.size())
        return std::nullopt;
    // One more than int's maximum is still needed for its minimum.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<int>::max()) + 1;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Tested after each digit, so value cannot overflow 64 bits however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // "2147483648" gets through the loop and is rejected here; "-2147483648" is already negated
    // and fits.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<int> configInt(QStringView text)
{
    // "0x" without digits is too short for this branch and fails in decimalInt at the x.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        std::uint64_t value = 0;
        for (qsizetype i = 2; i < text.size(); ++i) {
            const int digit = hexValue(text[i].unicode());
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + std::uint64_t(digit);
            if (value > std::numeric_limits<std::uint32_t>::max())
                return std::nullopt;
        }
        return int(std::uint32_t(value));
    }
    return decimalInt(text);
}

} // namespace ui
