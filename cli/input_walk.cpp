#include "cli/input_walk.h"

#include <algorithm>

#include "cli/platform.h"
#include "cli/quote.h"

namespace varnock::cli {

namespace {

std::string Joined(const std::string& folder, const std::string& name) {
  const bool ended = !folder.empty() && (folder.back() == '/' || folder.back() == PathSeparator);
  return ended ? folder + name : folder + PathSeparator + name;
}

class Walk {
 public:
  Walk(const std::function<void(const std::string&)>& hash,
       const std::function<void(const std::string&)>& complain)
      : hash_(hash), complain_(complain) {}

  // Every regular file under folder, depth first, each folder's entries in
  // the order of their names (as bytes), so that two runs agree.
  void Folder(const std::string& folder) {
    std::vector<DirectoryEntry> entries;
    std::string why;
    if (!ListDirectory(folder, entries, why)) {
      complain_(Quoted(folder) + ": " + why);
      complete_ = false;
      return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    for (const DirectoryEntry& entry : entries) {
      const std::string path = Joined(folder, entry.name);
      if (entry.kind == EntryKind::File) {
        hash_(path);
      } else if (entry.kind == EntryKind::Directory) {
        Folder(path);
      }
      // Links, junctions, devices and pipes are not followed; an entry gone
      // since the folder was listed is no longer there to hash.
    }
  }

  void Argument(const std::string& argument, bool recursive) {
    std::vector<std::string> names;
    std::string why;
    if (!ExpandWildcards(argument, names, why)) {
      complain_(Quoted(argument) + ": " + why);
      complete_ = false;
      return;
    }
    for (const std::string& name : names) {
      if (recursive && name != "-" && KindOf(name) == EntryKind::Directory) {
        Folder(name);
      } else {
        hash_(name);
      }
    }
  }

  bool complete() const { return complete_; }

 private:
  const std::function<void(const std::string&)>& hash_;
  const std::function<void(const std::string&)>& complain_;
  bool complete_ = true;
};

}  // namespace

bool WalkInputs(const std::vector<std::string>& arguments, bool recursive,
                const std::function<void(const std::string&)>& hash,
                const std::function<void(const std::string&)>& complain) {
  Walk walk(hash, complain);
  for (const std::string& argument : arguments) walk.Argument(argument, recursive);
  return walk.complete();
}

}  // namespace varnock::cli
