/*
 * Implements the nodes of a command tree: deferred definitions, links between parent and child,
 * the choice of output, and the flags a command sees. Nodes link by plain pointers, while the root
 * holds what the tree shares: adopted commands, the system and the flag candidates. The flag
 * tables and changes to the children call ensureDefined() first, so a pending definer has its say
 * before anything is read or added. The scope functions at the end merge the ancestors' persistent
 * flags into the command's table, then filter the result.
 */
#include "command/command.hpp"

#include <algorithm>

namespace argot::command {

// A definer that has not run yet is kept: both are wrapped in one callable that runs them in the
// order given.
void Command::define(Definer definer) {
  if (definer_) {
    definer = [first = std::move(definer_), second = std::move(definer)](Command& c) {
      first(c);
      second(c);
    };
  }
  definer_ = std::move(definer);
}

void Command::runDefiner() const {
  // Taken out first: what the definer asks of the command itself must not
  // run it again.
  Definer definer = std::move(definer_);
  // Moving from a callable need not leave it empty, so it is cleared explicitly.
  definer_ = nullptr;
  // A command is never a const object: the tree links it by plain pointers.
  definer(const_cast<Command&>(*this));
}

flags::FlagTable& Command::flagTable() {
  // The definer may create the table itself, so it runs before the check below.
  ensureDefined();
  if (!flagTable_) flagTable_ = std::make_unique<flags::FlagTable>(std::string(name()));
  return *flagTable_;
}

flags::FlagTable& Command::persistentTable() {
  ensureDefined();
  if (!persistentTable_) persistentTable_ = std::make_unique<flags::FlagTable>(std::string(name()));
  return *persistentTable_;
}

flags::FlagTable& Command::parentsPersistentTable() {
  ensureDefined();
  if (!parentsPersistentTable_) {
    parentsPersistentTable_ = std::make_unique<flags::FlagTable>(std::string(name()), false);
  }
  return *parentsPersistentTable_;
}

// The first word of the use line: "get url" gives "get"; without a blank, find returns npos and
// the whole line is the name. The view points into useLine, so it must not outlive a change there.
std::string_view Command::name() const {
  const std::string_view use = useLine;
  return use.substr(0, use.find(' '));
}

// The length commandPath() would have, without building it: sync under app gives 4 + 1 + 3 = 8.
std::size_t Command::pathSize() const {
  std::size_t size = name().size();
  for (const Command* a = parent_; a != nullptr; a = a->parent_) size += 1 + a->name().size();
  return size;
}

std::string Command::commandPath() const {
  if (parent_ == nullptr) return std::string(name());
  std::string path = parent_->commandPath();
  path += ' ';
  path += name();
  return path;
}

Command& Command::root() {
  Command* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return *c;
}

const Command& Command::root() const {
  const Command* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return *c;
}

const std::vector<Command*>& Command::sortedChildren() {
  ensureDefined();
  if (!childrenSorted) {
    // Children are mostly attached in order, a few built-in ones last: the
    // sorted head is merged with the sorted tail rather than sorted again,
    // the same stable order at a fraction of the comparisons.
    auto byName = [](const Command* a, const Command* b) { return a->name() < b->name(); };
    // With a, c, d, b the tail starts at b, and the merge gives a, b, c, d. Equal names keep the
    // order in which they were attached.
    const auto tail = std::is_sorted_until(children_.begin(), children_.end(), byName);
    std::stable_sort(tail, children_.end(), byName);
    std::inplace_merge(children_.begin(), tail, children_.end(), byName);
    childrenSorted = true;
  }
  return children_;
}

bool Command::isAvailable() const {
  if (hidden) return false;
  if (parent_ != nullptr && parent_->helpCommand == this) return false;
  if (hasAction()) return true;
  // A command without an action counts only through its descendants, so a group with no children,
  // or only hidden ones, is unavailable.
  const std::vector<Command*>& list = children();
  return std::any_of(list.begin(), list.end(), [](const Command* c) { return c->isAvailable(); });
}

// Takes ownership only; linking is left to addChild. The returned reference survives growth of
// owned_, which moves the pointers and not the commands.
Command& Command::adopt(std::unique_ptr<Command> command) {
  Command& root = this->root();
  root.owned_.push_back(std::move(command));
  return *root.owned_.back();
}

platform::System& Command::system() const {
  const Command& r = root();
  return r.system_ != nullptr ? *r.system_ : platform::processSystem();
}

platform::Output& Command::helpOutput() const {
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (c->outputOverride != nullptr) return *c->outputOverride;
  }
  return system().standardOutput();
}

// Shares outputOverride with helpOutput(), but falls back to standard error.
platform::Output& Command::printOutput() const {
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (c->outputOverride != nullptr) return *c->outputOverride;
  }
  return system().standardError();
}

platform::Output& Command::errorOutput() const {
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (c->errorOverride != nullptr) return *c->errorOverride;
  }
  return system().standardError();
}

namespace {

std::string joinLine(std::initializer_list<std::string_view> operands) {
  std::string line;
  // A flag rather than a test for an empty line: the operands "" and "x" must still give " x" with
  // its blank.
  bool first = true;
  for (std::string_view op : operands) {
    if (!first) line += ' ';
    first = false;
    line.append(op);
  }
  line += '\n';
  return line;
}

}  // namespace

void Command::print(std::string_view text) const { (void)printOutput().write(text); }

void Command::printLine(std::initializer_list<std::string_view> operands) const {
  (void)printOutput().write(joinLine(operands));
}

void Command::errorPrint(std::string_view text) const { (void)errorOutput().write(text); }

void Command::errorPrintLine(std::initializer_list<std::string_view> operands) const {
  (void)errorOutput().write(joinLine(operands));
}

// Keyed by the definition's address, so registering the same flag again replaces its function. The
// entry goes to the root the command has now; lookups start from the current root, so attach the
// command before registering.
void Command::registerFlagCandidates(const flags::Flag& flag, CandidateFunction function) {
  Command& r = root();
  for (auto& [f, fn] : r.flagCandidates_) {
    if (f == &flag) {
      fn = std::move(function);
      return;
    }
  }
  r.flagCandidates_.emplace_back(&flag, std::move(function));
}

const CandidateFunction* Command::flagCandidates(const flags::Flag& flag) const {
  for (const auto& [f, fn] : root().flagCandidates_) {
    if (f == &flag) return &fn;
  }
  return nullptr;
}

void Command::recomputeMaxima() {
  longestUse_ = longestPath_ = longestName_ = 0;
  // A child's path is this command's path, a blank and its name: measured
  // once here rather than built for every child (the root may have many).
  const std::size_t pathPrefix = pathSize() + 1;
  for (const Command* child : children_) {
    longestUse_ = std::max(longestUse_, child->useLine.size());
    longestPath_ = std::max(longestPath_, pathPrefix + child->name().size());
    longestName_ = std::max(longestName_, child->name().size());
  }
}

void addChild(Command& parent, Command& child) {
  // The definer's children come first, as in a tree given up front.
  parent.ensureDefined();
  // Set before pathSize() below, which walks parent_ and would otherwise miss the parent's part of
  // the path.
  child.parent_ = &parent;
  parent.longestUse_ = std::max(parent.longestUse_, child.useLine.size());
  parent.longestPath_ = std::max(parent.longestPath_, child.pathSize());
  parent.longestName_ = std::max(parent.longestName_, child.name().size());
  parent.children_.push_back(&child);
  parent.childrenSorted = false;
}

void addChild(Command& parent, std::initializer_list<Command*> children) {
  for (Command* child : children) addChild(parent, *child);
}

void removeChild(Command& parent, std::initializer_list<Command*> children) {
  parent.ensureDefined();
  // In place: no copy of a list that may be long.
  auto removed = [&](Command* c) {
    if (std::find(children.begin(), children.end(), c) == children.end()) return false;
    c->parent_ = nullptr;
    return true;
  };
  std::vector<Command*>& list = parent.children_;
  // The predicate also unlinks each match. The rest keep their order, so childrenSorted stays
  // valid, and no command is destroyed here.
  list.erase(std::remove_if(list.begin(), list.end(), removed), list.end());
  // A removal can lower a maximum, which only measuring the remaining children reveals.
  parent.recomputeMaxima();
}

void fatalCheck(const Command& command, const Status& status) {
  if (status.ok()) return;
  platform::System& sys = command.system();
  (void)sys.standardError().write("Error: " + status.error().message() + "\n");
  sys.exit(1);
}

// --- flag scopes -----------------------------------------------------------

void mergePersistentFlags(Command& command) {
  flags::FlagTable& parents = command.parentsPersistentTable();
  // Nearest ancestor first, skipping names already present: if both parent and root define
  // --verbose, the parent's definition wins.
  for (Command* a = command.parent(); a != nullptr; a = a->parent()) {
    for (flags::Flag* f : a->persistentTable().listing()) {
      if (parents.lookup(f->name) == nullptr) parents.mustAdd(a->persistentTable().share(f->name));
    }
  }
  flags::FlagTable& table = command.flagTable();
  // The command's own persistent flags go in before the inherited ones, and a flag already in the
  // table beats both. Merging again adds only names that are new.
  for (flags::FlagTable* source : {&command.persistentTable(), &parents}) {
    for (flags::Flag* f : source->listing()) {
      if (table.lookup(f->name) == nullptr) table.mustAdd(source->share(f->name));
    }
  }
}

flags::FlagTable localFlags(Command& command) {
  mergePersistentFlags(command);
  flags::FlagTable local(std::string(command.name()));
  flags::FlagTable& parents = command.parentsPersistentTable();
  auto addFrom = [&](flags::FlagTable& source) {
    for (const auto& f : source.definitions()) {
      const flags::Flag* inParents = parents.lookup(f->name);
      // Compared by address, not by name: a local flag that redefines an inherited name is a
      // different object and stays local.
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
  for (const auto& f : command.parentsPersistentTable().definitions()) {
    // An inherited flag whose name a local flag redefines is left out.
    if (local.lookup(f->name) == nullptr && inherited.lookup(f->name) == nullptr) {
      inherited.mustAdd(f);
    }
  }
  return inherited;
}

flags::FlagTable localNonPersistentFlags(Command& command) {
  flags::FlagTable local = localFlags(command);
  flags::FlagTable result(std::string(command.name()));
  for (const auto& f : local.definitions()) {
    if (command.persistentTable().lookup(f->name) == nullptr) result.mustAdd(f);
  }
  return result;
}

bool longFlagTakesNoValue(Command& command, std::string_view name) {
  // Merged first so that an ancestor's persistent flag is found too. An unknown name answers
  // false, like a flag that needs a value.
  mergePersistentFlags(command);
  const flags::Flag* f = command.flagTable().lookup(name);
  return f != nullptr && !f->noValueText.empty();
}

bool shorthandTakesNoValue(Command& command, std::string_view ch) {
  mergePersistentFlags(command);
  const flags::Flag* f = command.flagTable().lookupShorthand(ch);
  return f != nullptr && !f->noValueText.empty();
}

}  // namespace argot::command
