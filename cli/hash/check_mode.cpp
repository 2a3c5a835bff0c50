#include "cli/hash/check_mode.h"

#include <memory>
#include <string_view>

#include "cli/engine/hash_input.h"
#include "cli/engine/hash_jobs.h"
#include "cli/hash/hash_mode.h"
#include "cli/hash/input_walk.h"
#include "cli/hash/line_reader.h"
#include "cli/hash/sum_lines.h"
#include "cli/output/exit_status.h"
#include "cli/output/output.h"
#include "cli/output/quote.h"
#include "cli/system/platform.h"

namespace varnock::cli {

namespace {

Algorithms WithLength(const Algorithms& algorithms, std::size_t digits) {
  Algorithms found;
  for (const HashAlgorithmInfo* info : algorithms) {
    if (info->answerLength == digits) found.push_back(info);
  }
  return found;
}

bool SameDigits(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;  // hexadecimal digits in either case
  }
  return true;
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

struct Counts {
  std::size_t improper = 0;    // lines that are no sum line
  std::size_t tooLong = 0;     // of those, lines longer than the reader keeps
  std::size_t ambiguous = 0;   // untagged lines that several algorithms of -a fit
  std::size_t proper = 0;
  std::size_t unreadable = 0;
  std::size_t mismatched = 0;
  std::size_t hashed = 0;      // files read to their end
};

// How one line is to be checked, or why it cannot be.
struct LineCheck {
  const HashAlgorithmInfo* algorithm = nullptr;
  std::string problem;          // for --warn when algorithm is null
  bool ambiguous = false;
  std::string otherChoices;     // other algorithms of its length, when -a chose none
};

// Reads one sums file and asks for each file it lists to be hashed; the
// reports, warnings and summary follow in the order of the lines.
// It lives as long as the jobs that report for it.
class SumFileChecker : public std::enable_shared_from_this<SumFileChecker> {
 public:
  SumFileChecker(const HashOptions& options, Output& output, HashJobs& jobs, int& status)
      : options_(options), output_(output), jobs_(jobs), status_(status) {}

  void Check(const std::string& sumFile) {
    shownFile_ = sumFile == "-" ? "standard input" : Quoted(sumFile);
    // Standard input is read once, in its place: what an earlier list sent
    // to be hashed from it is read first.
    if (sumFile == "-") jobs_.Finish();
    InputStream input;
    std::string why;
    if (!input.Open(sumFile, why)) {
      Fail(shownFile_ + ": " + why);
      return;
    }
    LineReader lines([&input](unsigned char* buffer, std::size_t size, std::string& error) {
      return input.Read(buffer, size, error);
    }, options_.zero ? '\0' : '\n');
    std::string line;
    std::size_t number = 0;
    for (;;) {
      const LineReader::Result result = lines.Next(line);
      if (result == LineReader::Result::End) break;
      if (result == LineReader::Result::Failed) {
        Fail(shownFile_ + ": " + lines.failure());
        return;
      }
      ++number;
      if (result == LineReader::Result::TooLong) {
        ++counts_.improper;
        ++counts_.tooLong;
        Warn(number, "longer than " + std::to_string(LineReader::MaxLineLength) + " bytes");
        continue;
      }
      CheckLine(sumFile, line, number);
    }
    jobs_.Then([self = shared_from_this()] { self->Summarize(); });
  }

 private:
  void Fail(const std::string& message) {
    jobs_.Then([self = shared_from_this(), message] {
      Complain(message);
      self->status_ = ExitFailure;
    });
  }

  void Warn(std::size_t number, const std::string& what) {
    if (!options_.warn) return;
    const std::string message = shownFile_ + ": " + std::to_string(number) + ": " + what;
    jobs_.Then([message] { Complain(message); });
  }

  LineCheck Choose(const ParsedSumLine& parsed) const {
    LineCheck check;
    const std::size_t digits = parsed.digest.size();
    if (parsed.algorithm != nullptr) {
      if (parsed.algorithm->answerLength == digits) {
        check.algorithm = parsed.algorithm;
      } else {
        check.problem = std::string("improperly formatted checksum line (") + parsed.algorithm->name +
                        " has " + std::to_string(parsed.algorithm->answerLength) + " digits, not " +
                        std::to_string(digits) + ")";
      }
      return check;
    }
    const std::string length = std::to_string(digits) + "-digit";
    if (!options_.algorithms.empty()) {
      const Algorithms fitting = WithLength(options_.algorithms, digits);
      if (fitting.size() == 1) {
        check.algorithm = fitting[0];
      } else if (fitting.empty()) {
        check.problem = "improperly formatted checksum line (no algorithm of -a has " + length +
                        " digests)";
      } else {
        check.ambiguous = true;
        check.problem = "ambiguous checksum line: " + AlgorithmList(fitting, " and ") +
                        " of -a all have " + length + " digests";
      }
      return check;
    }
    check.algorithm = UsualAlgorithmForLength(digits);
    if (check.algorithm == nullptr) {
      check.problem = "improperly formatted checksum line (no algorithm is chosen for " + length +
                      " digests without -a)";
      return check;
    }
    Algorithms others;
    for (const HashAlgorithmInfo& info : HashAlgorithms) {
      if (info.answerLength == digits && &info != check.algorithm) others.push_back(&info);
    }
    check.otherChoices = AlgorithmList(others, " or ");
    return check;
  }

  void CheckLine(const std::string& sumFile, std::string_view line, std::size_t number) {
    const std::size_t text = line.find_first_not_of(" \t");
    if (text == std::string_view::npos || line[text] == '#') return;  // blank, or a comment

    ParsedSumLine parsed;
    if (!ParseSumLine(line, parsed)) {
      ++counts_.improper;
      Warn(number, "improperly formatted checksum line");
      return;
    }
    const LineCheck check = Choose(parsed);
    if (check.algorithm == nullptr) {
      ++(check.ambiguous ? counts_.ambiguous : counts_.improper);
      Warn(number, check.problem);
      return;
    }
    std::string name = NameFromSumsFile(parsed.name);
    if (name == "-" && sumFile == "-") {
      // Reading it would take the rest of the list as its data.
      ++counts_.improper;
      Warn(number, "'-' names standard input, which holds this list");
      return;
    }
    if (!parsed.escaped && PathSeparator != '\\' && name.find('\\') != std::string::npos &&
        KindOf(name) == EntryKind::Missing) {
      // Listed on Windows, where the backslash separates folders; a name
      // that holds one here has been looked for as it stands.
      for (char& c : name) c = c == '\\' ? PathSeparator : c;
    }
    ++counts_.proper;

    const std::string shown = ShownName(parsed.name, EscapeNames && !options_.zero);
    const std::string digest = parsed.digest;
    const HashAlgorithmInfo* algorithm = check.algorithm;
    const std::string others = check.otherChoices;
    jobs_.Hash(name, {algorithm}, [=, self = shared_from_this()](HashResult& result) {
      self->Report(result, name, shown, digest, *algorithm, others);
    });
  }

  void Report(const HashResult& result, const std::string& name, const std::string& shown,
              const std::string& digest, const HashAlgorithmInfo& algorithm,
              const std::string& otherChoices) {
    const char end = options_.zero ? '\0' : '\n';
    if (result.outcome == HashOutcome::Missing && options_.ignoreMissing) return;
    if (result.outcome != HashOutcome::Hashed) {
      ++counts_.unreadable;
      Complain(Quoted(name) + ": " + result.why);
      if (!options_.status) output_.Write(shown + ": FAILED open or read" + end);
      return;
    }
    ++counts_.hashed;
    if (!SameDigits(result.answers[0], digest)) {
      ++counts_.mismatched;
      if (options_.status) return;
      std::string report = shown + ": FAILED";
      if (!otherChoices.empty()) {
        report += std::string(" as ") + algorithm.name + " (-a can name " + otherChoices + " instead)";
      }
      output_.Write(report + end);
    } else if (!options_.quiet && !options_.status) {
      output_.Write(shown + ": OK" + end);
    }
  }

  void Summarize() {
    int& status = status_;
    if (!options_.status) {
      if (counts_.improper > 0) {
        std::string warning = "WARNING: " + Count(counts_.improper, "line is", "lines are") +
                              " improperly formatted";
        if (counts_.tooLong > 0) {
          warning += " (" + Count(counts_.tooLong, "is", "are") + " longer than " +
                     std::to_string(LineReader::MaxLineLength) + " bytes)";
        }
        Complain(warning);
      }
      if (counts_.ambiguous > 0) {
        Complain("WARNING: " + Count(counts_.ambiguous, "line is", "lines are") +
                 " ambiguous: -a names several algorithms with digests of its length");
      }
      if (counts_.unreadable > 0) {
        Complain("WARNING: " + Count(counts_.unreadable, "listed file", "listed files") +
                 " could not be read");
      }
      if (counts_.mismatched > 0) {
        Complain("WARNING: " +
                 Count(counts_.mismatched, "computed checksum", "computed checksums") +
                 " did NOT match");
      }
    }
    if (counts_.proper == 0) {
      Complain(shownFile_ + ": no properly formatted checksum lines found");
      status = ExitFailure;
    } else if (options_.ignoreMissing && counts_.hashed == 0 && counts_.unreadable == 0) {
      Complain(shownFile_ + ": no file was verified");
      status = ExitFailure;
    }
    if (counts_.unreadable > 0 || counts_.mismatched > 0) status = ExitFailure;
    if (options_.strict && counts_.improper + counts_.ambiguous > 0) status = ExitFailure;
  }

  const HashOptions& options_;
  Output& output_;
  HashJobs& jobs_;
  int& status_;
  std::string shownFile_;
  Counts counts_;
};

}  // namespace

int CheckSums(const HashOptions& options) {
  return RunJobs(options, [&](Output& output, HashJobs& jobs, int& status) {
    const bool reached = ExpandArguments(options.names, [&](const std::string& sumFile) {
      std::make_shared<SumFileChecker>(options, output, jobs, status)->Check(sumFile);
    }, [&](const std::string& message) {
      jobs.Then([message] { Complain(message); });
    });
    if (!reached) status = ExitFailure;
  });
}

}  // namespace varnock::cli
