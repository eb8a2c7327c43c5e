#pragma once
// The integer forms the program reads, one function per form. Both take the text as it
// stands: blanks around or inside a number make it no number.

#include <QStringView>

#include <optional>

namespace ui {

// Ticket lines, Losnummern, archive rows and the checker's command line: an optional
// sign and the digits 0..9 (leading zeros allowed) within 32 bits. No hexadecimal form:
// "0x10" or "$10" in a ticket line is a typing slip, not a number.
std::optional<int> decimalInt(QStringView text);

// The configuration file: decimalInt, or "0x"/"0X" and hexadecimal digits of at most
// 32 bits, taken as the bit pattern (colours are written so; "0xFFFFFFFF" is -1).
std::optional<int> configInt(QStringView text);

} // namespace ui
