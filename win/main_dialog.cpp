#include "win/main_dialog.h"

#include <commctrl.h>

#include "core/dispatch.h"
#include "res/resource.h"
#include "win/tooltips.h"
#include "win/window_commands.h"

namespace {

// Room for the Input text of the operation with the highest id.
char InputText[IDC_LAST_OPERATION + 1];

// The Input field is read into a space of id bytes, the command's read
// limit plus its terminator. Without a reply Result stays as it is.
void RunOperation(HWND dialog, varnock::CommandId id) {
  GetDlgItemTextA(dialog, IDC_INPUT, InputText, id);
  const char* reply = varnock::DispatchCommand(id, InputText);
  if (reply != nullptr) SetDlgItemTextA(dialog, IDC_RESULT, reply);
}

void RunCommand(HWND dialog, varnock::CommandId id) {
  if (id >= IDC_FIRST_OPERATION && id <= IDC_LAST_OPERATION) {
    RunOperation(dialog, id);
    return;
  }
  switch (id) {
    case IDC_COPY:
      CopyResultToClipboard(dialog);
      break;
    case IDC_SWAP:
      SwapFields(dialog);
      break;
    case IDC_EXIT:
      EndDialog(dialog, 0);
      break;
    case IDC_ABOUT:
      ShowAbout(dialog);
      break;
    default:
      // IDCANCEL from Escape and the edit notifications: nothing to do.
      break;
  }
}

}  // namespace

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitCommonControls();
      AddTooltips(dialog);
      // Nonzero: the dialog manager focuses the first tab stop, Input.
      return TRUE;
    case WM_COMMAND:
      RunCommand(dialog, LOWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
