// RIPEMD-128 and RIPEMD-160 of many messages at once (digest/lanes.h),
// with the blocks of digest/ripemd128_160_steps.h in vector lanes.
#include <cstddef>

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
  static constexpr auto Init = Ripemd128Init;
  static constexpr auto Compress = Ripemd128Compress;
  template <typename W>
  VARNOCK_FORCE_INLINE static void Block(W* h, const W* x) {
    ripemd::Ripemd128Block(h, x);
  }
};

struct Ripemd160InLanes {
  static constexpr std::size_t WordCount = 5;
  static constexpr LengthOrder order = LengthOrder::LittleEndian;
  static constexpr auto Init = Ripemd160Init;
  static constexpr auto Compress = Ripemd160Compress;
  template <typename W>
  VARNOCK_FORCE_INLINE static void Block(W* h, const W* x) {
    ripemd::Ripemd160Block(h, x);
  }
};

}  // namespace

// The fewest busy lanes worth a lane round, from the speeds measured here
// (MB/s, 4 KiB messages): RIPEMD-128 one message 873, AVX-512 16 lanes
// 6,874, AVX2 8 lanes 3,073; RIPEMD-160 one message 576, AVX-512 16 lanes
// 4,686, AVX2 8 lanes 2,163.
void Ripemd128Many(const MessageRef* messages, std::size_t count, unsigned char* digests) {
  DigestMany<Ripemd128InLanes>(messages, count, digests, WidestLanes<Ripemd128InLanes>(3, 3));
}

void Ripemd160Many(const MessageRef* messages, std::size_t count, unsigned char* digests) {
  DigestMany<Ripemd160InLanes>(messages, count, digests, WidestLanes<Ripemd160InLanes>(2, 3));
}

}  // namespace varnock
