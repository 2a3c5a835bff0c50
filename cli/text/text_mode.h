// One text through one operation of the window, or through all twenty.
#pragma once

#include <string>
#include <string_view>

#include "cli/system/platform.h"

namespace varnock::cli {

struct TextRequest {
  std::string_view operation;  // a name, id or button label, or "all"
  bool cut = false;            // take the first characters up to the read limit
  // The text as given on the command line, in the ANSI code page; without
  // one, standard input is read.
  bool hasText = false;
  std::string text;
  // Whether the code page holds every character of the text, and its name.
  bool textExact = true;
  std::string codePage;
};

int RunText(const TextRequest& request);

}  // namespace varnock::cli
