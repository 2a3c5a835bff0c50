#include "stream/whole_input.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"
#include "checksum/crc.h"
#include "digest/blake2.h"
#include "digest/blake3.h"
#include "digest/digest_support.h"
#include "digest/md2.h"
#include "digest/md4_md5.h"
#include "digest/ripemd128_160.h"
#include "digest/ripemd256.h"
#include "digest/sha0_sha1.h"
#include "digest/sha256.h"
#include "digest/sha3.h"
#include "digest/sha512.h"

namespace varnock {

namespace {

// ---- Bytes that wait for a whole block ----------------------------------

// Whole blocks of the input are compressed where they lie; only the bytes
// that do not make a whole block yet are kept, in pending, which also has
// room for the padding of the last one or two blocks. An algorithm that
// marks its last block (Algorithm::MarksLastBlock) has even a whole block
// kept until a byte after it arrives. Init takes the arguments given to
// the constructor.
template <typename Algorithm>
class BlockHash final : public WholeInputHash {
 public:
  template <typename... Arguments>
  explicit BlockHash(Arguments... arguments) {
    Algorithm::Init(state_, arguments...);
  }

  void Add(const unsigned char* data, std::size_t size) override {
    if (size == 0) return;
    length_ += size;
    if (pendingSize_ > 0) {
      const std::size_t taken = std::min(size, BlockSize - pendingSize_);
      std::memcpy(pending_ + pendingSize_, data, taken);
      pendingSize_ += taken;
      data += taken;
      size -= taken;
      if (pendingSize_ < BlockSize || (MarksLastBlock && size == 0)) return;
      Algorithm::Compress(state_, pending_, 1);
      pendingSize_ = 0;
    }
    std::size_t wholeBlocks = size / BlockSize;
    if (MarksLastBlock && wholeBlocks > 0 && size % BlockSize == 0) --wholeBlocks;
    if (wholeBlocks > 0) Algorithm::Compress(state_, data, wholeBlocks);
    pendingSize_ = size - wholeBlocks * BlockSize;
    std::memcpy(pending_, data + wholeBlocks * BlockSize, pendingSize_);
  }

  void Finish(char* answer) override {
    Algorithm::Finish(state_, pending_, pendingSize_, length_, answer);
  }

 private:
  static constexpr std::size_t BlockSize = Algorithm::BlockSize;
  static constexpr bool MarksLastBlock = [] {
    if constexpr (requires { Algorithm::MarksLastBlock; }) return Algorithm::MarksLastBlock;
    return false;
  }();
  typename Algorithm::State state_{};
  unsigned char pending_[2 * BlockSize]{};
  std::size_t pendingSize_ = 0;
  std::uint64_t length_ = 0;
};

// ---- The MD4 family: 64-byte blocks, padded with a 64-bit bit count (PadTail)

std::uint32_t* ChainingWords(std::uint32_t* words) { return words; }
template <typename Context>
std::uint32_t* ChainingWords(Context& context) {
  return context.state;
}

// State is the chaining words themselves or a context holding them as state.
template <typename StateType, std::size_t wordCount, void (*init)(StateType&),
          void (*compress)(StateType&, const unsigned char*, std::size_t), LengthOrder order>
struct MdDigest {
  static constexpr std::size_t BlockSize = 64;
  using State = StateType;

  static void Init(State& state) { init(state); }
  static void Compress(State& state, const unsigned char* blocks, std::size_t count) {
    compress(state, blocks, count);
  }
  static void Finish(State& state, unsigned char* pending, std::size_t pendingSize,
                     std::uint64_t length, char* answer) {
    compress(state, pending, PadTail<order>(pending, pendingSize, length));
    std::uint32_t words[wordCount];
    std::memcpy(words, ChainingWords(state), sizeof words);
    // Little-endian digests print each word byte-reversed, as the window does.
    if constexpr (order == LengthOrder::LittleEndian) {
      for (std::uint32_t& word : words) word = ByteSwap32(word);
    }
    FormatWordsHex(answer, words, static_cast<int>(wordCount));
  }
};

// The digests whose chaining words are a plain array take it by pointer.
template <std::size_t wordCount>
using Words = std::uint32_t[wordCount];

template <std::size_t wordCount, void (*init)(std::uint32_t*)>
void InitWords(Words<wordCount>& words) {
  init(words);
}

template <std::size_t wordCount,
          void (*compress)(std::uint32_t*, const unsigned char*, std::size_t)>
void CompressWords(Words<wordCount>& words, const unsigned char* blocks, std::size_t count) {
  compress(words, blocks, count);
}

template <std::size_t wordCount, void (*init)(std::uint32_t*),
          void (*compress)(std::uint32_t*, const unsigned char*, std::size_t), LengthOrder order>
using ChainingWordsDigest = MdDigest<Words<wordCount>, wordCount, InitWords<wordCount, init>,
                                     CompressWords<wordCount, compress>, order>;

using Md4Algorithm = ChainingWordsDigest<4, Md4Init, Md4Compress, LengthOrder::LittleEndian>;
using Md5Algorithm = ChainingWordsDigest<4, Md5Init, Md5Compress, LengthOrder::LittleEndian>;
using Ripemd128Algorithm =
    ChainingWordsDigest<4, Ripemd128Init, Ripemd128Compress, LengthOrder::LittleEndian>;
using Ripemd160Algorithm =
    ChainingWordsDigest<5, Ripemd160Init, Ripemd160Compress, LengthOrder::LittleEndian>;
using Sha0Algorithm = MdDigest<ShaContext, 5, Sha0Init, Sha0Compress, LengthOrder::BigEndian>;
using Sha1Algorithm = MdDigest<ShaContext, 5, Sha1Init, Sha1Compress, LengthOrder::BigEndian>;
using Sha256Algorithm =
    MdDigest<Sha256Context, 8, Sha256Init, Sha256Compress, LengthOrder::BigEndian>;
using Ripemd256Algorithm =
    MdDigest<Ripemd256Context, 8, Ripemd256Init, Ripemd256Compress, LengthOrder::LittleEndian>;

// SHA-224: SHA-256 from other initial words, seven of its eight words answered.
using Sha224Algorithm =
    MdDigest<Sha256Context, 7, Sha224Init, Sha256Compress, LengthOrder::BigEndian>;

// ---- SHA-512's family: 128-byte blocks, padded with a 128-bit bit count ---

template <void (*init)(Sha512Context&), std::size_t digestBytes>
struct Sha512Digest {
  static constexpr std::size_t BlockSize = 128;
  using State = Sha512Context;

  static void Init(State& context) { init(context); }
  static void Compress(State& context, const unsigned char* blocks, std::size_t count) {
    Sha512Compress(context, blocks, count);
  }
  static void Finish(State& context, unsigned char* pending, std::size_t pendingSize,
                     std::uint64_t length, char* answer) {
    Sha512Compress(context, pending,
                   PadTail<LengthOrder::BigEndian, 128, 16>(pending, pendingSize, length));
    unsigned char digest[64];
    for (std::size_t i = 0; i < 8; ++i) StoreBigEndian64(digest + 8 * i, context.state[i]);
    FormatBytesHex(answer, digest, digestBytes);
  }
};

using Sha384Algorithm = Sha512Digest<Sha384Init, 48>;
using Sha512Algorithm = Sha512Digest<Sha512Init, 64>;
using Sha512t224Algorithm = Sha512Digest<Sha512t224Init, 28>;
using Sha512t256Algorithm = Sha512Digest<Sha512t256Init, 32>;

// ---- SHA-3: the sponge, whose blocks are the rate -------------------------

template <std::size_t digestBytes>
struct Sha3Digest {
  // The rate: the 200 bytes of the state less twice the digest.
  static constexpr std::size_t BlockSize = 200 - 2 * digestBytes;
  using State = Sha3Context;

  static void Init(State& context) { Sha3Init(context); }
  static void Compress(State& context, const unsigned char* blocks, std::size_t count) {
    Sha3Absorb(context, blocks, count, BlockSize);
  }
  // SHA-3's suffix bits 0 1 and the padding 1 0...0 1, first bit lowest:
  // 0x06, zero bytes, and 0x80 in the block's last byte (0x86 when it is
  // the only byte left).
  static void Finish(State& context, unsigned char* pending, std::size_t pendingSize,
                     std::uint64_t, char* answer) {
    std::memset(pending + pendingSize, 0, BlockSize - pendingSize);
    pending[pendingSize] = 0x06;
    pending[BlockSize - 1] |= 0x80;
    Sha3Absorb(context, pending, 1, BlockSize);
    unsigned char digest[digestBytes];
    Sha3Squeeze(context, digest, digestBytes);
    FormatBytesHex(answer, digest, digestBytes);
  }
};

using Sha3_224Algorithm = Sha3Digest<28>;
using Sha3_256Algorithm = Sha3Digest<32>;
using Sha3_384Algorithm = Sha3Digest<48>;
using Sha3_512Algorithm = Sha3Digest<64>;

// ---- MD2: 16-byte blocks, padded with i bytes of value i, then the checksum

struct Md2Algorithm {
  static constexpr std::size_t BlockSize = 16;
  using State = Md2Context;

  static void Init(State& context) { Md2Init(context); }
  static void Compress(State& context, const unsigned char* blocks, std::size_t count) {
    Md2Compress(context, blocks, count);
  }
  static void Finish(State& context, unsigned char* pending, std::size_t pendingSize,
                     std::uint64_t, char* answer) {
    const std::size_t missing = BlockSize - pendingSize;
    std::memset(pending + pendingSize, static_cast<int>(missing), missing);
    Md2Compress(context, pending, 1);
    Md2Compress(context, context.checksum, 1);
    std::uint32_t words[4];
    for (std::size_t i = 0; i < 4; ++i) words[i] = LoadBigEndian32(context.state + 4 * i);
    FormatWordsHex(answer, words, 4);
  }
};

// ---- BLAKE2: the last block marked, not padded; any digest length -------

template <typename StateType, std::size_t blockSize, void (*init)(StateType&, std::size_t),
          void (*compress)(StateType&, const unsigned char*, std::size_t),
          void (*finish)(StateType&, unsigned char*, std::size_t, unsigned char*)>
struct Blake2Algorithm {
  static constexpr std::size_t BlockSize = blockSize;
  static constexpr bool MarksLastBlock = true;
  using State = StateType;

  static void Init(State& state, std::size_t digestSize) { init(state, digestSize); }
  static void Compress(State& state, const unsigned char* blocks, std::size_t count) {
    compress(state, blocks, count);
  }
  static void Finish(State& state, unsigned char* pending, std::size_t pendingSize,
                     std::uint64_t, char* answer) {
    unsigned char digest[Blake2bMaxDigestSize];
    finish(state, pending, pendingSize, digest);
    FormatBytesHex(answer, digest, state.digestSize);
  }
};

using Blake2bAlgorithm = Blake2Algorithm<Blake2bState, Blake2bBlockSize, Blake2bInit,
                                         Blake2bCompress, Blake2bFinish>;
using Blake2sAlgorithm = Blake2Algorithm<Blake2sState, Blake2sBlockSize, Blake2sInit,
                                         Blake2sCompress, Blake2sFinish>;

// ---- BLAKE3: a tree over 1024-byte chunks ---------------------------------

class Blake3Hash final : public WholeInputHash {
 public:
  void Add(const unsigned char* data, std::size_t size) override { hasher_.Add(data, size); }
  void Finish(char* answer) override {
    unsigned char digest[Blake3DigestSize];
    hasher_.Finish(digest);
    FormatBytesHex(answer, digest, sizeof digest);
  }

 private:
  Blake3Hasher hasher_;
};

// ---- The CRCs -----------------------------------------------------------

template <typename Register, Register (*update)(Register, const unsigned char*, std::size_t),
          Register initial, Register finalXor, int digits>
class CrcHash final : public WholeInputHash {
 public:
  void Add(const unsigned char* data, std::size_t size) override {
    if (size > 0) register_ = update(register_, data, size);
  }
  void Finish(char* answer) override {
    FormatHexUpper(answer, static_cast<Register>(register_ ^ finalXor), digits);
  }

 private:
  Register register_ = initial;
};

using Crc16Hash = CrcHash<std::uint16_t, Crc16Update, 0, 0, 4>;
using Crc32Hash = CrcHash<std::uint32_t, Crc32Update, 0xFFFFFFFFu, 0xFFFFFFFFu, 8>;
using Crc32bHash = CrcHash<std::uint32_t, Crc32bUpdate, 0xFFFFFFFFu, 0xFFFFFFFFu, 8>;

}  // namespace

std::unique_ptr<WholeInputHash> StartHash(const HashAlgorithmInfo& info) {
  switch (info.algorithm) {
    case HashAlgorithm::Md2: return std::make_unique<BlockHash<Md2Algorithm>>();
    case HashAlgorithm::Md4: return std::make_unique<BlockHash<Md4Algorithm>>();
    case HashAlgorithm::Md5: return std::make_unique<BlockHash<Md5Algorithm>>();
    case HashAlgorithm::Sha0: return std::make_unique<BlockHash<Sha0Algorithm>>();
    case HashAlgorithm::Sha1: return std::make_unique<BlockHash<Sha1Algorithm>>();
    case HashAlgorithm::Sha256: return std::make_unique<BlockHash<Sha256Algorithm>>();
    case HashAlgorithm::Ripemd128: return std::make_unique<BlockHash<Ripemd128Algorithm>>();
    case HashAlgorithm::Ripemd160: return std::make_unique<BlockHash<Ripemd160Algorithm>>();
    case HashAlgorithm::Ripemd256: return std::make_unique<BlockHash<Ripemd256Algorithm>>();
    case HashAlgorithm::Crc16: return std::make_unique<Crc16Hash>();
    case HashAlgorithm::Crc32: return std::make_unique<Crc32Hash>();
    case HashAlgorithm::Crc32b: return std::make_unique<Crc32bHash>();
    case HashAlgorithm::Sha224: return std::make_unique<BlockHash<Sha224Algorithm>>();
    case HashAlgorithm::Sha384: return std::make_unique<BlockHash<Sha384Algorithm>>();
    case HashAlgorithm::Sha512: return std::make_unique<BlockHash<Sha512Algorithm>>();
    case HashAlgorithm::Sha512t224: return std::make_unique<BlockHash<Sha512t224Algorithm>>();
    case HashAlgorithm::Sha512t256: return std::make_unique<BlockHash<Sha512t256Algorithm>>();
    case HashAlgorithm::Sha3_224: return std::make_unique<BlockHash<Sha3_224Algorithm>>();
    case HashAlgorithm::Sha3_256: return std::make_unique<BlockHash<Sha3_256Algorithm>>();
    case HashAlgorithm::Sha3_384: return std::make_unique<BlockHash<Sha3_384Algorithm>>();
    case HashAlgorithm::Sha3_512: return std::make_unique<BlockHash<Sha3_512Algorithm>>();
    case HashAlgorithm::Blake2b:
      return std::make_unique<BlockHash<Blake2bAlgorithm>>(info.answerLength / 2);
    case HashAlgorithm::Blake2s:
      return std::make_unique<BlockHash<Blake2sAlgorithm>>(info.answerLength / 2);
    case HashAlgorithm::Blake3: return std::make_unique<Blake3Hash>();
  }
  return nullptr;
}

}  // namespace varnock
