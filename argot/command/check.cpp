#include <argot/command/check.hpp>

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <argot/command/detail/definition_faults.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/core/detail/messages.hpp>

namespace argot::command {

namespace {

namespace messages = core::messages;
using detail::groupKindText;
using flags::Flag;
using flags::FlagTable;

// A flag as the walk met it in one scope, with where it was defined:
// "flag of larder install", "persistent flag of larder".
struct Scoped {
  const Flag* flag;
  std::string origin;
};

// The flags one merge would gather, computed here instead of merged: a
// merge adds to the tables, which is invocation state.
struct Scope {
  std::vector<Scoped> flags;
  const Scoped* byName(std::string_view name) const {
    for (const Scoped& s : flags) {
      if (s.flag->name == name) return &s;
    }
    return nullptr;
  }
  const Scoped* byShorthand(std::string_view shorthand) const {
    for (const Scoped& s : flags) {
      if (s.flag->shorthand == shorthand) return &s;
    }
    return nullptr;
  }
};

struct Level {
  Command* command;
  std::string path;
};

bool isBuiltIn(const Flag& flag) {
  return std::any_of(flag.annotations.begin(), flag.annotations.end(),
                     [](const auto& a) { return a.first == flags::kBuiltInFlagAnnotation; });
}

// "--jobs"; a flag without a long name by its shorthand.
std::string flagLabel(const Flag& flag) {
  if (!flag.name.empty()) return "--" + flag.name;
  if (!flag.shorthand.empty()) return "-" + flag.shorthand;
  return {};
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

FlagTable* persistentOf(Command& command) { return detail::existingTables(command)[1]; }

class Walk {
 public:
  explicit Walk(Command& root) : root_(root) {}

  void visit(Command& command, std::string path) {
    reached_.emplace(&command, path);
    levels_.push_back({&command, std::move(path)});
    const std::size_t first = problems.size();
    checkFlags();
    checkCommand(first);
    checkChildren(first);
    checkFlagCandidates();
    levels_.pop_back();
  }

  std::vector<DefinitionProblem> problems;

 private:
  void report(std::string flag, std::string message) {
    problems.push_back({levels_.back().path, std::move(flag), std::move(message)});
  }
  // A command's fault once, though a run recorded it as well (from `first`
  // on, the command's own problems).
  void reportOnce(std::size_t first, std::string message) {
    const bool known =
        std::any_of(problems.begin() + static_cast<std::ptrdiff_t>(first), problems.end(),
                    [&](const DefinitionProblem& p) { return p.message == message; });
    if (!known) report({}, std::move(message));
  }

  void checkName(const Flag& flag) {
    const std::string& name = flag.name;
    if (name.empty()) {
      report(flagLabel(flag), messages::flagNameEmpty());
      return;
    }
    if (name.front() == '-') report(flagLabel(flag), messages::flagNameLeadingDash(name));
    if (name.find('=') != std::string::npos) {
      report(flagLabel(flag), messages::flagNameHoldsEquals(name));
    }
    if (std::any_of(name.begin(), name.end(), isBlank)) {
      report(flagLabel(flag), messages::flagNameHoldsBlank(name));
    }
  }

  // A bare --name sets the no-value text: a choice must hold it.
  void checkNoValue(const Flag& flag) {
    if (flag.noValueText.empty()) return;
    const std::vector<flags::Choice>* choices = flag.value->choices();
    if (choices == nullptr ||
        std::any_of(choices->begin(), choices->end(),
                    [&](const flags::Choice& c) { return c.value == flag.noValueText; })) {
      return;
    }
    const std::string message = messages::noValueOutsideChoices(flag.noValueText, flag.name);
    // A run may have recorded it on the table already.
    for (const DefinitionProblem& p : problems) {
      if (p.message == message) return;
    }
    report(flagLabel(flag), message);
  }

  // Whether a flag of the command's flag table came in through a merge of an
  // earlier query or run (a persistent flag of the command or an ancestor).
  bool sharedFromPersistent(const Flag* flag) const {
    const auto inTable = [&](Command& c) {
      FlagTable* table = persistentOf(c);
      return table != nullptr && table->lookup(flag->name) == flag;
    };
    for (const Level& level : levels_) {
      if (inTable(*level.command)) return true;
    }
    for (Command* a = levels_.back().command->parent(); a != nullptr; a = a->parent()) {
      if (inTable(*a)) return true;
    }
    return false;
  }

  // The definitions a program made in a table, without what an invocation
  // or a query between two added to it (merged flags, the help flag).
  std::vector<std::shared_ptr<Flag>> programFlags(const FlagTable* table, bool merged) const {
    std::vector<std::shared_ptr<Flag>> out;
    if (table == nullptr) return out;
    for (const auto& f : table->definitions()) {
      if (table->addedByInvocation(*f) || isBuiltIn(*f) ||
          (merged && sharedFromPersistent(f.get()))) {
        continue;
      }
      out.push_back(f);
    }
    return out;
  }

  // What the table rejected, each with the error the table met: a table of
  // the program's definitions answers again what adding it would be.
  void checkRejected(const FlagTable* table, const std::vector<std::shared_ptr<Flag>>& defined,
                     bool merged) {
    if (table == nullptr || table->rejected().empty()) return;
    FlagTable again(table->name());
    for (const auto& f : defined) (void)again.add(f);
    for (const auto& f : table->rejected()) {
      if (merged && sharedFromPersistent(f.get())) continue;  // a merge's clash, met below
      if (isBuiltIn(*f)) continue;
      checkName(*f);
      const Status status = again.add(f);
      if (status.failed()) report(flagLabel(*f), status.error().message());
    }
  }

  // Adds a flag to a scope as the merge would: a name already there hides
  // it (the nearer definition wins), a shorthand already there is a fault.
  void meet(Scope& scope, const Flag& flag, std::string origin) {
    if (scope.byName(flag.name) != nullptr) return;
    if (!flag.shorthand.empty()) {
      if (const Scoped* other = scope.byShorthand(flag.shorthand)) {
        const std::pair<const Flag*, const Flag*> pair{&flag, other->flag};
        // Met again in every command below: reported where it first bites.
        if (std::find(clashes_.begin(), clashes_.end(), pair) == clashes_.end()) {
          clashes_.push_back(pair);
          report(flagLabel(flag), messages::shorthandClash(flag.shorthand, origin,
                                                           other->flag->name, other->origin));
        }
        return;
      }
    }
    scope.flags.push_back({&flag, std::move(origin)});
  }

  void checkFlags() {
    Command& command = *levels_.back().command;
    const std::string& path = levels_.back().path;
    const auto tables = detail::existingTables(command);
    const std::vector<std::shared_ptr<Flag>> local = programFlags(tables[0], true);
    const std::vector<std::shared_ptr<Flag>> persistent = programFlags(tables[1], false);
    for (const auto& f : local) checkName(*f);
    for (const auto& f : persistent) checkName(*f);
    checkRejected(tables[0], local, true);
    checkRejected(tables[1], persistent, false);
    for (const FlagTable* table : {tables[0], tables[1]}) {
      if (table == nullptr) continue;
      for (const auto& [flag, message] : table->faults()) report(flag, message);
    }
    for (const auto* flags : {&local, &persistent}) {
      for (const auto& f : *flags) checkNoValue(*f);
    }

    // The ancestors' persistent flags, nearest first, in each one's listing.
    Scope parents;
    for (std::size_t i = levels_.size() - 1; i-- > 0;) {
      FlagTable* table = persistentOf(*levels_[i].command);
      if (table == nullptr) continue;
      for (const Flag* f : table->listing()) {
        if (isBuiltIn(*f)) continue;
        meet(parents, *f, "persistent flag of " + levels_[i].path);
      }
    }
    // The merged table: the command's own flags, then its persistent ones,
    // then the parents' in their listing order (by name).
    Scope merged;
    for (const auto& f : local) merged.flags.push_back({f.get(), "flag of " + path});
    if (tables[1] != nullptr) {
      for (const Flag* f : tables[1]->listing()) {
        if (!isBuiltIn(*f)) meet(merged, *f, "persistent flag of " + path);
      }
    }
    std::stable_sort(parents.flags.begin(), parents.flags.end(),
                     [](const Scoped& a, const Scoped& b) { return a.flag->name < b.flag->name; });
    for (Scoped& s : parents.flags) meet(merged, *s.flag, std::move(s.origin));

    for (const FlagGroup& group : command.flagGroups) {
      for (const std::string& name : group.flags) {
        if (merged.byName(name) != nullptr || name == "help") continue;
        if (name == "version" && !root_.settings().version.empty() && levels_.size() == 1) continue;
        report("--" + name, messages::groupFlagUnknown(groupKindText(group.kind), name));
      }
      const Scoped* target = group.flags.empty() ? nullptr : merged.byName(group.flags.front());
      if (std::string fault = detail::relationFault(group, target != nullptr ? target->flag : nullptr);
          !fault.empty()) {
        report("--" + group.flags.front(), std::move(fault));
      }
    }
  }

  // What the command's settings and a run recorded: once each, beside what
  // the walk found for the command itself (from `first` on).
  void checkCommand(std::size_t first) {
    Command& command = *levels_.back().command;
    for (std::string& fault : detail::settingFaults(command)) reportOnce(first, std::move(fault));
    for (std::string& fault : command.definitionFaults()) reportOnce(first, std::move(fault));
  }

  // A flag whose candidates a command registered must be the command's,
  // a descendant's (the walk below has just seen them) or persistent above.
  void checkFlagCandidates() {
    Command& command = *levels_.back().command;
    for (const auto& [flag, function] : command.ownFlagCandidates()) {
      (void)function;
      if (heldAtOrBelow(command, flag) || persistentAbove(command, flag)) continue;
      report("--" + flag->name, messages::candidatesFlagUnknown(flag->name));
    }
  }

  bool heldAtOrBelow(Command& command, const Flag* flag) {
    for (const auto& [holder, path] : reached_) {
      (void)path;
      for (const Command* c = holder; c != nullptr; c = c->parent()) {
        if (c != &command) continue;
        for (FlagTable* table : detail::existingTables(*const_cast<Command*>(holder))) {
          if (table != nullptr && table->lookup(flag->name) == flag) return true;
        }
        break;
      }
    }
    return false;
  }

  static bool persistentAbove(Command& command, const Flag* flag) {
    for (Command* a = command.parent(); a != nullptr; a = a->parent()) {
      FlagTable* table = persistentOf(*a);
      if (table != nullptr && table->lookup(flag->name) == flag) return true;
    }
    return false;
  }

  void checkChildren(std::size_t first) {
    Command& command = *levels_.back().command;
    std::vector<Command*> kids;
    for (std::size_t i = 0; i < command.children().size(); ++i) {
      Command& child = command.children().at(i);
      // The framework's own commands are no part of the program's tree.
      if (&child == detail::Invocations::helpCommand(root_) ||
          detail::Invocations::adoptedByInvocation(child))
        continue;
      kids.push_back(&child);
    }
    for (std::size_t j = 1; j < kids.size(); ++j) {
      std::vector<std::string_view> words{kids[j]->name()};
      for (const std::string& alias : kids[j]->aliases) words.push_back(alias);
      for (std::size_t i = 0; i < j; ++i) {
        const Command& earlier = *kids[i];
        if (&earlier == kids[j]) continue;  // the same command twice: reported when reached
        const auto answers = [&](std::string_view word) {
          return earlier.name() == word || std::find(earlier.aliases.begin(), earlier.aliases.end(),
                                                     word) != earlier.aliases.end();
        };
        const auto taken = std::find_if(words.begin(), words.end(), answers);
        if (taken != words.end()) {
          report({}, messages::commandNameTaken(*taken, earlier.name(), kids[j]->name()));
        }
      }
    }
    const auto defines = [&](const std::string& id) {
      return id.empty() || std::any_of(extrasOf(command).groups.begin(), extrasOf(command).groups.end(),
                                       [&](const CommandGroup& g) { return g.id == id; });
    };
    for (Command* child : kids) {
      if (!defines(extrasOf(*child).groupId)) {
        reportOnce(first, messages::unknownCommandGroup(child->name(), extrasOf(*child).groupId));
      }
    }
    // The built-in commands' groups, which they take from the root.
    if (&command == &root_) {
      if (!defines(command.settings().helpCommandGroupId)) {
        report({}, messages::unknownCommandGroup("help", command.settings().helpCommandGroupId));
      }
      if (!defines(command.settings().completionCommandGroupId)) {
        report({}, messages::unknownCommandGroup("completion",
                                                 command.settings().completionCommandGroupId));
      }
    }
    const std::string parentPath = levels_.back().path;
    for (Command* child : kids) {
      std::string path = parentPath + " " + std::string(child->name());
      const auto seen = reached_.find(child);
      if (seen != reached_.end()) {
        levels_.push_back({child, std::move(path)});
        report({}, messages::commandAttachedTwice(seen->second));
        levels_.pop_back();
        continue;
      }
      visit(*child, std::move(path));
    }
  }

  Command& root_;
  std::vector<Level> levels_;
  std::unordered_map<const Command*, std::string> reached_;
  std::vector<std::pair<const Flag*, const Flag*>> clashes_;
};

}  // namespace

std::vector<DefinitionProblem> checkDefinitions(Command& root) {
  Walk walk(root);
  walk.visit(root, std::string(root.name()));
  return std::move(walk.problems);
}

std::string describe(const DefinitionProblem& problem) {
  return messages::definitionProblem(problem.commandPath, problem.flag, problem.message);
}

}  // namespace argot::command
