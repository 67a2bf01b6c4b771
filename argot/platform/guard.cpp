#include <argot/platform/detail/guard.hpp>

namespace argot::platform {

bool explorerGuard(System& system, Output& printOutput) {
  if (!system.startedFromExplorer()) return false;
  // Nothing useful can be done about a failed write in a window that is
  // about to close; the wait and the status are what matter.
  (void)printOutput.write(kExplorerMessage);
  system.sleepSeconds(kExplorerDisplaySeconds);
  system.exit(1);
  return true;
}

}  // namespace argot::platform
