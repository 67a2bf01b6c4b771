#include <argot/command/help.hpp>

#include <algorithm>
#include <initializer_list>

#include <argot/command/detail/definition_faults.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/command/detail/rules.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/external.hpp>
#include <argot/command/resolution.hpp>
#include <argot/command/value_source.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/detail/texts.hpp>
#include <argot/core/text.hpp>

namespace argot::command {

namespace {

constexpr std::size_t kMinimumNamePadding = 11;
// Below this a terminal is too narrow to wrap to; above the other a
// column count is taken for a mistake.
constexpr std::size_t kMinimumColumns = 40;
constexpr std::size_t kMaximumColumns = 10000;
// Wrapped, a flag's description needs this many columns beside the left
// column; with fewer it goes on the lines below, indented so.
constexpr std::size_t kMinimumDescriptionRoom = 16;
constexpr std::size_t kDescriptionIndentBelow = 10;

using core::detail::Text;
// A heading or a fixed word of help, the program's catalogue's where it has one.
std::string_view word(Text key) { return core::detail::text(key); }

bool hasVisible(const flags::FlagTable& table) {
  const auto& defs = table.definitions();
  return std::any_of(defs.begin(), defs.end(), [](const auto& f) { return !f->leftOut(); });
}

}  // namespace

void addHelpFlag(Command& command) {
  flags::FlagTable& table = mergedFlags(command);
  if (table.lookup("help") == nullptr) {
    const std::string usage = core::messages::helpFlagUsage(command.name());
    // A program that took -h for itself keeps it; its help flag is long-only.
    const std::string shorthand = table.lookupShorthand("h") == nullptr ? "h" : "";
    const std::size_t before = table.size();
    table.defineBool(nullptr, "help", shorthand, false, usage);
    (void)table.annotate("help", std::string(flags::kBuiltInFlagAnnotation), {"true"});
    table.markAddedByInvocation(before);
  }
  if (command.parent() == nullptr && !command.settings().version.empty()) addVersionFlag(command);
}

void addVersionFlag(Command& root) {
  flags::FlagTable& table = mergedFlags(root);
  // A program's own "version" flag stays; it is then not the built-in one.
  if (table.lookup("version") != nullptr) return;
  const std::string& wanted = root.settings().versionShorthand;
  const std::string shorthand =
      wanted.size() == 1 && table.lookupShorthand(wanted) == nullptr ? wanted : "";
  const std::size_t before = table.size();
  table.defineBool(nullptr, "version", shorthand, false,
                   core::messages::versionFlagUsage(root.name()));
  (void)table.annotate("version", std::string(flags::kBuiltInFlagAnnotation), {"true"});
  table.markAddedByInvocation(before);
}

bool versionRequested(Command& command) {
  if (command.parent() != nullptr || command.settings().version.empty()) return false;
  const flags::Flag* flag = command.flagTable().lookup("version");
  return flag != nullptr && flag->changed && flag->value->text() == "true" &&
         flag->annotation(flags::kBuiltInFlagAnnotation) != nullptr;
}

std::string usageLine(Command& command) {
  detail::ensureDefined(command);
  std::string line = command.useLine;
  if (command.parent() != nullptr) line = command.parent()->commandPath() + " " + line;
  if (!extrasOf(command).noFlagsInUseLine) {
    const std::string_view flagsWord = word(Text::flagsPlaceholder);
    if (hasVisible(mergedFlags(command)) && line.find(flagsWord) == std::string::npos) {
      line.append(" ").append(flagsWord);
    }
  }
  return line;
}

namespace {

// The use line's argument names, as a mode's usage line shows them:
//   "config [NAME] [VALUE]" -> {NAME, VALUE}   "add FILE..." -> {FILE}
//   "run [flags] <job>"     -> {<job>}         "get"         -> {}
std::vector<std::string> useLineNames(std::string_view useLine) {
  std::vector<std::string> names;
  std::size_t at = useLine.find(' ');
  while (at != std::string_view::npos) {
    const std::size_t start = at + 1;
    at = useLine.find(' ', start);
    std::string_view word = useLine.substr(start, at == std::string_view::npos ? at : at - start);
    if (word == "[flags]" || word == "[options]") continue;
    while (!word.empty() && (word.front() == '[' || word.back() == ']' || word.ends_with("..."))) {
      if (word.front() == '[') word.remove_prefix(1);
      if (word.ends_with("...")) word.remove_suffix(3);
      if (!word.empty() && word.back() == ']') word.remove_suffix(1);
    }
    if (!word.empty()) names.emplace_back(word);
  }
  return names;
}

}  // namespace

std::vector<std::string> modeUsageLines(Command& command) {
  std::vector<std::string> lines;
  const std::vector<ArgumentMode>& modes = extrasOf(command).argumentModes;
  if (modes.empty()) return lines;
  const std::vector<std::string> names = useLineNames(command.useLine);
  const bool flagsPart = usageLine(command).ends_with(" [flags]");
  for (const ArgumentMode& mode : modes) {
    if (mode.flag == nullptr || mode.flag->leftOut()) continue;
    std::string line = command.commandPath() + " --" + mode.flag->name;
    for (std::size_t i = 0; i < mode.count; ++i) {
      line += " ";
      line += names.empty() ? std::string("ARG") : names[std::min(i, names.size() - 1)];
    }
    if (flagsPart) line += " [flags]";
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

// The escapes of colour: bold headings, cyan names, a bold red "Error:".
constexpr std::string_view kHeadingOn = "\x1b[1m";
constexpr std::string_view kNameOn = "\x1b[36m";
constexpr std::string_view kErrorOn = "\x1b[1;31m";
constexpr std::string_view kOff = "\x1b[0m";

/// The layout of one text: plain, wrapped, coloured. Widths are measured
/// on the plain text; escapes are added around what is already laid out.
class Painter {
 public:
  /// Where each named piece of a help text starts in it.
  using Marks = std::vector<std::pair<std::string, std::size_t>>;

  explicit Painter(const TextStyle& style, HelpLength length = HelpLength::Long,
                   Marks* marks = nullptr)
      : style_(style), long_(length == HelpLength::Long), marks_(marks) {}
  bool wraps() const { return style_.width != 0; }
  /// Whether flags show their long descriptions.
  bool longForm() const { return long_; }
  /// Records that the piece of that name starts here; nothing unless the
  /// pieces were asked for.
  void mark(const std::string& text, std::string_view name) const {
    if (marks_ != nullptr) marks_->emplace_back(std::string(name), text.size());
  }
  bool colors() const { return style_.color; }
  std::size_t width() const { return style_.width; }
  void paint(std::string& out, std::string_view text, std::string_view on) const {
    if (!style_.color || text.empty()) {
      out.append(text);
      return;
    }
    out.append(on).append(text).append(kOff);
  }
  /// Appends a section's break and title: "\n\nTitle".
  void section(std::string& out, std::string_view title) const {
    out += "\n\n";
    paint(out, title, kHeadingOn);
  }
  /// Appends a line of its own, wrapped under its first word.
  void line(std::string& out, std::string_view text) const {
    if (wraps()) {
      out += core::wrapText(text, style_.width, 0, 0);
    } else {
      out += text;
    }
  }
  /// The same for a line made of pieces: appended straight into the text
  /// when nothing wraps, so no temporary is built for it.
  void line(std::string& out, std::initializer_list<std::string_view> pieces) const {
    if (!wraps()) {
      for (std::string_view piece : pieces) out.append(piece);
      return;
    }
    std::string joined;
    for (std::string_view piece : pieces) joined.append(piece);
    line(out, joined);
  }

 private:
  TextStyle style_;
  bool long_;
  Marks* marks_;
};

// Rows line up three blanks after the longest left column:
//   "  -h, --help     help for kelvane-cli"
//   "  -t, --toggle   Help message for toggle"
//   "      --no-descriptions   disable completion descriptions"
// The type is the value's helpTypeName() (none for a bool or a counter),
// the default only where the value's showsDefault() says it tells
// something, then the environment variable and the required mark:
//   "  -j, --jobs uint     parallel jobs (default 4) (env LARDER_JOBS)"
//   "      --url string    repository address (required)"
//   "  -v, --verbose       more output"                  (a counter)
// Wrapped, a description continues under its first line:
//   "  -j, --jobs uint   parallel jobs for"
//   "                    downloads (default 4)"
// With a command, the root's value source adds where else the flag can come from.
std::string flagRows(const std::vector<const flags::Flag*>& flags, const Painter& painter,
                     Command* command) {
  ValueSource* source = command != nullptr ? command->settings().valueSource.get() : nullptr;
  struct Row {
    std::string left;     // plain: what the columns are measured on
    std::string painted;  // the same with the names coloured; empty without colour
    std::string description;
    std::size_t columns = 0;  // of left: its bytes, its display width when wrapping
  };
  std::vector<Row> rows;
  rows.reserve(flags.size());
  std::size_t longest = 0;
  const flags::Grammar* grammar = command != nullptr ? grammarOf(*command) : nullptr;
  // The form the program asks its users for: "/j, /jobs" where slashes hold.
  const bool slashes = grammar != nullptr && grammar->slashesHere() && grammar->slashesInHelp;
  const std::string_view longMark = slashes ? "/" : "--";
  const std::string_view shortMark = slashes ? "/" : "-";
  for (const flags::Flag* flag : flags) {
    Row row;
    const std::string_view negation =
        flags::FlagTable::negates(*flag, grammar) ? std::string_view("[no-]") : std::string_view();
    if (flag->shortOnly) {
      // "-b string": the letter is all the command line reads.
      row.left.append("  ").append(shortMark).append(flag->shorthand);
    } else if (flag->shorthandShown()) {
      row.left.append("  ").append(shortMark).append(flag->shorthand).append(", ");
    } else {
      row.left.append("      ");
    }
    if (!flag->shortOnly) row.left.append(longMark).append(negation).append(flag->name);
    if (painter.colors() && flag->shortOnly) {
      row.painted = row.left.substr(0, 2);
      painter.paint(row.painted, row.left.substr(2), kNameOn);
    } else if (painter.colors()) {
      // The same columns, the names between escapes.
      const std::size_t start = flag->shorthandShown() ? 2 : 6;
      row.painted = row.left.substr(0, start);
      if (flag->shorthandShown()) {
        painter.paint(row.painted, row.left.substr(2, shortMark.size() + flag->shorthand.size()),
                      kNameOn);
        row.painted += ", ";
      }
      painter.paint(row.painted,
                    std::string_view(row.left).substr(row.left.size() - longMark.size() -
                                                      negation.size() - flag->name.size()),
                    kNameOn);
    }
    const std::string_view type = core::messages::typeName(flag->value->helpTypeName());
    if (flag->takesSeveral()) {
      // "--point X Y": the values by name, not by type.
      const std::string tail = " " + flag->valueNamesText();
      row.left += tail;
      if (painter.colors()) row.painted += tail;
    } else if (!type.empty()) {
      std::string tail = " ";
      tail.append(type);
      if (!flag->noValueText.empty()) tail.append("[=\"").append(flag->noValueText).append("\"]");
      row.left += tail;
      if (painter.colors()) row.painted += tail;
    }
    // Room for the usual notes at once: the text grows by a few pieces.
    row.description.reserve(flag->usage.size() + 48);
    row.description.assign(flag->usage);
    if (painter.longForm()) {
      if (const std::vector<std::string>* text = flag->annotation(flags::kLongUsageAnnotation)) {
        row.description = text->front();
      }
    }
    if (!flag->secret && flag->value->showsDefault(flag->defaultText)) {
      row.description += core::messages::flagDefaultNote(flag->defaultText);
    }
    if (!flag->envVar.empty()) row.description += core::messages::flagEnvNote(flag->envVar);
    if (source != nullptr) row.description += source->helpNote(*command, *flag);
    if (flag->required) row.description += core::messages::flagRequiredNote();
    if (command != nullptr) row.description += relationNotes(*command, *flag);
    if (standsBeforeCommand(*flag)) row.description += core::messages::flagBeforeCommandNote();
    row.columns = painter.wraps() ? core::displayWidth(row.left) : row.left.size();
    longest = std::max(longest, row.columns);
    rows.push_back(std::move(row));
  }
  std::size_t size = 0;
  for (const Row& row : rows) {
    size += longest + 4 + row.painted.size() + row.description.size();
  }
  std::string out;
  out.reserve(size);
  const std::size_t column = longest + 3;
  std::string continuation(column + 1, ' ');
  continuation[0] = '\n';
  // Too little room right of the left column: each description goes under
  // its flag instead, rather than a word or two a line.
  const bool below = painter.wraps() && column + kMinimumDescriptionRoom > painter.width();
  for (const Row& row : rows) {
    out += painter.colors() ? row.painted : row.left;
    if (below) {
      if (row.description.empty()) {
        out += '\n';
        continue;
      }
      out += '\n';
      out.append(kDescriptionIndentBelow, ' ');
      out += core::wrapText(row.description, painter.width(), kDescriptionIndentBelow,
                            kDescriptionIndentBelow);
    } else if (painter.wraps()) {
      out.append(longest - row.columns + 3, ' ');
      out += core::wrapText(row.description, painter.width(), column, column);
    } else {
      out.append(longest - row.columns + 3, ' ');
      // A line at a time: the continuation lines start under the first.
      std::string_view rest = row.description;
      for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
           end = rest.find('\n')) {
        out.append(rest.substr(0, end)).append(continuation);
        rest.remove_prefix(end + 1);
      }
      out.append(rest);
    }
    out += '\n';
  }
  return out;
}

/// The flags help shows of a list in the order of definition: sorted by
/// long name, as a table lists them, without those left out.
std::vector<const flags::Flag*> shownFlags(std::vector<const flags::Flag*> flags) {
  std::erase_if(flags, [](const flags::Flag* flag) { return flag->leftOut(); });
  std::sort(flags.begin(), flags.end(),
            [](const flags::Flag* a, const flags::Flag* b) { return a->name < b->name; });
  return flags;
}

std::vector<const flags::Flag*> shownFlags(const flags::FlagTable& table) {
  std::vector<const flags::Flag*> shown;
  const auto& listing = table.listing();
  shown.reserve(listing.size());
  for (const flags::Flag* flag : listing) {
    if (!flag->leftOut()) shown.push_back(flag);
  }
  return shown;
}

/// A flag section: "\n\nTitle:\n" and its rows, or nothing without rows.
void appendFlagSection(std::string& text, std::string_view piece, std::string_view title,
                       const std::vector<const flags::Flag*>& flags, const Painter& painter,
                       Command* command) {
  painter.mark(text, piece);
  if (flags.empty()) return;
  painter.section(text, title);
  text += '\n';
  text += core::trimRightSpace(flagRows(flags, painter, command));
}

/// A command's own flags: those under no heading as "Flags:", then one
/// section a heading, in the order the headings were first named.
void appendLocalFlags(std::string& text, const std::vector<const flags::Flag*>& local,
                      const Painter& painter, Command* command) {
  const std::vector<const flags::Flag*> shown = shownFlags(local);
  std::vector<std::string_view> headings;
  for (const flags::Flag* flag : local) {
    if (flag->heading.empty() || flag->leftOut()) continue;
    if (std::find(headings.begin(), headings.end(), flag->heading) == headings.end()) {
      headings.push_back(flag->heading);
    }
  }
  if (headings.empty()) {
    appendFlagSection(text, helpPiece::kFlags, word(Text::flagsHeading), shown, painter, command);
    return;
  }
  auto under = [&](std::string_view heading) {
    std::vector<const flags::Flag*> flags;
    for (const flags::Flag* flag : shown) {
      if (flag->heading == heading) flags.push_back(flag);
    }
    return flags;
  };
  appendFlagSection(text, helpPiece::kFlags, word(Text::flagsHeading), under(""), painter, command);
  for (std::string_view heading : headings)
    appendFlagSection(text, heading, heading, under(heading), painter, command);
}

/// One row of a list of commands: "  name   description".
void appendCommandRow(std::string& text, std::string_view name, std::size_t padding,
                      std::string_view description, const Painter& painter) {
  text += "\n  ";
  painter.paint(text, name, kNameOn);
  // The padding is in bytes, as the plain text has always been; wrapping
  // measures the columns the name takes.
  const std::size_t columns = painter.wraps() ? core::displayWidth(name) : name.size();
  if (columns < padding) text.append(padding - columns, ' ');
  text += ' ';
  if (painter.wraps()) {
    const std::size_t start = std::max(columns, padding) + 3;
    text += core::wrapText(description, painter.width(), start, start);
  } else {
    text += description;
  }
}

/// The children that help lists, by index: available (or the help
/// command), and not left out as deprecated.
std::vector<std::size_t> listedChildren(Command& command) {
  std::vector<std::size_t> listed;
  detail::sortChildren(command);
  listed.reserve(command.children().size());
  for (std::size_t i = 0; i < command.children().size(); ++i) {
    const std::string_view name = command.children().name(i);
    if (!command.children().isAvailable(i) && name != "help") continue;
    const Command* built = command.children().built(i);
    if (built != nullptr && deprecationHides(*built)) continue;
    listed.push_back(i);
  }
  return listed;
}

void appendCommands(std::string& text, Command& command, const Painter& painter) {
  painter.mark(text, helpPiece::kCommands);
  const std::vector<std::size_t> listed = listedChildren(command);
  const std::size_t padding = std::max(command.children().longestName(), kMinimumNamePadding);
  if (extrasOf(command).groups.empty()) {
    painter.section(text, word(Text::availableCommandsHeading));
    for (std::size_t i : listed) {
      appendCommandRow(text, command.children().name(i), padding,
                       command.children().shortDescription(i), painter);
    }
    return;
  }
  // Grouped: the children are read whole, for their group ids.
  auto section = [&](std::string_view title, auto&& belongs) {
    bool any = false;
    for (std::size_t i : listed) {
      if (!belongs(extrasOf(command.children().at(i)).groupId)) continue;
      if (!any) painter.section(text, title);
      any = true;
      appendCommandRow(text, command.children().name(i), padding,
                       command.children().shortDescription(i), painter);
    }
  };
  for (const CommandGroup& group : extrasOf(command).groups) {
    section(group.title, [&](const std::string& id) { return id == group.id; });
  }
  section(word(Text::additionalCommandsHeading), [&](const std::string& id) {
    return std::none_of(extrasOf(command).groups.begin(), extrasOf(command).groups.end(),
                        [&](const CommandGroup& g) { return g.id == id; });
  });
}

/// The root's aliases and external commands, each under its own heading,
/// lined up with the commands above them.
void appendRunTimeCommands(std::string& text, Command& root, const Painter& painter) {
  const auto [aliases, externals] = listRunTimeCommands(root);
  std::size_t padding = std::max(root.children().longestName(), kMinimumNamePadding);
  for (const auto* entries : {&aliases, &externals}) {
    for (const RunTimeEntry& entry : *entries) padding = std::max(padding, entry.name.size());
  }
  const std::pair<std::string, const std::vector<RunTimeEntry>*> sections[] = {
      {core::messages::aliasHeading(), &aliases}, {core::messages::externalHeading(), &externals}};
  for (const auto& [title, entries] : sections) {
    painter.mark(text,
                 entries == &aliases ? helpPiece::kCommandAliases : helpPiece::kExternalCommands);
    if (entries->empty()) continue;
    painter.section(text, title);
    for (const RunTimeEntry& entry : *entries) {
      if (!entry.description.empty()) {
        appendCommandRow(text, entry.name, padding, entry.description, painter);
        continue;
      }
      text += "\n  ";  // a program tells nothing of itself: its name alone
      painter.paint(text, entry.name, kNameOn);
    }
  }
}

/// The arguments' lines, lined up as the flags' are: three blanks after the
/// longest name.
void appendArguments(std::string& text, const Command& command, const Painter& painter) {
  painter.mark(text, helpPiece::kArguments);
  if (extrasOf(command).argumentHelp.empty()) return;
  painter.section(text, word(Text::argumentsHeading));
  std::size_t width = 0;
  for (const auto& [name, usage] : extrasOf(command).argumentHelp) width = std::max(width, name.size());
  for (const auto& [name, usage] : extrasOf(command).argumentHelp) {
    text += "\n  ";
    painter.paint(text, name, kNameOn);
    text.append(width - name.size() + 3, ' ');
    if (painter.wraps()) {
      text += core::wrapText(usage, painter.width(), width + 5, width + 5);
    } else {
      text += usage;
    }
  }
}

void appendHelpTopics(std::string& text, Command& command, const Painter& painter) {
  painter.mark(text, helpPiece::kTopics);
  std::vector<Command*> topics;
  // Aligned as the paths of all the children would be.
  std::size_t padding = std::max(command.children().longestPath(), kMinimumNamePadding);
  for (std::size_t i = 0; i < command.children().size(); ++i) {
    // Neither a hidden nor a runnable child is a topic: asked first, they
    // build no pending entry.
    if (command.children().isHidden(i) || command.children().isAvailable(i)) continue;
    Command& child = command.children().at(i);
    if (!isHelpTopic(child)) continue;
    topics.push_back(&child);
    padding = std::max(padding, child.commandPath().size());
  }
  if (topics.empty()) return;
  painter.section(text, word(Text::helpTopicsHeading));
  for (Command* topic : topics) {
    appendCommandRow(text, topic->commandPath(), padding, topic->shortDescription, painter);
  }
}

}  // namespace

std::string flagUsages(const flags::FlagTable& table) { return flagUsages(table, nullptr); }

std::string flagUsages(const flags::FlagTable& table, Command* command) {
  return flagRows(shownFlags(table), Painter(TextStyle{}), command);
}

std::string renderUsage(Command& command) { return renderUsage(command, TextStyle{}); }

namespace {

/// The usage text and every section after it, as renderUsage returns it;
/// the painter records where each piece starts.
void appendUsageText(std::string& text, Command& command, const Painter& painter) {
  detail::ensureDefined(command);
  painter.mark(text, helpPiece::kUsage);
  painter.paint(text, word(Text::usageHeading), kHeadingOn);
  const bool listsChildren = detail::hasAvailableChild(command);
  if (detail::hasAction(command)) {
    painter.line(text, {"\n  ", usageLine(command)});
    if (!extrasOf(command).argumentModes.empty()) {
      for (const std::string& line : modeUsageLines(command)) painter.line(text, "\n  " + line);
    }
  }
  if (listsChildren) {
    painter.line(text, {"\n  ", command.commandPath(), " ", word(Text::commandPlaceholder)});
  }
  std::string aliases;
  for (const std::string& alias : command.aliases) {
    const bool deprecated =
        std::any_of(extrasOf(command).deprecatedAliases.begin(), extrasOf(command).deprecatedAliases.end(),
                    [&](const DeprecatedAlias& d) { return d.alias == alias; });
    if (!deprecated || extrasOf(command).showDeprecated) aliases += ", " + alias;
  }
  painter.mark(text, helpPiece::kAliases);
  if (!aliases.empty()) {
    painter.section(text, word(Text::aliasesHeading));
    painter.line(text, "\n  " + std::string(command.name()) + aliases);
  }
  const std::string_view example = core::trimRightSpace(extrasOf(command).example);
  painter.mark(text, helpPiece::kExamples);
  if (!example.empty()) {
    painter.section(text, word(Text::examplesHeading));
    std::string_view rest = example;
    for (;;) {
      const std::size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      text += '\n';
      if (!core::trimRightSpace(line).empty()) painter.line(text, "  " + std::string(line));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  if (listsChildren) appendCommands(text, command, painter);
  if (command.parent() == nullptr && runTimeCommandsOn(command)) {
    appendRunTimeCommands(text, command, painter);
  }
  appendArguments(text, command, painter);
  appendLocalFlags(text, localFlagList(command), painter, &command);
  appendFlagSection(text, helpPiece::kGlobalFlags, word(Text::globalFlagsHeading),
                    shownFlags(inheritedFlagList(command)), painter, &command);
  appendHelpTopics(text, command, painter);
  painter.mark(text, helpPiece::kFooter);
  if (listsChildren) {
    painter.line(text, "\n\n" + core::messages::moreInformation(command.commandPath()));
  }
  text += "\n";
}

// A help of a few screens' lines fits without growing the text again and again.
constexpr std::size_t kHelpRoom = 2048;

std::string usageText(Command& command, const Painter& painter) {
  std::string text;
  text.reserve(kHelpRoom);
  appendUsageText(text, command, painter);
  return text;
}

}  // namespace

std::string renderUsage(Command& command, const TextStyle& style) {
  return usageText(command, Painter(style));
}

std::string renderHelp(Command& command) { return renderHelp(command, TextStyle{}); }

std::string renderHelp(Command& command, const TextStyle& style) {
  return renderHelp(command, style, HelpLength::Long);
}

namespace {

/// The description help shows: the long one, or in the short form the
/// short one; either when the other is empty.
std::string_view descriptionFor(const Command& command, HelpLength length) {
  const std::string& first =
      length == HelpLength::Long ? command.longDescription : command.shortDescription;
  const std::string& other =
      length == HelpLength::Long ? command.shortDescription : command.longDescription;
  return core::trimRightSpace(first.empty() ? other : first);
}

/// The layout the command's help follows: its own, else its nearest
/// ancestor's that is inherited; null for the built-in one.
const HelpTemplate* helpTemplateOf(const Command& command) {
  const std::vector<HelpTemplate>& templates = command.settings().helpTemplates;
  if (templates.empty()) return nullptr;
  // The names below the root, the command's own first.
  std::vector<std::string_view> names;
  for (const Command* c = &command; c->parent() != nullptr; c = c->parent()) {
    names.push_back(c->name());
  }
  for (std::size_t up = 0; up <= names.size(); ++up) {
    std::string path;
    for (std::size_t i = names.size(); i > up; --i) {
      if (!path.empty()) path += ' ';
      path += names[i - 1];
    }
    for (const HelpTemplate& layout : templates) {
      if (layout.command == path) return up == 0 || layout.inherited ? &layout : nullptr;
    }
  }
  return nullptr;
}

/// The pieces in the order of the built-in help: the description, then the
/// usage text cut where the painter marked it.
std::vector<HelpPiece> piecesOf(Command& command, const Painter& painter,
                                std::string_view description, const std::string& usage,
                                const Painter::Marks& marks) {
  std::vector<HelpPiece> pieces;
  if (!description.empty()) {
    std::string text;
    painter.line(text, description);
    pieces.push_back({std::string(helpPiece::kDescription), std::move(text)});
  }
  if (!detail::hasAction(command) && !!command.children().empty()) return pieces;
  const std::size_t end = usage.size() - 1;  // the closing line feed belongs to no piece
  for (std::size_t i = 0; i < marks.size(); ++i) {
    std::size_t from = marks[i].second;
    const std::size_t to = i + 1 < marks.size() ? marks[i + 1].second : end;
    if (usage.compare(from, 2, "\n\n") == 0) from += 2;
    if (from >= to) continue;
    pieces.push_back({marks[i].first, usage.substr(from, to - from)});
  }
  return pieces;
}

}  // namespace

std::vector<HelpPiece> helpPieces(Command& command, const TextStyle& style, HelpLength length) {
  detail::ensureDefined(command);
  Painter::Marks marks;
  const Painter painter(style, length, &marks);
  const std::string usage = usageText(command, painter);
  return piecesOf(command, painter, descriptionFor(command, length), usage, marks);
}

std::string renderHelp(Command& command, const TextStyle& style, HelpLength length) {
  detail::ensureDefined(command);
  const HelpTemplate* layout = helpTemplateOf(command);
  if (layout == nullptr) {
    const std::string_view description = descriptionFor(command, length);
    const Painter painter(style, length);
    std::string text;
    text.reserve(kHelpRoom);
    if (!description.empty()) {
      painter.line(text, description);
      text += "\n\n";
    }
    if (detail::hasAction(command) || !command.children().empty())
      appendUsageText(text, command, painter);
    return text;
  }
  const std::vector<HelpPiece> pieces = helpPieces(command, style, length);
  const Painter painter(style, length);
  // A program's section: its title, then its text as written.
  auto section = [&](const HelpSection& custom) {
    std::string text;
    painter.paint(text, custom.title, kHeadingOn);
    const std::string_view body = core::trimRightSpace(custom.text);
    if (!body.empty()) text.append("\n").append(body);
    return text;
  };
  std::string text;
  auto add = [&](std::string_view piece) {
    if (!text.empty()) text += "\n\n";
    text += piece;
  };
  if (!layout->order.empty()) {
    for (const std::string& name : layout->order) {
      for (const HelpPiece& piece : pieces) {
        if (piece.name == name) add(piece.text);
      }
      for (const HelpSection& custom : layout->sections) {
        if (custom.name == name) add(section(custom));
      }
    }
  } else {
    // The built-in order, the program's sections before the footer.
    bool placed = false;
    for (const HelpPiece& piece : pieces) {
      if (piece.name == helpPiece::kFooter) {
        for (const HelpSection& custom : layout->sections) add(section(custom));
        placed = true;
      }
      add(piece.text);
    }
    if (!placed) {
      for (const HelpSection& custom : layout->sections) add(section(custom));
    }
  }
  if (!text.empty()) text += "\n";
  return text;
}

namespace {

/// COLUMNS when it holds a plausible column count, else nothing.
std::optional<std::size_t> columnsFromEnvironment(platform::System& system) {
  const std::optional<std::string> value = system.getEnv("COLUMNS");
  if (!value || value->empty() || value->size() > 5) return std::nullopt;
  std::size_t columns = 0;
  for (const char c : *value) {
    if (c < '0' || c > '9') return std::nullopt;
    columns = columns * 10 + static_cast<std::size_t>(c - '0');
  }
  if (columns == 0 || columns > kMaximumColumns) return std::nullopt;
  return columns;
}

bool overridden(const Command& command, platform::StandardStream stream) {
  for (const Command* c = &command; c != nullptr; c = c->parent()) {
    if (extrasOf(*c).outputOverride != nullptr) return true;
    if (stream == platform::StandardStream::Error && extrasOf(*c).errorOverride != nullptr) return true;
  }
  return false;
}

bool wantsColor(Command& command, platform::System& system, platform::StandardStream stream,
                bool terminal) {
  const std::string& colorFlag = command.settings().colorFlag;
  if (!colorFlag.empty()) {
    const flags::Flag* flag = mergedFlags(command).lookup(colorFlag);
    // Help comes before the environment and the value source are read: a
    // value from either counts for help's colour as for the action.
    if (flag != nullptr && !flag->changed && !flag->setFromEnvironment &&
        flag->sourceKey.empty() && !detail::Invocations::adoptedByInvocation(command)) {
      (void)applyEnvironmentDefaults(command);  // a faulty file is the run's to report
    }
    if (flag != nullptr && (flag->changed || flag->setFromEnvironment || !flag->sourceKey.empty())) {
      const std::string value = flag->value->text();
      if (value == "never") return false;
      if (value == "always") return !terminal || system.enableColorEscapes(stream);
    }
  }
  const std::optional<std::string> noColor = system.getEnv("NO_COLOR");
  if (noColor && !noColor->empty()) return false;
  const std::optional<std::string> force = system.getEnv("CLICOLOR_FORCE");
  if (force && !force->empty() && *force != "0") {
    return !terminal || system.enableColorEscapes(stream);
  }
  // A terminal that says it has no escapes shows them as text.
  if (const std::optional<std::string> term = system.getEnv("TERM"); term && *term == "dumb")
    return false;
  return terminal && system.enableColorEscapes(stream);
}

}  // namespace

TextStyle textStyleFor(Command& command, platform::StandardStream stream) {
  const Settings& settings = command.settings();
  TextStyle style;
  if (!settings.wrapToTerminal && !settings.color) return style;  // the common case: nothing asked
  platform::System& system = command.system();
  const bool terminal = !overridden(command, stream) && system.isTerminal(stream);
  if (settings.wrapToTerminal && terminal) {
    std::optional<std::size_t> columns = columnsFromEnvironment(system);
    if (!columns) columns = system.terminalColumns(stream);
    if (columns && *columns >= kMinimumColumns && *columns <= kMaximumColumns) {
      style.width = *columns;
    }
  }
  if (settings.color) style.color = wantsColor(command, system, stream, terminal);
  return style;
}

std::string renderErrorLine(std::string_view message, const TextStyle& style) {
  if (style.width == 0 && !style.color) return core::messages::errorLine(message);
  std::string text = core::messages::errorLine(message);
  text.pop_back();
  if (style.width != 0) text = core::wrapText(text, style.width, 0, 0);
  if (style.color) {
    const std::string_view label = word(Text::errorLabel);
    text = std::string(kErrorOn) + std::string(label) + std::string(kOff) +
           text.substr(label.size());
  }
  return text + "\n";
}

void writeHelp(Command& command, HelpLength length) { (void)writeHelpStatus(command, length); }

Status writeHelpStatus(Command& command, HelpLength length) {
  if (!extrasOf(command).groups.empty()) {
    if (Status fault = reportCommandGroupErrors(command); fault.failed()) return fault;
  }
  const TextStyle style = textStyleFor(command, platform::StandardStream::Output);
  return command.helpOutput().write(renderHelp(command, style, length));
}

Status reportCommandGroupErrors(Command& command) {
  for (std::size_t i = 0; i < command.children().size(); ++i) {
    const std::string& id = extrasOf(command.children().at(i)).groupId;
    if (id.empty()) continue;
    if (std::any_of(extrasOf(command).groups.begin(), extrasOf(command).groups.end(),
                    [&](const CommandGroup& g) { return g.id == id; })) {
      continue;
    }
    command.addDefinitionFault(core::messages::unknownCommandGroup(command.children().name(i), id));
    return detail::reportDefinitionFault(command);
  }
  return {};
}

bool appendChildCandidates(Command& parent, std::string_view prefix,
                           std::vector<std::string>& candidates) {
  if (prefix.empty()) candidates.reserve(candidates.size() + parent.children().size());
  return forEachListedChild(parent, prefix,
                            [&](std::string_view name, std::string_view description) {
                              std::string& candidate = candidates.emplace_back();
                              candidate.reserve(name.size() + 1 + description.size());
                              candidate.append(name).append(1, '\t').append(description);
                            });
}

}  // namespace argot::command
