/*
 * Defines the pull subcommand, a global that tree() links under rootCmd.
 */
#include "root.hpp"

namespace cmd {

argot::command::Command pullCmd{"pull", "A brief description of your command",
                                subcommandDescription(), confirm};

}  // namespace cmd
