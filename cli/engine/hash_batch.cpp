#include "cli/engine/hash_batch.h"

#include <algorithm>

#include "stream/many_inputs.h"
#include "stream/whole_input.h"

namespace varnock::cli {

namespace {

// A small file read whole: where its bytes lie in the block.
struct Gathered {
  std::size_t input;
  std::size_t at;
  std::size_t size;
};

// Reads up to size bytes, however few each read gives; how many, or -1.
std::ptrdiff_t ReadUpTo(InputStream& input, unsigned char* into, std::size_t size, std::string& why) {
  std::size_t got = 0;
  while (got < size) {
    const std::ptrdiff_t read = input.Read(into + got, size - got, why);
    if (read < 0) return -1;
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  return static_cast<std::ptrdiff_t>(got);
}

// Each algorithm over every gathered file that asks for it, at once.
void HashGathered(const std::vector<BatchInput>& inputs, const std::vector<Gathered>& gathered,
                  const unsigned char* block) {
  Algorithms asked;
  for (const Gathered& file : gathered) {
    for (const HashAlgorithmInfo* info : *inputs[file.input].algorithms) {
      if (std::find(asked.begin(), asked.end(), info) == asked.end()) asked.push_back(info);
    }
    HashResult& result = *inputs[file.input].result;
    result.answers.assign(inputs[file.input].algorithms->size(), {});
    result.outcome = HashOutcome::Hashed;
  }
  std::vector<MessageRef> messages;
  std::vector<std::pair<std::size_t, std::size_t>> places;  // (gathered file, index of the algorithm)
  std::vector<char> answers;
  for (const HashAlgorithmInfo* info : asked) {
    messages.clear();
    places.clear();
    for (std::size_t g = 0; g < gathered.size(); ++g) {
      const Algorithms& own = *inputs[gathered[g].input].algorithms;
      const auto found = std::find(own.begin(), own.end(), info);
      if (found == own.end()) continue;
      messages.push_back({block + gathered[g].at, gathered[g].size});
      places.emplace_back(g, static_cast<std::size_t>(found - own.begin()));
    }
    answers.resize(messages.size() * MaxAnswerSize);
    HashMany(*info, messages.data(), messages.size(), answers.data());
    for (std::size_t m = 0; m < places.size(); ++m) {
      HashResult& result = *inputs[gathered[places[m].first].input].result;
      result.answers[places[m].second] = answers.data() + m * MaxAnswerSize;
    }
  }
}

}  // namespace

void HashBatch(const std::vector<BatchInput>& inputs, unsigned char* block, unsigned char* piece,
               Progress& progress) {
  std::vector<Gathered> gathered;
  std::size_t used = 0;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const BatchInput& input = inputs[i];
    InputStream stream;
    if (!OpenInput(input.name, stream, *input.result)) continue;
    Progress::Input shown;
    const std::int64_t size = stream.Size();
    progress.Start(shown, input.name.shown, size);
    const auto whole = static_cast<std::size_t>(size);
    if (size < 0 || whole > SmallFileBytes) {
      HashRest(stream, nullptr, 0, *input.algorithms, piece, progress, shown, *input.result);
      if (input.result->outcome == HashOutcome::Hashed) progress.Finish();
      continue;
    }
    if (used + whole > BatchBytes) {
      // The block is full: what it holds is hashed, and it is used anew.
      HashGathered(inputs, gathered, block);
      gathered.clear();
      used = 0;
    }
    // One byte more than the size says: none comes at the end, and no
    // further read is needed to know it. A file that grew since is read on.
    const std::ptrdiff_t got = ReadUpTo(stream, block + used, whole + 1, input.result->why);
    if (got < 0) continue;
    const auto have = static_cast<std::size_t>(got);
    progress.Advance(shown, have);
    progress.Finish();
    if (have > whole) {
      HashRest(stream, block + used, have, *input.algorithms, piece, progress, shown, *input.result);
      continue;
    }
    gathered.push_back({i, used, have});
    used += have;
  }
  HashGathered(inputs, gathered, block);
}

}  // namespace varnock::cli
