// MD4 and MD5 of many messages at once (digest/lanes.h), with the blocks
// of digest/md4_md5_steps.h in vector lanes.
#include <cstddef>

#include "digest/digest_support.h"
#include "digest/lane_kernels.h"
#include "digest/lane_schedule.h"
#include "digest/lanes.h"
#include "digest/md4_md5.h"
#include "digest/md4_md5_steps.h"

namespace varnock {

namespace {

struct Md4InLanes {
  static constexpr std::size_t WordCount = 4;
  static constexpr LengthOrder order = LengthOrder::LittleEndian;
  static constexpr auto Init = Md4Init;
  static constexpr auto Compress = Md4Compress;
  template <typename W>
  VARNOCK_FORCE_INLINE static void Block(W* h, const W* x) {
    md4::Block(h, x);
  }
};

struct Md5InLanes {
  static constexpr std::size_t WordCount = 4;
  static constexpr LengthOrder order = LengthOrder::LittleEndian;
  static constexpr auto Init = Md5Init;
  static constexpr auto Compress = Md5Compress;
  template <typename W>
  VARNOCK_FORCE_INLINE static void Block(W* h, const W* x) {
    md5::Block(h, x);
  }
};

}  // namespace

// The fewest busy lanes worth a lane round, from the speeds measured here
// (MB/s, 4 KiB messages): MD4 one message 1,392, AVX-512 16 lanes 10,950,
// AVX2 8 lanes 5,468; MD5 one message 782, AVX-512 16 lanes 8,137, AVX2
// 16 lanes (two vectors) 3,920. MD5's steps wait on each other longest, so
// it gains most from a second AVX2 vector in flight; the others did not.
void Md4Many(const MessageRef* messages, std::size_t count, unsigned char* digests) {
  DigestMany<Md4InLanes>(messages, count, digests, WidestLanes<Md4InLanes>(3, 3));
}

void Md5Many(const MessageRef* messages, std::size_t count, unsigned char* digests) {
  DigestMany<Md5InLanes>(messages, count, digests, WidestLanes<Md5InLanes, 16>(2, 4));
}

}  // namespace varnock
