// MD2 (RFC 1319). Whole 16-byte blocks are compressed where they lie in the
// caller's buffer; the padded last block and the checksum live in one
// global context that every call sets up afresh.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

struct Md2Context {
  unsigned char tailBlock[16];  // the last n mod 16 bytes, then the padding
  unsigned char work[48];       // X of RFC 1319: state, block, block xor state
  unsigned char checksum[16];
  unsigned char state[16];  // the chaining bytes; after the last block, the digest
  std::uint32_t fullBlockCount;
};

extern Md2Context Md2;

// The answer is assembled in Md2DigestText, one word at a time through
// Md2WordText, before it is copied over the message.
inline constexpr int Md2DigestTextSize = 64;
inline constexpr int Md2WordTextSize = 32;
extern char Md2DigestText[Md2DigestTextSize];
extern char Md2WordText[Md2WordTextSize];

// The MD2 digest of the n bytes at text, written over text[0..32] as 32
// lower-case hexadecimal digits and a terminating zero byte.
void Md2Digest(char* text, std::uint32_t n);

void Md2Init();
void Md2PrepareTail(const char* text, std::uint32_t n);
// Compresses one 16-byte block into state and adds it to the checksum. The
// block may be the checksum itself.
void Md2Transform(const unsigned char* block);

// The same on a context of the caller's, for messages given in pieces:
// Init clears state and checksum, Compress adds blockCount whole 16-byte
// blocks to both.
void Md2Init(Md2Context& context);
void Md2Compress(Md2Context& context, const unsigned char* blocks, std::size_t blockCount);

}  // namespace varnock
