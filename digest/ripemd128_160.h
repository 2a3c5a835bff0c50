// RIPEMD-128 and RIPEMD-160, each in one call: the message is padded in
// place behind the text and its blocks are compressed where they lie; the
// chaining words live in a state area that the caller lends.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

// text holds the n-byte message and must have room for the padded message,
// 64 * ceil((n + 9) / 64) bytes; state is a scratch area of 16 bytes
// (RIPEMD-128) or 20 bytes (RIPEMD-160). On return text starts with the
// digest as 32 or 40 lower-case hexadecimal digits and a terminating zero
// byte, and state holds the digest's bytes in order.
void Ripemd128Digest(char* text, std::uint32_t n, char* state);
void Ripemd160Digest(char* text, std::uint32_t n, char* state);

// The compression on its own, for messages given in pieces: Init sets the
// four or five chaining words, Compress adds blockCount whole 64-byte blocks.
void Ripemd128Init(std::uint32_t* chainingWords);
void Ripemd160Init(std::uint32_t* chainingWords);
void Ripemd128Compress(std::uint32_t* chainingWords, const unsigned char* blocks,
                       std::size_t blockCount);
void Ripemd160Compress(std::uint32_t* chainingWords, const unsigned char* blocks,
                       std::size_t blockCount);

// Rounds 1 to 4 of RIPEMD-128's two lines on the block's message words.
// lineWords holds the working words A, B, C, D of the left line, then A',
// B', C', D' of the right line, and every step changes them in place.
// RIPEMD-256 runs the same rounds on its own working words.
void Ripemd128Round1(std::uint32_t (&lineWords)[8], const unsigned char* block);
void Ripemd128Round2(std::uint32_t (&lineWords)[8], const unsigned char* block);
void Ripemd128Round3(std::uint32_t (&lineWords)[8], const unsigned char* block);
void Ripemd128Round4(std::uint32_t (&lineWords)[8], const unsigned char* block);

// RIPEMD-256's compression of blockCount whole 64-byte blocks into its
// eight chaining words, h0 to h7, with RIPEMD-128's rounds inline.
void Ripemd256CompressBlocks(std::uint32_t (&chainingWords)[8], const unsigned char* blocks,
                             std::size_t blockCount);

}  // namespace varnock
