// The Windows this run finds is the one it was meant for: a run that is to
// stand for Windows XP, 144 DPI or code page 1251 must not pass quietly on
// whatever Wine gives by default.
#include <cstdio>

#include "program.h"

namespace {

struct Platform {
  std::string windows;
  DWORD build;
  int bits;
  int dpi;
  UINT codePage;
};

// What the system tells the robot, and so varnock.exe, which runs in the
// same Wine prefix and environment.
Platform ThisPlatform() {
  // RtlGetVersion gives the version in force; GetVersionEx stops at Windows
  // 8 for a program that does not declare later ones in its manifest.
  RTL_OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  using RtlGetVersionFunction = LONG(WINAPI*)(RTL_OSVERSIONINFOW*);
  if (auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion")))) {
    rtlGetVersion(&version);
  }
  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return {std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion),
          version.dwBuildNumber, wow64 ? 64 : 32, dpi, GetACP()};
}

TEST(Platform, IsTheOneThisRunWasMeantFor) {
  const Platform found = ThisPlatform();
  // The line that tools/run-tests repeats.
  std::printf("platform: Windows %s build %lu, %d-bit, %d DPI, code page %u\n",
              found.windows.c_str(), found.build, found.bits, found.dpi, found.codePage);
  if (!Expected.windows.empty()) {
    EXPECT_EQ(found.windows, Expected.windows);
  }
  if (Expected.bits != 0) {
    EXPECT_EQ(found.bits, Expected.bits);
  }
  if (Expected.dpi != 0) {
    EXPECT_EQ(found.dpi, Expected.dpi);
  }
  if (Expected.codePage != 0) {
    EXPECT_EQ(found.codePage, Expected.codePage);
  }

  // varnock.exe runs as this program does: on 64-bit Windows, under WoW64.
  const auto program = Program::Start();
  ASSERT_NE(program, nullptr);
  BOOL programWow64 = FALSE;
  ASSERT_TRUE(IsWow64Process(program->Process(), &programWow64));
  EXPECT_EQ(programWow64 ? 64 : 32, found.bits);
}

}  // namespace
