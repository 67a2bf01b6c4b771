// The short way to define a tree: a command, its flags, arguments, checks and
// action written side by side, each flag in one statement, every child owned
// by its parent and defined only when an invocation reaches it.
//
//   argot::Tree tree{"kv", "A key-value client", [](argot::Cmd& c) {
//     auto server = c.persistent<std::string>({.name = "server", .usage = "where to connect"});
//     c.sub("get", "Get a value", [=](argot::Cmd& c) {
//       auto key = c.arg<std::string>({.name = "KEY"});
//       auto ttl = c.flag<std::chrono::seconds>({.name = "ttl", .check = argot::atLeast(0s)});
//       c.run([=](argot::Context& x) { x.out(*server + " " + *key); });
//     });
//   }};
//   int main(int argc, char** argv) { return argot::execute(tree.command(), argc, argv); }
//
// Everything here is made of the records of command.hpp: Cmd::command()
// and a handle's flag() reach them for what this file does not say.
#pragma once

#include <algorithm>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/command/file.hpp>
#include <argot/command/validators.hpp>
#include <argot/core/error.hpp>
#include <argot/flags/flag.hpp>
#include <argot/flags/values.hpp>
#include <argot/platform/system.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

class Context;

namespace detail {
/// Not constant: calling it in a consteval function makes the call a
/// compile error, which is how a bad name is refused.
void invalidName(const char* why);

/// The type of one item of a flag or argument: a list's element, an
/// optional's value, else the type itself.
template <class T>
struct Item {
  using type = T;
};
template <class T, class A>
struct Item<std::vector<T, A>> {
  using type = T;
};
template <class T>
struct Item<std::optional<T>> {
  using type = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Messages of this file, formed in core::messages.
std::string optionalWithDefault();
std::string countOfOne();
std::string argumentProblem(std::string_view name, std::string_view problem);
std::string choicesNotText();
/// The problem of a choice's default outside its set, or the empty text.
}  // namespace detail

/// A flag's long name, checked where it is written: a name that is empty,
/// begins with "-" or holds "=" or a blank does not compile.
///   .name = "jobs"    -> ok
///   .name = "-jobs"   -> compile error (as "", "a=b", "dry run")
struct Name {
  /// The name as written; a wrong one stops the compile here.
  consteval Name(const char* name) : text(name) {  // NOLINT: written as a literal
    if (name[0] == '\0') detail::invalidName("a flag name is empty");
    if (name[0] == '-') detail::invalidName("a flag name begins with -");
    for (const char* p = name; *p != '\0'; ++p) {
      if (*p == '=' || *p == ' ' || *p == '\t' || *p == '\n') {
        detail::invalidName("a flag name holds = or a blank");
      }
    }
  }
  /// The name.
  std::string_view text;
};

/// A positional argument's name as help and errors show it ("KEY"): a name
/// that is empty or holds a blank does not compile.
struct ArgName {
  /// The name as written; a wrong one stops the compile here.
  consteval ArgName(const char* name) : text(name) {  // NOLINT: written as a literal
    if (name[0] == '\0') detail::invalidName("an argument name is empty");
    for (const char* p = name; *p != '\0'; ++p) {
      if (*p == ' ' || *p == '\t' || *p == '\n') {
        detail::invalidName("an argument name holds a blank");
      }
    }
  }
  /// The name.
  std::string_view text;
};

// --- flags ------------------------------------------------------------------------

/// One flag, with named options; only the name is needed:
///   c.flag<unsigned>({.name = "jobs", .shorthand = 'j', .usage = "parallel downloads",
///                     .defaultValue = 4, .env = "LARDER_JOBS", .check = argot::between(1, 64)});
/// T is any flag type (see FlagTable::define), or std::optional of one: empty unless
/// given or set from the environment, and help shows no default.
template <class T>
struct FlagSpec {
  /// The long name ("jobs" for --jobs); the only option needed.
  Name name;
  char shorthand = 0;   ///< 0: none
  std::string usage{};  ///< its line in help
  T defaultValue{};     ///< the default
  std::string env{};    ///< the environment variable that gives the default
  /// The invocation fails when the flag is not given (nor set otherwise).
  bool required = false;
  /// Left out of help and completion, accepted all the same.
  bool hidden = false;
  /// For a text flag: the values it takes, with what each means (a choice).
  std::vector<flags::Choice> choices{};
  /// What completion offers for its value.
  Completer complete{};
  /// Applied to every value the flag gets (each item of a list), from the
  /// command line or the environment.
  Check<typename detail::Item<T>::type> check{};
  /// Help lists the flag under this heading ("Network Flags:"), after the
  /// command's other flags.
  std::string heading{};
  /// Non-empty: the flag still works, warns with this message when given,
  /// and help and completion leave it out.
  std::string deprecated{};
  /// For a bool: "--no-NAME" sets it to false, and help shows "--[no-]NAME".
  bool negatable = false;
  /// For a list: the flag takes this many values in one go, named so in
  /// help ("--point X Y"), each a whole item of the list.
  std::vector<std::string> valueNames{};
  /// Of valueNames, how many must be given (0: all); the rest are taken
  /// while the next word is no flag.
  std::size_t minValues = 0;
  /// For a flag of several values: what completion offers for each value,
  /// by its position (one left out, or left as it is, takes `complete`).
  std::vector<Completer> completeEach{};
  /// For a list: the character that parts one value into items ("," for
  /// "-x docs,man"). 0, the default: each value is one item, commas and all
  /// ("--note 'Hello, world'").
  char delimiter = 0;
  /// Only the shorthand is read from the command line ("-b", never
  /// "--NAME"); the name still names the flag in the environment, a
  /// configuration file and the program.
  bool shortOnly = false;
  /// For an integer: "-<N>" sets it ("-5" is "--NAME=5"), the last one
  /// given winning over its long and short forms.
  bool digits = false;
  /// Non-empty: the value may be left out ("--sign", "-S"), and is then this
  /// text; where shorthands read as getopt does, "-Skey" gives "key".
  std::string noValue{};
  /// The long description: what the long help (--help, help CMD) and the
  /// manual page show in place of usage; usage stays for -h where the tree
  /// has short and long help, and for completion. Empty: usage everywhere.
  std::string longUsage{};
  /// For a flag named "help": the program's own, which its action reads
  /// when given (the built-in help is not shown for it). Without it, a
  /// program's own "help" flag takes the built-in one's place in the table,
  /// and giving it still shows the command's help and runs no action.
  bool ownHelp = false;
  /// A flag of the root (c.flag on it) that stands before the command word
  /// and belongs to the root alone: "tool -C DIR run". After the command
  /// word it is refused with an error saying where it goes, unless the
  /// command reached has a flag of that name or letter itself. On another
  /// command, or persistent, a definition error.
  bool beforeCommand = false;
  /// Non-empty: where standard input is a terminal and the flag was not
  /// given, it is asked for ("Server: ", "Server [localhost]: " with a
  /// default, which an empty answer takes) and the answer is checked as a
  /// typed value, asked again until it holds. Not asked where a partner
  /// of an exclusive or one-required group was given; asked again on an
  /// empty answer only where the flag is needed (required, or the one of
  /// its one-required group). End of input leaves it as it was.
  std::string prompt{};
  /// The answer to the prompt is not shown as it is typed (a password).
  bool hideInput = false;
  /// For an argot::File flag (or a std::optional or std::vector of them):
  /// how and when it opens what it names, each file of a list alike.
  FileOptions file{};
  /// A secret (a password, a token): its value is never shown (see
  /// flags::Flag::secret).
  bool secret = false;
  /// For a bool of the command itself: while true, it sets how many
  /// positional arguments follow, a mode ("config --list" none, "--get NAME"
  /// one, "--set NAME VALUE" two). Another count is a usage error naming
  /// the flag; usage shows a line for the mode, and completion offers no
  /// argument past its count. The count must be one the declared arguments
  /// take. Two modes given together follow the flags' groups: put them in
  /// an exclusive group. Nothing: no mode.
  std::optional<std::size_t> arguments{};
};

/// A counter: "-vvv" is 3 (see CounterValue).
struct CounterSpec {
  /// The long name.
  Name name;
  /// The one-letter form; 0: none.
  char shorthand = 0;
  /// Its line in help.
  std::string usage{};
  /// Left out of help and completion.
  bool hidden = false;
};

class Cmd;

/// What a program keeps of a flag it defined: its value (starting fresh in
/// every invocation), whether it was given, its text, and the flag itself.
/// Groups and rules take it instead of a name; only Cmd makes one.
template <class T>
class Handle {
 public:
  /// The value in the running invocation.
  const T& operator*() const { return *value_; }
  /// The value's members.
  const T* operator->() const { return value_; }
  /// Given on the command line, set from its environment variable or by the
  /// root's value source (a configuration file).
  bool given() const {
    return flag_->changed || flag_->setFromEnvironment || !flag_->sourceKey.empty();
  }
  /// The value's text form ("30s", "[a,b]").
  std::string text() const { return flag_->value->text(); }
  /// The flag definition behind it.
  flags::Flag& flag() const { return *flag_; }
  /// The command that defined the flag.
  const Command& owner() const { return *owner_; }

 private:
  friend class Cmd;
  Handle(const T* value, flags::Flag* flag, const Command* owner)
      : value_(value), flag_(flag), owner_(owner) {}
  const T* value_;
  flags::Flag* flag_;
  const Command* owner_;
};

// --- positional arguments -----------------------------------------------------------

/// One positional argument; its type gives the count: T one word,
/// std::optional<T> at most one, std::vector<T> a list of min to max words
/// (min = max: exactly that many).
///   c.arg<std::vector<std::string>>({.name = "PACKAGE", .min = 1})   // "PACKAGE..."
template <class T>
struct ArgSpec {
  /// The name in the use line, help and errors ("KEY").
  ArgName name;
  std::string usage{};  ///< its line in help; none given, none shown
  std::size_t min = 0;  ///< a list only
  std::size_t max = std::numeric_limits<std::size_t>::max();  ///< a list only
  /// What completion offers for it.
  Completer complete{};
  /// Applied to each value (each item of a list).
  Check<typename detail::Item<T>::type> check{};
  /// Non-empty: where standard input is a terminal and the word is missing,
  /// it is asked for ("Name: ") and checked as a typed word, asked again
  /// until it holds (see FlagSpec::prompt). A trailing argument only: the
  /// ones before it are given.
  std::string prompt{};
  /// The answer is not shown as it is typed.
  bool hideInput = false;
  /// For an argot::File argument: how it opens what it names (when it is
  /// read: always with the other arguments, before the action).
  FileOptions file{};
};

/// A positional argument's value in the running invocation.
template <class T>
class Arg {
 public:
  /// The value in the running invocation.
  const T& operator*() const { return *value_; }
  /// The value's members.
  const T* operator->() const { return value_; }

 private:
  friend class Cmd;
  explicit Arg(const T* value) : value_(value) {}
  const T* value_;
};

namespace detail {
/// A word of an argument that its type or rule rejects, or whose file could
/// not be opened (whole: the text is the message).
struct ArgumentFailure {
  std::string word;
  std::string failure;
  bool whole = false;
};

/// A declared argument: its name, count, help line, completion and how its
/// words become its value.
struct ArgumentSlot {
  std::string name;
  std::string usage;
  std::size_t min = 1;
  std::size_t max = 1;
  Completer complete;
  /// Whether a word of the type may be a file name, when nothing else is said.
  bool filesByDefault = true;
  /// Sets the value from exactly its words; the failure text and the word that failed.
  std::function<std::optional<ArgumentFailure>(const Words& words, platform::System& system)>
      assign;
  /// Non-empty: asked for where missing (ArgSpec::prompt).
  std::string prompt;
  bool hideInput = false;
};

/// The parse of one item of type T from a word, and its check.
template <class T>
std::optional<std::string> parseItem(std::string_view word, T& out) {
  if constexpr (std::same_as<T, std::string>) {
    out.assign(word);
    return std::nullopt;
  } else if constexpr (std::same_as<T, bool>) {
    const std::optional<bool> parsed = flags::parseBool(word);
    if (!parsed) return flags::parseBoolFailure(word);
    out = *parsed;
    return std::nullopt;
  } else {
    static_assert(flags::HasValueTraits<T>,
                  "an argument type needs a ValueTraits<T> of its own (see values.hpp)");
    return flags::ValueTraits<T>::parse(word, out);
  }
}

template <class T>
bool itemCompletesFiles() {
  if constexpr (std::same_as<T, std::string>) {
    return true;
  } else if constexpr (std::same_as<T, bool>) {
    return false;
  } else {
    return flags::detail::traitsCompleteFiles<T>();
  }
}

/// The points where the pipeline settles the flags of the command it runs
/// (where the tree has a flag that asks or opens): after the environment
/// and the value source, before the flag rules; then, after every check,
/// the confirmations and the files opened for the action.
enum class Settle { Parse, Confirm, Action };

/// What one run's settling remembers: the input ended, nothing more is asked.
struct Settling {
  bool inputEnded = false;
};

/// What a flag asks of a person: its prompt, and the questions it answers
/// as the "--yes" of a command (Cmd::confirm).
struct Asking {
  std::string prompt;
  bool hidden = false;
  std::vector<std::pair<const Command*, std::function<std::string(Context&)>>> confirmations;
};

/// Asks for the flag's value where it is wanted and standard input is a
/// terminal (FlagSpec::prompt).
Status promptFor(Command& command, flags::Flag& flag, const Asking& asking, Settling& settling);
/// Asks the command's confirmation unless the flag says yes.
Status confirmFor(Command& command, flags::Flag& flag, const Asking& asking, Settling& settling);

/// A flag value with a rule on each item: the text is read as the flag's
/// type and checked before the flag's own value takes it, so a failure
/// leaves the value as it was. Everything else is the wrapped value's.
class CheckedValue : public flags::Value {
 public:
  /// A prompt or confirmations; null for the flags that have neither.
  std::unique_ptr<Asking> asking;
  /// What the value does at a settling point of the command running:
  /// nothing, but for a flag that asks or opens.
  virtual Status settle(Settle stage, flags::Flag& flag, Command& running, Settling& settling) {
    (void)stage;
    (void)flag;
    (void)running;
    (void)settling;
    return {};
  }
  /// The value it stands for.
  void wrap(std::unique_ptr<flags::Value> inner) { inner_ = std::move(inner); }
  std::string_view typeName() const override { return inner_->typeName(); }
  std::string text() const override { return inner_->text(); }
  std::optional<std::string> set(std::string_view text) override;
  std::optional<std::string> addItem(std::string_view item) override;
  void reset(std::string_view initialText) override { inner_->reset(initialText); }
  bool repeatable() const override { return inner_->repeatable(); }
  char itemDelimiter() const override { return inner_->itemDelimiter(); }
  std::string_view helpTypeName() const override { return inner_->helpTypeName(); }
  bool showsDefault(std::string_view defaultText) const override {
    return inner_->showsDefault(defaultText);
  }
  const std::vector<flags::Choice>* choices() const override { return inner_->choices(); }
  bool completesFiles() const override { return inner_->completesFiles(); }

 protected:
  /// The rule's failure for a text about to be set, or nothing (no rule:
  /// every text the value takes).
  virtual std::optional<std::string> test(std::string_view text) const = 0;
  /// The same for one item of a list as addItem() gives it, not split at
  /// commas.
  virtual std::optional<std::string> testItem(std::string_view item) const = 0;

 private:
  std::unique_ptr<flags::Value> inner_;
};

/// The flags of a tree that ask or open, in the order they were defined.
struct Settlers {
  std::vector<std::pair<const flags::Flag*, CheckedValue*>> flags;
};

/// The same, holding the variable the wrapped value is bound to and the
/// rule on each item: a flag of the short definitions owns its value, one
/// allocation for the three.
template <class T>
class StoredValue final : public CheckedValue {
 public:
  using ItemType = typename Item<T>::type;
  /// A std::optional or std::vector of files: each item is made afresh as
  /// it is read, so the options are kept here and given to it when it opens.
  static constexpr bool kFileItems = std::same_as<ItemType, File> && !std::same_as<T, File>;
  /// How the items open, and the name their errors show.
  struct FileItems {
    FileOptions options;
    std::string name;
  };
  struct NoFileItems {};
  T value{};
  /// For kFileItems only.
  [[no_unique_address]] std::conditional_t<kFileItems, FileItems, NoFileItems> files{};
  /// The rule on each item; empty: none.
  std::function<std::optional<std::string>(const ItemType& item, platform::System& system)> check;
  /// The command whose System the rule is given.
  const Command* command = nullptr;

  Status settle(Settle stage, flags::Flag& flag, Command& running, Settling& settling) override {
    if (asking) {
      if (stage == Settle::Parse && !asking->prompt.empty()) {
        if (Status asked = promptFor(running, flag, *asking, settling); asked.failed()) return asked;
      }
      if (stage == Settle::Confirm && !asking->confirmations.empty()) {
        return confirmFor(running, flag, *asking, settling);
      }
    }
    if constexpr (std::same_as<T, File>) {
      if (stage != Settle::Confirm &&
          opensAt(value, stage == Settle::Parse ? OpenAt::Parse : OpenAt::Action)) {
        return openFile(value, running.system());
      }
    } else if constexpr (kFileItems) {
      if (stage != Settle::Confirm &&
          files.options.when == (stage == Settle::Parse ? OpenAt::Parse : OpenAt::Action)) {
        return openItems(running.system());
      }
    }
    return {};
  }

 private:
  Status openItems(platform::System& system) {
    const auto open = [&](File& file) {
      configureFile(file, files.options, files.name);
      return openFile(file, system);
    };
    if constexpr (IsOptional<T>::value) {
      if (value) return open(*value);
    } else {
      for (File& file : value) {
        if (Status opened = open(file); opened.failed()) return opened;
      }
    }
    return {};
  }
  std::optional<std::string> one(std::string_view piece) const {
    ItemType item{};
    if (parseItem(piece, item)) return std::nullopt;  // the value's own error
    return check(item, command->system());
  }
  std::optional<std::string> test(std::string_view text) const override {
    if (!check) return std::nullopt;
    if constexpr (flags::detail::IsVector<T>::value) {
      for (std::string_view piece : flags::detail::splitList(text, itemDelimiter())) {
        if (auto failure = one(piece)) return failure;
      }
      return std::nullopt;
    } else {
      return one(text);
    }
  }
  std::optional<std::string> testItem(std::string_view item) const override {
    if (!check) return std::nullopt;
    return one(item);
  }
};

/// A std::optional<T> flag: empty until given, no default in help.
template <class T>
class OptionalValue final : public flags::Value {
 public:
  explicit OptionalValue(std::optional<T>* target) : target_(target) {}
  std::string_view typeName() const override {
    if constexpr (std::same_as<T, std::string>) {
      return "string";
    } else {
      return flags::ValueTraits<T>::typeName;
    }
  }
  std::string text() const override {
    if (!*target_) return {};
    if constexpr (std::same_as<T, std::string>) {
      return **target_;
    } else {
      return flags::ValueTraits<T>::text(**target_);
    }
  }
  std::optional<std::string> set(std::string_view text) override {
    T parsed{};
    if (auto failure = parseItem(text, parsed)) return failure;
    *target_ = std::move(parsed);
    return std::nullopt;
  }
  void reset(std::string_view) override { target_->reset(); }
  bool showsDefault(std::string_view) const override { return false; }
  bool completesFiles() const override { return itemCompletesFiles<T>(); }

 private:
  std::optional<T>* target_;
};

/// What Cmd keeps while a definer runs and installs when it ends.
struct Definition;

/// The options of a FlagSpec that the opt-in grammar reads, apart from the
/// flag's type (integer: whether it is one number).
struct FlagGrammar {
  bool negatable = false;
  std::vector<std::string> valueNames;
  std::size_t minValues = 0;
  std::vector<Completer> completeEach;
  bool shortOnly = false;
  bool digits = false;
  std::string noValue;
  bool integer = false;
};

/// The flag part of Cmd::flag(): the record made and registered, the
/// completion and the rule applied. Returns the flag.
/// The completer is used up.
flags::Flag& finishFlag(Cmd& cmd, flags::Flag& flag, Completer&& complete,
                        std::vector<std::string> checkValues, const std::string& problem,
                        std::string_view env, bool required, bool hidden);
void recordProblem(Command& command, std::string flag, std::string message);
/// Marks the tree as having a flag that asks or opens: the pipeline then
/// settles the flags of each command it runs.
void addSettler(Command& command, const flags::Flag& flag, CheckedValue& value);

/// Whether F can be the action or a hook: called with a Context, it returns
/// void, Status or Error (an error, every time it returns).
template <class F, class C>
concept ContextCallable = std::invocable<F&, C&> &&
    (std::same_as<std::invoke_result_t<F&, C&>, void> ||
     std::same_as<std::invoke_result_t<F&, C&>, Status> ||
     std::same_as<std::invoke_result_t<F&, C&>, Error>);
}  // namespace detail

// --- the action -----------------------------------------------------------------------

/// What an action and a hook are given: the command reached, its words and
/// the invocation's System, and the short way to print.
class Context {
 public:
  /// The context of the command reached, with its positional words.
  Context(Command& command, const Words& args) : command_(command), args_(args) {}
  /// The command reached.
  Command& command() const { return command_; }
  /// The positional words, as given (the typed arguments have their values).
  const Words& args() const { return args_; }
  /// Those of args() that came after "--", and those before it:
  ///   "search q -- a b" -> after {a, b}, before {q}; without "--" after is empty.
  std::span<const std::string> afterTerminator() const;
  /// Those of args() before the "--" (all of them without one).
  std::span<const std::string> beforeTerminator() const;
  /// The invocation's System.
  platform::System& system() const { return command_.system(); }
  /// Writes the line and a line feed to the invocation's standard output.
  /// A failed write is kept (writeStatus()): the action's error where the
  /// tree's writeFailuresFail switch is on.
  void out(std::string_view line);
  /// The same on standard error.
  void err(std::string_view line);
  /// The first failed write of out() and err(), or success.
  const Status& writeStatus() const { return writeStatus_; }

 private:
  void write(platform::Output& output, std::string_view line);
  Command& command_;
  const Words& args_;
  Status writeStatus_;
};

/// What a child says up front, before its definer runs (resolution and
/// listing read these without defining it):
///   c.sub("remove PACKAGE...", "Remove packages",
///         {.aliases = {"uninstall"}, .deprecatedAliases = {{"uninstall", "use remove instead"}}},
///         defineRemove);
struct SubSpec {
  /// Other names it answers to.
  std::vector<std::string> aliases{};
  /// Aliases that still work but warn, "Command ALIAS has been deprecated,
  /// MESSAGE", when used; help leaves them out.
  std::vector<DeprecatedAlias> deprecatedAliases{};
  /// Left out of help and completion; it still runs.
  bool hidden = false;
  /// Non-empty: the command is going away. It runs after a warning with
  /// this message; help and completion leave it out.
  std::string deprecated{};
};

/// A child made by Cmd::sub() or Cmd::topic(): what its parent's command
/// groups take. Only Cmd makes one.
class Sub {
 public:
  /// The child's name, as its use line starts.
  std::string_view name() const;

 private:
  friend class Cmd;
  Sub(Command* child, const Command* parent) : child_(child), parent_(parent) {}
  Command* child_;
  const Command* parent_;
};

/// A command being defined, given to its definer: everything a command says
/// is written through it, and the command itself is command().
class Cmd {
 public:
  /// Defines into the command (what the definers are given; programs rarely make one).
  explicit Cmd(Command& command);
  Cmd(const Cmd&) = delete;
  Cmd& operator=(const Cmd&) = delete;
  ~Cmd();

  /// The record, for what this class does not say.
  Command& command() const { return command_; }

  /// The long description help shows.
  Cmd& about(std::string text) {
    command_.longDescription = std::move(text);
    return *this;
  }

  /// Example invocations, one a line, for help's "Examples:" section.
  Cmd& example(std::string lines) {
    command_.extras().example = std::move(lines);
    return *this;
  }

  /// A flag of this command alone.
  template <class T>
  Handle<T> flag(FlagSpec<T> spec) {
    return define(command_.flagTable(), spec);
  }
  /// A flag of this command and all below it.
  template <class T>
  Handle<T> persistent(FlagSpec<T> spec) {
    return define(command_.persistentTable(), spec);
  }
  /// A counter of this command ("-vvv"), and one of it and all below it.
  Handle<int> counter(CounterSpec spec) { return defineCounter(command_.flagTable(), spec); }
  /// A counter of this command and all below it.
  Handle<int> persistentCounter(CounterSpec spec) {
    return defineCounter(command_.persistentTable(), spec);
  }

  /// A positional argument, after those declared before it. The arguments
  /// give the command its count check, the arguments part of its use line
  /// (or a definition error where the use line says otherwise), their lines
  /// in help, their conversion errors and their completion.
  template <class T>
  Arg<T> arg(ArgSpec<T> spec);

  // The three kinds of group, by handles of this command or of the
  // persistent flags of its ancestors; a handle of another command is a
  // definition error.
  /// At most one of the flags may be given.
  template <class... T>
  void exclusive(const Handle<T>&... flags) {
    group(FlagGroup::Kind::MutuallyExclusive, {&flags.flag()...}, {&flags.owner()...});
  }
  /// All of the flags or none.
  template <class... T>
  void together(const Handle<T>&... flags) {
    group(FlagGroup::Kind::RequiredTogether, {&flags.flag()...}, {&flags.owner()...});
  }
  /// At least one of the flags.
  template <class... T>
  void oneRequired(const Handle<T>&... flags) {
    group(FlagGroup::Kind::OneRequired, {&flags.flag()...}, {&flags.owner()...});
  }
  /// One way: `flag`, when given, needs each of the others (a usage error
  /// names those missing); they need nothing. Help notes "(requires --user)",
  /// and completion offers a needed flag first. Named `needs` as `requires`
  /// is a word of the language: c.needs(password, user).
  template <class A, class B, class... T>
  void needs(const Handle<A>& flag, const Handle<B>& needed, const Handle<T>&... more) {
    group(FlagGroup::Kind::Requires, {&flag.flag(), &needed.flag(), &more.flag()...},
          {&flag.owner(), &needed.owner(), &more.owner()...});
  }
  /// `flag`'s default where `when` is given (on the command line, by the
  /// environment or by the configuration file) and `flag` is not: the text
  /// `value`, which must be a value of the flag (else a definition error).
  /// Help notes "(default 5m with --manifest)": c.defaultIf(timeout, "5m", manifest).
  template <class A, class B>
  void defaultIf(const Handle<A>& flag, std::string value, const Handle<B>& when) {
    relate(flag.flag(), flag.owner(), std::move(value), when.flag(), when.owner(), std::nullopt);
  }
  /// The same where `when` has the text `equals`:
  /// c.defaultIf(format, "json", output, "-").
  template <class A, class B>
  void defaultIf(const Handle<A>& flag, std::string value, const Handle<B>& when,
                 std::string equals) {
    relate(flag.flag(), flag.owner(), std::move(value), when.flag(), when.owner(),
           std::move(equals));
  }

  /// A child, created and owned by this command: its name and short
  /// description now, the rest when an invocation (or help, or a check)
  /// first needs it. The use line is the name, or the name and the
  /// arguments part, which must then be what the arguments declare.
  /// Returns its handle, which the command groups take.
  Sub sub(std::string useLine, std::string shortDescription, std::function<void(Cmd&)> define);
  /// The same, with what the child says up front (aliases, hidden, ...).
  Sub sub(std::string useLine, std::string shortDescription, SubSpec spec,
          std::function<void(Cmd&)> define);
  /// An additional help topic: a child with no action and no children,
  /// listed in help's own section and shown by "help NAME".
  Sub topic(std::string name, std::string shortDescription, std::string text);
  /// The child that runs when no word names a child (a default
  /// subcommand: "larder config color" is "larder config get color"); a
  /// child of another command is a definition error.
  void defaultSub(const Sub& child) { command_.extras().defaultSubcommand = child.child_; }
  /// A titled group of this command's children in help, in the order of the
  /// calls; children in no group follow under "Additional Commands:". The
  /// id is what the tree's settings name for the built-in help and
  /// completion commands (helpCommandGroupId). A child of another command
  /// is a definition error naming it:
  ///   c.group("packages", "Packages:", install, remove);
  template <class... S>
  requires(std::same_as<S, Sub>&&...) void group(std::string id, std::string title,
                                                 const S&... members) {
    addGroup(std::move(id), std::move(title), {&members...});
  }

  /// A question the command asks before its hooks and action run, unless
  /// the flag (the program's "--yes") is true: "Remove 2 packages? [y/N]: ".
  /// y or yes goes on; n, no, an empty answer or the end of the input ends
  /// the run ("Error: aborted", status 1), and any other answer is asked
  /// again. Where standard input is no terminal, the run ends with an error
  /// that names the flag.
  ///   c.confirm(yes, [=](argot::Context&) { return "Remove " + n + " packages?"; });
  void confirm(const Handle<bool>& yes, std::function<std::string(Context&)> question);

  /// The action: f(Context&) returning void, Status or Error (an error is
  /// reported and the status is 1). Anything else does not compile.
  template <class F>
  requires detail::ContextCallable<F, Context>
  void run(F f) { command_.failingAction = wrap(std::move(f)); }
  /// Hooks of this command and all below it: before ones from the root
  /// down ahead of the action, after ones from the command up behind it. A
  /// failure ends the invocation there, as the action's error would.
  template <class F>
  requires detail::ContextCallable<F, Context>
  void before(F f) { command_.persistentBefore.push_back(wrap(std::move(f))); }
  /// A hook after a successful action, of this command and all below it, run from the command up.
  template <class F>
  requires detail::ContextCallable<F, Context>
  void after(F f) { command_.persistentAfter.push_back(wrap(std::move(f))); }

 private:
  template <class T>
  Handle<T> define(flags::FlagTable& table, FlagSpec<T>& spec);
  void markBeforeCommand(const flags::FlagTable& table, flags::Flag& flag);
  void markArgumentMode(const flags::FlagTable& table, flags::Flag& flag, std::size_t count,
                        bool isBool);
  Handle<int> defineCounter(flags::FlagTable& table, CounterSpec& spec);
  /// The opt-in grammar of one flag (negation, several values, short only,
  /// "-<N>", a value that may be left out), checked against its type.
  void defineGrammar(flags::Flag& flag, detail::FlagGrammar grammar);
  void group(FlagGroup::Kind kind, std::vector<flags::Flag*> flags,
             std::vector<const Command*> owners);
  void relate(flags::Flag& flag, const Command& owner, std::string value, flags::Flag& when,
              const Command& whenOwner, std::optional<std::string> equals);
  void addArgument(detail::ArgumentSlot slot);
  void addGroup(std::string id, std::string title, std::initializer_list<const Sub*> members);
  /// A write failure of the context ends the action under the switch.
  static Status finish(Context& context, Status status);
  template <class F>
  static FailingAction wrap(F f) {
    return [f = std::move(f)](Command& command, const Words& args) mutable -> Status {
      Context context(command, args);
      if constexpr (std::same_as<std::invoke_result_t<F&, Context&>, void>) {
        std::invoke(f, context);
        return finish(context, {});
      } else {
        Status status(std::invoke(f, context));
        return finish(context, std::move(status));
      }
    };
  }

  Command& command_;
  std::unique_ptr<detail::Definition> definition_;
};

/// A tree owned by the program: the root, defined when first needed, and
/// the tree's settings, which only the tree holds:
///   argot::Tree tree{"larder", "A package manager",
///                    {.version = "1.2.0", .versionShorthand = "V", .flagSuggestions = true},
///                    defineRoot};
class Tree {
 public:
  /// A tree with every setting off.
  Tree(std::string useLine, std::string shortDescription, std::function<void(Cmd&)> define);
  /// A tree with its settings.
  Tree(std::string useLine, std::string shortDescription, Settings settings,
       std::function<void(Cmd&)> define);
  /// The root, to run: argot::execute(tree.command(), argc, argv).
  Root& command() { return *root_; }
  /// The tree is its root.
  operator Command&() { return *root_; }  // NOLINT: a tree is its root
  /// The tree's settings, to read or change before a run.
  Settings& settings() { return root_->settings(); }

 private:
  std::unique_ptr<Root> root_;
};

// --- the templates ---------------------------------------------------------------------

template <class T>
Handle<T> Cmd::define(flags::FlagTable& table, FlagSpec<T>& spec) {
  using Item = typename detail::Item<T>::type;
  // Made once and moved into the flag: each is read nowhere else.
  std::string name(spec.name.text);
  std::string shorthand = spec.shorthand == 0 ? std::string() : std::string(1, spec.shorthand);
  std::string problem = std::move(spec.check.problem);
  if constexpr (std::same_as<T, File>) detail::configureFile(spec.defaultValue, spec.file, "--" + name);
  // The variable lives as long as the flag: held by the value that wraps it.
  auto stored = std::make_unique<detail::StoredValue<T>>();
  if (!spec.prompt.empty()) {
    stored->asking = std::make_unique<detail::Asking>();
    stored->asking->prompt = std::move(spec.prompt);
    stored->asking->hidden = spec.hideInput;
  }
  if constexpr (detail::StoredValue<T>::kFileItems) {
    stored->files = {spec.file, "--" + name};
  }
  const bool settles = stored->asking || std::same_as<Item, File>;
  T* storage = &stored->value;
  flags::Flag* flag = nullptr;
  if constexpr (detail::IsOptional<T>::value) {
    if (spec.defaultValue && problem.empty()) problem = detail::optionalWithDefault();
    flag = &table.defineValue(std::make_unique<detail::OptionalValue<Item>>(storage),
                              std::move(name), std::move(shorthand), std::move(spec.usage));
  } else if constexpr (std::same_as<T, std::string>) {
    if (!spec.choices.empty()) {
      flag = &table.defineChoice(storage, std::move(name), std::move(shorthand),
                                 std::move(spec.defaultValue), std::move(spec.choices),
                                 std::move(spec.usage));
    } else {
      flag = &table.defineString(storage, std::move(name), std::move(shorthand),
                                 std::move(spec.defaultValue), std::move(spec.usage));
    }
  } else {
    flag = &table.define<T>(storage, std::move(name), std::move(shorthand), std::move(spec.defaultValue),
                            std::move(spec.usage));
  }
  if constexpr (!std::same_as<T, std::string>) {
    if (!spec.choices.empty() && problem.empty()) problem = detail::choicesNotText();
  }
  if constexpr (flags::detail::IsVector<T>::value) {
    // A tree of the short definitions keeps each value whole unless the
    // flag names its delimiter.
    if (auto* list = dynamic_cast<flags::ListValue<Item>*>(flag->value.get())) {
      list->setDelimiter(spec.delimiter);
    }
  }
  stored->check = std::move(spec.check.test);
  stored->command = &command_;
  stored->wrap(std::move(flag->value));
  if (settles) detail::addSettler(command_, *flag, *stored);
  flag->value = std::move(stored);
  detail::finishFlag(*this, *flag, std::move(spec.complete), std::move(spec.check.values), problem,
                     spec.env, spec.required, spec.hidden);
  flag->heading = std::move(spec.heading);
  flag->deprecated = std::move(spec.deprecated);
  // Kept as annotations: most flags have neither and pay nothing for them.
  if (!spec.longUsage.empty()) {
    flag->annotations.emplace_back(std::string(flags::kLongUsageAnnotation),
                                   std::vector<std::string>{std::move(spec.longUsage)});
  }
  if (spec.ownHelp) {
    flag->annotations.emplace_back(std::string(flags::kOwnHelpAnnotation),
                                   std::vector<std::string>{"true"});
  }
  flag->secret = spec.secret;
  if (spec.negatable || !spec.valueNames.empty() || !spec.completeEach.empty() ||
      spec.shortOnly || spec.digits || !spec.noValue.empty()) {
    defineGrammar(*flag, {.negatable = spec.negatable,
                          .valueNames = std::move(spec.valueNames),
                          .minValues = spec.minValues,
                          .completeEach = std::move(spec.completeEach),
                          .shortOnly = spec.shortOnly,
                          .digits = spec.digits,
                          .noValue = std::move(spec.noValue),
                          .integer = flags::detail::FlagInteger<Item> &&
                                     !flags::detail::IsVector<T>::value});
  }
  if (spec.beforeCommand) markBeforeCommand(table, *flag);
  if (spec.arguments) markArgumentMode(table, *flag, *spec.arguments, std::same_as<T, bool>);
  return Handle<T>(storage, flag, &command_);
}

template <class T>
Arg<T> Cmd::arg(ArgSpec<T> spec) {
  using Item = typename detail::Item<T>::type;
  auto storage = std::make_shared<T>();
  detail::ArgumentSlot slot;
  slot.name = std::string(spec.name.text);
  slot.usage = std::move(spec.usage);
  slot.complete = std::move(spec.complete);
  if (slot.complete.kind == Completer::Kind::Default && !spec.check.values.empty()) {
    slot.complete = complete::values(spec.check.values);
  }
  slot.filesByDefault = detail::itemCompletesFiles<Item>();
  if constexpr (flags::detail::IsVector<T>::value) {
    slot.min = spec.min;
    slot.max = spec.max;
  } else {
    slot.min = detail::IsOptional<T>::value ? 0 : 1;
    slot.max = 1;
    if (spec.min != 0 || spec.max != std::numeric_limits<std::size_t>::max()) {
      detail::recordProblem(command_, {}, detail::argumentProblem(slot.name, detail::countOfOne()));
    }
  }
  if (!spec.check.problem.empty()) {
    detail::recordProblem(command_, {}, detail::argumentProblem(slot.name, spec.check.problem));
  }
  slot.prompt = std::move(spec.prompt);
  slot.hideInput = spec.hideInput;
  slot.assign = [storage, check = std::move(spec.check.test), file = spec.file, name = slot.name](
                    const Words& words,
                    platform::System& system) -> std::optional<detail::ArgumentFailure> {
    static_cast<void>(file);  // read only where the argument is a File
    const auto one = [&](const std::string& word,
                         Item& out) -> std::optional<detail::ArgumentFailure> {
      if constexpr (std::same_as<Item, File>) detail::configureFile(out, file, name);
      if (auto failure = detail::parseItem(word, out)) return detail::ArgumentFailure{word, *failure};
      if (check) {
        if (auto failure = check(out, system)) return detail::ArgumentFailure{word, *failure};
      }
      if constexpr (std::same_as<Item, File>) {
        if (Status opened = detail::openFile(out, system); opened.failed()) {
          return detail::ArgumentFailure{word, opened.error().message(), true};
        }
      }
      return std::nullopt;
    };
    if constexpr (flags::detail::IsVector<T>::value) {
      storage->clear();
      for (const std::string& word : words) {
        Item item{};
        if (auto failure = one(word, item)) return failure;
        storage->push_back(std::move(item));
      }
    } else if constexpr (detail::IsOptional<T>::value) {
      storage->reset();
      if (!words.empty()) {
        Item item{};
        if (auto failure = one(words[0], item)) return failure;
        *storage = std::move(item);
      }
    } else {
      Item item{};
      if (auto failure = one(words.at(0), item)) return failure;
      *storage = std::move(item);
    }
    return std::nullopt;
  };
  addArgument(std::move(slot));
  return Arg<T>(storage.get());
}

}  // namespace argot::command

namespace argot {
// The short forms' names where a program writes them: argot::Cmd, argot::atLeast.
using command::Arg;
using command::Cmd;
using command::Context;
using command::Handle;
using command::Tree;
using flags::ByteSize;
}  // namespace argot

#pragma GCC visibility pop
