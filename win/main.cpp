// Start-up: one instance only, then the main dialog until it ends.
//
// The program is its own entry point, without the C runtime's start-up: it
// reads no arguments or environment, has no constructors or thread-local
// data, and writes no files, so that start-up would prepare nothing it uses
// while adding some 11 KB and the import of msvcrt.dll.
#include <windows.h>

#include "base/compiler.h"
#include "res/resource.h"
#include "win/main_dialog.h"

HINSTANCE Instance;

// Windows enters with the stack aligned to 4 bytes only; realigning it here
// gives everything below the 16 bytes that GCC's code assumes.
extern "C" [[noreturn]] VARNOCK_REALIGN_STACK void VarnockStart() {
  // The mutex is never owned, waited on or closed: it only marks that an
  // instance runs, and Windows drops it with the process.
  CreateMutexA(nullptr, FALSE, "Varnock");
  if (GetLastError() == ERROR_ALREADY_EXISTS) ExitProcess(0);

  Instance = GetModuleHandleA(nullptr);
  DialogBoxParamA(Instance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, MainDialogProc, 0);
  ExitProcess(0);
}
