// varnock-cli's entry on Windows: the command line in wide characters, so
// that file names in any script open; each word converted once to UTF-8,
// and a TEXT to the ANSI code page only when one is asked for. Started by
// Explorer, with a console of its own, it waits for a key at the end.
#include "cli/program.h"
#include "cli/system/platform.h"
#include "cli/system/windows_text.h"

int wmain(int argc, wchar_t** argv) {
  using namespace varnock::cli;
  // The words one after another in one block, viewed once it is complete.
  std::string block;
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) {
    const std::string word = Utf8FromWide(argv[i]);
    sizes.push_back(word.size());
    block += word;
  }
  Arguments arguments;
  std::size_t at = 0;
  for (const std::size_t size : sizes) {
    arguments.words.emplace_back(block.data() + at, size);
    at += size;
  }
  arguments.inAnsiCodePage = [argv](std::size_t i, bool& exact) {
    return InAnsiCodePage(argv[i + 1], exact);
  };
  arguments.codePageName = AnsiCodePageName();
  return EndRun(Run(arguments), {ConsoleIsOwn, WaitForKey});
}
