// The framework against generated trees of 10 to 100,000 commands with five
// flags each: building the tree, resolving a word list, rendering the help of
// one command and answering completion requests, in memory.
//
// Every benchmark reports "per_command", its time divided by the number of
// commands in the tree: a figure that falls as the tree grows is a cost that
// does not depend on the tree; one that stays level grows with it.
//
// Two shapes: "flat" (every command under the root) and "fan32" (at most 32
// children a command, so the target below is four or more levels deep); each
// given up front (def=0), lazily (def=1: a command's flags and children are
// defined when first reached) or as tables (def=2: each command's children
// are entries of a table, and a command is built only when reached).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <argot/command/help.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/platform/system.hpp>
#include <argot/testing/fake_system.hpp>
#include "tree_gen.hpp"

namespace {

using argot::bench::GeneratedTree;
using argot::command::Words;

constexpr std::size_t kFlat = 0;
constexpr std::size_t kFan = 32;

std::size_t commandsOf(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}
std::size_t fanOutOf(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(1));
}
argot::bench::Definition definitionOf(const benchmark::State& state) {
  return static_cast<argot::bench::Definition>(state.range(2));
}

void perCommand(benchmark::State& state) {
  state.counters["per_command"] = benchmark::Counter(
      static_cast<double>(commandsOf(state)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// Words that reach the last command, then a flag with its value and one
/// argument.
Words wordsToLast(const GeneratedTree& tree) {
  Words words = tree.pathTo(tree.size());
  words.insert(words.end(), {"--output", "file", "-v", "argument"});
  return words;
}

void BM_Build(benchmark::State& state) {
  for (auto _ : state) {
    auto tree =
        std::make_unique<GeneratedTree>(commandsOf(state), fanOutOf(state), definitionOf(state));
    benchmark::DoNotOptimize(tree.get());
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  perCommand(state);
}

void BM_Resolve(benchmark::State& state) {
  GeneratedTree tree(commandsOf(state), fanOutOf(state), definitionOf(state));
  const Words words = wordsToLast(tree);
  for (auto _ : state) {
    argot::command::Resolution r = argot::command::resolveCommand(tree.root, words);
    benchmark::DoNotOptimize(r.command);
  }
  perCommand(state);
}

void BM_RenderHelp(benchmark::State& state) {
  GeneratedTree tree(commandsOf(state), fanOutOf(state), definitionOf(state));
  argot::command::Command& target = tree.at(tree.size());
  argot::command::addHelpFlag(target);
  for (auto _ : state) {
    std::string text = argot::command::renderHelp(target);
    benchmark::DoNotOptimize(text.data());
  }
  perCommand(state);
}

/// One whole invocation on a fresh tree (built and destroyed outside the
/// timing), as the process would run it.
void invokeOnFreshTree(benchmark::State& state, const Words& args) {
  for (auto _ : state) {
    state.PauseTiming();
    auto tree =
        std::make_unique<GeneratedTree>(commandsOf(state), fanOutOf(state), definitionOf(state));
    argot::testing::FakeSystem system;
    const Words invocation = [&] {
      Words w = args;
      // "@" stands for the path to the last command.
      for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i] == "@") {
          Words path = tree->pathTo(tree->size());
          w.erase(w.begin() + static_cast<std::ptrdiff_t>(i));
          w.insert(w.begin() + static_cast<std::ptrdiff_t>(i), path.begin(), path.end());
          break;
        }
      }
      return w;
    }();
    state.ResumeTiming();
    argot::command::InvocationResult result = argot::command::runInvocation(
        tree->root, system, invocation, argot::completion::builtIns());
    benchmark::DoNotOptimize(result.reached);
    benchmark::DoNotOptimize(system.out.text.data());
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  perCommand(state);
}

// The names of the flags of the last command: nothing in the answer depends
// on the other commands.
void BM_CompleteFlagsOfLast(benchmark::State& state) {
  invokeOnFreshTree(state, {"__complete", "@", "--"});
}

// The children of the root: the answer lists every one of them (flat) or
// the first level (fan32), so it grows with that level.
void BM_CompleteRootChildren(benchmark::State& state) {
  invokeOnFreshTree(state, {"__complete", ""});
}

// Running the last command with a flag and an argument.
void BM_RunLast(benchmark::State& state) { invokeOnFreshTree(state, {"@", "-v", "argument"}); }

constexpr long kSizes[] = {10, 1'000, 10'000, 100'000};

void sizes(benchmark::internal::Benchmark* b) {
  for (long definition : {0, 1, 2}) {
    for (std::size_t fan : {kFlat, kFan}) {
      for (long n : kSizes) b->Args({n, static_cast<long>(fan), definition});
    }
  }
  b->ArgNames({"commands", "fanout", "def"});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Build)->Apply(sizes);
BENCHMARK(BM_Resolve)->Apply(sizes);
BENCHMARK(BM_RenderHelp)->Apply(sizes);

/// The fresh-tree benchmarks build a tree for every iteration outside the
/// timing, which the library does not count towards its minimum time: fixed
/// iteration counts keep the run short.
void registerFresh(const char* name, void (*function)(benchmark::State&)) {
  for (long definition : {0, 1, 2}) {
    for (std::size_t fan : {kFlat, kFan}) {
      for (long n : kSizes) {
        benchmark::RegisterBenchmark(name, function)
            ->Args({n, static_cast<long>(fan), definition})
            ->ArgNames({"commands", "fanout", "def"})
            ->Iterations(std::max(3L, 200'000 / n))
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerFresh("BM_CompleteFlagsOfLast", BM_CompleteFlagsOfLast);
  registerFresh("BM_CompleteRootChildren", BM_CompleteRootChildren);
  registerFresh("BM_RunLast", BM_RunLast);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
