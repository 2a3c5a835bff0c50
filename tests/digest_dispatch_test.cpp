// The nine digest commands as the window runs them, through DispatchCommand:
// the read limit (the id minus one), the answer over InputBuffer, the
// refusal of an empty text, and the answers that a run leaves behind for
// the next one to trip over.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/work_areas.h"
#include "core/dispatch.h"
#include "digest_cases.h"
#include "dispatch_helpers.h"

using namespace varnock;

namespace {

// A text without zero bytes whose characters step through 1 to 255, bytes
// above 127 included.
std::string VariedText(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(1 + (i * 97 + 13) % 255);
  return text;
}

std::size_t ReadLimit(const DigestCase& digest) { return digest.id - 1u; }

// Runs the command and checks that the reply is the answer in InputBuffer.
std::string Dispatch(const DigestCase& digest, const std::string& input) {
  const char* reply = DispatchCommand(digest.id, input.c_str());
  EXPECT_EQ(reply, InputBuffer);
  return reply != nullptr ? std::string(reply) : std::string("(no reply)");
}

TEST(DigestDispatch, EmptyInputIsRefused) {
  for (const DigestCase& digest : DigestCases) {
    SCOPED_TRACE(digest.name);
    EXPECT_STREQ(DispatchCommand(digest.id, ""), RefusalText);
  }
}

// One and two blocks either side of 55/56 and 63/64, and the read limit:
// a longer text gives the digest of its first id - 1 characters.
TEST(DigestDispatch, BlockBoundariesAndReadLimit) {
  for (const DigestCase& digest : DigestCases) {
    const std::size_t limit = ReadLimit(digest);
    const std::size_t lengths[] = {1, 55, 56, 63, 64, limit - 1, limit, limit + 1, 150};
    for (std::size_t length : lengths) {
      SCOPED_TRACE(std::string(digest.name) + ", length " + std::to_string(length));
      const std::string text = VariedText(length);
      EXPECT_EQ(Dispatch(digest, text), digest.reference(text.substr(0, limit)));
    }
  }
}

struct CommandAnswer {
  CommandId id;
  std::string input;
  const char* reply;
};

// Known answers at the edges of each command (the published vectors are
// checked on the digests themselves): padding of 1 and of 16 bytes for MD2,
// one and two blocks at 55/56 and 64, leading zeros, the read limit, and a
// longer text that the limit cuts to the same answer.
const CommandAnswer EdgeAnswers[] = {
    {IDC_MD2, Repeat("a", 15), "a1379a1027d0d29af98200799b8d5d8e"},
    {IDC_MD2, Repeat("a", 16), "b437ae50feb09a37c16b4c605cd642da"},
    {IDC_MD2, Repeat("a", 17), "dbf15a5fdfd6f7e9ece27d5e310c58ed"},
    {IDC_MD2, "al", "08ec0cd55c8c3a5d3f39903cb9389fb8"},
    {IDC_MD2, Repeat("a", 100), "0ee8f251cfd5407b7ee13353e0746eb2"},
    {IDC_MD2, Repeat("a", 105), "f02d2fd4cc5afc5aea6daabb106d4d41"},
    {IDC_MD2, Repeat("a", 120), "f02d2fd4cc5afc5aea6daabb106d4d41"},

    {IDC_MD4, Repeat("a", 55), "c889c81dd86c4d2e025778944ea02881"},
    {IDC_MD4, Repeat("a", 56), "d5f9a9e9257077a5f08b0b92f348b0ad"},
    {IDC_MD4, Repeat("a", 64), "52f5076fabd22680234a3fa9f9dc5732"},
    {IDC_MD4, Repeat("a", 106), "343ca55fc783302ef9a0b33757e5ef19"},
    {IDC_MD4, Repeat("a", 120), "343ca55fc783302ef9a0b33757e5ef19"},

    {IDC_MD5, Repeat("a", 55), "ef1772b6dff9a122358552954ad0df65"},
    {IDC_MD5, Repeat("a", 56), "3b0c8ac703f828b04c6c197006d17218"},
    {IDC_MD5, Repeat("a", 64), "014842d480b571495a4a0363793f7367"},
    {IDC_MD5, Repeat("a", 107), "4fc040d354ad9ba5e4f62862109d3e17"},
    {IDC_MD5, Repeat("a", 120), "4fc040d354ad9ba5e4f62862109d3e17"},

    {IDC_SHA0, Repeat("a", 108), "4530c951ccb7dd2712a0b539a61b4794d6cb1d20"},
    {IDC_SHA0, Repeat("a", 120), "4530c951ccb7dd2712a0b539a61b4794d6cb1d20"},

    {IDC_SHA1, Repeat("a", 109), "1b0417cefcba7144a2bce78154312abdb5f6d8bc"},
    {IDC_SHA1, Repeat("a", 120), "1b0417cefcba7144a2bce78154312abdb5f6d8bc"},

    {IDC_SHA256, "a", "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb"},
    {IDC_SHA256, Repeat("a", 110),
     "91c87492c42ba6d401099e0d7c909304e316510dfe4b6e1a801bcc48963e61cb"},
    {IDC_SHA256, Repeat("a", 120),
     "91c87492c42ba6d401099e0d7c909304e316510dfe4b6e1a801bcc48963e61cb"},

    {IDC_RIPEMD256, EightyDigits,
     "06fdcc7a409548aaf91368c06a6275b553e3f099bf0ea4edfd6778df89a890dd"},
};

TEST(DigestDispatch, EdgeAnswers) {
  for (const CommandAnswer& answer : EdgeAnswers) {
    const DigestCase& digest = DigestFor(answer.id);
    SCOPED_TRACE(std::string(digest.name) + " of \"" + answer.input + "\"");
    EXPECT_EQ(Dispatch(digest, answer.input), answer.reply);
  }
}

// Each run leaves its padding, tail blocks and chaining words behind: a
// long text, then a short one, a 60-character one (two tail blocks) and the
// short one again. Every command runs on each text in turn, so SHA-0 and
// SHA-1, or the four users of ElementText, follow one another.
TEST(DigestDispatch, EveryRunStartsAfresh) {
  const std::vector<std::string> inputs = {VariedText(120), "abc", VariedText(60), "abc", "abc"};
  for (const std::string& input : inputs) {
    for (const DigestCase& digest : DigestCases) {
      SCOPED_TRACE(std::string(digest.name) + ", length " + std::to_string(input.size()));
      EXPECT_EQ(Dispatch(digest, input), digest.reference(input.substr(0, ReadLimit(digest))));
    }
  }
}

}  // namespace
