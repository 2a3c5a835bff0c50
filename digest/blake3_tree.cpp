// The tree over BLAKE3's chunks: whole subtrees hashed level by level,
// many nodes at a time, and the input in pieces joined on a stack of
// subtree values.
#include <algorithm>
#include <bit>
#include <cstring>

#include "digest/blake3.h"
#include "digest/blake3_compress.h"
#include "digest/digest_support.h"

namespace varnock {

namespace {

// The most chunks whose values are held at once: 4 KiB of values.
constexpr std::size_t BatchChunks = 128;

// Joins the count values at values, a subtree's level, until parts values
// are left, at the start of values.
void JoinLevels(Blake3ChainingValue* values, std::size_t count, std::size_t parts) {
  for (; count > parts; count /= 2) Blake3ParentValues(values, count / 2, values);
}

Blake3ChainingValue Parent(const Blake3ChainingValue& left, const Blake3ChainingValue& right,
                           Word flags) {
  unsigned char block[Blake3BlockSize];
  std::memcpy(block, left.bytes, 32);
  std::memcpy(block + 32, right.bytes, 32);
  Word words[8];
  Blake3Compress(Blake3IV, block, 0, Blake3BlockSize, Blake3Parent | flags, words);
  Blake3ChainingValue value;
  for (std::size_t i = 0; i < 8; ++i) StoreLittleEndian32(value.bytes + 4 * i, words[i]);
  return value;
}

// The largest subtree that starts at chunk number at and has no more than
// most chunks: a power of two that divides at.
std::uint64_t SubtreeAt(std::uint64_t at, std::uint64_t most) {
  std::uint64_t size = std::bit_floor(most);
  while (at % size != 0) size /= 2;
  return size;
}

}  // namespace

namespace {

Blake3ChainingValue SmallSubtreeValue(const unsigned char* data, std::size_t chunkCount,
                                      std::uint64_t firstChunk) {
  Blake3ChainingValue values[BatchChunks];
  Blake3ChunkValues(data, chunkCount, firstChunk, values);
  JoinLevels(values, chunkCount, 1);
  return values[0];
}

}  // namespace

Blake3ChainingValue Blake3SubtreeValue(const unsigned char* data, std::uint64_t chunkCount,
                                       std::uint64_t firstChunk) {
  if (chunkCount <= BatchChunks) {
    return SmallSubtreeValue(data, static_cast<std::size_t>(chunkCount), firstChunk);
  }
  const std::uint64_t half = chunkCount / 2;
  return Parent(Blake3SubtreeValue(data, half, firstChunk),
                Blake3SubtreeValue(data + static_cast<std::size_t>(half) * Blake3ChunkSize, half,
                                   firstChunk + half), 0);
}

// ---- The input in pieces ----------------------------------------------------------

Blake3Hasher::Blake3Hasher() { StartChunk(); }

void Blake3Hasher::StartChunk() {
  std::memcpy(chunkValue_, Blake3IV, sizeof chunkValue_);
  blockSize_ = 0;
  blocksDone_ = 0;
}

std::uint64_t Blake3Hasher::ChunkCount() const {
  return chunkNumber_ + (blocksDone_ * Blake3BlockSize + blockSize_ == Blake3ChunkSize ? 1 : 0);
}

// A block of the chunk in work is compressed only when a byte after it
// arrives: the chunk's last block is marked, and the only chunk's is the root.
void Blake3Hasher::AddToChunk(const unsigned char* data, std::size_t size) {
  while (size > 0) {
    if (blockSize_ == Blake3BlockSize) {
      Blake3Compress(chunkValue_, block_, chunkNumber_, Blake3BlockSize,
                     blocksDone_ == 0 ? Blake3ChunkStart : 0, chunkValue_);
      ++blocksDone_;
      blockSize_ = 0;
    }
    const std::size_t taken = std::min(size, Blake3BlockSize - blockSize_);
    std::memcpy(block_ + blockSize_, data, taken);
    blockSize_ += taken;
    data += taken;
    size -= taken;
  }
}

// The whole chunk in work, known not to be the input's last.
void Blake3Hasher::EndChunk() {
  Word words[8];
  Blake3Compress(chunkValue_, block_, chunkNumber_, Blake3BlockSize,
                 Blake3ChunkEnd | (blocksDone_ == 0 ? Blake3ChunkStart : 0), words);
  Blake3ChainingValue value;
  for (std::size_t i = 0; i < 8; ++i) StoreLittleEndian32(value.bytes + 4 * i, words[i]);
  Push(value, 1);
  StartChunk();
}

// The subtree's value goes on the stack once the subtrees before it have
// been joined as far as the chunks before it allow (one value for each 1
// bit of their count). The new value is not joined yet: only input after
// it shows that it is not the last, whose top node is the root.
void Blake3Hasher::JoinStack() {
  while (stackSize_ > static_cast<std::size_t>(std::popcount(chunkNumber_))) {
    --stackSize_;
    stack_[stackSize_ - 1] = Parent(stack_[stackSize_ - 1], stack_[stackSize_], 0);
  }
}

void Blake3Hasher::Push(const Blake3ChainingValue& value, std::uint64_t chunkCount) {
  JoinStack();
  stack_[stackSize_++] = value;
  chunkNumber_ += chunkCount;
}

// Whole chunks at a chunk boundary, the input's first chunk not alone: the
// values of up to BatchChunks chunks at once, then each subtree among them
// joined to its two halves, so that the stack never holds one value for
// the whole input.
void Blake3Hasher::AddWholeChunks(const unsigned char* data, std::uint64_t count) {
  Blake3ChainingValue values[BatchChunks];
  while (count > 0) {
    // The first batch ends where the next ones are whole subtrees.
    const auto batch = static_cast<std::size_t>(
        std::min<std::uint64_t>(count, BatchChunks - chunkNumber_ % BatchChunks));
    Blake3ChunkValues(data, batch, chunkNumber_, values);
    for (std::size_t at = 0; at < batch;) {
      const auto size = static_cast<std::size_t>(SubtreeAt(chunkNumber_, batch - at));
      if (size == 1) {
        Push(values[at], 1);
      } else {
        JoinLevels(values + at, size, 2);
        Push(values[at], size / 2);
        Push(values[at + 1], size / 2);
      }
      at += size;
    }
    data += batch * Blake3ChunkSize;
    count -= batch;
  }
}

void Blake3Hasher::Add(const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const std::size_t inChunk = blocksDone_ * Blake3BlockSize + blockSize_;
    if (inChunk == Blake3ChunkSize) {
      EndChunk();
    } else if (inChunk > 0) {
      const std::size_t taken = std::min(size, Blake3ChunkSize - inChunk);
      AddToChunk(data, taken);
      data += taken;
      size -= taken;
    } else {
      std::size_t wholeChunks = size / Blake3ChunkSize;
      // The input's first chunk, alone so far, may be the root.
      if (chunkNumber_ == 0 && size == Blake3ChunkSize) wholeChunks = 0;
      if (wholeChunks > 0) AddWholeChunks(data, wholeChunks);
      AddToChunk(data + wholeChunks * Blake3ChunkSize, size - wholeChunks * Blake3ChunkSize);
      size = 0;
    }
  }
}

void Blake3Hasher::AddSubtree(const Blake3ChainingValue& value, std::uint64_t chunkCount) {
  if (blocksDone_ * Blake3BlockSize + blockSize_ == Blake3ChunkSize) EndChunk();
  Push(value, chunkCount);
}

// The root: the chunk in work's last block, if the input is that chunk
// alone; otherwise the top of the tree, the chunk in work (if any) joined
// with the stack's values from the newest to the oldest. The newest value
// on the stack may wait to be joined with the one before it; with a chunk
// after it, it is joined first.
void Blake3Hasher::Finish(unsigned char* digest) {
  Word words[8];
  Blake3ChainingValue right;
  std::size_t below;
  if (blocksDone_ * Blake3BlockSize + blockSize_ > 0 || stackSize_ == 0) {
    std::memset(block_ + blockSize_, 0, Blake3BlockSize - blockSize_);
    const Word flags = Blake3ChunkEnd | (blocksDone_ == 0 ? Blake3ChunkStart : 0);
    if (stackSize_ == 0) {
      Blake3Compress(chunkValue_, block_, chunkNumber_, static_cast<Word>(blockSize_),
                     flags | Blake3Root, words);
      for (std::size_t i = 0; i < 8; ++i) StoreLittleEndian32(digest + 4 * i, words[i]);
      return;
    }
    Blake3Compress(chunkValue_, block_, chunkNumber_, static_cast<Word>(blockSize_), flags, words);
    for (std::size_t i = 0; i < 8; ++i) StoreLittleEndian32(right.bytes + 4 * i, words[i]);
    JoinStack();
    below = stackSize_;
  } else {
    below = stackSize_ - 1;
    right = stack_[below];
  }
  while (below > 0) {
    --below;
    right = Parent(stack_[below], right, below == 0 ? Blake3Root : 0);
  }
  std::memcpy(digest, right.bytes, Blake3DigestSize);
}

}  // namespace varnock
