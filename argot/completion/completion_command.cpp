/*
 * Attaches the built-in completion command to a root command and prints a shell's script when one
 * of its children runs. builtIns hands the pipeline the hooks; addCompletionCommand then decides
 * from the root's options, its existing children and the words of the invocation whether the
 * command stays. The shells hang below it as table entries, and shellCommand turns an entry into a
 * real command by looking its name up in kShells. That command's action reads the settings, picks
 * a generator and writes the finished script. Help texts come from the program's catalogue or from
 * the constants here, with the program name filled in.
 */
#include <argot/completion/completion_command.hpp>

#include <memory>
#include <span>

#include <argot/command/args.hpp>
#include <argot/completion/request.hpp>
#include <argot/completion/scripts.hpp>
#include <argot/core/detail/texts.hpp>

namespace argot::completion {

using command::Command;
using command::Words;

namespace {

constexpr std::string_view kCompletionLong =
    "Generate the autocompletion script for @ for the specified shell.\n"
    "See each sub-command's help for details on how to use the generated script.\n";

constexpr std::string_view kBashLong =
    "Generate the autocompletion script for the bash shell.\n"
    "\n"
    "This script depends on the 'bash-completion' package.\n"
    "If it is not installed already, you can install it via your OS's package manager.\n"
    "\n"
    "To load completions in your current shell session:\n"
    "\n"
    "\tsource <(@ completion bash)\n"
    "\n"
    "To load completions for every new session, execute once:\n"
    "\n"
    "#### Linux:\n"
    "\n"
    "\t@ completion bash > /etc/bash_completion.d/@\n"
    "\n"
    "#### macOS:\n"
    "\n"
    "\t@ completion bash > $(brew --prefix)/etc/bash_completion.d/@\n"
    "\n"
    "You will need to start a new shell for this setup to take effect.\n";

// The file written to a directory in fpath has to begin with an underscore for compinit to pick it
// up, hence "_@": for a program named kelvane it becomes _kelvane.
constexpr std::string_view kZshLong =
    "Generate the autocompletion script for the zsh shell.\n"
    "\n"
    "If shell completion is not already enabled in your environment you will need\n"
    "to enable it.  You can execute the following once:\n"
    "\n"
    "\techo \"autoload -U compinit; compinit\" >> ~/.zshrc\n"
    "\n"
    "To load completions in your current shell session:\n"
    "\n"
    "\tsource <(@ completion zsh)\n"
    "\n"
    "To load completions for every new session, execute once:\n"
    "\n"
    "#### Linux:\n"
    "\n"
    "\t@ completion zsh > \"${fpath[1]}/_@\"\n"
    "\n"
    "#### macOS:\n"
    "\n"
    "\t@ completion zsh > $(brew --prefix)/share/zsh/site-functions/_@\n"
    "\n"
    "You will need to start a new shell for this setup to take effect.\n";

constexpr std::string_view kFishLong =
    "Generate the autocompletion script for the fish shell.\n"
    "\n"
    "To load completions in your current shell session:\n"
    "\n"
    "\t@ completion fish | source\n"
    "\n"
    "To load completions for every new session, execute once:\n"
    "\n"
    "\t@ completion fish > ~/.config/fish/completions/@.fish\n"
    "\n"
    "You will need to start a new shell for this setup to take effect.\n";

constexpr std::string_view kPowershellLong =
    "Generate the autocompletion script for powershell.\n"
    "\n"
    "To load completions in your current shell session:\n"
    "\n"
    "\t@ completion powershell | Out-String | Invoke-Expression\n"
    "\n"
    "To load completions for every new session, add the output of the above command\n"
    "to your powershell profile.\n";

constexpr std::string_view kNushellLong =
    "Generate the autocompletion script for nushell.\n"
    "\n"
    "nushell asks an extern's own completer only for the values of the arguments it\n"
    "declares, never for a word that begins with '-', so the program's flags would not\n"
    "complete. The script sets the external completer instead: it answers for this\n"
    "program and hands every other command to the completer that was set before it.\n"
    "\n"
    "To load completions in your current shell session:\n"
    "\n"
    "\t@ completion nushell | save -f ($nu.temp-dir | path join @.nu)\n"
    "\tsource ($nu.temp-dir | path join @.nu)\n"
    "\n"
    "To load completions for every new session, execute once:\n"
    "\n"
    "\tmkdir ($nu.user-autoload-dirs | first)\n"
    "\t@ completion nushell | save -f ($nu.user-autoload-dirs | first | path join @.nu)\n"
    "\n"
    "You will need to start a new shell for this setup to take effect.\n";

// The module's file name and the "use" line have to agree, because elvish finds a module by its
// file name. Both are written with the mark, so kelvane gives kelvane.elv and "use kelvane".
constexpr std::string_view kElvishLong =
    "Generate the autocompletion module for elvish.\n"
    "\n"
    "elvish sorts every list of candidates, so the order a command gives its values\n"
    "is not kept.\n"
    "\n"
    "To load completions in your current shell session:\n"
    "\n"
    "\teval (@ completion elvish | slurp)\n"
    "\n"
    "To load completions for every new session, execute once:\n"
    "\n"
    "\tmkdir -p ~/.config/elvish/lib\n"
    "\t@ completion elvish > ~/.config/elvish/lib/@.elv\n"
    "\n"
    "and add this line to ~/.config/elvish/rc.elv:\n"
    "\n"
    "\tuse @\n"
    "\n"
    "You will need to start a new shell for this setup to take effect.\n";

/// The texts hold "@" only where the program name goes.
std::string withProgram(std::string_view text, std::string_view program) {
  // Measured first, then written once: no text moved at each "@".
  std::size_t marks = 0;
  for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1))
    ++marks;
  std::string out;
  // Slightly more than needed, since each mark is itself dropped: "use @" with "kelvane" reserves
  // 5 + 7 = 12 bytes and writes 11.
  out.reserve(text.size() + marks * program.size());
  // The search runs over what is left of the text and not over the output, so a program name that
  // itself contains "@" is not expanded again.
  for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@')) {
    out.append(text.substr(0, at)).append(program);
    text.remove_prefix(at + 1);
  }
  // What follows the last mark, or the whole text when it holds none.
  out.append(text);
  return out;
}

// An empty list alone would let a shell fall back to file names; the directive rules that out,
// which fits commands that take no arguments.
Completions noFiles(Command&, const Words&, std::string_view) {
  return {{}, ShellCompDirectiveNoFileComp};
}

using Generator = std::string (*)(std::string_view program, bool descriptions);
/// A script that can match values as typed (CompletionOptions::listsAsTyped).
using AsTypedGenerator = std::string (*)(std::string_view program, bool descriptions,
                                         bool listsAsTyped);

using core::detail::Text;

/// The text of the key, the program's catalogue's where it gives one, with
/// the program's name; the built-in one holds "@" for it.
std::string programText(Text key, std::string_view builtIn, std::string_view program) {
  // A catalogue text marks the name its own way, through fill, so an "@" in it is not taken for
  // the program name here.
  if (const std::string* own = core::detail::replaced(key)) {
    return core::detail::fill(*own, {{"name", program}});
  }
  return withProgram(builtIn, program);
}

// What shellCommand needs to know about one shell. asTyped stays null for a shell whose script has
// no variant for listsAsTyped; that option then changes nothing for it.
struct Shell {
  std::string_view name;
  std::string_view longText;
  Text longKey;
  Generator generate;
  AsTypedGenerator asTyped = nullptr;
};

// Looked up by name, so the order is free, but each name in kShellEntries needs a row here.
// bashScript and powershellScript appear twice because the two pointer types select different
// overloads.
constexpr Shell kShells[] = {
    {"bash", kBashLong, Text::bashLong, bashScript, bashScript},
    {"zsh", kZshLong, Text::zshLong, zshScript},
    {"fish", kFishLong, Text::fishLong, fishScript},
    {"powershell", kPowershellLong, Text::powershellLong, powershellScript, powershellScript},
    {"nushell", kNushellLong, Text::nushellLong, nushellScript},
    {"elvish", kElvishLong, Text::elvishLong, elvishScript},
};

/// The shells' children of the completion command, in the order listed: the
/// four that every program has, then those a program turns on.
constexpr command::ChildEntry kShellEntries[] = {
    {"bash", "Generate the autocompletion script for bash"},
    {"zsh", "Generate the autocompletion script for zsh"},
    {"fish", "Generate the autocompletion script for fish"},
    {"powershell", "Generate the autocompletion script for powershell"},
    {"nushell", "Generate the autocompletion script for nushell"},
    {"elvish", "Generate the autocompletion script for elvish"},
};
// A span has to be contiguous, and elvish without nushell would skip the fifth entry, so this case
// gets an array of its own.
constexpr command::ChildEntry kShellEntriesWithElvish[] = {
    kShellEntries[0], kShellEntries[1], kShellEntries[2], kShellEntries[3], kShellEntries[5],
};

/// The entries for the shells that `options` turns on.
std::span<const command::ChildEntry> shellEntries(const command::CompletionOptions& options) {
  // Counts from the front of kShellEntries: nushell is fifth and elvish sixth, so 5 takes in
  // nushell alone and 6 both. Reordering that table would break these counts.
  if (options.nushell) return std::span(kShellEntries, options.elvish ? 6 : 5);
  if (options.elvish) return kShellEntriesWithElvish;
  return std::span(kShellEntries, 4);
}

/// The command of one shell's entry below the completion command.
std::unique_ptr<Command> shellCommand(const Command& completion, const command::ChildEntry& entry) {
  // The loop has no end test: the entry's name must be one of those in kShells. The pointer goes
  // into static data, so the action below can keep it.
  const Shell* shell = &kShells[0];
  while (shell->name != entry.name()) ++shell;
  const command::CompletionOptions& options = completion.settings().completionOptions;
  auto child =
      std::make_unique<Command>(std::string(entry.useLine()), std::string(entry.shortDescription()),
                                programText(shell->longKey, shell->longText, completion.root().name()));
  child->argumentCheck = command::noArguments;
  child->candidates = noFiles;
  if (shell->name == "bash") child->extras().noFlagsInUseLine = true;
  // Copied now, as the command is built, while the action reads the other options afresh from its
  // own settings when it runs.
  const bool asTyped = options.listsAsTyped;
  child->failingAction = [shell, asTyped](Command& self, const Words&) -> Status {
    const command::CompletionOptions& now = self.settings().completionOptions;
    // The noDescriptions option wins over the flag: once it is set, the flag is not even looked
    // up.
    bool descriptions = !now.noDescriptions;
    // Each shell has its own flag: one invocation runs one shell.
    if (descriptions && !now.noNoDescriptionsFlag) {
      const Result<bool> off = self.flagTable().getBool("no-descriptions");
      // Descriptions stay on unless the flag was read successfully as true, so a failed lookup
      // counts as the flag not being given.
      descriptions = !off.ok() || !off.value();
    }
    // Built whole first, then written in one piece.
    const std::string script = now.fastScripts
                                   ? fastScript(shell->name, self.root().name(), descriptions)
                               : asTyped && shell->asTyped != nullptr
                                   ? shell->asTyped(self.root().name(), descriptions, true)
                                   : shell->generate(self.root().name(), descriptions);
    return self.helpOutput().write(script);
  };
  // The flag exists only where it can have an effect. The action tests the same two options before
  // it reads the flag, so the two conditions have to change together.
  if (!options.noNoDescriptionsFlag && !options.noDescriptions) {
    child->flagTable().defineBool(nullptr, "no-descriptions", "", false,
                                  std::string(core::detail::text(Text::noDescriptionsUsage)));
  }
  return child;
}

}  // namespace

void addCompletionCommand(Command& root, const Words& args) {
  command::detail::ensureDefined(root);
  const command::CompletionOptions& options = root.settings().completionOptions;
  if (options.noCompletionCommand) return;
  const std::size_t count = root.children().size();
  // The child count stands for "not found". Any other answer means the program has a completion
  // command of its own, which is left in place.
  if (root.children().find("completion") != count) return;
  bool hasUserChild = false;
  for (std::size_t i = 0; i < count && !hasUserChild; ++i) {
    const std::string_view name = root.children().name(i);
    // The request command and help do not count as the program's own children. This runs before
    // completion is attached, so that one is not counted either.
    hasUserChild = name != kRequestCommand && name != "help";
  }
  const std::string program(root.name());
  Command& completion = command::detail::adoptForInvocation(
      root, std::make_unique<Command>("completion",
                                      std::string(core::detail::text(Text::completionShort)),
                                      programText(Text::completionLong, kCompletionLong, program)));
  completion.hidden = options.hiddenCompletionCommand;
  if (!root.settings().completionCommandGroupId.empty())
    completion.extras().groupId = root.settings().completionCommandGroupId;
  completion.argumentCheck = command::noArguments;
  completion.candidates = noFiles;
  command::addChild(root, completion);

  // A program without subcommands of its own shows the completion command only when the invocation
  // is about it. Resolving the words needs the command in the tree, so it is added first and taken
  // out again if unwanted.
  if (!hasUserChild) {
    const command::Resolution r = command::resolveCommand(root, args);
    // Two cases keep it: the words lead to completion itself, or they ask for candidates below it.
    // With the rest "completion", "ba" the second word is being completed, so it stays; with
    // "completion" alone that word is still being typed, and it goes.
    const bool keep = r.status.ok() && (r.command == &completion ||
                                        (r.command->name() == kRequestCommand &&
                                         r.rest.size() >= 2 && r.rest.front() == "completion"));
    if (!keep) {
      command::removeChild(root, {&completion});
      return;
    }
  }

  // The shells are entries until one is reached: an invocation that only
  // lists or passes by the completion command builds none of them. The
  // factory holds one pointer, which a std::function keeps without
  // allocating.
  const Command* owner = &completion;
  if (const std::string* own = core::detail::replaced(Text::completionShellShort)) {
    // The program's words: entries of their own, alive as long as the
    // factory that holds them.
    struct Owned {
      std::vector<std::string> texts;
      std::vector<command::ChildEntry> entries;
    };
    // std::function needs a copyable callable. With a shared pointer, copies of the factory share
    // one Owned, and capturing it keeps the texts and entries alive although the factory never
    // reads them.
    auto owned = std::make_shared<Owned>();
    for (const command::ChildEntry& entry : shellEntries(options))
      owned->texts.push_back(core::detail::fill(*own, {{"shell", entry.name()}}));
    // A second loop on purpose: the texts are complete before the first entry is built from one,
    // so no later push_back can move a string already used.
    for (std::size_t i = 0; i < owned->texts.size(); ++i)
      owned->entries.emplace_back(shellEntries(options)[i].useLine(), owned->texts[i]);
    command::addChildTable(
        completion, owned->entries,
        [owner, owned](const command::ChildEntry& entry) { return shellCommand(*owner, entry); });
    return;
  }
  // These entries lie in static storage, so the factory needs only the owner, which must outlive
  // it.
  command::addChildTable(
      completion, shellEntries(options),
      [owner](const command::ChildEntry& entry) { return shellCommand(*owner, entry); });
}

namespace {

// Looks at every word and not just the first, so a match behind flags counts, and so does an
// argument that happens to be spelt like either request command.
bool namesRequestCommand(const Words& args) {
  for (const std::string& word : args) {
    if (word == kRequestCommand || word == kRequestCommandNoDescriptions) return true;
  }
  return false;
}

}  // namespace

command::BuiltIns builtIns() {
  return {attachRequestCommand, addCompletionCommand, namesRequestCommand};
}

}  // namespace argot::completion
