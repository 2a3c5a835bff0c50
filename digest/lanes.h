// The digests of many independent messages at once, such as the files of a
// tree: each call takes whole messages already in memory and gives each
// one's digest. Where the processor has vector instructions (AVX-512,
// AVX2; for MD2 AVX-512 VBMI) the messages are compressed side by side,
// one in each lane of a vector; elsewhere, and where too few messages are
// left for lanes to pay, one after the other with the one-message
// compression. The answers are the same either way.
//
// A lane that finishes its message is refilled with the next one at once,
// rather than idling (masked) until the longest message of a group ends:
// messages of 200 bytes and of 8 KiB mixed would otherwise keep most lanes
// idle most of the time. So a batch may be in any order of lengths.
//
// The functions keep no state between calls, and may run on several
// threads at once.
#pragma once

#include <cstddef>

namespace varnock {

struct MessageRef {
  const unsigned char* data;  // may be null when size is 0
  std::size_t size;
};

inline constexpr std::size_t Md2DigestSize = 16;
inline constexpr std::size_t Md4DigestSize = 16;
inline constexpr std::size_t Md5DigestSize = 16;
inline constexpr std::size_t Ripemd128DigestSize = 16;
inline constexpr std::size_t Ripemd160DigestSize = 20;
inline constexpr std::size_t Sha0DigestSize = 20;
inline constexpr std::size_t Sha1DigestSize = 20;
inline constexpr std::size_t Sha256DigestSize = 32;

// The digests of count messages of any lengths (0 included): message i's
// into digests + i * <its DigestSize>, as raw bytes in the standard's
// order (the first byte is the first two hexadecimal digits).
void Md2Many(const MessageRef* messages, std::size_t count, unsigned char* digests);
void Md4Many(const MessageRef* messages, std::size_t count, unsigned char* digests);
void Md5Many(const MessageRef* messages, std::size_t count, unsigned char* digests);
void Ripemd128Many(const MessageRef* messages, std::size_t count, unsigned char* digests);
void Ripemd160Many(const MessageRef* messages, std::size_t count, unsigned char* digests);
void Sha0Many(const MessageRef* messages, std::size_t count, unsigned char* digests);
void Sha1Many(const MessageRef* messages, std::size_t count, unsigned char* digests);
void Sha256Many(const MessageRef* messages, std::size_t count, unsigned char* digests);

// Any of the above.
using ManyFunction = void (*)(const MessageRef* messages, std::size_t count, unsigned char* digests);

}  // namespace varnock
