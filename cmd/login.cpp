/*
 * Defines the login subcommand, a global that tree() links under rootCmd.
 */
#include "root.hpp"

namespace cmd {

argot::command::Command loginCmd{"login", "A brief description of your command",
                                 subcommandDescription(), confirm};

}  // namespace cmd
