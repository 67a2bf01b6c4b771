// Programs that must not compile, one per MISUSE_CASE; case 0 is the same
// program written right, which must compile, so that a failure of the others
// is theirs and not the harness's.
#include <argot/argot.hpp>

#include <chrono>
#include <optional>
#include <string>

using argot::Cmd;
using argot::Context;

argot::Tree tree{
    "app", "An app", [](Cmd& c) {
#if MISUSE_CASE == 0
      auto jobs = c.flag<unsigned>({.name = "jobs", .defaultValue = 4, .check = argot::between(1, 64)});
      auto key = c.arg<std::string>({.name = "KEY"});
      c.run([=](Context& x) { x.out(*key + jobs.text()); });
      c.run([](Context&) -> argot::Status { return {}; });
      c.run([](Context&) { return argot::Error("every form a record's action takes"); });
      c.before([](Context&) -> argot::Error { return argot::Error("a hook too"); });
#elif MISUSE_CASE == 1
                   // A flag without a name.
                   (void)c.flag<int>({.usage = "no name"});
#elif MISUSE_CASE == 2
                   // A name that cannot be typed as a flag.
                   (void)c.flag<int>({.name = "-jobs"});
#elif MISUSE_CASE == 3
                   (void)c.flag<int>({.name = "dry run"});
#elif MISUSE_CASE == 4
                   // A range on a text.
                   (void)c.flag<std::string>({.name = "x", .check = argot::atLeast(1)});
#elif MISUSE_CASE == 5
                   // A number's range on a duration.
                   (void)c.flag<std::chrono::seconds>({.name = "x", .check = argot::atLeast(1)});
#elif MISUSE_CASE == 6
                   // An existing file for a number.
                   (void)c.flag<int>({.name = "x", .check = argot::existingFile()});
#elif MISUSE_CASE == 7
                   // An action whose result would be dropped.
                   c.run([](Context&) { return 1; });
#elif MISUSE_CASE == 8
                    // An error that may be there: say it as a Status.
                    c.run([](Context&) { return std::optional<argot::Error>(); });
#elif MISUSE_CASE == 9
                   // The old action's shape.
                   c.run([](argot::command::Command&, const argot::command::Words&) {});
#elif MISUSE_CASE == 10
                   // A default that does not fit the type.
                   (void)c.flag<unsigned>({.name = "x", .defaultValue = -1});
#elif MISUSE_CASE == 11
                   (void)c.flag<int>({.name = "x", .defaultValue = "4"});
#elif MISUSE_CASE == 12
                   // An argument name with a blank.
                   (void)c.arg<std::string>({.name = "MY KEY"});
#elif MISUSE_CASE == 13
                   // A handle made up rather than defined.
                   argot::Handle<int> made{};
                   (void)made;
#elif MISUSE_CASE == 14
                   // A hook that returns something else than a status.
                   c.before([](Context&) { return true; });
#elif MISUSE_CASE == 15
                    // A tree's setting on the command being defined: only the tree holds them.
                    c.command().settings().flagSuggestions = true;
#elif MISUSE_CASE == 17
                    // Command prefixes on a child: a setting of the tree.
                    c.sub("sub", "A child", [](Cmd& c) {
                      c.command().settings().commandPrefixes = true;
                      c.run([](Context&) {});
                    });
#elif MISUSE_CASE == 16
                    // The usage errors' status on a child: a setting of the tree.
                    c.sub("sub", "A child", [](Cmd& c) {
                      c.command().settings().usageErrorStatus = 2;
                      c.run([](Context&) {});
                    });
#endif
    }};

int main(int argc, char** argv) { return argot::execute(tree.command(), argc, argv); }
