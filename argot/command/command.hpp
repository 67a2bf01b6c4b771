// The command tree: one Command per node, the tree operations on it and the
// streams through which a command writes.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <argot/completion/types.hpp>
#include <argot/core/error.hpp>
#include <argot/flags/flag_table.hpp>
#include <argot/platform/system.hpp>

namespace argot::command {

class Command;
using Words = std::vector<std::string>;

/// Candidates for the word being completed, given the command and its
/// positional words so far.
using CandidateFunction = std::function<completion::Completions(Command& command, const Words& args,
                                                                std::string_view toComplete)>;
using ArgumentCheck = std::function<Status(Command& command, const Words& args)>;
using Action = std::function<void(Command& command, const Words& args)>;
using FailingAction = std::function<Status(Command& command, const Words& args)>;
/// Fills in a command's contents: run once, the first time they are needed.
using Definer = std::function<void(Command& command)>;

/// A child known by constant data (typically a static table) until
/// something needs the command itself: a parent with many children then
/// costs two words a child rather than a whole Command each, and an
/// invocation builds only the children it reaches. The texts must outlive
/// the tree. The command built for an entry must have this use line, these
/// aliases, this short description and hidden mark, and an action exactly
/// when the entry is runnable.
class ChildEntry {
 public:
  constexpr ChildEntry() = default;
  /// useLine: "name args...", the first word is the name.
  constexpr ChildEntry(std::string_view useLine, std::string_view shortDescription,
                       std::span<const std::string_view> aliases = {}, bool hidden = false,
                       bool runnable = true)
      : useLine_(useLine),
        shortDescription_(shortDescription),
        aliases_(aliases),
        // Measured here, at compile time for a table in static storage.
        nameSize_(useLine.substr(0, useLine.find(' ')).size()),
        hidden_(hidden),
        runnable_(runnable) {}

  constexpr std::string_view useLine() const { return useLine_; }
  constexpr std::string_view name() const { return {useLine_.data(), nameSize_}; }
  constexpr std::string_view shortDescription() const { return shortDescription_; }
  constexpr std::span<const std::string_view> aliases() const { return aliases_; }
  constexpr bool hidden() const { return hidden_; }
  constexpr bool runnable() const { return runnable_; }

 private:
  std::string_view useLine_;
  std::string_view shortDescription_;
  std::span<const std::string_view> aliases_;
  std::size_t nameSize_ = 0;
  bool hidden_ = false;
  bool runnable_ = true;
};

/// Creates the command of one entry of a table. Without a factory, or when
/// it gives none, the entry becomes a command of its own data and no action.
using ChildFactory = std::function<std::unique_ptr<Command>(const ChildEntry& entry)>;

/// One node of the command tree.
class Command {
 public:
  Command() = default;
  Command(std::string useLine, std::string shortDescription, std::string longDescription = {})
      : useLine(std::move(useLine)),
        shortDescription(std::move(shortDescription)),
        longDescription(std::move(longDescription)) {}
  Command(std::string useLine, std::string shortDescription, std::string longDescription,
          Action action)
      : useLine(std::move(useLine)),
        shortDescription(std::move(shortDescription)),
        longDescription(std::move(longDescription)),
        action(std::move(action)) {}
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  std::string useLine;  ///< "name args...": the first word is the name
  std::vector<std::string> aliases;
  std::string shortDescription;
  std::string longDescription;
  CandidateFunction candidates;  ///< positional-word candidates
  ArgumentCheck argumentCheck;
  Action action;
  FailingAction failingAction;  ///< run instead of action when present

  /// Defers the contents of the command (flags, children, long description,
  /// candidates, checks, actions and switches) to a definer, run once, the
  /// first time any of them is needed: so that a large tree costs only what
  /// an invocation reaches. The name and aliases (resolution matches them),
  /// the short description and the hidden mark (listing the parent's
  /// children shows them) are read without defining and belong up front; so
  /// does the action, when listing the parent's children should not define
  /// the command to learn whether it is runnable. A second definer given
  /// before the first ran runs after it.
  void define(Definer definer);
  /// Runs the pending definer, if any. Everything the framework reads of a
  /// command, other than the up-front fields above, goes through this first.
  void ensureDefined() const {
    if (definer_) runDefiner();
  }
  bool defined() const { return !definer_; }

  /// The flags of this command alone; after a merge, its merged flags.
  flags::FlagTable& flagTable();
  /// Flags this command passes on to its descendants.
  flags::FlagTable& persistentTable();
  /// The persistent flags of the ancestors, gathered by the merge.
  flags::FlagTable& parentsPersistentTable();
  /// The three tables above as far as they exist (null for one that does
  /// not): for looking at what was defined without creating a table.
  std::array<flags::FlagTable*, 3> existingTables() {
    ensureDefined();
    return {flagTable_.get(), persistentTable_.get(), parentsPersistentTable_.get()};
  }

  Command* helpCommand = nullptr;  ///< on the root only: the built-in help command
  /// Takes the place of both helpOutput() and printOutput(), for this
  /// command and its descendants.
  platform::Output* outputOverride = nullptr;
  /// Takes the place of errorOutput(), for this command and its descendants.
  platform::Output* errorOverride = nullptr;
  completion::CompletionOptions completionOptions;
  bool childrenSorted = false;
  std::string calledAs;
  bool called = false;
  bool hidden = false;
  bool disableFlagParsing = false;
  bool noFlagsInUseLine = false;
  bool suggestionsOff = false;
  int minimumSuggestionDistance = 0;

  /// The use line up to its first blank.
  std::string_view name() const;
  /// The names from the root down, joined by blanks.
  std::string commandPath() const;
  Command& root();
  const Command& root() const;
  Command* parent() const { return parent_; }
  /// All children, in order (building the pending entries).
  const std::vector<Command*>& children() const {
    ensureDefined();
    if (pendingCount_ != 0) buildPending();
    return children_;
  }
  /// The children sorted by name (sorting once, until the next attachment).
  const std::vector<Command*>& sortedChildren();
  /// Sorts the children by name, stable, without building any.
  void sortChildren();
  bool hasChildren() const { return childCount() != 0; }

  // The children by index, in the order of children(), pending entries
  // included: what resolving and listing read, without building any.
  std::size_t childCount() const {
    ensureDefined();
    return children_.size();
  }
  std::string_view childName(std::size_t i) const;
  std::string_view childShortDescription(std::size_t i) const;
  /// Whether the word is the child's name or one of its aliases.
  bool childAnswersTo(std::size_t i, std::string_view word) const;
  /// The index of the first child that answers to the word, or childCount().
  std::size_t findChildIndex(std::string_view word) const;
  /// isAvailable() of the child; builds a pending entry only when it is not
  /// runnable (its children tell).
  bool childIsAvailable(std::size_t i) const;
  /// The child if it is built, null while it pends.
  const Command* builtChild(std::size_t i) const {
    ensureDefined();
    return children_[i];
  }
  /// The child itself, built if it was pending.
  Command& child(std::size_t i) const {
    ensureDefined();
    return children_[i] != nullptr ? *children_[i] : buildChild(i);
  }

  std::size_t longestChildUseLine() const {
    ensureDefined();
    return longestUse_;
  }
  std::size_t longestChildPath() const {
    ensureDefined();
    return longestPath_;
  }
  std::size_t longestChildName() const {
    ensureDefined();
    return longestName_;
  }

  /// Not hidden, not its parent's help command, and runnable or with an
  /// available child.
  bool isAvailable() const;
  /// Whether any child is available.
  bool hasAvailableChild() const;
  /// Defines the command only when no action was given up front.
  bool hasAction() const {
    if (!action && !failingAction) ensureDefined();
    return static_cast<bool>(action) || static_cast<bool>(failingAction);
  }

  /// Makes the root own a command created during the invocation.
  Command& adopt(std::unique_ptr<Command> command);

  /// The system of the invocation (the process itself unless a caller set one).
  platform::System& system() const;
  void setSystem(platform::System* system) { system_ = system; }

  // The three streams of a command, found from the command up to the root.
  // Their names are those of the behaviour kept byte for byte, and they
  // mislead: see each.

  /// Where help text, scripts and completion answers go: the nearest
  /// outputOverride, else standard output. More than help goes here.
  platform::Output& helpOutput() const;
  /// Standard error, whatever "print output" suggests, unless an
  /// outputOverride is set (the nearest one, as for helpOutput(): only
  /// without an override do the two part). It carries print() and
  /// printLine(): the usage after an execution error, the help command's
  /// "Unknown help topic".
  platform::Output& printOutput() const;
  /// Where error lines go: the nearest errorOverride, else standard error.
  /// An outputOverride does not move it.
  platform::Output& errorOutput() const;

  // Print operations; their write failures are ignored by design. print()
  // and printLine() write to printOutput(), which is standard error, not the
  // standard output that "print" suggests; errorPrint() and errorPrintLine()
  // write to errorOutput(). printLine() joins its operands with blanks and
  // ends the line.
  void print(std::string_view text) const;
  void printLine(std::initializer_list<std::string_view> operands) const;
  void errorPrint(std::string_view text) const;
  void errorPrintLine(std::initializer_list<std::string_view> operands) const;

  // Candidate functions for the values of flags, by flag definition.
  void registerFlagCandidates(const flags::Flag& flag, CandidateFunction function);
  const CandidateFunction* flagCandidates(const flags::Flag& flag) const;

 private:
  friend void addChild(Command& parent, std::initializer_list<Command*> children);
  friend void addChild(Command& parent, Command& child);
  friend void removeChild(Command& parent, std::initializer_list<Command*> children);
  friend void addChildTable(Command& parent, std::span<const ChildEntry> entries,
                            ChildFactory factory);
  Command& buildChild(std::size_t i) const;
  void buildPending() const;
  void runDefiner() const;
  /// The size of commandPath(), without building it.
  std::size_t pathSize() const;

  // Mutable: defining changes nothing a caller can tell, as if the contents
  // had been given up front.
  mutable Definer definer_;

  std::unique_ptr<flags::FlagTable> flagTable_;
  std::unique_ptr<flags::FlagTable> persistentTable_;
  std::unique_ptr<flags::FlagTable> parentsPersistentTable_;
  // A pending child is a null slot in children_ and its entry at the same
  // index of pending_, which is kept as long as children_ while any child
  // pends (and empty otherwise).
  struct PendingChild {
    const ChildEntry* entry = nullptr;
    std::size_t factory = 0;  // index into factories_, or kBuilding
  };
  static constexpr std::size_t kBuilding = static_cast<std::size_t>(-1);
  std::string_view slotName(std::size_t i) const {
    return children_[i] != nullptr ? children_[i]->name() : pending_[i].entry->name();
  }
  std::vector<Command*> children_;
  std::vector<PendingChild> pending_;
  std::size_t pendingCount_ = 0;
  std::vector<std::unique_ptr<ChildFactory>> factories_;  // stable: a factory may add tables
  Command* parent_ = nullptr;
  std::size_t longestUse_ = 0;
  std::size_t longestPath_ = 0;
  std::size_t longestName_ = 0;
  std::vector<std::unique_ptr<Command>> owned_;
  platform::System* system_ = nullptr;
  std::vector<std::pair<const flags::Flag*, CandidateFunction>> flagCandidates_;
};

/// Attaches children in order: sets their parent, raises the three maxima,
/// clears the children-sorted mark.
void addChild(Command& parent, std::initializer_list<Command*> children);
void addChild(Command& parent, Command& child);
/// Attaches the entries in order after the existing children, as addChild
/// would attach the commands the factory creates for them; each is created
/// the first time something needs the command itself.
void addChildTable(Command& parent, std::span<const ChildEntry> entries, ChildFactory factory);
/// Detaches children, keeping the order of the others, and recomputes the maxima.
void removeChild(Command& parent, std::initializer_list<Command*> children);

/// Writes "Error: " and the message to the standard error of the command's
/// System (not errorOutput(): the overrides do not apply) and ends the
/// process with status 1 when the status failed; otherwise does nothing.
void fatalCheck(const Command& command, const Status& status);

// The flag scopes of a command (merging first where a query needs it).

/// Adds the persistent flags of the command and its ancestors to its flag
/// table, so that the flag table holds its merged flags.
void mergePersistentFlags(Command& command);
/// Flags of the flag table and the persistent table that are not the same
/// definition as one of the parents' persistent table; listing order on.
flags::FlagTable localFlags(Command& command);
/// Flags of the parents' persistent table not among the local flags.
flags::FlagTable inheritedFlags(Command& command);
/// Local flags whose names are not in the persistent table.
flags::FlagTable localNonPersistentFlags(Command& command);
/// Whether a flag word "--name" takes no separate value.
bool longFlagTakesNoValue(Command& command, std::string_view name);
/// Whether a flag word "-c" takes no separate value.
bool shorthandTakesNoValue(Command& command, std::string_view ch);

}  // namespace argot::command
