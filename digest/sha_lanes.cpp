// SHA-0, SHA-1 and SHA-256 of many messages at once (digest/lanes.h), with
// the blocks of digest/sha0_sha1_steps.h and digest/sha256_steps.h in
// vector lanes. Where the processor has the SHA extensions, the lanes
// compete with them rather than with the portable compression.
#include <cstddef>
#include <cstring>

#include "base/cpu_features.h"
#include "digest/digest_support.h"
#include "digest/lane_kernels.h"
#include "digest/lane_schedule.h"
#include "digest/lanes.h"
#include "digest/sha0_sha1.h"
#include "digest/sha0_sha1_steps.h"
#include "digest/sha256.h"
#include "digest/sha256_steps.h"

namespace varnock {

namespace {

// The one-message compressions keep their chaining words in a context; only
// its state is used here.
template <typename Context, std::size_t wordCount, void (*init)(Context&),
          void (*compress)(Context&, const unsigned char*, std::size_t)>
struct ThroughContext {
  static void Init(Word* h) {
    Context context;
    init(context);
    std::memcpy(h, context.state, 4 * wordCount);
  }
  static void Compress(Word* h, const unsigned char* blocks, std::size_t blockCount) {
    Context context;
    std::memcpy(context.state, h, 4 * wordCount);
    compress(context, blocks, blockCount);
    std::memcpy(h, context.state, 4 * wordCount);
  }
};

struct Sha0InLanes : ThroughContext<ShaContext, 5, Sha0Init, Sha0Compress> {
  static constexpr std::size_t WordCount = 5;
  static constexpr LengthOrder order = LengthOrder::BigEndian;
  template <typename W>
  VARNOCK_FORCE_INLINE static void Block(W* h, const W* x) {
    sha::Block<false>(h, x);
  }
};

struct Sha1InLanes : ThroughContext<ShaContext, 5, Sha1Init, Sha1Compress> {
  static constexpr std::size_t WordCount = 5;
  static constexpr LengthOrder order = LengthOrder::BigEndian;
  template <typename W>
  VARNOCK_FORCE_INLINE static void Block(W* h, const W* x) {
    sha::Block<true>(h, x);
  }
};

struct Sha256InLanes : ThroughContext<Sha256Context, 8, Sha256Init, Sha256Compress> {
  static constexpr std::size_t WordCount = 8;
  static constexpr LengthOrder order = LengthOrder::BigEndian;
  template <typename W>
  VARNOCK_FORCE_INLINE static void Block(W* h, const W* x) {
    sha256::Block(h, x);
  }
};

}  // namespace

// The fewest busy lanes worth a lane round, from the speeds measured here
// (MB/s, 4 KiB messages). SHA-0: one message 885, AVX-512 16 lanes 6,676,
// AVX2 8 lanes 2,923. SHA-1: one message 793, with the SHA extensions
// 1,888; AVX-512 16 lanes 6,170, AVX2 8 lanes 2,652. SHA-256: one message
// 338, with the SHA extensions 1,723; AVX-512 16 lanes 2,929, AVX2 8 lanes
// 1,220, which is slower than the SHA extensions and used only without
// them.
void Sha0Many(const MessageRef* messages, std::size_t count, unsigned char* digests) {
  DigestMany<Sha0InLanes>(messages, count, digests, WidestLanes<Sha0InLanes>(3, 3));
}

void Sha1Many(const MessageRef* messages, std::size_t count, unsigned char* digests) {
  const bool extensions = ActiveCpuFeatures().shaExtensions;
  DigestMany<Sha1InLanes>(messages, count, digests,
                          WidestLanes<Sha1InLanes>(extensions ? 5 : 3, extensions ? 6 : 3));
}

void Sha256Many(const MessageRef* messages, std::size_t count, unsigned char* digests) {
  const bool extensions = ActiveCpuFeatures().shaExtensions;
  DigestMany<Sha256InLanes>(messages, count, digests,
                            WidestLanes<Sha256InLanes>(extensions ? 10 : 2, extensions ? 0 : 3));
}

}  // namespace varnock
