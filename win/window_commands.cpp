#include "win/window_commands.h"

#include "res/resource.h"
#include "version.h"

namespace {

// Lines end with LF CR, in this order.
constexpr char AboutText[] =
    "Varnock version " VARNOCK_VERSION "\n\r"
    "Twenty answers to one text, each the published one.\n\r"
    "Built on Linux with mingw-w64 " VARNOCK_COMPILER ", tested under Wine.\n\r"
    "Code by:- Wembrick";

int TextSize(HWND dialog, int field) { return GetWindowTextLengthA(GetDlgItem(dialog, field)) + 1; }

}  // namespace

void CopyResultToClipboard(HWND dialog) {
  const int size = TextSize(dialog, IDC_RESULT);
  HGLOBAL block =
      GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, static_cast<SIZE_T>(size));
  if (block == nullptr) return;
  GetDlgItemTextA(dialog, IDC_RESULT, static_cast<char*>(GlobalLock(block)), size);
  GlobalUnlock(block);
  // Once the clipboard has taken the block it is the clipboard's; until then
  // it is ours to free.
  if (OpenClipboard(dialog)) {
    EmptyClipboard();
    if (SetClipboardData(CF_TEXT, block) != nullptr) block = nullptr;
    CloseClipboard();
  }
  if (block != nullptr) GlobalFree(block);
}

// Both texts are read before either field is set, into one block sized
// from the fields, so that neither is cut and Swap twice gives both back.
void SwapFields(HWND dialog) {
  const int resultSize = TextSize(dialog, IDC_RESULT);
  const int inputSize = TextSize(dialog, IDC_INPUT);
  HANDLE heap = GetProcessHeap();
  auto* texts = static_cast<char*>(
      HeapAlloc(heap, 0, static_cast<SIZE_T>(resultSize) + static_cast<SIZE_T>(inputSize)));
  if (texts == nullptr) return;
  char* resultText = texts;
  char* inputText = texts + resultSize;
  GetDlgItemTextA(dialog, IDC_RESULT, resultText, resultSize);
  GetDlgItemTextA(dialog, IDC_INPUT, inputText, inputSize);
  SetDlgItemTextA(dialog, IDC_INPUT, resultText);
  SetDlgItemTextA(dialog, IDC_RESULT, inputText);
  HeapFree(heap, 0, texts);
}

void ShowAbout(HWND dialog) {
  MessageBoxA(dialog, AboutText, "Corvimax", MB_OK | MB_ICONINFORMATION);
}
