// SHA-224, SHA-384, SHA-512, SHA-512/224, SHA-512/256 and SHA-3 against the
// example digests their standards publish, on every processor path; SHA-512's
// vector paths, which take the blocks in groups, against the portable code
// for every count of blocks around a group. Python's answers for every length
// and every split are in whole_input_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cpu_paths.h"
#include "digest/sha512.h"
#include "stream/whole_input.h"

using namespace varnock;

namespace {

const std::string Abc = "abc";
// 448 and 896 bits: the two-block examples of 64- and 128-byte blocks.
const std::string Message448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
const std::string Message896 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmno"
    "pqrsmnopqrstnopqrstu";
const std::string MillionA(1000000, 'a');
// 1600 bits of 0xA3: longer than every rate of SHA-3.
const std::string Message1600(200, '\xA3');

struct Example {
  HashAlgorithm algorithm;
  const std::string& message;
  const char* digest;
};

const Example PublishedExamples[] = {
    // RFC 3874, section 3: "abc", the 448-bit message and one million 'a'.
    {HashAlgorithm::Sha224, Abc, "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
    {HashAlgorithm::Sha224, Message448, "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525"},
    {HashAlgorithm::Sha224, MillionA, "20794655980c91d8bbb4c1ea97618a4bf03f42581948b2ee4ee7ad67"},

    // FIPS 180-2, appendices C and D: "abc", the 896-bit message, one million 'a'.
    {HashAlgorithm::Sha384, Abc,
     "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
    {HashAlgorithm::Sha384, Message896,
     "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
    {HashAlgorithm::Sha384, MillionA,
     "9d0e1809716474cb086e834e310a4a1ced149e9c00f248527972cec5704c2a5b07b8b3dc38ecc4ebae97ddd87f3d8985"},
    {HashAlgorithm::Sha512, Abc,
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
     "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
    {HashAlgorithm::Sha512, Message896,
     "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018"
     "501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
    {HashAlgorithm::Sha512, MillionA,
     "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973eb"
     "de0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"},

    // NIST's examples for FIPS 180-4 (SHA512_224.pdf, SHA512_256.pdf): "abc"
    // and the 896-bit message.
    {HashAlgorithm::Sha512t224, Abc, "4634270f707b6a54daae7530460842e20e37ed265ceee9a43e8924aa"},
    {HashAlgorithm::Sha512t224, Message896,
     "23fec5bb94d60b23308192640b0c453335d664734fe40e7268674af9"},
    {HashAlgorithm::Sha512t256, Abc,
     "53048e2681941ef99b2e29b76b4c7dabe4c2d0c634fc6d46e0e2f13107e7af23"},
    {HashAlgorithm::Sha512t256, Message896,
     "3928e184fb8690f840da3988121d31be65cb9d3ef83ee6146feac861e19b563a"},

    // NIST's examples for FIPS 202 (SHA3-224_Msg0.pdf, SHA3-224_1600.pdf and
    // so on): the empty message and 1600 bits of 0xA3. NIST gives no "abc"
    // for SHA-3; those rows are Python's hashlib's answers.
    {HashAlgorithm::Sha3_224, "", "6b4e03423667dbb73b6e15454f0eb1abd4597f9a1b078e3f5b5a6bc7"},
    {HashAlgorithm::Sha3_224, Abc, "e642824c3f8cf24ad09234ee7d3c766fc9a3a5168d0c94ad73b46fdf"},
    {HashAlgorithm::Sha3_224, Message1600,
     "9376816aba503f72f96ce7eb65ac095deee3be4bf9bbc2a1cb7e11e0"},
    {HashAlgorithm::Sha3_256, "",
     "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
    {HashAlgorithm::Sha3_256, Abc,
     "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
    {HashAlgorithm::Sha3_256, Message1600,
     "79f38adec5c20307a98ef76e8324afbfd46cfd81b22e3973c65fa1bd9de31787"},
    {HashAlgorithm::Sha3_384, "",
     "0c63a75b845e4f7d01107d852e4c2485c51a50aaaa94fc61995e71bbee983a2ac3713831264adb47fb6bd1e058d5f004"},
    {HashAlgorithm::Sha3_384, Abc,
     "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f539f1edf228376d25"},
    {HashAlgorithm::Sha3_384, Message1600,
     "1881de2ca7e41ef95dc4732b8f5f002b189cc1e42b74168ed1732649ce1dbcdd76197a31fd55ee989f2d7050dd473e8f"},
    {HashAlgorithm::Sha3_512, "",
     "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a6"
     "15b2123af1f5f94c11e3e9402c3ac558f500199d95b6d3e301758586281dcd26"},
    {HashAlgorithm::Sha3_512, Abc,
     "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e"
     "10e116e9192af3c91a7ec57647e3934057340b4cf408d5a56592f8274eec53f0"},
    {HashAlgorithm::Sha3_512, Message1600,
     "e76dfad22084a8b1467fcf2ffa58361bec7628edf5f3fdc0e4805dc48caeeca8"
     "1b7c13c30adf52a3659584739a2df46be589c51ca1a4a8416df6545a1ce8ba00"},
};

std::string HashOf(HashAlgorithm algorithm, const std::string& message) {
  const auto hash = StartHash(InfoOf(algorithm));
  hash->Add(reinterpret_cast<const unsigned char*>(message.data()), message.size());
  char answer[MaxAnswerSize];
  hash->Finish(answer);
  return answer;
}

}  // namespace

TEST(Sha2Sha3, PublishedExamplesOnEveryCpuPath) {
  OnEveryCpuPath([] {
    for (const Example& example : PublishedExamples) {
      EXPECT_EQ(HashOf(example.algorithm, example.message), example.digest)
          << InfoOf(example.algorithm).name << " of " << example.message.size() << " bytes";
    }
  });
}

// The vector paths expand the schedules of two or four blocks at once, and
// the next group's beside the steps of the last: counts of 0 to 9 blocks end
// at every point of a group, from chaining words that are not the initial
// ones and at an odd address.
TEST(Sha2Sha3, Sha512PathsAgreeWithThePortableCompressionForEveryCountOfBlocks) {
  std::mt19937_64 random(512);
  std::vector<unsigned char> bytes(1 + 9 * 128);
  for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random());
  Sha512Context start;
  for (std::uint64_t& word : start.state) word = random();
  for (std::size_t count = 0; count <= 9; ++count) {
    Sha512Context expected = start;
    {
      OnlyPortableCode portable;
      Sha512Compress(expected, bytes.data() + 1, count);
    }
    OnEveryCpuPath([&] {
      Sha512Context context = start;
      Sha512Compress(context, bytes.data() + 1, count);
      EXPECT_EQ(std::memcmp(context.state, expected.state, sizeof context.state), 0)
          << count << " blocks";
    });
  }
}
