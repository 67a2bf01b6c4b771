#include <argot/config/config.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <argot/command/detail/invocations.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/command/rules.hpp>
#include <argot/command/scopes.hpp>
#include <argot/command/value_source.hpp>
#include <argot/config/detail/file.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/text.hpp>
#include <argot/flags/values.hpp>
#include <argot/platform/system.hpp>

// Errors as values: the parser reports through its result, never by throwing.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

namespace argot::config {

using command::Command;

namespace detail {

namespace {

bool bareKeyByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

/// Walks the bytes of a TOML text, keeping the line and column (in code
/// points, as the parser counts them) of the next byte.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool done() const { return i_ >= text_.size(); }
  char peek(std::size_t ahead = 0) const {
    return i_ + ahead < text_.size() ? text_[i_ + ahead] : '\0';
  }
  bool startsWith(std::string_view s) const { return text_.substr(i_).starts_with(s); }
  void advance() {
    if (text_[i_] == '\n') {
      ++line_;
      column_ = 1;
    } else if ((static_cast<unsigned char>(text_[i_]) & 0xC0) != 0x80) {
      ++column_;
    }
    ++i_;
  }
  void advance(std::size_t n) {
    for (std::size_t k = 0; k < n && !done(); ++k) advance();
  }
  std::size_t line() const { return line_; }
  std::size_t column() const { return column_; }

 private:
  std::string_view text_;
  std::size_t i_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
};

/// Skips a string that starts at the cursor (its opening quote), escapes
/// included; stops at the end of the line for an unterminated one-line
/// string, which the parser then reports.
void skipString(Cursor& c) {
  const char quote = c.peek();
  const std::string triple(3, quote);
  const bool multiline = c.startsWith(triple);
  c.advance(multiline ? 3 : 1);
  while (!c.done()) {
    if (quote == '"' && c.peek() == '\\') {
      c.advance(2);
      continue;
    }
    if (multiline ? c.startsWith(triple) : c.peek() == quote) {
      c.advance(multiline ? 3 : 1);
      // A multi-line string may end in up to two more quotes of its own.
      while (multiline && c.peek() == quote) c.advance();
      return;
    }
    if (!multiline && c.peek() == '\n') return;
    c.advance();
  }
}

}  // namespace

std::optional<Fault> prescan(std::string_view text) {
  Cursor c(text);
  std::size_t depth = 0;
  std::size_t dots = 0;  // in the run of key parts being read
  while (!c.done()) {
    const char ch = c.peek();
    if (ch == '"' || ch == '\'') {
      skipString(c);
      continue;
    }
    if (ch == '#') {
      while (!c.done() && c.peek() != '\n') c.advance();
      dots = 0;
      continue;
    }
    if (ch == '.') {
      if (++dots + 1 > kMaxKeyParts) return Fault{c.line(), c.column(), keyTooLong()};
    } else if (ch == '[' || ch == '{') {
      if (++depth > kMaxNesting) return Fault{c.line(), c.column(), nestedTooDeep()};
      dots = 0;
    } else if (ch == ']' || ch == '}') {
      if (depth > 0) --depth;
      dots = 0;
    } else if (!bareKeyByte(ch) && ch != ' ' && ch != '\t') {
      dots = 0;
    }
    c.advance();
  }
  return std::nullopt;
}

std::string keyTooLong() {
  return "a key of more than " + std::to_string(kMaxKeyParts) + " parts";
}
std::string nestedTooDeep() {
  return "values nested more than " + std::to_string(kMaxNesting) + " deep";
}

std::string keyPart(std::string_view name) {
  if (!name.empty() && std::all_of(name.begin(), name.end(), bareKeyByte)) return std::string(name);
  return core::quote(name);
}

std::string joinKey(std::string_view prefix, std::string_view name) {
  return prefix.empty() ? keyPart(name) : std::string(prefix) + "." + keyPart(name);
}

}  // namespace detail

namespace {

namespace messages {

std::string at(std::string_view path, const toml::source_region& where) {
  return std::string(path) + ":" + std::to_string(where.begin.line) + ":" +
         std::to_string(where.begin.column) + ": ";
}

std::string size(std::size_t bytes) {
  if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string cannotRead(std::string_view path, std::string_view why) {
  return std::string(path) + ": cannot read the configuration file: " + std::string(why);
}

std::string cannotWrite(std::string_view path, std::string_view why) {
  return std::string(path) + ": cannot write the configuration file: " + std::string(why);
}

std::string tooLarge(std::string_view path, std::size_t limit) {
  return std::string(path) + ": the configuration file is larger than " + size(limit);
}

std::string atLine(std::string_view path, std::size_t line, std::size_t column) {
  return std::string(path) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

std::string notToml(std::string_view path, std::size_t line, std::size_t column,
                    std::string_view description) {
  return atLine(path, line, column) + "not TOML: " + std::string(description);
}

std::string unknownKey(std::string_view key) { return "unknown key " + core::quote(key); }

std::string commandKey(std::string_view key) {
  return "key " + core::quote(key) + " names a command: its flags go under the table [" +
         std::string(key) + "]";
}

std::string tableForFlag(std::string_view key, std::string_view label) {
  return "key " + core::quote(key) + ": a table is not a value of the flag " + core::quote(label);
}

std::string notAValue(std::string_view key, std::string_view what) {
  return "key " + core::quote(key) + ": " + std::string(what) + " is not a value";
}

std::string oneValue(std::string_view key, std::string_view label) {
  return "key " + core::quote(key) + ": an array, but " + core::quote(label) +
         " takes one value";
}

std::string invalidValue(std::string_view text, std::string_view label, std::string_view key,
                         std::string_view failure) {
  return "invalid argument " + core::quote(text) + " for " + core::quote(label) +
         " flag from key " + std::string(key) + ": " + std::string(failure);
}

}  // namespace messages

/// The TOML value as the text a command line would give, or nothing for a
/// table or an array.
std::optional<std::string> scalarText(const toml::node& node) {
  if (const auto* s = node.as_string()) return s->get();
  if (const auto* i = node.as_integer()) return std::to_string(i->get());
  if (const auto* b = node.as_boolean()) return std::string(b->get() ? "true" : "false");
  if (const auto* f = node.as_floating_point()) {
    const double d = f->get();
    if (std::isnan(d)) return std::string("NaN");
    if (std::isinf(d)) return std::string(d > 0 ? "+Inf" : "-Inf");
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
    std::string text(buffer, end);
    // A float stays one: 3.0 is not the integer 3 to an integer flag.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
  }
  if (node.is_date() || node.is_time() || node.is_date_time()) {
    std::ostringstream out;
    node.visit([&](const auto& value) {
      if constexpr (toml::is_date<decltype(value)> || toml::is_time<decltype(value)> ||
                    toml::is_date_time<decltype(value)>) {
        out << value;
      }
    });
    return out.str();
  }
  return std::nullopt;
}

std::string_view kindName(const toml::node& node) {
  if (node.is_table()) return "a table";
  if (node.is_array()) return "an array";
  return "a value";
}

bool builtIn(const flags::Flag& flag) {
  return flag.annotation(flags::kBuiltInFlagAnnotation) != nullptr;
}

std::string lower(std::string_view text) { return core::toLower(text); }

bool near(std::string_view word, std::string_view name) {
  const std::string a = lower(word);
  const std::string b = lower(name);
  return command::editDistance(a, b) <= 2 || b.starts_with(a);
}

}  // namespace

/// The value source of a tree with configuration files turned on.
class FileSource final : public command::ValueSource {
 public:
  explicit FileSource(FileOptions options) : options_(std::move(options)) {}

  const FileOptions& options() const { return options_; }

  // --- what the framework asks ---

  Status apply(Command& command) override {
    std::optional<std::string> path = filePath(command);
    lastPath_ = path.value_or("");
    if (!path) return {};
    Document document = read(command.system(), *path, named_);
    if (!document.error.empty()) return Error{document.error};
    if (!document.table) return {};
    std::vector<Command*> chain;
    for (Command* c = &command; c != nullptr; c = c->parent()) chain.insert(chain.begin(), c);
    Walk walk{*this, *path, command, chain};
    return walk.table(*document.table, command.root(), "", 0);
  }

  std::string helpNote(Command& command, const flags::Flag& flag) override {
    const std::optional<std::string> key = keyOf(command, flag);
    return key ? " (config " + *key + ")" : std::string();
  }

  std::string origin(Command&) override {
    return "the configuration file " + lastPath_;
  }

  std::string filesSection(Command& command) override {
    const std::string program = programName(command.root());
    std::string out = ".TP\n.I $XDG_CONFIG_HOME/" + program + "/config.toml\n";
    out += "The configuration file (~/.config/" + program +
           "/config.toml when XDG_CONFIG_HOME is not set; %APPDATA%\\e" + program +
           "\\econfig.toml on Windows)";
    if (!options_.flag.empty()) out += ", unless \\-\\-" + options_.flag + " names another";
    out += ". Its keys are the long names of the flags: those of " + program +
           " itself at the top, a command's under the table of its path, such as [" +
           exampleTable(command) + "]. The command line wins over the environment, and the "
                                   "environment over the file.\n";
    if (!options_.defaultPath) {
      out = ".TP\n.I FILE\nThe configuration file that \\-\\-" + options_.flag +
            " names. Its keys are the long names of the flags: those of " + program +
            " itself at the top, a command's under the table of its path. The command line wins "
            "over the environment, and the environment over the file.\n";
    }
    return out;
  }

  /// A table to show as an example: the first child's.
  std::string exampleTable(Command& command) {
    const std::vector<Command*> all = children(command.root());
    return all.empty() ? std::string("command") : detail::keyPart(all.front()->name());
  }

  // --- what the helper command asks ---

  /// The file the run reads (named or default), whether it was named, or nothing.
  std::optional<std::string> filePath(Command& command) {
    named_ = false;
    if (!options_.flag.empty()) {
      if (const flags::Flag* flag = mergedFlags(command).lookup(options_.flag)) {
        if (flag->changed || flag->setFromEnvironment) {
          // An empty name asks for no file at all.
          if (flag->value->text().empty()) return std::nullopt;
          named_ = true;
          return flag->value->text();
        }
      }
    }
    if (!options_.defaultPath) return std::nullopt;
    return defaultPathOf(command.root());
  }

  bool named() const { return named_; }

  std::optional<std::string> defaultPathOf(Command& root) {
    const std::optional<std::string> home = platform::configHome(root.system());
    if (!home) return std::nullopt;
#ifdef _WIN32
    const char* separator = "\\";
#else
    const char* separator = "/";
#endif
    return *home + separator + programName(root) + separator + "config.toml";
  }

  std::string programName(const Command& root) const {
    return options_.program.empty() ? std::string(root.name()) : options_.program;
  }

  /// The parsed file, or the error that names it; neither: no file.
  struct Document {
    std::optional<toml::table> table;
    std::string error;
  };

  Document read(platform::System& system, const std::string& path, bool named) {
    Document document;
    platform::FileContents contents = system.readFile(path, options_.maxBytes);
    using Outcome = platform::FileContents::Outcome;
    switch (contents.outcome) {
      case Outcome::Missing:
        if (named) document.error = messages::cannotRead(path, "no such file");
        return document;
      case Outcome::NotAFile:
        document.error = messages::cannotRead(path, "not a regular file");
        return document;
      case Outcome::TooLarge:
        document.error = messages::tooLarge(path, options_.maxBytes);
        return document;
      case Outcome::Unreadable:
        document.error = messages::cannotRead(path, core::toLower(contents.reason));
        return document;
      case Outcome::Read:
        break;
    }
    if (const std::optional<detail::Fault> fault = detail::prescan(contents.bytes)) {
      document.error = messages::atLine(path, fault->line, fault->column) + fault->message;
      return document;
    }
    toml::parse_result parsed = toml::parse(contents.bytes, std::string_view(path));
    if (!parsed) {
      const toml::parse_error& error = parsed.error();
      document.error = messages::notToml(path, error.source().begin.line,
                                         error.source().begin.column, error.description());
      return document;
    }
    document.table = std::move(parsed).table();
    return document;
  }

  /// The key of a flag shown in the command's help, or nothing when the
  /// file cannot set it.
  std::optional<std::string> keyOf(Command& command, const flags::Flag& flag) {
    if (!settable(command.root(), flag)) return std::nullopt;
    Command* definer = &command;
    for (Command* a = &command; a != nullptr; a = a->parent()) {
      const flags::FlagTable* persistent = a->existingTables()[1];
      if (persistent != nullptr && persistent->lookup(flag.name) == &flag) definer = a;
    }
    return detail::joinKey(tablePath(*definer), flag.name);
  }

  /// The table of a command's keys: "" for the root, "repo.add".
  static std::string tablePath(const Command& command) {
    if (command.parent() == nullptr) return {};
    return detail::joinKey(tablePath(*command.parent()), command.name());
  }

  bool settable(Command& root, const flags::Flag& flag) const {
    if (builtIn(flag)) return false;
    // The flag that names the file cannot come from it.
    if (!options_.flag.empty() && flag.name == options_.flag) {
      const flags::FlagTable* persistent = root.existingTables()[1];
      if (persistent != nullptr && persistent->lookup(flag.name) == &flag) return false;
    }
    return true;
  }

  /// The flags a command's table holds: its own and those it passes on,
  /// not those it inherits; in the order of definition.
  std::vector<flags::Flag*> ownFlags(Command& command) {
    std::vector<flags::Flag*> out;
    const auto tables = command.existingTables();
    // Those it passes on first: a root's are all of its settings.
    for (const flags::FlagTable* table : {tables[1], tables[0]}) {
      if (table == nullptr) continue;
      for (const auto& flag : table->definitions()) {
        if (!settable(command.root(), *flag) || inherited(command, *flag)) continue;
        if (std::find(out.begin(), out.end(), flag.get()) == out.end()) out.push_back(flag.get());
      }
    }
    return out;
  }

  /// The flag of a command's table by name: looked up, not listed, as a
  /// file's every key asks.
  flags::Flag* ownFlag(Command& command, std::string_view name) {
    const auto tables = command.existingTables();
    flags::Flag* flag = tables[1] != nullptr ? tables[1]->lookup(name) : nullptr;
    if (flag == nullptr && tables[0] != nullptr) flag = tables[0]->lookup(name);
    if (flag == nullptr || !settable(command.root(), *flag) || inherited(command, *flag))
      return nullptr;
    return flag;
  }

  static bool inherited(Command& command, const flags::Flag& flag) {
    for (Command* a = command.parent(); a != nullptr; a = a->parent()) {
      const flags::FlagTable* persistent = a->existingTables()[1];
      if (persistent != nullptr && persistent->lookup(flag.name) == &flag) return true;
    }
    return false;
  }

  /// The children whose flags a file may set: the program's commands, not
  /// the built-in ones an invocation attaches, nor the helper command.
  std::vector<Command*> children(Command& command) {
    std::vector<Command*> out;
    for (std::size_t i = 0; i < command.childCount(); ++i) {
      Command& child = command.child(i);
      if (command::detail::Invocations::adoptedByInvocation(child) || isHelper(child)) continue;
      out.push_back(&child);
    }
    return out;
  }

  /// The child a table names; only that one is built, however many
  /// children the command has.
  Command* childNamed(Command& command, std::string_view name) {
    for (std::size_t i = 0; i < command.childCount(); ++i) {
      if (command.childName(i) != name) continue;
      Command& child = command.child(i);
      if (command::detail::Invocations::adoptedByInvocation(child) || isHelper(child)) continue;
      return &child;
    }
    return nullptr;
  }

  void markHelper(const Command& helper) { helpers_.push_back(&helper); }
  bool isHelper(const Command& command) const {
    return std::find(helpers_.begin(), helpers_.end(), &command) != helpers_.end();
  }

 private:
  /// One walk over a file's tables: checks every key against the tree and
  /// sets the flags of the running command that were not given.
  struct Walk {
    FileSource& source;
    const std::string& path;
    Command& running;
    const std::vector<Command*>& chain;  // root .. running

    Status table(const toml::table& table, Command& command, const std::string& prefix,
                 std::size_t level) {
      const bool onPath = level < chain.size() && chain[level] == &command;
      for (const auto& [name, node] : table) {
        const std::string key = detail::joinKey(prefix, name.str());
        Command* child = source.childNamed(command, name.str());
        if (child != nullptr) {
          if (const toml::table* inner = node.as_table()) {
            if (Status status = this->table(*inner, *child, key, level + 1); status.failed())
              return status;
            continue;
          }
          return fault(node.source(), messages::commandKey(key));
        }
        flags::Flag* flag = source.ownFlag(command, name.str());
        if (flag == nullptr) {
          return fault(name.source(),
                       messages::unknownKey(key) + suggestions(command, prefix, name.str()));
        }
        if (node.is_table()) return fault(node.source(), messages::tableForFlag(key, flag->label()));
        flags::Flag* merged = onPath ? mergedFlags(running).lookup(flag->name) : nullptr;
        if (Status status = merged == flag ? set(*flag, node, key) : check(*flag, node, key);
            status.failed())
          return status;
      }
      return {};
    }

    /// Sets a flag that neither the command line nor the environment gave.
    Status set(flags::Flag& flag, const toml::node& node, const std::string& key) {
      if (Status status = check(flag, node, key); status.failed()) return status;
      if (flag.changed || flag.setFromEnvironment || command::givesWayToPartner(running, flag))
        return {};
      if (const toml::array* array = node.as_array()) {
        // An empty array is an empty list, not the default.
        if (array->empty()) (void)flag.value->set("");
        for (const toml::node& item : *array) {
          if (Status status = setText(flag, item, key); status.failed()) return status;
        }
      } else if (Status status = setText(flag, node, key); status.failed()) {
        return status;
      }
      flag.sourceKey = key;
      return {};
    }

    Status setText(flags::Flag& flag, const toml::node& node, const std::string& key) {
      const std::string text = *scalarText(node);
      if (std::optional<std::string> failure = flag.value->set(text)) {
        return fault(node.source(), messages::invalidValue(text, flag.label(), key, *failure));
      }
      return {};
    }

    /// The TOML kinds a flag takes: a value, or an array of values for a
    /// flag that may be given more than once.
    Status check(const flags::Flag& flag, const toml::node& node, const std::string& key) {
      if (const toml::array* array = node.as_array()) {
        if (!flag.value->repeatable()) return fault(node.source(), messages::oneValue(key, flag.label()));
        for (const toml::node& item : *array) {
          if (!scalarText(item)) {
            return fault(item.source(),
                         messages::notAValue(key, std::string(kindName(item)) + " in an array"));
          }
        }
      }
      return {};
    }

    std::string suggestions(Command& command, const std::string& prefix, std::string_view word) {
      if (command.root().suggestionsOff) return {};
      std::string list;
      for (Command* child : source.children(command)) {
        if (near(word, child->name())) {
          core::messages::appendSuggestion(list, detail::joinKey(prefix, child->name()));
        }
      }
      for (const flags::Flag* flag : source.ownFlags(command)) {
        if (!flag->hidden && near(word, flag->name)) {
          core::messages::appendSuggestion(list, detail::joinKey(prefix, flag->name));
        }
      }
      // A flag of the same name further down: the key of a command's own
      // flag written at the top, say.
      for (Command* child : source.children(command)) sameName(*child, prefix, word, list);
      return core::messages::suggestions(list);
    }

    void sameName(Command& command, const std::string& prefix, std::string_view word,
                  std::string& list) {
      const std::string key = detail::joinKey(prefix, command.name());
      for (const flags::Flag* flag : source.ownFlags(command)) {
        if (!flag->hidden && flag->name == word) {
          core::messages::appendSuggestion(list, detail::joinKey(key, flag->name));
        }
      }
      for (Command* child : source.children(command)) sameName(*child, key, word, list);
    }

    Error fault(const toml::source_region& where, const std::string& message) {
      return Error{messages::at(path, where) + message};
    }
  };

  FileOptions options_;
  std::string lastPath_;
  bool named_ = false;
  std::vector<const Command*> helpers_;
};

namespace {

/// A TOML basic string: "a \"b\"\n".
std::string tomlString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      const char* digits = "0123456789ABCDEF";
      out += "\\u00";
      out += digits[byte >> 4];
      out += digits[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

bool numericType(std::string_view type) {
  return type == "count" || type == "float" || type.starts_with("int") ||
         type.starts_with("uint");
}

/// A value's text form as a TOML value of its type:
///   "bool", "true" -> true    "uint", "4" -> 4    "duration", "30s" -> "30s"
///   "strings", "[a,b]" -> ["a", "b"]    "ints", "[3,1]" -> [3, 1]
std::string literal(std::string_view type, std::string_view text) {
  if (type == "bool" && (text == "true" || text == "false")) return std::string(text);
  if (numericType(type) && !text.empty()) {
    const bool number = std::all_of(text.begin(), text.end(), [](char c) {
      return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    });
    if (number) return std::string(text);
  }
  if (type.size() > 1 && type.back() == 's' && text.size() >= 2 && text.front() == '[' &&
      text.back() == ']') {
    const std::string_view item = type.substr(0, type.size() - 1);
    std::string out = "[";
    const std::string_view inner = text.substr(1, text.size() - 2);
    if (!inner.empty()) {
      for (std::string_view piece : flags::detail::splitList(inner)) {
        out += (out.size() > 1 ? ", " : "") + literal(item, piece);
      }
    }
    return out + "]";
  }
  return tomlString(text);
}

/// The node at a key of the file, or null.
const toml::node* nodeAt(const toml::table& top, const std::vector<std::string>& parts) {
  const toml::table* table = &top;
  const toml::node* node = nullptr;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    node = table->get(parts[i]);
    if (node == nullptr) return nullptr;
    if (i + 1 < parts.size()) {
      table = node->as_table();
      if (table == nullptr) return nullptr;
    }
  }
  return node;
}

/// A TOML value written as the file would hold it.
std::string written(const toml::node& node) {
  if (const toml::array* array = node.as_array()) {
    std::string out = "[";
    for (const toml::node& item : *array) out += (out.size() > 1 ? ", " : "") + written(item);
    return out + "]";
  }
  if (const auto* s = node.as_string()) return tomlString(s->get());
  return scalarText(node).value_or("");
}

/// Calls f(command, names) on every command whose flags a file sets, root
/// first, depth first in the order of definition; names are the table's
/// key parts.
template <class F>
void forEachCommand(FileSource& source, Command& command, std::vector<std::string>& names, F&& f) {
  f(command, names);
  for (Command* child : source.children(command)) {
    names.emplace_back(child->name());
    forEachCommand(source, *child, names, f);
    names.pop_back();
  }
}

std::string header(const std::vector<std::string>& names) {
  std::string key;
  for (const std::string& name : names) key = detail::joinKey(key, name);
  return "[" + key + "]\n";
}

/// The commented file that init writes.
std::string initText(FileSource& source, Command& root) {
  const std::string program = source.programName(root);
  std::string out = "# " + program +
                    "'s configuration file. Each key is the long name of a flag: " + program +
                    "'s own\n# flags here at the top, a command's under the table of its path. "
                    "The command line\n# wins over the environment, and the environment over "
                    "this file. Remove the \"# \"\n# before a key to set it.\n";
  std::vector<std::string> names;
  forEachCommand(source, root, names, [&](Command& command, const std::vector<std::string>& path) {
    const std::vector<flags::Flag*> own = source.ownFlags(command);
    if (own.empty()) return;
    out += "\n";
    if (!path.empty()) out += header(path);
    bool first = true;
    for (const flags::Flag* flag : own) {
      if (flag->hidden) continue;
      if (!first) out += "\n";
      first = false;
      const std::string type(flag->value->typeName());
      const std::string_view shown = flag->value->helpTypeName();
      std::string about = flag->usage + " (" + (shown.empty() ? type : std::string(shown));
      if (flag->value->showsDefault(flag->defaultText)) about += ", default " + flag->defaultText;
      if (!flag->envVar.empty()) about += ", env " + flag->envVar;
      if (flag->required) about += ", required";
      about += ")";
      out += "# " + about + "\n";
      out += "# " + detail::keyPart(flag->name) + " = " + literal(type, flag->defaultText) + "\n";
    }
  });
  return out;
}

/// Every key with its effective value and where it came from.
std::string showText(FileSource& source, Command& show) {
  Command& root = show.root();
  std::optional<std::string> path = source.filePath(show);
  const bool named = source.named();
  std::optional<toml::table> file;
  if (path) {
    FileSource::Document document = source.read(show.system(), *path, named);
    if (document.table) file = std::move(document.table);
  }
  const flags::FlagTable& merged = mergedFlags(show);
  std::string out;
  std::vector<std::string> names;
  forEachCommand(source, root, names, [&](Command& command, const std::vector<std::string>& parts) {
    const std::vector<flags::Flag*> own = source.ownFlags(command);
    if (own.empty()) return;
    if (!out.empty()) out += "\n";
    if (!parts.empty()) out += header(parts);
    for (const flags::Flag* flag : own) {
      const std::string type(flag->value->typeName());
      std::string value;
      std::string from;
      std::vector<std::string> key = parts;
      key.push_back(flag->name);
      const toml::node* node = file ? nodeAt(*file, key) : nullptr;
      const std::optional<std::string> env =
          flag->envVar.empty() ? std::nullopt : show.system().getEnv(flag->envVar);
      if (merged.lookup(flag->name) == flag) {
        // Of the run itself: what it holds.
        value = literal(type, flag->value->text());
        from = flag->changed               ? "command line"
               : flag->setFromEnvironment  ? "env " + flag->envVar
               : !flag->sourceKey.empty()  ? *path
                                           : "default";
      } else if (env && !env->empty()) {
        value = literal(type, *env);
        from = "env " + flag->envVar;
      } else if (node != nullptr) {
        value = written(*node);
        from = *path;
      } else {
        value = literal(type, flag->defaultText);
        from = "default";
      }
      out += detail::keyPart(flag->name) + " = " + value + "  # " + from + "\n";
    }
  });
  return out;
}

}  // namespace

void addCommand(Command& parent, std::string name) {
  auto* source = dynamic_cast<FileSource*>(parent.root().valueSource.get());
  Command& helper = parent.root().adopt(std::make_unique<Command>(
      name, "Write or show the configuration file",
      "Writes a configuration file that lists every key, or shows the value each key has and "
      "where it came from."));
  if (source != nullptr) source->markHelper(helper);

  Command& init = parent.root().adopt(std::make_unique<Command>(
      "init", "Write a configuration file of every key",
      "Writes a configuration file that lists every key, commented out, with its type, default "
      "and description: to the file that would be read, which must not exist yet, or with "
      "--stdout to standard output."));
  init.flagTable().defineBool(nullptr, "stdout", "", false,
                              "write to standard output instead of the file");
  init.failingAction = [](Command& self, const command::Words&) -> Status {
    auto* source = dynamic_cast<FileSource*>(self.root().valueSource.get());
    if (source == nullptr) return {};
    const std::string text = initText(*source, self.root());
    const Result<bool> toStdout = self.flagTable().getBool("stdout");
    if (toStdout.ok() && toStdout.value()) return self.system().standardOutput().write(text);
    const std::optional<std::string> path = source->filePath(self);
    if (!path) return Error{"no configuration file to write: name one, or use --stdout"};
    if (std::optional<std::string> failure = self.system().createFile(*path, text)) {
      return Error{messages::cannotWrite(*path, *failure)};
    }
    return self.system().standardOutput().write("wrote " + *path + "\n");
  };

  Command& show = parent.root().adopt(std::make_unique<Command>(
      "show", "Show the value of every key and where it came from",
      "Shows the value that each key of the configuration file has in this run, and where it "
      "came from: the command line, the environment, the file or the default."));
  show.failingAction = [](Command& self, const command::Words&) -> Status {
    auto* source = dynamic_cast<FileSource*>(self.root().valueSource.get());
    if (source == nullptr) return {};
    return self.system().standardOutput().write(showText(*source, self));
  };
  command::addChild(helper, {&init, &show});
  command::addChild(parent, helper);
}

void enable(Command& root, FileOptions options) {
  root.valueSource = std::make_shared<FileSource>(std::move(options));
}

std::optional<std::string> defaultPath(Command& root) {
  auto* source = dynamic_cast<FileSource*>(root.valueSource.get());
  if (source == nullptr || !source->options().defaultPath) return std::nullopt;
  return source->defaultPathOf(root);
}

}  // namespace argot::config
