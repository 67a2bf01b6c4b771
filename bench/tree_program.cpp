// A program whose tree has ARGOT_BENCH_COMMANDS generated commands (five
// flags each, ARGOT_BENCH_FANOUT children a command at most, 0: all under
// the root), for timing whole invocations against the floor, as
// kelvane-cli is timed. The tree is lazy: a command's flags and children are
// defined only when the invocation reaches it.
#include "bench/tree_gen.hpp"
#include "command/pipeline.hpp"
#include "completion/completion_command.hpp"
#include "platform/system.hpp"

#ifndef ARGOT_BENCH_COMMANDS
#define ARGOT_BENCH_COMMANDS 10000
#endif
#ifndef ARGOT_BENCH_FANOUT
#define ARGOT_BENCH_FANOUT 0
#endif

int main(int argc, char** argv) {
  argot::platform::System& system = argot::platform::processSystem();
  // Built on the heap and never destroyed, as a tree of globals would be
  // left to the end of the process.
  auto* tree = new argot::bench::GeneratedTree(ARGOT_BENCH_COMMANDS, ARGOT_BENCH_FANOUT, true);
  tree->root.useLine = "tree-program";
  const argot::command::InvocationResult result = argot::command::runInvocation(
      tree->root, system, argot::platform::processArguments(argc, argv),
      argot::completion::builtIns());
  system.exit(result.status.failed() ? 1 : 0);
  return 0;
}
