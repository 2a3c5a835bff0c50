// varnock-cli --register and --unregister: "Check with Varnock" on sums
// files and "Hash with Varnock" on every file and folder in Explorer's
// menus, for the current user, beside what is there. Windows only; on
// other systems both say so and fail as a wrong command line.
#pragma once

namespace varnock::cli {

// Adds the verbs (again, with this program's path, when they are there);
// says what was done on standard output. Returns the exit status: 1, with
// why on standard error, when the registry refuses.
int RegisterExplorerMenus();

// Removes what RegisterExplorerMenus added, and nothing else.
int UnregisterExplorerMenus();

}  // namespace varnock::cli
