// File names in messages, quoted as coreutils quotes them for a shell: as
// they are when nothing in them is special, in single quotes when
// something is, and control characters written as $'\n' outside the
// quotes. No name can then split a message, forge one or send the
// terminal a control sequence.
#pragma once

#include <string>
#include <string_view>

namespace varnock::cli {

std::string Quoted(std::string_view name);

// A word from the command line in a message: in single quotes, as Quoted
// has it when something in it needs them.
std::string QuotedWord(std::string_view word);

}  // namespace varnock::cli
