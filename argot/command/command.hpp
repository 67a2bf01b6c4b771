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
#include <type_traits>
#include <utility>
#include <vector>

#include <argot/command/children.hpp>
#include <argot/completion/types.hpp>
#include <argot/core/error.hpp>
#include <argot/flags/flag_table.hpp>
#include <argot/platform/system.hpp>

namespace argot::command {

class Command;
namespace detail {
class Invocations;
}  // namespace detail
using Words = std::vector<std::string>;

/// Candidates for the word being completed, given the command and its
/// positional words so far.
using CandidateFunction = std::function<completion::Completions(Command& command, const Words& args,
                                                                std::string_view toComplete)>;
/// A command's check of its positional words, run before its action: any
/// callable `Status(Command&, const Words&)`. The ready-made checks of
/// args.hpp also say how many words they accept at most, which completion
/// reads: past that count it offers no more arguments and no file names.
class ArgumentCheck {
 public:
  using Function = std::function<Status(Command& command, const Words& args)>;

  ArgumentCheck() = default;
  ArgumentCheck(std::nullptr_t) {}
  /// Any callable, used as written; it states no count.
  template <class F>
  requires std::is_invocable_r_v<Status, F&, Command&, const Words&> &&
      (!std::is_same_v<std::remove_cvref_t<F>, ArgumentCheck>)ArgumentCheck(F&& function)
      : function_(std::forward<F>(function)) {
    adoptKnownBound();
  }
  /// A check that accepts at most `most` words.
  ArgumentCheck(Function function, std::size_t most)
      : function_(std::move(function)), most_(most) {}

  Status operator()(Command& command, const Words& args) const { return function_(command, args); }
  explicit operator bool() const { return static_cast<bool>(function_); }
  /// The most words the check accepts, when it says.
  std::optional<std::size_t> most() const { return most_; }

 private:
  // noArguments, given as a plain function, accepts none.
  void adoptKnownBound();

  Function function_;
  std::optional<std::size_t> most_;
};
using Action = std::function<void(Command& command, const Words& args)>;
using FailingAction = std::function<Status(Command& command, const Words& args)>;
/// Fills in a command's contents: run once, the first time they are needed.
using Definer = std::function<void(Command& command)>;

/// A set of flags (by long name) with a rule between them.
struct FlagGroup {
  enum class Kind {
    MutuallyExclusive,  ///< at most one of them given
    RequiredTogether,   ///< all of them or none
    OneRequired,        ///< at least one of them
  };
  Kind kind;
  std::vector<std::string> flags;
};

/// One node of the command tree.
///
/// A command holds two kinds of state. Its definition is what the program
/// gives before running it: the texts, checks, actions and switches below,
/// its flag definitions with their defaults, its children, its definer and
/// what is derived from these alone (children built from entries, contents
/// defined, children sorted by name). Its invocation state is what one
/// invocation writes: flag values and changed marks, the flags a merge adds
/// to the flag table (the ancestors' persistent flags, the help flag), the
/// positional words of the last parse, `calledAs` and `called`, and the
/// commands adopted while it runs (the built-in help, request and
/// completion commands). Each invocation records on the root the commands
/// it touched and adopted; the next one puts exactly those back into their
/// defined state first, so a tree run N times answers as N fresh processes
/// and a large tree costs only what the last invocation reached.
///
/// Queries (resolving, rendering, listing, suggesting) change no definition.
/// What some of them write is invocation state and undone so: resolution
/// records `calledAs` on the commands it names, rendering and parsing merge
/// the flag scopes and add the help flag, listing sorts the children.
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
  ~Command();

  // --- definition ---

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

  /// The flags of this command alone; after a merge (see scopes.hpp), its
  /// merged flags.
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
  bool hidden = false;
  bool disableFlagParsing = false;
  bool noFlagsInUseLine = false;
  bool suggestionsOff = false;
  /// Suggestions name children at most this edit distance away; 0 or less
  /// means 2.
  int minimumSuggestionDistance = 0;

  /// Positional-word candidates when no candidate function is given
  /// ("value" or "value\tdescription"), filtered by the typed prefix.
  std::vector<std::string> argumentValues;
  /// The flag groups of this command, checked after its flags are parsed
  /// (see markMutuallyExclusive and the two after it). They may name the
  /// command's own, persistent and inherited flags.
  std::vector<FlagGroup> flagGroups;

  // Read on the root, for the whole tree; all off by default.

  /// Non-empty: the root gets --version (and versionShorthand, when given),
  /// which writes versionTemplate to standard output.
  std::string version;
  std::string versionShorthand;
  /// "{name}" and "{version}" are replaced; empty means "{name} version {version}\n".
  std::string versionTemplate;
  /// An unknown flag's error adds "Did you mean" with the nearest flags.
  bool suggestFlags = false;
  /// A command with children and no action reports an unknown word as an
  /// unknown command, with suggestions, at every level (the root always does).
  bool unknownCommandErrors = false;
  /// Mistakes are reported where they are; suggestFlags and
  /// unknownCommandErrors turn this on as well (reportsMistakesWhereTheyAre()).
  /// An unknown flag before the command words is an unknown flag of the
  /// command it stood at, and the built-in help and version flags are
  /// known there; an unknown help topic or shell is an error; "-5", "-1.5"
  /// and "-1s" are arguments where no shorthand is a digit; odd flag words
  /// are quoted; completion offers no argument past the count a command
  /// accepts, and after a comma in a list flag's value offers the items not
  /// given yet.
  bool preciseErrors = false;

  // --- invocation state ---

  std::string calledAs;  ///< the word that named the command in this invocation
  bool called = false;   ///< whether this invocation ran the command

  // --- the tree ---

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
    return children_.all();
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
    return children_.built(i);
  }
  /// The child itself, built if it was pending.
  Command& child(std::size_t i) const {
    ensureDefined();
    return children_.at(i);
  }

  std::size_t longestChildUseLine() const {
    ensureDefined();
    return children_.longestUseLine();
  }
  std::size_t longestChildPath() const {
    ensureDefined();
    return children_.longestPath();
  }
  std::size_t longestChildName() const {
    ensureDefined();
    return children_.longestName();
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

  /// Makes the root own a command for the tree's lifetime.
  Command& adopt(std::unique_ptr<Command> command);
  /// Makes the root own a command that a running invocation adds (the
  /// built-in help, request and completion commands): until the next
  /// invocation starts, which detaches it from its parent and frees it.
  /// Outside an invocation, as adopt().
  Command& adoptForInvocation(std::unique_ptr<Command> command);

  /// Whether an invocation of the tree is running.
  bool inInvocation() const { return root().running_; }

  // --- the system and the streams ---

  /// The system of the invocation (the process itself unless a caller set one).
  platform::System& system() const;
  /// Sets the system of the tree's invocations (null: the process itself)
  /// and returns the one set before.
  platform::System* setSystem(platform::System* system) {
    return std::exchange(root().system_, system);
  }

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
  friend class ChildList;
  friend class detail::Invocations;

  // The invocation bookkeeping, reached through detail::Invocations.
  /// Puts back into their defined state the commands the tree's last
  /// invocation touched, drops those it adopted, and opens a new one.
  void beginInvocation();
  void endInvocation() { root().running_ = false; }
  /// Records the command as touched since the last invocation began (no
  /// effect before the first), so that the next one restores it.
  void touch();
  /// Whether the scopes of this command were merged in the running
  /// invocation; marks them merged when not. False outside one: a query
  /// between invocations merges again.
  bool markScopesMerged();
  friend void addChild(Command& parent, std::initializer_list<Command*> children);
  friend void addChild(Command& parent, Command& child);
  friend void removeChild(Command& parent, std::initializer_list<Command*> children);
  friend void addChildTable(Command& parent, std::span<const ChildEntry> entries,
                            ChildFactory factory);
  void runDefiner() const;
  /// The size of commandPath(), without building it.
  std::size_t pathSize() const;
  /// Puts this command's invocation state back to its definition.
  void restore();
  /// Puts back, and takes off the root's list, the commands of this
  /// command's subtree that the last invocation touched: it leaves the tree.
  void releaseTouched();

  // Mutable: defining changes nothing a caller can tell, as if the contents
  // had been given up front.
  mutable Definer definer_;

  std::unique_ptr<flags::FlagTable> flagTable_;
  std::unique_ptr<flags::FlagTable> persistentTable_;
  std::unique_ptr<flags::FlagTable> parentsPersistentTable_;
  ChildList children_{*this};
  Command* parent_ = nullptr;
  std::vector<std::unique_ptr<Command>> owned_;
  platform::System* system_ = nullptr;
  std::vector<std::pair<const flags::Flag*, CandidateFunction>> flagCandidates_;

  // The invocation bookkeeping. An invocation is numbered by the root;
  // a command remembers the last one that touched it and merged its scopes.
  unsigned touchedIn_ = 0;
  unsigned mergedIn_ = 0;
  // Whether the children are in name order (a listing sorts them); the
  // order of attachment comes back with the next invocation.
  bool childrenSorted_ = false;
  // On the root only.
  unsigned invocation_ = 0;
  bool running_ = false;
  bool definitionErrorReported_ = false;
  std::vector<Command*> touched_;
  std::vector<std::unique_ptr<Command>> adoptedByInvocation_;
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

/// The flag groups, one line each: markMutuallyExclusive(install, {"json", "yaml"});
void markMutuallyExclusive(Command& command, std::vector<std::string> flags);
void markRequiredTogether(Command& command, std::vector<std::string> flags);
void markOneRequired(Command& command, std::vector<std::string> flags);

/// Whether the tree reports mistakes where they are: the root's
/// preciseErrors, suggestFlags or unknownCommandErrors.
inline bool reportsMistakesWhereTheyAre(const Command& command) {
  const Command& root = command.root();
  return root.preciseErrors || root.suggestFlags || root.unknownCommandErrors;
}

/// Writes "Error: " and the message to the standard error of the command's
/// System (not errorOutput(): the overrides do not apply) and ends the
/// process with status 1 when the status failed; otherwise does nothing.
void fatalCheck(const Command& command, const Status& status);

}  // namespace argot::command

#include <argot/command/scopes.hpp>
