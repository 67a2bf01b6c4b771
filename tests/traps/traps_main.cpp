// argot-traps: one small tree per mistake a program can make in its
// definitions, run as a process by traps.case. The first word names the
// tree; the words after it are the tree's own:
//
//   argot-traps action-status get      a constructor's action returns an error
//   argot-traps group --if-absent      a group names a misspelt flag
//
// Each tree is built fresh in main, as a program builds its own.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>

namespace {

using argot::Error;
using argot::Status;
using argot::command::Command;
using argot::command::Words;

// Writes through the command's own system object rather than stdio; the write's result is dropped
// on purpose, so a failed write does not alter the action's outcome.
void say(Command& c, std::string_view text) { (void)c.system().standardOutput().write(text); }

// Owns one tree for the length of a run. The root is a direct member and every command passed to
// add lives in the vector, so nothing built through add outlives the Program.
struct Program {
  Command root{"app", "An app", "", [](Command& c, const Words&) { say(c, "app ran\n"); }};
  // Held by pointer so that each Command keeps its address when the vector grows; the references
  // add returns and the ones given to addChild depend on that.
  std::vector<std::unique_ptr<Command>> commands;
  // Ownership is taken before the command is attached, so the parent is linked to the stored
  // object. The parent may be the root or a command returned by an earlier call.
  Command& add(Command& parent, std::unique_ptr<Command> command) {
    commands.push_back(std::move(command));
    argot::command::addChild(parent, *commands.back());
    return *commands.back();
  }
};

// Flag targets sit at namespace scope because builders hand out their addresses and return before
// the tree is executed. Several trees share them, which works because a process builds one tree.
std::string text;
std::string text2;
unsigned jobs = 0;
std::int8_t level = 0;
bool yes = false;
bool no = false;

using Builder = std::function<void(Program&)>;

struct Tree {
  const char* name;
  Builder build;
};

// The names must stay unique: main returns from the first match, so a later duplicate would never
// be built.
const Tree trees[] = {
    {"action-status",
     [](Program& p) {
       p.add(p.root,
             std::make_unique<Command>(
                 "get", "Get", "", [](Command&, const Words&) -> Status { return Error("x"); }));
     }},
    {"action-assigned",
     [](Program& p) {
       Command& get = p.add(p.root, std::make_unique<Command>("get", "Get"));
       get.action = [](Command&, const Words&) -> Status { return Error("assigned"); };
     }},
    {"action-error",
     [](Program& p) {
       Command& get = p.add(p.root, std::make_unique<Command>("get", "Get"));
       // With no trailing return type the lambda returns Error itself, unlike action-assigned,
       // where the Error is converted to Status.
       get.action = [](Command&, const Words&) { return Error("an error, not a status"); };
     }},
    {"failing-action",
     [](Program& p) {
       Command& get = p.add(p.root, std::make_unique<Command>("get", "Get"));
       get.failingAction = [](Command&, const Words&) -> Status { return Error("failing"); };
     }},
    {"group",
     [](Program& p) {
       p.root.flagTable().defineBool(&yes, "if-absent", "", false, "only when absent");
       p.root.flagTable().defineBool(&no, "if-version", "", false, "only at a version");
       // The second name is misspelt on purpose; correcting it would empty this case.
       argot::command::markMutuallyExclusive(p.root, {"if-absent", "if-versoin"});
     }},
    {"lookup",
     [](Program& p) {
       p.root.flagTable().defineString(&text, "timeout", "", "30s", "give up after");
       // The misspelt lookup sits inside the action, so building the tree does not reach it; only
       // running the root's action does.
       p.root.action = [](Command& c, const Words&) {
         say(c, "timeout " + c.flagTable().flag("timeot").value->text() + "\n");
       };
     }},
    {"use-line",
     [](Program& p) {
       p.add(p.root, std::make_unique<Command>("search QUERY", "Search", "",
                                               [](Command& c, const Words& args) {
                                                 say(c, "found " + args.at(0) + "\n");
                                               }));
     }},
    {"choice",
     [](Program& p) {
       // The default "txt" is deliberately neither of the two choices.
       p.root.flagTable().defineChoice(&text, "format", "f", "txt", {{"json", ""}, {"yaml", ""}},
                                       "output format");
     }},
    {"bare-choice",
     [](Program& p) {
       p.root.action = [](Command& c, const Words&) { say(c, "app ran\n"); };
       // Here the default "near" is a valid choice, and only noValueText falls outside the list.
       p.root.flagTable()
           .defineChoice(&text, "mirror", "", "near", {{"near", ""}, {"far", ""}}, "which mirror")
           .noValueText = "both";
     }},
    {"narrowing",
     [](Program& p) {
       // Neither default fits its target: -1 is below an unsigned's range, and 300 is above the
       // 127 an int8_t can hold.
       p.root.flagTable().define(&jobs, "jobs", "j", -1, "parallel jobs");
       p.root.flagTable().define(&level, "level", "", 300, "level");
     }},
    // A root's setting cannot be written on a child (wrong_callables.cpp):
    // a Root attached as a child is what is left to get wrong.
    {"root-as-child",
     [](Program& p) {
       p.add(p.root, std::make_unique<argot::command::Root>(
                         "get", "Get", "", [](Command& c, const Words&) { say(c, "get ran\n"); },
                         argot::command::Settings{.version = "1.0"}));
     }},
    {"both-actions",
     [](Program& p) {
       Command& get = p.add(
           p.root, std::make_unique<Command>(
                       "get", "Get", "", [](Command& c, const Words&) { say(c, "action ran\n"); }));
       // Each callable prints its own name, so the output shows which of the two ran.
       get.failingAction = [](Command& c, const Words&) -> Status {
         say(c, "failingAction ran\n");
         return {};
       };
     }},
    {"lazy-alias",
     [](Program& p) {
       Command& remove = p.add(
           p.root, std::make_unique<Command>("remove", "Remove", "", [](Command& c, const Words&) {
             say(c, "remove ran\n");
           }));
       // The alias is assigned inside the callback, so "rm" is absent until that callback has run.
       remove.define([](Command& c) { c.aliases = {"rm"}; });
     }},
    {"local",
     [](Program& p) {
       // Not handed to Program: this command's lifetime ends when the builder returns, before main
       // checks or executes the tree.
       Command local{"local", "Local", "", [](Command& c, const Words&) { say(c, "local ran\n"); }};
       argot::command::addChild(p.root, local);
     }},
    {"twice",
     [](Program& p) {
       Command& repo = p.add(p.root, std::make_unique<Command>("repo", "Repositories"));
       Command& config = p.add(p.root, std::make_unique<Command>("config", "Configuration"));
       Command& add = p.add(
           repo, std::make_unique<Command>("add", "Add", "",
                                           [](Command& c, const Words&) { say(c, "add ran\n"); }));
       // Calls addChild directly because repo's add already gave ownership to Program; one object
       // is thus attached under two parents.
       argot::command::addChild(config, add);
     }},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  for (const Tree& tree : trees) {
    if (std::strcmp(tree.name, argv[1]) != 0) continue;
    Program program;
    tree.build(program);
    // "check" lists what checkDefinitions finds, as a program's test would.
    if (argc == 3 && std::strcmp(argv[2], "check") == 0) {
      // Exit status stays 0 however many problems are printed, so a caller has to read the lines.
      for (const auto& problem : argot::command::checkDefinitions(program.root)) {
        std::printf("%s\n", argot::command::describe(problem).c_str());
      }
      return 0;
    }
    // Drops the first word, so the tree's name stands where the program name would: "argot-traps
    // action-status get" passes a count of 2, with "get" as the only argument.
    return argot::execute(program.root, argc - 1, argv + 1);
  }
  // An unknown tree name ends with the same status as a missing one.
  return 2;
}
