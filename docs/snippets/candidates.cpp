// Completion candidates for positional words and for flag values.
#include <string>
#include <string_view>
#include <vector>

#include <argot/argot.hpp>

using argot::Completions;
using argot::command::Command;
using argot::command::Words;

std::string format = "text";
std::string config;

Command rootCmd{"report", "Writes reports"};
Command showCmd{"show [project]", "Show the report of a project", "",
                [](Command&, const Words&) {}};

// Positional words: project names, each with a description after a TAB.
// No file names are offered as a fallback.
Completions projectCandidates(Command&, const Words& args, std::string_view toComplete) {
  if (!args.empty()) return {{}, argot::ShellCompDirectiveNoFileComp};  // one project only
  Completions result{{}, argot::ShellCompDirectiveNoFileComp};
  for (const std::string project : {"apollo", "gemini", "mercury"}) {
    if (project.starts_with(toComplete))
      result.candidates.push_back(project + "\tproject " + project);
  }
  return result;
}

int main(int argc, char** argv) {
  argot::command::addChild(rootCmd, showCmd);
  showCmd.candidates = projectCandidates;

  // Flag values: the candidate function is registered for the flag's
  // definition. The directive keeps the order given here instead of sorting.
  const argot::flags::Flag& formatFlag =
      showCmd.flagTable().defineString(&format, "format", "f", "text", "output format");
  showCmd.registerFlagCandidates(formatFlag, [](Command&, const Words&, std::string_view) {
    return Completions{{"text", "json", "csv"},
                       argot::ShellCompDirectiveNoFileComp | argot::ShellCompDirectiveKeepOrder};
  });

  // With the filter-by-extension directive the candidates are extensions:
  // the shell offers the files that have one of them (and directories).
  const argot::flags::Flag& configFlag =
      showCmd.flagTable().defineString(&config, "config", "c", "", "configuration file");
  showCmd.registerFlagCandidates(configFlag, [](Command&, const Words&, std::string_view) {
    return Completions{{"toml", "ini"}, argot::ShellCompDirectiveFilterFileExt};
  });

  return argot::execute(rootCmd, argc, argv);
}
