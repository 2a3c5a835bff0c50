// Sum lines as coreutils' sha256sum writes and reads them: "DIGEST  NAME",
// or with a tag "NAME-OF-ALGORITHM (NAME) = DIGEST". Where names are
// escaped (EscapeNames), a file name holding a backslash, line feed or
// carriage return is escaped (\\, \n, \r) and its line then starts with a
// backslash; lines so escaped are read everywhere.
#pragma once

#include <string>
#include <string_view>

#include "stream/whole_input.h"

namespace varnock::cli {

// The name as a line shows it, with the backslash that starts the line when
// the name needed escapes ("" otherwise) in front.
std::string ShownName(std::string_view name);

// One sum line with its line feed.
std::string SumLine(const HashAlgorithmInfo& algorithm, std::string_view answer,
                    std::string_view name, bool tagged);

struct ParsedSumLine {
  const HashAlgorithmInfo* algorithm = nullptr;  // tagged lines only
  std::string digest;
  std::string name;
};

// Reads a line, without its line ending, in either form. False when it is
// neither: no digest of hexadecimal digits, no name, an unknown tag or a
// broken escape.
bool ParseSumLine(std::string_view line, ParsedSumLine& parsed);

}  // namespace varnock::cli
