#include "cli/hash/input_walk.h"

#include <utility>
#include <vector>

#include "cli/output/quote.h"

namespace varnock::cli {

namespace {

// path, a folder's, followed by name within it.
void Join(std::string& path, std::string_view name) {
  if (path.empty() || (path.back() != '/' && path.back() != PathSeparator)) path += PathSeparator;
  path += name;
}

// Every regular file under the folder named top, depth first, each
// folder's entries in the order of their names, so that two runs agree.
// Each folder is opened from the one above it and its files from it, so
// that no path is ever too long; going back up, the folder above is opened
// again from below and must be the one left. Returns false when a folder
// could not be read.
bool WalkFolder(const std::string& top, const std::function<void(InputName)>& hash,
                const MessageCall& complain) {
  // The path of the folder being read is one string, grown going down and
  // cut going up, so that a deep tree costs its depth once, not its square.
  struct Level {
    std::size_t pathLength;
    std::string identity;
    FolderEntries entries;
    std::size_t next = 0;
  };
  std::string path = top;
  std::string why;
  FolderRef folder = OpenFolder(top, why);
  std::vector<Level> levels;
  const auto enter = [&](FolderRef opened) {
    Level level{path.size(), FolderIdentity(*opened), {}, 0};
    if (!ListFolder(*opened, level.entries, why)) {
      complain(Quoted(path) + ": " + why);
      return false;
    }
    level.entries.Sort();
    folder = std::move(opened);
    levels.push_back(std::move(level));
    return true;
  };
  if (!folder) {
    complain(Quoted(top) + ": " + why);
    return false;
  }
  if (!enter(folder)) return false;

  bool complete = true;
  while (!levels.empty()) {
    Level& level = levels.back();
    path.resize(level.pathLength);
    if (level.next == level.entries.Count()) {
      levels.pop_back();
      if (levels.empty()) break;
      path.resize(levels.back().pathLength);
      FolderRef above = OpenSubfolder(*folder, "..", why);
      if (!above || FolderIdentity(*above) != levels.back().identity) {
        complain(Quoted(path) + ": moved while it was read; the rest of it is left out");
        return false;
      }
      folder = std::move(above);
      continue;
    }
    const std::size_t i = level.next++;
    const std::string_view name = level.entries.Name(i);
    const EntryKind kind = level.entries.Kind(i);
    // Links, junctions, devices and pipes are not followed; an entry gone
    // since the folder was listed is no longer there to hash.
    if (kind != EntryKind::File && kind != EntryKind::Directory) continue;
    Join(path, name);
    if (kind == EntryKind::File) {
      hash({path, folder, std::string(name)});
    } else if (FolderRef opened = OpenSubfolder(*folder, name, why)) {
      complete = enter(std::move(opened)) && complete;
    } else {
      complain(Quoted(path) + ": " + why);
      complete = false;
    }
  }
  return complete;
}

}  // namespace

bool ExpandArguments(std::span<const std::string_view> arguments, bool folders,
                     const std::function<void(const ArgumentName&)>& each, const MessageCall& complain) {
  bool complete = true;
  std::vector<ArgumentName> names;
  for (const std::string_view argument : arguments) {
    std::string why;
    if (!ExpandWildcards(std::string(argument), names, why)) {
      complain(Quoted(argument) + ": " + why);
      complete = false;
      continue;
    }
    for (const ArgumentName& name : names) {
      if (name.matched && name.kind == EntryKind::Directory && !folders) continue;
      each(name);
    }
  }
  return complete;
}

bool WalkInputs(std::span<const std::string_view> arguments, bool recursive,
                const std::function<void(InputName)>& hash, const MessageCall& complain) {
  bool complete = true;
  const bool expanded = ExpandArguments(arguments, recursive, [&](const ArgumentName& argument) {
    const bool folder = argument.matched ? argument.kind == EntryKind::Directory
                                         : argument.name != "-" && recursive && KindOf(argument.name) == EntryKind::Directory;
    if (recursive && folder) {
      complete = WalkFolder(argument.name, hash, complain) && complete;
    } else {
      hash({argument.name, nullptr, {}});
    }
  }, complain);
  return expanded && complete;
}

}  // namespace varnock::cli
