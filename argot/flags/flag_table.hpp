// An ordered set of flags of one scope, and the grammar that parses a word
// list against it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <argot/core/error.hpp>
#include <argot/flags/flag.hpp>

namespace argot::flags {

/// The exact messages of flag parsing and of the table operations.
namespace flagErrors {
Error badSyntax(std::string_view word);
Error unknownFlag(std::string_view name);
Error unknownShorthand(std::string_view ch, std::string_view letters);
Error needsArgument(std::string_view name);
Error needsArgumentShorthand(std::string_view ch, std::string_view letters);
Error invalidArgument(std::string_view text, const Flag& flag, std::string_view failure);
Error noSuchFlag(std::string_view name);
Error notDefined(std::string_view name);
Error wrongType(std::string_view requested, std::string_view actual);
}  // namespace flagErrors

class FlagTable {
 public:
  explicit FlagTable(std::string name = {}, bool sortedListing = true)
      : name_(std::move(name)), sorted_(sortedListing) {}

  const std::string& name() const { return name_; }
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

  /// Registers a flag under its long name and shorthand. A long name defined
  /// twice, a shorthand longer than one character or one that another flag
  /// uses is a definition error, returned here.
  Status add(std::shared_ptr<Flag> flag);
  /// Like add(), but a definition error is a fault of the program: it is
  /// reported on standard error and the process ends with status 1.
  Flag& mustAdd(std::shared_ptr<Flag> flag);

  Flag* lookup(std::string_view name) const;
  Flag* lookupShorthand(std::string_view ch) const;
  /// The shared definition, for tables that hold the same flag.
  std::shared_ptr<Flag> share(std::string_view name) const;

  /// Sets a flag by long name from a text.
  Status set(std::string_view name, std::string_view text);
  Status annotate(std::string_view name, std::string key, std::vector<std::string> values);
  /// The value of a boolean flag.
  Result<bool> getBool(std::string_view name) const;

  /// Parses words; may return Error::helpRequested(). Values and changed
  /// marks of earlier parses stay; the positional list starts empty.
  Status parse(const std::vector<std::string>& words);
  const std::vector<std::string>& positional() const { return positional_; }
  bool parsed() const { return parsed_; }

  /// The flags in listing order: by long name when the listing-order switch
  /// is on, else in order of definition.
  std::vector<Flag*> listing() const;
  /// The flags in order of definition.
  const std::vector<std::shared_ptr<Flag>>& definitions() const { return flags_; }
  bool empty() const { return flags_.empty(); }
  std::size_t size() const { return flags_.size(); }

 private:
  Status setFlag(Flag& flag, std::string_view text);
  Status parseLong(const std::vector<std::string>& words, std::size_t& i);
  Status parseShorthands(const std::vector<std::string>& words, std::size_t& i);

  std::string name_;
  bool sorted_;
  std::vector<std::shared_ptr<Flag>> flags_;
  bool parsed_ = false;
  std::vector<std::string> positional_;

 public:
  /// Puts every flag back to its default text with its changed mark clear,
  /// and forgets the last parse: the table as it was defined.
  void restoreDefaults();
  /// Drops the flags added after the first `count`, which is at most size().
  void keepFirst(std::size_t count);
};

}  // namespace argot::flags
