// BLAKE3 (the BLAKE3 paper), unkeyed, with its default 32-byte answer.
//
// The input is cut into 1024-byte chunks, numbered from 0; each chunk is
// hashed on its own into a 32-byte chaining value, and the values are
// joined in pairs by parent nodes into a binary tree whose left subtrees
// always hold a power of two of chunks. Only the root node is hashed
// differently (ROOT flag), so the tree's nodes below it can be hashed in
// any order, and on any thread, once their place in the tree is known.
//
// Three levels of use:
//  - Blake3Hasher: the whole input in pieces of any size, in order. It
//    hashes whole chunks many at a time (Blake3ChunkValues), on the
//    processor's widest path.
//  - Blake3SubtreeValue: a run of whole chunks of a power-of-two count,
//    starting at a chunk number that is a multiple of that count, into the
//    chaining value of its subtree. Such runs can be hashed on other
//    threads and their values given to a Blake3Hasher in input order with
//    AddSubtree, beside the bytes that it is given with Add; see there.
//  - Blake3ChunkValues and Blake3ParentValues: many nodes of one level of
//    the tree at once, which is where the vector paths work.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

inline constexpr std::size_t Blake3BlockSize = 64;
inline constexpr std::size_t Blake3ChunkSize = 1024;
inline constexpr std::size_t Blake3DigestSize = 32;

// What a chunk or a subtree hands up to its parent: eight words, stored
// little-endian, so that two of them side by side are a parent's block.
struct Blake3ChainingValue {
  unsigned char bytes[32];
};
static_assert(sizeof(Blake3ChainingValue) == 32, "values lie side by side as parents' blocks");

// The chaining values of count whole chunks at chunks, chunk numbers
// firstChunk, firstChunk + 1, ...; none of them may be the whole input.
void Blake3ChunkValues(const unsigned char* chunks, std::size_t count, std::uint64_t firstChunk,
                       Blake3ChainingValue* values);

// The chaining values of count parents, parent i of children 2i and
// 2i + 1; none of them may be the root. values may be children: each
// parent is written where its children have been read.
void Blake3ParentValues(const Blake3ChainingValue* children, std::size_t count,
                        Blake3ChainingValue* values);

// The chaining value of the chunkCount whole chunks at data, chunk numbers
// firstChunk onwards: chunkCount is a power of two and firstChunk a
// multiple of it, so the chunks make one subtree. It must not be the whole
// input. Needs no state, so it may run on any thread.
Blake3ChainingValue Blake3SubtreeValue(const unsigned char* data, std::uint64_t chunkCount,
                                       std::uint64_t firstChunk);

class Blake3Hasher {
 public:
  Blake3Hasher();

  // The next size bytes of the input.
  void Add(const unsigned char* data, std::size_t size);

  // Stands for the next chunkCount whole chunks of the input, whose subtree
  // has value (from Blake3SubtreeValue at firstChunk = ChunkCount()). The
  // input so far must end on a chunk (ChunkCount() * 1024 bytes), and
  // ChunkCount() must be a multiple of chunkCount, a power of two. An
  // input that is one subtree and nothing more must be given with Add: its
  // root is that subtree's top node, which its value cannot show.
  void AddSubtree(const Blake3ChainingValue& value, std::uint64_t chunkCount);

  // How many whole chunks the input has so far.
  std::uint64_t ChunkCount() const;

  // Writes the 32 bytes of the answer; the hasher is spent afterwards.
  void Finish(unsigned char* digest);

 private:
  // The chunk in work: its bytes so far, of which the last block (whole
  // or not) waits in block_ until more input shows that it is not the
  // chunk's last.
  std::uint32_t chunkValue_[8];
  unsigned char block_[Blake3BlockSize];
  std::size_t blockSize_ = 0;
  std::size_t blocksDone_ = 0;  // compressed blocks of the chunk in work
  std::uint64_t chunkNumber_ = 0;

  // The values of the subtrees before the chunk in work, largest first,
  // one for each 1 bit of chunkNumber_, and one more that is not joined
  // with its neighbour until more input shows that it is not the last.
  Blake3ChainingValue stack_[65];
  std::size_t stackSize_ = 0;

  void StartChunk();
  void AddToChunk(const unsigned char* data, std::size_t size);
  void EndChunk();
  void JoinStack();
  void AddWholeChunks(const unsigned char* data, std::uint64_t count);
  void Push(const Blake3ChainingValue& value, std::uint64_t chunkCount);
};

}  // namespace varnock
