// The hidden completion-request command and the answer it computes.
#pragma once

#include <string>
#include <string_view>

#include <argot/command/command.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::completion {

inline constexpr std::string_view kRequestCommand = "__complete";
inline constexpr std::string_view kRequestCommandNoDescriptions = "__completeNoDesc";
/// Marks a candidate that is a message for the user, not a word to insert.
inline constexpr std::string_view kActiveHelpMarker = "_activeHelp_ ";

/// Candidates and directive for the request words (the last word is the one
/// being completed), or the reason none could be computed.
struct Answer {
  /// The candidates and their directive.
  Completions completions;
  std::string error;  ///< empty on success
};

/// Computes the answer from the tree of the request command; no words at all
/// count as one empty word.
Answer computeCompletions(command::Command& requestCommand, const command::Words& words);

/// "ShellCompDirectiveNoSpace, ShellCompDirectiveNoFileComp" and so on.
std::string directiveNames(unsigned directive);

/// Whether descriptions are shown: the request name and the environment.
bool descriptionsWanted(command::Command& requestCommand);
/// Whether active-help candidates are kept, by the environment.
bool activeHelpWanted(command::Command& requestCommand);

/// The candidate lines and the directive line of an answer.
std::string renderAnswer(const Completions& completions, bool descriptions, bool activeHelp);

/// Creates the request command and attaches it to the root.
command::Command* attachRequestCommand(command::Command& root);

}  // namespace argot::completion

#pragma GCC visibility pop
