#include "cli/hash_mode.h"

#include <memory>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/platform.h"
#include "cli/progress.h"
#include "cli/sum_lines.h"
#include "stream/whole_input.h"

namespace varnock::cli {

namespace {

using Algorithms = std::vector<const HashAlgorithmInfo*>;

// Inputs are read in pieces of this size, whatever their length; every
// algorithm takes each piece in turn while it is still in the cache.
constexpr std::size_t PieceSize = 256 * 1024;

struct HashOptions {
  Algorithms algorithms;
  bool check = false;
  bool tagged = false;
  std::vector<std::string> names;
};

std::string AlgorithmNames() {
  std::string names;
  for (const HashAlgorithmInfo& info : HashAlgorithms) names += std::string(" ") + info.name;
  return names;
}

// "md5,sha1" or "all" into algorithms, each once, in the order given.
bool ParseAlgorithms(std::string_view list, Algorithms& algorithms, std::string& unknown) {
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view word = list.substr(0, comma);
    if (word == "all") {
      for (const HashAlgorithmInfo& info : HashAlgorithms) algorithms.push_back(&info);
    } else if (const HashAlgorithmInfo* info = FindHashAlgorithm(word)) {
      algorithms.push_back(info);
    } else {
      unknown = word;
      return false;
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  Algorithms once;
  for (const HashAlgorithmInfo* info : algorithms) {
    bool seen = false;
    for (const HashAlgorithmInfo* kept : once) seen = seen || kept == info;
    if (!seen) once.push_back(info);
  }
  algorithms = once;
  return true;
}

// Returns ExitSuccess, or the status to end with.
int ParseOptions(const std::vector<std::string>& words, HashOptions& options) {
  bool optionsEnd = false;
  std::string algorithmList;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (optionsEnd || word == "-" || word.empty() || word[0] != '-') {
      options.names.push_back(word);
    } else if (word == "--") {
      optionsEnd = true;
    } else if (word == "-c" || word == "--check") {
      options.check = true;
    } else if (word == "--tag") {
      options.tagged = true;
    } else if (word == "-a" || word == "--algorithm") {
      if (++i == words.size()) return UsageError("option '" + word + "' needs ALGORITHMS");
      algorithmList = words[i];
    } else if (word.rfind("-a", 0) == 0 && word.size() > 2 && word[2] != '-') {
      algorithmList = word.substr(2);
    } else if (word.rfind("--algorithm=", 0) == 0) {
      algorithmList = word.substr(12);
    } else {
      return UsageError("hash: unknown option '" + word + "'");
    }
  }
  std::string unknown;
  if (!ParseAlgorithms(algorithmList.empty() ? "sha256" : algorithmList, options.algorithms,
                       unknown)) {
    return UsageError("hash: unknown algorithm '" + unknown + "' (one of" + AlgorithmNames() +
                      ", or all)");
  }
  if (options.names.empty()) options.names.push_back("-");
  return ExitSuccess;
}

// Hashes the named input (standard input for "-") with every algorithm at
// once. When it cannot be read, says why and returns false.
bool HashInput(const std::string& name, const Algorithms& algorithms,
               std::vector<std::string>& answers) {
  static std::unique_ptr<unsigned char[]> piece(new unsigned char[PieceSize]);
  InputStream input;
  std::string why;
  if (!input.Open(name, why)) {
    Complain(name + ": " + why);
    return false;
  }
  std::vector<std::unique_ptr<WholeInputHash>> hashes;
  for (const HashAlgorithmInfo* info : algorithms) hashes.push_back(StartHash(info->algorithm));

  Progress progress(name, input.Size());
  for (;;) {
    const std::ptrdiff_t got = input.Read(piece.get(), PieceSize, why);
    if (got < 0) {
      Complain(name + ": " + why);
      return false;
    }
    if (got == 0) break;
    for (const auto& hash : hashes) hash->Add(piece.get(), static_cast<std::size_t>(got));
    progress.Advance(static_cast<std::uint64_t>(got));
  }
  answers.clear();
  for (const auto& hash : hashes) {
    char answer[MaxAnswerSize];
    hash->Finish(answer);
    answers.emplace_back(answer);
  }
  return true;
}

int PrintSums(const HashOptions& options) {
  const bool tagged = options.tagged || options.algorithms.size() > 1;
  Output output;
  int status = ExitSuccess;
  std::vector<std::string> answers;
  for (const std::string& name : options.names) {
    if (!HashInput(name, options.algorithms, answers)) {
      status = ExitFailure;
      continue;
    }
    for (std::size_t i = 0; i < answers.size(); ++i) {
      output.Write(SumLine(*options.algorithms[i], answers[i], name, tagged));
    }
    // Each file's lines go out as soon as it is done.
    if (!output.Flush()) break;
  }
  return FinishOutput(output, status);
}

// ---- Checking ---------------------------------------------------------------

// The lines of an input, without their line endings (LF or CR LF).
class LineReader {
 public:
  explicit LineReader(InputStream& input) : input_(input) {}

  // False at the end, or on a read failure (failed() then says why).
  bool Next(std::string& line) {
    for (;;) {
      const std::size_t end = buffered_.find('\n', start_);
      if (end != std::string::npos) {
        line.assign(buffered_, start_, end - start_);
        start_ = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
      }
      buffered_.erase(0, start_);
      start_ = 0;
      if (atEnd_) {
        if (buffered_.empty()) return false;
        line.swap(buffered_);
        buffered_.clear();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
      }
      unsigned char piece[4096];
      const std::ptrdiff_t got = input_.Read(piece, sizeof piece, failure_);
      if (got < 0) return false;
      atEnd_ = got == 0;
      buffered_.append(reinterpret_cast<const char*>(piece), static_cast<std::size_t>(got));
    }
  }
  const std::string& failure() const { return failure_; }

 private:
  InputStream& input_;
  std::string buffered_;
  std::size_t start_ = 0;
  bool atEnd_ = false;
  std::string failure_;
};

bool SameDigits(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;  // hexadecimal digits in either case
  }
  return true;
}

// An untagged line is checked with the one algorithm of -a whose answers
// have its digest's length.
const HashAlgorithmInfo* AlgorithmFor(const ParsedSumLine& line, const Algorithms& algorithms) {
  if (line.algorithm != nullptr) {
    return line.digest.size() == line.algorithm->answerLength ? line.algorithm : nullptr;
  }
  const HashAlgorithmInfo* found = nullptr;
  for (const HashAlgorithmInfo* info : algorithms) {
    if (info->answerLength != line.digest.size()) continue;
    if (found != nullptr) return nullptr;  // ambiguous
    found = info;
  }
  return found;
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

struct CheckCounts {
  std::size_t improper = 0;
  std::size_t unreadable = 0;
  std::size_t mismatched = 0;
  std::size_t proper = 0;
};

// Checks the lines of one sum file; returns false when it could not be read.
bool CheckSumFile(const std::string& sumFile, const Algorithms& algorithms, Output& output,
                  CheckCounts& counts) {
  InputStream input;
  std::string why;
  if (!input.Open(sumFile, why)) {
    Complain(sumFile + ": " + why);
    return false;
  }
  LineReader lines(input);
  std::string line;
  std::vector<std::string> answers;
  while (lines.Next(line)) {
    if (line.empty() || line[0] == '#') continue;
    ParsedSumLine parsed;
    const HashAlgorithmInfo* algorithm =
        ParseSumLine(line, parsed) ? AlgorithmFor(parsed, algorithms) : nullptr;
    if (algorithm == nullptr) {
      ++counts.improper;
      continue;
    }
    ++counts.proper;
    const std::string shown = ShownName(parsed.name);
    if (!HashInput(NameFromSumsFile(parsed.name, line[0] == '\\'), {algorithm}, answers)) {
      ++counts.unreadable;
      output.Write(shown + ": FAILED open or read\n");
    } else if (SameDigits(answers[0], parsed.digest)) {
      output.Write(shown + ": OK\n");
    } else {
      ++counts.mismatched;
      output.Write(shown + ": FAILED\n");
    }
    output.Flush();
  }
  if (!lines.failure().empty()) {
    Complain(sumFile + ": " + lines.failure());
    return false;
  }
  return true;
}

int CheckSums(const HashOptions& options) {
  Output output;
  int status = ExitSuccess;
  for (const std::string& sumFile : options.names) {
    CheckCounts counts;
    const bool read = CheckSumFile(sumFile, options.algorithms, output, counts);
    if (!output.Flush()) break;
    if (!read) {
      status = ExitFailure;
      continue;
    }
    if (counts.improper > 0) {
      Complain("WARNING: " + Count(counts.improper, "line is", "lines are") +
               " improperly formatted");
    }
    if (counts.unreadable > 0) {
      Complain("WARNING: " + Count(counts.unreadable, "listed file", "listed files") +
               " could not be read");
    }
    if (counts.mismatched > 0) {
      Complain("WARNING: " + Count(counts.mismatched, "computed checksum", "computed checksums") +
               " did NOT match");
    }
    if (counts.proper == 0) {
      Complain(sumFile + ": no properly formatted checksum lines found");
      status = ExitFailure;
    }
    if (counts.unreadable > 0 || counts.mismatched > 0) status = ExitFailure;
  }
  return FinishOutput(output, status);
}

// Each FILE or SUMFILE pattern replaced by the names it matches (on
// Windows); one that matches nothing is reported and makes the status 1.
int ExpandNames(std::vector<std::string>& names) {
  int status = ExitSuccess;
  std::vector<std::string> expanded, matches;
  for (const std::string& name : names) {
    std::string why;
    if (name == "-") {
      expanded.push_back(name);
    } else if (ExpandWildcards(name, matches, why)) {
      expanded.insert(expanded.end(), matches.begin(), matches.end());
    } else {
      Complain(name + ": " + why);
      status = ExitFailure;
    }
  }
  names.swap(expanded);
  return status;
}

}  // namespace

int RunHash(const std::vector<std::string>& words) {
  HashOptions options;
  if (const int status = ParseOptions(words, options); status != ExitSuccess) return status;
  const int expanded = ExpandNames(options.names);
  const int status = options.check ? CheckSums(options) : PrintSums(options);
  return status != ExitSuccess ? status : expanded;
}

}  // namespace varnock::cli
