#include <argot/core/completer.hpp>

namespace argot {

Completions Completer::ask(command::Command& command, const std::vector<std::string>& args,
                           std::string_view typed) const {
  switch (kind) {
    case Kind::Files: {
      // Without extensions the filter directive would mean different things
      // to different shells (some would list directories only); the default
      // directive lets every shell offer all file names.
      Completions out;
      for (std::string_view extension : values) {
        if (extension.starts_with('.')) extension.remove_prefix(1);
        if (!extension.empty()) out.candidates.emplace_back(extension);
      }
      if (!out.candidates.empty()) out.directive = ShellCompDirectiveFilterFileExt;
      return out;
    }
    case Kind::Directories:
      return {{}, ShellCompDirectiveFilterDirs};
    case Kind::Values: {
      Completions out{{}, ShellCompDirectiveNoFileComp};
      for (const std::string& value : values) {
        const std::string_view word = std::string_view(value).substr(0, value.find('\t'));
        if (word.starts_with(typed)) out.candidates.push_back(value);
      }
      return out;
    }
    case Kind::Nothing:
      return {{}, ShellCompDirectiveNoFileComp};
    case Kind::Function:
      return function(command, args, typed);
    case Kind::Default:
      break;
  }
  return {};
}

}  // namespace argot
