// larder, a package manager for a local package store: its command tree.
//
// The tree is a realistic program's, defined lazily: the root and its
// persistent flags exist from the start, every subcommand as its name, short
// description and action until an invocation reaches it. Each action prints
// a line with the persistent settings, then one with its own, in a fixed
// order, so that tests (and the start-up bench) see the typed values:
//   larder: root=/var/lib/larder verbose=0 color=auto config=
//   install: packages=acorn jobs=4 timeout=30s exclude=[] ...
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include <argot/argot.hpp>

namespace larder {

/// What --version shows.
inline constexpr std::string_view kVersion = "1.4.2";

/// The root of larder's tree, defined on the first call; the same one after.
argot::command::Command& root();

/// A duration as the actions print it, largest unit first, zero parts left out:
///   5400000ms -> "1h30m"    90000ms -> "1m30s"    30000ms -> "30s"
///   1500ms    -> "1s500ms"  250ms   -> "250ms"    0ms     -> "0s"
std::string durationText(std::chrono::milliseconds duration);

}  // namespace larder
