// The grammar a tree may ask for beyond the default one. Every switch is off
// by default, and a table parsing without a Grammar reads words as it always
// did.
#pragma once

#include <cstddef>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::flags {

/// Tree-wide switches of the flag grammar.
struct Grammar {
  /// Every boolean flag also answers to "--no-NAME", which sets it to false
  /// (a flag's own negatable mark asks for it alone).
  bool negation = false;
  /// A long name may be shortened to any prefix no other long name (nor
  /// "no-" form) shares: "--verb" is "--verbose".
  bool longPrefixes = false;
  /// A word "@FILE" before "--" stands for the words FILE holds, one a line
  /// (see expandResponseFiles).
  bool responseFiles = false;

  /// Whether any switch is on: a table is given no Grammar otherwise.
  bool any() const { return negation || longPrefixes || responseFiles; }
};

}  // namespace argot::flags

#pragma GCC visibility pop
