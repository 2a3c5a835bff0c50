// Small routines over zero-terminated 8-bit texts. The operations build
// their answers with these instead of a printf family, so the same bytes
// come out on every platform and nothing drags a formatter into the program.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

// Writes zero bytes over the text for its current length; the terminator
// and whatever lies behind it are left alone.
void ClearText(char* text);

std::size_t TextLength(const char* text);
void CopyText(char* destination, const char* source);
void AppendText(char* destination, const char* source);

// "%X" / "%x" with at least minDigits digits ("%.8x" is minDigits 8).
// Each writes a terminated text and returns a pointer to its terminator.
char* FormatHexUpper(char* out, std::uint32_t value, int minDigits = 1);
char* FormatHexLower(char* out, std::uint32_t value, int minDigits = 1);
// "%u" over 64 bits.
char* FormatUnsigned(char* out, std::uint64_t value);

// A digest's answer: each word as eight lower-case digits, no separators.
char* FormatWordsHex(char* out, const std::uint32_t* words, int count);
// A digest given as bytes: each as two lower-case digits, no separators.
char* FormatBytesHex(char* out, const unsigned char* bytes, std::size_t count);

// The four bytes of a word in reverse order.
constexpr std::uint32_t ByteSwap32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

}  // namespace varnock
