#include "cli/hash/hash_mode.h"

#include "cli/hash/check_mode.h"
#include "cli/hash/input_walk.h"
#include "cli/hash/sum_lines.h"
#include "cli/output/exit_status.h"
#include "cli/output/quote.h"
#include "cli/program.h"
#include "cli/system/platform.h"

namespace varnock::cli {

int RunJobs(const HashOptions& options,
            const std::function<void(Output& output, HashJobs& jobs, int& status)>& work) {
  Output output;
  Progress progress;
  int status = ExitSuccess;
  {
    HashJobs jobs(options.threads, progress);
    work(output, jobs, status);
    jobs.Finish();
  }
  return FinishOutput(output, status);
}

namespace {

int PrintSums(const HashOptions& options) {
  const Algorithms algorithms = AlgorithmsToHash(options);
  SumLineStyle style;
  style.tagged = options.tagged || algorithms.size() > 1;
  style.binary = options.binary;
  style.escapes = EscapeNames && !options.zero;
  style.end = options.zero ? '\0' : '\n';

  return RunJobs(options, [&](Output& output, HashJobs& jobs, int& status) {
    const bool reached = WalkInputs(options.names, options.recursive, [&](const std::string& name) {
      jobs.Hash(name, algorithms, [&, name](HashResult& result) {
        if (result.outcome != HashOutcome::Hashed) {
          Complain(Quoted(name) + ": " + result.why);
          status = ExitFailure;
          return;
        }
        for (std::size_t i = 0; i < result.answers.size(); ++i) {
          output.Write(SumLine(*algorithms[i], result.answers[i], name, style));
        }
      });
    }, [&](const std::string& message) {
      jobs.Then([message] { Complain(message); });
    });
    if (!reached) status = ExitFailure;
  });
}

int Print(const std::string& text) {
  Output output;
  output.Write(text);
  return FinishOutput(output, ExitSuccess);
}

}  // namespace

int RunHash(std::span<const std::string_view> words) {
  HashOptions options;
  std::string error;
  if (!ParseHashOptions(words, options, error)) return UsageError(error);
  if (options.help) return Print(std::string(HashUsage) + "\n" + HashHelp());
  if (options.list) return Print(AlgorithmTable());
  return options.check ? CheckSums(options) : PrintSums(options);
}

}  // namespace varnock::cli
