// Whole-input hashing: every algorithm over inputs of any length, fed in
// pieces of any size, against outside answers, the same that the window's
// digests and checksums are held to in their own tests; the names and sums
// files that imply each.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cpu_paths.h"
#include "oracle_vectors.inc"
#include "reference_digests.h"
#include "stream/whole_input.h"

using namespace varnock;

namespace {

std::string_view AsText(const std::vector<unsigned char>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

const unsigned char* AsBytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// The table's algorithms, and BLAKE2b at two of its shorter lengths.
std::vector<const HashAlgorithmInfo*> TestedAlgorithms() {
  std::vector<const HashAlgorithmInfo*> tested;
  for (const HashAlgorithmInfo& info : HashAlgorithms) tested.push_back(&info);
  tested.push_back(Blake2bOfLength(256));
  tested.push_back(Blake2bOfLength(8));
  return tested;
}

// Feeds message in the pieces that cuts mark (offsets, ascending).
std::string HashInPieces(const HashAlgorithmInfo& info, std::string_view message,
                         const std::vector<std::size_t>& cuts = {}) {
  const auto hash = StartHash(info);
  std::size_t start = 0;
  for (std::size_t cut : cuts) {
    hash->Add(AsBytes(message) + start, cut - start);
    start = cut;
  }
  hash->Add(AsBytes(message) + start, message.size() - start);
  char answer[MaxAnswerSize];
  hash->Finish(answer);
  return answer;
}

// What an outside implementation says: Python's hashlib, zlib and crcmod or
// OpenSSL where they have the algorithm, the loop-based reference otherwise.
std::string ExpectedForOracleMessage(const HashAlgorithmInfo& info, std::size_t length) {
  const std::string_view message(reinterpret_cast<const char*>(OracleMessage), length);
  const OracleDigestRow& digests = OracleDigests[length];
  const OracleChecksumRow& checksums = OracleChecksums[length];
  const OracleSha2Sha3Row& sha2Sha3 = OracleSha2Sha3[length];
  const OracleBlakeRow& blakes = OracleBlakes[length];
  switch (info.algorithm) {
    case HashAlgorithm::Md2: return reference::Md2(message);
    case HashAlgorithm::Md4: return digests.md4;
    case HashAlgorithm::Md5: return digests.md5;
    case HashAlgorithm::Sha0: return reference::Sha0(message);
    case HashAlgorithm::Sha1: return digests.sha1;
    case HashAlgorithm::Sha256: return digests.sha256;
    case HashAlgorithm::Ripemd128: return reference::Ripemd128(message);
    case HashAlgorithm::Ripemd160: return digests.ripemd160;
    case HashAlgorithm::Ripemd256: return reference::Ripemd256(message);
    case HashAlgorithm::Crc16: return checksums.crc16;
    case HashAlgorithm::Crc32: return checksums.crc32;
    case HashAlgorithm::Crc32b: return checksums.crc32b;
    case HashAlgorithm::Sha224: return sha2Sha3.sha224;
    case HashAlgorithm::Sha384: return sha2Sha3.sha384;
    case HashAlgorithm::Sha512: return sha2Sha3.sha512;
    case HashAlgorithm::Sha512t224: return sha2Sha3.sha512_224;
    case HashAlgorithm::Sha512t256: return sha2Sha3.sha512_256;
    case HashAlgorithm::Sha3_224: return sha2Sha3.sha3_224;
    case HashAlgorithm::Sha3_256: return sha2Sha3.sha3_256;
    case HashAlgorithm::Sha3_384: return sha2Sha3.sha3_384;
    case HashAlgorithm::Sha3_512: return sha2Sha3.sha3_512;
    case HashAlgorithm::Blake2b:
      return info.answerLength == 128 ? blakes.blake2b
             : info.answerLength == 64 ? blakes.blake2b256
             : info.answerLength == 2  ? blakes.blake2b8
                                       : "no outside answer";
    case HashAlgorithm::Blake2s: return blakes.blake2s;
    case HashAlgorithm::Blake3: return blakes.blake3;
  }
  return {};
}

// The bytes of long_stream in tests/oracle/make_vectors.py.
std::vector<unsigned char> LongStream() {
  std::vector<unsigned char> bytes(LongStreamSize + 8);
  std::uint64_t x = 0x9E3779B97F4A7C15u;
  for (std::size_t i = 0; i < LongStreamSize; i += 8) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    for (int k = 0; k < 8; ++k) bytes[i + static_cast<std::size_t>(k)] =
        static_cast<unsigned char>(x >> (8 * k));
  }
  bytes.resize(LongStreamSize);
  for (std::size_t start = 0; start < LongStreamSize; start += LongStreamZeroEvery) {
    for (std::size_t i = start; i < start + LongStreamZeroRun && i < LongStreamSize; ++i) {
      bytes[i] = 0;
    }
  }
  return bytes;
}

std::string ExpectedForLongStream(const HashAlgorithmInfo& info, std::string_view stream) {
  for (std::span<const OracleAnswer> rows : {std::span<const OracleAnswer>(OracleLongStream),
                                             std::span<const OracleAnswer>(OracleBlakeLongStream)}) {
    for (const OracleAnswer& row : rows) {
      if (info.name == std::string_view(row.algorithm)) return row.answer;
    }
  }
  switch (info.algorithm) {
    case HashAlgorithm::Md2: return reference::Md2(stream);
    case HashAlgorithm::Sha0: return reference::Sha0(stream);
    case HashAlgorithm::Ripemd128: return reference::Ripemd128(stream);
    case HashAlgorithm::Ripemd256: return reference::Ripemd256(stream);
    default: return "no outside answer";
  }
}

}  // namespace

TEST(WholeInput, EveryLengthFrom0To300MatchesOutsideAnswers) {
  OnEveryCpuPath([&] {
    for (const HashAlgorithmInfo* algorithm : TestedAlgorithms()) {
      const HashAlgorithmInfo& info = *algorithm;
      for (std::size_t length = 0; length <= 300; ++length) {
        SCOPED_TRACE(testing::Message() << info.name << ", " << length << " bytes");
        const std::string_view message(reinterpret_cast<const char*>(OracleMessage), length);
        const std::string answer = HashInPieces(info, message);
        EXPECT_EQ(answer, ExpectedForOracleMessage(info, length));
        EXPECT_EQ(answer.size(), info.answerLength);
      }
    }
  });
}

TEST(WholeInput, PiecesSplitAtEveryOffsetGiveTheOneShotAnswer) {
  const std::string_view message(reinterpret_cast<const char*>(OracleMessage), 300);
  std::vector<std::size_t> everyByte;
  for (std::size_t i = 1; i < message.size(); ++i) everyByte.push_back(i);
  for (const HashAlgorithmInfo* info : TestedAlgorithms()) {
    SCOPED_TRACE(info->name);
    const std::string oneShot = HashInPieces(*info, message);
    for (std::size_t cut = 0; cut <= message.size(); ++cut) {
      EXPECT_EQ(HashInPieces(*info, message, {cut}), oneShot) << "cut at " << cut;
    }
    EXPECT_EQ(HashInPieces(*info, message, everyByte), oneShot) << "byte by byte";
  }
}

// A few MiB with runs of zero bytes, in pieces of random sizes up to 200 KiB.
TEST(WholeInput, LongStreamInRandomPiecesMatchesOutsideAnswers) {
  OnEveryCpuPath([&] {
    const std::vector<unsigned char> stream = LongStream();
    std::mt19937 random(7);
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0;;) {
      at += random() % 3 == 0 ? random() % 70 : random() % 200000;
      if (at >= stream.size()) break;
      cuts.push_back(at);
    }
    for (const HashAlgorithmInfo* info : TestedAlgorithms()) {
      SCOPED_TRACE(info->name);
      EXPECT_EQ(HashInPieces(*info, AsText(stream), cuts),
                ExpectedForLongStream(*info, AsText(stream)));
    }
  });
}

TEST(WholeInput, AlgorithmsAreFoundByNameOrTagInAnyCaseWithOrWithoutHyphens) {
  const struct {
    const char* name;
    const char* found;  // empty: none
  } cases[] = {
      {"sha256", "sha256"}, {"SHA-256", "sha256"}, {"RipeMD-160", "ripemd160"},
      {"CRC32B", "crc32b"}, {"crc32", "crc32"},    {"md5", "md5"},
      {"sha", ""},          {"", ""},              {"sha2567", ""},
      {"-", ""},            {"md5 ", ""},
      // BLAKE2b by each dialect's tag (b2sum --tag and BSD, OpenSSL, RHash),
      // and at b2sum's other lengths, which it tags BLAKE2b-256.
      {"BLAKE2b", "blake2b"},         {"BLAKE2B-512", "blake2b"},     {"blake2b512", "blake2b"},
      {"BLAKE2s", "blake2s"},         {"BLAKE2S-256", "blake2s"},     {"blake2s", "blake2s"},
      {"BLAKE3", "blake3"},           {"blake3", "blake3"},
      {"BLAKE2b-256", "blake2b-256"}, {"blake2b_256", "blake2b-256"}, {"blake2b-8", "blake2b-8"},
      {"BLAKE2B-504", "blake2b-504"}, {"blake2b-0", ""},              {"blake2b-12", ""},
      {"blake2b-520", ""},            {"blake2s-128", ""},
      {"b2", ""},                     {"b3", ""},
  };
  for (const auto& c : cases) {
    const HashAlgorithmInfo* info = FindHashAlgorithm(c.name);
    EXPECT_EQ(info == nullptr ? "" : std::string(info->name), c.found) << c.name;
  }
}

TEST(WholeInput, EveryAlgorithmIsFoundByEachOfItsNamesAndTagsInAnyCase) {
  const auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    for (const char* spelling : {info.name, info.tag, info.opensslTag, info.rhashTag}) {
      for (const std::string& text : {std::string(spelling), upper(spelling), lower(spelling)}) {
        const HashAlgorithmInfo* found = FindHashAlgorithm(text);
        EXPECT_EQ(found == nullptr ? "none" : found->name, std::string(info.name)) << text;
      }
    }
  }
}

TEST(WholeInput, SpellingsOfSha2AndSha3FindTheirAlgorithm) {
  const struct {
    const char* name;
    const char* found;  // empty: none
  } cases[] = {
      {"SHA-512", "sha512"},          {"sha2-512", "sha512"},         {"SHA512/256", "sha512-256"},
      {"sha512_224", "sha512-224"},   {"SHA-512/224", "sha512-224"},  {"sha512t256", "sha512-256"},
      {"SHA2-512/224", "sha512-224"}, {"sha3_256", "sha3-256"},       {"SHA-224", "sha224"},
      {"sha3", ""},                   {"sha512-", "sha512"},          {"sha3-255", ""},
      {"keccak-256", ""},             {"sha512t", ""},                {"sha2", ""},
  };
  for (const auto& c : cases) {
    const HashAlgorithmInfo* info = FindHashAlgorithm(c.name);
    EXPECT_EQ(info == nullptr ? "" : std::string(info->name), c.found) << c.name;
  }
}

TEST(WholeInput, SumsFilesImplyTheAlgorithmOfTheirName) {
  const struct {
    const char* fileName;
    const char* implied;  // empty: none
  } cases[] = {
      {"SHA512SUMS", "sha512"},
      {"sha384sums.txt", "sha384"},
      {"x.sha512", "sha512"},
      {"dir/X.SHA3-256", "sha3-256"},
      {"SHA3-512SUMS", "sha3-512"},
      {"SHA224SUMS", "sha224"},
      {"sha512-256sums", "sha512-256"},
      {"release.sha512t224", "sha512-224"},
      {"x.sha512sum", "sha512"},
      {"SHA256SUMS", "sha256"},
      {"SHA3SUMS", ""},
      {"x.sha3", ""},
      {"sha512t2sums", ""},
      {"x.sha512-384", ""},
      {"sha3-256.txt", ""},
  };
  for (const auto& c : cases) {
    const HashAlgorithmInfo* info = AlgorithmOfSumsFile(c.fileName);
    EXPECT_EQ(info == nullptr ? "" : std::string(info->name), c.implied) << c.fileName;
  }
}

TEST(WholeInput, UntaggedAnswersOfSha2LengthsMeanTheUsualAlgorithm) {
  const struct {
    std::size_t digits;
    const char* usual;
  } cases[] = {{56, "sha224"}, {64, "sha256"}, {96, "sha384"}, {128, "sha512"}};
  for (const auto& c : cases) {
    const HashAlgorithmInfo* info = UsualAlgorithmForLength(c.digits);
    EXPECT_EQ(info == nullptr ? "" : std::string(info->name), c.usual) << c.digits;
  }
}
