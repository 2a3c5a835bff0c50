// varnock-bench: Google Benchmark's own main, with the settings under which
// ratios between rows held still on our 2-core machines shared with other
// builds: ten repetitions in random order (a peer and we are measured in
// the same stretches of time), CPU time (the default; nothing here uses
// real time). Flags given on the command line are read after these and win.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/registration.h"

int main(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=10";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  // Ten repetitions of each of some fifty rows: 0.2 s each keeps a run
  // to a few minutes, still millions of iterations for the short rows.
  static char minTime[] = "--benchmark_min_time=0.2";
  // The repetitions go into --benchmark_out's JSON; the console needs only the summary.
  static char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
  std::vector<char*> arguments{argv[0], repetitions, interleaving, minTime, aggregatesOnly};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  RegisterDispatchBenchmarks();
  RegisterWholeInputBenchmarks();
  RegisterLanesBenchmarks();
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
