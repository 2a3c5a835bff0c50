// varnock-cli: the window's twenty operations on one text, and the digests
// and checksums of whole files and streams.
#include "cli/program.h"

#include <span>

#include "cli/hash/hash_mode.h"
#include "cli/hash/hash_options.h"
#include "cli/output/exit_status.h"
#include "cli/output/output.h"
#include "cli/output/quote.h"
#include "cli/system/explorer_menus.h"
#include "cli/system/platform.h"
#include "cli/text/operations.h"
#include "cli/text/text_mode.h"
#include "commit.h"
#include "version.h"

namespace varnock::cli {

namespace {

constexpr char Usage[] =
    "usage: varnock-cli [--cut] OPERATION [--] [TEXT]\n"
    "       varnock-cli [--cut] all [--] [TEXT]\n"
    "       varnock-cli hash [OPTION...] [FILE...]\n"
    "       varnock-cli hash -c [OPTION...] [SUMFILE...]\n"
    "       varnock-cli --list | --help | --version\n";

constexpr char Help[] =
    "\n"
    "One text, as the window answers it: OPERATION (a name, id or button label\n"
    "from --list, in any case) runs on TEXT, or without TEXT on standard input\n"
    "(one trailing line ending dropped), and prints the window's answer. TEXT is\n"
    "taken byte for byte, even when it starts with '-'.\n"
    "  --cut          a text longer than the operation's read limit is an\n"
    "                 error; --cut takes its first characters up to the\n"
    "                 limit, as the window does\n"
    "  The window's complaints (\"Please enter something!\", and dec-to-hex's)\n"
    "  go to standard error. A zero byte in the text is an error: the window\n"
    "  cannot hold one; on Windows, so is a character that the ANSI code page\n"
    "  cannot hold (standard input takes exact bytes).\n"
    "  'all' prints 'NAME: REPLY' for each of the twenty operations, control\n"
    "  characters in a reply escaped as \\n, \\r, \\t, \\xHH and a backslash as\n"
    "  \\\\. A line 'NAME! WHY' instead marks an operation that refused the text\n"
    "  or whose read limit it passes.\n"
    "  --list         the operations: id, name, label, read limit, lengths\n"
    "  --register     add 'Check with Varnock' and 'Hash with Varnock' to\n"
    "                 Explorer's menus (this user; Windows only)\n"
    "  --unregister   remove 'Check with Varnock' and 'Hash with Varnock' from\n"
    "                 Explorer's menus (this user; Windows only)\n"
    "  -h, --help     show this help\n"
    "  --version      show the version\n"
    "\n";

constexpr char ExitStatusHelp[] =
    "\n"
    "Exit status: 0 when all went well; 1 when an operation refused its text,\n"
    "a text was too long, a file could not be read or a sum did not match; 2 for\n"
    "a wrong command line.\n";

}  // namespace

int EndRun(int status, const OwnConsole& console) {
  if (!console.isOwn()) return status;
  const char* how = status == ExitSuccess ? "varnock-cli: finished; all went well."
                    : status == ExitUsage ? "varnock-cli: the command line is wrong (see above)."
                                          : "varnock-cli: finished, with failures (see above).";
  WriteError(std::string(how) + " Press a key to close this window.\n");
  console.waitForKey();
  return status;
}

int UsageError(const std::string& what) {
  Complain(what);
  WriteError(std::string(Usage) + "Try 'varnock-cli --help' for more.\n");
  return ExitUsage;
}

bool IsHelp(std::string_view word) {
  return word == "--help" || word == "-h" || (SlashQuestionIsHelp && word == "/?");
}

// --list and --version take nothing after them.
int Alone(const std::vector<std::string_view>& words, int (*run)()) {
  if (words.size() > 1) return UsageError(QuotedWord(words[1]) + " after " + std::string(words[0]));
  return run();
}

int Run(const Arguments& arguments) {
  const std::vector<std::string_view>& words = arguments.words;
  if (words.empty()) return UsageError("no operation");
  const std::string_view first = words[0];
  if (IsHelp(first)) return Print(std::string(Usage) + Help + HashHelp() + ExitStatusHelp);
  if (first == "--version") {
    return Alone(words, [] { return Print("varnock-cli " VARNOCK_VERSION " (commit " VARNOCK_COMMIT ")\n"); });
  }
  if (first == "--list") return Alone(words, [] { return Print(OperationList()); });
  if (first == "--register") return Alone(words, RegisterExplorerMenus);
  if (first == "--unregister") return Alone(words, UnregisterExplorerMenus);
  if (first == "hash") return RunHash(std::span(words).subspan(1));

  // [--cut] [--] OPERATION [--] [TEXT]
  TextRequest request;
  std::size_t at = 0;
  for (bool optionsEnd = false; at < words.size() && !optionsEnd; ++at) {
    if (words[at] == "--cut") {
      request.cut = true;
    } else if (words[at] == "--") {
      optionsEnd = true;
    } else if (words[at].size() > 1 && words[at][0] == '-' && FindOperation(words[at]) == nullptr) {
      return UsageError("unknown option " + QuotedWord(words[at]));
    } else {
      break;
    }
  }
  if (at == words.size()) return UsageError("no operation");
  request.operation = words[at++];
  if (at < words.size() && words[at] == "--") ++at;
  if (words.size() > at + 1) return UsageError("more than one TEXT (quote a text with spaces)");
  if (words.size() == at + 1) {
    request.hasText = true;
    request.text = arguments.inAnsiCodePage(at, request.textExact);
    request.codePage = arguments.codePageName;
  }
  return RunText(request);
}

}  // namespace varnock::cli
