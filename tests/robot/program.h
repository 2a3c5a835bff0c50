// Drives a running varnock.exe from outside its process, as a user would:
// through its windows, the clipboard and the keyboard.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// The path of varnock.exe, from the command line.
extern std::string ProgramPath;

// What this run is meant to find of the Windows it runs on, from the
// command line (--expect-windows=5.1 and so on); 0 or empty: anything.
struct ExpectedPlatform {
  std::string windows;  // the version as major.minor
  int bits = 0;         // of Windows itself, not of this 32-bit program
  int dpi = 0;
  UINT codePage = 0;  // ANSI
};
extern ExpectedPlatform Expected;

inline constexpr const char* MainCaption = "Varnock version 0.01 coded by Wembrick";

// Generous: a first start under Wine can be slow.
inline constexpr DWORD WindowTimeoutMs = 20000;
inline constexpr DWORD ExitTimeoutMs = 10000;
inline constexpr UINT ReplyTimeoutMs = 10000;

// A window's text through WM_GETTEXT, which crosses process boundaries.
std::string WindowText(HWND window);
std::string ClassName(HWND window);
// The first visible top-level window with the main caption, or null.
HWND FindMainWindow();
// The top-level windows of a thread, hidden ones included.
std::vector<HWND> ThreadWindows(DWORD threadId);
// The direct children of a window, in Z order: for a dialog, template order.
std::vector<HWND> ChildWindows(HWND window);

class Program {
 public:
  // Starts varnock.exe and waits for its dialog. On failure the reason is
  // recorded as a test failure and the result is null.
  static std::unique_ptr<Program> Start();
  // Ends the program if it still runs: Exit, or terminated after a timeout.
  ~Program();

  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  HWND Dialog() const { return dialog_; }
  HWND Control(int id) const { return GetDlgItem(dialog_, id); }
  HANDLE Process() const { return process_; }
  DWORD ThreadId() const { return threadId_; }

  std::string Text(int id) const { return WindowText(Control(id)); }
  void SetText(int id, const std::string& text) const;
  // A click on the button with this id; returns when the command has run.
  void Press(int id) const;
  // The same click, queued: for commands that open a modal box.
  void PressLater(int id) const;
  // Sends a message and waits for its reply; a hung program fails the test.
  LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
  bool Responsive() const;

  std::vector<HWND> Children() const { return ChildWindows(dialog_); }
  // The visible top-level windows of the program other than the dialog and
  // a tooltip that the pointer happens to call up.
  std::vector<HWND> OtherWindows() const;
  // Puts the focus on a control of the dialog and the dialog in front, so
  // that keys typed next reach that control.
  void FocusControl(int id) const;
  HWND FocusedWindow() const;

  // The exit code once the process has ended, STILL_ACTIVE on timeout.
  DWORD WaitForExit(DWORD timeoutMs = ExitTimeoutMs) const;

 private:
  Program(HANDLE process, DWORD threadId, HWND dialog)
      : process_(process), threadId_(threadId), dialog_(dialog) {}

  HANDLE process_;
  DWORD threadId_;
  HWND dialog_;
};

// Starts varnock.exe without waiting for anything.
PROCESS_INFORMATION StartProcess();

// The text on the clipboard as CF_TEXT, or "<no text>".
std::string ClipboardText();
// Waits until the clipboard has changed since GetClipboardSequenceNumber()
// gave `since`, without opening it: while the robot holds it open, the
// program's Copy cannot open it and puts nothing there.
bool WaitForClipboardChange(DWORD since);
// Puts a text on the clipboard from a window of this process.
void PutOnClipboard(const std::string& text);

// The characters of the ANSI code page in use that begin with a byte from
// 0x80 up, each as its bytes: the byte alone, or a lead byte with the first
// trail byte that makes a character in a double-byte code page. Only those
// that come back unchanged from Unicode, which is what an edit control
// holds: a user can type each of them.
std::vector<std::string> EightBitCharacters();

// Presses and releases a key, optionally with Alt held, as the keyboard would.
void TypeKey(WORD virtualKey, bool withAlt = false);

// Waits until condition() holds, handling this thread's messages meanwhile
// (the clipboard sends some to its owner). Returns whether it came true.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 5000) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() > end) return false;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// A test suite that shares one running program among its tests; the
// program starts before the first test and ends after the last one.
std::unique_ptr<Program>& SharedProgram();

template <typename Base = ::testing::Test>
class WithRunningProgram : public Base {
 public:
  static void SetUpTestSuite() { SharedProgram() = Program::Start(); }
  static void TearDownTestSuite() { SharedProgram().reset(); }

 protected:
  void SetUp() override { ASSERT_NE(SharedProgram(), nullptr) << "varnock.exe is not running"; }
  static Program& program() { return *SharedProgram(); }
};
