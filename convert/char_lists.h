// Character code lists: a text to the codes of its characters and back.
#pragma once

#include <cstdint>

namespace varnock {

// Each byte of text as "%X," or "%u,", one after another, into ResultText.
void CharsToHex(const char* text);
void CharsToDec(const char* text);
// A comma-separated list of numbers to one character (the low 8 bits) each,
// into ResultText. A value whose low 8 bits are zero adds nothing.
void HexToChars(const char* text);
void DecToChars(const char* text);

// Element readers. No character is refused: every byte gives some digit
// value by the rules below, so any text reads as a number.
// Hexadecimal, upper or lower case, modulo 2^32 (only the last 8 digits count).
std::uint32_t HexTextToValue(const char* text);
// Decimal with an optional leading "-", modulo 2^32, negatives as two's complement.
std::uint32_t DecTextToValue(const char* text);

// The same readers over the characters [begin, end).
std::uint32_t HexDigitsToValue(const char* begin, const char* end);
std::uint32_t DecDigitsToValue(const char* begin, const char* end);

}  // namespace varnock
