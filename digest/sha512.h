// SHA-384, SHA-512, SHA-512/224 and SHA-512/256 (FIPS 180-4): one
// compression of 128-byte blocks over 64-bit words, each digest starting
// from its own initial words and answering with the first of the final
// ones. For messages given in pieces: Init sets the state, Compress adds
// whole blocks to it; padding them is the caller's (PadTail).
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

struct Sha512Context {
  std::uint64_t state[8];  // H0 to H7
};

void Sha384Init(Sha512Context& context);
void Sha512Init(Sha512Context& context);
void Sha512t224Init(Sha512Context& context);
void Sha512t256Init(Sha512Context& context);

// Adds blockCount consecutive 128-byte blocks, which may lie at any address.
void Sha512Compress(Sha512Context& context, const unsigned char* blocks, std::size_t blockCount);

}  // namespace varnock
