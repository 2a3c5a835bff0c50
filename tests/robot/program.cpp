#include "program.h"

#include <commctrl.h>

#include "res/resource.h"

std::string ProgramPath;
ExpectedPlatform Expected;

std::unique_ptr<Program>& SharedProgram() {
  static std::unique_ptr<Program> program;
  return program;
}

PROCESS_INFORMATION StartProcess() {
  std::string commandLine = "\"" + ProgramPath + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(ProgramPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    ADD_FAILURE() << "cannot start " << ProgramPath << ": error " << GetLastError();
  }
  return process;
}

std::unique_ptr<Program> Program::Start() {
  // One instance at a time: a program left over by an earlier test would
  // make this start end at once.
  if (!WaitUntil([] { return FindMainWindow() == nullptr; }, ExitTimeoutMs)) {
    ADD_FAILURE() << "an earlier varnock.exe is still running";
    return nullptr;
  }
  const PROCESS_INFORMATION started = StartProcess();
  if (started.hProcess == nullptr) return nullptr;
  CloseHandle(started.hThread);

  auto ours = [&started](HWND window) {
    DWORD owner = 0;
    return window != nullptr && GetWindowThreadProcessId(window, &owner) != 0 &&
           owner == started.dwProcessId;
  };
  HWND dialog = nullptr;
  WaitUntil(
      [&] {
        dialog = FindMainWindow();
        return ours(dialog) || WaitForSingleObject(started.hProcess, 0) == WAIT_OBJECT_0;
      },
      WindowTimeoutMs);
  if (!ours(dialog)) {
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    ADD_FAILURE() << "no window \"" << MainCaption << "\" appeared; exit code " << code;
    TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hProcess);
    return nullptr;
  }
  const DWORD threadId = GetWindowThreadProcessId(dialog, nullptr);
  return std::unique_ptr<Program>(new Program(started.hProcess, threadId, dialog));
}

Program::~Program() {
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    // A box left open by a failed test would keep the dialog from ending.
    for (HWND window : OtherWindows()) PostMessageA(window, WM_CLOSE, 0, 0);
    PostMessageA(dialog_, WM_COMMAND, IDC_EXIT, 0);
    if (WaitForExit() == STILL_ACTIVE) {
      ADD_FAILURE() << "varnock.exe did not end through Exit";
      TerminateProcess(process_, 1);
      WaitForSingleObject(process_, ExitTimeoutMs);
    }
  }
  CloseHandle(process_);
}

LRESULT Program::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, ReplyTimeoutMs, &result)) {
    ADD_FAILURE() << "no reply to message 0x" << std::hex << message << " within " << std::dec
                  << ReplyTimeoutMs << " ms";
  }
  return static_cast<LRESULT>(result);
}

void Program::SetText(int id, const std::string& text) const {
  Send(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Program::Press(int id) const { Send(Control(id), BM_CLICK, 0, 0); }

void Program::PressLater(int id) const { PostMessageA(Control(id), BM_CLICK, 0, 0); }

bool Program::Responsive() const {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(dialog_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, ReplyTimeoutMs, &result) !=
         0;
}

namespace {

BOOL CALLBACK AddWindow(HWND window, LPARAM found) {
  reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> ThreadWindows(DWORD threadId) {
  std::vector<HWND> found;
  EnumThreadWindows(threadId, AddWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<HWND> ChildWindows(HWND window) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

std::vector<HWND> Program::OtherWindows() const {
  std::vector<HWND> others;
  for (HWND window : ThreadWindows(threadId_)) {
    if (window != dialog_ && IsWindowVisible(window) &&
        lstrcmpiA(ClassName(window).c_str(), TOOLTIPS_CLASSA) != 0) {
      others.push_back(window);
    }
  }
  return others;
}

void Program::FocusControl(int id) const {
  SetForegroundWindow(dialog_);
  Send(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(id)), TRUE);
}

HWND Program::FocusedWindow() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(threadId_, &info) ? info.hwndFocus : nullptr;
}

DWORD Program::WaitForExit(DWORD timeoutMs) const {
  if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

std::string WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, ReplyTimeoutMs, &length)) {
    ADD_FAILURE() << "no reply to WM_GETTEXTLENGTH";
    return {};
  }
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_NORMAL, ReplyTimeoutMs, &copied);
  text.resize(copied);
  return text;
}

std::string ClassName(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

HWND FindMainWindow() {
  HWND window = FindWindowA("#32770", MainCaption);
  return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

namespace {

bool OpenClipboardPatiently(HWND owner) {
  return WaitUntil([owner] { return OpenClipboard(owner) != 0; }, 2000);
}

// SetClipboardData needs an owner window: a message-only one will do.
HWND ClipboardOwner() {
  static HWND owner = CreateWindowExA(0, "STATIC", "robot clipboard owner", 0, 0, 0, 0, 0,
                                      HWND_MESSAGE, nullptr, nullptr, nullptr);
  return owner;
}

}  // namespace

std::string ClipboardText() {
  if (!OpenClipboardPatiently(nullptr)) return "<clipboard busy>";
  std::string text = "<no text>";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
      text = bytes;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool WaitForClipboardChange(DWORD since) {
  return WaitUntil([since] { return GetClipboardSequenceNumber() != since; });
}

void PutOnClipboard(const std::string& text) {
  ASSERT_TRUE(OpenClipboardPatiently(ClipboardOwner()));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  EXPECT_NE(SetClipboardData(CF_TEXT, block), nullptr);
  CloseClipboard();
}

void TypeKey(WORD virtualKey, bool withAlt) {
  std::vector<INPUT> inputs;
  auto key = [&inputs](WORD vk, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  if (withAlt) key(VK_MENU, 0);
  key(virtualKey, 0);
  key(virtualKey, KEYEVENTF_KEYUP);
  if (withAlt) key(VK_MENU, KEYEVENTF_KEYUP);
  EXPECT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)),
            inputs.size());
}

namespace {

bool ComesBackFromUnicode(const std::string& bytes) {
  const int size = static_cast<int>(bytes.size());
  wchar_t wide[2];
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, wide, 2) != 1) {
    return false;
  }
  char back[4];
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, 1, back, sizeof back,
                                         nullptr, &usedDefault);
  return !usedDefault && std::string(back, static_cast<std::size_t>(length)) == bytes;
}

}  // namespace

std::vector<std::string> EightBitCharacters() {
  std::vector<std::string> characters;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    std::string character(1, static_cast<char>(lead));
    if (IsDBCSLeadByte(static_cast<BYTE>(lead))) {
      character += '\0';
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        character[1] = static_cast<char>(trail);
        if (ComesBackFromUnicode(character)) break;
      }
    }
    if (ComesBackFromUnicode(character)) characters.push_back(character);
  }
  return characters;
}
