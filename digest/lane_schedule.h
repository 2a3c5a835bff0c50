// Which message each lane works on, for the 64-byte-block digests of
// digest/lanes.h. A lane compresses its message's whole blocks where they
// lie, then its padded tail (PadTail) from a buffer of its own; as soon as
// it is done, its digest is written out and the next message starts in it.
// Between calls to the lane compression the lanes run together for as many
// blocks as the nearest end of a run allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "digest/digest_support.h"
#include "digest/lanes.h"

namespace varnock {

// The chaining words of every lane, word by word: word w of lane i at
// laneState[w * laneCount + i]. Lane i compresses blockCount consecutive
// blocks starting at blocks[i].
using LaneCompression = void (*)(Word* laneState, const unsigned char* const* blocks,
                                 std::size_t blockCount);

struct LanePath {
  LaneCompression compress;  // null: no lanes on this processor
  std::size_t laneCount;
  // Below this many busy lanes, when no message is left to start, the
  // one-message compression finishes the rest sooner: a lane round costs
  // the same however many lanes carry a message. Measured for each
  // digest and path (lanes' speed against one message's).
  std::size_t fewestBusyLanes;
};

// A digest is described by a type with
//   static constexpr std::size_t WordCount;  // its chaining words, all of them the answer
//   static constexpr LengthOrder order;      // of its words' bytes and of the bit count
//   static void Init(Word* h);
//   static void Compress(Word* h, const unsigned char* blocks, std::size_t blockCount);
// the last being the one-message compression (the two may also be constant
// pointers to such functions).

template <typename Digest>
class LaneSchedule {
 public:
  static constexpr std::size_t MaxLaneCount = 16;
  static constexpr std::size_t DigestSize = 4 * Digest::WordCount;

  LaneSchedule(const MessageRef* messages, std::size_t count, unsigned char* digests,
               const LanePath& path)
      : messages_(messages), count_(count), digests_(digests), path_(path) {}

  void Run() {
    const std::size_t laneCount = path_.compress ? path_.laneCount : 0;
    for (std::size_t i = 0; i < laneCount && next_ < count_; ++i) Start(i);
    while (busy_ > 0) {
      if (next_ == count_ && busy_ < path_.fewestBusyLanes) break;
      RunLanesTogether();
    }
    for (std::size_t i = 0; i < laneCount; ++i) {
      if (lanes_[i].busy) FinishAlone(i);
    }
    for (; next_ < count_; ++next_) DigestAlone(next_);
  }

 private:
  struct Lane {
    bool busy = false;
    std::size_t message = 0;
    const unsigned char* next = nullptr;  // the next block to compress
    std::size_t blocksLeft = 0;           // from next on in this run
    std::size_t tailBlocks = 0;           // padded blocks in tail, while the run is the message's
    unsigned char tail[128];
  };

  Word& LaneWord(std::size_t lane, std::size_t word) {
    return laneState_[word * path_.laneCount + lane];
  }

  void Start(std::size_t i) {
    Lane& lane = lanes_[i];
    const MessageRef& message = messages_[next_];
    lane.busy = true;
    lane.message = next_++;
    ++busy_;
    const std::size_t wholeBlocks = message.size / 64;
    const std::size_t rest = message.size % 64;
    if (rest > 0) std::memcpy(lane.tail, message.data + 64 * wholeBlocks, rest);
    lane.tailBlocks = PadTail<Digest::order>(lane.tail, rest, message.size);
    if (wholeBlocks > 0) {
      lane.next = message.data;
      lane.blocksLeft = wholeBlocks;
    } else {
      BeginTail(lane);
    }
    Word h[Digest::WordCount];
    Digest::Init(h);
    for (std::size_t w = 0; w < Digest::WordCount; ++w) LaneWord(i, w) = h[w];
  }

  static void BeginTail(Lane& lane) {
    lane.next = lane.tail;
    lane.blocksLeft = lane.tailBlocks;
    lane.tailBlocks = 0;
  }

  // Every lane compresses as many blocks as the busy lane nearest the end
  // of its run has left; an idle lane repeats a busy lane's blocks, and
  // its words are thrown away.
  void RunLanesTogether() {
    const unsigned char* blocks[MaxLaneCount];
    std::size_t run = SIZE_MAX;
    const unsigned char* anyBusy = nullptr;
    for (std::size_t i = 0; i < path_.laneCount; ++i) {
      if (!lanes_[i].busy) continue;
      run = lanes_[i].blocksLeft < run ? lanes_[i].blocksLeft : run;
      anyBusy = lanes_[i].next;
    }
    for (std::size_t i = 0; i < path_.laneCount; ++i) {
      blocks[i] = lanes_[i].busy ? lanes_[i].next : anyBusy;
    }
    path_.compress(laneState_, blocks, run);
    for (std::size_t i = 0; i < path_.laneCount; ++i) {
      Lane& lane = lanes_[i];
      if (!lane.busy) continue;
      lane.next += 64 * run;
      lane.blocksLeft -= run;
      if (lane.blocksLeft > 0) continue;
      if (lane.tailBlocks > 0) {
        BeginTail(lane);
        continue;
      }
      Word h[Digest::WordCount];
      for (std::size_t w = 0; w < Digest::WordCount; ++w) h[w] = LaneWord(i, w);
      Answer(lane.message, h);
      lane.busy = false;
      --busy_;
      if (next_ < count_) Start(i);
    }
  }

  // The rest of a lane's message with the one-message compression.
  void FinishAlone(std::size_t i) {
    Lane& lane = lanes_[i];
    Word h[Digest::WordCount];
    for (std::size_t w = 0; w < Digest::WordCount; ++w) h[w] = LaneWord(i, w);
    Digest::Compress(h, lane.next, lane.blocksLeft);
    if (lane.tailBlocks > 0) Digest::Compress(h, lane.tail, lane.tailBlocks);
    Answer(lane.message, h);
    lane.busy = false;
    --busy_;
  }

  void DigestAlone(std::size_t m) {
    const MessageRef& message = messages_[m];
    Word h[Digest::WordCount];
    Digest::Init(h);
    const std::size_t wholeBlocks = message.size / 64;
    const std::size_t rest = message.size % 64;
    if (wholeBlocks > 0) Digest::Compress(h, message.data, wholeBlocks);
    unsigned char tail[128];
    if (rest > 0) std::memcpy(tail, message.data + 64 * wholeBlocks, rest);
    Digest::Compress(h, tail, PadTail<Digest::order>(tail, rest, message.size));
    Answer(m, h);
  }

  void Answer(std::size_t m, const Word* h) {
    unsigned char* const digest = digests_ + m * DigestSize;
    for (std::size_t w = 0; w < Digest::WordCount; ++w) {
      if constexpr (Digest::order == LengthOrder::BigEndian) {
        StoreBigEndian32(digest + 4 * w, h[w]);
      } else {
        StoreLittleEndian32(digest + 4 * w, h[w]);
      }
    }
  }

  const MessageRef* messages_;
  std::size_t count_;
  unsigned char* digests_;
  LanePath path_;
  std::size_t next_ = 0;  // the first message not yet started
  std::size_t busy_ = 0;
  Lane lanes_[MaxLaneCount];
  // Idle lanes compute on these words too: they start defined.
  Word laneState_[Digest::WordCount * MaxLaneCount] = {};
};

template <typename Digest>
void DigestMany(const MessageRef* messages, std::size_t count, unsigned char* digests,
                const LanePath& path) {
  LaneSchedule<Digest>(messages, count, digests, path).Run();
}

}  // namespace varnock
