#include "cli/hash/algorithm_choice.h"

#include "cli/hash/hash_options.h"

namespace varnock::cli {

namespace {

Algorithms WithLength(const Algorithms& algorithms, std::size_t digits) {
  Algorithms found;
  for (const HashAlgorithmInfo* info : algorithms) {
    if (info->answerLength == digits) found.push_back(info);
  }
  return found;
}

// The algorithm of digits digits that the implied one stands for: itself,
// or BLAKE2b of that length.
const HashAlgorithmInfo* OfLength(const HashAlgorithmInfo& implied, std::size_t digits) {
  if (implied.answerLength == digits) return &implied;
  if (implied.algorithm == HashAlgorithm::Blake2b && digits % 2 == 0 && digits > 0) {
    return Blake2bOfLength(static_cast<unsigned>(digits * 4));
  }
  return nullptr;
}

}  // namespace

AlgorithmChoice ChooseAlgorithm(const HashAlgorithmInfo* named, std::size_t digits,
                                const Algorithms& fromOptions, const std::string& sumsFile) {
  AlgorithmChoice choice;
  const std::string length = std::to_string(digits) + "-digit";
  if (named != nullptr) {
    if (named->answerLength == digits) {
      choice.algorithm = named;
    } else {
      choice.problem = std::string(named->name) + " has " + std::to_string(named->answerLength) +
                       " digits, not " + std::to_string(digits);
    }
    return choice;
  }
  if (!fromOptions.empty()) {
    Algorithms fitting = WithLength(fromOptions, digits);
    // Where nothing else fits, -a blake2b takes BLAKE2b of the line's
    // length, as b2sum -c does.
    for (const HashAlgorithmInfo* info : fromOptions) {
      if (!fitting.empty()) break;
      if (info->algorithm == HashAlgorithm::Blake2b) {
        if (const HashAlgorithmInfo* sized = OfLength(*info, digits)) fitting.push_back(sized);
      }
    }
    if (fitting.size() == 1) {
      choice.algorithm = fitting[0];
    } else if (fitting.empty()) {
      choice.problem = "no algorithm of -a has " + length + " digests";
    } else {
      choice.ambiguous = true;
      choice.problem = AlgorithmList(fitting, " and ") + " of -a all have " + length + " digests";
    }
    return choice;
  }
  if (const HashAlgorithmInfo* implied = sumsFile == "-" ? nullptr : AlgorithmOfSumsFile(sumsFile)) {
    choice.algorithm = OfLength(*implied, digits);
    if (choice.algorithm == nullptr) {
      choice.problem = "the file's name says " + std::string(implied->name) + ", whose digests have " +
                       std::to_string(implied->answerLength) + " digits, not " + std::to_string(digits);
    }
    return choice;
  }
  choice.algorithm = UsualAlgorithmForLength(digits);
  if (choice.algorithm == nullptr) {
    choice.problem = "no algorithm is chosen for " + length + " digests without -a";
    return choice;
  }
  Algorithms others;
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    if (info.answerLength == digits && &info != choice.algorithm) others.push_back(&info);
  }
  choice.otherChoices = AlgorithmList(others, " or ");
  return choice;
}

}  // namespace varnock::cli
