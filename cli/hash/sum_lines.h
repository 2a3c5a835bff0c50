// Sum lines as the tools people check sums with write them.
//
// Written: "DIGEST  NAME" (or "DIGEST *NAME" in binary mode), as coreutils'
// sha256sum writes them, or "TAG (NAME) = DIGEST" as its --tag does. Where
// names are escaped (not on Windows), a name holding a backslash, line
// feed or carriage return is written with \\, \n and \r, and its line
// starts with a backslash.
//
// Read, after any blanks: those; the BSD and OpenSSL forms "MD5 (NAME) = D"
// and "MD5(NAME)= D", with blanks or none around '='; RHash's --bsd lines
// with tags padded by spaces and its tag names (RMD160); md5 -r's
// "DIGEST NAME" with one space; a tab in place of the first space. And SFV
// files' "NAME CRC32", and digests written in groups ("DDAF35A1 93617ABA",
// "dd:af:35"), as pages and gpg --print-md show them.
#pragma once

#include <string>
#include <string_view>

#include "stream/whole_input.h"

namespace varnock::cli {

struct SumLineStyle {
  bool tagged = false;
  bool binary = false;   // "DIGEST *NAME"
  bool escapes = true;   // names escaped as above
  char end = '\n';       // or a zero byte, for NUL-ended lines
};

// One sum line with its line end.
std::string SumLine(const HashAlgorithmInfo& algorithm, std::string_view answer,
                    std::string_view name, const SumLineStyle& style);

// The name as a report line shows it: escaped, with a backslash in front,
// when it needs escapes and escapes is set.
std::string ShownName(std::string_view name, bool escapes);

struct ParsedSumLine {
  const HashAlgorithmInfo* algorithm = nullptr;  // tagged lines only
  std::string digest;
  std::string name;
  bool escaped = false;  // the line started with a backslash
};

// Which of the two untagged forms a file's lines are in: coreutils'
// "DIGEST  NAME" / "DIGEST *NAME", or the reversed "DIGEST NAME". Its
// first untagged line decides, as coreutils decides it, so that a name
// that starts with a space or '*' is read as it was written.
enum class UntaggedForm { Undecided, Coreutils, Reversed };

// Reads a line, without its line end, in any of the forms above, an
// untagged one in the form of form (deciding it where it is undecided).
// False when it is none: no digest of hexadecimal digits, no name, an
// unknown tag, a broken escape, a zero byte, or the other untagged form.
bool ParseSumLine(std::string_view line, ParsedSumLine& parsed, UntaggedForm& form);

// An SFV line, "NAME CRC32": the CRC is the last word, eight hexadecimal
// digits; the name is all before it.
bool ParseSfvLine(std::string_view line, ParsedSumLine& parsed);

// The hexadecimal digits of a digest written in groups, into digest: the
// groups separated by one space, tab or colon each, or with looseBlanks by
// any blanks (gpg --print-md's double space); blanks around the whole are
// ignored. False for anything else.
bool ReadDigestGroups(std::string_view text, bool looseBlanks, std::string& digest);

}  // namespace varnock::cli
