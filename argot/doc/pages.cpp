/*
 * Renders the commands of a tree as roff manual pages or Markdown pages. The two writers at the
 * end collect the documented commands, render each one and hand its file name and text to a
 * PageSink, stopping at the first failure. Both renderers open the catalogue scope, define the
 * command and add the help flag before they read its flags. File names and cross references both
 * come from pageName, so a change there moves them together. Text is kept raw until it is placed
 * in a roff page, where it is escaped once.
 */
#include <argot/doc/pages.hpp>

#include <algorithm>
#include <optional>
#include <string>

#include <argot/command/detail/invocations.hpp>
#include <argot/command/detail/rules.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/help.hpp>
#include <argot/command/resolution.hpp>
#include <argot/command/value_source.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/detail/texts.hpp>
#include <argot/core/text.hpp>
#include <argot/flags/flag_table.hpp>

namespace argot::doc {

using command::Command;

namespace {

using core::detail::Text;

/// A section of a manual page: ".SH NAME\n", the heading in the tree's words.
std::string heading(Text key) {
  return ".SH " + detail::roffEscape(core::detail::text(key), true) + "\n";
}

/// A section of a Markdown page: "## Synopsis\n\n".
std::string section(Text key) { return "## " + std::string(core::detail::text(key)) + "\n\n"; }

}  // namespace

namespace {

/// Whether a child has pages: available, and not a command that the last
/// invocation added and left attached (the built-in help, request and
/// completion commands stay until the next one starts): between runs a tree
/// is documented as it was defined. While a run writes pages, they count.
bool documented(const Command& child) {
  if (!command::detail::isAvailable(child) || command::deprecationHides(child)) return false;
  return command::detail::inInvocation(child) ||
         !command::detail::Invocations::adoptedByInvocation(child);
}

// Lists a command before its children, depth first, with siblings in the order of sortedChildren.
// The starting command is taken without the documented() test, and a child that fails it drops out
// with its whole subtree.
void collect(Command& command, std::vector<Command*>& out) {
  out.push_back(&command);
  for (Command* child : command::detail::sortedChildren(command)) {
    if (documented(*child)) collect(*child, out);
  }
}

// Uses the same test and order as collect, so a page refers only to children that collect would
// also visit.
std::vector<Command*> availableChildren(Command& command) {
  std::vector<Command*> children;
  for (Command* child : command::detail::sortedChildren(command)) {
    if (documented(*child)) children.push_back(child);
  }
  return children;
}

// Returns a reference into the command, so the result is good only while the command and its texts
// stay as they are.
const std::string& description(const Command& command) {
  return command.longDescription.empty() ? command.shortDescription : command.longDescription;
}

/// The word after "--name": the value's type, with its optional default.
std::string valueWord(const flags::Flag& flag) {
  if (flag.takesSeveral()) return flag.valueNamesText();
  const std::string_view type = core::messages::typeName(flag.value->helpTypeName());
  if (type.empty()) return {};
  std::string word(type);
  // With type "int" and noValueText "5" the word is int[="5"]. It is not escaped here;
  // appendRoffFlags does that.
  if (!flag.noValueText.empty()) word += "[=\"" + flag.noValueText + "\"]";
  return word;
}

/// The flag's help text with its default, environment variable and
/// required mark, as the help lists it.
std::string flagText(Command& command, const flags::Flag& flag) {
  // The page always carries the long description.
  const std::vector<std::string>* long_ = flag.annotation(flags::kLongUsageAnnotation);
  std::string text = long_ != nullptr ? long_->front() : flag.usage;
  // The default of a secret flag is kept off the page.
  if (!flag.secret && flag.value->showsDefault(flag.defaultText)) {
    text += core::messages::flagDefaultNote(flag.defaultText);
  }
  if (!flag.envVar.empty()) text += core::messages::flagEnvNote(flag.envVar);
  if (command::ValueSource* source = command.settings().valueSource.get()) {
    text += source->helpNote(command, flag);
  }
  if (flag.required) text += core::messages::flagRequiredNote();
  text += command::relationNotes(command, flag);
  if (command::standsBeforeCommand(flag)) text += core::messages::flagBeforeCommandNote();
  return text;
}

// Decides whether a section gets its heading. It uses the same leftOut() test as appendRoffFlags,
// so a heading is not left without entries.
bool hasVisible(const flags::FlagTable& table) {
  for (const flags::Flag* flag : table.listing()) {
    if (!flag->leftOut()) return true;
  }
  return false;
}

/// Appends escaped text as text lines of at most 80 bytes where it has
/// blanks to break at: roff fills them into one paragraph all the same.
void appendTextLines(std::string& out, std::string_view escaped) {
  constexpr std::size_t kWidth = 80;
  while (escaped.size() > kWidth) {
    // Searches back from index 80, so a line cut here holds at most 80 bytes. A blank at index 0
    // would give an empty line, so then, as when there is none, the next blank further on is taken
    // and the line runs longer.
    std::size_t cut = escaped.rfind(' ', kWidth);
    if (cut == std::string_view::npos || cut == 0) cut = escaped.find(' ', kWidth);
    if (cut == std::string_view::npos) break;
    out.append(escaped.substr(0, cut));
    out += '\n';
    // The blank at the cut is dropped because the newline replaces it; filling turns the newline
    // into a space again.
    escaped.remove_prefix(cut + 1);
    // roff reads a line that starts with a dot or an apostrophe as a request. roffEscape guards
    // only the start of the whole text, so each line begun by a cut needs its own zero-width \&.
    if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\'')) out += "\\&";
  }
  out.append(escaped);
  out += '\n';
}

/// Prose as roff: each line a text line, an empty line a new paragraph.
void appendRoffProse(std::string& out, std::string_view text) {
  text = core::trimRightSpace(text);
  bool paragraph = false;
  std::size_t start = 0;
  // The last line sets start to size + 1, which ends the loop. Empty text makes one pass and
  // writes nothing.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty()) {
      paragraph = true;
    } else {
      // Written only once a line with text follows, so several empty lines in a row give a single
      // .PP.
      if (paragraph) out += ".PP\n";
      paragraph = false;
      // A leading blank would start a new output line in roff.
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      // Escaping before cutting is fine, as the escapes hold no blank and so cannot be split.
      appendTextLines(out, detail::roffEscape(line, false));
    }
    start = end + 1;
  }
}

void appendRoffFlags(std::string& out, Command& command, const flags::FlagTable& table) {
  for (const flags::Flag* flag : table.listing()) {
    if (flag->leftOut()) continue;
    // .TP takes the next line as its tag, so the label has to follow at once and stay on one line;
    // the prose after it becomes the indented body.
    out += ".TP\n";
    std::string label;
    // Three shapes come out: "-v" for a flag with only a shorthand, "-v, --verbose" when both are
    // shown, and "--verbose" otherwise.
    if (flag->shortOnly) {
      label += "\\fB\\-" + detail::roffEscape(flag->shorthand, true) + "\\fR";
    } else if (flag->shorthandShown()) {
      label += "\\fB\\-" + detail::roffEscape(flag->shorthand, true) + "\\fR, ";
    }
    const bool negated = flags::FlagTable::negates(*flag, command::grammarOf(command));
    if (!flag->shortOnly) {
      // A flag that can be negated reads --[no-]name, so one entry covers both spellings.
      label += "\\fB\\-\\-" + std::string(negated ? "[no\\-]" : "") +
               detail::roffEscape(flag->name, true) + "\\fR";
    }
    const std::string value = valueWord(*flag);
    if (!value.empty()) label += " \\fI" + detail::roffEscape(value, true) + "\\fR";
    out += label + "\n";
    appendRoffProse(out, flagText(command, *flag));
  }
}

/// The example text as a block of its own lines, unfilled.
void appendRoffExample(std::string& out, std::string_view example) {
  // .EX to .EE keeps the line breaks, so lines are neither filled nor cut and do not pass through
  // appendTextLines.
  out += heading(Text::manExamples) + ".EX\n";
  for (;;) {
    const std::size_t end = example.find('\n');
    const std::string_view line = core::trimRightSpace(example.substr(0, end));
    const std::string escaped = detail::roffEscape(line, true);
    // An empty line in the block would be a paragraph break to some readers.
    if (escaped.empty()) out += "\\&";
    out += escaped + "\n";
    if (end == std::string_view::npos) break;
    example.remove_prefix(end + 1);
  }
  out += ".EE\n";
}

// Only ASCII letters change. Bytes of longer UTF-8 characters are 0x80 or above and pass through
// whole.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

/// A title-line argument: quoted, as it may hold blanks.
/// The text with its first letter upper-case (ASCII), as a sentence begins.
std::string upperFirst(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// Makes one roff macro argument. A plain quote would end it early and a backslash would start an
// escape, so they become \(dq and \e: a"b\c turns into "a\(dqb\ec".
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') {
      out += "\\(dq";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Where there are children to run but the usage line does not say so, the whole line is replaced:
// "tool [flags]" becomes "tool [command]", without the flags part.
std::string synopsis(Command& command) {
  std::string line = command::usageLine(command);
  if (command::detail::hasAvailableChild(command) && line.find("[command]") == std::string::npos) {
    line = command.commandPath() + " [command]";
  }
  return line;
}

}  // namespace

namespace detail {

// A leading dot or apostrophe gets \& so that it is not read as a request, and a backslash becomes
// \e. With hyphens set, "-" becomes \-, which suits names and options to be typed; prose leaves it
// plain. Thus ".x-y" gives \&.x\-y. Only the first character of the text is guarded, so text of
// several lines must be split before the call.
std::string roffEscape(std::string_view text, bool hyphens) {
  std::string out;
  out.reserve(text.size() + 8);
  if (!text.empty() && (text.front() == '.' || text.front() == '\'')) out += "\\&";
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && hyphens) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace detail

std::vector<Command*> documentedCommands(Command& root) {
  std::vector<Command*> out;
  collect(root, out);
  return out;
}

// The path "tool run" gives "tool-run". The result has no extension; the writers add the section
// or ".md".
std::string pageName(const Command& command) {
  std::string name = command.commandPath();
  std::replace(name.begin(), name.end(), ' ', '-');
  return name;
}

// Builds the page in a fixed order of sections. Name, synopsis and description are present on each
// page; the later ones appear only when they have content.
std::string manPage(Command& command, const ManOptions& options) {
  // Kept in a named variable so that the scope lasts until the page is complete; a temporary would
  // end on this line.
  const core::detail::CatalogueScope catalogue(command.settings().catalogue.get());
  // These two calls change the command and come before the flag tables are gathered, so what they
  // add can reach the page.
  command::detail::ensureDefined(command);
  command::addHelpFlag(command);
  const std::string name = pageName(command);
  std::string out;
  // The section is written as given, while date, source and manual are quoted because they may
  // hold blanks or be empty; quotes keep an empty one in its place among the arguments.
  out += ".TH " + detail::roffEscape(upper(name), true) + " " + options.section + " " +
         quoted(options.date) + " " + quoted(options.source) + " " + quoted(options.manual) + "\n";
  out += heading(Text::manName);
  // The form "name \- summary" on this section's text is what manual indexers such as whatis read.
  appendTextLines(out,
                  detail::roffEscape(name, true) + " \\- " +
                      detail::roffEscape(core::trimRightSpace(command.shortDescription), false));

  out += heading(Text::manSynopsis);
  out += ".B " + detail::roffEscape(synopsis(command), true) + "\n";
  // A line of its own for each mode that sets the argument count.
  for (const std::string& line : command::modeUsageLines(command)) {
    // .br keeps each usage line from being filled onto the one before.
    out += ".br\n.B " + detail::roffEscape(line, true) + "\n";
  }

  out += heading(Text::manDescription);
  appendRoffProse(out, description(command));

  const flags::FlagTable local = command::localFlags(command);
  if (hasVisible(local)) {
    out += heading(Text::manOptions);
    appendRoffFlags(out, command, local);
  }
  const flags::FlagTable inherited = command::inheritedFlags(command);
  if (hasVisible(inherited)) {
    out += heading(Text::manInheritedOptions);
    appendRoffFlags(out, command, inherited);
  }

  // A tree that sets no usage error status gets no exit status section.
  if (const std::optional<int> usage = command.settings().usageErrorStatus) {
    out += heading(Text::manExitStatus);
    for (const core::messages::ExitStatusRow& row : core::messages::exitStatusRows(*usage)) {
      out += ".TP\n.B " + detail::roffEscape(std::to_string(row.status), true) + "\n";
      appendRoffProse(out, upperFirst(row.meaning) + ".");
    }
  }
  if (command::ValueSource* source = command.settings().valueSource.get()) {
    const std::string files = source->filesSection(command);
    // Added without escaping, so the value source has to supply finished roff, line ends included.
    if (!files.empty()) out += heading(Text::manFiles) + files;
  }
  // Trimming first means that an example of white space alone gives no section.
  if (const std::string_view example = core::trimRightSpace(command::extrasOf(command).example);
      !example.empty()) {
    appendRoffExample(out, example);
  }

  std::vector<std::string> related;
  // The parent comes first, then the children in sorted order.
  if (command.parent() != nullptr) related.push_back(pageName(*command.parent()));
  for (Command* child : availableChildren(command)) related.push_back(pageName(*child));
  if (!related.empty()) {
    out += heading(Text::manSeeAlso);
    for (std::size_t i = 0; i < related.size(); ++i) {
      // .BR alternates bold and roman and joins its arguments without blanks, so the name is bold
      // and "(1)" roman. The comma is a separate argument and follows directly: tool-run(1),.
      out += ".BR " + detail::roffEscape(related[i], true) + " (" + options.section + ")";
      out += i + 1 < related.size() ? " ,\n" : "\n";
    }
  }
  return out;
}

// Usage, description, example and flags go inside code fences, so they keep their layout and need
// no Markdown escaping. The example stands before the options here, whereas manPage puts it near
// the end.
std::string markdownPage(Command& command) {
  const core::detail::CatalogueScope catalogue(command.settings().catalogue.get());
  command::detail::ensureDefined(command);
  command::addHelpFlag(command);
  std::string out = "# " + command.commandPath() + "\n\n";
  out += std::string(core::trimRightSpace(command.shortDescription)) + "\n\n";
  out += section(Text::pageSynopsis) + "```\n" + synopsis(command) + "\n";
  for (const std::string& line : command::modeUsageLines(command)) out += line + "\n";
  out += "```\n\n";
  out += section(Text::pageDescription) + "```\n" +
         std::string(core::trimRightSpace(description(command))) + "\n```\n";
  if (const std::string_view example = core::trimRightSpace(command::extrasOf(command).example);
      !example.empty()) {
    out += "\n" + section(Text::pageExamples) + "```\n" + std::string(example) + "\n```\n";
  }
  const flags::FlagTable local = command::localFlags(command);
  if (hasVisible(local)) {
    // The flag list is the text of flagUsages, so it does not pass through valueWord and flagText
    // as the manual page's list does.
    out += "\n" + section(Text::pageOptions) + "```\n" +
           std::string(core::trimRightSpace(command::flagUsages(local, &command))) + "\n```\n";
  }
  const flags::FlagTable inherited = command::inheritedFlags(command);
  if (hasVisible(inherited)) {
    out += "\n" + section(Text::pageInheritedOptions) + "```\n" +
           std::string(core::trimRightSpace(command::flagUsages(inherited, &command))) + "\n```\n";
  }
  if (const std::optional<int> usage = command.settings().usageErrorStatus) {
    out += "\n" + section(Text::pageExitStatus);
    for (const core::messages::ExitStatusRow& row : core::messages::exitStatusRows(*usage)) {
      out += "* " + std::to_string(row.status) + ": " + row.meaning + "\n";
    }
  }
  // Holds commands instead of names, since each link needs the path, the page name and the short
  // description.
  std::vector<Command*> related;
  if (command.parent() != nullptr) related.push_back(command.parent());
  for (Command* child : availableChildren(command)) related.push_back(child);
  if (!related.empty()) {
    out += "\n" + section(Text::pageSeeAlso);
    for (Command* other : related) {
      // The link target has to equal the file name that writeMarkdownPages forms; for "tool run"
      // both are tool-run.md.
      out += "* [" + other->commandPath() + "](" + pageName(*other) + ".md) - " +
             std::string(core::trimRightSpace(other->shortDescription)) + "\n";
    }
  }
  return out;
}

// The list is complete before the first page is rendered. The first failed write is returned and
// later commands are skipped, while pages the sink has already taken are not withdrawn. With
// section "1", "tool run" goes to tool-run.1.
Status writeManPages(Command& root, const ManOptions& options, PageSink& sink) {
  for (Command* command : documentedCommands(root)) {
    Status status =
        sink.write(pageName(*command) + "." + options.section, manPage(*command, options));
    if (status.failed()) return status;
  }
  return Status::success();
}

// Stops at the first failure just as writeManPages does.
Status writeMarkdownPages(Command& root, PageSink& sink) {
  for (Command* command : documentedCommands(root)) {
    Status status = sink.write(pageName(*command) + ".md", markdownPage(*command));
    if (status.failed()) return status;
  }
  return Status::success();
}

}  // namespace argot::doc
