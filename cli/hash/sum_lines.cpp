#include "cli/hash/sum_lines.h"

namespace varnock::cli {

namespace {

bool NeedsEscapes(std::string_view name) {
  return name.find_first_of("\\\n\r") != std::string_view::npos;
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

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsTagCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '/' || c == '_';
}

// The name in the line into parsed, undoing escapes where the line has them.
bool TakeName(std::string_view name, ParsedSumLine& parsed) {
  if (name.empty()) return false;
  if (!parsed.escaped) {
    parsed.name = name;
    return true;
  }
  return Unescape(name, parsed.name);
}

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// "TAG (NAME) = DIGEST", "TAG(NAME)= DIGEST", "TAG   (NAME) = DIGEST",
// "TAG (NAME)=DIGEST": the digest ends the line, and the name ends at the
// ')' before it, so that a name may hold ") = ".
bool ParseTagged(std::string_view line, ParsedSumLine& parsed) {
  std::size_t tagEnd = 0;
  while (tagEnd < line.size() && IsTagCharacter(line[tagEnd])) ++tagEnd;
  std::size_t open = tagEnd;
  while (open < line.size() && line[open] == ' ') ++open;
  if (tagEnd == 0 || open == line.size() || line[open] != '(') return false;

  std::size_t digestStart = line.size();
  while (digestStart > 0 && IsHexDigit(line[digestStart - 1])) --digestStart;
  if (digestStart == line.size()) return false;
  std::string_view head = line.substr(0, digestStart);
  while (!head.empty() && IsBlank(head.back())) head.remove_suffix(1);
  if (head.empty() || head.back() != '=') return false;
  head.remove_suffix(1);
  while (!head.empty() && IsBlank(head.back())) head.remove_suffix(1);
  if (head.size() < open + 2 || head.back() != ')') return false;

  parsed.algorithm = FindHashAlgorithm(line.substr(0, tagEnd));
  if (parsed.algorithm == nullptr) return false;
  parsed.digest = line.substr(digestStart);
  return TakeName(head.substr(open + 1, head.size() - open - 2), parsed);
}

// "DIGEST  NAME" and "DIGEST *NAME" (coreutils' text and binary modes), or
// "DIGEST NAME" (md5 -r's, and BSD's reversed form), with a tab for the
// first space too. A name of the reversed form may start with a space or a
// '*', which coreutils' form would take for its mode: the first untagged
// line decides which form the file is in, as coreutils decides it.
bool ParseUntagged(std::string_view line, ParsedSumLine& parsed, UntaggedForm& form) {
  std::size_t digestEnd = 0;
  while (digestEnd < line.size() && IsHexDigit(line[digestEnd])) ++digestEnd;
  if (digestEnd == 0 || digestEnd == line.size() || !IsBlank(line[digestEnd])) return false;
  std::size_t nameStart = digestEnd + 1;
  if (nameStart == line.size()) return false;
  const bool reversed = line.size() - nameStart == 1 || (line[nameStart] != ' ' && line[nameStart] != '*');
  if (reversed) {
    if (form == UntaggedForm::Coreutils) return false;
    form = UntaggedForm::Reversed;
  } else if (form != UntaggedForm::Reversed) {
    form = UntaggedForm::Coreutils;
    ++nameStart;  // the mode
  }
  parsed.algorithm = nullptr;
  parsed.digest = line.substr(0, digestEnd);
  return TakeName(line.substr(nameStart), parsed);
}

}  // namespace

std::string ShownName(std::string_view name, bool escapes) {
  return escapes && NeedsEscapes(name) ? "\\" + Escaped(name) : std::string(name);
}

std::string SumLine(const HashAlgorithmInfo& algorithm, std::string_view answer,
                    std::string_view name, const SumLineStyle& style) {
  const bool escaped = style.escapes && NeedsEscapes(name);
  std::string line = escaped ? "\\" : "";
  const std::string shown = escaped ? Escaped(name) : std::string(name);
  if (style.tagged) {
    line += std::string(algorithm.tag) + " (" + shown + ") = " + std::string(answer);
  } else {
    line += std::string(answer) + (style.binary ? " *" : "  ") + shown;
  }
  return line + style.end;
}

bool ParseSumLine(std::string_view line, ParsedSumLine& parsed, UntaggedForm& form) {
  if (line.find('\0') != std::string_view::npos) return false;
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  parsed.escaped = !line.empty() && line[0] == '\\';
  if (parsed.escaped) line.remove_prefix(1);
  return ParseTagged(line, parsed) || ParseUntagged(line, parsed, form);
}

bool ParseSfvLine(std::string_view line, ParsedSumLine& parsed) {
  line = TrimmedBlanks(line);
  const std::size_t space = line.find_last_of(" \t");
  if (space == std::string_view::npos || line.find('\0') != std::string_view::npos) return false;
  const std::string_view crc = line.substr(space + 1);
  const std::string_view name = TrimmedBlanks(line.substr(0, space));
  if (crc.size() != 8 || name.empty()) return false;
  for (const char c : crc) {
    if (!IsHexDigit(c)) return false;
  }
  parsed = ParsedSumLine{};
  parsed.algorithm = &InfoOf(HashAlgorithm::Crc32);
  parsed.digest = crc;
  parsed.name = name;
  return true;
}

bool ReadDigestGroups(std::string_view text, bool looseBlanks, std::string& digest) {
  text = TrimmedBlanks(text);
  digest.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsHexDigit(c)) {
      digest += c;
      continue;
    }
    const bool separator = c == ':' || IsBlank(c);
    const bool betweenDigits =
        i > 0 && IsHexDigit(text[i - 1]) && i + 1 < text.size() && IsHexDigit(text[i + 1]);
    if (!separator || (!betweenDigits && !(looseBlanks && IsBlank(c)))) return false;
  }
  return !digest.empty();
}

}  // namespace varnock::cli
