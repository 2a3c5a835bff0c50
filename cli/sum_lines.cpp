#include "cli/sum_lines.h"

#include "cli/platform.h"

namespace varnock::cli {

namespace {

// Not on Windows, where a backslash separates folders and no name holds a
// line ending.
bool NeedsEscapes(std::string_view name) {
  return EscapeNames && name.find_first_of("\\\n\r") != std::string_view::npos;
}

std::string Escaped(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

bool Unescape(std::string_view escaped, std::string& name) {
  name.clear();
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      name += escaped[i];
      continue;
    }
    if (++i == escaped.size()) return false;
    switch (escaped[i]) {
      case '\\': name += '\\'; break;
      case 'n': name += '\n'; break;
      case 'r': name += '\r'; break;
      default: return false;
    }
  }
  return true;
}

bool IsHexDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit) return false;
  }
  return true;
}

// "TAG (NAME) = DIGEST"; the name ends at the last ") = ".
bool ParseTagged(std::string_view line, bool escaped, ParsedSumLine& parsed) {
  const std::size_t open = line.find(" (");
  const std::size_t close = line.rfind(") = ");
  if (open == std::string_view::npos || close == std::string_view::npos || close < open + 2) {
    return false;
  }
  const std::string_view tag = line.substr(0, open);
  const std::string_view name = line.substr(open + 2, close - open - 2);
  const std::string_view digest = line.substr(close + 4);
  parsed.algorithm = FindHashAlgorithm(tag);
  if (parsed.algorithm == nullptr || name.empty() || !IsHexDigits(digest)) return false;
  parsed.digest = digest;
  if (!escaped) {
    parsed.name = name;
    return true;
  }
  return Unescape(name, parsed.name);
}

// "DIGEST  NAME", or "DIGEST *NAME" as binary mode writes it.
bool ParseUntagged(std::string_view line, bool escaped, ParsedSumLine& parsed) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos || space + 2 > line.size()) return false;
  const std::string_view digest = line.substr(0, space);
  const char mode = line[space + 1];
  const std::string_view name = line.substr(space + 2);
  if (!IsHexDigits(digest) || (mode != ' ' && mode != '*') || name.empty()) return false;
  parsed.algorithm = nullptr;
  parsed.digest = digest;
  if (!escaped) {
    parsed.name = name;
    return true;
  }
  return Unescape(name, parsed.name);
}

}  // namespace

std::string ShownName(std::string_view name) {
  return NeedsEscapes(name) ? "\\" + Escaped(name) : std::string(name);
}

std::string SumLine(const HashAlgorithmInfo& algorithm, std::string_view answer,
                    std::string_view name, bool tagged) {
  const bool escaped = NeedsEscapes(name);
  std::string line = escaped ? "\\" : "";
  const std::string shown = escaped ? Escaped(name) : std::string(name);
  if (tagged) {
    line += std::string(algorithm.tag) + " (" + shown + ") = " + std::string(answer);
  } else {
    line += std::string(answer) + "  " + shown;
  }
  return line + "\n";
}

bool ParseSumLine(std::string_view line, ParsedSumLine& parsed) {
  const bool escaped = !line.empty() && line[0] == '\\';
  if (escaped) line.remove_prefix(1);
  return ParseTagged(line, escaped, parsed) || ParseUntagged(line, escaped, parsed);
}

}  // namespace varnock::cli
