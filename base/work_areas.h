// The fixed global work areas that the operations share. They live as long
// as the process, start out zero and carry no meaning from one command to
// the next.
#pragma once

#include <cstddef>

namespace varnock {

// The Input text of the running command (at most 118 characters). Digests
// and checksums write their answer over it; four digests pad the message
// in place behind the text, which the 608 bytes leave room for.
inline constexpr std::size_t InputBufferSize = 608;
// Room for the longest list answer: "Char(s) > Dec" gives up to four
// characters ("255,") for each of its 100 input characters.
inline constexpr std::size_t ResultTextSize = 4 * 100 + 1;
inline constexpr std::size_t ElementTextSize = 32;
// The second half of ElementText holds one list element being decoded.
inline constexpr std::size_t ElementDigitsOffset = 16;
inline constexpr std::size_t ElementDigitsCapacity = ElementTextSize - ElementDigitsOffset - 1;

extern char InputBuffer[InputBufferSize];
extern char ResultText[ResultTextSize];
extern char ElementText[ElementTextSize];
inline char* const ElementDigits = ElementText + ElementDigitsOffset;

}  // namespace varnock
