#include "cli/hash/check_mode.h"

#include <memory>
#include <string_view>

#include "cli/engine/hash_input.h"
#include "cli/engine/hash_jobs.h"
#include "cli/hash/hash_mode.h"
#include "cli/hash/input_walk.h"
#include "cli/hash/algorithm_choice.h"
#include "cli/hash/line_reader.h"
#include "cli/hash/sum_lines.h"
#include "cli/hash/sums_file.h"
#include "cli/output/exit_status.h"
#include "cli/output/output.h"
#include "cli/output/quote.h"
#include "cli/system/platform.h"

namespace varnock::cli {

namespace {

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

// Reads one sums file and asks for each file it lists to be hashed; the
// reports, warnings and summary follow in the order of the lines.
// It lives as long as the jobs that report for it.
class SumFileChecker : public std::enable_shared_from_this<SumFileChecker> {
 public:
  SumFileChecker(const HashOptions& options, Output& output, HashJobs& jobs, int& status)
      : options_(options), output_(output), jobs_(jobs), status_(status) {}

  void Check(const std::string& sumFile) {
    shownFile_ = sumFile == "-" ? "standard input" : Quoted(sumFile);
    sumFile_ = sumFile;
    // Standard input is read once, in its place: what an earlier list sent
    // to be hashed from it is read first.
    if (sumFile == "-") jobs_.Finish();
    InputStream input;
    std::string why;
    if (!input.Open(sumFile, why)) {
      Fail(shownFile_ + ": " + why);
      return;
    }
    SumsFileReader reader([&input](unsigned char* buffer, std::size_t size, std::string& error) {
      return input.Read(buffer, size, error);
    }, sumFile, options_.zero ? '\0' : '\n', options_.sfv);
    SumsFileReader::Entry entry;
    for (;;) {
      const SumsFileReader::Result result = reader.Next(entry);
      if (result == SumsFileReader::Result::End) break;
      if (result == SumsFileReader::Result::Failed) {
        Fail(shownFile_ + ": " + reader.failure());
        return;
      }
      CheckEntry(entry);
    }
    if (reader.clearSigned() && !options_.status) {
      const std::string message = shownFile_ + ": a clear-signed file, whose signature was not verified "
                                  "(gpg --verify " + Quoted(sumFile) + " verifies it)";
      jobs_.Then([message] { Complain(message); });
    }
    jobs_.Then([self = shared_from_this()] { self->Summarize(); });
  }

  // One digest given on the command line for name, "ALGORITHM:" in front of
  // it or not.
  void CheckExpected(const ParsedSumLine& expected) {
    shownFile_ = "--expect";
    SumsFileReader::Entry entry;
    entry.sum = expected;
    entry.line = 1;
    CheckEntry(entry);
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

  void CheckEntry(const SumsFileReader::Entry& entry) {
    if (entry.kind == SumsFileReader::Entry::Kind::TooLong) {
      ++counts_.improper;
      ++counts_.tooLong;
      Warn(entry.line, "longer than " + std::to_string(LineReader::MaxLineLength) + " bytes");
      return;
    }
    if (entry.kind == SumsFileReader::Entry::Kind::Improper) {
      ++counts_.improper;
      Warn(entry.line, "improperly formatted checksum line");
      return;
    }
    const ParsedSumLine& parsed = entry.sum;
    const AlgorithmChoice check =
        ChooseAlgorithm(parsed.algorithm, parsed.digest.size(), options_.algorithms, sumFile_);
    if (check.algorithm == nullptr) {
      ++(check.ambiguous ? counts_.ambiguous : counts_.improper);
      Warn(entry.line, check.ambiguous ? "ambiguous checksum line: " + check.problem
                                       : "improperly formatted checksum line (" + check.problem + ")");
      return;
    }
    std::string name = entry.digestOnly ? parsed.name : NameFromSumsFile(parsed.name);
    if (name == "-" && sumFile_ == "-") {
      // Reading it would take the rest of the list as its data.
      ++counts_.improper;
      Warn(entry.line, "'-' names standard input, which holds this list");
      return;
    }
    if (!parsed.escaped && PathSeparator != '\\' && name.find('\\') != std::string::npos &&
        KindOf(name) == EntryKind::Missing) {
      // Listed on Windows, where the backslash separates folders; a name
      // that holds one here has been looked for as it stands.
      for (char& c : name) c = c == '\\' ? PathSeparator : c;
    }
    ++counts_.proper;

    const std::string shown = ShownName(entry.digestOnly ? name : NameFromSumsFile(parsed.name),
                                        EscapeNames && !options_.zero);
    const std::string digest = parsed.digest;
    const HashAlgorithmInfo* algorithm = check.algorithm;
    const std::string others = check.otherChoices;
    jobs_.Hash({name, nullptr, {}}, {algorithm}, [=, self = shared_from_this()](HashResult& result) {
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
  std::string sumFile_;  // as named; "-" for standard input
  Counts counts_;
};

}  // namespace

int CheckSums(const HashOptions& options) {
  return RunJobs(options, [&](Output& output, HashJobs& jobs, int& status) {
    const bool reached = ExpandArguments(options.names, false, [&](const ArgumentName& sumFile) {
      std::make_shared<SumFileChecker>(options, output, jobs, status)->Check(sumFile.name);
    }, [&](const std::string& message) {
      jobs.Then([message] { Complain(message); });
    });
    if (!reached) status = ExitFailure;
  });
}

int CheckExpected(const HashOptions& options) {
  return RunJobs(options, [&](Output& output, HashJobs& jobs, int& status) {
    ParsedSumLine expected = options.expected;
    expected.name = options.names[0];
    std::make_shared<SumFileChecker>(options, output, jobs, status)->CheckExpected(expected);
  });
}

}  // namespace varnock::cli
