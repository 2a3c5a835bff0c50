#include "codec/base64.h"

namespace varnock {

char Base64Source[Base64AreaSize];
char Base64Output[Base64AreaSize];

namespace {

constexpr int PadPosition = 64;
constexpr int NotInAlphabet = -1;

unsigned Byte(char c) { return static_cast<unsigned char>(c); }

// The character's position in Base64Alphabet; the search never leaves it.
int AlphabetPosition(char c) {
  for (int position = 0; position <= PadPosition; ++position) {
    if (Base64Alphabet[position] == c) return position;
  }
  return NotInAlphabet;
}

char* DecodeGroup(char* out, const unsigned (&d)[4]) {
  *out++ = static_cast<char>((d[0] << 2) | (d[1] >> 4));
  *out++ = static_cast<char>(((d[1] & 15) << 4) | (d[2] >> 2));
  *out++ = static_cast<char>(((d[2] & 3) << 6) | d[3]);
  return out;
}

}  // namespace

void Base64Encode(const char* source, std::int32_t n) {
  char* out = Base64Output;
  std::int32_t i = 0;
  for (; i + 3 <= n; i += 3) {
    const unsigned b0 = Byte(source[i]), b1 = Byte(source[i + 1]), b2 = Byte(source[i + 2]);
    *out++ = Base64Alphabet[b0 >> 2];
    *out++ = Base64Alphabet[((b0 & 3) << 4) | (b1 >> 4)];
    *out++ = Base64Alphabet[((b1 & 15) << 2) | (b2 >> 6)];
    *out++ = Base64Alphabet[b2 & 63];
  }
  if (n - i == 1) {
    const unsigned b0 = Byte(source[i]);
    *out++ = Base64Alphabet[b0 >> 2];
    *out++ = Base64Alphabet[(b0 & 3) << 4];
    *out++ = '=';
    *out++ = '=';
  } else if (n - i == 2) {
    const unsigned b0 = Byte(source[i]), b1 = Byte(source[i + 1]);
    *out++ = Base64Alphabet[b0 >> 2];
    *out++ = Base64Alphabet[((b0 & 3) << 4) | (b1 >> 4)];
    *out++ = Base64Alphabet[(b1 & 15) << 2];
    *out++ = '=';
  }
  *out = '\0';
}

void Base64Decode(const char* source, std::int32_t n) {
  char* out = Base64Output;
  unsigned d[4] = {0, 0, 0, 0};
  int filled = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const int position = AlphabetPosition(source[i]);
    if (position == NotInAlphabet) continue;
    d[filled++] = position == PadPosition ? 0u : static_cast<unsigned>(position);
    if (filled == 4) {
      out = DecodeGroup(out, d);
      filled = 0;
    }
  }
  if (filled > 0) {
    while (filled < 4) d[filled++] = 0;
    out = DecodeGroup(out, d);
  }
  *out = '\0';
}

}  // namespace varnock
