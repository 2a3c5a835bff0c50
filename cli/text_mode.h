// One text through one operation of the window, or through all twenty.
#pragma once

#include <string>

#include "cli/platform.h"

namespace varnock::cli {

struct TextRequest {
  std::string operation;  // a name, id or button label, or "all"
  bool cut = false;       // take the first characters up to the read limit
  // The text as given on the command line, in the ANSI code page; without
  // one, standard input is read.
  const std::string* text = nullptr;
  // False when the code page has no byte for one of its characters.
  bool textExact = true;
  std::string codePage;  // the code page's name, for saying so
};

int RunText(const TextRequest& request);

}  // namespace varnock::cli
