// The settings of a whole tree: read on its root only, so held by the root
// only (a Root, or the builder's Tree), where no other command can carry
// them. All off by default.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <argot/core/catalogue.hpp>
#include <argot/core/completer.hpp>
#include <argot/flags/grammar.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

class Command;
class ValueSource;
/// The words of an invocation, as the command line gives them.
using Words = std::vector<std::string>;

/// Options of the built-in completion support; all off by default.
struct CompletionOptions {
  /// No `completion` command is added to the tree.
  bool noCompletionCommand = false;
  /// The scripts' commands get no --no-descriptions flag.
  bool noNoDescriptionsFlag = false;
  /// Candidates are offered without their descriptions.
  bool noDescriptions = false;
  /// The `completion` command is there but hidden from help and completion.
  bool hiddenCompletionCommand = false;
  /// The directive of a command that completes nothing of its own; unset: the usual one.
  std::optional<CompletionDirective> defaultDirective{};
  /// Adds `completion nushell`: a script that registers the program's completer.
  bool nushell = false;
  /// Adds `completion elvish`: a module that registers the program's completer.
  bool elvish = false;
  /// The bash and PowerShell scripts match a value as typed (bash's quoting
  /// writes "a\\,b" for "a,b") and insert a list flag's items as one word:
  /// "--exclude docs,t" TAB gives "docs,tests". On for trees built with
  /// argot::Tree.
  bool listsAsTyped = false;
  /// The `completion` scripts are the fast ones: the program answers each
  /// shell in the form it consumes (filtered, quoted, aligned), so a TAB
  /// costs the shell a fixed amount of work however many candidates there are.
  bool fastScripts = false;
};

/// An alias of the program's own: a first command word that stands for
/// several words ("ci" for {"install", "-j", "8"}).
struct RunTimeAlias {
  /// The word that stands for the others.
  std::string name;
  /// The words it stands for.
  Words words;
};

/// What the root adds to its commands at run time.
struct RunTimeCommands {
  /// A first command word that names no command of the root runs the
  /// program PREFIX-WORD found on the search path (on Windows PREFIX-WORD.exe
  /// by PATH and PATHEXT) with every word after it, untouched, and ends with
  /// its exit status. Help lists such programs under "External Commands:",
  /// completion offers them and, after them, asks the program itself.
  bool external = false;
  /// PREFIX; empty: the root's name.
  std::string prefix{};
  /// The aliases, asked (once an invocation) when the first command word
  /// names no command, and when help or completion lists the root's
  /// commands. An alias whose words begin with another alias expands again;
  /// a loop is an error. An alias named as a command of the root is not
  /// used: the command wins.
  std::function<std::vector<RunTimeAlias>(Command& root)> aliases{};
  /// How long completion waits for an external command's answer: a program
  /// still running then is ended, nothing is offered and the line stays as
  /// it is. Zero: no limit.
  std::chrono::milliseconds completionTimeLimit{2000};
  /// The line beside an external command in help and completion, given its
  /// word and its path. Unset: "external command"; an empty line: its name
  /// alone. It should read what it needs (a file of the program's own, a
  /// table) and run nothing: it is asked on every TAB that lists commands.
  std::function<std::string(std::string_view word, const std::string& path)> describe{};
};

/// A section a program adds to help: shown as its title, then its text as
/// written, where a template names it.
struct HelpSection {
  std::string name;   ///< what the template's order names it by
  std::string title;  ///< its heading, as written ("Environment:")
  std::string text;   ///< its lines, as written
};

/// The layout of one command's help, and of its descendants' that have none
/// of their own. The pieces (help.hpp's helpPiece names) are joined by one
/// blank line; a piece with nothing to show is left out.
struct HelpTemplate {
  /// The command it lays out, by its path below the root: "" the root,
  /// "repo add" that child of repo.
  std::string command{};
  /// The pieces and sections by name, in the order shown; a piece the list
  /// does not name is not shown. Empty: the built-in order, the sections
  /// before the footer.
  std::vector<std::string> order{};
  /// The program's own sections.
  std::vector<HelpSection> sections{};
  /// Whether the descendants without a template of their own follow it;
  /// false: the command's help alone.
  bool inherited = true;
};

/// What a program says once for its whole tree. An aggregate: the builder
/// takes it with designated initialisers,
///   argot::Tree tree{"larder", "A package manager", {.version = "1.2.0", .flagSuggestions = true},
///                    defineRoot};
/// and a Root in the record style holds one (Root::settings()).
struct Settings {
  /// Non-empty: the root gets --version (and versionShorthand, when given),
  /// which writes versionTemplate to standard output.
  std::string version{};
  /// The version flag's shorthand, one character; taken only while no flag
  /// of the root has it.
  std::string versionShorthand{};
  /// "{name}" and "{version}" are replaced; empty means "{name} version {version}\n".
  std::string versionTemplate{};
  /// An unknown flag's error adds "Did you mean" with the nearest flags.
  bool flagSuggestions = false;
  /// A command with children and no action reports an unknown word as an
  /// unknown command, with suggestions, at every level (the root always does).
  bool unknownCommandErrors = false;
  /// Where mistakes are reported where they are (reportsMistakesWhereTheyAre),
  /// a word given to a command with children and an action that declares no
  /// argument is an unknown command, with suggestions, not a word for the
  /// action (which a declared argument or a default subcommand takes). On
  /// for trees built with argot::Tree.
  bool childWordsOnly = false;
  /// A command word may be any prefix of a child's name or alias that no
  /// other visible child shares ("inst" is "install"); a prefix of several
  /// is an error listing them. An exact name always wins.
  bool commandPrefixes = false;
  /// The exit status of every usage error (an unknown command or flag, a
  /// bad value, missing or surplus arguments, a required flag or a group
  /// violated, a bad environment or configuration-file value): 2, say, or
  /// 129. Unset, usage errors end with 1 as every other failure, and the
  /// manual page has no EXIT STATUS section.
  std::optional<int> usageErrorStatus{};
  /// Mistakes are reported where they are; flagSuggestions and
  /// unknownCommandErrors turn this on as well (reportsMistakesWhereTheyAre()).
  /// An unknown flag before the command words is an unknown flag of the
  /// command it stood at, and the built-in help and version flags are
  /// known there; an unknown help topic or shell is an error; "-5", "-1.5"
  /// and "-1s" are arguments where no shorthand is a digit; odd flag words
  /// are quoted; completion offers no argument past the count a command
  /// accepts, and after a comma in a list flag's value offers the items not
  /// given yet.
  bool preciseErrors = false;
  /// Where the stream is a terminal, help, usage and error texts are
  /// wrapped to its width (COLUMNS where set), from 40 columns up.
  bool wrapToTerminal = false;
  /// Where the stream is a terminal, headings, flag and command names and
  /// "Error:" are coloured; NO_COLOR turns it off, CLICOLOR_FORCE on.
  bool color = false;
  /// Non-empty: the long name of the program's own flag (auto, always or
  /// never) that decides color when given; auto is as if not given.
  std::string colorFlag{};
  /// The id of the group the built-in help command is listed under (empty: none).
  std::string helpCommandGroupId{};
  /// The id of the group the built-in completion command is listed under (empty: none).
  std::string completionCommandGroupId{};
  /// The switches of the built-in completion support.
  CompletionOptions completionOptions{};
  /// Flag values beneath the environment (a configuration file), asked for
  /// every flag neither the command line nor the environment gave. None by
  /// default.
  std::shared_ptr<ValueSource> valueSource{};
  /// The flag grammar beyond the default one (negation, prefixes, response
  /// files); all off by default. See flags::Grammar.
  flags::Grammar grammar{};
  /// Short and long help: -h shows the short form (the short description,
  /// each flag's usage), --help, "help CMD" and the manual page the long
  /// one (the long description, each flag's long description). Off: every
  /// help is the long form.
  bool shortAndLongHelp = false;
  /// The layouts of help, by command (HelpTemplate::command); none: the
  /// built-in layout everywhere.
  std::vector<HelpTemplate> helpTemplates{};
  /// External commands and the program's own aliases, found at run time
  /// (external.hpp); none by default.
  RunTimeCommands runTimeCommands{};
  /// The framework's texts in the program's words (core/catalogue.hpp):
  /// errors, help, prompts, the pages' headings. Null: the built-in
  /// English. A text the catalogue refused is a definition error.
  std::shared_ptr<const core::Catalogue> catalogue{};

  /// wrapToTerminal and color both: help for people reading it on a terminal.
  void helpForPeople() {
    wrapToTerminal = true;
    color = true;
  }
};

}  // namespace argot::command

#pragma GCC visibility pop
