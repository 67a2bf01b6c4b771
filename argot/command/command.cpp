#include <argot/command/command.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <argot/core/messages.hpp>
#include <argot/core/text.hpp>

namespace argot::command {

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
  definer_ = nullptr;
  // A command is never a const object: the tree links it by plain pointers.
  definer(const_cast<Command&>(*this));
}

flags::FlagTable& Command::flagTable() {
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

std::string_view Command::name() const {
  const std::string_view use = useLine;
  return use.substr(0, use.find(' '));
}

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
  sortChildren();
  return children();
}

void Command::sortChildren() {
  ensureDefined();
  if (childrenSorted) return;
  childrenSorted = true;
  // Children are mostly attached in order, a few built-in ones last: the
  // sorted head takes the sorted tail in rather than being sorted again,
  // the same stable order at a fraction of the comparisons. Slots of both
  // lists move together.
  const std::size_t count = children_.size();
  std::size_t head = 1;
  while (head < count && !(slotName(head) < slotName(head - 1))) ++head;
  if (head >= count) return;
  const bool pending = !pending_.empty();
  if (count - head <= 16) {
    // A short tail: each of its slots in turn moves into the sorted slots
    // before it, after those of an equal name (which came first).
    for (std::size_t i = head; i < count; ++i) {
      const std::string_view name = slotName(i);
      std::size_t low = 0;
      std::size_t high = i;  // slots before i are sorted
      while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (name < slotName(middle)) {
          high = middle;
        } else {
          low = middle + 1;
        }
      }
      std::rotate(children_.begin() + static_cast<std::ptrdiff_t>(low),
                  children_.begin() + static_cast<std::ptrdiff_t>(i),
                  children_.begin() + static_cast<std::ptrdiff_t>(i + 1));
      if (pending) {
        std::rotate(pending_.begin() + static_cast<std::ptrdiff_t>(low),
                    pending_.begin() + static_cast<std::ptrdiff_t>(i),
                    pending_.begin() + static_cast<std::ptrdiff_t>(i + 1));
      }
    }
    return;
  }
  // Otherwise as indices, with the names at hand, then permuted.
  std::vector<std::pair<std::string_view, std::size_t>> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = {slotName(i), i};
  auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
  const auto tail = order.begin() + static_cast<std::ptrdiff_t>(head);
  std::stable_sort(tail, order.end(), byName);
  std::inplace_merge(order.begin(), tail, order.end(), byName);
  std::vector<Command*> children(count);
  for (std::size_t i = 0; i < count; ++i) children[i] = children_[order[i].second];
  children_ = std::move(children);
  if (pending) {
    std::vector<PendingChild> moved(count);
    for (std::size_t i = 0; i < count; ++i) moved[i] = pending_[order[i].second];
    pending_ = std::move(moved);
  }
}

std::string_view Command::childName(std::size_t i) const {
  ensureDefined();
  return slotName(i);
}

std::string_view Command::childShortDescription(std::size_t i) const {
  ensureDefined();
  return children_[i] != nullptr ? std::string_view(children_[i]->shortDescription)
                                 : pending_[i].entry->shortDescription();
}

bool Command::childAnswersTo(std::size_t i, std::string_view word) const {
  ensureDefined();
  if (const Command* c = children_[i]) {
    return c->name() == word ||
           std::find(c->aliases.begin(), c->aliases.end(), word) != c->aliases.end();
  }
  const ChildEntry& entry = *pending_[i].entry;
  if (entry.name() == word) return true;
  const auto aliases = entry.aliases();
  return !aliases.empty() && std::find(aliases.begin(), aliases.end(), word) != aliases.end();
}

std::size_t Command::findChildIndex(std::string_view word) const {
  ensureDefined();
  const std::size_t count = children_.size();
  if (pending_.empty()) {
    for (std::size_t i = 0; i < count; ++i) {
      if (childAnswersTo(i, word)) return i;
    }
    return count;
  }
  // The loop of a parent that may have many thousand entries: no call for
  // an entry whose name differs in size or first byte and has no aliases.
  const PendingChild* pending = pending_.data();
  for (std::size_t i = 0; i < count; ++i) {
    const ChildEntry* entry = pending[i].entry;
    if (entry == nullptr || !entry->aliases().empty()) {
      if (childAnswersTo(i, word)) return i;
      continue;
    }
    const std::string_view name = entry->name();
    if (name.size() != word.size()) continue;
    if (word.empty() || (name[0] == word[0] && std::char_traits<char>::compare(
                                                   name.data(), word.data(), word.size()) == 0)) {
      return i;
    }
  }
  return count;
}

bool Command::childIsAvailable(std::size_t i) const {
  ensureDefined();
  if (children_[i] == nullptr) {
    const ChildEntry& entry = *pending_[i].entry;
    if (entry.hidden()) return false;
    if (entry.runnable()) return true;
  }
  return child(i).isAvailable();
}

Command& Command::buildChild(std::size_t i) const {
  // A command is never a const object (see runDefiner).
  Command& self = const_cast<Command&>(*this);
  const PendingChild pending = pending_[i];
  if (pending.factory == kBuilding) {
    // A factory that needs the very command it is creating can never
    // finish: a fault of the program, as a definition error is.
    const std::string text = "child table error: the factory of " +
                             core::quote(pending.entry->name()) +
                             " asked for the command it is creating\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    std::exit(1);
  }
  // Marked while the factory runs, which may attach, remove or build other
  // children of this parent and so move the slot.
  self.pending_[i].factory = kBuilding;
  const ChildFactory& factory = *factories_[pending.factory];
  std::unique_ptr<Command> built = factory ? factory(*pending.entry) : nullptr;
  if (!built) {
    // No factory, or one that made nothing: the entry's own data, rather
    // than a crash in the middle of an invocation.
    const ChildEntry& entry = *pending.entry;
    built = std::make_unique<Command>(std::string(entry.useLine()),
                                      std::string(entry.shortDescription()));
    for (std::string_view alias : entry.aliases()) built->aliases.emplace_back(alias);
    built->hidden = entry.hidden();
  }
  auto marked = [&](const PendingChild& p) {
    return p.entry == pending.entry && p.factory == kBuilding;
  };
  if (i >= self.pending_.size() || !marked(self.pending_[i])) {
    i = static_cast<std::size_t>(std::find_if(self.pending_.begin(), self.pending_.end(), marked) -
                                 self.pending_.begin());
  }
  Command& command = *self.owned_.emplace_back(std::move(built));
  command.parent_ = &self;
  self.children_[i] = &command;
  self.pending_[i] = {};
  if (--self.pendingCount_ == 0) self.pending_.clear();
  return command;
}

void Command::buildPending() const {
  for (std::size_t i = 0; pendingCount_ != 0 && i < children_.size(); ++i) {
    if (children_[i] == nullptr) buildChild(i);
  }
}

bool Command::isAvailable() const {
  if (hidden) return false;
  if (parent_ != nullptr && parent_->helpCommand == this) return false;
  return hasAction() || hasAvailableChild();
}

bool Command::hasAvailableChild() const {
  for (std::size_t i = 0; i < childCount(); ++i) {
    if (childIsAvailable(i)) return true;
  }
  return false;
}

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

void addChild(Command& parent, Command& child) {
  // The definer's children come first, as in a tree given up front.
  parent.ensureDefined();
  child.parent_ = &parent;
  parent.longestUse_ = std::max(parent.longestUse_, child.useLine.size());
  parent.longestPath_ = std::max(parent.longestPath_, child.pathSize());
  parent.longestName_ = std::max(parent.longestName_, child.name().size());
  parent.children_.push_back(&child);
  if (parent.pendingCount_ != 0) parent.pending_.emplace_back();
  parent.childrenSorted = false;
}

void addChildTable(Command& parent, std::span<const ChildEntry> entries, ChildFactory factory) {
  parent.ensureDefined();
  if (entries.empty()) return;
  const std::size_t shared = parent.factories_.size();
  parent.factories_.push_back(std::make_unique<ChildFactory>(std::move(factory)));
  const std::size_t pathPrefix = parent.pathSize() + 1;
  // Room for the few children (built-in commands) usually attached after.
  const std::size_t total = parent.children_.size() + entries.size();
  parent.children_.reserve(total + 8);
  parent.pending_.reserve(total + 8);
  parent.pending_.resize(parent.children_.size());
  parent.children_.resize(total, nullptr);
  std::size_t longestUse = 0;
  std::size_t longestName = 0;
  for (const ChildEntry& entry : entries) {
    const std::size_t name = entry.name().size();
    parent.pending_.push_back({&entry, shared});
    longestUse = std::max(longestUse, entry.useLine().size());
    longestName = std::max(longestName, name);
  }
  parent.longestUse_ = std::max(parent.longestUse_, longestUse);
  parent.longestPath_ = std::max(parent.longestPath_, pathPrefix + longestName);
  parent.longestName_ = std::max(parent.longestName_, longestName);
  parent.pendingCount_ += entries.size();
  parent.childrenSorted = false;
}

void addChild(Command& parent, std::initializer_list<Command*> children) {
  for (Command* child : children) addChild(parent, *child);
}

void removeChild(Command& parent, std::initializer_list<Command*> children) {
  parent.ensureDefined();
  // In place: no copy of lists that may be long. Pending entries move along
  // with their slots. The maxima are measured again from what stays, in the
  // same pass: a child's texts may have changed since it was attached.
  std::vector<Command*>& list = parent.children_;
  std::vector<Command::PendingChild>& pending = parent.pending_;
  std::size_t kept = 0;
  std::size_t longestUse = 0;
  std::size_t longestName = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Command* c = list[i];
    if (c != nullptr && std::find(children.begin(), children.end(), c) != children.end()) {
      c->parent_ = nullptr;
      continue;
    }
    if (c != nullptr) {
      longestUse = std::max(longestUse, c->useLine.size());
      longestName = std::max(longestName, c->name().size());
    } else {
      longestUse = std::max(longestUse, pending[i].entry->useLine().size());
      longestName = std::max(longestName, pending[i].entry->name().size());
    }
    if (kept != i) {
      list[kept] = c;
      if (!pending.empty()) pending[kept] = pending[i];
    }
    ++kept;
  }
  list.resize(kept);
  if (!pending.empty()) pending.resize(kept);
  parent.longestUse_ = longestUse;
  parent.longestName_ = longestName;
  // A child's path is this command's path, a blank and its name.
  parent.longestPath_ = kept == 0 ? 0 : parent.pathSize() + 1 + longestName;
}

void fatalCheck(const Command& command, const Status& status) {
  if (status.ok()) return;
  platform::System& sys = command.system();
  (void)sys.standardError().write(core::messages::errorLine(status.error().message()));
  sys.exit(1);
}

// --- flag scopes -----------------------------------------------------------

void mergePersistentFlags(Command& command) {
  flags::FlagTable& parents = command.parentsPersistentTable();
  for (Command* a = command.parent(); a != nullptr; a = a->parent()) {
    for (flags::Flag* f : a->persistentTable().listing()) {
      if (parents.lookup(f->name) == nullptr) parents.mustAdd(a->persistentTable().share(f->name));
    }
  }
  flags::FlagTable& table = command.flagTable();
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
