#include "cli/hash/input_walk.h"

#include <vector>

#include "cli/output/quote.h"
#include "cli/system/platform.h"

namespace varnock::cli {

namespace {

std::string Joined(const std::string& folder, std::string_view name) {
  const bool ended = !folder.empty() && (folder.back() == '/' || folder.back() == PathSeparator);
  std::string path = folder;
  if (!ended) path += PathSeparator;
  path += name;
  return path;
}

// Every regular file under folder, depth first, each folder's entries in
// the order of their names, so that two runs agree. Returns false when a
// folder could not be read.
bool WalkFolder(const std::string& folder, const NameCall& hash, const NameCall& complain) {
  FolderEntries entries;
  std::string why;
  if (!ListDirectory(folder, entries, why)) {
    complain(Quoted(folder) + ": " + why);
    return false;
  }
  entries.Sort();
  bool complete = true;
  for (std::size_t i = 0; i < entries.Count(); ++i) {
    const EntryKind kind = entries.Kind(i);
    // Links, junctions, devices and pipes are not followed; an entry gone
    // since the folder was listed is no longer there to hash.
    if (kind == EntryKind::File) {
      hash(Joined(folder, entries.Name(i)));
    } else if (kind == EntryKind::Directory) {
      complete = WalkFolder(Joined(folder, entries.Name(i)), hash, complain) && complete;
    }
  }
  return complete;
}

}  // namespace

bool ExpandArguments(std::span<const std::string_view> arguments, const NameCall& each,
                     const NameCall& complain) {
  bool complete = true;
  std::vector<std::string> names;
  for (const std::string_view argument : arguments) {
    std::string why;
    if (!ExpandWildcards(std::string(argument), names, why)) {
      complain(Quoted(argument) + ": " + why);
      complete = false;
      continue;
    }
    for (const std::string& name : names) each(name);
  }
  return complete;
}

bool WalkInputs(std::span<const std::string_view> arguments, bool recursive, const NameCall& hash,
                const NameCall& complain) {
  bool complete = true;
  const bool expanded = ExpandArguments(arguments, [&](const std::string& name) {
    if (recursive && name != "-" && KindOf(name) == EntryKind::Directory) {
      complete = WalkFolder(name, hash, complain) && complete;
    } else {
      hash(name);
    }
  }, complain);
  return expanded && complete;
}

}  // namespace varnock::cli
