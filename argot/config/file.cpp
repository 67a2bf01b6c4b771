// The part of configuration files that reads TOML: parsing within bounds,
// checking every key against the tree, setting the running command's flags,
// and the helper command's texts. Reached only when there is a file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <argot/command/detail/rules.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/config/detail/source.hpp>
#include <argot/core/detail/float_chars.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/text.hpp>
#include <argot/flags/values.hpp>

// Errors as values: the parser reports through its result, never by throwing.
// Numbers through <charconv> and no writer: C++ streams would bring the
// locale machinery, and its pages, into every start-up of a program. A
// library without floating from_chars() (libc++ 14) leaves toml++ its own
// reader of floats.
#define TOML_EXCEPTIONS 0
#define TOML_FLOAT_CHARCONV ARGOT_FLOAT_FROM_CHARS
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

namespace argot::config::detail {

namespace {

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

std::string keyTooLong() { return "a key of more than " + std::to_string(kMaxKeyParts) + " parts"; }
std::string nestedTooDeep() {
  return "values nested more than " + std::to_string(kMaxNesting) + " deep";
}

namespace {

namespace messages {

/// The file's name as an error shows it: quoted where it holds bytes a
/// terminal would act on.
std::string shown(std::string_view path) { return core::messages::shownWord(path); }

std::string at(std::string_view path, const toml::source_region& where) {
  return shown(path) + ":" + std::to_string(where.begin.line) + ":" +
         std::to_string(where.begin.column) + ": ";
}

std::string size(std::size_t bytes) {
  if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string cannotRead(std::string_view path, std::string_view why) {
  return core::messages::configCannotRead(path, why);
}

std::string cannotWrite(std::string_view path, std::string_view why) {
  return core::messages::configCannotWrite(path, why);
}

std::string tooLarge(std::string_view path, std::size_t limit) {
  return core::messages::configTooLarge(path, size(limit));
}

std::string atLine(std::string_view path, std::size_t line, std::size_t column) {
  return shown(path) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

std::string notToml(std::string_view path, std::size_t line, std::size_t column,
                    std::string_view description) {
  std::string at = atLine(path, line, column);
  at.resize(at.size() - 2);  // without its ": "
  return core::messages::configNotToml(at, description);
}

std::string unknownKey(std::string_view key) { return core::messages::configUnknownKey(key); }

std::string commandKey(std::string_view key) {
  return core::messages::configCommandKey(key);
}

std::string tableForFlag(std::string_view key, std::string_view label) {
  return core::messages::configTableForFlag(key, label);
}

std::string notAValue(std::string_view key, std::string_view what) {
  return core::messages::configNotAValue(key, what);
}

std::string oneValue(std::string_view key, std::string_view label) {
  return core::messages::configOneValue(key, label);
}

std::string invalidValue(std::string_view text, std::string_view label, std::string_view key,
                         std::string_view failure) {
  return core::messages::configInvalidValue(text, label, key, failure);
}

}  // namespace messages

/// A number with leading zeros to at least width digits: 7, 2 -> "07".
std::string digits(long value, std::size_t width) {
  std::string text = std::to_string(value);
  return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

/// Dates and times as TOML writes them: 1979-05-27, 07:32:00, 07:32:00.5.
std::string dateText(const toml::date& date) {
  return digits(date.year, 4) + "-" + digits(date.month, 2) + "-" + digits(date.day, 2);
}
std::string timeText(const toml::time& time) {
  std::string text =
      digits(time.hour, 2) + ":" + digits(time.minute, 2) + ":" + digits(time.second, 2);
  if (time.nanosecond != 0) {
    std::string fraction = digits(static_cast<long>(time.nanosecond), 9);
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text;
}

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
  if (const auto* d = node.as_date()) return dateText(d->get());
  if (const auto* t = node.as_time()) return timeText(t->get());
  if (const auto* dt = node.as_date_time()) {
    const toml::date_time& value = dt->get();
    std::string text = dateText(value.date) + "T" + timeText(value.time);
    if (value.offset) {
      const int minutes = value.offset->minutes;
      if (minutes == 0) return text + "Z";
      const int size = minutes < 0 ? -minutes : minutes;
      text += (minutes < 0 ? "-" : "+") + digits(size / 60, 2) + ":" + digits(size % 60, 2);
    }
    return text;
  }
  return std::nullopt;
}

std::string kindName(const toml::node& node) {
  if (node.is_table()) return core::messages::configKindTable();
  if (node.is_array()) return core::messages::configKindArray();
  return core::messages::configKindValue();
}

std::string lower(std::string_view text) { return core::toLower(text); }

bool near(std::string_view word, std::string_view name) {
  const std::string a = lower(word);
  const std::string b = lower(name);
  return command::editDistance(a, b) <= 2 || b.starts_with(a);
}

/// The parsed file, or the error that names it; neither: no file.
struct Document {
  std::optional<toml::table> table;
  std::string error;
};

Document read(platform::System& system, const std::string& path, bool named, std::size_t limit) {
  Document document;
  platform::FileContents contents = system.readFile(path, limit);
  using Outcome = platform::FileContents::Outcome;
  switch (contents.outcome) {
    case Outcome::Missing:
      if (named) document.error = messages::cannotRead(path, "no such file");
      return document;
    case Outcome::NotAFile:
      document.error = messages::cannotRead(path, "not a regular file");
      return document;
    case Outcome::Device:
      document.error = messages::cannotRead(path, "a device, not a file");
      return document;
    case Outcome::TooLarge:
      document.error = messages::tooLarge(path, limit);
      return document;
    case Outcome::Unreadable:
      document.error = messages::cannotRead(path, core::toLower(contents.reason));
      return document;
    case Outcome::Read:
      break;
  }
  if (const std::optional<Fault> fault = prescan(contents.bytes)) {
    document.error = messages::atLine(path, fault->line, fault->column) + fault->message;
    return document;
  }
  toml::parse_result parsed = toml::parse(contents.bytes, std::string_view(path));
  if (!parsed) {
    const toml::parse_error& error = parsed.error();
    document.error = messages::notToml(path, error.source().begin.line, error.source().begin.column,
                                       error.description());
    return document;
  }
  document.table = std::move(parsed).table();
  return document;
}

/// One walk over a file's tables: checks every key against the tree and
/// sets the flags of the running command that were not given.
struct Walk {
  FileSource& source;
  const std::string& path;
  Command& running;
  const std::vector<Command*>& chain;  // root .. running

  // Every key of the file is checked whichever command runs, so that a file
  // checked with one command is fine for all: a command off the running path
  // is defined when the file names it, and only then, so the cost follows
  // the file and not the tree. Its values are tried and put back.
  Status table(const toml::table& table, Command& command, const std::string& prefix,
               std::size_t level) {
    const bool onPath = level < chain.size() && chain[level] == &command;
    for (const auto& [name, node] : table) {
      const std::string key = joinKey(prefix, name.str());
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
      if (Status status = merged == flag ? set(*flag, node, key) : tryValue(*flag, node, key);
          status.failed())
        return status;
    }
    return {};
  }

  /// Checks a value for a flag the run does not use: set as the run would,
  /// then put back to where every invocation starts.
  Status tryValue(flags::Flag& flag, const toml::node& node, const std::string& key) {
    if (Status status = check(flag, node, key); status.failed()) return status;
    Status status;
    if (const toml::array* array = node.as_array()) {
      for (const toml::node& item : *array) {
        status = setText(flag, item, key, true);
        if (status.failed()) break;
      }
    } else {
      status = setText(flag, node, key);
    }
    if (flag.initialText) flag.value->reset(*flag.initialText);
    return status;
  }

  /// Sets a flag that neither the command line nor the environment gave.
  Status set(flags::Flag& flag, const toml::node& node, const std::string& key) {
    if (Status status = check(flag, node, key); status.failed()) return status;
    // Set already in this run (help asked the file first): once only.
    if (flag.changed || flag.setFromEnvironment || !flag.sourceKey.empty() ||
        command::givesWayToPartner(running, flag))
      return {};
    if (const toml::array* array = node.as_array()) {
      // An empty array is an empty list, not the default.
      if (array->empty()) (void)flag.value->set("");
      // Each element is one item, commas and all.
      for (const toml::node& item : *array) {
        if (Status status = setText(flag, item, key, true); status.failed()) return status;
      }
    } else if (Status status = setText(flag, node, key); status.failed()) {
      return status;
    }
    flag.sourceKey = key;
    return {};
  }

  Status setText(flags::Flag& flag, const toml::node& node, const std::string& key,
                 bool item = false) {
    const std::string text = *scalarText(node);
    if (std::optional<std::string> failure =
            item ? flag.value->addItem(text) : flag.value->set(text)) {
      if (flag.secret) {
        return fault(node.source(), core::messages::invalidSecretArgument(text, flag.label(), *failure) +
                                        " (from key " + key + ")");
      }
      return fault(node.source(), messages::invalidValue(text, flag.label(), key, *failure));
    }
    return {};
  }

  /// The TOML kinds a flag takes: a value, or an array of values for a
  /// flag that may be given more than once.
  Status check(const flags::Flag& flag, const toml::node& node, const std::string& key) {
    if (const toml::array* array = node.as_array()) {
      if (!flag.value->repeatable())
        return fault(node.source(), messages::oneValue(key, flag.label()));
      for (const toml::node& item : *array) {
        if (!scalarText(item)) {
          return fault(item.source(),
                       messages::notAValue(key, core::messages::configInArray(kindName(item))));
        }
      }
    }
    return {};
  }

  std::string suggestions(Command& command, const std::string& prefix, std::string_view word) {
    if (command::extrasOf(command.root()).noSuggestions) return {};
    std::string list;
    for (Command* child : source.children(command)) {
      if (near(word, child->name())) {
        core::messages::appendSuggestion(list, joinKey(prefix, child->name()));
      }
    }
    for (const flags::Flag* flag : source.ownFlags(command)) {
      if (!flag->hidden && near(word, flag->name)) {
        core::messages::appendSuggestion(list, joinKey(prefix, flag->name));
      }
    }
    // A flag of the same name further down: the key of a command's own
    // flag written at the top, say.
    for (Command* child : source.children(command)) sameName(*child, prefix, word, list);
    return core::messages::suggestions(list);
  }

  void sameName(Command& command, const std::string& prefix, std::string_view word,
                std::string& list) {
    const std::string key = joinKey(prefix, command.name());
    for (const flags::Flag* flag : source.ownFlags(command)) {
      if (!flag->hidden && flag->name == word) {
        core::messages::appendSuggestion(list, joinKey(key, flag->name));
      }
    }
    for (Command* child : source.children(command)) sameName(*child, key, word, list);
  }

  Error fault(const toml::source_region& where, const std::string& message) {
    return Error{messages::at(path, where) + message};
  }
};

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
  return type == "count" || type == "float" || type.starts_with("int") || type.starts_with("uint");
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
  for (const std::string& name : names) key = joinKey(key, name);
  return "[" + key + "]\n";
}

/// The commented file that init writes.
std::string initText(FileSource& source, Command& root) {
  const std::string program = source.programName(root);
  std::string out = core::messages::configInitHeader(program);
  std::vector<std::string> names;
  forEachCommand(source, root, names, [&](Command& command, const std::vector<std::string>& path) {
    const std::vector<flags::Flag*> own = source.ownFlags(command);
    if (own.empty()) return;
    out += "\n";
    if (!path.empty()) out += header(path);
    bool first = true;
    for (const flags::Flag* flag : own) {
      // A deprecated flag's key still works, but a new file should not use it.
      if (flag->hidden || !flag->deprecated.empty()) continue;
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
      // A secret's default is no example to copy.
      out += "# " + keyPart(flag->name) + " = " +
             (flag->secret ? std::string("\"\"") : literal(type, flag->defaultText)) + "\n";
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
    Document document = read(show.system(), *path, named, source.options().maxBytes);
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
        from = flag->changed              ? "command line"
               : flag->setFromEnvironment ? "env " + flag->envVar
               : !flag->sourceKey.empty() ? messages::shown(*path)
                                          : "default";
      } else if (env && !env->empty()) {
        value = literal(type, *env);
        from = "env " + flag->envVar;
      } else if (node != nullptr) {
        value = written(*node);
        from = messages::shown(*path);
      } else {
        value = literal(type, flag->defaultText);
        from = "default";
      }
      if (flag->secret) value = "\"***\"";  // where it came from, never what it is
      out += keyPart(flag->name) + " = " + value + "  # " + from + "\n";
    }
  });
  return out;
}

}  // namespace

Status applyFile(FileSource& source, Command& command, const std::string& path, bool named) {
  Document document = read(command.system(), path, named, source.options().maxBytes);
  if (!document.error.empty()) return Error{document.error};
  if (!document.table) return {};
  std::vector<Command*> chain;
  for (Command* c = &command; c != nullptr; c = c->parent()) chain.insert(chain.begin(), c);
  Walk walk{source, path, command, chain};
  return walk.table(*document.table, command.root(), "", 0);
}

Status runInit(FileSource& source, Command& self) {
  const std::string text = initText(source, self.root());
  const Result<bool> toStdout = self.flagTable().getBool("stdout");
  if (toStdout.ok() && toStdout.value()) return self.system().standardOutput().write(text);
  const std::optional<std::string> path = source.filePath(self);
  if (!path) return Error{"no configuration file to write: name one, or use --stdout"};
  if (std::optional<std::string> failure = self.system().createFile(*path, text)) {
    return Error{messages::cannotWrite(*path, *failure)};
  }
  return self.system().standardOutput().write("wrote " + messages::shown(*path) + "\n");
}

Status runShow(FileSource& source, Command& self) {
  return self.system().standardOutput().write(showText(source, self));
}

}  // namespace argot::config::detail
