// varnock-robot [GoogleTest options] [--expect-windows=MAJOR.MINOR] [--expect-bits=32|64]
//               [--expect-dpi=N] [--expect-code-page=N] PATH-TO-varnock.exe
#include <cstdio>
#include <cstdlib>

#include "program.h"

namespace {

// A whole positive decimal number, or -1.
int Number(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && value > 0 && value < 100000 ? static_cast<int>(value)
                                                                      : -1;
}

bool ReadArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
    if (name == "--expect-windows" && !value.empty()) {
      Expected.windows = value;
    } else if (name == "--expect-bits" && (value == "32" || value == "64")) {
      Expected.bits = Number(value);
    } else if (name == "--expect-dpi" && Number(value) > 0) {
      Expected.dpi = Number(value);
    } else if (name == "--expect-code-page" && Number(value) > 0) {
      Expected.codePage = static_cast<UINT>(Number(value));
    } else if (argument[0] != '-' && ProgramPath.empty()) {
      ProgramPath = argument;
    } else {
      return false;
    }
  }
  return !ProgramPath.empty();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!ReadArguments(argc, argv)) {
    std::fprintf(stderr,
                 "usage: varnock-robot [GoogleTest options] [--expect-windows=MAJOR.MINOR]\n"
                 "         [--expect-bits=32|64] [--expect-dpi=N] [--expect-code-page=N]\n"
                 "         PATH-TO-varnock.exe\n");
    return 2;
  }
  // DPI aware like varnock.exe (its manifest says so), so that Windows shows
  // the robot the same pixels and DPI as the program instead of scaled ones.
  // Looked up: Windows XP does not have it.
  using SetProcessDpiAwareFunction = BOOL(WINAPI*)();
  if (auto setProcessDpiAware =
          reinterpret_cast<SetProcessDpiAwareFunction>(reinterpret_cast<void*>(
              GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDPIAware")))) {
    setProcessDpiAware();
  }
  // The pointer waits in a corner, away from the buttons and their tooltips.
  SetCursorPos(0, 0);
  return RUN_ALL_TESTS();
}
