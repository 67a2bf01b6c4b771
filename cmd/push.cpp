/*
 * Defines the push subcommand, a global that tree() links under rootCmd.
 */
#include "root.hpp"

namespace cmd {

argot::command::Command pushCmd{"push", "A brief description of your command",
                                subcommandDescription(), confirm};

}  // namespace cmd
