// Sum lines as the tools people check sums with write them.
//
// Written: "DIGEST  NAME" (or "DIGEST *NAME" in binary mode), as coreutils'
// sha256sum writes them, or "TAG (NAME) = DIGEST" as its --tag does. Where
// names are escaped (not on Windows), a name holding a backslash, line
// feed or carriage return is written with \\, \n and \r, and its line
// starts with a backslash.
//
// Read, after any blanks: those; the BSD and OpenSSL forms "MD5 (NAME) = D"
// and "MD5(NAME)= D"; RHash's --bsd lines with tags padded by spaces and
// its tag names (RMD160); one space or a tab between digest and name.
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

// Reads a line, without its line end, in any of the forms above. False
// when it is none: no digest of hexadecimal digits, no name, an unknown
// tag, a broken escape or a zero byte.
bool ParseSumLine(std::string_view line, ParsedSumLine& parsed);

}  // namespace varnock::cli
