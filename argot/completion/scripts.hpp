// The completion scripts, filled in for one program.
//
// Each script is a real shell file under completion/scripts/, embedded at
// build time, with placeholders that cannot occur in shell code:
//   @PROGRAM@          the program name
//   @PROGRAM_PADDED@   the program name padded with spaces to 36 characters
//   @VARNAME@          the program name with "-" and ":" replaced by "_"
//   @REQUEST@          __complete, or __completeNoDesc without descriptions
//   @ACTIVE_HELP_VAR@  the program's active-help environment variable
//   @SHELL_VAR@        the variable in which a fast script names its shell
#pragma once

#include <string>
#include <string_view>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::completion {

/// The bash script for `program`; it asks through __complete, or through
/// __completeNoDesc when `descriptions` is false.
std::string bashScript(std::string_view program, bool descriptions);
/// The zsh script, as bashScript.
std::string zshScript(std::string_view program, bool descriptions);
/// The fish script, as bashScript.
std::string fishScript(std::string_view program, bool descriptions);
/// The PowerShell script, as bashScript.
std::string powershellScript(std::string_view program, bool descriptions);
/// The nushell script, as bashScript.
std::string nushellScript(std::string_view program, bool descriptions);
/// The bash and PowerShell scripts that, with listsAsTyped, match a value
/// as the user typed it and insert a list flag's items as one word
/// ("--exclude docs,t" TAB gives "docs,tests"); without, as above.
std::string bashScript(std::string_view program, bool descriptions, bool listsAsTyped);
std::string powershellScript(std::string_view program, bool descriptions, bool listsAsTyped);
/// The elvish module, as bashScript.
std::string elvishScript(std::string_view program, bool descriptions);

/// The fast script for a shell ("bash", "zsh", "fish", "powershell",
/// "nushell", "elvish"; any other name gives nothing), as bashScript: it asks
/// for the answer in that shell's own form, matched as typed and a list's
/// items inserted as one word.
std::string fastScript(std::string_view shell, std::string_view program, bool descriptions);

}  // namespace argot::completion

#pragma GCC visibility pop
