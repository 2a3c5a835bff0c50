// MD2 of many messages at once (digest/lanes.h). One message's MD2 is a
// chain of 864 byte steps per block, each waiting on the one before it
// (S-table look-ups near memory latency): 8.6 MB/s here. Side by side, 64
// messages take a byte lane each of an AVX-512 vector, and a step looks up
// all 64 bytes at once in the 256-byte table held in four registers (two
// two-register VBMI byte permutes, one for each half of the table); or 32
// messages an AVX2 vector, with 16 byte shuffles of 16 entries each.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/cpu_features.h"
#include "digest/lane_kernels.h"
#include "digest/lanes.h"
#include "digest/md2.h"
#include "digest/md2_sbox.h"

namespace varnock {

namespace {

constexpr std::size_t MaxLaneCount = 64;

// Byte j of every lane's 16 bytes: laneBytes[j][i] is byte j of lane i.
using LaneBytes = unsigned char[16][MaxLaneCount];

// One block into every lane's state and checksum. A lane in checksumLanes
// compresses its checksum instead of a block: its message's last block.
using Md2LaneCompression = void (*)(LaneBytes& state, LaneBytes& checksum,
                                    const unsigned char* const* blocks,
                                    std::uint64_t checksumLanes);

// ---- One message at a time ----------------------------------------------

// The padding of RFC 1319: i bytes of value i, 1 to 16, then the checksum
// as a last block.
void Md2Alone(const MessageRef& message, unsigned char* digest) {
  Md2Context context;
  Md2Init(context);
  const std::size_t wholeBlocks = message.size / 16;
  const std::size_t rest = message.size % 16;
  if (wholeBlocks > 0) Md2Compress(context, message.data, wholeBlocks);
  unsigned char tail[16];
  if (rest > 0) std::memcpy(tail, message.data + 16 * wholeBlocks, rest);
  std::memset(tail + rest, static_cast<int>(16 - rest), 16 - rest);
  Md2Compress(context, tail, 1);
  Md2Compress(context, context.checksum, 1);
  std::memcpy(digest, context.state, 16);
}

#ifdef VARNOCK_LANES_AVAILABLE

// ---- 64 lanes with AVX-512 VBMI -------------------------------------------

// S[t] for each byte t: the low half of the table answers t below 128, the
// high half the rest, chosen by t's top bit.
VARNOCK_FORCE_INLINE VARNOCK_AVX512_VBMI_CODE
__m512i Substitute(__m512i t, const __m512i (&table)[4]) {
  const __m512i low = _mm512_permutex2var_epi8(table[0], t, table[1]);
  const __m512i high = _mm512_permutex2var_epi8(table[2], t, table[3]);
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(t), low, high);
}

// Step k of a round: X[k] ^= S[t], and the new byte is the next t.
template <std::size_t k>
VARNOCK_FORCE_INLINE VARNOCK_AVX512_VBMI_CODE
void Step(__m512i (&work)[48], __m512i& t, const __m512i (&table)[4]) {
  work[k] = _mm512_xor_si512(work[k], Substitute(t, table));
  t = work[k];
}

template <std::size_t... k>
VARNOCK_FORCE_INLINE VARNOCK_AVX512_VBMI_CODE
void RoundSteps(__m512i (&work)[48], __m512i& t, const __m512i (&table)[4],
                std::index_sequence<k...>) {
  (Step<k>(work, t, table), ...);
}

// Within each group of four lanes, byte j of lane 4g + q (at 16q + j of
// the four loaded blocks) goes to 4j + q, so that word j holds byte j of
// the four lanes; a 16 x 16 word transpose then gathers the groups.
constexpr auto BytesByLane = [] {
  struct Indexes {
    unsigned char at[64];
  } indexes{};
  for (std::size_t j = 0; j < 16; ++j) {
    for (std::size_t q = 0; q < 4; ++q) {
      indexes.at[4 * j + q] = static_cast<unsigned char>(16 * q + j);
    }
  }
  return indexes;
}();

VARNOCK_FORCE_INLINE VARNOCK_AVX512_VBMI_CODE __m128i LoadBlock(const unsigned char* block) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
}

// The zero-masked byte permute with every byte selected, for the reason of
// lane_kernels::EveryWord.
constexpr __mmask64 EveryByte = ~__mmask64{0};

// Byte j of the 16-byte block at blocks[i] into lane i of x[j].
VARNOCK_FORCE_INLINE VARNOCK_AVX512_VBMI_CODE
void LoadBlocks(__m512i (&x)[16], const unsigned char* const* blocks) {
  const __m512i byLane = _mm512_loadu_si512(BytesByLane.at);
  for (std::size_t g = 0; g < 16; ++g) {
    __m512i four = _mm512_zextsi128_si512(LoadBlock(blocks[4 * g]));
    four = _mm512_maskz_inserti32x4(lane_kernels::EveryWord, four, LoadBlock(blocks[4 * g + 1]), 1);
    four = _mm512_maskz_inserti32x4(lane_kernels::EveryWord, four, LoadBlock(blocks[4 * g + 2]), 2);
    four = _mm512_maskz_inserti32x4(lane_kernels::EveryWord, four, LoadBlock(blocks[4 * g + 3]), 3);
    x[g] = _mm512_maskz_permutexvar_epi8(EveryByte, byLane, four);
  }
  lane_kernels::Transpose16(x);
}

VARNOCK_AVX512_VBMI_CODE VARNOCK_REALIGN_STACK VARNOCK_LANE_KERNEL
void CompressVbmi(LaneBytes& state, LaneBytes& checksum, const unsigned char* const* blocks,
                  std::uint64_t checksumLanes) {
  __m512i table[4];
  for (std::size_t i = 0; i < 4; ++i) table[i] = _mm512_loadu_si512(Md2Sbox + 64 * i);
  __m512i block[16];
  LoadBlocks(block, blocks);
  __m512i sum[16];
  __m512i work[48];
  for (std::size_t j = 0; j < 16; ++j) {
    sum[j] = _mm512_loadu_si512(checksum[j]);
    block[j] = _mm512_mask_blend_epi8(checksumLanes, block[j], sum[j]);
    work[j] = _mm512_loadu_si512(state[j]);
    work[16 + j] = block[j];
    work[32 + j] = _mm512_xor_si512(block[j], work[j]);
  }

  // The rounds differ only in the number added to t after them.
  __m512i t = _mm512_setzero_si512();
  for (int round = 0; round < 18; ++round) {
    RoundSteps(work, t, table, std::make_index_sequence<48>{});
    t = _mm512_add_epi8(t, _mm512_set1_epi8(static_cast<char>(round)));
  }
  for (std::size_t j = 0; j < 16; ++j) _mm512_storeu_si512(state[j], work[j]);

  // The checksum as in the one-message Transform; a lane that compressed
  // its checksum needs it no more.
  __m512i last = sum[15];
  for (std::size_t j = 0; j < 16; ++j) {
    sum[j] = _mm512_xor_si512(sum[j], Substitute(_mm512_xor_si512(block[j], last), table));
    last = sum[j];
    _mm512_storeu_si512(checksum[j], sum[j]);
  }
}

// ---- 32 lanes with AVX2 ---------------------------------------------------

// AVX2's byte shuffle looks up 16 entries, indexed by a byte's low four
// bits, and gives zero where its top bit is set. S is cut into 16 slices
// of 16 entries, by the high four bits H of t. With signed saturation,
// t - 16h has its top bit clear exactly for h up to H, when t is below
// 128; so slice h holds the XOR of S's rows h and h - 1, and the shuffles
// for h = 0 to 7 XOR up to row H. The same with t's top bit flipped gives
// rows 8 to 15.
constexpr auto Md2Slices = [] {
  struct Slices {
    unsigned char entry[16][16];
  } slices{};
  for (std::size_t row = 0; row < 16; ++row) {
    for (std::size_t low = 0; low < 16; ++low) {
      unsigned value = Md2Sbox[16 * row + low];
      if (row % 8 != 0) value ^= Md2Sbox[16 * (row - 1) + low];
      slices.entry[row][low] = static_cast<unsigned char>(value);
    }
  }
  return slices;
}();

VARNOCK_FORCE_INLINE VARNOCK_AVX2_CODE
__m256i SubstituteAvx2(__m256i t, const __m256i (&slices)[16]) {
  const __m256i flipped = _mm256_xor_si256(t, _mm256_set1_epi8(-128));
  __m256i result = _mm256_xor_si256(_mm256_shuffle_epi8(slices[0], t),
                                    _mm256_shuffle_epi8(slices[8], flipped));
  for (int h = 1; h < 8; ++h) {
    const __m256i rows = _mm256_set1_epi8(static_cast<char>(16 * h));
    result = _mm256_xor_si256(result, _mm256_shuffle_epi8(slices[h], _mm256_subs_epi8(t, rows)));
    result = _mm256_xor_si256(result,
                              _mm256_shuffle_epi8(slices[8 + h], _mm256_subs_epi8(flipped, rows)));
  }
  return result;
}

template <std::size_t k>
VARNOCK_FORCE_INLINE VARNOCK_AVX2_CODE
void StepAvx2(__m256i (&work)[48], __m256i& t, const __m256i (&slices)[16]) {
  work[k] = _mm256_xor_si256(work[k], SubstituteAvx2(t, slices));
  t = work[k];
}

template <std::size_t... k>
VARNOCK_FORCE_INLINE VARNOCK_AVX2_CODE
void RoundStepsAvx2(__m256i (&work)[48], __m256i& t, const __m256i (&slices)[16],
                    std::index_sequence<k...>) {
  (StepAvx2<k>(work, t, slices), ...);
}

// The blocks are gathered byte by byte, which a lane round of 864 steps
// dwarfs.
VARNOCK_AVX2_CODE VARNOCK_REALIGN_STACK VARNOCK_LANE_KERNEL
void CompressAvx2(LaneBytes& state, LaneBytes& checksum, const unsigned char* const* blocks,
                  std::uint64_t checksumLanes) {
  __m256i slices[16];
  for (std::size_t h = 0; h < 16; ++h) {
    slices[h] = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(Md2Slices.entry[h])));
  }
  unsigned char blockBytes[16][32];
  for (std::size_t i = 0; i < 32; ++i) {
    const bool ownChecksum = (checksumLanes >> i & 1) != 0;
    for (std::size_t j = 0; j < 16; ++j) blockBytes[j][i] = ownChecksum ? checksum[j][i] : blocks[i][j];
  }
  __m256i block[16];
  __m256i sum[16];
  __m256i work[48];
  for (std::size_t j = 0; j < 16; ++j) {
    block[j] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blockBytes[j]));
    sum[j] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(checksum[j]));
    work[j] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(state[j]));
    work[16 + j] = block[j];
    work[32 + j] = _mm256_xor_si256(block[j], work[j]);
  }

  __m256i t = _mm256_setzero_si256();
  for (int round = 0; round < 18; ++round) {
    RoundStepsAvx2(work, t, slices, std::make_index_sequence<48>{});
    t = _mm256_add_epi8(t, _mm256_set1_epi8(static_cast<char>(round)));
  }
  for (std::size_t j = 0; j < 16; ++j) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(state[j]), work[j]);
  }

  __m256i last = sum[15];
  for (std::size_t j = 0; j < 16; ++j) {
    sum[j] = _mm256_xor_si256(sum[j], SubstituteAvx2(_mm256_xor_si256(block[j], last), slices));
    last = sum[j];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(checksum[j]), sum[j]);
  }
}

// ---- Which message each lane works on -------------------------------------

// The fewest busy lanes worth a lane round, when no message is left to
// start, as in digest/lane_schedule.h, from the speeds measured here (4 KiB
// messages): one message 8.6 MB/s, 64 lanes with VBMI 330 MB/s, 32 lanes
// with AVX2 87 MB/s.
struct Md2LanePath {
  Md2LaneCompression compress;
  std::size_t laneCount;
  std::size_t fewestBusyLanes;
};

// As in digest/lane_schedule.h, a lane that finishes is refilled with the
// next message at once. A lane's message runs through three phases: its
// whole blocks where they lie, its padded tail, and its checksum. A lane
// round here is one block: it costs far more than the bookkeeping.
class Md2Schedule {
 public:
  Md2Schedule(const MessageRef* messages, std::size_t count, unsigned char* digests,
              const Md2LanePath& path)
      : messages_(messages), count_(count), digests_(digests), path_(path) {}

  void Run() {
    for (std::size_t i = 0; i < path_.laneCount && next_ < count_; ++i) Start(i);
    while (busy_ > 0 && !(next_ == count_ && busy_ < path_.fewestBusyLanes)) {
      RunLanesTogether();
    }
    for (std::size_t i = 0; i < path_.laneCount; ++i) {
      if (lanes_[i].phase != Phase::Idle) FinishAlone(i);
    }
  }

 private:
  enum class Phase { Idle, Blocks, Tail, Checksum };

  struct Lane {
    Phase phase = Phase::Idle;
    std::size_t message = 0;
    const unsigned char* next = nullptr;
    std::size_t blocksLeft = 0;  // in phase Blocks
    unsigned char tail[16];
  };

  void Start(std::size_t i) {
    Lane& lane = lanes_[i];
    const MessageRef& message = messages_[next_];
    lane.message = next_++;
    ++busy_;
    const std::size_t wholeBlocks = message.size / 16;
    const std::size_t rest = message.size % 16;
    if (rest > 0) std::memcpy(lane.tail, message.data + 16 * wholeBlocks, rest);
    std::memset(lane.tail + rest, static_cast<int>(16 - rest), 16 - rest);
    lane.next = wholeBlocks > 0 ? message.data : lane.tail;
    lane.blocksLeft = wholeBlocks;
    lane.phase = wholeBlocks > 0 ? Phase::Blocks : Phase::Tail;
    for (std::size_t j = 0; j < 16; ++j) state_[j][i] = checksum_[j][i] = 0;
  }

  // An idle lane reads a busy lane's block; its bytes are thrown away.
  void RunLanesTogether() {
    const unsigned char* blocks[MaxLaneCount];
    const unsigned char* anyBusy = nullptr;
    std::uint64_t checksumLanes = 0;
    for (std::size_t i = 0; i < path_.laneCount; ++i) {
      if (lanes_[i].phase == Phase::Checksum) checksumLanes |= std::uint64_t{1} << i;
      if (lanes_[i].phase != Phase::Idle) anyBusy = lanes_[i].next;
    }
    for (std::size_t i = 0; i < path_.laneCount; ++i) {
      blocks[i] = lanes_[i].phase == Phase::Idle ? anyBusy : lanes_[i].next;
    }
    path_.compress(state_, checksum_, blocks, checksumLanes);
    for (std::size_t i = 0; i < path_.laneCount; ++i) {
      Lane& lane = lanes_[i];
      switch (lane.phase) {
        case Phase::Idle:
          break;
        case Phase::Blocks:
          lane.next += 16;
          if (--lane.blocksLeft == 0) {
            lane.next = lane.tail;
            lane.phase = Phase::Tail;
          }
          break;
        case Phase::Tail:
          lane.phase = Phase::Checksum;
          break;
        case Phase::Checksum:
          for (std::size_t j = 0; j < 16; ++j) digests_[16 * lane.message + j] = state_[j][i];
          lane.phase = Phase::Idle;
          --busy_;
          if (next_ < count_) Start(i);
          break;
      }
    }
  }

  // The rest of a lane's message with the one-message compression.
  void FinishAlone(std::size_t i) {
    Lane& lane = lanes_[i];
    Md2Context context;
    for (std::size_t j = 0; j < 16; ++j) {
      context.state[j] = state_[j][i];
      context.checksum[j] = checksum_[j][i];
    }
    if (lane.phase == Phase::Blocks) Md2Compress(context, lane.next, lane.blocksLeft);
    if (lane.phase != Phase::Checksum) Md2Compress(context, lane.tail, 1);
    Md2Compress(context, context.checksum, 1);
    std::memcpy(digests_ + 16 * lane.message, context.state, 16);
    lane.phase = Phase::Idle;
    --busy_;
  }

  const MessageRef* messages_;
  std::size_t count_;
  unsigned char* digests_;
  Md2LanePath path_;
  std::size_t next_ = 0;
  std::size_t busy_ = 0;
  Lane lanes_[MaxLaneCount];
  // Idle lanes compute on these bytes too: they start defined.
  LaneBytes state_ = {};
  LaneBytes checksum_ = {};
};

#endif

}  // namespace

void Md2Many(const MessageRef* messages, std::size_t count, unsigned char* digests) {
#ifdef VARNOCK_LANES_AVAILABLE
  const CpuFeatures features = ActiveCpuFeatures();
  if (features.avx512Vbmi) {
    Md2Schedule(messages, count, digests, {CompressVbmi, 64, 2}).Run();
    return;
  }
  if (features.avx2) {
    Md2Schedule(messages, count, digests, {CompressAvx2, 32, 4}).Run();
    return;
  }
#endif
  for (std::size_t i = 0; i < count; ++i) Md2Alone(messages[i], digests + 16 * i);
}

}  // namespace varnock
