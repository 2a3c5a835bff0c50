// varnock-cli's command line: the words after the program's name, and what
// they ask for. main_posix.cpp and main_windows.cpp hand them over.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnock::cli {

struct Arguments {
  // Each word in UTF-8 (options, names, file names): views of the system's
  // own argv on POSIX systems, of its one conversion on Windows.
  std::vector<std::string_view> words;
  // Word i as a TEXT to work on, taken as the window takes typed text: in
  // the bytes of the system's ANSI code page (as given, on POSIX systems);
  // exact is false when the code page has no byte for one of its characters.
  std::function<std::string(std::size_t i, bool& exact)> inAnsiCodePage;
  // The code page of those bytes, for messages ("code page 1252").
  std::string codePageName;
};

// The program proper; returns the exit status.
int Run(const Arguments& arguments);

// How a run that has a console of its own ends (Explorer started it, and
// the console closes with it): a line saying how it went, then a key to
// close the window. The console's two calls are the system's, or a test's.
struct OwnConsole {
  bool (*isOwn)();
  void (*waitForKey)();
};
int EndRun(int status, const OwnConsole& console);

// Tells what is wrong with the command line on standard error, with the
// usage lines, and returns ExitUsage.
int UsageError(const std::string& what);

}  // namespace varnock::cli
