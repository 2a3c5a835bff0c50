// BLAKE2 and BLAKE3 beyond what every algorithm of the whole-input layer is
// held to: the designers' published examples, BLAKE2b's rows for b2sum's
// other lengths and the sums files of both, and BLAKE3's tree at chunk and
// subtree boundaries, through each of its ways in, on every processor path.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cpu_paths.h"
#include "digest/blake3.h"
#include "oracle_vectors.inc"
#include "stream/whole_input.h"

using namespace varnock;

namespace {

const unsigned char* AsBytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Hash(const HashAlgorithmInfo& info, std::string_view message) {
  const auto hash = StartHash(info);
  hash->Add(AsBytes(message), message.size());
  char answer[MaxAnswerSize];
  hash->Finish(answer);
  return answer;
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < size; ++i) {
    hex += Digits[bytes[i] >> 4];
    hex += Digits[bytes[i] & 15];
  }
  return hex;
}

// The bytes i mod 251 of OracleBlake3Pattern.
std::vector<unsigned char> Pattern(std::size_t length) {
  std::vector<unsigned char> bytes(length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(i % 251);
  return bytes;
}

std::string Blake3InPieces(const std::vector<unsigned char>& input,
                           const std::vector<std::size_t>& cuts) {
  Blake3Hasher hasher;
  std::size_t start = 0;
  for (std::size_t cut : cuts) {
    hasher.Add(input.data() + start, cut - start);
    start = cut;
  }
  hasher.Add(input.data() + start, input.size() - start);
  unsigned char digest[Blake3DigestSize];
  hasher.Finish(digest);
  return Hex(digest, sizeof digest);
}

std::string Blake3Expected(std::size_t length) {
  for (const OracleLengthAnswer& row : OracleBlake3Pattern) {
    if (row.length == length) return row.answer;
  }
  return "no outside answer";
}

}  // namespace

// RFC 7693 appendices A and B; BLAKE3's as b3sum gives them (and as the
// BLAKE3 paper's authors publish them).
TEST(Blake, PublishedExamples) {
  const struct {
    HashAlgorithm algorithm;
    const char* message;
    const char* answer;
  } cases[] = {
      {HashAlgorithm::Blake2b, "abc",
       "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d1"
       "7d87c5392aab792dc252d5de4533cc9518d38aa8dbf1925ab92386edd4009923"},
      {HashAlgorithm::Blake2s, "abc",
       "508c5e8c327c14e2e1a72ba34eeb452f37458b209ed63a294d999b4c86675982"},
      {HashAlgorithm::Blake3, "", "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262"},
      {HashAlgorithm::Blake3, "abc",
       "6437b3ac38465133ffb63b75273a8db548c558465d79db03fd359c6cd5bd9d85"},
  };
  OnEveryCpuPath([&] {
    for (const auto& c : cases) {
      EXPECT_EQ(Hash(InfoOf(c.algorithm), c.message), c.answer) << InfoOf(c.algorithm).name;
    }
  });
}

// b2sum -l: every multiple of 8 up to 512 has its row, named as b2sum --tag
// writes it, with its own answer length; the rows are not among the
// distinct algorithms of -a all.
TEST(Blake, Blake2bHasARowForEachLengthOfB2sum) {
  for (unsigned bits = 8; bits < 512; bits += 8) {
    const HashAlgorithmInfo* info = Blake2bOfLength(bits);
    ASSERT_NE(info, nullptr) << bits;
    const std::string tag = "BLAKE2b-" + std::to_string(bits);
    EXPECT_EQ(info->tag, tag);
    EXPECT_EQ(info->name, "blake2b-" + std::to_string(bits));
    EXPECT_EQ(info->answerLength, bits / 4);
    EXPECT_EQ(info->algorithm, HashAlgorithm::Blake2b);
    EXPECT_FALSE(info->usualForLength);
    EXPECT_EQ(FindHashAlgorithm(tag), info);
    for (const HashAlgorithmInfo& distinct : HashAlgorithms) EXPECT_NE(&distinct, info);
  }
  EXPECT_EQ(Blake2bOfLength(512), &InfoOf(HashAlgorithm::Blake2b));
  EXPECT_EQ(Blake2bOfLength(0), &InfoOf(HashAlgorithm::Blake2b));  // b2sum's default
  for (unsigned refused : {4u, 12u, 511u, 520u, 1024u}) EXPECT_EQ(Blake2bOfLength(refused), nullptr);
  // As b2sum -l 256 and -l 8 answer for "abc".
  EXPECT_EQ(Hash(*Blake2bOfLength(256), "abc"),
            "bddd813c634239723171ef3fee98579b94964e3bb1cb3e427262c8c068d52319");
  EXPECT_EQ(Hash(*Blake2bOfLength(8), "abc"), "6b");
}

TEST(Blake, SumsFilesNameTheirAlgorithm) {
  const struct {
    const char* file;
    const char* algorithm;  // empty: none
  } cases[] = {
      {"B2SUMS", "blake2b"},        {"b2sums.txt", "blake2b"},   {"x.b2", "blake2b"},
      {"x.blake2b", "blake2b"},     {"BLAKE2BSUMS", "blake2b"},  {"x.b2sum", "blake2b"},
      {"BLAKE2SSUMS", "blake2s"},   {"x.blake2s", "blake2s"},    {"B3SUMS", "blake3"},
      {"dir/x.b3", "blake3"},       {"blake3sums", "blake3"},    {"x.b3sum", "blake3"},
      {"x.b", ""},                  {"b2", ""},                  {"x.b23", ""},
      {"BSUMS", ""},                {"x.blake", ""},             {"x.blake2", ""},
      {"SHA256SUMS", "sha256"},     {"x.crc32b", "crc32b"},      {"x.crc32", "crc32"},
  };
  for (const auto& c : cases) {
    const HashAlgorithmInfo* info = AlgorithmOfSumsFile(c.file);
    EXPECT_EQ(info == nullptr ? "" : std::string(info->name), c.algorithm) << c.file;
  }
}

// Around each end of a chunk and of subtrees of 2 to 128 chunks, in one
// piece, in pieces of 1 and 1023 bytes and in random pieces.
TEST(Blake3, ChunkAndSubtreeEndsInAnyPiecesOnEveryPath) {
  OnEveryCpuPath([&] {
    std::mt19937 random(11);
    for (const OracleLengthAnswer& row : OracleBlake3Pattern) {
      SCOPED_TRACE(testing::Message() << row.length << " bytes");
      const std::vector<unsigned char> input = Pattern(row.length);
      std::vector<std::size_t> ones, of1023, randomCuts;
      for (std::size_t at = 1; at < input.size() && input.size() <= 40000; ++at) {
        ones.push_back(at);
      }
      for (std::size_t at = 1023; at < input.size(); at += 1023) of1023.push_back(at);
      for (std::size_t at = random() % 5000; at < input.size(); at += random() % 5000) {
        randomCuts.push_back(at);
      }
      EXPECT_EQ(Blake3InPieces(input, {}), row.answer);
      EXPECT_EQ(Blake3InPieces(input, of1023), row.answer);
      EXPECT_EQ(Blake3InPieces(input, randomCuts), row.answer);
      EXPECT_EQ(Blake3InPieces(input, ones), row.answer);
    }
  });
}

// The values of many chunks, and of many parents in place, are those of
// each one alone on the portable code. The chunk numbers cross 2^32, where
// the counter's high word changes in the middle of a vector.
TEST(Blake3, ManyNodesAtOnceAreEachAlone) {
  constexpr std::uint64_t firstChunk = (std::uint64_t{1} << 32) - 19;
  const std::vector<unsigned char> input = Pattern(37 * Blake3ChunkSize);
  std::vector<Blake3ChainingValue> alone(37);
  {
    OnlyPortableCode portable;
    for (std::size_t i = 0; i < alone.size(); ++i) {
      Blake3ChunkValues(input.data() + i * Blake3ChunkSize, 1, firstChunk + i, &alone[i]);
    }
  }
  OnEveryCpuPath([&] {
    for (std::size_t count = 1; count <= 37; ++count) {
      std::vector<Blake3ChainingValue> many(count);
      Blake3ChunkValues(input.data(), count, firstChunk, many.data());
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(Hex(many[i].bytes, 32), Hex(alone[i].bytes, 32)) << count << " chunks, " << i;
      }
      // Parents of the chunks' values, in place: as each pair alone.
      const std::size_t parents = count / 2;
      std::vector<Blake3ChainingValue> expected(parents);
      {
        OnlyPortableCode portable;
        for (std::size_t i = 0; i < parents; ++i) {
          Blake3ParentValues(&many[2 * i], 1, &expected[i]);
        }
      }
      Blake3ParentValues(many.data(), parents, many.data());
      for (std::size_t i = 0; i < parents; ++i) {
        EXPECT_EQ(Hex(many[i].bytes, 32), Hex(expected[i].bytes, 32)) << count << " parents, " << i;
      }
    }
  });
}

// One input hashed as another thread would: runs of whole chunks into
// subtree values, given in order among bytes given with Add.
TEST(Blake3, SubtreesGivenInOrderAmongBytesGiveTheAnswer) {
  const std::vector<unsigned char> input = Pattern(102400);  // 100 chunks
  const std::string expected = Blake3Expected(input.size());
  const struct {
    const char* name;
    std::vector<std::uint64_t> pieces;  // chunks: a power of two is a subtree, 0 the rest
  } plans[] = {
      {"subtrees of 64, 32, 2, 1, then bytes", {64, 32, 2, 1, 0}},
      {"bytes of 1 chunk, then subtrees", {~0ull, 1, 2, 4, 8, 16, 32, 0}},
      {"a subtree of 1 chunk after bytes of 3", {~0ull, ~0ull, ~0ull, 1, 4, 0}},
      {"subtrees of 1 chunk each", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
      {"the last chunk as a subtree", {64, 32, 2, 1, 1}},
  };
  OnEveryCpuPath([&] {
    for (const auto& plan : plans) {
      SCOPED_TRACE(plan.name);
      Blake3Hasher hasher;
      std::size_t at = 0;
      for (std::uint64_t chunks : plan.pieces) {
        if (chunks == ~0ull) {  // one chunk as bytes
          hasher.Add(input.data() + at, Blake3ChunkSize);
          at += Blake3ChunkSize;
        } else if (chunks == 0) {  // the rest as bytes
          hasher.Add(input.data() + at, input.size() - at);
          at = input.size();
        } else {
          ASSERT_EQ(hasher.ChunkCount() * Blake3ChunkSize, at);
          hasher.AddSubtree(Blake3SubtreeValue(input.data() + at, chunks, hasher.ChunkCount()),
                            chunks);
          at += static_cast<std::size_t>(chunks) * Blake3ChunkSize;
        }
      }
      ASSERT_EQ(at, input.size());
      unsigned char digest[Blake3DigestSize];
      hasher.Finish(digest);
      EXPECT_EQ(Hex(digest, sizeof digest), expected);
    }
    // A subtree larger than one batch of values: 512 chunks, then a byte.
    const std::vector<unsigned char> large = Pattern(512 * Blake3ChunkSize + 1);
    Blake3Hasher split;
    split.AddSubtree(Blake3SubtreeValue(large.data(), 512, 0), 512);
    split.Add(large.data() + 512 * Blake3ChunkSize, 1);
    unsigned char digest[Blake3DigestSize];
    split.Finish(digest);
    EXPECT_EQ(Hex(digest, sizeof digest), Blake3Expected(large.size()));
  });
}
