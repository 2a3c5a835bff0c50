// SHA-1 and SHA-256 block compression with the processor's SHA extensions
// (SHA-NI), for processors that have them; the portable transforms remain
// the reference and the fallback.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

// Compresses blockCount consecutive 64-byte blocks into state (H0..H4 / H0..H7, as plain uint32 words in the
// FIPS order), exactly as the portable compression would. Call only when ActiveCpuFeatures().shaExtensions.
void Sha1CompressWithExtensions(std::uint32_t* state, const unsigned char* blocks, std::size_t blockCount);
void Sha256CompressWithExtensions(std::uint32_t* state, const unsigned char* blocks, std::size_t blockCount);

}  // namespace varnock
