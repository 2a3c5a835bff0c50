// varnock-timing: the rows of varnock-bench that are our own code, timed
// with a plain loop, so that a build without Google Benchmark (the 32-bit
// Windows one, under Wine) is measured the same way as the host and the
// two can be set side by side. Every operation through DispatchCommand at
// its read limit, every whole-input algorithm on 64 KiB, and the
// processor-path ones again with the portable code only.
//
// The clock is the wall clock (the only fine one under Wine), and this
// machine is shared: each row is given a batch of about BatchTarget, then
// every round times one batch of each row, rows in a new random order each
// round, and the fastest batch is the row's answer: the one least disturbed
// by other processes. The median is printed beside it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/cpu_features.h"
#include "bench/inputs.h"
#include "core/dispatch.h"
#include "stream/whole_input.h"

using namespace varnock;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double BatchTarget = 0.002;  // seconds
constexpr int Rounds = 25;

// Reading it after the loops keeps the compiler from dropping the work.
volatile unsigned Sink;

struct Row {
  Row(std::string name_, std::size_t bytes_, bool portableOnly_, std::function<unsigned()> run_)
      : name(std::move(name_)), bytes(bytes_), portableOnly(portableOnly_), run(std::move(run_)) {}

  std::string name;
  std::size_t bytes;
  bool portableOnly;
  std::function<unsigned()> run;  // one operation; returns a byte of its answer
  std::uint64_t batch = 1;
  std::vector<double> nsPerOperation;
};

double TimeBatch(Row& row, std::uint64_t count) {
  const CodePath path(row.portableOnly);
  unsigned sink = 0;
  const auto start = Clock::now();
  for (std::uint64_t i = 0; i < count; ++i) sink += row.run();
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  Sink = sink;
  return elapsed.count();
}

std::vector<Row> MakeRows(const std::vector<unsigned char>& message) {
  std::vector<Row> rows;
  for (const CommandRow& command : CommandTable) {
    if (command.kind != CommandKind::Operation) continue;
    const std::string name = command.name;
    const CommandId id = command.id;
    const std::string text = InputAtReadLimit(command);
    auto run = [id, text] { return static_cast<unsigned char>(DispatchCommand(id, text.c_str())[0]); };
    rows.emplace_back("Dispatch/" + name, text.size(), false, run);
    if (HasProcessorPath(name)) rows.emplace_back("DispatchPortable/" + name, text.size(), true, run);
  }
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    const std::string name = info.name;
    const HashAlgorithm algorithm = info.algorithm;
    auto run = [algorithm, &message] {
      char answer[MaxAnswerSize];
      const auto hash = StartHash(InfoOf(algorithm));
      hash->Add(message.data(), message.size());
      hash->Finish(answer);
      return static_cast<unsigned char>(answer[0]);
    };
    rows.emplace_back("WholeInput/" + name, message.size(), false, run);
    if (HasProcessorPath(name)) {
      rows.emplace_back("WholeInputPortable/" + name, message.size(), true, run);
    }
  }
  return rows;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main() {
  const std::vector<unsigned char> message = WholeInputMessage();
  std::vector<Row> rows = MakeRows(message);

  for (Row& row : rows) {
    std::uint64_t count = 1;
    double seconds = TimeBatch(row, count);
    while (seconds < BatchTarget / 4) {
      count *= 4;
      seconds = TimeBatch(row, count);
    }
    row.batch = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(static_cast<double>(count) * BatchTarget / seconds));
  }

  std::mt19937 shuffle(20240607);
  std::vector<Row*> order;
  for (Row& row : rows) order.push_back(&row);
  for (int round = 0; round < Rounds; ++round) {
    std::shuffle(order.begin(), order.end(), shuffle);
    for (Row* row : order) {
      row->nsPerOperation.push_back(TimeBatch(*row, row->batch) * 1e9 /
                                    static_cast<double>(row->batch));
    }
  }

  const CpuFeatures features = DetectedCpuFeatures();
  std::printf("# %d-bit build; SHA extensions %s, carry-less multiply %s; %d batches a row\n",
              static_cast<int>(sizeof(void*) * 8), features.shaExtensions ? "yes" : "no",
              features.carrylessMultiply ? "yes" : "no", Rounds);
  std::printf("%-28s %8s %12s %12s %10s\n", "row", "bytes", "min ns/op", "median ns/op", "MB/s");
  for (const Row& row : rows) {
    const double median = Median(row.nsPerOperation);
    const double fastest = *std::min_element(row.nsPerOperation.begin(), row.nsPerOperation.end());
    std::printf("%-28s %8zu %12.1f %12.1f %10.1f\n", row.name.c_str(), row.bytes, fastest, median,
                static_cast<double>(row.bytes) * 1e3 / fastest);
  }
  return 0;
}
