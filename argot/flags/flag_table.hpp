// An ordered set of flags of one scope, and the grammar that parses a word
// list against it.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <argot/core/error.hpp>
#include <argot/flags/flag.hpp>
#include <argot/flags/grammar.hpp>
#include <argot/flags/values.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::flags {

struct Token;  // the lexer's, which only the parser reads
struct LongMatch;

/// The errors of flag parsing and of the table operations; their texts are
/// formed in core::messages.
namespace flagErrors {
/// A word that starts like a flag but is none ("---x", "-=").
Error badSyntax(std::string_view word);
/// "--NAME" of no flag of the table.
Error unknownFlag(std::string_view name);
/// "-C" of no flag, in the group of letters given.
Error unknownShorthand(std::string_view ch, std::string_view letters);
/// "--NAME" of a flag that takes a value, given none.
Error needsArgument(std::string_view name);
/// "-C" of a flag that takes a value, given none.
Error needsArgumentShorthand(std::string_view ch, std::string_view letters);
/// A word "--NAME" that the grammar refuses: "--no-NAME" of a flag that
/// cannot be negated, or a prefix of several names.
Error badLongMatch(std::string_view name, const LongMatch& match);
/// A value the flag's type refuses, with the conversion's failure text.
Error invalidArgument(std::string_view text, const Flag& flag, std::string_view failure);
/// A table operation (set, annotate) on a name the table does not hold.
Error noSuchFlag(std::string_view name);
/// A typed read of a flag the table does not hold.
Error notDefined(std::string_view name);
/// A typed read of a flag of another type.
Error wrongType(std::string_view requested, std::string_view actual);
}  // namespace flagErrors

/// What a long name of the command line names under a grammar.
struct LongMatch {
  Flag* flag = nullptr;  ///< null: no flag (see the marks below)
  bool negated = false;  ///< "--no-NAME" of a negatable boolean
  /// "--no-NAME" of a flag that cannot be negated: flag is that flag.
  bool notNegatable = false;
  /// A prefix of more than one long name: those, "no-NAME" forms included.
  std::vector<std::string> candidates;
};

/// The flags of one command (its own, or those it passes on): their definitions,
/// the parser of a command line against them, and what the parse left.
/// Definitions are kept apart from invocation state (values, changed marks,
/// positional words), which the command layer resets before each invocation.
class FlagTable {
 public:
  /// A table named for its errors and help; sortedListing lists flags by long name
  /// rather than in order of definition.
  explicit FlagTable(std::string name = {}, bool sortedListing = true)
      : name_(std::move(name)), sorted_(sortedListing) {}
  /// Takes over the other table's flags and state.
  FlagTable(FlagTable&& other) noexcept;
  /// Takes over the other table's flags and state.
  FlagTable& operator=(FlagTable&& other) noexcept;
  FlagTable(const FlagTable&) = delete;
  FlagTable& operator=(const FlagTable&) = delete;
  ~FlagTable();

  /// The table's name (the command's, for its tables).
  const std::string& name() const { return name_; }

  /// What the table belongs to, as an opaque mark its maker sets (a command
  /// marks its own tables): the definition errors of one tree are told
  /// apart from another's by it. Null for a table of no one.
  const void* owner() const { return owner_; }
  /// Sets owner().
  void setOwner(const void* owner) { owner_ = owner; }
  /// Renames the table.
  void setName(std::string name) { name_ = std::move(name); }

  /// Defines a boolean flag bound to *target, which takes the default; a
  /// null target keeps the value in the flag itself.
  Flag& defineBool(bool* target, std::string name, std::string shorthand, bool defaultValue,
                   std::string usage);
  /// Defines a flag that needs a text value, bound to *target.
  Flag& defineString(std::string* target, std::string name, std::string shorthand,
                     std::string defaultValue, std::string usage);
  /// Defines a flag that needs an integer value, bound to *target.
  Flag& defineInt(long long* target, std::string name, std::string shorthand,
                  long long defaultValue, std::string usage);

  /// Defines a flag of the type of *target, which takes the default. T is
  /// one of: bool, std::string, any integer type, float, double, long
  /// double, any std::chrono::duration, std::vector of std::string or of
  /// any of those (a repeatable list; see ListValue), or a program's own
  /// type that defines ValueTraits<T> (see values.hpp). bool, std::string and long
  /// long are defineBool(), defineString() and defineInt().
  ///   table.define(&jobs, "jobs", "j", 4u, "parallel jobs");   // unsigned: "uint"
  ///   table.define(&timeout, "timeout", "", 30s, "give up after");
  ///   table.define(&exclude, "exclude", "x", {}, "skip these");  // "strings"
  /// A char variable is no flag type (see detail::CharacterType): it does
  /// not compile.
  template <detail::ExactDefaultType T>
  Flag& define(T* target, std::string name, std::string shorthand,
               std::type_identity_t<T> defaultValue, std::string usage);
  /// The integer form: the default may be any integer, and one outside the
  /// range of T (-1 for an unsigned flag, 300 for an int8_t one) is a
  /// definition error instead of a silent conversion. The flag then starts
  /// at 0.
  template <detail::FlagInteger T, detail::FlagInteger D = T>
  Flag& define(T* target, std::string name, std::string shorthand, D defaultValue,
               std::string usage);
  /// The floating-point form: the default may be any number, and a finite
  /// one outside the range of T (1e300 for a float flag) is a definition
  /// error, the flag then starting at 0.
  template <std::floating_point T, detail::NumberDefault D = T>
  Flag& define(T* target, std::string name, std::string shorthand, D defaultValue,
               std::string usage);
  /// Defines a counter bound to *target, which starts at 0: "-vvv",
  /// "--verbose --verbose" and "--verbose=3" (see CounterValue).
  template <detail::FlagInteger T>
  Flag& defineCounter(T* target, std::string name, std::string shorthand, std::string usage);
  /// Defines a flag that takes one of the choices' values, bound to *target.
  /// A default that is not empty and not one of them is a definition error.
  Flag& defineChoice(std::string* target, std::string name, std::string shorthand,
                     std::string defaultValue, std::vector<Choice> choices, std::string usage);
  /// Defines a flag with a value made by the program. A non-empty
  /// noValueText is what the flag is set from when given without a value.
  Flag& defineValue(std::unique_ptr<Value> value, std::string name, std::string shorthand,
                    std::string usage, std::string noValueText = {});

  /// Registers a flag under its long name and shorthand. A long name defined
  /// twice, a shorthand longer than one character or one that another flag
  /// uses is a definition error, returned here.
  Status add(std::shared_ptr<Flag> flag);
  /// Like add(), for the definitions a program makes, where a definition
  /// error is a fault of the program rather than of its user. A table knows
  /// no System, so it cannot report the error itself: it keeps the first
  /// one, as the line that core::messages::definitionErrorLine() forms. Every
  /// invocation of a tree whose table holds one (or of any tree, for a
  /// table of no command) ends with the first the process met: its line on
  /// the invocation's standard error, status 1. A rejected flag is
  /// kept alive by the table, so the reference returned is always valid.
  Flag& mustAdd(std::shared_ptr<Flag> flag);
  /// Whether mustAdd() met a definition error.
  bool hasDefinitionError() const { return !definitionError_.empty(); }
  /// The line of the first definition error ("flag definition error in
  /// table ...\n"), or the empty text.
  const std::string& definitionError() const { return definitionError_; }
  /// The flags mustAdd() rejected, each once, in the order met: what a check
  /// of the definitions reports beyond the first error.
  const std::vector<std::shared_ptr<Flag>>& rejected() const { return rejected_; }
  /// A definition error that no add() meets (a default outside its type or
  /// its choices, a name flag() could not find): kept as mustAdd() keeps
  /// its first error, and listed in faults().
  void addDefinitionFault(std::string flagLabel, std::string message);
  /// The faults addDefinitionFault() kept, each with the flag it names
  /// ("--jobs"), in the order met.
  const std::vector<std::pair<std::string, std::string>>& faults() const { return faults_; }
  /// The same for a fault a layer above finds (a rule a flag's type cannot
  /// hold, a group of another command's flag), whose error line names the
  /// flag it is about ("--jobs", or empty) before the message.
  void recordProblem(std::string flag, std::string message);

  /// The flag of that long name, or null when the table holds none: test
  /// it, or use flag().
  Flag* lookup(std::string_view name) const;
  /// The flag of that long name. When the table holds none, that is a
  /// definition error of the table (reported as mustAdd's, and ending the
  /// run that asked), and the flag returned is a placeholder of no table:
  /// a boolean that reads false and that nothing parses.
  Flag& flag(std::string_view name);
  /// The flag of that one-character shorthand, or null.
  Flag* lookupShorthand(std::string_view ch) const;
  /// The flag that "-<N>" sets (see Flag::digits), or null.
  Flag* digitsFlag() const;
  /// The flag a long name given on the command line names: the exact name,
  /// and with a grammar "--no-NAME" and unique prefixes where it asks.
  ///   "verbose"              -> --verbose
  ///   "no-color" (negatable) -> --color, negated
  ///   "no-jobs"  (a uint)    -> --jobs, not negatable
  ///   "verb" (prefixes on)   -> --verbose; "ver" -> candidates verbose, version
  LongMatch findLong(std::string_view name, const Grammar* grammar) const;
  /// Whether the grammar lets "--no-NAME" negate the flag: a boolean that
  /// is marked negatable, or any boolean of a tree that negates them all.
  static bool negates(const Flag& flag, const Grammar* grammar);
  /// The long name a word "/name" names, where the grammar reads slashes:
  /// "?" is help; then a shorthand as written, a long name without regard
  /// to case (or, with prefixes, the one it begins), "no-NAME" of a
  /// negatable flag as written, a shorthand without regard to case when one
  /// alone matches. Empty: no flag.
  ///   "?" -> "help"   "j" -> "jobs"   "JOBS" -> "jobs"   "tmp" -> ""
  std::string_view slashName(std::string_view written, const Grammar& grammar) const;
  /// The shared definition, for tables that hold the same flag.
  std::shared_ptr<Flag> share(std::string_view name) const;

  /// Sets a flag by long name from a text.
  Status set(std::string_view name, std::string_view text);
  /// Adds a mark (key and values) to the flag of that long name; completion and
  /// help read marks (an error when the table holds no such flag).
  Status annotate(std::string_view name, std::string key, std::vector<std::string> values);
  /// The value of a boolean flag.
  Result<bool> getBool(std::string_view name) const;

  /// Parses words; may return Error::helpRequested(). Values and changed
  /// marks of earlier parses stay; the positional list starts empty.
  Status parse(const std::vector<std::string>& words);
  /// The words of the last parse that are no flags or flag values, in order.
  const std::vector<std::string>& positional() const { return positional_; }
  /// Parses as a program that reports mistakes where they are: with no
  /// shorthand that is a digit, "-5", "-1.5" and "-1s" are positional
  /// words; an unknown digit's error says to put such a word after "--";
  /// an unknown or malformed flag is shown quoted when it holds a byte
  /// that quoting escapes. Off by default.
  void setPreciseErrors(bool on) { precise_ = on; }
  /// The tree's grammar beyond the default one, or null (the default, and
  /// what a tree that asks for none passes): parse() reads negations and
  /// prefixes where it says. Must outlive the parses.
  void setGrammar(const Grammar* grammar) { grammar_ = grammar; }

  /// The index of the "--" that ended the flags in the last parse, if the
  /// parse reached one.
  std::optional<std::size_t> terminator() const { return terminator_; }
  /// How many of positional() came after that "--": the last ones.
  std::size_t positionalAfterTerminator() const {
    return terminator_ ? positional_.size() - positionalBeforeTerminator_ : 0;
  }
  /// Whether parse() ran since the last reset.
  bool parsed() const { return parsed_; }

  /// The flags in listing order: by long name when the listing-order switch
  /// is on, else in order of definition.
  std::vector<Flag*> listing() const;
  /// The flags in order of definition.
  const std::vector<std::shared_ptr<Flag>>& definitions() const { return flags_; }
  /// Whether the table holds no flag.
  bool empty() const { return flags_.empty(); }
  /// The number of flags it holds.
  std::size_t size() const { return flags_.size(); }

  // What an invocation leaves in a table, and taking it out again (called
  // by the command layer before each invocation).

  /// Marks the flags from index `from` of definitions() on as added by an
  /// invocation (the flags a merge shares in, the help flag).
  void markAddedByInvocation(std::size_t from);
  /// Whether the flag is one that an invocation added (see above).
  bool addedByInvocation(const Flag& flag) const;
  /// Puts every flag's value back (Value::reset with its initial text),
  /// clears the changed and set-from-environment marks, forgets the last parse and drops the flags
  /// marked as added by an invocation: the table as the program defined it.
  void restoreDefinition();

 private:
  /// Records that the integer default given for the flag does not fit.
  void defaultOutOfRange(const Flag& flag, std::string defaultText);
  void floatDefaultOutOfRange(const Flag& flag, double defaultValue);
  /// The definition error that adding the flag would be, if any.
  Status checkDefinition(const Flag& flag) const;
  Status setFlag(Flag& flag, std::string_view text);
  /// Sets a flag given without a value from its no-value text.
  Status setWithoutValue(Flag& flag);
  struct Pending;
  Status parseLong(const Token& token, Pending& pending);
  /// Sets a flag of several values from the values taken, or says too few.
  Status finishValues(Pending& pending);
  Status parseShorthands(const Token& token, Pending& pending);

  /// Appends an accepted definition.
  void keep(std::shared_ptr<Flag> flag);

  std::string name_;
  bool sorted_;
  bool precise_ = false;
  const Grammar* grammar_ = nullptr;
  std::vector<std::shared_ptr<Flag>> flags_;
  bool parsed_ = false;
  std::vector<std::string> positional_;
  std::string definitionError_;
  std::vector<std::shared_ptr<Flag>> rejected_;  // what mustAdd() returned but did not add
  std::vector<std::pair<std::string, std::string>> faults_;
  std::vector<std::unique_ptr<Flag>> placeholders_;  // what flag() returned for no flag
  void keepFault(std::string flagLabel, std::string message, bool flagInLine);
  std::vector<const Flag*> addedByInvocation_;
  std::optional<std::size_t> terminator_;
  std::size_t positionalBeforeTerminator_ = 0;
  const void* owner_ = nullptr;
};

template <detail::ExactDefaultType T>
Flag& FlagTable::define(T* target, std::string name, std::string shorthand,
                        std::type_identity_t<T> defaultValue, std::string usage) {
  if constexpr (std::is_same_v<T, bool>) {
    return defineBool(target, std::move(name), std::move(shorthand), defaultValue,
                      std::move(usage));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return defineString(target, std::move(name), std::move(shorthand), std::move(defaultValue),
                        std::move(usage));
  } else {
    *target = std::move(defaultValue);
    return defineValue(makeValue(target), std::move(name), std::move(shorthand), std::move(usage));
  }
}

template <detail::FlagInteger T, detail::FlagInteger D>
Flag& FlagTable::define(T* target, std::string name, std::string shorthand, D defaultValue,
                        std::string usage) {
  const bool fits = std::in_range<T>(defaultValue);
  Flag* flag = nullptr;
  if constexpr (std::is_same_v<T, long long>) {
    flag = &defineInt(target, std::move(name), std::move(shorthand),
                      fits ? static_cast<T>(defaultValue) : T{}, std::move(usage));
  } else {
    *target = fits ? static_cast<T>(defaultValue) : T{};
    flag = &defineValue(makeValue(target), std::move(name), std::move(shorthand), std::move(usage));
  }
  if (!fits) defaultOutOfRange(*flag, std::to_string(defaultValue));
  return *flag;
}

template <std::floating_point T, detail::NumberDefault D>
Flag& FlagTable::define(T* target, std::string name, std::string shorthand, D defaultValue,
                        std::string usage) {
  bool fits = true;
  if constexpr (std::floating_point<D>) {
    // What a conversion keeps fits: a NaN and an infinity (a default that
    // no text gives, as "no limit"), and a finite value within T's range.
    constexpr D kInfinity = std::numeric_limits<D>::infinity();
    const bool finite =
        defaultValue == defaultValue && defaultValue != kInfinity && defaultValue != -kInfinity;
    fits = !finite || (defaultValue >= std::numeric_limits<T>::lowest() &&
                       defaultValue <= std::numeric_limits<T>::max());
  }
  *target = fits ? static_cast<T>(defaultValue) : T{};
  Flag& flag =
      defineValue(makeValue(target), std::move(name), std::move(shorthand), std::move(usage));
  if (!fits) floatDefaultOutOfRange(flag, static_cast<double>(defaultValue));
  return flag;
}

template <detail::FlagInteger T>
Flag& FlagTable::defineCounter(T* target, std::string name, std::string shorthand,
                               std::string usage) {
  *target = 0;
  return defineValue(std::make_unique<CounterValue<T>>(target), std::move(name),
                     std::move(shorthand), std::move(usage),
                     std::string(CounterValue<T>::kIncrement));
}

}  // namespace argot::flags

#pragma GCC visibility pop
