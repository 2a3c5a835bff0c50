#include "digest/blake3.h"

#include <bit>
#include <cstring>

#include "base/compiler.h"
#include "base/cpu_features.h"
#include "digest/blake3_compress.h"
#include "digest/blake3_lanes.h"
#include "digest/digest_support.h"

namespace varnock {

namespace {

// ---- The quarter-round G: BLAKE2s's -----------------------------------------

VARNOCK_FORCE_INLINE void G(Word& a, Word& b, Word& c, Word& d, Word x, Word y) {
  a = a + b + x;  d = std::rotr(d ^ a, 16);
  c = c + d;      b = std::rotr(b ^ c, 12);
  a = a + b + y;  d = std::rotr(d ^ a,  8);
  c = c + d;      b = std::rotr(b ^ c,  7);
}

// ---- A round: the columns, then the diagonals ---------------------------------

template <int r>
VARNOCK_FORCE_INLINE void Round(Word (&v)[16], const Word (&m)[16]) {
  constexpr const unsigned char* s = Blake3MessageOrder.order[r];
  G(v[0], v[4], v[ 8], v[12], m[s[ 0]], m[s[ 1]]);
  G(v[1], v[5], v[ 9], v[13], m[s[ 2]], m[s[ 3]]);
  G(v[2], v[6], v[10], v[14], m[s[ 4]], m[s[ 5]]);
  G(v[3], v[7], v[11], v[15], m[s[ 6]], m[s[ 7]]);
  G(v[0], v[5], v[10], v[15], m[s[ 8]], m[s[ 9]]);
  G(v[1], v[6], v[11], v[12], m[s[10]], m[s[11]]);
  G(v[2], v[7], v[ 8], v[13], m[s[12]], m[s[13]]);
  G(v[3], v[4], v[ 9], v[14], m[s[14]], m[s[15]]);
}

void StoreValue(Blake3ChainingValue& value, const Word* words) {
  for (std::size_t i = 0; i < 8; ++i) StoreLittleEndian32(value.bytes + 4 * i, words[i]);
}

// ---- Chunks and parents, one at a time ---------------------------------------

void PortableChunkValues(const unsigned char* chunks, std::size_t count, std::uint64_t firstChunk,
                         Blake3ChainingValue* values) {
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* const chunk = chunks + i * Blake3ChunkSize;
    Word cv[8];
    std::memcpy(cv, Blake3IV, sizeof cv);
    for (std::size_t block = 0; block < Blake3ChunkSize / Blake3BlockSize; ++block) {
      const Word flags = (block == 0 ? Blake3ChunkStart : 0) |
                         (block == Blake3ChunkSize / Blake3BlockSize - 1 ? Blake3ChunkEnd : 0);
      Blake3Compress(cv, chunk + block * Blake3BlockSize, firstChunk + i, Blake3BlockSize, flags,
                     cv);
    }
    StoreValue(values[i], cv);
  }
}

void PortableParentValues(const Blake3ChainingValue* children, std::size_t count,
                          Blake3ChainingValue* values) {
  for (std::size_t i = 0; i < count; ++i) {
    Word cv[8];
    // The two children side by side are the parent's block.
    const auto* const block = reinterpret_cast<const unsigned char*>(children + 2 * i);
    Blake3Compress(Blake3IV, block, 0, Blake3BlockSize, Blake3Parent, cv);
    StoreValue(values[i], cv);
  }
}

}  // namespace

// ---- The compression function --------------------------------------------------

void Blake3Compress(const Word* chainingValue, const unsigned char* block, std::uint64_t counter,
                    Word blockSize, Word flags, Word* out) {
  const LittleEndianWords words{block};
  Word m[16];
  for (std::size_t i = 0; i < 16; ++i) m[i] = words[i];

  Word v[16] = {chainingValue[0], chainingValue[1], chainingValue[2], chainingValue[3],
                chainingValue[4], chainingValue[5], chainingValue[6], chainingValue[7],
                Blake3IV[0],      Blake3IV[1],      Blake3IV[2],      Blake3IV[3],
                static_cast<Word>(counter), static_cast<Word>(counter >> 32), blockSize, flags};

  Round<0>(v, m);
  Round<1>(v, m);
  Round<2>(v, m);
  Round<3>(v, m);
  Round<4>(v, m);
  Round<5>(v, m);
  Round<6>(v, m);

  for (std::size_t i = 0; i < 8; ++i) out[i] = v[i] ^ v[i + 8];
}

// ---- Many nodes of one level -----------------------------------------------------

namespace {

using LanesFunction = void (*)(const Blake3Lanes&, Blake3ChainingValue*);

// The widest vector paths that this processor runs, widest first, each
// taking as many nodes as it has lanes; the portable code takes the rest.
struct LanePath {
  LanesFunction hash;
  std::size_t width;
};

std::size_t ActiveLanePaths(LanePath (&paths)[3]) {
  const CpuFeatures features = ActiveCpuFeatures();
  std::size_t count = 0;
  if (features.avx512) paths[count++] = {Blake3LanesAvx512, 16};
  if (features.avx2) paths[count++] = {Blake3LanesAvx2, 8};
  if (features.sse41) paths[count++] = {Blake3LanesSse41, 4};
  return count;
}

// Hashes the first count nodes of lanes on the vector paths, and returns
// how many it left for the portable code.
std::size_t HashOnVectorPaths(Blake3Lanes lanes, std::size_t count, Blake3ChainingValue* values) {
  LanePath paths[3];
  const std::size_t pathCount = ActiveLanePaths(paths);
  for (std::size_t p = 0; p < pathCount; ++p) {
    for (; count >= paths[p].width; count -= paths[p].width) {
      paths[p].hash(lanes, values);
      lanes.first += paths[p].width * lanes.stride;
      if (lanes.counterPerLane) lanes.counter += paths[p].width;
      values += paths[p].width;
    }
  }
  return count;
}

}  // namespace

void Blake3ChunkValues(const unsigned char* chunks, std::size_t count, std::uint64_t firstChunk,
                       Blake3ChainingValue* values) {
  const Blake3Lanes lanes{chunks, Blake3ChunkSize, Blake3ChunkSize / Blake3BlockSize, firstChunk,
                          true, 0, Blake3ChunkStart, Blake3ChunkEnd};
  const std::size_t left = HashOnVectorPaths(lanes, count, values);
  const std::size_t done = count - left;
  PortableChunkValues(chunks + done * Blake3ChunkSize, left, firstChunk + done, values + done);
}

void Blake3ParentValues(const Blake3ChainingValue* children, std::size_t count,
                        Blake3ChainingValue* values) {
  const Blake3Lanes lanes{reinterpret_cast<const unsigned char*>(children), Blake3BlockSize, 1, 0,
                          false, Blake3Parent, 0, 0};
  const std::size_t left = HashOnVectorPaths(lanes, count, values);
  const std::size_t done = count - left;
  PortableParentValues(children + 2 * done, left, values + done);
}

}  // namespace varnock
