// The digests of many messages at once (digest/lanes.h) against the same
// digests one message at a time (whole-input hashing), on every processor
// path, for batches whose messages end in every position of a block and
// finish at different times; and against outside answers: Python's hashlib
// and OpenSSL on every prefix of the oracle message, and the RFCs' suites.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cpu_paths.h"
#include "digest/lanes.h"
#include "oracle_vectors.inc"
#include "reference_digests.h"
#include "stream/whole_input.h"

using namespace varnock;

namespace {

struct ManyCase {
  const char* name;
  ManyFunction many;
  std::size_t digestSize;
  HashAlgorithm algorithm;
  // hashlib's or OpenSSL's digests of the oracle message's prefixes; null
  // where they have none, and the loop-based reference answers instead.
  const char* OracleDigestRow::*oracle;
  std::string (*reference)(std::string_view message);
};

const ManyCase ManyCases[] = {
    {"MD2", Md2Many, Md2DigestSize, HashAlgorithm::Md2, nullptr, reference::Md2},
    {"MD4", Md4Many, Md4DigestSize, HashAlgorithm::Md4, &OracleDigestRow::md4, nullptr},
    {"MD5", Md5Many, Md5DigestSize, HashAlgorithm::Md5, &OracleDigestRow::md5, nullptr},
    {"RIPEMD-128", Ripemd128Many, Ripemd128DigestSize, HashAlgorithm::Ripemd128, nullptr,
     reference::Ripemd128},
    {"RIPEMD-160", Ripemd160Many, Ripemd160DigestSize, HashAlgorithm::Ripemd160,
     &OracleDigestRow::ripemd160, nullptr},
    {"SHA-0", Sha0Many, Sha0DigestSize, HashAlgorithm::Sha0, nullptr, reference::Sha0},
    {"SHA-1", Sha1Many, Sha1DigestSize, HashAlgorithm::Sha1, &OracleDigestRow::sha1, nullptr},
    {"SHA-256", Sha256Many, Sha256DigestSize, HashAlgorithm::Sha256, &OracleDigestRow::sha256,
     nullptr},
};

// Where the processor has the SHA extensions, SHA-1's and SHA-256's lanes
// compete with them; these paths also run the lanes of a processor
// without them (the path levels of cpu_paths.h keep them on).
const CpuPath PathsWithoutShaExtensions[] = {
    {"AVX-512 without the SHA extensions", {false, true, true, true, true, true}},
    {"AVX2 without the SHA extensions", {false, true, true, true, false, false}},
};

template <typename Check>
void OnEveryLanePath(Check check) {
  OnEveryCpuPath(check);
  if (!DetectedCpuFeatures().shaExtensions) return;
  for (const CpuPath& path : PathsWithoutShaExtensions) {
    SCOPED_TRACE(path.name);
    LimitedCpuFeatures limited(path.allowed);
    check();
  }
}

// A message in memory of its own that ends where the message ends, so that
// the address sanitizer sees any read beyond it, and starts offset bytes
// into its allocation, so that blocks lie at any address.
struct OwnedMessage {
  std::vector<unsigned char> bytes;
  std::size_t offset = 0;
  MessageRef Ref() const { return {bytes.data() + offset, bytes.size() - offset}; }
  std::string_view Text() const {
    return {reinterpret_cast<const char*>(bytes.data() + offset), bytes.size() - offset};
  }
};

using Batch = std::vector<OwnedMessage>;

Batch MessagesOfLengths(const std::vector<std::size_t>& lengths, std::mt19937& random) {
  Batch batch;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    OwnedMessage message;
    message.offset = i % 7;
    message.bytes.resize(message.offset + lengths[i]);
    for (unsigned char& byte : message.bytes) byte = static_cast<unsigned char>(random());
    batch.push_back(std::move(message));
  }
  return batch;
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    text += Digits[bytes[i] >> 4];
    text += Digits[bytes[i] & 15];
  }
  return text;
}

// The digests of the batch in one call, in hexadecimal. The digests'
// buffer is exactly as long as they are.
std::vector<std::string> ManyAtOnce(const ManyCase& algorithm, const Batch& batch) {
  std::vector<MessageRef> refs;
  for (const OwnedMessage& message : batch) refs.push_back(message.Ref());
  std::vector<unsigned char> digests(algorithm.digestSize * batch.size());
  algorithm.many(refs.data(), refs.size(), digests.data());
  std::vector<std::string> hex;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    hex.push_back(Hex(digests.data() + i * algorithm.digestSize, algorithm.digestSize));
  }
  return hex;
}

std::string OneMessage(HashAlgorithm algorithm, const OwnedMessage& message) {
  const auto hash = StartHash(InfoOf(algorithm));
  const MessageRef ref = message.Ref();
  hash->Add(ref.data, ref.size);
  char answer[MaxAnswerSize];
  hash->Finish(answer);
  return answer;
}

void ExpectSameAsOneByOne(const ManyCase& algorithm, const Batch& batch) {
  const std::vector<std::string> digests = ManyAtOnce(algorithm, batch);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    EXPECT_EQ(digests[i], OneMessage(algorithm.algorithm, batch[i]))
        << "message " << i << " of " << batch.size() << ", " << batch[i].Ref().size << " bytes";
  }
}

// Lengths that end in every interesting position of a 64-byte block (and
// of MD2's 16-byte one): empty, one byte, the last that leaves room for the
// bit count, the first that does not, a block less one, whole blocks, one
// more, and a few KiB.
const std::vector<std::size_t> EdgeLengths = {
    0,   1,   15,  16,  17,  31,  32,   55,   56,   63,   64,   65,   119,  120,
    127, 128, 129, 183, 184, 191, 192,  255,  256,  1000, 4095, 4096, 4097, 8191,
    8192, 8193};

TEST(Lanes, BatchesAgreeWithOneMessageAtATime) {
  std::mt19937 random(20240611);
  for (std::size_t count : {1u, 2u, 7u, 16u, 17u, 33u, 100u}) {
    // Edge lengths and random ones mixed, so that lanes finish at different
    // times and are refilled; one message empty.
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < count; ++i) {
      lengths.push_back(i % 3 == 2 ? random() % 5000
                                   : EdgeLengths[(7 * i + count) % EdgeLengths.size()]);
    }
    if (count > 1) lengths[(count - 1) / 2] = 0;
    const Batch batch = MessagesOfLengths(lengths, random);
    for (const ManyCase& algorithm : ManyCases) {
      SCOPED_TRACE(std::string(algorithm.name) + ", " + std::to_string(count) + " messages");
      OnEveryLanePath([&] { ExpectSameAsOneByOne(algorithm, batch); });
    }
  }
}

// All lanes start and finish together, on short and on long messages.
TEST(Lanes, BatchesOfEqualLengthsAgreeWithOneMessageAtATime) {
  std::mt19937 random(7);
  for (const auto& [count, length] : {std::pair<std::size_t, std::size_t>{16, 4096}, {64, 200},
                                      {33, 64}, {17, 0}}) {
    const Batch batch = MessagesOfLengths(std::vector<std::size_t>(count, length), random);
    for (const ManyCase& algorithm : ManyCases) {
      SCOPED_TRACE(std::string(algorithm.name) + ", " + std::to_string(count) + " x " +
                   std::to_string(length) + " bytes");
      OnEveryLanePath([&] { ExpectSameAsOneByOne(algorithm, batch); });
    }
  }
}

// Every prefix of the oracle message, lengths 0 to 300, in one batch.
TEST(Lanes, PrefixesAgreeWithOutsideDigests) {
  Batch batch;
  for (const OracleDigestRow& row : OracleDigests) {
    OwnedMessage message;
    message.bytes.assign(OracleMessage, OracleMessage + row.length);
    batch.push_back(std::move(message));
  }
  for (const ManyCase& algorithm : ManyCases) {
    SCOPED_TRACE(algorithm.name);
    OnEveryLanePath([&] {
      const std::vector<std::string> digests = ManyAtOnce(algorithm, batch);
      for (std::size_t i = 0; i < batch.size(); ++i) {
        const std::string expected = algorithm.oracle ? OracleDigests[i].*algorithm.oracle
                                                      : algorithm.reference(batch[i].Text());
        EXPECT_EQ(digests[i], expected) << "prefix of " << OracleDigests[i].length << " bytes";
      }
    });
  }
}

// The test suites of RFC 1319 (MD2), RFC 1320 (MD4) and RFC 1321 (MD5),
// each in section A.5, in one batch each.
struct PublishedSuite {
  const char* name;
  ManyFunction many;
  std::size_t digestSize;
  const char* digests[7];
};

const char* const SuiteMessages[7] = {
    "",
    "a",
    "abc",
    "message digest",
    "abcdefghijklmnopqrstuvwxyz",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
};

const PublishedSuite PublishedSuites[] = {
    {"MD2 (RFC 1319)", Md2Many, Md2DigestSize,
     {"8350e5a3e24c153df2275c9f80692773", "32ec01ec4a6dac72c0ab96fb34c0b5d1",
      "da853b0d3f88d99b30283a69e6ded6bb", "ab4f496bfb2a530b219ff33031fe06b0",
      "4e8ddff3650292ab5a4108c3aa47940b", "da33def2a42df13975352846c30338cd",
      "d5976f79d83d3a0dc9806c3c66f3efd8"}},
    {"MD4 (RFC 1320)", Md4Many, Md4DigestSize,
     {"31d6cfe0d16ae931b73c59d7e0c089c0", "bde52cb31de33e46245e05fbdbd6fb24",
      "a448017aaf21d8525fc10ae87aa6729d", "d9130a8164549fe818874806e1c7014b",
      "d79e1c308aa5bbcdeea8ed63df412da9", "043f8582f241db351ce627e153e7f0e4",
      "e33b4ddc9c38f2199c3e7b164fcc0536"}},
    {"MD5 (RFC 1321)", Md5Many, Md5DigestSize,
     {"d41d8cd98f00b204e9800998ecf8427e", "0cc175b9c0f1b6a831c399e269772661",
      "900150983cd24fb0d6963f7d28e17f72", "f96b697d7cb7938d525a2f31aaf161d0",
      "c3fcd3d76192e4007dfb496cca67e13b", "d174ab98d277d9f5a5611c2c9f419d9f",
      "57edf4a22be3c955ac49da2e2107b67a"}},
};

TEST(Lanes, PublishedSuites) {
  for (const PublishedSuite& suite : PublishedSuites) {
    SCOPED_TRACE(suite.name);
    OnEveryLanePath([&] {
      MessageRef refs[7];
      for (std::size_t i = 0; i < 7; ++i) {
        const std::string_view text = SuiteMessages[i];
        refs[i] = {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
      }
      std::vector<unsigned char> digests(7 * suite.digestSize);
      suite.many(refs, 7, digests.data());
      for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(Hex(digests.data() + i * suite.digestSize, suite.digestSize), suite.digests[i])
            << '"' << SuiteMessages[i] << '"';
      }
    });
  }
}

TEST(Lanes, NoMessagesNoDigests) {
  for (const ManyCase& algorithm : ManyCases) algorithm.many(nullptr, 0, nullptr);
}

}  // namespace
