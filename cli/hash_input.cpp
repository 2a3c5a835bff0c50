#include "cli/hash_input.h"

#include <memory>

#include "cli/platform.h"

namespace varnock::cli {

namespace {

// Inputs are read in pieces of this size, whatever their length; every
// algorithm takes each piece in turn while it is still in the cache.
constexpr std::size_t PieceSize = 256 * 1024;

}  // namespace

HashOutcome HashInput(const std::string& name, const Algorithms& algorithms,
                      std::vector<std::string>& answers, std::string& why, Progress& progress) {
  static const std::unique_ptr<unsigned char[]> piece(new unsigned char[PieceSize]);
  InputStream input;
  bool missing = false;
  if (!input.Open(name, why, &missing)) return missing ? HashOutcome::Missing : HashOutcome::Failed;

  std::vector<std::unique_ptr<WholeInputHash>> hashes;
  for (const HashAlgorithmInfo* info : algorithms) hashes.push_back(StartHash(info->algorithm));
  progress.StartInput(name, input.Size());
  for (;;) {
    const std::ptrdiff_t got = input.Read(piece.get(), PieceSize, why);
    if (got < 0) return HashOutcome::Failed;
    if (got == 0) break;
    for (const auto& hash : hashes) hash->Add(piece.get(), static_cast<std::size_t>(got));
    progress.Advance(static_cast<std::uint64_t>(got));
  }
  progress.FinishInput();
  answers.clear();
  for (const auto& hash : hashes) {
    char answer[MaxAnswerSize];
    hash->Finish(answer);
    answers.emplace_back(answer);
  }
  return HashOutcome::Hashed;
}

}  // namespace varnock::cli
