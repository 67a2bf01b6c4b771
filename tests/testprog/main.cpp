// argot-testprog: a small program on the framework whose candidate functions
// answer with every directive bit and every awkward kind of candidate, for
// the shell tests. Each command is named after what it exercises:
//
//   command    candidates                                   directive
//   plain      alpha (first), beta (second)                 0
//   error      alpha                                        1 error
//   nospace    dir/ (a directory), dirt                     2 no space
//   nofile     alpha, beta                                  4 no file completion
//   ext        yaml, yml                                    8 filter by extension
//   dirs       none                                         16 directories only
//   subdirs    sub                                          16, inside "sub"
//   order      zeta, alpha, mid                             32 keep order (with 4)
//   colon      a:b (x), a:c (y), host:80 (a port)           4
//   equals     key=one, key=two                             4
//   long       short (a short one), a long description      4
//   spaces     with space (has a blank), plain              4
//   active     active help, then apple and banana           4
//   activeonly active help alone                            0
//   activefile active help alone                            4
//   percent    50% (half), 100%                             4
//   quoting    a\b, x y'z"w, été \n (blanks, quotes, \, UTF-8) 4
//
// The persistent flag --mode (-m) offers fast and slow for its value (4);
// --note takes a text without candidates (file names, as any text).
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include <argot/command/command.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/completion/detail/fast.hpp>
#include <argot/platform/system.hpp>

namespace {

using argot::CompletionDirective;
using argot::Completions;
using argot::command::Command;
using argot::command::Words;
namespace cd = argot::completion;

void called(Command& command, const Words& /*args*/) {
  (void)command.system().standardOutput().write(std::string(command.name()) + " called\n");
}

// Only the values that begin with the word being completed, as a program's
// own candidate function would filter them.
Completions matching(std::vector<std::string> candidates, CompletionDirective directive,
                     std::string_view toComplete) {
  Completions out;
  out.directive = directive;
  for (auto& c : candidates) {
    if (c.rfind("_activeHelp_ ", 0) == 0 ||
        std::string_view(c).substr(0, toComplete.size()) == toComplete) {
      out.candidates.push_back(std::move(c));
    }
  }
  return out;
}

struct Entry {
  const char* name;
  std::vector<std::string> candidates;
  CompletionDirective directive;
};

std::string modeValue;
std::string noteValue;

}  // namespace

// With ARGOT_TESTPROG_CONVERT set, a request turns the plain answer on
// standard input into the fast form the shell variable asks for: the shell
// tests' canned answers then reach the fast scripts as the program would
// give them.
int convertPlainAnswer(int argc, char** argv) {
  const char* shell = std::getenv("ARGOT_TESTPROG_COMPLETION_SHELL");
  const std::optional<cd::FastRequest> request =
      shell != nullptr ? cd::parseFastRequest(shell) : std::nullopt;
  const std::string plain{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const std::string_view typed = argc > 2 ? std::string_view(argv[argc - 1]) : std::string_view();
  std::cout << (request ? cd::renderFastAnswer(plain, typed, *request) : plain);
  return 0;
}

int main(int argc, char** argv) {
  if (std::getenv("ARGOT_TESTPROG_CONVERT") != nullptr) return convertPlainAnswer(argc, argv);
  static argot::command::Root root{
      "argot-testprog", "A program for the completion tests",
      "A program for the completion tests.\nEach command answers with other candidates."};
  const std::vector<Entry> entries = {
      {"plain", {"alpha\tfirst", "beta\tsecond"}, argot::ShellCompDirectiveDefault},
      {"error", {"alpha"}, argot::ShellCompDirectiveError},
      {"nospace", {"dir/\ta directory", "dirt"}, argot::ShellCompDirectiveNoSpace},
      {"nofile", {"alpha", "beta"}, argot::ShellCompDirectiveNoFileComp},
      {"ext", {"yaml", "yml"}, argot::ShellCompDirectiveFilterFileExt},
      {"dirs", {}, argot::ShellCompDirectiveFilterDirs},
      {"subdirs", {"sub"}, argot::ShellCompDirectiveFilterDirs},
      {"order",
       {"zeta", "alpha", "mid"},
       argot::ShellCompDirectiveKeepOrder | argot::ShellCompDirectiveNoFileComp},
      {"colon", {"a:b\tx", "a:c\ty", "host:80\ta port"}, argot::ShellCompDirectiveNoFileComp},
      {"equals", {"key=one", "key=two"}, argot::ShellCompDirectiveNoFileComp},
      {"long",
       {"short\ta short one",
        "longer\tA description much longer than any terminal line would like to show in one piece, "
        "so that it is cut"},
       argot::ShellCompDirectiveNoFileComp},
      {"spaces", {"with space\thas a blank", "plain"}, argot::ShellCompDirectiveNoFileComp},
      {"active",
       {"_activeHelp_ Pick a fruit", "apple", "banana"},
       argot::ShellCompDirectiveNoFileComp},
      {"activeonly", {"_activeHelp_ Type any word"}, argot::ShellCompDirectiveDefault},
      {"activefile", {"_activeHelp_ Nothing to choose"}, argot::ShellCompDirectiveNoFileComp},
      {"percent", {"50%\thalf", "100%"}, argot::ShellCompDirectiveNoFileComp},
      {"quoting",
       {"a\\b\tback\\slash", "x y'z\"w\tquo'te \"d\"", "\u00e9t\u00e9 \\n\tnon-ASCII \u00e9"},
       argot::ShellCompDirectiveNoFileComp},
  };

  static std::vector<std::unique_ptr<Command>> commands;
  for (const Entry& e : entries) {
    auto command =
        std::make_unique<Command>(e.name, std::string("Answers for ") + e.name, "", called);
    const bool filter = e.directive != argot::ShellCompDirectiveFilterFileExt &&
                        e.directive != argot::ShellCompDirectiveFilterDirs;
    command->candidates = [candidates = e.candidates, directive = e.directive, filter](
                              Command&, const Words&, std::string_view toComplete) {
      if (!filter) return Completions{candidates, directive};
      return matching(candidates, directive, toComplete);
    };
    argot::command::addChild(root, *command);
    commands.push_back(std::move(command));
  }

  root.settings().completionOptions.nushell = true;
  root.settings().completionOptions.elvish = true;
  // The shell tests run every case twice: with the standard scripts, and
  // with the fast ones when ARGOT_TESTPROG_FAST is set.
  argot::platform::System& environment = argot::platform::processSystem();
  root.settings().completionOptions.fastScripts =
      environment.getEnv("ARGOT_TESTPROG_FAST").has_value();

  auto& mode =
      root.persistentTable().defineString(&modeValue, "mode", "m", "", "the mode to run in");
  root.registerFlagCandidates(mode, [](Command&, const Words&, std::string_view toComplete) {
    return matching({"fast\tquick", "slow\tcareful"}, argot::ShellCompDirectiveNoFileComp,
                    toComplete);
  });
  root.persistentTable().defineString(&noteValue, "note", "", "", "a note");

  argot::platform::System& system = argot::platform::processSystem();
  const auto result = argot::command::runInvocation(
      root, system, argot::platform::processArguments(argc, argv), argot::completion::builtIns());
  if (result.status.failed()) system.exit(1);
  return 0;
}
