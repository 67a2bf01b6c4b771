// The completion vocabulary under the names completion code and programs
// have long written (Completions, ShellCompDirective*).
// The types themselves are argot's own (core/completer.hpp), so that the
// layers below completion can speak them, and the options are the tree's
// settings (command/settings.hpp).
#pragma once

#include <argot/command/settings.hpp>
#include <argot/core/completer.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::completion {

using argot::CompletionDirective;
using argot::Completions;
using argot::ShellCompDirectiveDefault;
using argot::ShellCompDirectiveError;
using argot::ShellCompDirectiveFilterDirs;
using argot::ShellCompDirectiveFilterFileExt;
using argot::ShellCompDirectiveKeepOrder;
using argot::ShellCompDirectiveNoFileComp;
using argot::ShellCompDirectiveNoSpace;
using command::CompletionOptions;

}  // namespace argot::completion

#pragma GCC visibility pop
