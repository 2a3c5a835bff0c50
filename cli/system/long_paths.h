// Paths as the wide file calls take them past MAX_PATH (260) characters:
// the "\\?\" form, which the system hands on without parsing it again, so
// it must already be whole and clean. Windows only. Names shown to the user
// stay as typed; only the calls get this form.
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace varnock::cli {

// path, as a user may give it, in the "\\?\" form that reaches the same
// file with no limit on its length:
//   C:\a\b, C:/a/b                   \\?\C:\a\b
//   a\b, ..\x, .\x, x, C:x, \x       resolved against the current folder
//                                    (or the drive's), then \\?\C:\...
//   \\server\share\x, //server/...   \\?\UNC\server\share\x
//   \\?\..., \\.\..., \??\...        as given: already the system's form
//   NUL, CON, COM1 (and whatever     as the system resolves them: \\.\NUL
//   else it takes for a device)
// "." and ".." are resolved, '/' becomes '\', and trailing dots and spaces
// of the last part are dropped, exactly as the system does for the short
// form, so both name the same file. A trailing separator is kept, so a
// root stays one: \\?\C:\ (\\?\C: is the volume, not its root). A path
// the system cannot resolve (empty, or too long even for it) is returned
// as given, for the file call to report.
std::wstring LongPathForm(std::wstring_view path);

}  // namespace varnock::cli

#endif  // _WIN32
