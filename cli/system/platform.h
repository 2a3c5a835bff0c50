// What varnock-cli needs of its operating system: files and standard input
// read as raw bytes, folders listed, standard output and error written, and
// how the system spells names. One source for POSIX systems, one for
// Windows; the command line is main_posix.cpp's and main_windows.cpp's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnock::cli {

// ---- How the system spells names ---------------------------------------------

// The separator that -r puts between a folder and the names in it.
extern const char PathSeparator;
// Whether a backslash or line ending in a name is escaped in sum lines, as
// coreutils does. Not on Windows, where the backslash separates folders
// and no name holds a line ending.
extern const bool EscapeNames;
// Whether the help is asked for with "/?" as well.
extern const bool SlashQuestionIsHelp;

enum class EntryKind : std::uint8_t {
  File,       // a regular file
  Directory,  // a folder
  Other,      // a symbolic link, junction, device, pipe or socket: never followed
  Missing,    // nothing of that name
};

// A name that a FILE or SUMFILE argument stands for.
struct ArgumentName {
  std::string name;
  bool matched = false;               // by a pattern, which gave its kind too
  EntryKind kind = EntryKind::Other;  // when matched
};

// The names a FILE or SUMFILE argument stands for: on Windows, where the
// shell leaves * and ? to the program, every name the pattern matches,
// sorted by NameBefore, and names with '\' between folders (a trailing '"'
// read as the '\' that cmd.exe's quoting made it: no name can hold one);
// elsewhere the argument itself. False, with why in error, when a pattern
// matches nothing.
bool ExpandWildcards(const std::string& argument, std::vector<ArgumentName>& names,
                     std::string& error);

// A name as a sums file lists it (after any escapes are undone), as this
// system opens and shows it: on Windows with '\' between folders, and a
// name that is not valid UTF-8 was written in the ANSI code page.
std::string NameFromSumsFile(std::string_view name);

// A name as a sums file that other systems read must list it: with '/'
// between folders.
std::string PortableName(std::string_view name);

// ---- Folders -------------------------------------------------------------------

// A folder's entries, each a name (in UTF-8, without the folder's path) and
// its kind, kept in one block: an entry costs its name's bytes and six more,
// however many there are.
class FolderEntries {
 public:
  void Clear();
  // False when the block is full (4 GiB of names).
  bool Add(std::string_view name, EntryKind kind);
  std::size_t Count() const { return starts_.size(); }
  std::string_view Name(std::size_t i) const;
  EntryKind Kind(std::size_t i) const;
  // Puts the entries in the order of their names, by NameBefore.
  void Sort();

 private:
  std::string block_;                 // for each entry: its kind, its name, a zero byte
  std::vector<std::uint32_t> starts_;  // where each entry's name starts in block_
};

// The order in which names are walked and patterns' matches listed: by
// their bytes on POSIX systems; on Windows as dir lists them, without
// regard to case (names that differ only in case by their UTF-16 units).
bool NameBefore(std::string_view a, std::string_view b);

// What a name given on the command line is, following a link it names.
EntryKind KindOf(const std::string& path);

// An open folder, from which its entries are listed and opened: a
// descriptor on POSIX systems, so that a tree of any depth is walked, each
// name relative to its folder; on Windows its full path, in the form that
// reaches any length. It stays open while anything holds it.
struct Folder;
using FolderRef = std::shared_ptr<const Folder>;

// The folder that a name from the command line names (a link to one is
// followed). Null, with why in error, when it cannot be opened.
FolderRef OpenFolder(const std::string& path, std::string& error);

// A folder's subfolder name (never through a link), or ".." for the folder
// above it. Null, with why in error, when it cannot be opened.
FolderRef OpenSubfolder(const Folder& folder, std::string_view name, std::string& error);

// Tells one folder from another: two opens of the same folder give the same.
std::string FolderIdentity(const Folder& folder);

// The entries of a folder, without "." and "..", each with its own kind (a
// link is Other, whatever it points to), in no particular order. False,
// with why in error, when the folder cannot be read.
bool ListFolder(const Folder& folder, FolderEntries& entries, std::string& error);

// ---- Reading -------------------------------------------------------------------

// A file or standard input, read from where it stands to its end, in
// binary: no line-ending translation, no end at Ctrl-Z.
class InputStream {
 public:
  InputStream() = default;
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // Opens the file named in UTF-8, or standard input for "-"; with a
  // folder, its entry name (never through a link). Returns false, with why
  // in error, when it cannot; missing then says whether there is no such
  // file. A folder fails here or at the first Read with "Is a directory".
  bool Open(const std::string& name, std::string& error, bool* missing = nullptr);
  bool Open(const Folder& folder, const std::string& name, std::string& error, bool* missing = nullptr);
  // Reads up to size bytes into buffer: returns how many, 0 at the end,
  // -1 with why in error on failure.
  std::ptrdiff_t Read(unsigned char* buffer, std::size_t size, std::string& error);
  // The size in bytes when the input is a regular file, else -1.
  std::int64_t Size() const;
  // Goes on reading from byte offset, of a regular file; false if it cannot.
  bool SeekTo(std::int64_t offset);

  // The first size bytes of a regular file in memory, without a copy, where
  // the system maps files (POSIX systems); null where it does not, or
  // cannot. The view lasts as long as the stream. A file cut short while
  // it is mapped takes bytes from under the view: read them only through
  // TouchMapped.
  const unsigned char* Map(std::size_t size);
  // Gives back the memory of the view's bytes [from, to), read and not to
  // be read again, so that a view costs the pieces in work, not the file.
  void Unneeded(std::size_t from, std::size_t to);

 private:
#ifdef _WIN32
  bool OpenPath(const std::wstring& path, std::string& error, bool* missing);
#else
  bool Opened(std::intptr_t descriptor, std::string& error, bool* missing);
#endif
  void Unmap();

  std::intptr_t handle_ = -1;
  bool owned_ = false;
  void* mapped_ = nullptr;
  std::size_t mappedSize_ = 0;
};

// Runs touch(context), which reads the mapped bytes from begin to end and
// does nothing else (no lock, allocation, destructor or output: it may be
// cut off anywhere), and returns whether it ran to its end; false when the
// file was cut short under it (which POSIX systems signal with SIGBUS),
// which ends touch there. Safe on several threads at once.
bool TouchMapped(const unsigned char* begin, const unsigned char* end, void (*touch)(void*), void* context);

// ---- Writing -------------------------------------------------------------------

// Writes all of data (UTF-8) to standard output; false, with why in error,
// when it cannot. A console gets the text as Unicode. When the reader has
// gone away (a closed pipe), the program ends at once, quietly, with a
// failure status, as SIGPIPE ends it on POSIX systems.
bool WriteOutput(const char* data, std::size_t size, std::string& error);

// Writes text (UTF-8) to standard error as it comes; a console gets it as
// Unicode.
void WriteError(std::string_view text);

// Whether standard error is a terminal (a console on Windows).
bool ErrorIsTerminal();

// Whether the program has a console of its own, which closes as it ends:
// Explorer started it (its menu's verbs, a double-click), not a console
// window; never on POSIX systems.
bool ConsoleIsOwn();

// Waits for a key on the console.
void WaitForKey();

// Makes path the current folder; false, with why in error, when it cannot.
bool ChangeFolder(const std::string& path, std::string& error);

// The text to write to standard error if the program is interrupted
// (SIGINT or SIGTERM; Ctrl-C or Ctrl-Break on a console) before it is
// replaced, after which the program ends as the interruption would have
// ended it. Empty: nothing to write. Safe to call often.
void SetInterruptText(std::string_view text);

}  // namespace varnock::cli
