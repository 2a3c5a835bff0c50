// SHA-512's compression with the message schedule expanded ahead of the
// steps in vector registers, for processors with AVX2 or AVX-512; the
// portable compression (digest/sha512.cpp) remains the fallback.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

// Compresses blockCount consecutive 128-byte blocks into state (H0 to H7),
// exactly as the portable compression would. Call only when
// ActiveCpuFeatures() has avx2, or avx512.
void Sha512CompressWithAvx2(std::uint64_t* state, const unsigned char* blocks,
                            std::size_t blockCount);
void Sha512CompressWithAvx512(std::uint64_t* state, const unsigned char* blocks,
                              std::size_t blockCount);

}  // namespace varnock
