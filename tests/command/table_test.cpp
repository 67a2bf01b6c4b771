// Children given as tables of entries: a command is built only when an
// invocation reaches it, and every answer is the one the same tree given
// whole would give.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <argot/command/args.hpp>
#include <argot/command/check.hpp>
#include <argot/command/command.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/platform/system.hpp>
#include <argot/testing/fake_system.hpp>
#include <argot/testing/run.hpp>
#include "../../bench/tree_gen.hpp"
#include "same_answers.hpp"

namespace argot::command {
namespace {

// Defines command trees whose children come wholly or partly from entry tables, then checks how
// they answer before and after the entries' factories run. TableTree turns one description into
// either form, so that both can run the same words and be compared by expectSameAnswers, while
// Flat is a small fixed parent for questions put straight to children(). Both append to a `built`
// list inside their factory, which is how the tests see which entries became commands and in what
// order. Their factories capture `this`, so a tree has to stay at its address while it is in use.
// The empty action here makes a command runnable without adding output.
void nothing(Command&, const Words&) {}

/// One child as the tests give it: what an entry holds, and the rest.
struct Spec {
  std::string_view use;
  std::vector<std::string_view> aliases;
  std::string_view shortDescription;
  bool hidden = false;
  bool entry = false;  // given as an entry in the tree with tables
  // Must be repeatable: for an entry it runs once on a throwaway probe while attaching, and again
  // on the real command if the factory is called.
  std::function<void(Command&)> fill;
};

/// A tree whose children are given whole, or (where marked) as entries:
/// each run of marked children one table, between children given whole.
struct TableTree {
  explicit TableTree(bool tables) : tables(tables) {
    root.longDescription = "The app.\nIt does things.";
    root.persistentTable().defineBool(&verbose, "verbose", "v", false, "say more");
    // With tables on, this list splits into four pieces: "run" whole, a table of "group", "secret"
    // and "later", "tool" whole, and a table of "zeta" and "alpha". The last two are deliberately
    // not in alphabetical order, so sorting has entries to move.
    attach(
        root,
        {
            {"run",
             {"r"},
             "Run it",
             false,
             false,
             [this](Command& c) {
               c.action = nothing;
               sample::run(c, name);
             }},
            {"group",
             {"g", "grp"},
             "A group of commands",
             false,
             true,
             [this](Command& c) {
               c.persistentTable().defineString(&level, "level", "g", "low", "how deep");
               // A nested attach also runs when "group" is merely probed, so the tables below it
               // are first made for the probe and then made afresh for the real command. That
               // leaves `built` untouched, because probing does not go through a factory. No
               // action is set on "group", so its entry is marked as not runnable.
               attach(c, {
                             {"leaf [thing]",
                              {},
                              "A leaf",
                              false,
                              true,
                              [](Command& l) {
                                l.action = nothing;
                                sample::leaf(l);
                              }},
                             {"deep",
                              {},
                              "Deeper",
                              false,
                              true,
                              [this](Command& d) {
                                attach(d, {{"x", {}, "The bottom", false, true, [this](Command& x) {
                                              x.action = nothing;
                                              x.flagTable().defineInt(&count, "count", "c", 1,
                                                                      "times");
                                            }}});
                              }},
                         });
             }},
            {"secret", {}, "Hidden", true, true, [](Command& c) { c.action = nothing; }},
            {"later",
             {},
             "Runnable, as its entry says",
             false,
             true,
             [](Command& c) {
               c.action = nothing;
               c.extras().noFlagsInUseLine = true;
             }},
            {"tool <name>", {}, "A tool that may fail", false, false, sample::tool},
            {"zeta", {}, "Last, as an entry", false, true, [](Command& c) { c.action = nothing; }},
            {"alpha",
             {},
             "Out of order, as an entry",
             false,
             true,
             [](Command& c) { c.action = nothing; }},
        });
  }

  // Both forms of the tree get their commands from here, so a difference in their answers comes
  // from how the children were attached and not from their contents. The caller takes ownership:
  // `owned` keeps the whole children, and the factory hands its command to the parent that asked
  // for it.
  std::unique_ptr<Command> make(const Spec& spec) {
    auto c = std::make_unique<Command>(std::string(spec.use), std::string(spec.shortDescription));
    for (std::string_view alias : spec.aliases) c->aliases.emplace_back(alias);
    c->hidden = spec.hidden;
    spec.fill(*c);
    return c;
  }

  void attach(Command& parent, std::vector<Spec> list) {
    // The reference must survive the nested attach calls that fill() makes, which append further
    // lists to `specs`. Appending to a deque leaves references to its elements valid; a vector
    // could move them.
    std::vector<Spec>& kept = specs.emplace_back(std::move(list));
    for (std::size_t i = 0; i < kept.size();) {
      if (!tables || !kept[i].entry) {
        // make() finishes before its result is appended, so nested calls may add to `owned` first.
        // If the vector later grows, it moves only the pointers, and the attached Command stays
        // where it is.
        addChild(parent, *owned.emplace_back(make(kept[i])));
        ++i;
        continue;
      }
      std::vector<ChildEntry>& table = entries.emplace_back();
      const std::size_t first = i;
      // Takes in the whole run of neighbouring entries and leaves `i` on the first child after it,
      // which keeps the order of the list. For "group", `first` is 1 and the loop stops at 4, on
      // "tool".
      for (; i < kept.size() && kept[i].entry; ++i) {
        const Spec& spec = kept[i];
        // Runnable when the contents give an action: asked of a probe, as a
        // program would know it from what it wrote.
        Command probe;
        spec.fill(probe);
        // The entry views the text and aliases held in `kept` and copies none of them into the
        // table's own storage, so the Spec has to outlive it.
        table.emplace_back(spec.use, spec.shortDescription, spec.aliases, spec.hidden,
                           argot::command::detail::hasAction(probe));
      }
      // Attached only once the table is complete, because growing the vector afterwards would move
      // the entries that the parent and the factory refer to.
      addChildTable(parent, table, [this, &kept, &table, first](const ChildEntry& entry) {
        // The entry's position in its table gives back its Spec, which works because the factory
        // receives the table's own element and not a copy. For "alpha", `first` is 5 and the
        // offset is 1, so kept[6] is used.
        const Spec& spec = kept[first + static_cast<std::size_t>(&entry - table.data())];
        // Records the name and not the word typed, so reaching "group" through "grp" still adds
        // "group".
        built.emplace_back(entry.name());
        return make(spec);
      });
    }
  }

  InvocationResult invoke(const Words& args) {
    return runInvocation(root, system, args, completion::builtIns());
  }

  bool tables;
  Command root{"app", "An app"};
  bool verbose = false;
  std::string name;
  std::string level;
  long long count = 0;
  std::deque<std::vector<Spec>> specs;  // stable: the entries view into them
  std::deque<std::vector<ChildEntry>> entries;
  std::vector<std::unique_ptr<Command>> owned;
  std::vector<std::string> built;  // names of built entries, in order
  testing::FakeSystem system;
};

// A fresh pair of trees serves each invocation, so flag values, built entries and captured output
// can't leak from one case into the next. Both trees stay in scope through the comparison, since
// the results refer to commands inside them.
TEST(Tables, InvocationsAnswerAsTheTreeGivenWhole) {
  // The sample invocations, and those of what only this tree has: the
  // aliases of "group" and the entries "zeta" and "alpha".
  std::vector<Words> cases = sampleInvocations();
  cases.insert(cases.end(), {
                                {"g"},
                                {"grp", "leaf", "--help"},
                                {"zet"},
                                {"zeta"},
                                {"alpha", "--help"},
                                {"__complete", "g", "-"},
                                {"__complete", "zeta", "--"},
                                {"__complete", "help", "z"},
                                {"__complete", "a"},
                            });
  for (const Words& words : cases) {
    SCOPED_TRACE(wordsLabel(words));
    TableTree whole(false);
    TableTree tables(true);
    const InvocationResult w = whole.invoke(words);
    const InvocationResult t = tables.invoke(words);
    expectSameAnswers(t, tables.system, w, whole.system);
  }
}

// The comparison is of the exact list, so an entry built needlessly, built twice or built in
// another order fails. "run" and "tool" never appear in it, because they are attached whole in
// this tree too.
TEST(Tables, OnlyReachedEntriesAreBuilt) {
  struct Case {
    Words words;
    std::vector<std::string> built;
  };
  const std::vector<Case> cases = {
      {{"run"}, {}},
      {{"zeta"}, {"zeta"}},
      {{"__complete", "zeta", "--"}, {"zeta"}},
      {{"group", "leaf", "thing"}, {"group", "leaf"}},
      {{"grp", "deep", "x"}, {"group", "deep", "x"}},
      {{"help", "later"}, {"later"}},
      {{"__complete", "completion", ""}, {}},
      {{"__complete", "run", "--name", ""}, {}},
      // Listing builds only the entry that is not runnable, whose children
      // tell whether it is available (its runnable "leaf" does, unbuilt).
      {{"__complete", ""}, {"group"}},
      {{"__complete", "help", ""}, {"group"}},
      {{"--help"}, {"group"}},
      // Past the first listed child, only matching names are looked at.
      {{"__complete", "z"}, {}},
      // Suggesting asks only near names (the trial resolution before
      // "completion" is attached suggests too).
      {{"nosuch"}, {}},
      {{"completion", "bash"}, {}},
      {{"grop"}, {"group"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(wordsLabel(c.words));
    TableTree t(true);
    (void)t.invoke(c.words);
    EXPECT_EQ(t.built, c.built);
  }
}

/// A parent with the children first, bee and alpha (one table), last.
struct Flat {
  // The order of these calls fixes the positions the tests rely on: first is 0, bee 1, alpha 2 and
  // last 3.
  Flat() {
    addChild(parent, first);
    addChildTable(parent, entries, [this](const ChildEntry& entry) {
      // Stores the whole use line, unlike TableTree, so a built bee shows up as "bee <x>".
      built.emplace_back(entry.useLine());
      return std::make_unique<Command>(std::string(entry.useLine()),
                                       std::string(entry.shortDescription()), "", nothing);
    });
    addChild(parent, last);
  }
  static constexpr std::string_view aliases[] = {"same"};
  // Both entries share the alias "same", which lets a lookup show that the earlier position wins.
  // They are static because the parent's table refers to them for as long as it has them pending.
  static constexpr ChildEntry entries[] = {{"bee <x>", "an entry", aliases},
                                           {"alpha", "an entry too", aliases}};
  Command parent{"parent", ""};
  Command first{"first", "", "", nothing};
  Command last{"last", "", "", nothing};
  std::vector<std::string> built;

  std::vector<std::string_view> names() const {
    std::vector<std::string_view> list;
    for (std::size_t i = 0; i < parent.children().size(); ++i)
      list.push_back(parent.children().name(i));
    return list;
  }
};

TEST(Tables, EntriesAnswerWithoutBeingBuilt) {
  Flat f;
  EXPECT_EQ(f.names(), (std::vector<std::string_view>{"first", "bee", "alpha", "last"}));
  EXPECT_EQ(f.parent.children().shortDescription(2), "an entry too");
  // The maxima count pending entries as well: "first" and "alpha" have 5 characters, "bee <x>" has
  // 7, and the longest path is "parent " plus 5, which makes 12.
  EXPECT_EQ(f.parent.children().longestName(), 5u);
  EXPECT_EQ(f.parent.children().longestUseLine(), 7u);
  EXPECT_EQ(f.parent.children().longestPath(), 12u);
  EXPECT_TRUE(f.parent.children().answersTo(1, "same"));
  // Only the name or an alias answers; the full use line with its arguments does not.
  EXPECT_FALSE(f.parent.children().answersTo(1, "bee <x>"));
  EXPECT_EQ(f.parent.children().find("same"), 1u);  // the first that answers
  EXPECT_EQ(f.parent.children().find("alpha"), 2u);
  // A failed lookup returns the number of children, here 4, which is one past the last valid
  // index. The empty word is not found either.
  EXPECT_EQ(f.parent.children().find("nosuch"), 4u);
  EXPECT_EQ(f.parent.children().find(""), 4u);
  EXPECT_TRUE(f.parent.children().isAvailable(1));
  EXPECT_EQ(f.parent.children().built(1), nullptr);
  // Removing the whole children on both sides shifts the entries down without building them, and
  // the sort that follows swaps them while they are still pending. The empty `built` list at the
  // end covers all of these steps.
  removeChild(f.parent, {&f.first});
  removeChild(f.parent, {&f.last});
  EXPECT_EQ(f.names(), (std::vector<std::string_view>{"bee", "alpha"}));
  EXPECT_EQ(f.parent.children().longestName(), 5u);
  argot::command::detail::sortChildren(f.parent);
  EXPECT_EQ(f.names(), (std::vector<std::string_view>{"alpha", "bee"}));
  EXPECT_TRUE(f.built.empty());
}

TEST(Tables, AnEntryIsBuiltOnceInItsPlace) {
  Flat f;
  // The first at() runs the factory and sets the parent; later calls must return the same object,
  // since callers may hold references to it.
  Command& bee = f.parent.children().at(1);
  EXPECT_EQ(bee.name(), "bee");
  EXPECT_EQ(bee.parent(), &f.parent);
  EXPECT_EQ(f.parent.children().built(1), &bee);
  EXPECT_EQ(&f.parent.children().at(1), &bee);
  EXPECT_EQ(bee.commandPath(), "parent bee");
  EXPECT_EQ(f.built, (std::vector<std::string>{"bee <x>"}));
  // children() builds the rest, in order.
  std::vector<std::string_view> names;
  // Iterating yields Command pointers, so it has to build whatever is pending. Only alpha is added
  // to `built`, because bee already has its command.
  for (const Command* c : f.parent.children()) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string_view>{"first", "bee", "alpha", "last"}));
  EXPECT_EQ(f.built, (std::vector<std::string>{"bee <x>", "alpha"}));
  // A built entry is removed as any child.
  removeChild(f.parent, {&bee});
  // The command can still be read after its removal, so detaching it doesn't destroy it at once.
  // With bee gone the longest use line drops from 7 to 5.
  EXPECT_EQ(bee.parent(), nullptr);
  EXPECT_EQ(f.parent.children().size(), 3u);
  EXPECT_EQ(f.parent.children().longestUseLine(), 5u);
}

TEST(Tables, ChildrenAddedAndRemovedAroundEntriesKeepThemInOrder) {
  Flat f;
  // The list goes from first, bee, alpha, last to bee, alpha, last, then gains extra, loses last,
  // and gains omega and last at the end. Entries from two tables thus sit among whole children at
  // indexes that no longer match their place in their own table.
  removeChild(f.parent, {&f.first});
  Command extra{"extra", "", "", nothing};
  addChild(f.parent, extra);
  removeChild(f.parent, {&f.last});
  static constexpr ChildEntry more[] = {{"omega", "after them"}};
  addChildTable(f.parent, more, [](const ChildEntry& entry) {
    return std::make_unique<Command>(std::string(entry.useLine()), "after them", "", nothing);
  });
  addChild(f.parent, f.last);
  EXPECT_TRUE(f.built.empty());
  EXPECT_EQ(f.names(), (std::vector<std::string_view>{"bee", "alpha", "extra", "omega", "last"}));
  // Built out of order on purpose: omega at 3 comes before alpha at 1, and each has to come from
  // its own table and land in its own slot.
  EXPECT_EQ(f.parent.children().at(3).name(), "omega");
  EXPECT_EQ(f.parent.children().at(1).name(), "alpha");
  std::vector<std::string_view> names;
  for (const Command* c : argot::command::detail::sortedChildren(f.parent))
    names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string_view>{"alpha", "bee", "extra", "last", "omega"}));
}

TEST(Tables, ANonRunnableEntryIsBuiltToTellItsAvailability) {
  std::vector<std::string> built;
  Command parent{"parent", ""};
  // The last two values are hidden and runnable. Neither entry is runnable, but being hidden
  // already settles the answer for the second, so only the first needs its command built.
  static constexpr ChildEntry group[] = {{"group", "", {}, false, false},
                                         {"hidden", "", {}, true, false}};
  addChildTable(parent, group, [&](const ChildEntry& entry) {
    built.emplace_back(entry.name());
    return std::make_unique<Command>(std::string(entry.useLine()), "");
  });
  EXPECT_FALSE(parent.children().isAvailable(1));  // hidden: told by the entry
  EXPECT_TRUE(built.empty());
  EXPECT_FALSE(parent.children().isAvailable(0));  // no action and no children
  EXPECT_EQ(built, (std::vector<std::string>{"group"}));
  // The parent has no action and neither child is available, so it isn't available itself.
  EXPECT_FALSE(argot::command::detail::isAvailable(parent));
}

TEST(Tables, WithoutAFactoryAnEntryBecomesACommandOfItsData) {
  static constexpr std::string_view aliases[] = {"o"};
  static constexpr ChildEntry entries[] = {{"one <x>", "The first", aliases, true},
                                           {"two", "The second"}};
  Command parent{"parent", ""};
  // The two ways of having no command to offer: no factory at all, and a factory that returns a
  // null pointer. Both must end in a command made from the entry's own data, attached to the
  // parent.
  addChildTable(parent, std::span(entries).first(1), nullptr);
  addChildTable(parent, std::span(entries).last(1),
                [](const ChildEntry&) { return std::unique_ptr<Command>(); });
  for (std::size_t i = 0; i < 2; ++i) {
    const Command& c = parent.children().at(i);
    EXPECT_EQ(c.useLine, entries[i].useLine());
    EXPECT_EQ(c.shortDescription, entries[i].shortDescription());
    EXPECT_EQ(c.hidden, entries[i].hidden());
    EXPECT_EQ(c.parent(), &parent);
  }
  EXPECT_EQ(parent.children().at(0).aliases, (std::vector<std::string>{"o"}));
}

TEST(Tables, RemovingMeasuresTheMaximaFromWhatStays) {
  // A text changed after attaching counts once anything is removed, as if
  // every remaining child were attached again.
  static constexpr ChildEntry entry[] = {{"entry <with a long argument list>", ""}};
  Command parent{"parent", ""};
  Command a{"abcdefghijklmnop <args>", ""};
  Command b{"x", ""};
  Command c{"c", ""};
  addChild(parent, {&a, &b});
  addChildTable(parent, entry, nullptr);
  addChild(parent, c);
  // Changing the text doesn't touch the recorded maxima by itself; removing `c` below makes the
  // parent measure again. The longest name is then the 24 characters of `b`, while the longest use
  // line is the pending entry's 33.
  b.useLine = "xxxxxxxxxxxxxxxxxxxxxxxx";
  removeChild(parent, {&c});
  EXPECT_EQ(parent.children().longestName(), 24u);
  EXPECT_EQ(parent.children().longestUseLine(), 33u);
  EXPECT_EQ(parent.children().longestPath(), 31u);  // "parent " and the name
  a.useLine = "a";
  b.useLine = "b";
  removeChild(parent, {&b});
  EXPECT_EQ(parent.children().longestName(), 5u);  // "entry", still pending
  EXPECT_EQ(parent.children().longestUseLine(), 33u);
  EXPECT_EQ(parent.children().built(1), nullptr);
  // at(1) builds the pending entry just to have a pointer to pass, and this happens before
  // removeChild starts. With no children left, the maxima fall back to zero.
  removeChild(parent, {&a, &parent.children().at(1)});
  EXPECT_EQ(parent.children().size(), 0u);
  EXPECT_EQ(parent.children().longestName(), 0u);
  EXPECT_EQ(parent.children().longestPath(), 0u);
}

TEST(Tables, AFactoryThatMovesItsSlotStillFillsIt) {
  // The same table twice, the second factory removing a child before both
  // copies: the command lands in the slot of its own copy.
  static constexpr ChildEntry entry[] = {{"same", ""}};
  Command parent{"parent", ""};
  Command first{"first", "", "", nothing};
  addChild(parent, first);
  addChildTable(parent, entry, [](const ChildEntry& e) {
    return std::make_unique<Command>(std::string(e.useLine()), "from the first");
  });
  // Both tables are the same array, so the entry's address can't tell the copies apart. When this
  // factory removes `first`, its own slot moves from 2 to 1, and a command stored by the old index
  // would miss it.
  addChildTable(parent, entry, [&](const ChildEntry& e) {
    removeChild(parent, {&first});
    return std::make_unique<Command>(std::string(e.useLine()), "from the second");
  });
  EXPECT_EQ(parent.children().at(2).shortDescription, "from the second");
  ASSERT_EQ(parent.children().size(), 2u);
  // The first copy must remain pending, which shows the second command wasn't put into the wrong
  // slot. Asking for it afterwards still runs the first factory.
  EXPECT_EQ(parent.children().built(0), nullptr);
  EXPECT_EQ(parent.children().built(1)->shortDescription, "from the second");
  EXPECT_EQ(parent.children().at(0).shortDescription, "from the first");
}

// Outside a run the fault is recorded: the check lists it, and every run
// ends with it (its line alone, status 1).
TEST(Tables, AFactoryThatAsksForItsOwnCommandIsAProgramFault) {
  static constexpr ChildEntry entry[] = {{"loop <x>", ""}};
  Command parent{"parent", "", "", [](Command&, const Words&) {}};
  addChildTable(parent, entry, [&](const ChildEntry& e) {
    (void)parent.children().all();  // needs the command being created
    return std::make_unique<Command>(std::string(e.useLine()), "");
  });
  // The nested request doesn't recurse without end or stop the creation: the command is still
  // delivered, and the fault is kept for the checks below.
  EXPECT_EQ(parent.children().at(0).name(), "loop");
  std::vector<std::string> problems;
  for (const DefinitionProblem& p : checkDefinitions(parent)) problems.push_back(describe(p));
  // checkDefinitions puts the parent's path before the message, whereas the run prints the message
  // without it.
  EXPECT_EQ(problems, std::vector<std::string>{"parent: child table error: the factory of \"loop\" "
                                               "asked for the command it is creating"});
  const testing::RunResult run = testing::run(parent, {});
  EXPECT_EQ(run.err,
            "child table error: the factory of \"loop\" asked for the command it is creating\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 1);
}

TEST(Tables, SortingMovesEntriesAsTheWholeTreeSorts) {
  // Short and long unsorted tails, equal names, entries and whole children
  // mixed: the order of the same children given whole.
  const std::vector<std::vector<std::string_view>> lists = {
      {"b", "d", "f", "a", "c"},
      {"a", "b", "c", "__complete", "completion", "help"},
      {"m", "m x", "a", "m y", "b", "a z"},
      {"t", "s", "r", "q", "p", "o", "n", "m", "l", "k",   "j",
       "i", "h", "g", "f", "e", "d", "c", "b", "a", "b x", "a y"},
  };
  // Use lines are compared rather than names, because "m", "m x" and "m y" share the name "m" and
  // only the full text shows whether equal names kept the expected order.
  for (const auto& uses : lists) {
    std::deque<Command> whole;
    Command wholeParent{"parent", ""};
    for (std::string_view use : uses)
      addChild(wholeParent, whole.emplace_back(std::string(use), ""));
    std::vector<std::string_view> expected;
    for (const Command* c : argot::command::detail::sortedChildren(wholeParent))
      expected.push_back(c->useLine);

    // Every other child an entry (each in a table of its own, or runs).
    std::deque<Command> mixed;
    std::vector<ChildEntry> table;
    // Needed for correctness, not speed: each one-element span below points into this vector, and
    // a reallocation would leave the earlier spans dangling.
    table.reserve(uses.size());
    Command parent{"parent", ""};
    for (std::size_t i = 0; i < uses.size(); ++i) {
      // Even positions are attached whole and odd ones as entries. In the first list b, f and c
      // are whole, while d and a are entries.
      if (i % 2 == 0) {
        addChild(parent, mixed.emplace_back(std::string(uses[i]), ""));
        continue;
      }
      table.emplace_back(uses[i], "");
      addChildTable(parent, std::span(&table.back(), 1), [](const ChildEntry& entry) {
        return std::make_unique<Command>(std::string(entry.useLine()), "");
      });
    }
    argot::command::detail::sortChildren(parent);
    // Built after sorting, in the places sorting gave them.
    std::vector<std::string_view> sorted;
    for (std::size_t i = 0; i < parent.children().size(); ++i)
      sorted.push_back(parent.children().at(i).useLine);
    EXPECT_EQ(sorted, expected);
  }
}

TEST(Tables, GeneratedTreesAnswerAsGivenUpFront) {
  // The benchmarks' trees: tables (and definers) against up front.
  const std::vector<Words> cases = {
      {},
      {"--help"},
      {"c000007"},
      {"c000007", "--help"},
      {"c000002", "c000010", "-n", "3", "x"},
      {"c000120", "--help"},
      {"c00001"},
      {"nosuch"},
      {"help", "c000120"},
      {"__complete", ""},
      {"__complete", "c00001"},
      {"__complete", "c000120", "--"},
      {"__complete", "c000001", ""},
      {"__complete", "c000002", "c000010", "-"},
      {"__complete", "help", "c0000"},
      {"__complete", "completion", ""},
  };
  // The same words run against both shapes, and no expected text is needed: if a path doesn't
  // exist in one shape, the two definitions must still fail alike.
  for (const std::size_t fanOut : {std::size_t{0}, std::size_t{5}}) {
    for (const Words& words : cases) {
      SCOPED_TRACE("fan " + std::to_string(fanOut) + ": " + wordsLabel(words));
      bench::GeneratedTree whole(120, fanOut, bench::Definition::upFront);
      bench::GeneratedTree tables(120, fanOut, bench::Definition::tables);
      testing::FakeSystem wholeSystem;
      testing::FakeSystem tablesSystem;
      const InvocationResult w =
          runInvocation(whole.root, wholeSystem, words, completion::builtIns());
      const InvocationResult t =
          runInvocation(tables.root, tablesSystem, words, completion::builtIns());
      expectSameAnswers(t, tablesSystem, w, wholeSystem);
    }
  }
}

}  // namespace
}  // namespace argot::command
