// The sums-line parser and writer of 'hash' and 'hash -c', a row per form.
#include <gtest/gtest.h>

#include <string>

#include "cli/hash/sum_lines.h"

using namespace varnock;
using namespace varnock::cli;

namespace {

const std::string Md5 = "900150983cd24fb0d6963f7d28e17f72";
const std::string Sha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// What a line reads as, as the first of its file: "ALGORITHM|DIGEST|NAME",
// the algorithm empty for an untagged line, "\\" before it for an escaped
// line; "improper" for none.
std::string Read(const std::string& line) {
  ParsedSumLine parsed;
  UntaggedForm form = UntaggedForm::Undecided;
  if (!ParseSumLine(line, parsed, form)) return "improper";
  return std::string(parsed.escaped ? "\\" : "") + (parsed.algorithm ? parsed.algorithm->name : "") +
         "|" + parsed.digest + "|" + parsed.name;
}

TEST(SumLines, EveryFormReadsAsItsTool) {
  const struct {
    const char* form;
    std::string line;
    std::string read;
  } cases[] = {
      {"coreutils", Md5 + "  a.txt", "|" + Md5 + "|a.txt"},
      {"coreutils -b", Md5 + " *a.txt", "|" + Md5 + "|a.txt"},
      {"one space", Md5 + " a.txt", "|" + Md5 + "|a.txt"},
      {"a tab", Md5 + "\ta.txt", "|" + Md5 + "|a.txt"},
      {"a tab, then the mode", Md5 + "\t*a.txt", "|" + Md5 + "|a.txt"},
      {"md5 -r, a one-letter name", Md5 + " *", "|" + Md5 + "|*"},
      {"leading blanks", " \t" + Md5 + "  a.txt", "|" + Md5 + "|a.txt"},
      {"a name of spaces", Md5 + "   ", "|" + Md5 + "| "},
      {"upper-case digits", "900150983CD24FB0D6963F7D28E17F72  a", "|900150983CD24FB0D6963F7D28E17F72|a"},
      {"escaped", "\\" + Md5 + "  two\\nlines\\\\x", "\\|" + Md5 + "|two\nlines\\x"},
      {"coreutils --tag", "MD5 (a.txt) = " + Md5, "md5|" + Md5 + "|a.txt"},
      {"OpenSSL", "MD5(a.txt)= " + Md5, "md5|" + Md5 + "|a.txt"},
      {"no space around '='", "MD5 (a.txt)=" + Md5, "md5|" + Md5 + "|a.txt"},
      {"no space at all", "MD5(a.txt)=" + Md5, "md5|" + Md5 + "|a.txt"},
      {"a tab before '='", "MD5 (a.txt)\t= " + Md5, "md5|" + Md5 + "|a.txt"},
      {"OpenSSL 3", "SHA2-256(a.txt)= " + Sha256, "sha256|" + Sha256 + "|a.txt"},
      {"RHash --bsd, padded", "MD5   (a.txt) = " + Md5, "md5|" + Md5 + "|a.txt"},
      {"RHash's tag", "RMD160 (a) = 8eb208f7e05d987a9b044a8e98c6b087f15a0bfc",
       "ripemd160|8eb208f7e05d987a9b044a8e98c6b087f15a0bfc|a"},
      {"a name with brackets", "MD5 (a (1).txt) = " + Md5, "md5|" + Md5 + "|a (1).txt"},
      {"a name like a tag", "MD5 (b) = c) = " + Md5, "md5|" + Md5 + "|b) = c"},
      {"escaped tag line", "\\MD5 (a\\\\b) = " + Md5, "\\md5|" + Md5 + "|a\\b"},
      {"no digest", "  a.txt", "improper"},
      {"no name", Md5, "improper"},
      {"nothing after the space", Md5 + " ", "improper"},
      {"a name of one space", Md5 + "  ", "|" + Md5 + "| "},
      {"not hexadecimal", "900150983cd24fb0d6963f7d28e17fxx  a", "improper"},
      {"an unknown tag", "XYZ (a) = " + Md5, "improper"},
      {"a tag without a digest", "MD5 (a) = ", "improper"},
      {"a broken escape", "\\" + Md5 + "  a\\q", "improper"},
      {"an escape cut short", "\\" + Md5 + "  a\\", "improper"},
      {"a zero byte", Md5 + std::string("  a\0b", 5), "improper"},
      {"nothing", "", "improper"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    EXPECT_EQ(Read(c.line), c.read);
  }
}

TEST(SumLines, WrittenAsCoreutilsWritesThem) {
  const HashAlgorithmInfo& md5 = InfoOf(HashAlgorithm::Md5);
  const struct {
    const char* form;
    SumLineStyle style;
    std::string name;
    std::string line;
  } cases[] = {
      {"plain", {}, "a.txt", Md5 + "  a.txt\n"},
      {"binary", {false, true, true, '\n'}, "a.txt", Md5 + " *a.txt\n"},
      {"tagged", {true, false, true, '\n'}, "a.txt", "MD5 (a.txt) = " + Md5 + "\n"},
      {"escaped", {}, "two\nlines\\x", "\\" + Md5 + "  two\\nlines\\\\x\n"},
      {"escaped, tagged", {true, false, true, '\n'}, "a\rb", "\\MD5 (a\\rb) = " + Md5 + "\n"},
      {"no escapes (-z, Windows)", {false, false, false, '\0'}, "a\nb",
       Md5 + "  a\nb" + std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    EXPECT_EQ(SumLine(md5, Md5, c.name, c.style), c.line);
    // And each line that escapes its name reads back as it was written.
    ParsedSumLine parsed;
    if (c.style.escapes) {
      std::string line = c.line;
      line.pop_back();
      UntaggedForm form = UntaggedForm::Undecided;
      ASSERT_TRUE(ParseSumLine(line, parsed, form));
      EXPECT_EQ(parsed.name, c.name);
    }
  }
}

}  // namespace
