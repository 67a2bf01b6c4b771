#include <argot/completion/detail/fast.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include <argot/completion/detail/names.hpp>
#include <argot/completion/request.hpp>
#include <argot/completion/types.hpp>
#include <argot/core/text.hpp>

namespace argot::completion {

std::string fastShellVariable(std::string_view program) {
  return programEnvName(program, "COMPLETION_SHELL");
}

namespace {

/// The text up to the next blank, and the rest after it.
std::string_view takeField(std::string_view& text) {
  const std::size_t blank = text.find(' ');
  const std::string_view field = text.substr(0, blank);
  text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  return field;
}

std::optional<std::size_t> number(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<FastRequest> parseFastRequest(std::string_view text) {
  FastRequest request;
  const std::string_view shell = takeField(text);
  if (shell == "bash") {
    request.shell = FastShell::Bash;
    const std::optional<std::size_t> width = number(takeField(text));
    if (!width) return std::nullopt;
    request.width = *width;
    const std::string_view type = takeField(text);
    if (type != "-") request.mode = type;
    const std::string_view breaks = takeField(text);
    request.breakColon = breaks.find(':') != std::string_view::npos;
    request.breakEquals = breaks.find('=') != std::string_view::npos;
    request.word = text;
  } else if (shell == "zsh") {
    request.shell = FastShell::Zsh;
  } else if (shell == "fish") {
    request.shell = FastShell::Fish;
    const std::optional<std::size_t> prefix = number(takeField(text));
    if (!prefix || *prefix > text.size()) return std::nullopt;
    request.flagPrefix = text.substr(0, *prefix);
    request.word = text.substr(*prefix);
  } else if (shell == "powershell") {
    request.shell = FastShell::Powershell;
    request.mode = takeField(text);
    request.fullLanguage = takeField(text) == "1";
    request.word = text;
  } else if (shell == "nushell") {
    request.shell = FastShell::Nushell;
  } else if (shell == "elvish") {
    request.shell = FastShell::Elvish;
  } else {
    return std::nullopt;
  }
  return request;
}

namespace detail {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

namespace {

/// Whether bash prints a character as it is inside $'...' (its locale's
/// printable characters: letters, marks, numbers, punctuation, symbols,
/// spaces, format characters).
bool bashPrintable(char32_t c) {
  if (c < 0x80) return c >= 0x20 && c < 0x7f;
  if (c < 0xa0) return false;
  if (c == 0x2028 || c == 0x2029) return false;
  return core::isPrintable(c) || core::isWhiteSpace(c) || core::columnWidth(c) == 0;
}

/// The ASCII characters that bash's %q puts a backslash before anywhere.
bool bashSpecial(char c) {
  constexpr std::string_view special = " !\"$&'()*,;<>?[\\]^`{|}";
  return special.find(c) != std::string_view::npos;
}

void appendOctal(std::string& out, unsigned char byte) {
  out += '\\';
  out += static_cast<char>('0' + ((byte >> 6) & 7));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string bashQuote(std::string_view text) {
  if (text.empty()) return "''";
  bool ansi = false;
  if (isAscii(text)) {
    ansi = std::any_of(text.begin(), text.end(), [](char c) { return c < 0x20 || c == 0x7f; });
  }
  for (std::size_t pos = isAscii(text) ? text.size() : 0; pos < text.size() && !ansi;) {
    const core::Decoded d = core::decodeUtf8(text, pos);
    ansi = !d.valid || !bashPrintable(d.codePoint);
    pos += d.length;
  }
  std::string out;
  out.reserve(text.size() + 8);
  if (!ansi) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      const bool tildeAt = c == '~' && (i == 0 || text[i - 1] == ':' || text[i - 1] == '=');
      if (bashSpecial(c) || (c == '#' && i == 0) || tildeAt) out += '\\';
      out += c;
    }
    return out;
  }
  out += "$'";
  for (std::size_t pos = 0; pos < text.size();) {
    const core::Decoded d = core::decodeUtf8(text, pos);
    const std::string_view bytes = text.substr(pos, d.length);
    pos += d.length;
    if (d.valid && d.codePoint < 0x80) {
      switch (d.codePoint) {
        case '\a': out += "\\a"; continue;
        case '\b': out += "\\b"; continue;
        case '\t': out += "\\t"; continue;
        case '\n': out += "\\n"; continue;
        case '\v': out += "\\v"; continue;
        case '\f': out += "\\f"; continue;
        case '\r': out += "\\r"; continue;
        case 0x1b: out += "\\E"; continue;
        case '\'': out += "\\'"; continue;
        case '\\': out += "\\\\"; continue;
        default: break;
      }
    }
    if (d.valid && bashPrintable(d.codePoint)) {
      out.append(bytes);
    } else {
      for (char b : bytes) appendOctal(out, static_cast<unsigned char>(b));
    }
  }
  out += '\'';
  return out;
}

std::string powershellEscape(std::string_view text) {
  constexpr std::string_view special = "#@$;,'{}()\"`|<>&";
  std::string out;
  out.reserve(text.size() + 4);
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      const char c = text[pos];
      if (c == ' ' || (c >= '\t' && c <= '\r') || special.find(c) != std::string_view::npos) out += '`';
      out += c;
      ++pos;
      continue;
    }
    const core::Decoded d = core::decodeUtf8(text, pos);
    const bool blank = d.valid && (core::isWhiteSpace(d.codePoint));
    if (blank || (d.length == 1 && special.find(text[pos]) != std::string_view::npos)) out += '`';
    out.append(text.substr(pos, d.length));
    pos += d.length;
  }
  return out;
}

namespace {

/// Whether nushell needs no quotes around a character: letters, numbers and
/// _ . / : = @ % + , ' - (non-ASCII: printable outside the blocks of
/// punctuation and symbols).
bool nushellPlain(char32_t c, bool valid) {
  if (!valid) return false;
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_./:=@%+,'-").find(static_cast<char>(c)) != std::string_view::npos;
  }
  if (c < 0xc0) return c == 0xaa || c == 0xb2 || c == 0xb3 || c == 0xb5 || c == 0xb9 || c == 0xba ||
                       (c >= 0xbc && c <= 0xbe);
  if (c == 0xd7 || c == 0xf7) return false;
  if (c >= 0x2000 && c <= 0x2bff) return false;
  if (c >= 0x3000 && c <= 0x303f) return false;
  if (c >= 0xff00 && c <= 0xff0f) return false;
  return core::isPrintable(c) && core::columnWidth(c) != 0;
}

}  // namespace

std::string nushellQuote(std::string_view text) {
  if (text.empty()) return "''";
  const bool single = text.find('\'') != std::string_view::npos;
  const bool back = text.find('`') != std::string_view::npos;
  if (single && back) return "r#'" + std::string(text) + "'#";
  if (single) return "`" + std::string(text) + "`";
  for (std::size_t pos = 0; pos < text.size();) {
    // Most values are ASCII: a byte below 0x80 is its own character.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      if (!nushellPlain(static_cast<unsigned char>(text[pos]), true)) return "'" + std::string(text) + "'";
      ++pos;
      continue;
    }
    const core::Decoded d = core::decodeUtf8(text, pos);
    if (!nushellPlain(d.codePoint, d.valid)) return "'" + std::string(text) + "'";
    pos += d.length;
  }
  return std::string(text);
}

}  // namespace detail

namespace {

/// The plain answer in parts: the candidate lines (none empty), the
/// active-help texts (bash and zsh only; empty ones dropped) and the directive.
struct Plain {
  std::vector<std::string_view> lines;
  std::vector<std::string_view> help;
  unsigned directive = 0;
};

Plain parsePlain(std::string_view answer, bool keepHelp) {
  Plain plain;
  std::vector<std::string_view> all;
  for (std::size_t pos = 0; pos < answer.size();) {
    std::size_t end = answer.find('\n', pos);
    if (end == std::string_view::npos) end = answer.size();
    all.push_back(answer.substr(pos, end - pos));
    pos = end + 1;
  }
  // Blank lines at the end are no part of an answer.
  while (!all.empty() && core::trimSpace(all.back()).empty()) all.pop_back();
  if (!all.empty() && all.back().starts_with(':')) {
    const std::string_view digits = all.back().substr(1);
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
        digits.size() <= 9) {
      plain.directive = static_cast<unsigned>(value);
      all.pop_back();
    }
  }
  plain.lines.reserve(all.size());
  for (std::string_view line : all) {
    if (line.empty()) continue;
    if (keepHelp && line.starts_with(kActiveHelpMarker)) {
      line.remove_prefix(kActiveHelpMarker.size());
      if (!line.empty()) plain.help.push_back(line);
      continue;
    }
    plain.lines.push_back(line);
  }
  return plain;
}

/// A value as bash inserts it: quoted, a comma left bare (it needs no quoting,
/// and a list's items stay one word):  docs,tests -> docs,tests  a b -> a\ b
std::string bashInsert(std::string_view value) {
  std::string quoted = detail::bashQuote(value);
  for (std::size_t at = quoted.find("\\,"); at != std::string::npos; at = quoted.find("\\,", at + 1)) {
    quoted.erase(at, 1);
  }
  return quoted;
}

bool has(unsigned directive, CompletionDirective bit) { return (directive & bit) != 0; }

std::string_view valueOf(std::string_view line) { return line.substr(0, line.find('\t')); }

/// The value a "--flag=value" word completes; other words whole.
std::string_view afterFlag(std::string_view word) {
  if (!word.starts_with('-')) return word;
  const std::size_t eq = word.find('=');
  return eq == std::string_view::npos ? word : word.substr(eq + 1);
}

/// "-...=" at the start of a word, as the nushell and elvish scripts find it.
std::string_view leadingFlag(std::string_view word) {
  if (!word.starts_with('-')) return {};
  const std::size_t eq = word.find('=');
  return eq == std::string_view::npos ? std::string_view() : word.substr(0, eq + 1);
}

/// Characters as bash counts them: an invalid byte is one.
std::size_t characters(std::string_view text) {
  if (detail::isAscii(text)) return text.size();
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += core::decodeUtf8(text, pos).length) ++count;
  return count;
}

/// The first n characters.
std::string_view firstCharacters(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (; pos < text.size() && n > 0; --n) pos += core::decodeUtf8(text, pos).length;
  return text.substr(0, pos);
}

/// UTF-16 code units, as PowerShell measures a string.
std::size_t utf16Length(std::string_view text) {
  if (detail::isAscii(text)) return text.size();
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const core::Decoded d = core::decodeUtf8(text, pos);
    units += d.valid && d.codePoint >= 0x10000 ? 2 : 1;
    pos += d.length;
  }
  return units;
}

void appendTrailer(std::string& out, unsigned directive, std::size_t count, std::size_t help) {
  out += ':';
  out += std::to_string(directive);
  out += ' ';
  out += std::to_string(count);
  out += ' ';
  out += std::to_string(help);
  out += '\n';
}

/// ":COUNT ACTION", the last line of the fish and PowerShell answers.
void appendActionTrailer(std::string& out, std::size_t count, std::string_view action) {
  out += ':';
  out += std::to_string(count);
  out += ' ';
  out.append(action);
  out += '\n';
}

/// Files or directories: the script completes file names itself.
bool filesWanted(unsigned directive) {
  return has(directive, ShellCompDirectiveFilterFileExt) ||
         has(directive, ShellCompDirectiveFilterDirs);
}

/// The action that hands the candidates to the script's file-name completion.
std::string_view filesAction(unsigned directive) {
  return has(directive, ShellCompDirectiveFilterDirs) ? "dirs" : "ext";
}

// --- bash -------------------------------------------------------------------
// COMPREPLY itself, one entry a line, then the active-help texts, then
// ":DIRECTIVE ENTRIES HELP". Files and directories: the candidate lines as
// they are, for the script's file-name completion.
std::string renderBash(const Plain& plain, std::string_view typed, const FastRequest& request) {
  std::string out;
  std::vector<std::string> reply;
  const unsigned directive = plain.directive;
  if (has(directive, ShellCompDirectiveError)) {
    appendTrailer(out, directive, 0, 0);
    return out;
  }
  const bool files = filesWanted(directive);
  if (files) {
    for (std::string_view line : plain.lines) reply.emplace_back(line);
  } else {
    const std::string_view match = afterFlag(typed);
    const bool menu = request.mode == "37" || request.mode == "42";
    bool descriptions = false;
    for (std::string_view line : plain.lines) descriptions = descriptions || line.find('\t') != line.npos;
    if (menu || !descriptions) {
      for (std::string_view line : plain.lines) {
        const std::string_view value = valueOf(line);
        if (value.empty() || !value.starts_with(match)) continue;
        reply.emplace_back(menu ? bashInsert(value) : std::string(value));
      }
      if (!menu && reply.size() == 1) reply[0] = bashInsert(reply[0]);
    } else {
      std::vector<std::string_view> taken;
      std::size_t longest = 0;
      for (std::string_view line : plain.lines) {
        const std::string_view value = valueOf(line);
        if (!value.starts_with(match)) continue;
        taken.push_back(line);
        longest = std::max(longest, characters(value));
      }
      if (taken.size() == 1) {
        reply.push_back(bashInsert(valueOf(taken[0])));
      } else {
        const long columns = static_cast<long>(request.width);
        for (std::string_view line : taken) {
          const std::size_t tab = line.find('\t');
          if (tab == std::string_view::npos) {
            reply.emplace_back(line);
            continue;
          }
          const std::string_view value = line.substr(0, tab);
          std::string_view description = line.substr(tab + 1);
          std::string entry(value);
          long room = columns - static_cast<long>(longest) - 4;
          if (room > 8) {
            entry.append(longest - characters(value), ' ');
          } else {
            room = columns - static_cast<long>(characters(value)) - 4;
          }
          if (room > 0) {
            entry += "  (";
            if (characters(description) > static_cast<std::size_t>(room)) {
              entry.append(firstCharacters(description, static_cast<std::size_t>(room - 1)));
              entry += "\u2026";
            } else {
              entry.append(description);
            }
            entry += ')';
          }
          reply.push_back(std::move(entry));
        }
      }
    }
  }
  // bash replaces only the part of the word after its last ":" or "=" when
  // those split words: the results lose what comes before.
  const std::string_view word = afterFlag(request.word);
  for (const auto& [character, breaks] :
       std::array<std::pair<char, bool>, 2>{{{':', request.breakColon}, {'=', request.breakEquals}}}) {
    const std::size_t last = word.rfind(character);
    if (!breaks || last == std::string_view::npos) continue;
    const std::string_view before = word.substr(0, last + 1);
    for (std::string& entry : reply) {
      if (std::string_view(entry).starts_with(before)) entry.erase(0, before.size());
    }
  }
  std::size_t bytes = 16;
  for (const std::string& entry : reply) bytes += entry.size() + 1;
  out.reserve(bytes);
  for (const std::string& entry : reply) out.append(entry).append(1, '\n');
  for (std::string_view help : plain.help) out.append(help).append(1, '\n');
  appendTrailer(out, directive, reply.size(), plain.help.size());
  return out;
}

// --- zsh --------------------------------------------------------------------
// The candidates in _describe's form (":" and "\" escaped, a tab becomes
// ":"), or, for files and directories, the lines as they are; then the
// active-help texts with "%" doubled; then ":DIRECTIVE ENTRIES HELP".
std::string renderZsh(const Plain& plain) {
  std::string out;
  const unsigned directive = plain.directive;
  if (has(directive, ShellCompDirectiveError)) {
    appendTrailer(out, directive, 0, 0);
    return out;
  }
  const bool files = filesWanted(directive);
  std::size_t bytes = 16;
  for (std::string_view line : plain.lines) bytes += line.size() + 8;
  out.reserve(bytes);
  for (std::string_view line : plain.lines) {
    if (files) {
      out.append(line);
    } else {
      for (char c : line) {
        if (c == '\\') {
          out += "\\\\";
        } else if (c == ':') {
          out += "\\:";
        } else if (c == '\t') {
          out += ':';
        } else {
          out += c;
        }
      }
    }
    out += '\n';
  }
  for (std::string_view help : plain.help) {
    for (char c : help) {
      if (c == '%') out += '%';
      out += c;
    }
    out += '\n';
  }
  appendTrailer(out, directive, plain.lines.size(), plain.help.size());
  return out;
}

// --- fish -------------------------------------------------------------------
// The results fish offers ("value\tdescription", each behind the flag
// prefix), then "N ACTION": sorted or ordered (offer them), files (fish's
// own file names), ext or dirs (the results are the filters of the script's
// file-name completion).
std::string renderFish(const Plain& plain, const FastRequest& request) {
  std::string out;
  const unsigned directive = plain.directive;
  const auto trailer = [&out](std::size_t count, std::string_view action) {
    appendActionTrailer(out, count, action);
  };
  if (has(directive, ShellCompDirectiveError)) {
    trailer(0, "files");
    return out;
  }
  const bool ordered = has(directive, ShellCompDirectiveKeepOrder);
  std::vector<std::string> results;
  results.reserve(plain.lines.size());
  for (std::string_view line : plain.lines) results.push_back(request.flagPrefix + std::string(line));
  if (filesWanted(directive)) {
    for (const std::string& r : results) out.append(r).append(1, '\n');
    trailer(results.size(), filesAction(directive));
    return out;
  }
  const bool noSpace = has(directive, ShellCompDirectiveNoSpace);
  const bool noFiles = has(directive, ShellCompDirectiveNoFileComp);
  if (noSpace || !noFiles) {
    std::erase_if(results, [&](const std::string& r) { return !r.starts_with(request.word); });
    if (results.size() == 1 && noSpace) {
      const std::string value(valueOf(results[0]));
      if (value.empty() || std::string_view("@=/:.,").find(value.back()) == std::string_view::npos) {
        results = {value, value + "."};
      }
    }
    if (results.empty() && !noFiles) {
      trailer(0, "files");
      return out;
    }
  }
  for (const std::string& r : results) out.append(r).append(1, '\n');
  trailer(results.size(), ordered ? "ordered" : "sorted");
  return out;
}

// --- PowerShell ---------------------------------------------------------------
// Four lines a result: the name it is sorted by, the completion text, the
// list text and the tooltip; then ":N ACTION": sorted or ordered (make
// results of them), empty (one empty result), none (no results), ext or dirs
// (the names are the filters of the script's file-path completion).
std::string renderPowershell(const Plain& plain, const FastRequest& request) {
  std::string out;
  const unsigned directive = plain.directive;
  const auto trailer = [&out](std::size_t count, std::string_view action) {
    appendActionTrailer(out, count, action);
  };
  if (has(directive, ShellCompDirectiveError)) {
    trailer(0, "none");
    return out;
  }
  // PowerShell reads a carriage return as the end of a line as well.
  std::vector<std::string_view> lines;
  lines.reserve(plain.lines.size());
  for (std::string_view line : plain.lines) {
    if (line.find('\r') == std::string_view::npos) {
      lines.push_back(line);
      continue;
    }
    for (std::size_t pos = 0; pos <= line.size();) {
      std::size_t end = line.find('\r', pos);
      if (end == std::string_view::npos) end = line.size();
      if (end > pos) lines.push_back(line.substr(pos, end - pos));
      pos = end + 1;
    }
  }
  std::string_view word = request.word;
  // PowerShell replaces only what follows the word's last comma: the results
  // go without what stays on the line.
  const std::string_view kept = word.substr(0, word.rfind(',') == std::string_view::npos
                                                   ? 0
                                                   : word.rfind(',') + 1);
  std::string flag;
  const bool flagWithValue = word.starts_with('-') && word.find('=') != std::string_view::npos;
  if (flagWithValue) {
    flag = std::string(word.substr(0, word.find('='))) + "=";
    word = word.substr(word.find('=') + 1);
  }
  if (filesWanted(directive)) {
    for (std::string_view line : lines) out.append(valueOf(line)).append(1, '\n');
    trailer(lines.size(), filesAction(directive));
    return out;
  }
  struct Value {
    std::string_view name;
    std::string_view description;
  };
  std::vector<Value> values;
  std::size_t longest = 0;
  for (std::string_view line : lines) {
    const std::size_t tab = line.find('\t');
    Value v{line.substr(0, tab), tab == std::string_view::npos ? " " : line.substr(tab + 1)};
    if (v.description.empty()) v.description = " ";
    longest = std::max(longest, utf16Length(v.name));
    // The shell's -like "$word*": a prefix, letters of either case alike.
    const bool matches = v.name.size() >= word.size() &&
                         std::equal(word.begin(), word.end(), v.name.begin(), [](char a, char b) {
                           const auto lower = [](char c) {
                             return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                           };
                           return lower(a) == lower(b);
                         });
    if (matches && !v.name.empty()) values.push_back(v);
  }
  if (values.empty() && has(directive, ShellCompDirectiveNoFileComp)) {
    trailer(0, "empty");
    return out;
  }
  const std::string space = has(directive, ShellCompDirectiveNoSpace) ? "" : " ";
  std::vector<std::string> names;
  names.reserve(values.size());
  std::vector<Value> shown;
  shown.reserve(values.size());
  for (const Value& v : values) {
    std::string name = flag + std::string(v.name);
    if (!kept.empty()) {
      if (!name.starts_with(kept)) continue;
      name.erase(0, kept.size());
    }
    names.push_back(std::move(name));
    shown.push_back(v);
  }
  if (!kept.empty()) {
    longest = 0;
    for (const std::string& name : names) longest = std::max(longest, utf16Length(name));
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Value& v = shown[i];
    const std::string& name = names[i];
    std::string text;
    std::string list = name;
    if (request.mode == "Complete") {
      if (shown.size() == 1) {
        text = detail::powershellEscape(name) + space;
      } else {
        text = name;
        if (v.description != " ") {
          text.append(longest > utf16Length(name) ? longest - utf16Length(name) : 0, ' ');
          text.append("  (").append(v.description).append(")");
        }
        list = text;
      }
    } else if (request.mode == "MenuComplete") {
      text = detail::powershellEscape(name) + space;
    } else {
      text = detail::powershellEscape(name);
    }
    out.append(name).append(1, '\n');
    out.append(text).append(1, '\n');
    out.append(list).append(1, '\n');
    out.append(v.description).append(1, '\n');
  }
  trailer(shown.size(), has(directive, ShellCompDirectiveKeepOrder) ? "ordered" : "sorted");
  return out;
}

// --- nushell ------------------------------------------------------------------

/// A text with each byte that is not UTF-8 as U+FFFD (nushell's strings
/// are UTF-8).
void appendUtf8Text(std::string& out, std::string_view text) {
  if (detail::isAscii(text)) {
    out.append(text);
    return;
  }
  for (std::size_t pos = 0; pos < text.size();) {
    const core::Decoded d = core::decodeUtf8(text, pos);
    if (d.valid) {
      out.append(text.substr(pos, d.length));
    } else {
      out += "\ufffd";
    }
    pos += d.length;
  }
}

// One record a line, "value<TAB>display[<TAB>description]", in the order to
// show them (nushell parses them in one step), then ":ACTION COUNT
// DIRECTIVE": offer (these records), files (nushell's own file names),
// flagfiles (file names behind the flag), nothing (no records), ext or dirs
// (the lines are the filters of the script's file names).
std::string renderNushell(const Plain& plain, std::string_view typed) {
  std::string out;
  const unsigned directive = plain.directive;
  const auto trailer = [&out, directive](std::string_view action, std::size_t count) {
    out += ':';
    out.append(action);
    out += ' ';
    out += std::to_string(count);
    out += ' ';
    out += std::to_string(directive);
    out += '\n';
  };
  if (has(directive, ShellCompDirectiveError)) {
    trailer("nothing", 0);
    return out;
  }
  if (filesWanted(directive)) {
    for (std::string_view line : plain.lines) {
      appendUtf8Text(out, valueOf(line));
      out += '\n';
    }
    trailer(filesAction(directive), plain.lines.size());
    return out;
  }
  const std::string_view flag = leadingFlag(typed);
  const std::string_view value = typed.substr(flag.size());
  const std::string suffix = has(directive, ShellCompDirectiveNoSpace) ? "" : " ";
  struct Row {
    std::string display;
    std::string_view description;
    bool described;
  };
  std::vector<Row> rows;
  for (std::string_view line : plain.lines) {
    const std::size_t tab = line.find('\t');
    const std::string_view v = line.substr(0, tab);
    if (!v.starts_with(value)) continue;
    std::string display(flag);
    appendUtf8Text(display, v);
    rows.push_back({std::move(display),
                    tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1),
                    tab != std::string_view::npos});
  }
  if (rows.empty()) {
    trailer(has(directive, ShellCompDirectiveNoFileComp) ? "nothing"
            : flag.empty()                               ? "files"
                                                         : "flagfiles",
            0);
    return out;
  }
  const auto byDisplay = [](const Row& a, const Row& b) { return a.display < b.display; };
  // A program's long lists come sorted as a rule: then there is nothing to move.
  if (!has(directive, ShellCompDirectiveKeepOrder) &&
      !std::is_sorted(rows.begin(), rows.end(), byDisplay)) {
    std::stable_sort(rows.begin(), rows.end(), byDisplay);
  }
  std::size_t bytes = 32;
  for (const Row& row : rows) bytes += 2 * row.display.size() + row.description.size() + 8;
  out.reserve(bytes);
  for (const Row& row : rows) {
    out.append(detail::nushellQuote(row.display)).append(suffix).append(1, '\t');
    out.append(row.display);
    // No description, no field: nushell lays out the menu otherwise then.
    if (row.described) {
      out += '\t';
      appendUtf8Text(out, row.description);
    }
    out += '\n';
  }
  trailer("offer", rows.size());
  return out;
}

// --- elvish -------------------------------------------------------------------
// "value\tdisplay" a line (the flag prefix in front of both; no display
// without a description), then
// ":N ACTION SUFFIX DIRECTIVE": offer (these candidates, each followed by SUFFIX when
// inserted: "s" a space, "n" nothing), files (the shell's file names),
// nothing, ext or dirs (the values are the filters of the script's file names).
std::string renderElvish(const Plain& plain, std::string_view typed) {
  std::string out;
  const unsigned directive = plain.directive;
  const auto trailer = [&out, directive](std::size_t count, std::string_view action, bool space) {
    out += ':';
    out += std::to_string(count);
    out += ' ';
    out.append(action);
    out += space ? " s " : " n ";
    out += std::to_string(directive);
    out += '\n';
  };
  const bool space = !has(directive, ShellCompDirectiveNoSpace);
  if (has(directive, ShellCompDirectiveError)) {
    trailer(0, "nothing", space);
    return out;
  }
  if (filesWanted(directive)) {
    for (std::string_view line : plain.lines) out.append(valueOf(line)).append(1, '\n');
    trailer(plain.lines.size(), filesAction(directive),
            space);
    return out;
  }
  const std::string_view flag = leadingFlag(typed);
  const std::string_view value = typed.substr(flag.size());
  std::size_t count = 0;
  for (std::string_view line : plain.lines) {
    const std::size_t tab = line.find('\t');
    const std::string_view v = line.substr(0, tab);
    if (!v.starts_with(value)) continue;
    const std::string_view d = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    out.append(flag).append(v).append(1, '\t');
    // No description: no menu line of its own, the value is shown.
    if (!d.empty()) out.append(flag).append(v).append("  (").append(d).append(1, ')');
    out += '\n';
    ++count;
  }
  if (count == 0) {
    trailer(0, has(directive, ShellCompDirectiveNoFileComp) ? "nothing" : "files", space);
    return out;
  }
  trailer(count, "offer", space);
  return out;
}

}  // namespace

std::string renderFastAnswer(std::string_view plainAnswer, std::string_view typed,
                             const FastRequest& request) {
  const bool keepHelp = request.shell == FastShell::Bash || request.shell == FastShell::Zsh;
  const Plain plain = parsePlain(plainAnswer, keepHelp);
  switch (request.shell) {
    case FastShell::Bash: return renderBash(plain, typed, request);
    case FastShell::Zsh: return renderZsh(plain);
    case FastShell::Fish: return renderFish(plain, request);
    case FastShell::Powershell: return renderPowershell(plain, request);
    case FastShell::Nushell: return renderNushell(plain, typed);
    case FastShell::Elvish: return renderElvish(plain, typed);
  }
  return std::string(plainAnswer);
}

}  // namespace argot::completion
