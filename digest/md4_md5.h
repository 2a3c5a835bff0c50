// MD4 (RFC 1320) and MD5 (RFC 1321), each in one call: the message is
// padded in place behind the text and its blocks are compressed where they
// lie; the four chaining words live in a state area that the caller lends.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

// text holds the n-byte message and must have room for the padded message,
// 64 * ceil((n + 9) / 64) bytes; state is a scratch area of 16 bytes. On
// return text starts with the digest as 32 lower-case hexadecimal digits and
// a terminating zero byte, and state holds the digest's sixteen bytes in
// groups of four, each group reversed.
void Md4Digest(char* text, std::uint32_t n, char* state);
void Md5Digest(char* text, std::uint32_t n, char* state);

// The compression on its own, for messages given in pieces: Init sets the
// four chaining words, Compress adds blockCount whole 64-byte blocks.
void Md4Init(std::uint32_t* chainingWords);
void Md5Init(std::uint32_t* chainingWords);
void Md4Compress(std::uint32_t* chainingWords, const unsigned char* blocks, std::size_t blockCount);
void Md5Compress(std::uint32_t* chainingWords, const unsigned char* blocks, std::size_t blockCount);

}  // namespace varnock
