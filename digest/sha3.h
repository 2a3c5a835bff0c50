// SHA3-224, SHA3-256, SHA3-384 and SHA3-512 (FIPS 202): the sponge over
// Keccak-f[1600]. Whole blocks of the rate (144, 136, 104 or 72 bytes)
// are absorbed as they come; the caller pads the last one (0x06, zero
// bytes, 0x80 in its last byte) and absorbs it, then squeezes the digest,
// which is never longer than the rate.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

struct Sha3Context {
  // Lane (x, y) of the state at 5y + x; the state's bytes are the lanes'
  // bytes, little-endian, in this order.
  std::uint64_t lanes[25];
};

void Sha3Init(Sha3Context& context);

// Xors each block of rate bytes into the first lanes and permutes;
// rate is a multiple of 8, at most 168.
void Sha3Absorb(Sha3Context& context, const unsigned char* blocks, std::size_t blockCount,
                std::size_t rate);

// The first size bytes of the state, size at most the rate.
void Sha3Squeeze(const Sha3Context& context, unsigned char* digest, std::size_t size);

}  // namespace varnock
