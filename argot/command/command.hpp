// The command tree: one Command per node, the tree operations on it and the
// streams through which a command writes.
#pragma once

#include <array>
#include <concepts>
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
#include <argot/command/settings.hpp>
#include <argot/core/completer.hpp>
#include <argot/core/error.hpp>
#include <argot/flags/flag_table.hpp>
#include <argot/platform/system.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

class Command;
class ValueSource;
namespace detail {
class Invocations;
struct TreeState;

// What the pipeline, listing and completion ask of a command, which a
// program has no need of: kept off Command's own surface.

/// Runs the pending definer, if any. Everything the framework reads of a
/// command, other than the up-front fields, goes through this first.
void ensureDefined(const Command& command);
/// Whether its definer has run (or it has none).
bool defined(const Command& command);
/// The persistent flags of the ancestors, gathered by the merge.
flags::FlagTable& parentsPersistentTable(Command& command);
/// Its flag table, persistent table and the ancestors' persistent flags as
/// far as they exist (null for one that does not): for looking at what was
/// defined without creating a table.
std::array<flags::FlagTable*, 3> existingTables(Command& command);
/// Sorts the children by name, stable, without building any; the next
/// invocation puts the order of attachment back.
void sortChildren(Command& command);
/// Makes the root own a command that a running invocation adds (the
/// built-in help, request and completion commands): until the next
/// invocation starts, which detaches it from its parent and frees it.
/// Outside an invocation, as adopt().
Command& adoptForInvocation(Command& command, std::unique_ptr<Command> adopted);
/// Whether the running invocation ran the command.
bool called(const Command& command);
}  // namespace detail

/// Makes the root of the command's tree own a command for the tree's lifetime.
Command& adopt(Command& command, std::unique_ptr<Command> adopted);
/// Sets the system of the tree's invocations (null: the process itself)
/// and returns the one set before.
platform::System* setSystem(Command& command, platform::System* system);
using Words = std::vector<std::string>;

/// A candidate function (core/completer.hpp), under the name command code writes.
using argot::CandidateFunction;
/// A command's check of its positional words, run before its action: any
/// callable `Status(Command&, const Words&)`. The ready-made checks of
/// args.hpp also say how many words they accept at most, which completion
/// reads: past that count it offers no more arguments and no file names.
class ArgumentCheck {
 public:
  /// The check's function: accepts the words, or says why not.
  using Function = std::function<Status(Command& command, const Words& args)>;

  ArgumentCheck() = default;
  /// No check, as a default-constructed one.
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

  /// Runs the check on the words.
  Status operator()(Command& command, const Words& args) const { return function_(command, args); }
  /// Whether there is a check.
  explicit operator bool() const { return static_cast<bool>(function_); }
  /// The most words the check accepts, when it says.
  std::optional<std::size_t> most() const { return most_; }

 private:
  // noArguments, given as a plain function, accepts none.
  void adoptKnownBound();

  Function function_;
  std::optional<std::size_t> most_;
};
using FailingAction = std::function<Status(Command& command, const Words& args)>;

/// What a command runs. A callable returning void is an action that cannot
/// fail; one returning a Status (or an Error) is a failing action, whose
/// error ends the invocation as a failingAction's does. A callable with any
/// other result does not compile: no returned value is dropped.
class Action {
 public:
  Action() = default;
  /// No action: the command only groups others (or shows help).
  Action(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
  /// Any callable of the forms above, used as written.
  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, Action> &&
           std::invocable<std::decay_t<F>&, Command&, const Words&> &&
           (std::is_void_v<std::invoke_result_t<std::decay_t<F>&, Command&, const Words&>> ||
            std::same_as<
                std::remove_cvref_t<std::invoke_result_t<std::decay_t<F>&, Command&, const Words&>>,
                Status> ||
            std::same_as<
                std::remove_cvref_t<std::invoke_result_t<std::decay_t<F>&, Command&, const Words&>>,
                Error>)) Action(F&& f) {  // NOLINT(google-explicit-constructor)
    using G = std::decay_t<F>;
    G g(std::forward<F>(f));
    // An empty function, or a null pointer, stays an empty action.
    if constexpr (std::is_pointer_v<G> || IsFunction<G>::value) {
      if (!g) return;
    }
    if constexpr (std::is_void_v<std::invoke_result_t<G&, Command&, const Words&>>) {
      run_ = [g = std::move(g)](Command& c, const Words& w) mutable {
        g(c, w);
        return Status{};
      };
    } else {
      run_ = [g = std::move(g)](Command& c, const Words& w) mutable { return Status(g(c, w)); };
    }
  }
  /// Runs the action: its error, or success.
  Status operator()(Command& command, const Words& args) const { return run_(command, args); }
  /// Whether there is an action.
  explicit operator bool() const { return static_cast<bool>(run_); }
  /// Whether there is no action: `cmd.action == nullptr`.
  friend bool operator==(const Action& a, std::nullptr_t) { return !a; }

 private:
  template <class T>
  struct IsFunction : std::false_type {};
  template <class R, class... A>
  struct IsFunction<std::function<R(A...)>> : std::true_type {};

  std::function<Status(Command&, const Words&)> run_;
};

/// Fills in a command's contents: run once, the first time they are needed.
/// It returns nothing: a definer that could fail would have no one to tell,
/// so one returning a value does not compile.
class Definer : public std::function<void(Command& command)> {
  using Base = std::function<void(Command& command)>;

 public:
  Definer() = default;
  /// No definer: the command is defined already.
  Definer(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
  /// Any callable `void(Command&)`, run when the command is first needed.
  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, Definer> &&
           std::invocable<std::decay_t<F>&, Command&> &&
           std::is_void_v<std::invoke_result_t<std::decay_t<F>&, Command&>>) Definer(F&& f)
      : Base(std::forward<F>(f)) {}  // NOLINT(google-explicit-constructor)
};

/// A set of flags (by long name) with a rule between them.
struct FlagGroup {
  /// The rule between the flags.
  enum class Kind {
    MutuallyExclusive,  ///< at most one of them given
    RequiredTogether,   ///< all of them or none
    OneRequired,        ///< at least one of them
    Requires,           ///< the first, when given, needs all the others (one way)
    /// The first, when not given, takes `value` where the second is given
    /// (and, with `equals`, has that text).
    DefaultIf,
  };
  /// The rule.
  Kind kind;
  /// The flags' long names, in order (for Requires and DefaultIf the first is the one the rule is about).
  std::vector<std::string> flags;
  std::string value{};                  ///< DefaultIf: the text the first flag takes
  std::optional<std::string> equals{};  ///< DefaultIf: the text the second must have
};

/// A titled group of a command's children in help ("Packages:").
struct CommandGroup {
  std::string id;     ///< what a child names in its groupId
  std::string title;  ///< the heading help shows, as written ("Packages:")
};

/// An alias that still works but is going away.
struct DeprecatedAlias {
  std::string alias;    ///< one of the command's aliases
  std::string message;  ///< said after "Command ALIAS has been deprecated, "
};

/// A flag of the command that, true, sets how many positional arguments
/// follow: "config --list" none, "config --get NAME" one.
struct ArgumentMode {
  const flags::Flag* flag = nullptr;  ///< a bool flag of the command's own table
  std::size_t count = 0;              ///< the positional words it takes
};

/// What most commands leave unset, held out of line: a command that sets
/// none of it carries one null pointer (Command::extras()). Every field
/// applies to its command alone unless it says otherwise.
struct CommandExtras {
  // --- help ---

  /// Help's "Arguments:" section: each argument's name and what it is.
  std::vector<std::pair<std::string, std::string>> argumentHelp;
  /// Example invocations, one a line, shown as help's "Examples:" section
  /// (each line indented by two blanks) and in the pages.
  std::string example;
  /// The titled groups of this command's children, in the order help lists
  /// them; children that name none follow under "Additional Commands:".
  std::vector<CommandGroup> groups;
  /// The id of the parent's group this command is listed under; empty: none.
  /// A group the parent lacks is a definition error.
  std::string groupId;
  /// Its usage line leaves out "[flags]".
  bool noFlagsInUseLine = false;

  // --- deprecation ---

  /// Non-empty: the command is deprecated. Run, it still works and a line
  /// naming it and this message goes to standard error before the action;
  /// help and completion leave it out unless showDeprecated is set.
  std::string deprecated;
  /// Aliases that warn in the same way when used; help leaves them out of
  /// the aliases unless showDeprecated is set.
  std::vector<DeprecatedAlias> deprecatedAliases;
  /// Help and completion show the deprecated command and aliases all the same.
  bool showDeprecated = false;

  // --- resolving and parsing its words ---

  /// A child that the command's words go to when they name no child:
  /// "config color" is "config get color" where get is config's default.
  /// A first word near a child's name is still an unknown command, with
  /// suggestions; "-h" and "--help" show this command's help. A command
  /// that is not a child is a definition error.
  Command* defaultSubcommand = nullptr;
  /// No "Did you mean" for a mistyped child of it.
  bool noSuggestions = false;
  /// Suggestions name children at most this edit distance away; 0 or less
  /// means 2.
  int minimumSuggestionDistance = 0;
  /// Every word after it is an argument, flags included.
  bool noFlagParsing = false;
  /// The flags that set the argument count while true, in definition order:
  /// each is checked before the action (another count is a usage error
  /// naming the flag), help and the pages show a usage line for it, and
  /// completion offers no more arguments than it takes. Two given together
  /// are kept apart by the flags' groups (an exclusive group).
  std::vector<ArgumentMode> argumentModes;

  // --- running; the switches hold for this command and every one below it ---

  /// A command of a framework add-on (a configuration helper): the
  /// program's persistent hooks do not run around it, as around the
  /// built-in help and completion commands. This command only.
  bool noHooks = false;
  bool noUsageOnError = false;  ///< no usage text after an execution error
  bool noErrorLine = false;     ///< no "Error: " line after an execution error
  /// A failed write of Context::out() or err() is the action's error.
  bool writeFailuresFail = false;
  /// Takes the place of both helpOutput() and printOutput(), for this
  /// command and its descendants.
  platform::Output* outputOverride = nullptr;
  /// Takes the place of errorOutput(), for this command and its descendants.
  platform::Output* errorOverride = nullptr;
};

namespace detail {
/// The all-unset record read for every command that made none of its own.
extern const CommandExtras kNoExtras;
}  // namespace detail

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
  /// A command of this use line ("name args...") and descriptions.
  Command(std::string use, std::string shortText, std::string longText = {})
      : useLine(std::move(use)),
        shortDescription(std::move(shortText)),
        longDescription(std::move(longText)) {}
  /// The same, with its action.
  Command(std::string use, std::string shortText, std::string longText, Action run)
      : useLine(std::move(use)),
        shortDescription(std::move(shortText)),
        longDescription(std::move(longText)),
        action(std::move(run)) {}
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;
  /// Leaves its parent's children (a command may end before its tree), and
  /// its children are left without a parent. Virtual: a parent owns its
  /// children as Commands, and a Root adopted by mistake (a definition
  /// fault) must still be destroyed as what it is.
  virtual ~Command();

  // --- definition ---

  /// "name args...": the first word is the name. Without an argumentCheck,
  /// the count its notation states is checked (see useLineArguments).
  std::string useLine;
  /// Other names the command answers to.
  std::vector<std::string> aliases;
  /// The line beside its name in listings.
  std::string shortDescription;
  /// The text at the top of its help; empty: the short description.
  std::string longDescription;
  /// How its positional words are completed: fixed values, files, a
  /// candidate function, ... (complete::); left at Default, nothing is
  /// offered beyond its children and flags.
  Completer argumentCompleter;
  /// The check of its positional words; none: its use line's count, if it states one.
  ArgumentCheck argumentCheck;
  Action action;  ///< may return a Status: see Action
  /// An action that may fail. Setting both it and action is a definition
  /// error: only one of them could run.
  FailingAction failingAction;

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

  /// The flags of this command alone; after a merge (see scopes.hpp), its
  /// merged flags. Asked outside an invocation of a lazily defined command,
  /// it runs the definer there and then (the flags are the definer's to
  /// make): a program that reads flags in main() defines that command at
  /// start-up. Its lookup() returns null for a name it does not hold; flag()
  /// is the checked form.
  flags::FlagTable& flagTable();
  /// Flags this command passes on to its descendants.
  flags::FlagTable& persistentTable();

  /// Left out of listings, help and completion; it still runs.
  bool hidden = false;

  /// Hooks around the action of this command and of every one below it:
  /// the before ones run from the root down after the argument check, the
  /// after ones from the command up after a successful action. Each can fail,
  /// which ends the invocation as the action's error would. Not run for the
  /// built-in commands.
  std::vector<FailingAction> persistentBefore;
  /// See persistentBefore.
  std::vector<FailingAction> persistentAfter;

  /// The flag groups of this command, checked after its flags are parsed
  /// (see markMutuallyExclusive and the two after it). They may name the
  /// command's own, persistent and inherited flags.
  std::vector<FlagGroup> flagGroups;

  /// What most commands leave unset (deprecation, examples, groups, the
  /// rarer switches), to set: made the first time it is asked for,
  ///   installCmd.extras().example = "larder install acorn";
  CommandExtras& extras();
  /// The same, to read: an all-unset record shared by every command that
  /// made none. Code that only reads takes this one (extrasOf()), so that
  /// reading makes nothing.
  const CommandExtras& extras() const { return extras_ ? *extras_ : detail::kNoExtras; }

  /// The settings of the command's tree: its root's (Root::settings()), or
  /// all off where the root holds none. Read-only here: only a root holds
  /// them, so a child cannot carry a setting that would never be read.
  const Settings& settings() const;

  /// The word that named the command in the last invocation (an alias,
  /// say); empty where none did.
  const std::string& calledAs() const { return calledAs_; }

  // --- the tree ---

  /// The use line up to its first blank.
  std::string_view name() const;
  /// The names from the root down, joined by blanks.
  std::string commandPath() const;
  /// The root of its tree (itself when it has no parent).
  Command& root();
  /// The root of its tree (itself when it has no parent).
  const Command& root() const;
  /// Its parent, or null for a root.
  Command* parent() const { return parent_; }
  /// Its children, in order, whole or pending: a range-for walks them all
  /// (building the pending entries); the queries by index (name(i),
  /// shortDescription(i), find(word), at(i), ...) build none but at().
  const ChildList& children() const {
    ensureDefined();
    return children_;
  }

  // --- the system and the streams ---

  /// The system of the invocation (the process itself unless a caller set one).
  platform::System& system() const;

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


  // --- definition faults ---

  /// Records a fault of the program in this command's definition. It is
  /// reported as a flag definition error is: by checkDefinitions, and by
  /// every run of the tree, which ends with it (its line on standard error,
  /// exit status 1) rather than run anything.
  void addDefinitionFault(std::string message);
  /// The faults recorded on this command so far, in the order met.
  std::vector<std::string> definitionFaults() const;

 private:
  friend class ChildList;
  friend class Root;
  friend class detail::Invocations;
  friend void detail::ensureDefined(const Command& command);
  friend bool detail::defined(const Command& command);
  friend flags::FlagTable& detail::parentsPersistentTable(Command& command);
  friend std::array<flags::FlagTable*, 3> detail::existingTables(Command& command);
  friend void detail::sortChildren(Command& command);
  friend Command& detail::adoptForInvocation(Command& command, std::unique_ptr<Command> adopted);
  friend Command& adopt(Command& command, std::unique_ptr<Command> adopted);
  friend platform::System* setSystem(Command& command, platform::System* system);
  friend bool detail::called(const Command& command);

  void ensureDefined() const {
    if (definer_) runDefiner();
  }
  /// The root's run-time state, made when first needed (null on every
  /// other command, and on a root no invocation or adoption reached).
  detail::TreeState& treeState();

  // The invocation bookkeeping, reached through detail::Invocations.
  /// Puts back into their defined state the commands the tree's last
  /// invocation touched, drops those it adopted, and opens a new one.
  void beginInvocation();
  void endInvocation();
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
  // The settings a Root holds; null on every other command.
  Settings* settings_ = nullptr;
  // Attached while the definer had not run: joined after its own children.
  std::vector<Command*> pendingChildren_;
  std::unique_ptr<CommandExtras> extras_;
  // Owned here and freed by the destructor: its type is the pipeline's.
  detail::TreeState* tree_ = nullptr;

  // Invocation state: the word that named it, and whether it ran.
  std::string calledAs_;
  bool called_ = false;

  // The invocation bookkeeping. An invocation is numbered by the root;
  // a command remembers the last one that touched it and merged its scopes.
  unsigned touchedIn_ = 0;
  unsigned mergedIn_ = 0;
  // Whether the children are in name order (a listing sorts them); the
  // order of attachment comes back with the next invocation.
  bool childrenSorted_ = false;
};

/// The root of a tree written in the record style: a command that holds the
/// tree's settings,
///   argot::command::Root rootCmd{"larder", "A package manager"};
///   rootCmd.settings().version = "1.2.0";
/// Attached below another command it would hold settings that are never
/// read: a definition error.
class Root : public Command {
 public:
  /// An empty root.
  Root() { settings_ = &held_; }
  /// A root with its use line and descriptions, and the tree's settings.
  Root(std::string use, std::string shortText, std::string longText = {}, Settings settings = {})
      : Command(std::move(use), std::move(shortText), std::move(longText)),
        held_(std::move(settings)) {
    settings_ = &held_;
  }
  /// A root with its action.
  Root(std::string use, std::string shortText, std::string longText, Action run,
       Settings settings = {})
      : Command(std::move(use), std::move(shortText), std::move(longText), std::move(run)),
        held_(std::move(settings)) {
    settings_ = &held_;
  }
  /// The tree's settings, to change.
  Settings& settings() { return held_; }
  /// The tree's settings.
  const Settings& settings() const { return held_; }

 private:
  Settings held_;
};

namespace detail {
inline void ensureDefined(const Command& command) { command.ensureDefined(); }
inline bool defined(const Command& command) { return !command.definer_; }
/// The children sorted by name (sorting once, until the next attachment).
inline const ChildList& sortedChildren(Command& command) {
  sortChildren(command);
  return command.children();
}
/// Whether it has an action; defines the command only when none was given
/// up front.
inline bool hasAction(const Command& command) {
  if (!command.action && !command.failingAction) ensureDefined(command);
  return static_cast<bool>(command.action) || static_cast<bool>(command.failingAction);
}
/// Not hidden, not its parent's help command, and runnable or with an
/// available child.
bool isAvailable(const Command& command);
/// Whether any child is available.
bool hasAvailableChild(const Command& command);
/// Whether an invocation of the tree is running.
bool inInvocation(const Command& command);
}  // namespace detail

// Print operations; their write failures are ignored by design. print()
// and printLine() write to printOutput(), which is standard error, not the
// standard output that "print" suggests; errorPrint() and errorPrintLine()
// write to errorOutput(). printLine() joins its operands with blanks and
// ends the line.
/// Writes the text to the command's printOutput() (standard error unless overridden).
void print(const Command& command, std::string_view text);
/// Writes the operands, joined by blanks, then a line feed, to printOutput().
void printLine(const Command& command, std::initializer_list<std::string_view> operands);
/// Writes the text to the command's errorOutput().
void errorPrint(const Command& command, std::string_view text);
/// Writes the operands, joined by blanks, then a line feed, to errorOutput().
void errorPrintLine(const Command& command, std::initializer_list<std::string_view> operands);

/// Attaches children in order: sets their parent, raises the three maxima,
/// clears the children-sorted mark. A parent whose definer has not run
/// stays lazy: the children join after the definer's own when it runs. A
/// command that already has a parent is not attached again: that is a
/// definition error (a command has one place in a tree).
void addChild(Command& parent, std::initializer_list<Command*> children);
void addChild(Command& parent, Command& child);
/// Attaches the entries in order after the existing children, as addChild
/// would attach the commands the factory creates for them; each is created
/// the first time something needs the command itself.
void addChildTable(Command& parent, std::span<const ChildEntry> entries, ChildFactory factory);
/// Detaches children, keeping the order of the others, and recomputes the maxima.
void removeChild(Command& parent, std::initializer_list<Command*> children);

/// The flag groups, one line each: markMutuallyExclusive(install, {"json", "yaml"});
/// A name that is no flag of the command (its own, persistent or inherited)
/// is a definition error, which checkDefinitions and a run of the command
/// report.
void markMutuallyExclusive(Command& command, std::vector<std::string> flags);
void markRequiredTogether(Command& command, std::vector<std::string> flags);
void markOneRequired(Command& command, std::vector<std::string> flags);
/// The flag, when given, needs each of the others (and not the other way):
/// markRequires(add, "password", {"user"}). Naming no other flag is a
/// definition error.
void markRequires(Command& command, std::string flag, std::vector<std::string> needed);
/// The flag, when given neither on the command line, by the environment nor
/// by the value source, takes the text `value` where `when` is given (and,
/// with `equals`, has that text): markDefaultIf(install, "timeout", "5m",
/// "manifest").
void markDefaultIf(Command& command, std::string flag, std::string value, std::string when,
                   std::optional<std::string> equals = std::nullopt);

/// The command's rarely set fields, read without making a record.
inline const CommandExtras& extrasOf(const Command& command) { return command.extras(); }

/// Whether the tree reports mistakes where they are: the settings'
/// preciseErrors, flagSuggestions or unknownCommandErrors.
inline bool reportsMistakesWhereTheyAre(const Command& command) {
  const Settings& settings = command.settings();
  return settings.preciseErrors || settings.flagSuggestions || settings.unknownCommandErrors;
}

/// The tree's grammar when it asks for any of it, else null: what the flag
/// tables of the tree parse with.
inline const flags::Grammar* grammarOf(const Command& command) {
  const flags::Grammar& grammar = command.settings().grammar;
  return grammar.any() ? &grammar : nullptr;
}

/// Writes "Error: " and the message to the standard error of the command's
/// System (not errorOutput(): the overrides do not apply) and ends the
/// process with status 1 when the status failed; otherwise does nothing.
void fatalCheck(const Command& command, const Status& status);

inline ChildList::ChildList(Command& owner) : owner_(&owner) {}

}  // namespace argot::command

#pragma GCC visibility pop
