/*
 * Builds small command trees, most of them faulty on purpose, and compares what checkDefinitions
 * finds with the exact lines that describe makes of it. In the table-driven part a build function
 * fills a fresh Tree, which is then checked without running a command. The later tests mix the
 * check with runs and help rendering, since it must neither change what a run prints nor answer
 * differently after one. Flags write through pointers to variables outside the commands, so those
 * variables must stay alive as long as commands are run.
 */
#include <argot/command/check.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <argot/command/help.hpp>
#include <argot/testing/run.hpp>

namespace argot::command {
namespace {

// Stands in as the action where a test needs a command but not its output.
const Action nothing = [](Command&, const Words&) {};

// A tree that lives for one case: the root owns every command below it.
struct Tree {
  Command root{"app", "An app", "", nothing};
  // Ownership and place in the tree are separate steps: adopt hands the command to the root,
  // addChild only links it below parent. That lets a case link one command in two places, or the
  // root below its own child, without two owners.
  Command& add(Command& parent, std::string useLine) {
    Command& child = adopt(root, std::make_unique<Command>(std::move(useLine), "", "", nothing));
    addChild(parent, child);
    return child;
  }
};

// Keeps the order in which the problems are reported, so the expected lists below fix that order
// too.
std::vector<std::string> described(Command& root) {
  std::vector<std::string> lines;
  for (const DefinitionProblem& p : checkDefinitions(root)) lines.push_back(describe(p));
  return lines;
}

// The build function receives an empty tree with just the root "app"; an empty expected list means
// that the check must find nothing.
struct Case {
  const char* what;
  std::function<void(Tree&)> build;
  std::vector<std::string> expected;
};

// Shared targets for the flags of all the cases. Many flags may point at the same variable because
// no test reads its value, and static storage outlives every tree.
bool b = false;
std::string s;

const Case cases[] = {
    {"a clean tree",
     [](Tree& t) {
       t.root.persistentTable().defineBool(&b, "verbose", "v", false, "");
       Command& install = t.add(t.root, "install");
       install.flagTable().defineString(&s, "jobs", "j", "", "");
       install.flagTable().defineBool(&b, "json", "", false, "");
       // A group may name flags from outside the command's own table: verbose is inherited from
       // the root, and help is accepted although the case never defines it.
       markMutuallyExclusive(install, {"json", "verbose", "help"});
       t.add(t.root, "remove").aliases = {"rm"};
     },
     {}},
    {"two children with one name",
     [](Tree& t) {
       t.add(t.root, "add");
       // The name is listed once for each command that claims it, hence "add, add".
       t.add(t.root, "add");
     },
     {"app: \"add\" names more than one command: add, add"}},
    {"an alias that a sibling's name takes",
     [](Tree& t) {
       // Aliases and names share one space among siblings; the message lists the commands by name,
       // so it says "remove, rm" and not the alias twice.
       t.add(t.root, "remove").aliases = {"rm"};
       t.add(t.root, "rm");
     },
     {"app: \"rm\" names more than one command: remove, rm"}},
    {"a command attached to two parents",
     [](Tree& t) {
       Command& repo = t.add(t.root, "repo");
       Command& config = t.add(t.root, "config");
       Command& shared = t.add(repo, "add");
       // The second link is the faulty one, so the problem is placed at "app config" and points
       // back to "app repo", where the command was attached first.
       addChild(config, shared);
     },
     {"app config: \"add\" is attached again here while it is a child of \"app repo\": a command "
      "has one place in a tree"}},
    {"a root attached below itself",
     [](Tree& t) {
       Command& repo = t.add(t.root, "repo");
       // This makes a cycle, app to repo to app, so a check that simply followed the children
       // would never end.
       addChild(repo, t.root);
     },
     {"app repo: \"app\" is attached below itself: a tree holds no command twice"}},
    {"a command attached twice to one parent",
     [](Tree& t) {
       Command& twice = t.add(t.root, "twice");
       addChild(t.root, twice);
     },
     {"app: \"twice\" is attached again here while it is a child of \"app\": a command has one "
      "place in a tree"}},
    {"an empty flag name",
     [](Tree& t) { t.root.flagTable().defineBool(&b, "", "e", false, ""); },
     {"app: -e: flag name is empty"}},
    {"a flag name with a leading dash",
     [](Tree& t) { t.root.flagTable().defineBool(&b, "-x", "", false, ""); },
     {"app: ---x: flag name \"-x\" starts with \"-\""}},
    {"a flag name with =",
     [](Tree& t) { t.root.persistentTable().defineBool(&b, "a=b", "", false, ""); },
     {"app: --a=b: flag name \"a=b\" holds \"=\""}},
    {"a flag name with a blank",
     [](Tree& t) { t.add(t.root, "run").flagTable().defineBool(&b, "a b", "", false, ""); },
     {"app run: --a b: flag name \"a b\" holds a blank"}},
    {"a long name defined twice in one table",
     [](Tree& t) {
       Command& install = t.add(t.root, "install");
       install.flagTable().defineString(&s, "jobs", "j", "", "");
       // The second definition is rejected even though it has no shorthand, because the long name
       // alone must be unique within a table.
       install.flagTable().defineString(&s, "jobs", "", "", "");
     },
     {"app install: --jobs: flag redefined: jobs"}},
    {"every rejected flag, not only the first",
     [](Tree& t) {
       t.root.flagTable().defineBool(&b, "all", "ab", false, "");
       // A byte outside ASCII is written out as \xff in the message, so the report itself stays
       // printable.
       t.root.flagTable().defineBool(&b, "high", "\xff", false, "");
     },
     {"app: --all: shorthand \"ab\" of flag all is more than one ASCII character",
      "app: --high: shorthand \"\\xff\" of flag high is not an ASCII character"}},
    {"a shorthand twice in one table",
     [](Tree& t) {
       t.root.flagTable().defineBool(&b, "toggle", "t", false, "");
       // Within one table the later flag is at fault: --tick is reported and --toggle keeps -t.
       t.root.flagTable().defineBool(&b, "tick", "t", false, "");
     },
     {"app: --tick: unable to redefine 't' shorthand in \"app\" flagset: it's already used for "
      "\"toggle\" flag"}},
    {"a local shorthand that an ancestor's persistent flag has",
     [](Tree& t) {
       t.root.persistentTable().defineBool(&b, "verbose", "v", false, "");
       // Each table is valid alone; the clash appears only where both flags are in scope. It is
       // therefore reported at "app install", under the inherited flag, and the message names the
       // owner of each.
       t.add(t.root, "install").flagTable().defineBool(&b, "vendor", "v", false, "");
     },
     {"app install: --verbose: shorthand -v (persistent flag of app) is also used by --vendor "
      "(flag of app install)"}},
    {"a command's own and persistent flags with one shorthand",
     [](Tree& t) {
       t.root.flagTable().defineBool(&b, "lines", "l", false, "");
       // The two tables of a single command are in scope together, so the root clashes with itself
       // without any child.
       t.root.persistentTable().defineBool(&b, "level", "l", false, "");
     },
     {"app: --level: shorthand -l (persistent flag of app) is also used by --lines (flag of app)"}},
    {"two ancestors' persistent flags, reported once where they meet",
     [](Tree& t) {
       t.root.persistentTable().defineBool(&b, "verbose", "v", false, "");
       Command& repo = t.add(t.root, "repo");
       repo.persistentTable().defineBool(&b, "verify", "v", false, "");
       // Both add and one inherit the two clashing flags as well, yet the expected list has a
       // single line, for repo, where they first meet.
       t.add(t.add(repo, "add"), "one");
     },
     {"app repo: --verbose: shorthand -v (persistent flag of app) is also used by --verify "
      "(persistent flag of app repo)"}},
    {"a group naming a flag that does not exist",
     [](Tree& t) {
       Command& install = t.add(t.root, "install");
       install.flagTable().defineBool(&b, "json", "", false, "");
       // Only the missing member is reported: json exists, yaml does not. The group below has a
       // single name and is checked in the same way.
       markMutuallyExclusive(install, {"json", "yaml"});
       markOneRequired(install, {"token"});
     },
     {"app install: --yaml: mutually exclusive group names --yaml, which is not defined",
      "app install: --token: one required group names --token, which is not defined"}},
    {"not faults: a local flag named as an inherited one, and a program's help and -h",
     [](Tree& t) {
       t.root.persistentTable().defineBool(&b, "verbose", "v", false, "");
       Command& run = t.add(t.root, "run");
       // A local flag may reuse the long name of an inherited one. It has no shorthand here, so
       // the inherited -v has no rival.
       run.flagTable().defineBool(&b, "verbose", "", false, "");
       // Taking -h for another flag is allowed, as is defining a flag named help in the command
       // below.
       run.flagTable().defineBool(&b, "host", "h", false, "");
       t.add(t.root, "ask").flagTable().defineBool(&b, "help", "", false, "");
     },
     {}},
    {"lazily defined commands are defined and checked",
     [](Tree& t) {
       Command& later = t.add(t.root, "later");
       // The callback has not run when the check starts, so the check has to run it to see the
       // faulty flag and the child it adds. The child has a callback of its own, which shows that
       // this works at more than one level.
       later.define([](Command& c) {
         c.flagTable().defineBool(&b, "x=y", "", false, "");
         // Here c owns the new command instead of the root. The flag of inner has neither name nor
         // shorthand, so its report goes from the path straight to the message.
         Command& inner = adopt(c, std::make_unique<Command>("inner", "", "", nothing));
         inner.define([](Command& i) { i.flagTable().defineBool(&b, "", "", false, ""); });
         addChild(c, inner);
       });
     },
     {"app later: --x=y: flag name \"x=y\" holds \"=\"", "app later inner: flag name is empty"}},
};

TEST(CheckDefinitions, OneCasePerKindOfProblem) {
  for (const Case& c : cases) {
    Tree tree;
    c.build(tree);
    EXPECT_EQ(described(tree.root), c.expected) << c.what;
  }
}

TEST(CheckDefinitions, ChildTablesAreBuiltAndChecked) {
  Tree tree;
  // The second entry's alias repeats the first entry's name, which gives the clash expected below.
  static constexpr std::string_view twoAliases[] = {"one"};
  static constexpr ChildEntry entries[] = {{"one", "first"}, {"two", "second", twoAliases}};
  // The children exist only as table entries until this function makes them. The two reports about
  // -z come from callbacks set here, so they prove that the check built both commands and ran
  // their definitions.
  addChildTable(tree.root, entries, [](const ChildEntry& entry) {
    auto c = std::make_unique<Command>(std::string(entry.useLine()),
                                       std::string(entry.shortDescription()), "", nothing);
    for (std::string_view alias : entry.aliases()) c->aliases.emplace_back(alias);
    c->define([](Command& self) { self.flagTable().defineBool(&b, "-z", "", false, ""); });
    return c;
  });
  EXPECT_EQ(described(tree.root),
            (std::vector<std::string>{"app: \"one\" names more than one command: one, two",
                                      "app one: ---z: flag name \"-z\" starts with \"-\"",
                                      "app two: ---z: flag name \"-z\" starts with \"-\""}));
}

TEST(CheckDefinitions, DescribeOmitsAnEmptyFlag) {
  // The three parts are joined with ": " and an empty flag drops out together with its separator,
  // so the second call gives no doubled colon.
  EXPECT_EQ(describe({"larder install", "--jobs", "flag redefined: jobs"}),
            "larder install: --jobs: flag redefined: jobs");
  EXPECT_EQ(describe({"larder", "", "the same command is also attached as \"larder a\""}),
            "larder: the same command is also attached as \"larder a\"");
}

// A tree whose runs read inherited flags, the help flag and a child.
struct Program {
  Tree tree;
  bool verbose = false;
  std::string jobs;
  // The flags hold pointers to this object's members and the action captures this, so a Program
  // must stay where it was built and not be copied or moved.
  Program() {
    tree.root.persistentTable().defineBool(&verbose, "verbose", "v", false, "say more");
    Command& install = tree.add(tree.root, "install");
    install.flagTable().defineString(&jobs, "jobs", "j", "4", "parallel jobs");
    // Prints both flag values and the number of arguments, so a difference in parsing between two
    // trees shows in the output.
    install.action = [this](Command& c, const Words& args) {
      (void)c.system().standardOutput().write("jobs=" + jobs + " verbose=" + (verbose ? "1" : "0") +
                                              " args=" + std::to_string(args.size()) + "\n");
    };
    // The group joins a local flag with one inherited from the root, so enforcing it depends on
    // both scopes being merged in the run.
    markMutuallyExclusive(install, {"jobs", "verbose"});
  }
};

// The list mixes runs that succeed with ones that fail, such as a misspelt command and a flag
// without its value, and adds help and completion requests, since each may leave different state
// behind.
const std::vector<Words> programWords = {
    {"install", "-j", "8", "a"},
    {"install", "-v", "-j", "8", "a"},  // the group forbids it
    {"install", "--help"},
    {"install"},
    {"--help"},
    {"__complete", "install", "-"},
    {"instal"},
    {"install", "--jobs"},
};

TEST(CheckDefinitions, LeavesNoInvocationState) {
  // Checked before any run: no scope merged, no table created.
  Program fresh;
  Command& install = fresh.tree.root.children().at(0);
  EXPECT_TRUE(checkDefinitions(fresh.tree.root).empty());
  EXPECT_EQ(argot::command::detail::existingTables(install)[2], nullptr);
  // Just jobs is counted: neither the inherited verbose nor a help flag has been added.
  EXPECT_EQ(install.flagTable().size(), 1u);

  // The first run after the check still parses normally: -j 8 replaces the default 4, and "a" is
  // the one argument left.
  EXPECT_EQ(testing::run(fresh.tree.root, programWords.front()).out, "jobs=8 verbose=0 args=1\n");

  // Checked between runs: each run answers as it did in a tree never checked.
  Program checked;
  // Both trees go through the same words in the same order, so whatever a run carries over to the
  // next is equal on both sides and only the checks can make a difference.
  Program plain;
  for (const Words& words : programWords) {
    const testing::RunResult expected = testing::run(plain.tree.root, words);
    EXPECT_TRUE(checkDefinitions(checked.tree.root).empty());
    const testing::RunResult got = testing::run(checked.tree.root, words);
    EXPECT_EQ(got.out, expected.out) << words.front();
    EXPECT_EQ(got.err, expected.err) << words.front();
    EXPECT_EQ(got.status, expected.status) << words.front();
    // The check must also stay empty after a run that failed, when the tables hold what that run
    // merged or added.
    EXPECT_TRUE(checkDefinitions(checked.tree.root).empty()) << "after " << words.front();
  }
}

TEST(CheckDefinitions, TheSameProblemsBeforeAndAfterARun) {
  Tree tree;
  tree.root.persistentTable().defineBool(&b, "verbose", "v", false, "");
  Command& install = tree.add(tree.root, "install");
  install.flagTable().defineBool(&b, "vendor", "v", false, "");
  // Install now has two separate faults: its -v clashes with the root's verbose, and vendor is
  // defined twice.
  install.flagTable().defineBool(&b, "vendor", "", false, "");
  const std::vector<std::string> before = described(tree.root);
  // The count is fixed first, so the comparison after the run cannot pass on two empty lists.
  ASSERT_EQ(before.size(), 2u);
  // The run meets the clash in its merge and reports it, as a process would.
  const testing::RunResult run = testing::run(tree.root, {"install"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(described(tree.root), before);
}

TEST(CheckDefinitions, AQueryBetweenRunsChangesNothing) {
  // Help rendered outside an invocation merges the scopes and adds the help
  // flag; the check tells them from the program's definitions.
  Program program;
  Command& install = program.tree.root.children().at(0);
  // Program already defines jobs, so this second definition is the single fault that every check
  // below must report.
  install.flagTable().defineString(&s, "jobs", "", "", "");
  const std::vector<std::string> before = described(program.tree.root);
  EXPECT_EQ(before, std::vector<std::string>{"app install: --jobs: flag redefined: jobs"});
  (void)renderHelp(install);
  EXPECT_EQ(described(program.tree.root), before);
  const testing::RunResult run = testing::run(program.tree.root, {"install", "-j", "2"});
  // The run words the same fault differently from the check: it names the table "install", while
  // the check gives the path "app install".
  EXPECT_EQ(run.err, "flag definition error in table \"install\": flag redefined: jobs\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(described(program.tree.root), before);
}

}  // namespace
}  // namespace argot::command
