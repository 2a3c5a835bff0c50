// Known answers of the nine digests through their own entry points: the
// published vectors, the million "a", and every length from 0 to 300 of a
// random message against Python and OpenSSL or, for the four functions
// they lack, against the loop-based reference.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cpu_paths.h"
#include "digest_cases.h"

using namespace varnock;

namespace {

struct KnownAnswer {
  CommandId id;
  std::string_view message;
  const char* digest;
};

// RFC 1319, 1320 and 1321 (appendix A.5 each); FIPS 180 and FIPS 180-1
// (appendices A and B); FIPS 180-2 (appendix B); the RIPEMD-160 page of its
// designers, which lists RIPEMD-128 and RIPEMD-256 as well.
const KnownAnswer PublishedVectors[] = {
    {IDC_MD2, "", "8350e5a3e24c153df2275c9f80692773"},
    {IDC_MD2, "a", "32ec01ec4a6dac72c0ab96fb34c0b5d1"},
    {IDC_MD2, "abc", "da853b0d3f88d99b30283a69e6ded6bb"},
    {IDC_MD2, "message digest", "ab4f496bfb2a530b219ff33031fe06b0"},
    {IDC_MD2, Alphabet, "4e8ddff3650292ab5a4108c3aa47940b"},
    {IDC_MD2, Alphanumeric, "da33def2a42df13975352846c30338cd"},
    {IDC_MD2, EightyDigits, "d5976f79d83d3a0dc9806c3c66f3efd8"},

    {IDC_MD4, "", "31d6cfe0d16ae931b73c59d7e0c089c0"},
    {IDC_MD4, "a", "bde52cb31de33e46245e05fbdbd6fb24"},
    {IDC_MD4, "abc", "a448017aaf21d8525fc10ae87aa6729d"},
    {IDC_MD4, "message digest", "d9130a8164549fe818874806e1c7014b"},
    {IDC_MD4, Alphabet, "d79e1c308aa5bbcdeea8ed63df412da9"},
    {IDC_MD4, Alphanumeric, "043f8582f241db351ce627e153e7f0e4"},
    {IDC_MD4, EightyDigits, "e33b4ddc9c38f2199c3e7b164fcc0536"},

    {IDC_MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
    {IDC_MD5, "a", "0cc175b9c0f1b6a831c399e269772661"},
    {IDC_MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {IDC_MD5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {IDC_MD5, Alphabet, "c3fcd3d76192e4007dfb496cca67e13b"},
    {IDC_MD5, Alphanumeric, "d174ab98d277d9f5a5611c2c9f419d9f"},
    {IDC_MD5, EightyDigits, "57edf4a22be3c955ac49da2e2107b67a"},

    {IDC_SHA0, "abc", "0164b8a914cd2a5e74c4f7ff082c4d97f1edf880"},
    {IDC_SHA0, TwoBlocks, "d2516ee1acfa5baf33dfc1c471e438449ef134c8"},

    {IDC_SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {IDC_SHA1, TwoBlocks, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},

    {IDC_SHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {IDC_SHA256, TwoBlocks, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},

    {IDC_RIPEMD128, "", "cdf26213a150dc3ecb610f18f6b38b46"},
    {IDC_RIPEMD128, "a", "86be7afa339d0fc7cfc785e72f578d33"},
    {IDC_RIPEMD128, "abc", "c14a12199c66e4ba84636b0f69144c77"},
    {IDC_RIPEMD128, "message digest", "9e327b3d6e523062afc1132d7df9d1b8"},
    {IDC_RIPEMD128, Alphabet, "fd2aa607f71dc8f510714922b371834e"},
    {IDC_RIPEMD128, TwoBlocks, "a1aa0689d0fafa2ddc22e88b49133a06"},
    {IDC_RIPEMD128, Alphanumeric, "d1e959eb179c911faea4624c60c5c702"},
    {IDC_RIPEMD128, EightyDigits, "3f45ef194732c2dbb2c4a2c769795fa3"},

    {IDC_RIPEMD160, "", "9c1185a5c5e9fc54612808977ee8f548b2258d31"},
    {IDC_RIPEMD160, "a", "0bdc9d2d256b3ee9daae347be6f4dc835a467ffe"},
    {IDC_RIPEMD160, "abc", "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
    {IDC_RIPEMD160, "message digest", "5d0689ef49d2fae572b881b123a85ffa21595f36"},
    {IDC_RIPEMD160, Alphabet, "f71c27109c692c1b56bbdceb5b9d2865b3708dbc"},
    {IDC_RIPEMD160, TwoBlocks, "12a053384a9c0c88e405a06c27dcf49ada62eb2b"},
    {IDC_RIPEMD160, Alphanumeric, "b0e20b6e3116640286ed3a87a5713079b21f5189"},
    {IDC_RIPEMD160, EightyDigits, "9b752e45573d4b39f4dbd3323cab82bf63326bfb"},

    {IDC_RIPEMD256, "", "02ba4c4e5f8ecd1877fc52d64d30e37a2d9774fb1e5d026380ae0168e3c5522d"},
    {IDC_RIPEMD256, "a", "f9333e45d857f5d90a91bab70a1eba0cfb1be4b0783c9acfcd883a9134692925"},
    {IDC_RIPEMD256, "abc", "afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65"},
    {IDC_RIPEMD256, "message digest",
     "87e971759a1ce47a514d5c914c392c9018c7c46bc14465554afcdf54a5070c0e"},
    {IDC_RIPEMD256, Alphabet, "649d3034751ea216776bf9a18acc81bc7896118a5197968782dd1fd97d8d5133"},
    {IDC_RIPEMD256, TwoBlocks, "3843045583aac6c8c8d9128573e7a9809afb2a0f34ccc36ea9e72f16f6368e3f"},
    {IDC_RIPEMD256, Alphanumeric,
     "5740a408ac16b720b84424ae931cbb1fe363d1d0bf4017f1a89f7ea6de77a0b8"},
    {IDC_RIPEMD256, EightyDigits,
     "06fdcc7a409548aaf91368c06a6275b553e3f099bf0ea4edfd6778df89a890dd"},
};

// One million letters "a", where the standard publishes the answer.
const KnownAnswer MillionA[] = {
    {IDC_SHA0, {}, "3232affa48628a26653b5aaa44541fd90d690603"},
    {IDC_SHA1, {}, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    {IDC_SHA256, {}, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {IDC_RIPEMD128, {}, "4a7f5723f954eba1216c9d8f6320431f"},
    {IDC_RIPEMD160, {}, "52783243c1697bdbe16d37f97f68f08325dc1528"},
    {IDC_RIPEMD256, {}, "ac953744e10e31514c150d4d8d7b677342e33399788296e43ae4850ce4f97978"},
};

// The reference answers too, so that it can stand in for the standard.
TEST(DigestVectors, PublishedVectors) {
  for (const KnownAnswer& vector : PublishedVectors) {
    const DigestCase& digest = DigestFor(vector.id);
    SCOPED_TRACE(std::string(digest.name) + " of \"" + std::string(vector.message) + "\"");
    EXPECT_EQ(RunDigest(digest, vector.message), vector.digest);
    EXPECT_EQ(digest.reference(vector.message), vector.digest);
  }
}

TEST(DigestVectors, MillionA) {
  const std::string million(1000000, 'a');
  for (const KnownAnswer& vector : MillionA) {
    const DigestCase& digest = DigestFor(vector.id);
    SCOPED_TRACE(digest.name);
    EXPECT_EQ(RunDigest(digest, million), vector.digest);
    EXPECT_EQ(digest.reference(million), vector.digest);
  }
}

// Every byte value occurs in the message; each prefix is placed at a
// different offset, so blocks are read at every alignment.
TEST(DigestVectors, EveryLengthFrom0To300) {
  OnEveryCpuPath([&] {
    for (const DigestCase& digest : DigestCases) {
      for (const OracleDigestRow& row : OracleDigests) {
        SCOPED_TRACE(std::string(digest.name) + ", length " + std::to_string(row.length));
        const std::string_view message = OraclePrefix(row.length);
        const std::string expected =
            digest.oracle != nullptr ? row.*digest.oracle : digest.reference(message);
        EXPECT_EQ(RunDigest(digest, message, row.length % 8), expected);
      }
    }
  });
}

// Where an outside implementation exists, the reference must agree with it
// on every length: this checks the reference's tables and framing, which
// RIPEMD-128 and RIPEMD-256 share with RIPEMD-160 and SHA-0 with SHA-1.
TEST(DigestVectors, ReferenceAgreesWithPythonAndOpenSsl) {
  for (const DigestCase& digest : DigestCases) {
    if (digest.oracle == nullptr) continue;
    for (const OracleDigestRow& row : OracleDigests) {
      SCOPED_TRACE(std::string(digest.name) + ", length " + std::to_string(row.length));
      EXPECT_EQ(digest.reference(OraclePrefix(row.length)), row.*digest.oracle);
    }
  }
}

}  // namespace
