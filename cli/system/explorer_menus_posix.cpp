// Explorer's menus exist only on Windows.
#include "cli/output/exit_status.h"
#include "cli/output/output.h"
#include "cli/system/explorer_menus.h"

namespace varnock::cli {

int RegisterExplorerMenus() {
  Complain("--register is for Windows: it adds to Explorer's menus");
  return ExitUsage;
}

int UnregisterExplorerMenus() {
  Complain("--unregister is for Windows: it removes from Explorer's menus");
  return ExitUsage;
}

}  // namespace varnock::cli
