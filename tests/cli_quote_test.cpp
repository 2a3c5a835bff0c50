// Names in messages, quoted as coreutils quotes them for a shell, so that
// no name can split a message, forge one or reach the terminal raw.
#include <gtest/gtest.h>

#include <string>

#include "cli/output/quote.h"
#include "cli/system/platform.h"

using namespace varnock::cli;

namespace {

TEST(Quoting, AsCoreutilsQuotesNames) {
  const struct {
    std::string name;
    std::string quoted;
  } cases[] = {
      {"a.txt", "a.txt"},
      {"dir/sub-1_x,y+z=@%:", "dir/sub-1_x,y+z=@%:"},
      {"two words", "'two words'"},
      {"it's", "'it'\\''s'"},
      {"'", "\\'"},
      {"", "''"},
      {"a\nb", "'a'$'\\n''b'"},
      {"\x1b[2J", "$'\\033''[2J'"},
      {"tab\there", "'tab'$'\\t''here'"},
      {"\x7f", "$'\\177'"},
      {"café", "café"},
      {"caf\xe9", "'caf'$'\\351'"},           // not UTF-8
      {"a\xc2\x85z", "'a'$'\\302'$'\\205''z'"},  // U+0085, a C1 control
      {"x\xe2\x80\xaey", "'x'$'\\342'$'\\200'$'\\256''y'"},  // a direction override
      {"*?", "'*?'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Quoted(c.name), c.quoted);
  }
  // A backslash separates folders on Windows, and is shown as typed there.
  EXPECT_EQ(Quoted("a\\b"), PathSeparator == '\\' ? "a\\b" : "'a\\b'");
}

TEST(Quoting, AWordFromTheCommandLineIsAlwaysInQuotes) {
  EXPECT_EQ(QuotedWord("--bogus"), "'--bogus'");
  EXPECT_EQ(QuotedWord("two words"), "'two words'");
  EXPECT_EQ(QuotedWord("a\nb"), "'a'$'\\n''b'");
}

}  // namespace
