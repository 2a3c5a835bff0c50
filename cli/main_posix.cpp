// varnock-cli's entry on POSIX systems: the words are argv's bytes as
// given, and a TEXT is those bytes too.
#include "cli/program.h"

int main(int argc, char** argv) {
  varnock::cli::Arguments arguments;
  arguments.words.assign(argv + 1, argv + argc);
  arguments.inAnsiCodePage = [argv](std::size_t i, bool& exact) {
    exact = true;
    return std::string(argv[i + 1]);
  };
  return varnock::cli::Run(arguments);
}
