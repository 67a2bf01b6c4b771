#include <argot/command/command.hpp>

#include <algorithm>

#include <argot/command/detail/definition_faults.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/core/detail/messages.hpp>

namespace argot::command {

namespace {

// Every fault recorded on a command, in the order met: beside the flag
// tables that hold one, the tree's definition faults, which its runs report
// (detail::reportDefinitionFault) and checkDefinitions lists. Made at the
// first fault and freed with the last, so that a correct program neither
// builds nor destroys it. Definitions are made on one thread.
std::vector<detail::CommandFault>* recordedFaults = nullptr;

}  // namespace

namespace detail {
const std::vector<CommandFault>* commandFaults() { return recordedFaults; }

void recordCommandFault(const Command& command, std::string message, bool ownLine) {
  if (recordedFaults == nullptr) recordedFaults = new std::vector<CommandFault>;
  // A fault met again (a check that runs in every invocation) is kept once.
  for (const CommandFault& fault : *recordedFaults) {
    if (fault.command == &command && fault.message == message) return;
  }
  recordedFaults->push_back({&command, std::move(message), ownLine});
}
}  // namespace detail

Command::~Command() {
  if (recordedFaults != nullptr) {
    std::erase_if(*recordedFaults,
                  [this](const detail::CommandFault& fault) { return fault.command == this; });
    if (recordedFaults->empty()) {
      delete recordedFaults;
      recordedFaults = nullptr;
    }
  }
  // The children stay behind without a parent: none may reach a command
  // that is gone. Built entries are among them, and end with the list.
  // What it owns as a root ends last, once its children have no parent:
  // none of them then has a tree to leave.
  const std::unique_ptr<detail::TreeState> tree(std::exchange(tree_, nullptr));
  children_.orphanAll();
  for (Command* c : pendingChildren_) c->parent_ = nullptr;
  if (parent_ == nullptr) return;
  // A command that ends before its tree (a local one, say) leaves it, as
  // removeChild would take it out.
  Command& parent = *parent_;
  Command& r = root();
  if (r.tree_ != nullptr && r.tree_->helpCommand == this) r.tree_->helpCommand = nullptr;
  if (!parent.pendingChildren_.empty() && std::erase(parent.pendingChildren_, this) != 0) return;
  // Its own invocation state ends with it; what it leaves behind goes back
  // to its definition, as after removeChild.
  if (touchedIn_ != 0 && r.tree_ != nullptr) std::erase(r.tree_->touched, this);
  // A leaf's subtree is itself.
  if (children_.size() != 0) releaseTouched();
  parent.children_.detachEnding(*this);
}

void Command::addDefinitionFault(std::string message) {
  detail::recordCommandFault(*this, std::move(message), false);
}

std::vector<std::string> Command::definitionFaults() const {
  std::vector<std::string> faults;
  if (recordedFaults == nullptr) return faults;
  for (const detail::CommandFault& fault : *recordedFaults) {
    if (fault.command == this) faults.push_back(fault.message);
  }
  return faults;
}

detail::TreeState& Command::treeState() {
  if (tree_ == nullptr) tree_ = new detail::TreeState;
  return *tree_;
}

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
  Command& self = const_cast<Command&>(*this);
  // Resolution and listing read these without defining: a definer that
  // changes them changes what was already answered.
  const std::string nameBefore(name());
  const std::vector<std::string> aliasesBefore = aliases;
  const std::string shortBefore = shortDescription;
  const bool hiddenBefore = hidden;
  definer(self);
  if (name() != nameBefore) self.addDefinitionFault(core::messages::setByDefiner("name"));
  if (aliases != aliasesBefore) self.addDefinitionFault(core::messages::setByDefiner("aliases"));
  if (shortDescription != shortBefore) {
    self.addDefinitionFault(core::messages::setByDefiner("shortDescription"));
  }
  if (hidden != hiddenBefore) self.addDefinitionFault(core::messages::setByDefiner("hidden"));
  // Children attached while the definer pended come after its own.
  for (Command* child : std::exchange(self.pendingChildren_, {})) {
    self.children_.attach(*child);
    self.childrenSorted_ = false;
  }
  // A fault of its flags is kept by their tables: the invocation that ran
  // the definer reports it at its next step.
}

flags::FlagTable& Command::flagTable() {
  ensureDefined();
  if (!flagTable_) {
    flagTable_ = std::make_unique<flags::FlagTable>(std::string(name()));
    flagTable_->setOwner(this);
  }
  return *flagTable_;
}

flags::FlagTable& Command::persistentTable() {
  ensureDefined();
  if (!persistentTable_) {
    persistentTable_ = std::make_unique<flags::FlagTable>(std::string(name()));
    persistentTable_->setOwner(this);
  }
  return *persistentTable_;
}

namespace detail {

flags::FlagTable& parentsPersistentTable(Command& command) {
  command.ensureDefined();
  auto& table = command.parentsPersistentTable_;
  if (!table) {
    table = std::make_unique<flags::FlagTable>(std::string(command.name()), false);
    table->setOwner(&command);
  }
  return *table;
}

std::array<flags::FlagTable*, 3> existingTables(Command& command) {
  command.ensureDefined();
  return {command.flagTable_.get(), command.persistentTable_.get(),
          command.parentsPersistentTable_.get()};
}

}  // namespace detail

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

const Settings& Command::settings() const {
  static const Settings kAllOff;
  const Command& r = root();
  return r.settings_ != nullptr ? *r.settings_ : kAllOff;
}

CommandExtras& Command::extras() {
  if (!extras_) extras_ = std::make_unique<CommandExtras>();
  return *extras_;
}

const CommandExtras& Command::extras() const {
  static const CommandExtras kNone;
  return extras_ ? *extras_ : kNone;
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

void detail::sortChildren(Command& command) {
  command.ensureDefined();
  if (command.childrenSorted_) return;
  command.childrenSorted_ = true;
  // After the first invocation began, the order a sort changes is the
  // invocation's: the next one puts the order of attachment back.
  const detail::TreeState* tree = detail::Invocations::existingTree(command);
  const bool remember = tree != nullptr && tree->invocation != 0;
  if (command.children_.sort(remember) && remember) command.touch();
}

namespace detail {

bool isAvailable(const Command& command) {
  if (command.hidden) return false;
  if (const TreeState* tree = Invocations::existingTree(command);
      tree != nullptr && tree->helpCommand == &command && command.parent() != nullptr) {
    return false;
  }
  return hasAction(command) || hasAvailableChild(command);
}

bool hasAvailableChild(const Command& command) {
  const ChildList& children = command.children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children.isAvailable(i)) return true;
  }
  return false;
}

bool inInvocation(const Command& command) {
  const TreeState* tree = Invocations::existingTree(command);
  return tree != nullptr && tree->running;
}

Command& adoptForInvocation(Command& command, std::unique_ptr<Command> adopted) {
  TreeState& tree = command.root().treeState();
  auto& owner = tree.running ? tree.adoptedByInvocation : tree.owned;
  // An invocation adopts its few built-in commands: room for them at once.
  if (owner.empty()) owner.reserve(4);
  owner.push_back(std::move(adopted));
  return *owner.back();
}

}  // namespace detail

Command& adopt(Command& command, std::unique_ptr<Command> adopted) {
  auto& owned = command.root().treeState().owned;
  owned.push_back(std::move(adopted));
  return *owned.back();
}

platform::System* setSystem(Command& command, platform::System* system) {
  return std::exchange(command.root().treeState().system, system);
}

void Command::releaseTouched() {
  Command& r = root();
  if (r.tree_ == nullptr || r.tree_->touched.empty()) return;
  const auto inSubtree = [this](const Command* c) {
    for (; c != nullptr; c = c->parent_) {
      if (c == this) return true;
    }
    return false;
  };
  // Restored while still in the tree, whose invocation they belong to.
  std::erase_if(r.tree_->touched, [&](Command* c) {
    if (!inSubtree(c)) return false;
    c->restore();
    c->touchedIn_ = 0;
    return true;
  });
}

void Command::touch() {
  // Also between invocations (a render after one merges too): the next one
  // undoes it. Before the first, everything is definition.
  detail::TreeState* tree = root().tree_;
  if (tree == nullptr || tree->invocation == 0 || touchedIn_ == tree->invocation) return;
  touchedIn_ = tree->invocation;
  if (tree->touched.empty()) tree->touched.reserve(8);
  tree->touched.push_back(this);
}

bool Command::markScopesMerged() {
  const detail::TreeState* tree = root().tree_;
  if (tree == nullptr || tree->invocation == 0) return false;
  if (mergedIn_ != tree->invocation) {
    touch();
    mergedIn_ = tree->invocation;
    return false;
  }
  // Definitions may still grow outside a running invocation.
  return tree->running;
}

void Command::restore() {
  // The flags a merge or the help flag added go; a flag the program defined
  // between two runs stays.
  for (flags::FlagTable* table : detail::existingTables(*this)) {
    if (table != nullptr) table->restoreDefinition();
  }
  calledAs_.clear();
  called_ = false;
  if (childrenSorted_) {
    children_.unsort();
    childrenSorted_ = false;
  }
}

void Command::beginInvocation() {
  if (parent_ != nullptr) {
    root().beginInvocation();
    return;
  }
  detail::TreeState& tree = treeState();
  // Only what the last invocation touched: a large tree is not walked.
  for (Command* c : tree.touched) c->restore();
  tree.touched.clear();
  if (!tree.adoptedByInvocation.empty()) {
    std::vector<std::unique_ptr<Command>> dropped = std::move(tree.adoptedByInvocation);
    tree.adoptedByInvocation.clear();
    // Detached first, each parent's in one pass: a root may have many
    // children.
    std::vector<Command*> ofParent;
    for (std::size_t i = 0; i < dropped.size(); ++i) {
      Command* parent = dropped[i]->parent_;
      if (parent == nullptr) continue;
      ofParent.clear();
      for (std::size_t j = i; j < dropped.size(); ++j) {
        if (dropped[j]->parent_ == parent) ofParent.push_back(dropped[j].get());
      }
      parent->children_.detach(ofParent);
    }
    for (const auto& c : dropped) {
      if (tree.helpCommand == c.get()) tree.helpCommand = nullptr;
    }
  }
  tree.definitionErrorReported = false;
  ++tree.invocation;
  tree.running = true;
}

void Command::endInvocation() {
  if (detail::TreeState* tree = root().tree_) tree->running = false;
}

namespace detail {
bool called(const Command& command) { return command.called_; }
}  // namespace detail

platform::System& Command::system() const {
  const detail::TreeState* tree = root().tree_;
  return tree != nullptr && tree->system != nullptr ? *tree->system : platform::processSystem();
}

platform::Output& Command::helpOutput() const {
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (c->extras_ && c->extras_->outputOverride != nullptr) return *c->extras_->outputOverride;
  }
  return system().standardOutput();
}

platform::Output& Command::printOutput() const {
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (c->extras_ && c->extras_->outputOverride != nullptr) return *c->extras_->outputOverride;
  }
  return system().standardError();
}

platform::Output& Command::errorOutput() const {
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (c->extras_ && c->extras_->errorOverride != nullptr) return *c->extras_->errorOverride;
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

void print(const Command& command, std::string_view text) {
  (void)command.printOutput().write(text);
}

void printLine(const Command& command, std::initializer_list<std::string_view> operands) {
  (void)command.printOutput().write(joinLine(operands));
}

void errorPrint(const Command& command, std::string_view text) {
  (void)command.errorOutput().write(text);
}

void errorPrintLine(const Command& command, std::initializer_list<std::string_view> operands) {
  (void)command.errorOutput().write(joinLine(operands));
}

void Command::registerFlagCandidates(const flags::Flag& flag, CandidateFunction function) {
  // Kept here, not on the root of the moment: the command may join a tree
  // later.
  for (auto& [f, fn] : flagCandidates_) {
    if (f == &flag) {
      fn = std::move(function);
      return;
    }
  }
  flagCandidates_.emplace_back(&flag, std::move(function));
}

const CandidateFunction* Command::flagCandidates(const flags::Flag& flag) const {
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    for (const auto& [f, fn] : c->flagCandidates_) {
      if (f == &flag) return &fn;
    }
  }
  return nullptr;
}

void addChild(Command& parent, Command& child) {
  if (child.parent_ != nullptr) {
    // Attached twice, the command would be reached by two paths and end
    // twice in every walk: the first place holds.
    parent.addDefinitionFault(
        core::messages::attachedAgain(child.name(), child.parent_->commandPath()));
    return;
  }
  if (&child == &parent.root()) {
    // A tree below one of its own commands would be walked without end.
    parent.addDefinitionFault(core::messages::attachedBelowItself(child.name()));
    return;
  }
  if (child.settings_ != nullptr) {
    // Its settings would be read nowhere: only the tree's root is asked.
    child.addDefinitionFault(core::messages::rootAttachedAsChild(child.name()));
  }
  child.parent_ = &parent;
  // The definer's children come first, as in a tree given up front; a
  // definer still pending stays so, and takes the child along when it runs.
  if (!detail::defined(parent)) {
    parent.pendingChildren_.push_back(&child);
    return;
  }
  parent.children_.attach(child);
  parent.childrenSorted_ = false;
}

void addChildTable(Command& parent, std::span<const ChildEntry> entries, ChildFactory factory) {
  parent.ensureDefined();
  if (entries.empty()) return;
  parent.children_.attachTable(entries, std::move(factory));
  parent.childrenSorted_ = false;
}

void addChild(Command& parent, std::initializer_list<Command*> children) {
  for (Command* child : children) addChild(parent, *child);
}

void removeChild(Command& parent, std::initializer_list<Command*> children) {
  parent.ensureDefined();
  // A command that leaves the tree takes no invocation state along, and the
  // root keeps no pointer to it: it may be destroyed or moved to another.
  for (Command* child : children) {
    if (child->parent_ == &parent) child->releaseTouched();
  }
  parent.children_.detach(std::span<Command* const>(children.begin(), children.size()));
}

void fatalCheck(const Command& command, const Status& status) {
  if (status.ok()) return;
  platform::System& sys = command.system();
  (void)sys.standardError().write(core::messages::errorLine(status.error().message()));
  sys.exit(1);
}

void markMutuallyExclusive(Command& command, std::vector<std::string> flags) {
  command.flagGroups.push_back({.kind = FlagGroup::Kind::MutuallyExclusive, .flags = std::move(flags)});
}
void markRequiredTogether(Command& command, std::vector<std::string> flags) {
  command.flagGroups.push_back({.kind = FlagGroup::Kind::RequiredTogether, .flags = std::move(flags)});
}
void markOneRequired(Command& command, std::vector<std::string> flags) {
  command.flagGroups.push_back({.kind = FlagGroup::Kind::OneRequired, .flags = std::move(flags)});
}
void markRequires(Command& command, std::string flag, std::vector<std::string> needed) {
  needed.insert(needed.begin(), std::move(flag));
  command.flagGroups.push_back({.kind = FlagGroup::Kind::Requires, .flags = std::move(needed)});
}
void markDefaultIf(Command& command, std::string flag, std::string value, std::string when,
                   std::optional<std::string> equals) {
  command.flagGroups.push_back({.kind = FlagGroup::Kind::DefaultIf,
                                .flags = {std::move(flag), std::move(when)},
                                .value = std::move(value),
                                .equals = std::move(equals)});
}

}  // namespace argot::command
