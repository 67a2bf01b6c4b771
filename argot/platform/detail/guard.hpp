// Protection against being started by a double-click from the Windows shell,
// which would open a console window that closes before anyone can read it.
#pragma once

#include <string_view>

#include <argot/platform/system.hpp>

namespace argot::platform {

/// What the user sees in that window: three lines, 78 bytes.
inline constexpr std::string_view kExplorerMessage =
    "This is a command line tool.\n\nYou need to open cmd.exe and run it from there.\n";

/// How long the window stays open before the process ends.
inline constexpr unsigned kExplorerDisplaySeconds = 5;

/// When the parent process is the Windows shell: writes the message to
/// printOutput (a failed write changes nothing), sleeps, and ends the process
/// with status 1. Otherwise it returns false; true when system.exit returns
/// (a fake), so that the caller ends there as the process would have.
bool explorerGuard(System& system, Output& printOutput);

}  // namespace argot::platform
