// The grammar a tree may ask for beyond the default one. Every switch is off
// by default, and a table parsing without a Grammar reads words as it always
// did.
#pragma once

#include <cstddef>

#include <argot/platform/system.hpp>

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

  /// Shorthands read as getopt reads them: what follows a letter whose
  /// value may be left out is its value ("-Skey"), and what follows a
  /// letter that takes a value is all of it ("-m=foo" gives "=foo").
  bool getoptShorthands = false;
  /// Where "/name", "/name:value", "/name=value" and "/?" (help) are
  /// flags as well, their names read without regard to case: nowhere, in
  /// the Windows build only, or everywhere.
  enum class Slashes : unsigned char { Off, OnWindows, Everywhere };
  Slashes slashes = Slashes::Off;
  /// Where slashes hold, help writes the flags in that form ("/j, /jobs").
  bool slashesInHelp = false;

  /// Whether "/name" forms are flags in this build.
  bool slashesHere() const {
    return slashes == Slashes::Everywhere || (slashes == Slashes::OnWindows && platform::kWindows);
  }
  /// Whether any switch is on: a table is given no Grammar otherwise.
  bool any() const {
    return negation || longPrefixes || responseFiles || getoptShorthands || slashesHere();
  }
};

}  // namespace argot::flags

#pragma GCC visibility pop
