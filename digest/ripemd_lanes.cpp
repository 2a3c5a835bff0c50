// RIPEMD-128 and RIPEMD-160 of many messages at once (digest/lanes.h),
// with the blocks of digest/ripemd128_160_steps.h in vector lanes.
#include <cstddef>

#include "base/cpu_features.h"
#include "digest/digest_support.h"
#include "digest/lane_kernels.h"
#include "digest/lane_schedule.h"
#include "digest/lanes.h"
#include "digest/ripemd128_160.h"
#include "digest/ripemd128_160_steps.h"

namespace varnock {

namespace {

struct Ripemd128InLanes {
  static constexpr std::size_t WordCount = 4;
  static constexpr LengthOrder order = LengthOrder::LittleEndian;
  static void Init(Word* h) { Ripemd128Init(h); }
  static void Compress(Word* h, const unsigned char* blocks, std::size_t blockCount) {
    Ripemd128Compress(h, blocks, blockCount);
  }
  template <typename W>
  VARNOCK_FORCE_INLINE static void Block(W* h, const W* x) {
    ripemd::Ripemd128Block(h, x);
  }
};

struct Ripemd160InLanes {
  static constexpr std::size_t WordCount = 5;
  static constexpr LengthOrder order = LengthOrder::LittleEndian;
  static void Init(Word* h) { Ripemd160Init(h); }
  static void Compress(Word* h, const unsigned char* blocks, std::size_t blockCount) {
    Ripemd160Compress(h, blocks, blockCount);
  }
  template <typename W>
  VARNOCK_FORCE_INLINE static void Block(W* h, const W* x) {
    ripemd::Ripemd160Block(h, x);
  }
};

// The fewest busy lanes worth a lane round, from the speeds measured here
// (MB/s, 4 KiB messages): RIPEMD-128 one message 873, AVX-512 16 lanes
// 6,874, AVX2 8 lanes 3,073; RIPEMD-160 one message 576, AVX-512 16 lanes
// 4,686, AVX2 8 lanes 2,163.
LanePath Ripemd128Path() {
#ifdef VARNOCK_LANES_AVAILABLE
  const CpuFeatures features = ActiveCpuFeatures();
  if (features.avx512) return {lane_kernels::CompressAvx512<Ripemd128InLanes>, 16, 3};
  if (features.avx2) return {lane_kernels::CompressAvx2<Ripemd128InLanes, 8>, 8, 3};
#endif
  return {nullptr, 1, 0};
}

LanePath Ripemd160Path() {
#ifdef VARNOCK_LANES_AVAILABLE
  const CpuFeatures features = ActiveCpuFeatures();
  if (features.avx512) return {lane_kernels::CompressAvx512<Ripemd160InLanes>, 16, 2};
  if (features.avx2) return {lane_kernels::CompressAvx2<Ripemd160InLanes, 8>, 8, 3};
#endif
  return {nullptr, 1, 0};
}

}  // namespace

void Ripemd128Many(const MessageRef* messages, std::size_t count, unsigned char* digests) {
  DigestMany<Ripemd128InLanes>(messages, count, digests, Ripemd128Path());
}

void Ripemd160Many(const MessageRef* messages, std::size_t count, unsigned char* digests) {
  DigestMany<Ripemd160InLanes>(messages, count, digests, Ripemd160Path());
}

}  // namespace varnock
