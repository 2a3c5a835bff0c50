// varnock-cli: the window's twenty operations on one text, and the nine
// digests and three checksums of whole files and streams.
#include "cli/exit_status.h"
#include "cli/hash_mode.h"
#include "cli/operations.h"
#include "cli/output.h"
#include "cli/platform.h"
#include "cli/text_mode.h"
#include "version.h"

namespace varnock::cli {

namespace {

constexpr char Usage[] =
    "usage: varnock-cli [--cut] OPERATION [TEXT]\n"
    "       varnock-cli [--cut] all [TEXT]\n"
    "       varnock-cli hash [-a ALGORITHMS] [--tag] [FILE...]\n"
    "       varnock-cli hash [-a ALGORITHMS] -c [SUMFILE...]\n"
    "       varnock-cli --list | --help | --version\n";

constexpr char Help[] =
    "\n"
    "One text, as the window answers it: OPERATION (a name, id or button label\n"
    "from --list, in any case) runs on TEXT, or without TEXT on standard input\n"
    "(one trailing line ending dropped), and prints the window's answer. TEXT is\n"
    "taken byte for byte, even when it starts with '-'.\n"
    "  A text longer than the operation's read limit is an error; --cut takes\n"
    "  its first characters up to the limit, as the window does. The window's\n"
    "  complaints (\"Please enter something!\", and dec-to-hex's) go to standard\n"
    "  error. A zero byte in the text is an error: the window cannot hold one.\n"
    "  'all' prints 'NAME: REPLY' for each of the twenty operations, control\n"
    "  characters in a reply escaped as \\n, \\r, \\t, \\xHH and a backslash as\n"
    "  \\\\. A line 'NAME! WHY' instead marks an operation that refused the text\n"
    "  or whose read limit it passes.\n"
    "\n"
    "Whole inputs: 'hash' prints the digests or checksums of each FILE, or of\n"
    "standard input for '-' or no FILE, of any length and content.\n"
    "  -a ALGORITHMS  md2 md4 md5 sha0 sha1 sha256 ripemd128 ripemd160\n"
    "                 ripemd256 crc16 crc32 crc32b, several separated by\n"
    "                 commas, or all; sha256 when not given\n"
    "  --tag          'NAME (FILE) = DIGEST' lines, as for several\n"
    "                 algorithms, also for one ('DIGEST  FILE')\n"
    "  -c, --check    check the sums that each SUMFILE lists, in either form;\n"
    "                 a 'DIGEST  FILE' line is checked with the algorithm of -a\n"
    "                 whose digests have its length\n"
    "\n"
    "Exit status: 0 when all went well; 1 when an operation refused its text,\n"
    "a text was too long, a file could not be read or a sum did not match; 2 for\n"
    "a wrong command line.\n";

int Print(const std::string& text) {
  Output output;
  output.Write(text);
  return FinishOutput(output, ExitSuccess);
}

}  // namespace

int UsageError(const std::string& what) {
  Complain(what);
  WriteError(std::string(Usage) + "Try 'varnock-cli --help' for more.\n");
  return ExitUsage;
}

int Run(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.utf8;
  if (words.empty()) return UsageError("no operation");
  const std::string& first = words[0];
  if (first == "--help" || first == "-h") return Print(std::string(Usage) + Help);
  if (first == "--version") return Print("varnock-cli " VARNOCK_VERSION "\n");
  if (first == "--list") return Print(OperationList());
  if (first == "hash") return RunHash({words.begin() + 1, words.end()});

  TextRequest request;
  std::size_t at = 0;
  if (first == "--cut") {
    request.cut = true;
    ++at;
  }
  if (at == words.size()) return UsageError("no operation");
  request.operation = words[at];
  if (words.size() > at + 2) return UsageError("more than one TEXT (quote a text with spaces)");
  if (words.size() == at + 2) {
    request.text = &arguments.ansi[at + 1];
    request.textExact = arguments.ansiExact[at + 1];
    request.codePage = arguments.ansiName;
  }
  if (request.operation.size() > 1 && request.operation[0] == '-' &&
      FindOperation(request.operation) == nullptr) {
    return UsageError("unknown option '" + request.operation + "'");
  }
  return RunText(request);
}

}  // namespace varnock::cli
