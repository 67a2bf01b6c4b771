/*
 * Works out which flags a command sees by merging its own flags, its persistent ones and its
 * ancestors' persistent ones into its flag table. The merge runs once an invocation, and each
 * query below starts with it, directly or through another. The local and inherited views then tell
 * the two kinds apart by comparing definitions with the parents' table, which works because the
 * merge shares definitions between tables instead of copying them.
 */
#include <argot/command/detail/scopes.hpp>

#include <argot/command/command.hpp>
#include <argot/command/detail/invocations.hpp>

namespace argot::command {

void mergePersistentFlags(Command& command) {
  if (detail::Invocations::markScopesMerged(command)) return;
  // What the merge adds is the invocation's: the next one takes it out.
  flags::FlagTable& parents = detail::parentsPersistentTable(command);
  // The size before the loop marks where the invocation's own additions begin, so those defined
  // earlier stay.
  const std::size_t parentsBefore = parents.size();
  for (Command* a = command.parent(); a != nullptr; a = a->parent()) {
    for (flags::Flag* f : a->persistentTable().listing()) {
      // The walk goes upwards from the parent, so the nearest ancestor's definition of a name wins
      // and a farther one is skipped.
      if (parents.lookup(f->name) == nullptr) parents.mustAdd(a->persistentTable().share(f->name));
    }
  }
  parents.markAddedByInvocation(parentsBefore);
  flags::FlagTable& table = command.flagTable();
  const std::size_t before = table.size();
  // The command's own persistent flags come before the parents', and the table's existing flags
  // before both: a name defined closer to the command hides the inherited one.
  for (flags::FlagTable* source : {&command.persistentTable(), &parents}) {
    for (flags::Flag* f : source->listing()) {
      if (table.lookup(f->name) == nullptr) table.mustAdd(source->share(f->name));
    }
  }
  table.markAddedByInvocation(before);
}

flags::FlagTable& mergedFlags(Command& command) {
  mergePersistentFlags(command);
  return command.flagTable();
}

flags::FlagTable localFlags(Command& command) {
  mergePersistentFlags(command);
  flags::FlagTable local(std::string(command.name()));
  flags::FlagTable& parents = detail::parentsPersistentTable(command);
  auto addFrom = [&](flags::FlagTable& source) {
    for (const auto& f : source.definitions()) {
      const flags::Flag* inParents = parents.lookup(f->name);
      // Compares addresses, not names: a command that redefines a parent's --output holds another
      // object, so its flag stays local.
      if (inParents == f.get()) continue;  // the very same definition
      if (local.lookup(f->name) == nullptr) local.mustAdd(f);
    }
  };
  addFrom(command.flagTable());
  addFrom(command.persistentTable());
  return local;
}

flags::FlagTable inheritedFlags(Command& command) {
  flags::FlagTable local = localFlags(command);
  flags::FlagTable inherited(std::string(command.name()));
  for (const auto& f : detail::parentsPersistentTable(command).definitions()) {
    // A parent's flag that the command redefines is already in local, so it is left out here.
    if (local.lookup(f->name) == nullptr && inherited.lookup(f->name) == nullptr) {
      inherited.mustAdd(f);
    }
  }
  return inherited;
}

namespace {

/// Whether a table holding the listed flags would refuse the flag: its
/// long name or its shorthand taken already.
bool clashes(const std::vector<const flags::Flag*>& listed, const flags::Flag& flag) {
  for (const flags::Flag* other : listed) {
    if (other->name == flag.name) return true;
    // Without the test for empty, two flags that both lack a shorthand would clash.
    if (!flag.shorthand.empty() && other->shorthand == flag.shorthand) return true;
  }
  return false;
}

bool named(const std::vector<const flags::Flag*>& listed, std::string_view name) {
  for (const flags::Flag* other : listed) {
    if (other->name == name) return true;
  }
  return false;
}

}  // namespace

// Lists bare pointers without building a table; the flags still belong to the command's tables. A
// flag whose shorthand is taken is dropped too, where localFlags compares long names only.
std::vector<const flags::Flag*> localFlagList(Command& command) {
  mergePersistentFlags(command);
  const flags::FlagTable& parents = detail::parentsPersistentTable(command);
  std::vector<const flags::Flag*> local;
  for (const flags::FlagTable* source : {&command.flagTable(), &command.persistentTable()}) {
    local.reserve(local.size() + source->size());
    for (const auto& f : source->definitions()) {
      if (parents.lookup(f->name) == f.get()) continue;  // the very same definition
      if (!clashes(local, *f)) local.push_back(f.get());
    }
  }
  return local;
}

std::vector<const flags::Flag*> inheritedFlagList(Command& command) {
  const std::vector<const flags::Flag*> local = localFlagList(command);
  std::vector<const flags::Flag*> inherited;
  for (const auto& f : detail::parentsPersistentTable(command).definitions()) {
    // Against the local flags only the long name counts, so a parent's flag that merely shares a
    // shorthand with one is still listed.
    if (!named(local, f->name) && !clashes(inherited, *f)) inherited.push_back(f.get());
  }
  return inherited;
}

flags::FlagTable localNonPersistentFlags(Command& command) {
  flags::FlagTable local = localFlags(command);
  flags::FlagTable result(std::string(command.name()));
  for (const auto& f : local.definitions()) {
    // Decides by name.
    if (command.persistentTable().lookup(f->name) == nullptr) result.mustAdd(f);
  }
  return result;
}

// An unknown name gives false, just as a flag without a noValueText does.
bool longFlagTakesNoValue(Command& command, std::string_view name) {
  const flags::Flag* f = mergedFlags(command).lookup(name);
  return f != nullptr && !f->noValueText.empty();
}

bool shorthandTakesNoValue(Command& command, std::string_view ch) {
  const flags::Flag* f = mergedFlags(command).lookupShorthand(ch);
  return f != nullptr && !f->noValueText.empty();
}

}  // namespace argot::command
