#include <argot/command/resolution.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <argot/command/detail/invocations.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/detail/usage_errors.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/text.hpp>
#include <argot/flags/detail/lexer.hpp>

namespace argot::command {

namespace {

/// The child a command word names, exactly or, where the tree asks, by a
/// prefix of the name or an alias of one visible child:
///   "install"                 -> install (exact, whatever the switch)
///   "inst" (prefixes on)      -> install, named "install"
///   "uni"  (prefixes on)      -> remove, named by its alias "uninstall"
///   "re"   (prefixes on)      -> none; several: remove, repo
///   "zz", or "inst" (off)     -> none
struct ChildMatch {
  std::size_t index;                      ///< childCount(): none
  std::string_view word;                  ///< the name or alias it stands for
  std::vector<std::string_view> several;  ///< the children it begins, sorted
};

ChildMatch matchChild(const Command& command, std::string_view word) {
  const std::size_t count = command.children().size();
  const std::size_t exact = command.children().find(word);
  if (exact != count || !command.settings().commandPrefixes || word.empty())
    return {exact, word, {}};
  ChildMatch match{count, {}, {}};
  for (std::size_t i = 0; i < count; ++i) {
    if (command.children().isHidden(i)) continue;
    const std::string_view named = command.children().wordWithPrefix(i, word);
    if (named.empty()) continue;
    if (match.index == count) match = {i, named, {}};
    match.several.push_back(named);
  }
  if (match.several.size() == 1) {
    match.several.clear();
  } else if (!match.several.empty()) {
    std::sort(match.several.begin(), match.several.end());
    match.index = count;
  }
  return match;
}

/// Whether the framework adds a flag of this long name, taking no value, to
/// the command when it runs: the help flag everywhere, the version flag on
/// a root with a version. Asked of a name the command's table lacks.
bool builtInLongNoValue(const Command& command, std::string_view name) {
  if (name == "help") return true;
  return command.parent() == nullptr && !command.settings().version.empty() && name == "version";
}

/// The same for a shorthand: "h" while no flag took it, the version's.
bool builtInShorthandNoValue(const Command& command, std::string_view ch) {
  if (ch == "h") return true;
  return command.parent() == nullptr && !command.settings().version.empty() &&
         command.settings().versionShorthand.size() == 1 &&
         ch == command.settings().versionShorthand;
}

/// Resolution's answers to the lexer's question, from what the command's
/// flags are known to need:
///   "--name"  (a known no-value flag)       -> alone
///   "--name"  (any other, unknown included) -> takes the next word
///   "-c"      (c a known no-value shorthand) -> alone
///   "-c"      (any other ASCII c but "=")   -> takes the next word
///   "-abc", "-é", "-="                      -> alone
/// In a tree that reports mistakes where they are, the built-in help and
/// version flags are known no-value flags, and an unknown flag before a
/// word that names a child takes no value: the child is what was meant.
///   "--help", "-h", "--version", "-V" (not the program's) -> alone
///   "--bogus install" (install a child)                   -> alone
///   "--bogus 3"                                           -> takes "3"
class CommandWordQuestion final : public flags::NextWordQuestion {
 public:
  CommandWordQuestion(Command& command, const Words& words)
      : command_(command), words_(words), precise_(reportsMistakesWhereTheyAre(command)) {}
  bool takesNextWord(const flags::Token& flag) override {
    if (flag.kind == flags::TokenKind::LongFlag) {
      const flags::LongMatch match = mergedFlags(command_).findLong(flag.text, grammarOf(command_));
      const flags::Flag* f = match.flag;
      if (match.negated || !match.candidates.empty()) return false;  // no value, or an error
      if (f != nullptr && f->takesSeveral()) {
        taken_ = flag.hasValue ? 1 : 0;
        several_ = f;
        return !flag.hasValue && wantsMore(flag.index + 1);
      }
      if (f != nullptr || !precise_) return f == nullptr || f->noValueText.empty();
      return !builtInLongNoValue(command_, flag.text) && !nextNamesChild(flag.index);
    }
    const std::string_view letters = flag.text;
    if (letters.size() != 1 || static_cast<unsigned char>(letters[0]) >= 0x80 || letters[0] == '=')
      return false;
    // "-5" of a number flag holds its value.
    if (letters[0] >= '0' && letters[0] <= '9' && mergedFlags(command_).digitsFlag() != nullptr)
      return false;
    const flags::Flag* f = mergedFlags(command_).lookupShorthand(letters);
    if (f != nullptr && f->takesSeveral()) {
      taken_ = 0;
      several_ = f;
      return wantsMore(flag.index + 1);
    }
    if (f != nullptr || !precise_) return f == nullptr || f->noValueText.empty();
    return !builtInShorthandNoValue(command_, letters) && !nextNamesChild(flag.index);
  }
  std::string_view slashFlag(std::string_view name) override {
    const std::string_view flag = mergedFlags(command_).slashName(name, *grammarOf(command_));
    if (!flag.empty() || !precise_) return flag;
    // The built-in flags the run adds are flags before it adds them.
    const std::string lower = core::toLower(name);
    if (lower == "h" || lower == "help") return "help";
    if (command_.parent() == nullptr && !command_.settings().version.empty() &&
        lower == "version") {
      return "version";
    }
    return {};
  }
  // The further values of a flag of several values, counted as its parse
  // counts them (FlagTable's Pending).
  bool takesAnotherWord(const flags::Token& flag, std::size_t next) override {
    if (several_ == nullptr) return false;
    if (flag.kind == flags::TokenKind::LongFlag && flag.hasValue && taken_ == 0)
      taken_ = 1;
    else
      ++taken_;
    if (wantsMore(next)) return true;
    several_ = nullptr;
    return false;
  }

 private:
  bool wantsMore(std::size_t next) const {
    if (taken_ >= several_->valueNames.size()) return false;
    if (taken_ < several_->leastValues()) return true;
    return next < words_.size() && (words_[next].size() < 2 || words_[next][0] != '-');
  }
  bool nextNamesChild(std::size_t index) const {
    return index + 1 < words_.size() &&
           matchChild(command_, words_[index + 1]).index != command_.children().size();
  }

  Command& command_;
  const Words& words_;
  bool precise_;
  const flags::Flag* several_ = nullptr;  // the flag of several values taking them
  std::size_t taken_ = 0;
};

/// The lexer of a command's words, as resolution reads them. A number
/// ("-5") is no command word: it stays a shorthand here, which the command
/// reached may know ("-1 tune") or read as an argument.
struct CommandWordLexer {
  CommandWordLexer(Command& command, const Words& words, std::size_t from)
      : question(command, words), lexer(words, question, from) {
    if (const flags::Grammar* grammar = grammarOf(command); grammar && grammar->slashesHere()) {
      lexer.slashFlags();
    }
  }
  CommandWordQuestion question;
  flags::Lexer lexer;
};

/// The child a match names, marked as reached by that word.
Command* findChild(Command& command, const ChildMatch& match) {
  // By index: of pending entries, only the match is built.
  if (match.index == command.children().size()) return nullptr;
  Command& child = command.children().at(match.index);
  detail::Invocations::touch(child);
  detail::Invocations::calledAs(child) = std::string(match.word);
  return &child;
}

/// The index of the next word from `from` on that could name a command, or
/// words.size() when none does: the one walk that commandWords, withoutWord
/// and resolution share. Nothing after "--" names a command, nor do flags,
/// their values, "" or "-".
std::size_t nextCommandWord(Command& command, const Words& words, std::size_t from) {
  CommandWordLexer words_(command, words, from);
  flags::Lexer& lexer = words_.lexer;
  while (const std::optional<flags::Token> token = lexer.next()) {
    if (token->kind == flags::TokenKind::Terminator) break;
    if (token->kind != flags::TokenKind::Positional) continue;
    if (token->word.empty() || token->word == "-") continue;
    return token->index;
  }
  return words.size();
}

/// The first command word, or nothing.
const std::string* firstCommandWord(Command& command, const Words& words) {
  const std::size_t i = nextCommandWord(command, words, 0);
  return i < words.size() ? &words[i] : nullptr;
}

}  // namespace

Words commandWords(Command& command, const Words& words) {
  Words out;
  for (std::size_t i = nextCommandWord(command, words, 0); i < words.size();
       i = nextCommandWord(command, words, i + 1)) {
    out.push_back(words[i]);
  }
  return out;
}

std::size_t commandWordIndex(Command& command, const Words& words) {
  return nextCommandWord(command, words, 0);
}

Words withoutWord(Command& command, const Words& words, std::string_view word) {
  for (std::size_t i = nextCommandWord(command, words, 0); i < words.size();
       i = nextCommandWord(command, words, i + 1)) {
    if (words[i] != word) continue;
    Words out;
    out.reserve(words.size() - 1);
    out.insert(out.end(), words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i));
    out.insert(out.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
    return out;
  }
  return words;
}

namespace {

/// A flag met before a command word that the command there does not know.
struct StrayFlag {
  Command* at;
  std::string word;  ///< the whole word, "--verbos" or "-n"
  std::string text;  ///< the name or the one letter
  bool shorthand = false;
};

/// What stood before the command word at `end` (words.size(): none) of a
/// command: its unknown long flags and single shorthands, and whether it
/// is the root and its built-in version flag was given.
bool scanBeforeCommandWord(Command& command, const Words& words, std::size_t end,
                           std::vector<StrayFlag>& strays) {
  bool version = false;
  CommandWordLexer scan(command, words, 0);
  flags::FlagTable& table = mergedFlags(command);
  while (const std::optional<flags::Token> token = scan.lexer.next()) {
    if (token->index >= end || token->kind == flags::TokenKind::Terminator) break;
    if (token->kind == flags::TokenKind::LongFlag && !token->malformed) {
      const std::string_view name = token->text;
      if (const flags::Flag* known = table.lookup(name); known != nullptr && !known->shortOnly)
        continue;
      if (const flags::Grammar* grammar = grammarOf(command)) {
        const flags::LongMatch match = table.findLong(name, grammar);
        if (match.flag != nullptr || !match.candidates.empty()) continue;  // the parse says
      }
      if (builtInLongNoValue(command, name)) {
        version = version || (name == "version" && (!token->hasValue || token->value == "true"));
        continue;
      }
      strays.push_back({&command, std::string(token->word), std::string(name), false});
    } else if (token->kind == flags::TokenKind::Shorthands && token->text.size() == 1) {
      const std::string_view ch = token->text;
      if (table.lookupShorthand(ch) != nullptr) continue;
      if (builtInShorthandNoValue(command, ch)) {
        version = version || ch != "h";
        continue;
      }
      strays.push_back({&command, std::string(token->word), std::string(ch), true});
    }
  }
  return version;
}

/// Whether the reached command knows the flag: then it only stood early.
bool knows(Command& reached, const StrayFlag& stray) {
  flags::FlagTable& table = mergedFlags(reached);
  if (stray.shorthand) {
    return table.lookupShorthand(stray.text) != nullptr ||
           builtInShorthandNoValue(reached, stray.text);
  }
  const flags::LongMatch match = table.findLong(stray.text, grammarOf(reached));
  return match.flag != nullptr || !match.candidates.empty() ||
         builtInLongNoValue(reached, stray.text);
}

Error strayFlagError(const StrayFlag& stray) {
  if (stray.shorthand) return Error{core::messages::unknownShorthandShown(stray.text, stray.text)};
  std::string message = core::messages::unknownFlagShown(stray.text);
  if (stray.at->settings().flagSuggestions && !message.ends_with('"'))
    message += suggestFlags(*stray.at, stray.text);
  return Error{std::move(message)};
}

}  // namespace

bool standsBeforeCommand(const flags::Flag& flag) {
  return !flag.annotations.empty() && flag.annotation(flags::kBeforeCommandAnnotation) != nullptr;
}

const flags::Flag* misplacedRootFlag(Command& reached, std::string_view word) {
  if (word.size() < 2 || word[0] != '-' || word == "--") return nullptr;
  flags::FlagTable& root = reached.root().flagTable();
  flags::FlagTable& merged = mergedFlags(reached);
  const flags::Flag* flag = nullptr;
  if (word.starts_with("--")) {
    const std::string_view name = word.substr(2, word.find('=') - 2);
    if (merged.lookup(name) != nullptr) return nullptr;
    flag = root.lookup(name);
  } else {
    const std::string_view letter = word.substr(1, 1);
    if (merged.lookupShorthand(letter) != nullptr) return nullptr;
    flag = root.lookupShorthand(letter);
  }
  return flag != nullptr && standsBeforeCommand(*flag) ? flag : nullptr;
}

namespace {

/// Takes the root's before-command flags, with their values, out of the
/// words before the first command word, into `taken`; a tree with none, or
/// words without a command word (the root runs with them), keep all:
///   "-C /srv install acorn" -> "install acorn", taken "-C /srv"
///   "--dir=/srv -v install" -> "-v install", taken "--dir=/srv"
void takeRootWords(Command& root, Words& rest, Words& taken) {
  const flags::FlagTable& table = root.flagTable();
  if (std::none_of(table.definitions().begin(), table.definitions().end(),
                   [](const auto& flag) { return standsBeforeCommand(*flag); }))
    return;
  const std::size_t first = nextCommandWord(root, rest, 0);
  if (first >= rest.size()) return;
  std::vector<std::size_t> drop;
  bool dropping = false;  // the last flag was taken: so is its value
  CommandWordLexer scan(root, rest, 0);
  while (const std::optional<flags::Token> token = scan.lexer.next()) {
    if (token->index >= first || token->kind == flags::TokenKind::Terminator) break;
    const flags::Flag* flag = nullptr;
    if (token->kind == flags::TokenKind::LongFlag) flag = table.lookup(token->text);
    if (token->kind == flags::TokenKind::Shorthands && token->text.size() == 1)
      flag = table.lookupShorthand(token->text);
    if (token->kind == flags::TokenKind::Value) {
      if (dropping && (drop.empty() || drop.back() != token->index)) drop.push_back(token->index);
      continue;
    }
    dropping = flag != nullptr && standsBeforeCommand(*flag);
    if (dropping) drop.push_back(token->index);
  }
  if (drop.empty()) return;
  Words kept;
  for (std::size_t i = 0, d = 0; i < rest.size(); ++i) {
    if (d < drop.size() && drop[d] == i) {
      taken.push_back(std::move(rest[i]));
      ++d;
    } else {
      kept.push_back(std::move(rest[i]));
    }
  }
  rest = std::move(kept);
}

/// Whether the command's words go to its default subcommand: it has one,
/// they name no child (resolution found none), ask for no help before
/// "--", and their first command word, if any, is near no child's name
/// (then it is the mistake: an unknown command). Sets `nearWord` to such a word.
bool goesToDefault(Command& command, const Words& rest, const std::string*& nearWord);

Resolution resolve(Command& start, const Words& words, bool reportStrays) {
  Command* current = &start;
  Words rest = words;
  Words rootWords;
  if (start.parent() == nullptr) takeRootWords(start, rest, rootWords);
  const bool precise = reportsMistakesWhereTheyAre(start);
  std::vector<StrayFlag> strays;
  bool versionAtRoot = false;
  std::optional<Error> ambiguous;  // a prefix of several children
  for (;;) {
    const std::size_t i = nextCommandWord(*current, rest, 0);
    if (precise) {
      const bool version = scanBeforeCommandWord(*current, rest, i, strays);
      // The root's version flag answers before any command word: the
      // version is what was asked for.
      if (version && i < rest.size()) {
        versionAtRoot = true;
        break;
      }
    }
    if (i >= rest.size()) break;
    const std::string word = rest[i];
    const ChildMatch match = matchChild(*current, word);
    if (!match.several.empty()) {
      ambiguous = Error{core::messages::ambiguousCommand(
          word, current->commandPath(), {match.several.begin(), match.several.end()})};
      break;
    }
    Command* child = findChild(*current, match);
    if (child == nullptr) break;
    rest = withoutWord(*current, rest, word);
    current = child;
  }
  detail::ensureDefined(*current);  // reached: what follows reads its contents
  // The root always treats a word it cannot place as an unknown command;
  // below it only a command with nothing else to do with the word, and
  // only when the program asks for it (unknownCommandErrors, or
  // preciseErrors itself), then whatever check of its arguments such a
  // command has: there is nothing they could be given to.
  std::optional<Error> unknownCommand = std::move(ambiguous);
  bool byDefault = false;
  if (extrasOf(*current).defaultSubcommand != nullptr && !unknownCommand && !versionAtRoot) {
    const std::string* nearWord = nullptr;
    if (goesToDefault(*current, rest, nearWord)) {
      Command& child = *extrasOf(*current).defaultSubcommand;
      detail::Invocations::touch(child);
      detail::Invocations::calledAs(child) = std::string(child.name());
      current = &child;
      detail::ensureDefined(*current);
      byDefault = true;
    } else if (nearWord != nullptr) {
      unknownCommand = Error{core::messages::unknownCommand(*nearWord, current->commandPath()) +
                             suggestCommands(*current, *nearWord)};
    }
  }
  const Command& root = current->root();
  const bool below = (root.settings().unknownCommandErrors || root.settings().preciseErrors) &&
                     !detail::hasAction(*current);
  // A command with an action takes no word that is no child when it declares
  // no argument (and the tree asks): the word is a mistyped child.
  const bool noWords = precise && root.settings().childWordsOnly && detail::hasAction(*current) &&
                       (!current->argumentCheck || current->argumentCheck.most() == 0);
  if (!unknownCommand && !versionAtRoot && !current->children().empty() &&
      ((!current->argumentCheck && (current->parent() == nullptr || below)) || (precise && below) ||
       noWords)) {
    if (const std::string* word = firstCommandWord(*current, rest)) {
      unknownCommand = Error{core::messages::unknownCommand(*word, current->commandPath()) +
                             suggestCommands(*current, *word)};
    }
  }
  // A flag that stood before a command word and that the command reached
  // does not know either is the mistake, reported where it stood; also
  // before an unknown command, whose word it may have taken as its value.
  if (precise && reportStrays && !extrasOf(*current).noFlagParsing) {
    for (const StrayFlag& stray : strays) {
      if ((stray.at == current && !unknownCommand) || knows(*current, stray)) continue;
      return {stray.at, std::move(rest), strayFlagError(stray)};
    }
  }
  if (unknownCommand) return {current, std::move(rest), std::move(*unknownCommand)};
  return {current, std::move(rest), {}, byDefault, std::move(rootWords)};
}

}  // namespace

Resolution resolveCommand(Command& start, const Words& words) {
  Resolution resolution = resolve(start, words, true);
  resolution.status = detail::markedAsUsage(std::move(resolution.status));
  return resolution;
}

Resolution resolveTopic(Command& start, const Words& words) {
  Resolution resolution = resolve(start, words, false);
  resolution.status = detail::markedAsUsage(std::move(resolution.status));
  return resolution;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  // One row of the table at a time: row[j] is the distance between the
  // first i bytes of a and the first j bytes of b.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
    }
  }
  return row[b.size()];
}

namespace {

/// The rule by which a name is near a typed word, for commands and flags:
/// at most the command's distance apart (0 or less: 2), or the word a
/// prefix of the name, both lowercased.
class Nearness {
 public:
  Nearness(const Command& command, std::string_view word)
      : distance_(static_cast<std::size_t>(
            extrasOf(command).minimumSuggestionDistance <= 0
                ? 2
                : extrasOf(command).minimumSuggestionDistance)),
        lowerWord_(core::toLower(word)) {}
  bool near(std::string_view name) const {
    const std::string lowerName = core::toLower(name);
    return editDistance(lowerWord_, lowerName) <= distance_ || lowerName.starts_with(lowerWord_);
  }

 private:
  std::size_t distance_;
  std::string lowerWord_;
};

bool goesToDefault(Command& command, const Words& rest, const std::string*& nearWord) {
  if (extrasOf(command).defaultSubcommand->parent() != &command) return false;  // a definition error
  for (const std::string& word : rest) {
    if (word == "--") break;
    if (word == "--help" || word == "-h") return false;
  }
  const std::string* word = firstCommandWord(command, rest);
  if (word == nullptr) return true;
  const Nearness nearness(command, *word);
  for (std::size_t i = 0; i < command.children().size(); ++i) {
    if (!command.children().isHidden(i) && nearness.near(command.children().name(i))) {
      nearWord = word;
      return false;
    }
  }
  return true;
}

}  // namespace

bool isHelpTopic(Command& command) {
  if (command.hidden || deprecationHides(command)) return false;
  if (command.parent() != nullptr && detail::Invocations::helpCommand(command) == &command) {
    return false;
  }
  if (detail::hasAction(command) || !command.children().empty()) return false;
  return !command.shortDescription.empty() || !command.longDescription.empty();
}

std::string suggestCommands(Command& command, std::string_view word, bool withTopics) {
  if (extrasOf(command).noSuggestions) return {};
  const Nearness nearness(command, word);
  std::string text;
  for (std::size_t i = 0; i < command.children().size(); ++i) {
    const std::string_view name = command.children().name(i);
    if (!nearness.near(name)) continue;
    // Asked only of a near name: it may build a pending entry. A deprecated
    // command is not suggested: help does not show it either.
    if (!command.children().isAvailable(i) &&
        !(withTopics && isHelpTopic(command.children().at(i))))
      continue;
    const Command* built = command.children().built(i);
    if (built == nullptr || !deprecationHides(*built)) core::messages::appendSuggestion(text, name);
  }
  return core::messages::suggestions(text);
}

std::string suggestFlags(Command& command, std::string_view name) {
  if (extrasOf(command).noSuggestions) return {};
  const Nearness nearness(command, name);
  std::string text;
  for (const flags::Flag* flag : mergedFlags(command).listing()) {
    if (!flag->leftOut() && nearness.near(flag->name))
      core::messages::appendFlagSuggestion(text, flag->name);
  }
  return core::messages::suggestions(text);
}

}  // namespace argot::command
