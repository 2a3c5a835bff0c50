// Whole numbers of up to 64 bits between decimal and hexadecimal notation.
#pragma once

#include <cstdint>

namespace varnock {

inline constexpr char NotNumericText[] = "Please only numeric chars!eg;(0-9)";
inline constexpr char TooBigText[] = "Number too big! (max 18446744073709551615)";

// The halves of a hexadecimal number of 9 to 16 digits.
extern char HexHighText[32];
extern char HexLowText[32];

// The leading run of decimal digits of text, in uppercase hexadecimal,
// into ResultText. Trailing non-digits are ignored; a value of 0 (no
// leading digit, or zeros only) and a value past 64 bits are refused.
void DecToHex(const char* text);
// n (1 to 16) hexadecimal digits in decimal, into ResultText: up to 8
// digits as an unsigned 32-bit number, 9 to 16 as a signed 64-bit one.
void HexToDec(const char* text, std::uint32_t n);

// The value of the leading run of decimal digits of text. Returns false,
// leaving value unspecified, when that run passes 18446744073709551615.
bool DecTextToValue64(const char* text, std::uint64_t& value);
// value in decimal, with "-" when negative, as a terminated text.
void Value64ToDecText(std::int64_t value, char* destination);

}  // namespace varnock
