/*
 * Defines the log subcommand, a global that tree() links under rootCmd.
 */
#include "root.hpp"

namespace cmd {

argot::command::Command logCmd{"log", "A brief description of your command",
                               subcommandDescription(), confirm};

}  // namespace cmd
