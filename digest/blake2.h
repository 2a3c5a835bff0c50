// BLAKE2b and BLAKE2s (RFC 7693), unkeyed, with a digest of any length
// from 1 byte to the full state (64 bytes for BLAKE2b, 32 for BLAKE2s).
// Unlike the MD4 family, BLAKE2 marks the last block of the message, so a
// block may be compressed only once it is known not to be the last: the
// caller keeps the last block, whole or not, until the message ends.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

inline constexpr std::size_t Blake2bBlockSize = 128;
inline constexpr std::size_t Blake2sBlockSize = 64;
inline constexpr std::size_t Blake2bMaxDigestSize = 64;
inline constexpr std::size_t Blake2sMaxDigestSize = 32;

struct Blake2bState {
  std::uint64_t h[8];
  std::uint64_t t[2];  // bytes compressed so far, low word first
  std::size_t digestSize;
};

struct Blake2sState {
  std::uint32_t h[8];
  std::uint32_t t[2];
  std::size_t digestSize;
};

// Starts a message whose digest is digestSize bytes (1 to the maximum).
void Blake2bInit(Blake2bState& state, std::size_t digestSize);
void Blake2sInit(Blake2sState& state, std::size_t digestSize);

// Adds blockCount whole blocks, none of them the last of the message.
void Blake2bCompress(Blake2bState& state, const unsigned char* blocks, std::size_t blockCount);
void Blake2sCompress(Blake2sState& state, const unsigned char* blocks, std::size_t blockCount);

// Ends the message with its last size bytes (0 to a whole block), which
// are padded with zeros in place: last has room for a whole block. Writes
// the digest's digestSize bytes.
void Blake2bFinish(Blake2bState& state, unsigned char* last, std::size_t size,
                   unsigned char* digest);
void Blake2sFinish(Blake2sState& state, unsigned char* last, std::size_t size,
                   unsigned char* digest);

}  // namespace varnock
