// The program's command tree.
#pragma once

#include <string>

#include <argot/command/command.hpp>

namespace cmd {

extern argot::command::Command rootCmd;
extern argot::command::Command logCmd;
extern argot::command::Command loginCmd;
extern argot::command::Command pullCmd;
extern argot::command::Command pushCmd;

/// Lines 4 to 6 of every long description.
inline constexpr const char* kScaffoldProse =
    "Argot is a command-line library for C++ that makes tools.\n"
    "This application is a tool to generate the needed files\n"
    "to quickly build an Argot application.";

/// The long description shared by the four subcommands.
std::string subcommandDescription();

/// The action of the four subcommands: "<name> called" on standard output.
void confirm(argot::command::Command& command, const argot::command::Words& args);

/// The program's tree: rootCmd with its four subcommands and its flag,
/// wired the first time it is asked for. Every invocation of the tree, in
/// this process or in a test, starts from this state.
argot::command::Command& tree();

/// Runs the invocation on tree() with the process arguments. Returns when
/// it succeeded; ends the process with status 1 when it failed.
void Execute(int argc, char** argv);

}  // namespace cmd
