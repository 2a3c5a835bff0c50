#include "cli/text/text_mode.h"

#include <algorithm>
#include <string_view>

#include "base/ascii_case.h"
#include "cli/output/exit_status.h"
#include "cli/text/operations.h"
#include "cli/output/output.h"
#include "cli/output/quote.h"
#include "cli/program.h"
#include "convert/number_bases.h"
#include "core/command_table.h"
#include "core/dispatch.h"

namespace varnock::cli {

namespace {

// The text to work on, and whether more of it went unread.
struct Text {
  std::string bytes;
  bool longer = false;  // standard input held more than was read
};

// Reads standard input only as far as an operation with this read limit
// needs: the limit, a line ending, and one byte more to tell a longer text.
// Without that byte, one trailing line ending (LF or CR LF) is dropped.
bool ReadStandardInput(std::size_t limit, Text& text) {
  InputStream input;
  std::string why;
  input.Open("-", why);
  const std::size_t wanted = limit + 3;
  text.bytes.resize(wanted);
  std::size_t have = 0;
  while (have < wanted) {
    const std::ptrdiff_t got =
        input.Read(reinterpret_cast<unsigned char*>(text.bytes.data()) + have, wanted - have, why);
    if (got < 0) {
      Complain("standard input: " + why);
      return false;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  text.bytes.resize(have);
  text.longer = have == wanted;
  if (!text.longer && !text.bytes.empty() && text.bytes.back() == '\n') {
    text.bytes.pop_back();
    if (!text.bytes.empty() && text.bytes.back() == '\r') text.bytes.pop_back();
  }
  return true;
}

enum class Outcome { Answer, TooLong, Refused };

struct Result {
  Outcome outcome;
  std::string reply;  // the answer, or the window's complaint
};

bool IsComplaint(const CommandRow& row, const char* reply) {
  if (reply == RefusalText) return true;
  const std::string_view text = reply;
  return row.id == IDC_DEC_TO_HEX && (text == NotNumericText || text == TooBigText);
}

// The window's answer on the text, the first read-limit characters of it
// with cut. The text holds no zero byte.
Result RunOperation(const CommandRow& row, const Text& text, bool cut) {
  const bool tooLong = text.longer || text.bytes.size() > row.readLimit;
  if (tooLong && !cut) return {Outcome::TooLong, {}};
  const std::string used = text.bytes.substr(0, row.readLimit);
  const char* reply = DispatchCommand(row.id, used.c_str());
  return {IsComplaint(row, reply) ? Outcome::Refused : Outcome::Answer, reply};
}

std::string Number(std::size_t n) { return std::to_string(n); }

std::string TooLongWhy(const CommandRow& row, const Text& text) {
  const std::string limit = Number(row.readLimit);
  const std::string length = text.longer ? "longer than " + limit + " characters"
                                         : Number(text.bytes.size()) + " characters long";
  return std::string(row.name) + ": the text is " + length + ", and the operation reads at most " +
         limit + " (--cut takes the first " + limit + ")";
}

std::string RefusedWhy(const CommandRow& row, const Text& text, const std::string& reply) {
  std::string why = std::string(row.name) + ": " + reply;
  if (reply == RefusalText) {
    const std::size_t length = std::min<std::size_t>(text.bytes.size(), row.readLimit);
    why += " (it takes " + Number(row.minLength) + " to " + Number(row.maxLength) +
           " characters, the text has " + Number(length) + ")";
  }
  return why;
}

// Control characters and the backslash written as escapes, so that every
// reply of 'all' stays on its line.
std::string Escaped(std::string_view reply) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : reply) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += Digits[byte >> 4];
          out += Digits[byte & 15];
        } else {
          out += c;
        }
    }
  }
  return out;
}

int RunOne(const CommandRow& row, const Text& text, bool cut) {
  const Result result = RunOperation(row, text, cut);
  if (result.outcome == Outcome::TooLong) {
    Complain(TooLongWhy(row, text));
    return ExitFailure;
  }
  if (result.outcome == Outcome::Refused) {
    Complain(RefusedWhy(row, text, result.reply));
    return ExitFailure;
  }
  Output output;
  output.Write(result.reply);
  output.Write("\n");
  return FinishOutput(output, ExitSuccess);
}

int RunAll(const Text& text, bool cut) {
  Output output;
  int status = ExitSuccess;
  for (const CommandRow& row : CommandTable) {
    if (row.kind != CommandKind::Operation) continue;
    const Result result = RunOperation(row, text, cut);
    output.Write(row.name);
    switch (result.outcome) {
      case Outcome::Answer:
        output.Write(": " + Escaped(result.reply) + "\n");
        break;
      case Outcome::TooLong:
        output.Write("! too long: the operation reads at most " + Number(row.readLimit) +
                     " characters\n");
        status = ExitFailure;
        break;
      case Outcome::Refused:
        output.Write("! refused: " + result.reply + "\n");
        status = ExitFailure;
        break;
    }
  }
  return FinishOutput(output, status);
}

}  // namespace

int RunText(const TextRequest& request) {
  const bool all = SameIgnoringCase(request.operation, "all");
  const CommandRow* row = all ? nullptr : FindOperation(request.operation);
  if (!all && row == nullptr) return UsageError("unknown operation " + QuotedWord(request.operation));

  const std::size_t limit = all ? LongestReadLimit() : row->readLimit;
  Text text;
  if (request.hasText) {
    // A character the code page has no byte for cannot be typed into the
    // window either; a look-alike or '?' in its place would be another text.
    if (!request.textExact) {
      Complain(std::string(all ? "all" : row->name) + ": the text has characters that " +
               request.codePage + " cannot hold (standard input takes exact bytes)");
      return ExitFailure;
    }
    text.bytes = request.text;
  } else if (!ReadStandardInput(limit, text)) {
    return ExitFailure;
  }

  // The window's Input field cannot hold a zero byte; only standard input
  // can bring one. It matters only within what an operation reads: a text
  // too long for every operation (without --cut) is reported as that.
  const bool tooLong = text.longer || text.bytes.size() > limit;
  const std::size_t read = request.cut ? std::min(text.bytes.size(), limit) : tooLong ? 0 : limit;
  const std::size_t zero = std::string_view(text.bytes).substr(0, read).find('\0');
  if (zero != std::string_view::npos) {
    Complain(std::string(all ? "all" : row->name) + ": the text has a zero byte (at offset " +
             Number(zero) + "), which the window cannot hold");
    return ExitFailure;
  }
  return all ? RunAll(text, request.cut) : RunOne(*row, text, request.cut);
}

}  // namespace varnock::cli
