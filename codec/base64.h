// Base64 (RFC 4648, standard alphabet, padded, no line breaks).
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

// Positions 0-63 are the digits, position 64 the pad character.
inline constexpr const char Base64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

inline constexpr std::size_t Base64AreaSize = 255;
extern char Base64Source[Base64AreaSize];
extern char Base64Output[Base64AreaSize];

// The n bytes of source as 4 * ceil(n / 3) characters, then a zero byte,
// into Base64Output. n is at most 189, so that the output fits.
void Base64Encode(const char* source, std::int32_t n);
// The n characters of source back to bytes, then a zero byte, into
// Base64Output. Characters outside the alphabet are skipped; every group of
// four remaining characters gives three bytes, pad characters counting as
// 0, and a last group cut short by the end of the text counts its missing
// characters as 0. n is at most 336, so that the output fits.
void Base64Decode(const char* source, std::int32_t n);

}  // namespace varnock
