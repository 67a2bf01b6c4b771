// Every text by which a command describes itself, the help flag and the
// built-in help command. The render functions return text and print nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/command/resolution.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

/// Declares the help flag (help, h, "help for <name>", built-in mark) on the
/// command's flag table unless its merged flags already have a "help" flag.
/// On a root with a version, adds the version flag too (addVersionFlag).
void addHelpFlag(Command& command);

/// Declares the built-in version flag on the root's flag table ("version",
/// the root's versionShorthand when it is one character that no flag has,
/// "version for <name>", built-in mark) unless a "version" flag exists.
/// Like the help flag, it is added per invocation.
void addVersionFlag(Command& root);

/// Whether the built-in version flag was given as true on this root.
bool versionRequested(Command& command);

/// How a text is laid out for the stream it goes to. The default is the
/// plain text, the same bytes wherever it is written.
struct TextStyle {
  std::size_t width = 0;  ///< wrap to this many columns; 0: no wrapping
  bool color = false;     ///< set headings, names and "Error:" apart by escapes
};

/// How much a command's help says: the long form (the description, each
/// flag's long description), or the short form -h gives where the root has
/// short and long help (the short description, each flag's usage).
enum class HelpLength { Long, Short };

/// The names of the pieces of a command's help, in the built-in order. A
/// flag heading's own section is the piece named by the heading
/// ("Network Flags:"), after "flags".
namespace helpPiece {
inline constexpr std::string_view kDescription = "description";  ///< the text at the top
inline constexpr std::string_view kUsage = "usage";              ///< "Usage:" and its lines
inline constexpr std::string_view kAliases = "aliases";          ///< "Aliases:", the other names
inline constexpr std::string_view kExamples = "examples";        ///< "Examples:"
inline constexpr std::string_view kCommands = "commands";        ///< every group of children
inline constexpr std::string_view kCommandAliases = "command-aliases";      ///< run-time aliases
inline constexpr std::string_view kExternalCommands = "external-commands";  ///< programs on PATH
inline constexpr std::string_view kArguments = "arguments";                 ///< "Arguments:"
inline constexpr std::string_view kFlags = "flags";               ///< the flags under no heading
inline constexpr std::string_view kGlobalFlags = "global-flags";  ///< the inherited flags
inline constexpr std::string_view kTopics = "topics";             ///< "Additional help topics:"
inline constexpr std::string_view kFooter = "footer";  ///< "Use ... for more information ..."
}  // namespace helpPiece

/// One piece of a command's help as rendered: its name and its text, from
/// its heading to its last line, without the blank lines around it.
struct HelpPiece {
  std::string name;  ///< one of helpPiece's names, or a flag heading
  std::string text;  ///< as rendered, without the blank lines around it
};

/// The style for a text the command writes to the stream: plain unless the
/// root asks for wrapping (wrapToTerminal) or colour (colour, colourFlag),
/// and then as the stream, the terminal and the environment say.
TextStyle textStyleFor(Command& command, platform::StandardStream stream);

/// "kelvane-cli log [flags]": the parent's path, the use line and, when the
/// command has visible flags, " [flags]".
std::string usageLine(Command& command);
/// A usage line for each visible mode flag (CommandExtras::argumentModes),
/// after usageLine(): the flag, then as many argument names as it takes,
/// the use line's own from the first (brackets and dots left out, the last
/// repeated where it names fewer, "ARG" where it names none):
///   "config [NAME] [VALUE]", --get (1)  -> "app config --get NAME [flags]"
///   the same, --list (0)                -> "app config --list [flags]"
std::vector<std::string> modeUsageLines(Command& command);
/// One aligned line per visible flag, in listing order.
std::string flagUsages(const flags::FlagTable& table);
/// The same, with what the root's value source adds to each flag of the
/// command (" (config install.jobs)"); a null command adds nothing.
std::string flagUsages(const flags::FlagTable& table, Command* command);
/// The usage text, ending with one line break.
std::string renderUsage(Command& command);
std::string renderUsage(Command& command, const TextStyle& style);
/// The description, an empty line and the usage text.
std::string renderHelp(Command& command);
std::string renderHelp(Command& command, const TextStyle& style);
/// The help in the given length, laid out by the command's template where
/// it or an ancestor has one.
std::string renderHelp(Command& command, const TextStyle& style, HelpLength length);
/// Each piece of the command's help as the built-in layout renders it, in
/// its order: for a program that writes its own layout.
std::vector<HelpPiece> helpPieces(Command& command, const TextStyle& style = {},
                                  HelpLength length = HelpLength::Long);
/// "Error: message\n", wrapped and coloured as the style says.
std::string renderErrorLine(std::string_view message, const TextStyle& style);
/// Writes renderHelp() to the command's help output in the style for it,
/// ignoring failures.
void writeHelp(Command& command, HelpLength length = HelpLength::Long);
/// The same, returning the write's status.
Status writeHelpStatus(Command& command, HelpLength length = HelpLength::Long);
/// Records, as a definition fault, the first child naming a group the
/// command does not define, and gives the error a run ends with for the
/// tree's first fault (see Command::addDefinitionFault); success when
/// every child's group is defined.
Status reportCommandGroupErrors(Command& command);

/// The root's help command, built the first time it is needed.
Command& helpCommandOf(Command& root);
/// Calls each(name, shortDescription) for each child of the parent, in name
/// order, that is available (or is the root's help command) and whose name
/// begins with the prefix. Returns whether any child is listable at all,
/// prefix or not. The one walk behind every listing of children as
/// candidates.
template <class Each>
bool forEachListedChild(Command& parent, std::string_view prefix, Each&& each) {
  detail::sortChildren(parent);
  const std::size_t count = parent.children().size();
  const Command* help = detail::Invocations::helpCommand(parent);
  // Past the first listable child, a child whose name does not match needs
  // no look at its availability (which may build a pending entry).
  bool listable = false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view name = parent.children().name(i);
    // Spelt out: the loop of a parent with thousands of children, in a
    // build for size that would not inline starts_with.
    const bool matches =
        name.size() >= prefix.size() &&
        std::char_traits<char>::compare(name.data(), prefix.data(), prefix.size()) == 0;
    if (listable && !matches) continue;
    const Command* built = parent.children().built(i);
    const bool isHelp = built != nullptr && built == help;
    if (!parent.children().isAvailable(i) && !isHelp) continue;
    if (built != nullptr && deprecationHides(*built)) continue;
    listable = true;
    if (matches) each(name, parent.children().shortDescription(i));
  }
  return listable;
}
/// Appends "name<TAB>short description" for each child forEachListedChild
/// visits; returns what it returns.
bool appendChildCandidates(Command& parent, std::string_view prefix,
                           std::vector<std::string>& candidates);
/// Candidates after "help": the listed children of the command named by args.
Completions helpCompletion(Command& help, const Words& args, std::string_view toComplete);

}  // namespace argot::command

#pragma GCC visibility pop
