// A program whose root offers ARGOT_BENCH_MANY candidates (1,000 when
// unset) for its arguments, "value00000<TAB>description of value 0" and so
// on, with the fast completion scripts (the standard ones with
// ARGOT_BENCH_PLAIN set), nushell and elvish among them: bench/tab times a
// TAB press over its answer in every shell. Its name is the one it is called by, so that
// one build serves under any name a script registers.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <argot/command/command.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/platform/system.hpp>

int main(int argc, char** argv) {
  std::string_view name = argc > 0 ? argv[0] : "many";
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  static argot::command::Root root{std::string(name) + " [value]", "Offers many values",
                                      "Offers many values.",
                                      [](argot::command::Command&, const argot::command::Words&) {}};
  const char* plain = std::getenv("ARGOT_BENCH_PLAIN");
  root.settings().completionOptions.fastScripts = plain == nullptr || *plain == '\0';
  root.settings().completionOptions.nushell = true;
  root.settings().completionOptions.elvish = true;
  root.candidates = [](argot::command::Command&, const argot::command::Words&, std::string_view) {
    const char* text = std::getenv("ARGOT_BENCH_MANY");
    const long count = text != nullptr ? std::atol(text) : 1000;
    argot::Completions out;
    out.directive = argot::ShellCompDirectiveNoFileComp;
    out.candidates.reserve(static_cast<std::size_t>(count));
    char line[64];
    for (long i = 0; i < count; ++i) {
      std::snprintf(line, sizeof line, "value%05ld\tdescription of value %ld", i, i);
      out.candidates.emplace_back(line);
    }
    return out;
  };
  argot::platform::System& system = argot::platform::processSystem();
  const auto result = argot::command::runInvocation(
      root, system, argot::platform::processArguments(argc, argv), argot::completion::builtIns());
  if (result.status.failed()) system.exit(1);
  return 0;
}
