// greeter: a root command with two subcommands, built on argot.
//
//   greeter hello [name] [--language en|de|fr]   prints a greeting
//   greeter bye                                  prints a farewell
//   greeter completion bash|zsh|fish|powershell  prints a completion script
#include <array>
#include <string>
#include <string_view>

#include <argot/argot.hpp>
#include <argot/command/command.hpp>

namespace {

using argot::command::Command;
using argot::command::Words;
using argot::completion::Completions;

struct Language {
  std::string_view code;
  std::string_view name;
  std::string_view hello;
};
constexpr std::array<Language, 3> kLanguages{{
    {"de", "German", "Hallo"},
    {"en", "English", "Hello"},
    {"fr", "French", "Bonjour"},
}};

std::string language = "en";

void sayHello(Command& command, const Words& args) {
  std::string_view hello = "Hello";
  for (const Language& l : kLanguages) {
    if (l.code == language) hello = l.hello;
  }
  const std::string name = args.empty() ? "world" : args.front();
  (void)command.system().standardOutput().write(std::string(hello) + ", " + name + "!\n");
}

void sayBye(Command& command, const Words&) {
  (void)command.system().standardOutput().write("Goodbye!\n");
}

Command rootCmd{"greeter", "Greets people", "greeter says hello and goodbye in a few languages."};
Command helloCmd{"hello [name]", "Say hello",
                 "Says hello to name, or to the world, in the language of --language.", sayHello};
Command byeCmd{"bye", "Say goodbye", "Says goodbye.", sayBye};

// The languages whose code begins with the text typed so far, each with its
// name as description; file names are never offered for this flag.
Completions languageCandidates(Command&, const Words&, std::string_view toComplete) {
  Completions result;
  for (const Language& l : kLanguages) {
    if (l.code.starts_with(toComplete)) {
      result.candidates.push_back(std::string(l.code) + "\t" + std::string(l.name));
    }
  }
  result.directive = argot::completion::ShellCompDirectiveNoFileComp;
  return result;
}

void buildTree() {
  argot::command::addChild(rootCmd, {&helloCmd, &byeCmd});

  const argot::flags::Flag& flag = helloCmd.flagTable().defineString(
      &language, "language", "l", "en", "language of the greeting (de, en, fr)");
  helloCmd.registerFlagCandidates(flag, languageCandidates);
  helloCmd.argumentCheck = [](Command&, const Words& args) -> argot::Status {
    if (args.size() > 1)
      return argot::Error("accepts at most 1 arg(s), received " + std::to_string(args.size()));
    return {};
  };
}

}  // namespace

int main(int argc, char** argv) {
  buildTree();
  return argot::execute(rootCmd, argc, argv);
}
