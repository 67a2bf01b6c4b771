// Names derived from the program name, shared by the request protocol and the
// script generators.
#pragma once

#include <string>
#include <string_view>

namespace argot::completion {

/// The prefix of the variables shared by every program built on this framework.
inline constexpr std::string_view kToolWidePrefix = "ARGOT";
/// The shared variables a completion request reads, spelt whole: looked up
/// on every request, they are not put together each time.
inline constexpr std::string_view kToolWideDescriptions = "ARGOT_COMPLETION_DESCRIPTIONS";
inline constexpr std::string_view kToolWideActiveHelp = "ARGOT_ACTIVE_HELP";
static_assert(kToolWideDescriptions.starts_with(kToolWidePrefix) &&
              kToolWideActiveHelp.starts_with(kToolWidePrefix));

/// "%s_%s" of program and suffix, upper-cased, every byte outside A-Z, 0-9
/// and "_" replaced by "_":  ("kelvane-cli", "ACTIVE_HELP") -> KELVANE_CLI_ACTIVE_HELP.
std::string programEnvName(std::string_view program, std::string_view suffix);

/// The program name with every "-" and ":" replaced by "_": kelvane-cli -> kelvane_cli.
std::string variableSafeName(std::string_view program);

}  // namespace argot::completion
