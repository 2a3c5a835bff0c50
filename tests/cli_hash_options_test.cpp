// The command line of 'hash', a row per rule.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/hash/hash_options.h"

using namespace varnock;
using namespace varnock::cli;

namespace {

// What words ask for, in short: the options set, the algorithms, the
// threads and the names; or "error: WHAT".
std::string Parsed(const std::vector<std::string_view>& words) {
  HashOptions options;
  std::string error;
  if (!ParseHashOptions(words, options, error)) return "error: " + error;
  std::string text;
  const struct {
    bool set;
    const char* name;
  } flags[] = {{options.check, "c"},     {options.recursive, "r"}, {options.tagged, "tag"},
               {options.binary, "b"},    {options.zero, "z"},      {options.quiet, "quiet"},
               {options.status, "status"}, {options.strict, "strict"}, {options.warn, "w"},
               {options.ignoreMissing, "ignore-missing"}, {options.help, "help"},
               {options.list, "list"}, {options.sfv, "sfv"}, {options.expect, "expect"},
               {options.portable, "portable"}, {options.fromExplorer, "from-explorer"}};
  for (const auto& flag : flags) {
    if (flag.set) text += std::string(flag.name) + " ";
  }
  if (!options.algorithms.empty()) {
    text += "a=";
    for (std::size_t i = 0; i < options.algorithms.size(); ++i) {
      text += (i > 0 ? "," : "") + std::string(options.algorithms[i]->name);
    }
    text += " ";
  }
  if (options.threads != 0) text += "j=" + std::to_string(options.threads) + " ";
  text += "[";
  for (std::size_t i = 0; i < options.names.size(); ++i) {
    text += (i > 0 ? " " : "") + std::string(options.names[i]);
  }
  return text + "]";
}

using Words = std::vector<std::string_view>;

TEST(HashOptions, ARowPerRule) {
  std::string all;
  for (const HashAlgorithmInfo& info : HashAlgorithms) all += std::string(all.empty() ? "" : ",") + info.name;
  // The words are views: their texts live here.
  const std::string sha256Digest = "sha256:" + std::string(64, 'A'), md5Digest(32, 'a');
  const struct {
    Words words;
    std::string parsed;
  } cases[] = {
      {{}, "[-]"},
      {{"a", "-", "b"}, "[a - b]"},
      {{"-a", "md5", "f"}, "a=md5 [f]"},
      {{"-amd5,SHA-1", "f"}, "a=md5,sha1 [f]"},
      {{"--algorithm=md5", "--algorithm", "crc32"}, "a=crc32 [-]"},
      {{"-a", "md5,md5,sha1,md5"}, "a=md5,sha1 [-]"},
      {{"-a", "ALL"}, "a=" + all + " [-]"},
      {{"-cw", "--quiet", "S"}, "c quiet w [S]"},
      {{"-c", "--status", "--strict", "--ignore-missing", "-z"}, "c z status strict ignore-missing [-]"},
      {{"-rz", "-b", "d"}, "r b z [d]"},
      {{"-t", "f"}, "[f]"},
      {{"--tag", "f"}, "tag [f]"},
      {{"-j", "3"}, "j=3 [-]"},
      {{"-j64", "--jobs=1"}, "j=1 [-]"},
      {{"-cj2"}, "c j=2 [-]"},
      {{"-cj2w"}, "error: hash: -j takes a number from 1 to 64, not '2w'"},
      {{"--", "-c", "--tag"}, "[-c --tag]"},
      {{"-h"}, "help []"},
      {{"--help", "--bogus"}, "error: hash: unknown option '--bogus'"},
      {{"f", "--help"}, "help [f]"},
      {{"--list"}, "list []"},
      {{"--list", "f"}, "error: hash: 'f' after --list"},
      {{"-x"}, "error: hash: unknown option '-x'"},
      {{"-cx"}, "error: hash: unknown option '-x' in '-cx'"},
      {{"--jobs"}, "error: hash: option '--jobs' needs a number"},
      {{"-a"}, "error: hash: option '-a' needs ALGORITHMS"},
      {{"-j", "0"}, "error: hash: -j takes a number from 1 to 64, not '0'"},
      {{"-j", "65"}, "error: hash: -j takes a number from 1 to 64, not '65'"},
      {{"-j", "x"}, "error: hash: -j takes a number from 1 to 64, not 'x'"},
      {{"--tag", "-c"}, "error: hash: --tag cannot be used with -c (it writes sums, -c reads them)"},
      {{"-c", "-b"}, "error: hash: -b and -t mean nothing when checking sums"},
      {{"-c", "-t"}, "error: hash: -b and -t mean nothing when checking sums"},
      {{"-c", "-r"}, "error: hash: -r cannot be used with -c (the sums files name the files to check)"},
      {{"--quiet"}, "error: hash: --quiet is for checking sums, with -c"},
      {{"-w"}, "error: hash: --warn is for checking sums, with -c"},
      {{"--tag", "-b"}, "error: hash: --tag and -b cannot be used together"},
      {{"-a", "md5,blake2b", "-l", "256"}, "a=md5,blake2b-256 [-]"},
      {{"-l256", "-ablake2b"}, "a=blake2b-256 [-]"},
      {{"-a", "blake2b", "--length=0"}, "a=blake2b [-]"},
      {{"-a", "blake2b", "-l", "7"}, "error: hash: -l takes BLAKE2b's length in bits, a multiple of 8 up to 512, not '7'"},
      {{"-a", "blake2b", "-l", "520"}, "error: hash: -l takes BLAKE2b's length in bits, a multiple of 8 up to 512, not '520'"},
      {{"-l", "256"}, "error: hash: -l sets the length of blake2b: name it with -a"},
      {{"--sfv", "-a", "md5"}, "error: hash: --sfv files hold crc32 sums only"},
      {{"--sfv", "f"}, "sfv [f]"},
      {{"-c", "--sfv", "S"}, "c sfv [S]"},
      {{"--expect", sha256Digest, "f"}, "expect [f]"},
      {{"--expect=90:01:50:98:3C:D2:4F:B0:D6:96:3F:7D:28:E1:7F:72"}, "expect [-]"},
      {{"--expect", "abc"}, "error: hash: --expect: no algorithm is chosen for 3-digit digests without -a"},
      {{"--expect", "md5:abcd"}, "error: hash: --expect: md5 has 32 digits, not 4"},
      {{"--expect", "xyz"}, "error: hash: --expect takes a digest (hexadecimal digits, in groups or not, 'sha256:' in front or not), not 'xyz'"},
      {{"--expect", md5Digest, "a", "b"}, "error: hash: --expect checks one FILE, not 2"},
      {{"--expect", md5Digest, "-c"}, "error: hash: --expect checks one FILE against its digest: not with -c"},
      {{"--portable", "-r", "d"}, "r portable [d]"},
      {{"-c", "--portable"}, "error: hash: --portable is for writing sums"},
      {{"--from-explorer", "a", "b"}, "error: hash: --from-explorer takes one FILE"},
  };
  for (const auto& c : cases) {
    std::string words;
    for (const std::string_view word : c.words) words += " " + std::string(word);
    SCOPED_TRACE("hash" + words);
    EXPECT_EQ(Parsed(c.words), c.parsed);
  }
}

TEST(HashOptions, UnknownAlgorithmsNameTheKnownOnes) {
  for (const Words& words : {Words{"-a", "sha3"}, Words{"-a", "md5,"}, Words{"-a", ""}}) {
    const std::string parsed = Parsed(words);
    EXPECT_EQ(parsed.rfind("error: hash: ", 0), 0u) << parsed;
    for (const HashAlgorithmInfo& info : HashAlgorithms) {
      EXPECT_NE(parsed.find(info.name), std::string::npos) << parsed;
    }
  }
}

}  // namespace
