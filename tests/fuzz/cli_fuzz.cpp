// libFuzzer target: varnock-cli run whole, over a file system in memory
// (memory_platform.h). The first byte picks what the rest is:
//
//   check        two option bytes, then a sums list for 'hash -c', as a
//                file, as standard input or both, maybe after a first line
//                as long as the line reader keeps or one byte longer, or in
//                a file named by the list's first line (files.sfv, a.sha256,
//                B2SUMS: the forms a name decides), read whole or a few
//                bytes at a time. The exit status must be what the reports
//                say (a FAILED line, a file not read, no sum line, nothing
//                verified, --strict with a line that cannot be checked);
//                the FAILED lines must be as many as the summary counts;
//                every OK must be for a file whose digest the list holds
//                (its hexadecimal digits, however groups, lines and UTF-16
//                spread them); the answers must not depend on how reads
//                split the list; --quiet and --status must only take away
//                what they say; output lines end as -z says, and every
//                message is one line with no control character.
//   round trip   an algorithm choice (any of the table's, all, or three), a
//                form (--tag, -b, -z, -r), whether the sums go to a file
//                named for the algorithm (SHA3-256SUMS, B2SUMS) or to
//                standard input, then a file name: 'hash' of that file (or
//                with -r of the folder it is in), then 'hash -c' of what it
//                wrote, with no -a where the file's name says it, must say
//                OK once for each algorithm.
//   command line arguments separated by 0x01, then after a zero byte what
//                standard input holds: a usage error writes nothing on
//                standard output, no message holds a control character,
//                and a second run gives the same answer.
//   read ahead   a choice of algorithms, helper threads and read sizes,
//                then the bytes of standard input, hashed by the threads
//                that read ahead and share out the algorithms: every answer
//                must be that of all the bytes given to the algorithm at
//                once.
//
// Each property that fails aborts with what it was, as libFuzzer expects.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/engine/hash_input.h"
#include "cli/engine/progress.h"
#include "cli/program.h"
#include "cli/system/platform.h"
#include "memory_platform.h"
#include "stream/whole_input.h"

using namespace varnock;

namespace {

// ---- Running the program ---------------------------------------------------------

struct Answer {
  int status;
  std::string out;
  std::string err;
};

// The files every run starts with: an empty one, names with a space, a line
// feed and a backslash, and a folder "d" with a folder in it.
constexpr struct {
  const char* name;
  std::string_view bytes;
} Files[] = {
    {"a", "abc"},
    {"b", ""},
    {"with space", "hello world\n"},
    {"new\nline", "x"},
    {"back\\slash", "\\"},
    {"d/c", "0123456789"},
    {"d/e/f", "The quick brown fox jumps over the lazy dog"},
};

struct Setting {
  std::vector<std::pair<std::string, std::string>> files;  // besides Files
  std::string input;
  std::size_t readLimit = 0;
};

Answer RunCli(const std::vector<std::string>& words, const Setting& setting) {
  memory::Reset();
  for (const auto& file : Files) memory::AddFile(file.name, file.bytes);
  for (const auto& [name, bytes] : setting.files) memory::AddFile(name, bytes);
  memory::SetStandardInput(setting.input);
  memory::SetReadLimit(setting.readLimit);
  cli::Arguments arguments;
  arguments.words.assign(words.begin(), words.end());
  arguments.inAnsiCodePage = [&words](std::size_t i, bool& exact) {
    exact = true;
    return words[i];
  };
  const int status = cli::Run(arguments);
  return {status, memory::StandardOutput(), memory::StandardError()};
}

[[noreturn]] void Fail(const char* what, const std::vector<std::string>& words, const Answer& answer) {
  std::fprintf(stderr, "%s\nvarnock-cli", what);
  for (const std::string& word : words) std::fprintf(stderr, " [%s]", word.c_str());
  std::fprintf(stderr, "\nstatus %d\n--- standard output:\n%s\n--- standard error:\n%s\n",
               answer.status, answer.out.c_str(), answer.err.c_str());
  std::abort();
}

// ---- Reading the answers ---------------------------------------------------------

// The records of text, each ended by end; false when the last is not.
bool SplitRecords(std::string_view text, char end, std::vector<std::string_view>& records) {
  records.clear();
  while (!text.empty()) {
    const std::size_t at = text.find(end);
    if (at == std::string_view::npos) return false;
    records.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  return true;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

constexpr std::string_view Prefix = "varnock-cli: ";
constexpr std::string_view WarningPrefix = "varnock-cli: WARNING: ";

// Each message is one line, starts with the program's name and holds no
// control character: names in it are quoted.
bool MessagesAreLines(std::string_view err) {
  std::vector<std::string_view> lines;
  if (!SplitRecords(err, '\n', lines)) return false;
  for (const std::string_view line : lines) {
    if (!StartsWith(line, Prefix)) return false;
    for (const char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
  }
  return true;
}

// The sum of N over the summary lines "WARNING: N ... what".
std::size_t SummaryCount(std::string_view err, std::string_view what) {
  std::vector<std::string_view> lines;
  SplitRecords(err, '\n', lines);
  std::size_t total = 0;
  for (const std::string_view line : lines) {
    if (!StartsWith(line, WarningPrefix) || line.find(what) == std::string_view::npos) continue;
    total += std::strtoull(std::string(line.substr(WarningPrefix.size())).c_str(), nullptr, 10);
  }
  return total;
}

bool HasSummary(std::string_view err, std::string_view what) {
  std::vector<std::string_view> lines;
  SplitRecords(err, '\n', lines);
  return std::any_of(lines.begin(), lines.end(), [&](std::string_view line) {
    return StartsWith(line, WarningPrefix) && line.find(what) != std::string_view::npos;
  });
}

bool HasLine(std::string_view err, std::string_view wanted) {
  std::vector<std::string_view> lines;
  SplitRecords(err, '\n', lines);
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// What --status leaves of the messages: all but the summary warnings and
// the note that a clear-signed file's signature was not verified.
std::string AsStatusLeavesIt(std::string_view err) {
  std::vector<std::string_view> lines;
  SplitRecords(err, '\n', lines);
  std::string kept;
  for (const std::string_view line : lines) {
    const bool note = line.find(": a clear-signed file, whose signature was not verified (") != std::string_view::npos;
    if (!StartsWith(line, WarningPrefix) && !note) kept.append(line).append("\n");
  }
  return kept;
}

enum class Report { Ok, Mismatch, Unreadable, Other };

// What a line of -c's standard output says, by its end: the name before
// it may hold anything.
Report ReportOf(std::string_view record) {
  if (EndsWith(record, ": OK")) return Report::Ok;
  if (EndsWith(record, ": FAILED open or read")) return Report::Unreadable;
  if (EndsWith(record, ": FAILED")) return Report::Mismatch;
  if (EndsWith(record, " instead)") && record.find(": FAILED as ") != std::string_view::npos) {
    return Report::Mismatch;
  }
  return Report::Other;
}

// The name as a sum line writes it: with a backslash in front and \\, \n
// and \r for a name that needs them, unless -z.
std::string Shown(std::string_view name, bool zero) {
  if (zero || name.find_first_of("\\\n\r") == std::string_view::npos) return std::string(name);
  std::string shown = "\\";
  for (const char c : name) {
    shown += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
  }
  return shown;
}

// The name an OK line is for, undoing what Shown did.
std::string Unshown(std::string_view shown, bool zero) {
  if (zero || shown.empty() || shown[0] != '\\') return std::string(shown);
  std::string name;
  for (std::size_t i = 1; i < shown.size(); ++i) {
    if (shown[i] == '\\' && i + 1 < shown.size()) {
      ++i;
      name += shown[i] == 'n' ? '\n' : shown[i] == 'r' ? '\r' : shown[i];
    } else {
      name += shown[i];
    }
  }
  return name;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

std::string AnswerOf(const HashAlgorithmInfo& info, std::string_view bytes) {
  const auto hash = StartHash(info);
  hash->Add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  char answer[MaxAnswerSize];
  hash->Finish(answer);
  return answer;
}

// The hexadecimal digits of text in lower case, all else left out: a
// digest as a list holds it, whole or in groups, over lines (gpg
// --print-md) or between the zero bytes of UTF-16.
std::string HexDigitsOf(std::string_view text) {
  std::string digits;
  for (const char c : Lower(text)) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) digits += c;
  }
  return digits;
}

// Every algorithm a sums file can name: the table's, and BLAKE2b of each
// length b2sum -l gives (B2SUMS, "BLAKE2b-256 (NAME) = ...").
std::vector<const HashAlgorithmInfo*> EveryAlgorithm() {
  std::vector<const HashAlgorithmInfo*> every;
  for (const HashAlgorithmInfo& info : HashAlgorithms) every.push_back(&info);
  for (unsigned bits = 8; bits < 512; bits += 8) every.push_back(Blake2bOfLength(bits));
  return every;
}

// Whether list holds a digest by any algorithm of what name holds: an OK
// can be for no other. The list is the file listName, and standard input as
// long as nothing has read it; after that, standard input is empty.
bool ListHoldsDigestOf(const std::string& list, const std::string& listName, std::string_view name) {
  static const std::vector<const HashAlgorithmInfo*> algorithms = EveryAlgorithm();
  std::vector<std::string_view> contents;
  for (const auto& file : Files) {
    if (name == file.name) contents.push_back(file.bytes);
  }
  if (name == listName || name == "-") contents.push_back(list);
  if (name == "-") contents.push_back("");
  const std::string listDigits = HexDigitsOf(list);
  for (const std::string_view bytes : contents) {
    for (const HashAlgorithmInfo* info : algorithms) {
      if (listDigits.find(Lower(AnswerOf(*info, bytes))) != std::string::npos) return true;
    }
  }
  return false;
}

std::string_view Normal(std::string_view name) {
  while (StartsWith(name, "./")) name.remove_prefix(2);
  return name;
}

// ---- check -----------------------------------------------------------------------

// The -a choices, with the empty list for none.
constexpr const char* CheckAlgorithms[] = {"", "md5", "md4,md5", "all", "sha256"};

// The sums file's name when the list's first line gives one: a plain name
// that messages show as it is, of no file that runs start with.
bool IsListName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] == '-' || name == "." || name == "..") return false;
  for (const auto& file : Files) {
    const std::string_view path = file.name;
    if (name == path.substr(0, path.find('/'))) return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

// The properties of one 'hash -c' answer without --quiet and --status.
// longLine: the first line's length as text, 0 when none is made long or
// its length is not known.
void CheckReports(const std::vector<std::string>& words, const Answer& answer, const std::string& list,
                  const std::string& listName, bool zero, bool strict, std::size_t longLine) {
  const auto fail = [&](const char* what) { Fail(what, words, answer); };
  if (answer.status != 0 && answer.status != 1) fail("-c: a status other than 0 or 1");
  if (!MessagesAreLines(answer.err)) fail("-c: a message not one clean line");

  std::vector<std::string_view> records;
  if (!SplitRecords(answer.out, zero ? '\0' : '\n', records)) fail("-c: output not ended by the line end");
  std::size_t mismatched = 0;
  std::size_t unreadable = 0;
  for (const std::string_view record : records) {
    switch (ReportOf(record)) {
      case Report::Ok: {
        const std::string name = Unshown(record.substr(0, record.size() - 4), zero);
        std::string slashed = name;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        if (!ListHoldsDigestOf(list, listName, Normal(name)) &&
            !ListHoldsDigestOf(list, listName, Normal(slashed))) {
          fail("-c: OK for a file whose digest the list does not hold");
        }
        break;
      }
      case Report::Mismatch: ++mismatched; break;
      case Report::Unreadable: ++unreadable; break;
      case Report::Other: fail("-c: an output line that is no report");
    }
  }
  if (mismatched != SummaryCount(answer.err, " did NOT match")) {
    fail("-c: FAILED lines and the count of mismatches differ");
  }
  if (unreadable != SummaryCount(answer.err, " could not be read")) {
    fail("-c: FAILED open or read lines and the count of unread files differ");
  }

  const bool failed =
      mismatched + unreadable > 0 || HasSummary(answer.err, " could not be read") ||
      HasSummary(answer.err, " did NOT match") ||
      HasLine(answer.err, "varnock-cli: " + listName + ": no properly formatted checksum lines found") ||
      HasLine(answer.err, "varnock-cli: standard input: no properly formatted checksum lines found") ||
      HasLine(answer.err, "varnock-cli: " + listName + ": no file was verified") ||
      HasLine(answer.err, "varnock-cli: standard input: no file was verified") ||
      (strict && (HasSummary(answer.err, " improperly formatted") || HasSummary(answer.err, " ambiguous")));
  if (answer.status != (failed ? 1 : 0)) fail("-c: the status is not what the reports say");

  const bool saidTooLong = HasSummary(answer.err, " longer than 65536 bytes)");
  if (longLine > 65536 && !saidTooLong) fail("-c: a line past the limit not reported");
  if (longLine != 0 && longLine <= 65536 && saidTooLong) fail("-c: a line within the limit called too long");
}

void FuzzCheck(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  const unsigned flags = data[1];
  const bool quiet = flags & 1, status = flags & 2, strict = flags & 4, warn = flags & 8;
  const bool ignoreMissing = flags & 16, zero = flags & 32, fromInput = flags & 64, both = flags & 128;
  const char* algorithms = CheckAlgorithms[(data[2] & 7) % 5];
  const std::size_t readLimit = (data[2] >> 3) & 7;
  const std::size_t longLine = (data[2] >> 6) == 1 ? 65536 : (data[2] >> 6) == 2 ? 65537 : 0;
  const bool named = (data[2] >> 6) == 3;
  std::string list(reinterpret_cast<const char*>(data + 3), size - 3);

  // The list in a file of the name its first line gives, where that is one.
  std::string listName = "SUMS";
  if (named) {
    const std::size_t end = list.find('\n');
    const std::string first = list.substr(0, end);
    if (IsListName(first)) {
      listName = first;
      list.erase(0, end == std::string::npos ? list.size() : end + 1);
    }
  }

  // A first line as long as the line reader keeps, or one byte longer:
  // the list's first line over and over.
  if (longLine != 0) {
    const char end = zero ? '\0' : '\n';
    std::string unit = list.substr(0, list.find(end));
    if (unit.empty()) unit = "0";
    std::string line;
    while (line.size() < longLine) line += unit;
    line.resize(longLine);
    list = line + end + list;
  }
  // Its length as text: without a UTF-8 byte-order mark in front; as UTF-8
  // from UTF-16, not known.
  std::size_t longText = longLine;
  if (StartsWith(list, "\xEF\xBB\xBF")) {
    longText -= std::min<std::size_t>(longText, 3);
  } else if (StartsWith(list, "\xFF\xFE") || StartsWith(list, "\xFE\xFF")) {
    longText = 0;
  }

  const auto words = [&](bool withQuiet, bool withStatus) {
    std::vector<std::string> w = {"hash", "-c"};
    if (withQuiet) w.push_back("--quiet");
    if (withStatus) w.push_back("--status");
    if (strict) w.push_back("--strict");
    if (warn) w.push_back("-w");
    if (ignoreMissing) w.push_back("--ignore-missing");
    if (zero) w.push_back("-z");
    if (*algorithms != '\0') w.insert(w.end(), {"-a", algorithms});
    if (!fromInput || both) w.push_back(listName);
    if (fromInput || both) w.push_back("-");
    return w;
  };
  Setting setting;
  setting.files = {{listName, list}};
  setting.input = list;

  // Without --quiet and --status, reading the whole list at once.
  const std::vector<std::string> plainWords = words(false, false);
  const Answer plain = RunCli(plainWords, setting);
  CheckReports(plainWords, plain, list, listName, zero, strict, longText);

  // As asked, reading the list in pieces of readLimit bytes.
  const std::vector<std::string> askedWords = words(quiet, status);
  setting.readLimit = readLimit;
  const Answer asked = RunCli(askedWords, setting);
  const auto fail = [&](const char* what) { Fail(what, askedWords, asked); };
  if (asked.status != plain.status) fail("-c: the status depends on --quiet, --status or reads");
  if (status) {
    if (!asked.out.empty()) fail("-c --status: something on standard output");
    if (asked.err != AsStatusLeavesIt(plain.err)) fail("-c --status: other messages than without it");
  } else {
    std::string expected;
    std::vector<std::string_view> records;
    SplitRecords(plain.out, zero ? '\0' : '\n', records);
    for (const std::string_view record : records) {
      if (!quiet || ReportOf(record) != Report::Ok) expected.append(record).push_back(zero ? '\0' : '\n');
    }
    if (asked.out != expected) fail("-c: output differs from the run without --quiet or in one read");
    if (asked.err != plain.err) fail("-c: messages differ from the run without --quiet or in one read");
  }
}

// ---- round trip --------------------------------------------------------------------

// A name that a POSIX file can have and names no other file: no empty,
// "." or ".." between slashes, no zero byte, and not "-" (standard input).
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "-" || name.find('\0') != std::string_view::npos) return false;
  for (;;) {
    const std::size_t slash = name.find('/');
    const std::string_view step = name.substr(0, slash);
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string_view::npos) return true;
    name.remove_prefix(slash + 1);
  }
}

void FuzzRoundTrip(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  const std::string name(reinterpret_cast<const char*>(data + 3), size - 3);
  if (!IsPlainFileName(name)) return;
  const unsigned choice = data[1] % (HashAlgorithmCount + 3);
  const bool tag = data[2] & 1, binary = !tag && (data[2] & 2), zero = data[2] & 4;
  // With -r, the file is alone in a folder "r", and the folder is hashed.
  const bool recursive = data[2] & 0x40;
  const bool named = data[2] & 0x80;
  const std::string path = recursive ? "r/" + name : name;

  std::string algorithmList;  // empty: sha256 by default
  std::vector<const HashAlgorithmInfo*> algorithms;
  if (choice == 0) {
    algorithms = {&InfoOf(HashAlgorithm::Sha256)};
  } else if (choice <= HashAlgorithmCount) {
    algorithms = {&HashAlgorithms[choice - 1]};
    algorithmList = HashAlgorithms[choice - 1].name;
  } else if (choice == HashAlgorithmCount + 1) {
    for (const HashAlgorithmInfo& info : HashAlgorithms) algorithms.push_back(&info);
    algorithmList = "all";
  } else {
    algorithms = {&InfoOf(HashAlgorithm::Crc32), &InfoOf(HashAlgorithm::Md5), &InfoOf(HashAlgorithm::Sha1)};
    algorithmList = "crc32,md5,sha1";
  }

  Setting setting;
  setting.files = {{path, name}};  // the name is the content too
  setting.readLimit = (data[2] >> 3) & 7;
  std::vector<std::string> hashWords = {"hash"};
  if (!algorithmList.empty()) hashWords.insert(hashWords.end(), {"-a", algorithmList});
  if (tag) hashWords.push_back("--tag");
  if (binary) hashWords.push_back("-b");
  if (zero) hashWords.push_back("-z");
  if (recursive) hashWords.push_back("-r");
  hashWords.insert(hashWords.end(), {"--", recursive ? "r" : name});
  const Answer sums = RunCli(hashWords, setting);
  const char end = zero ? '\0' : '\n';
  std::vector<std::string_view> lines;
  if (sums.status != 0 || !sums.err.empty() || !SplitRecords(sums.out, end, lines) ||
      lines.size() != algorithms.size()) {
    Fail("hash: not one sum line for each algorithm", hashWords, sums);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(AnswerOf(*algorithms[i], name)) == std::string_view::npos) {
      Fail("hash: a sum line without its algorithm's answer", hashWords, sums);
    }
  }

  // The sums in a file named for the (first) algorithm, as SHA3-256SUMS or
  // B2SUMS, which says the algorithm that -a otherwise names; or read from
  // standard input.
  std::string sumsName;
  if (named) {
    const std::string_view stems = algorithms[0]->sumsFileStems;
    for (const char c : stems.substr(0, stems.find(' '))) {
      sumsName += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    sumsName += "SUMS";
    if (path == sumsName || StartsWith(path, sumsName + "/")) sumsName.clear();
  }
  std::vector<std::string> checkWords = {"hash", "-c"};
  if (!algorithmList.empty() && sumsName.empty()) checkWords.insert(checkWords.end(), {"-a", algorithmList});
  if (zero) checkWords.push_back("-z");
  if (sumsName.empty()) {
    setting.input = sums.out;
  } else {
    setting.files.emplace_back(sumsName, sums.out);
    checkWords.push_back(sumsName);
  }
  const Answer checked = RunCli(checkWords, setting);
  std::string expected;
  for (std::size_t i = 0; i < algorithms.size(); ++i) expected += Shown(path, zero) + ": OK" + end;
  if (checked.status != 0 || checked.out != expected || !checked.err.empty()) {
    Fail("hash -c: what hash wrote does not check as OK", checkWords, checked);
  }

  if (recursive) {
    // A tree of files, more than a batch of them, each a tail of the name:
    // its walk goes to the threads in batches, the small files side by side
    // in lanes, and any number of threads must give -j 1's answer.
    Setting tree = setting;
    for (std::size_t i = 0; i < std::min<std::size_t>(name.size(), 40); ++i) {
      tree.files.emplace_back("t/" + std::to_string(i % 3) + "/" + std::to_string(i), name.substr(i));
    }
    const auto walk = [&](const char* threads) {
      std::vector<std::string> words = {"hash", "-j", threads, "-r"};
      if (!algorithmList.empty()) words.insert(words.end(), {"-a", algorithmList});
      words.emplace_back("t");
      return words;
    };
    const Answer one = RunCli(walk("1"), tree);
    const Answer three = RunCli(walk("3"), tree);
    if (one.status != three.status || one.out != three.out || one.err != three.err) {
      Fail("hash -r: -j 3 answers otherwise than -j 1", walk("3"), three);
    }
  }
}

// ---- command line -------------------------------------------------------------------

void FuzzCommandLine(const std::uint8_t* data, std::size_t size) {
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t zero = rest.find('\0');
  const std::string_view line = rest.substr(0, zero);
  std::vector<std::string> words;
  for (std::size_t at = 0; !line.empty() && at <= line.size();) {
    const std::size_t next = std::min(line.find('\1', at), line.size());
    words.emplace_back(line.substr(at, next - at));
    at = next + 1;
  }
  Setting setting;
  if (zero != std::string_view::npos) setting.input = rest.substr(zero + 1);
  setting.files = {{"SUMS", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  a\n"
                            "MD5 (b) = d41d8cd98f00b204e9800998ecf8427e\n"
                            "\\0d3cc782  new\\nline\n"}};

  const Answer answer = RunCli(words, setting);
  const auto fail = [&](const char* what) { Fail(what, words, answer); };
  if (answer.status < 0 || answer.status > 2) fail("a status other than 0, 1 or 2");
  const bool usageTold = EndsWith(answer.err, "\nTry 'varnock-cli --help' for more.\n");
  if (answer.status == 2 && (!answer.out.empty() || !usageTold)) {
    fail("a usage error with standard output, or without the usage");
  }
  if (answer.status != 2 && HasLine(answer.err, "Try 'varnock-cli --help' for more.")) {
    fail("the usage shown without the usage status");
  }
  // Words echoed in messages are quoted: nothing reaches the terminal raw.
  for (const char c : answer.err) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) {
      fail("a control character in a message");
    }
  }
  const Answer again = RunCli(words, setting);
  if (again.status != answer.status || again.out != answer.out || again.err != answer.err) {
    fail("a second run answers otherwise");
  }
}

// ---- read ahead ---------------------------------------------------------------------

void FuzzReadAhead(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  const unsigned helpers = 1u + data[1] % 3u;
  const std::size_t first = data[2] % HashAlgorithmCount;
  const std::size_t count = 1 + data[1] / 3u % HashAlgorithmCount;
  const std::size_t readLimit = data[2] / 16u == 0 ? 0 : data[2] / 16u * 977u;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);

  Algorithms algorithms;
  for (std::size_t i = 0; i < count; ++i) {
    algorithms.push_back(&HashAlgorithms[(first + i) % HashAlgorithmCount]);
  }
  memory::Reset();
  memory::SetStandardInput(bytes);
  memory::SetReadLimit(readLimit);
  cli::Progress progress;
  const std::unique_ptr<unsigned char[]> piece(new unsigned char[cli::PieceSize]);
  cli::HashResult result;
  // A stream of unknown length, read ahead from its first byte.
  cli::HashInput({"-", nullptr, {}}, algorithms, helpers, piece.get(), progress, result, 0);
  if (result.outcome != cli::HashOutcome::Hashed || result.answers.size() != count) {
    std::fprintf(stderr, "read ahead: no answers (%s)\n", result.why.c_str());
    std::abort();
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto hash = StartHash(*algorithms[i]);
    hash->Add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char answer[MaxAnswerSize];
    hash->Finish(answer);
    if (result.answers[i] != answer) {
      std::fprintf(stderr, "read ahead: %s of %zu bytes with %u helpers, reads of %zu: %s, not %s\n",
                   algorithms[i]->name, bytes.size(), helpers, readLimit,
                   result.answers[i].c_str(), answer);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 4) {
    case 0: FuzzCheck(data, size); break;
    case 1: FuzzRoundTrip(data, size); break;
    case 2: FuzzCommandLine(data, size); break;
    default: FuzzReadAhead(data, size); break;
  }
  return 0;
}
