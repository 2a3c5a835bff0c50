// One input (a file, or standard input for "-") hashed with several
// algorithms at once, read in pieces in bounded memory. With helper
// threads to spare, a large input is read on one thread while others
// hash, the algorithms spread over them.
#pragma once

#include <string>
#include <vector>

#include "cli/engine/progress.h"
#include "cli/system/platform.h"
#include "stream/hash_algorithms.h"

namespace varnock::cli {

// An input as it is hashed: its name as shown, and where it is opened
// from: the folder a walk found it in and its name there, or (for a name
// from the command line or a sums file) the name itself.
struct InputName {
  std::string shown;
  FolderRef folder;      // null: open shown
  std::string inFolder;  // the name within folder
};

enum class HashOutcome { Hashed, Missing, Failed };

struct HashResult {
  HashOutcome outcome = HashOutcome::Failed;
  std::vector<std::string> answers;  // one per algorithm, when hashed
  std::string why;                   // when not
};

// Inputs are read in pieces of this size, whatever their length; every
// algorithm takes each piece in turn while it is still in the cache.
inline constexpr std::size_t PieceSize = 256 * 1024;

// Regular files from this size on are mapped where the system can, and
// hashed without a copy.
inline constexpr std::int64_t MapFrom = 1024 * 1024;

// Inputs smaller than this are hashed on the calling thread alone:
// threads would cost more than they give.
inline constexpr std::int64_t ReadAheadFrom = 4 * 1024 * 1024;

// Opens an input; false, with the outcome and why in result, when it cannot.
bool OpenInput(const InputName& name, InputStream& input, HashResult& result);

// Hashes an input already open, from where it stands, after the bytes read
// from it before (ahead), on the calling thread alone.
void HashRest(InputStream& input, const unsigned char* ahead, std::size_t aheadSize,
              const Algorithms& algorithms, unsigned char* piece, Progress& progress,
              Progress::Input& shown, HashResult& result);

// piece: PieceSize bytes to read into, the caller's own. helpers: threads
// beyond the calling one that a large input may use.
void HashInput(const InputName& name, const Algorithms& algorithms, unsigned helpers,
               unsigned char* piece, Progress& progress, HashResult& result,
               std::int64_t readAheadFrom = ReadAheadFrom);

}  // namespace varnock::cli
