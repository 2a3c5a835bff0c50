#include "stream/many_inputs.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/text.h"
#include "stream/whole_input.h"

namespace varnock {

namespace {

struct Lanes {
  ManyFunction many;
  std::size_t digestSize;
};

// The algorithms with lanes; none for the others.
Lanes LanesOf(HashAlgorithm algorithm) {
  switch (algorithm) {
    case HashAlgorithm::Md2: return {Md2Many, Md2DigestSize};
    case HashAlgorithm::Md4: return {Md4Many, Md4DigestSize};
    case HashAlgorithm::Md5: return {Md5Many, Md5DigestSize};
    case HashAlgorithm::Sha0: return {Sha0Many, Sha0DigestSize};
    case HashAlgorithm::Sha1: return {Sha1Many, Sha1DigestSize};
    case HashAlgorithm::Sha256: return {Sha256Many, Sha256DigestSize};
    case HashAlgorithm::Ripemd128: return {Ripemd128Many, Ripemd128DigestSize};
    case HashAlgorithm::Ripemd160: return {Ripemd160Many, Ripemd160DigestSize};
    default: return {nullptr, 0};
  }
}

}  // namespace

bool HasLanes(const HashAlgorithmInfo& algorithm) { return LanesOf(algorithm.algorithm).many != nullptr; }

void HashMany(const HashAlgorithmInfo& algorithm, const MessageRef* inputs, std::size_t count, char* answers) {
  const Lanes lanes = LanesOf(algorithm.algorithm);
  if (lanes.many == nullptr || count < 2) {
    for (std::size_t i = 0; i < count; ++i) {
      const auto hash = StartHash(algorithm);
      if (inputs[i].size > 0) hash->Add(inputs[i].data, inputs[i].size);
      hash->Finish(answers + i * MaxAnswerSize);
    }
    return;
  }
  // The longest first: the lanes then end on short inputs, and the few
  // left at the end, which lanes would not pay for, are short too.
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [inputs](std::size_t a, std::size_t b) { return inputs[a].size > inputs[b].size; });
  std::vector<MessageRef> sorted(count);
  for (std::size_t i = 0; i < count; ++i) sorted[i] = inputs[order[i]];
  std::vector<unsigned char> digests(count * lanes.digestSize);
  lanes.many(sorted.data(), count, digests.data());
  for (std::size_t i = 0; i < count; ++i) {
    FormatBytesHex(answers + order[i] * MaxAnswerSize, digests.data() + i * lanes.digestSize,
                   lanes.digestSize);
  }
}

}  // namespace varnock
