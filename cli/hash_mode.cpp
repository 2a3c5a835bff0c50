#include "cli/hash_mode.h"

#include "cli/check_mode.h"
#include "cli/exit_status.h"
#include "cli/hash_input.h"
#include "cli/hash_jobs.h"
#include "cli/hash_options.h"
#include "cli/input_walk.h"
#include "cli/output.h"
#include "cli/platform.h"
#include "cli/quote.h"
#include "cli/sum_lines.h"

namespace varnock::cli {

namespace {

int PrintSums(const HashOptions& options) {
  const Algorithms algorithms = AlgorithmsToHash(options);
  SumLineStyle style;
  style.tagged = options.tagged || algorithms.size() > 1;
  style.binary = options.binary;
  style.escapes = EscapeNames && !options.zero;
  style.end = options.zero ? '\0' : '\n';

  Output output;
  Progress progress;
  int status = ExitSuccess;
  {
    HashJobs jobs(options.threads, progress);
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
    jobs.Finish();
    if (!reached) status = ExitFailure;
  }
  return FinishOutput(output, status);
}

}  // namespace

int RunHash(const std::vector<std::string>& words) {
  HashOptions options;
  if (const int status = ParseHashOptions(words, options); status != ExitSuccess) return status;
  if (options.help) {
    Output output;
    output.Write(std::string(HashUsage) + "\n" + HashHelp);
    return FinishOutput(output, ExitSuccess);
  }
  return options.check ? CheckSums(options) : PrintSums(options);
}

}  // namespace varnock::cli
