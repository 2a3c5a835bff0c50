// The conversions that the wide command line needs, and the system's words
// for its errors.
#pragma once

#include <string>
#include <string_view>

namespace varnock::cli {

std::string Utf8FromWide(std::wstring_view text);

// text in the ANSI code page; exact is false when the code page has no byte
// for one of its characters (nothing is replaced by a look-alike).
std::string InAnsiCodePage(std::wstring_view text, bool& exact);

// "code page 1252".
std::string AnsiCodePageName();

// The system's own words for an error code (GetLastError's or a registry
// call's), on one line.
std::string SystemErrorText(unsigned long error);

}  // namespace varnock::cli
