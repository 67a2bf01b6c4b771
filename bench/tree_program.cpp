// A program with ARGOT_BENCH_COMMANDS commands (five flags each), for timing
// whole invocations against the floor, as kelvane-cli is timed.
//
// ARGOT_BENCH_STATIC=1: every command directly under the root, given as a
// table of entries computed at compile time, as a program whose commands
// are written in its source holds them: nothing of a command is built or
// even read until an invocation reaches it.
// ARGOT_BENCH_STATIC=0: the generated tree of the in-memory benchmarks
// (ARGOT_BENCH_FANOUT children a command at most, 0: all under the root),
// its tables written at run time.
#include <array>
#include <memory>

#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/platform/system.hpp>
#include "tree_gen.hpp"

#ifndef ARGOT_BENCH_COMMANDS
#define ARGOT_BENCH_COMMANDS 10000
#endif
#ifndef ARGOT_BENCH_FANOUT
#define ARGOT_BENCH_FANOUT 0
#endif
#ifndef ARGOT_BENCH_STATIC
#define ARGOT_BENCH_STATIC 1
#endif

namespace {

constexpr std::size_t kCommands = ARGOT_BENCH_COMMANDS;

// "c000001 [args]" and "Generated command 1", as the generated tree has them.
struct Texts {
  static constexpr std::size_t kUse = 14;
  static constexpr std::size_t kDescription = 18 + 20;
  char uses[kCommands][kUse] = {};
  char descriptions[kCommands][kDescription] = {};
  std::size_t descriptionSizes[kCommands] = {};
};

constexpr Texts makeTexts() {
  Texts t;
  constexpr std::string_view args = " [args]";
  constexpr std::string_view description = "Generated command ";
  for (std::size_t i = 0; i < kCommands; ++i) {
    const std::size_t name = argot::bench::writeNumber(t.uses[i], i + 1, 'c', 6);
    args.copy(t.uses[i] + name, args.size());
    description.copy(t.descriptions[i], description.size());
    t.descriptionSizes[i] =
        description.size() +
        argot::bench::writeNumber(t.descriptions[i] + description.size(), i + 1, 0, 0);
  }
  return t;
}

constexpr Texts kTexts = makeTexts();

constexpr std::array<argot::command::ChildEntry, kCommands> makeEntries() {
  std::array<argot::command::ChildEntry, kCommands> entries{};
  for (std::size_t i = 0; i < kCommands; ++i) {
    entries[i] = argot::command::ChildEntry(
        std::string_view(kTexts.uses[i], Texts::kUse),
        std::string_view(kTexts.descriptions[i], kTexts.descriptionSizes[i]));
  }
  return entries;
}

constexpr std::array<argot::command::ChildEntry, kCommands> kEntries = makeEntries();

std::unique_ptr<argot::command::Command> buildCommand(const argot::command::ChildEntry& entry) {
  auto command = std::make_unique<argot::command::Command>(std::string(entry.useLine()),
                                                           std::string(entry.shortDescription()),
                                                           "", argot::bench::doNothing);
  const auto index = static_cast<std::size_t>(&entry - kEntries.data()) + 1;
  // Held to the end of the process, as the command that points into it.
  auto* node = new argot::bench::Node(index);
  command->define([node](argot::command::Command& c) { argot::bench::defineFlags(c, *node); });
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  argot::platform::System& system = argot::platform::processSystem();
  // Built on the heap and never destroyed, as a tree of globals would be
  // left to the end of the process.
#if ARGOT_BENCH_STATIC
  auto* root = new argot::command::Command("tree-program", "A generated application",
                                           "A generated application.");
  argot::command::addChildTable(*root, kEntries, buildCommand);
#else
  auto* tree = new argot::bench::GeneratedTree(ARGOT_BENCH_COMMANDS, ARGOT_BENCH_FANOUT,
                                               argot::bench::Definition::tables);
  tree->root.useLine = "tree-program";
  argot::command::Command* root = &tree->root;
#endif
  const argot::command::InvocationResult result = argot::command::runInvocation(
      *root, system, argot::platform::processArguments(argc, argv), argot::completion::builtIns());
  system.exit(result.status.failed() ? 1 : 0);
  return 0;
}
