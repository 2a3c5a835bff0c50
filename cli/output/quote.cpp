#include "cli/output/quote.h"

#include "cli/system/platform.h"
#include "cli/system/utf8.h"

namespace varnock::cli {

namespace {

bool IsPlain(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c == '\\') return PathSeparator == '\\';  // a Windows path is shown as typed
  return std::string_view("-_./:,+=@%").find(static_cast<char>(c)) != std::string_view::npos;
}

// The length of the UTF-8 sequence at text[at] that encodes a printable
// character (none of the C1 controls), or 0 when the bytes there are not one.
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
  std::uint32_t code = 0;
  const std::size_t length = Utf8Sequence(text, at, code);
  if (length == 0 || code < 0xA0) return 0;  // not UTF-8, or a C1 control
  if (code == 0x2028 || code == 0x2029 || (code >= 0x202A && code <= 0x202E) ||
      (code >= 0x2066 && code <= 0x2069)) {
    return 0;  // line separators and direction overrides, which disguise text
  }
  return length;
}

// A byte that cannot stand in quotes, as $'\n' or $'\ooo'.
std::string Escape(unsigned char c) {
  switch (c) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: break;
  }
  const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                        static_cast<char>('0' + (c & 7))};
  return std::string(octal, sizeof octal);
}

}  // namespace

std::string Quoted(std::string_view name) {
  bool plain = !name.empty();
  for (std::size_t i = 0; i < name.size() && plain; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80) {
      const std::size_t length = PrintableSequence(name, i);
      plain = length > 0;
      i += length > 0 ? length - 1 : 0;
    } else {
      plain = IsPlain(c);
    }
  }
  if (plain) return std::string(name);

  // Printable runs in single quotes; a quote as \'; the rest as $'...'.
  std::string out;
  bool inQuotes = false;
  const auto quotes = [&](bool wanted) {
    if (wanted != inQuotes) out += '\'';
    inQuotes = wanted;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    std::size_t length = 1;
    bool printable = c >= 0x20 && c < 0x7F;
    if (c >= 0x80) {
      length = PrintableSequence(name, i);
      printable = length > 0;
      length = length > 0 ? length : 1;
    }
    if (c == '\'') {
      quotes(false);
      out += "\\'";
    } else if (printable) {
      quotes(true);
      out.append(name.substr(i, length));
    } else {
      quotes(false);
      out += "$'" + Escape(c) + "'";
    }
    i += length - 1;
  }
  quotes(false);
  return out.empty() ? "''" : out;
}

std::string QuotedWord(std::string_view word) {
  const std::string quoted = Quoted(word);
  return quoted == word ? "'" + quoted + "'" : quoted;
}

}  // namespace varnock::cli
