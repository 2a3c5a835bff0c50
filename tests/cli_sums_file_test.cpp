// Sums files in every form they come in, read entry by entry: a row per
// form, with what each entry reads as beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cli/hash/sums_file.h"

using namespace varnock::cli;

namespace {

const std::string Md5 = "900150983cd24fb0d6963f7d28e17f72";
const std::string Crc = "352441C2";

// The entries of a file's bytes, read in pieces of at most piece bytes,
// each as "LINE: ALGORITHM|DIGEST|NAME" (the algorithm empty where the line
// names none; "only" after a file's one digest), "LINE: improper" or
// "LINE: too long"; then "signed" for a clear-signed file.
std::vector<std::string> Entries(const std::string& bytes, const std::string& fileName, bool sfv = false,
                                 std::size_t piece = 1 << 20) {
  std::size_t at = 0;
  SumsFileReader reader([&](unsigned char* buffer, std::size_t size, std::string&) -> std::ptrdiff_t {
    const std::size_t taken = std::min({size, piece, bytes.size() - at});
    std::memcpy(buffer, bytes.data() + at, taken);
    at += taken;
    return static_cast<std::ptrdiff_t>(taken);
  }, fileName, '\n', sfv);
  std::vector<std::string> entries;
  SumsFileReader::Entry entry;
  while (reader.Next(entry) == SumsFileReader::Result::Entry) {
    std::string text = std::to_string(entry.line) + ": ";
    switch (entry.kind) {
      case SumsFileReader::Entry::Kind::Sum:
        text += std::string(entry.sum.algorithm ? entry.sum.algorithm->name : "") + "|" + entry.sum.digest +
                "|" + entry.sum.name + (entry.digestOnly ? " only" : "");
        break;
      case SumsFileReader::Entry::Kind::Improper: text += "improper"; break;
      case SumsFileReader::Entry::Kind::TooLong: text += "too long"; break;
    }
    entries.push_back(text);
  }
  if (reader.clearSigned()) entries.emplace_back("signed");
  return entries;
}

std::string Utf16(const std::string& ascii, bool little) {
  std::string units = little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : ascii) {
    units += little ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return units;
}

using Expected = std::vector<std::string>;

TEST(SumsFile, EveryFormAsItsToolWritesIt) {
  const std::string md5Line = Md5 + "  a.txt\n";
  const struct {
    const char* form;
    std::string fileName;
    std::string bytes;
    Expected entries;
  } cases[] = {
      {"coreutils", "SUMS", md5Line + "# a comment\n\n" + Md5 + " *b c\n",
       {"1: |" + Md5 + "|a.txt", "4: |" + Md5 + "|b c"}},
      {"a UTF-8 byte-order mark", "SUMS", "\xEF\xBB\xBF" + md5Line, {"1: |" + Md5 + "|a.txt"}},
      {"UTF-16LE with CR LF", "SUMS", Utf16(Md5 + "  a.txt\r\n" + Md5 + "  b\r\n", true),
       {"1: |" + Md5 + "|a.txt", "2: |" + Md5 + "|b"}},
      {"UTF-16BE", "SUMS", Utf16(md5Line, false), {"1: |" + Md5 + "|a.txt"}},
      {"UTF-16LE, a name beyond ASCII", "SUMS",
       Utf16(Md5 + "  caf", true) + std::string("\xE9\x00", 2) + std::string("\x3D\xD8\x00\xDE", 4) +
           std::string("\n\x00", 2),
       {"1: |" + Md5 + "|caf\xC3\xA9\xF0\x9F\x98\x80"}},
      {"md5 -r: names starting with a space or '*'", "SUMS",
       Md5 + " a.txt\n" + Md5 + "  b\n" + Md5 + " *c\n",
       {"1: |" + Md5 + "|a.txt", "2: |" + Md5 + "| b", "3: |" + Md5 + "|*c"}},
      {"coreutils first: a one-space line is improper", "SUMS", md5Line + Md5 + " b\n",
       {"1: |" + Md5 + "|a.txt", "2: improper"}},
      {"tagged lines leave the form undecided", "SUMS", "MD5 (x) = " + Md5 + "\n" + Md5 + " b\n",
       {"1: md5|" + Md5 + "|x", "2: |" + Md5 + "|b"}},
      {"clear-signed, dash-escaped", "CHECKSUM",
       "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n# CHECKSUM\nMD5 (a.txt) = " + Md5 +
           "\n- " + md5Line + "-----BEGIN PGP SIGNATURE-----\n\niQIzBAEBCAAd\n=abcd\n"
           "-----END PGP SIGNATURE-----\n",
       {"5: md5|" + Md5 + "|a.txt", "6: |" + Md5 + "|a.txt", "signed"}},
      {"clear-signed, lines after the signature", "CHECKSUM",
       "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" + md5Line +
           "-----BEGIN PGP SIGNATURE-----\n\n=abcd\n-----END PGP SIGNATURE-----\n\n" + Md5 + "  b\n",
       {"4: |" + Md5 + "|a.txt", "10: improper", "signed"}},
      {"gpg --print-md", "SUMS",
       "abc.txt: DDAF35A1 93617ABA\n         CC417349 AE204131\nb.txt: 90 01 50  98 3C\n"
       "a long name.bin: \n25745677 95273374\n 5C0E066E\n",
       {"1: |DDAF35A193617ABACC417349AE204131|abc.txt", "3: |9001509"
        "83C|b.txt", "4: |25745677952733745C0E066E|a long name.bin"}},
      {"gpg --print-md, a first name that md5 -r's form would read", "SUMS",
       "cafe menu.bin: DDAF35A1 93617ABA\n               CC417349 AE204131\nb.txt: 90 01 50  98 3C\n",
       {"1: |DDAF35A193617ABACC417349AE204131|cafe menu.bin", "3: |900150983C|b.txt"}},
      {"md5 -r's form, a name that gpg --print-md's would read", "SUMS", Md5 + " log: 2024 01\n",
       {"1: |" + Md5 + "|log: 2024 01"}},
      {"SFV by its name", "files.SFV", "; Generated by a tool\nabc.txt " + Crc + "\ntwo words.bin 648cbb73\nnonsense\n",
       {"2: crc32|" + Crc + "|abc.txt", "3: crc32|648cbb73|two words.bin", "4: improper"}},
      {"SFV when asked for", "-", "abc.txt " + Crc + "\n", {"1: crc32|" + Crc + "|abc.txt"}},
      {"a digest alone", "dir/kubectl.sha256", Md5 + "\n", {"1: |" + Md5 + "|dir/kubectl only"}},
      {"a digest alone, in groups", "x.md5", "90:01:50:98:3C:D2:4F:B0:D6:96:3F:7D:28:E1:7F:72\n",
       {"1: |900150983CD24FB0D6963F7D28E17F72|x only"}},
      {"a digest alone, upper case, CR LF", "k.SHA1", "A9993E364706816ABA3E25717850C26C9CD0D89D\r\n",
       {"1: |A9993E364706816ABA3E25717850C26C9CD0D89D|k only"}},
      {"a digest and more is no digest alone", "x.md5", Md5 + "\n" + md5Line,
       {"1: improper", "2: |" + Md5 + "|a.txt"}},
      {"a digest alone needs a name to stand for", "-", Md5 + "\n", {"1: improper"}},
      {"nonsense", "SUMS", "nonsense\n\nmore: nonsense\n", {"1: improper", "3: improper"}},
      {"a line too long", "SUMS", std::string(LineReader::MaxLineLength + 1, 'a') + "\n" + md5Line,
       {"1: too long", "2: |" + Md5 + "|a.txt"}},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      SCOPED_TRACE(testing::Message() << c.form << ", pieces of " << piece);
      EXPECT_EQ(Entries(c.bytes, c.fileName, c.form == std::string("SFV when asked for"), piece), c.entries);
    }
  }
}

}  // namespace
