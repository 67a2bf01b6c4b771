#include <argot/flags/flag_table.hpp>

#include <argot/flags/detail/faulty_tables.hpp>
#include <argot/flags/detail/lexer.hpp>

#include <algorithm>
#include <cstdio>
#include <utility>

#include <argot/core/detail/messages.hpp>
#include <argot/core/text.hpp>

namespace argot::flags {

namespace messages = core::messages;

namespace flagErrors {
Error badSyntax(std::string_view word) { return Error{messages::badSyntax(word)}; }
Error unknownFlag(std::string_view name) { return Error{messages::unknownFlag(name)}; }
Error unknownShorthand(std::string_view ch, std::string_view letters) {
  return Error{messages::unknownShorthand(ch, letters)};
}
Error needsArgument(std::string_view name) { return Error{messages::needsArgument(name)}; }
Error needsArgumentShorthand(std::string_view ch, std::string_view letters) {
  return Error{messages::needsArgumentShorthand(ch, letters)};
}
Error invalidArgument(std::string_view text, const Flag& flag, std::string_view failure) {
  if (flag.secret) return Error{messages::invalidSecretArgument(text, flag.label(), failure)};
  return Error{messages::invalidArgument(text, flag.label(), failure)};
}
Error badLongMatch(std::string_view name, const LongMatch& match) {
  if (match.notNegatable) return Error{messages::notNegatable(match.flag->name)};
  return Error{messages::ambiguousFlag(name, match.candidates)};
}
Error noSuchFlag(std::string_view name) { return Error{messages::noSuchFlag(name)}; }
Error notDefined(std::string_view name) { return Error{messages::notDefined(name)}; }
Error wrongType(std::string_view requested, std::string_view actual) {
  return Error{messages::wrongType(requested, actual)};
}
}  // namespace flagErrors

namespace {

std::shared_ptr<Flag> makeFlag(std::unique_ptr<Value> value, std::string name,
                               std::string shorthand, std::string usage, std::string noValueText) {
  auto flag = std::make_shared<Flag>();
  flag->name = std::move(name);
  flag->shorthand = std::move(shorthand);
  flag->usage = std::move(usage);
  flag->defaultText = value->text();
  // Every maker hands the flag straight to a table: the text it starts
  // each invocation from is this one, without asking the value again.
  flag->initialText = flag->defaultText;
  flag->value = std::move(value);
  flag->noValueText = std::move(noValueText);
  return flag;
}

}  // namespace

Flag& FlagTable::defineBool(bool* target, std::string name, std::string shorthand,
                            bool defaultValue, std::string usage) {
  auto value = std::make_unique<BoolValue>(target);
  (void)value->set(defaultValue ? "true" : "false");
  return mustAdd(
      makeFlag(std::move(value), std::move(name), std::move(shorthand), std::move(usage), "true"));
}

Flag& FlagTable::defineString(std::string* target, std::string name, std::string shorthand,
                              std::string defaultValue, std::string usage) {
  *target = std::move(defaultValue);
  return mustAdd(makeFlag(std::make_unique<StringValue>(target), std::move(name),
                          std::move(shorthand), std::move(usage), ""));
}

Flag& FlagTable::defineInt(long long* target, std::string name, std::string shorthand,
                           long long defaultValue, std::string usage) {
  *target = defaultValue;
  return mustAdd(makeFlag(std::make_unique<IntValue>(target), std::move(name), std::move(shorthand),
                          std::move(usage), ""));
}

Flag& FlagTable::defineChoice(std::string* target, std::string name, std::string shorthand,
                              std::string defaultValue, std::vector<Choice> choices,
                              std::string usage) {
  const bool known =
      defaultValue.empty() || std::any_of(choices.begin(), choices.end(),
                                          [&](const Choice& c) { return c.value == defaultValue; });
  std::string allowed;
  if (!known) {
    for (const Choice& c : choices) allowed += (allowed.empty() ? "" : ", ") + c.value;
  }
  *target = std::move(defaultValue);
  Flag& flag = mustAdd(makeFlag(std::make_unique<ChoiceValue>(target, std::move(choices)),
                                std::move(name), std::move(shorthand), std::move(usage), ""));
  if (!known) {
    addDefinitionFault("--" + flag.name,
                       messages::choiceDefaultOutside(*target, flag.name, allowed));
  }
  return flag;
}

void FlagTable::floatDefaultOutOfRange(const Flag& flag, double defaultValue) {
  // As a double: every C runtime prints one alike.
  char text[64];
  (void)std::snprintf(text, sizeof text, "%g", defaultValue);
  defaultOutOfRange(flag, text);
}

void FlagTable::defaultOutOfRange(const Flag& flag, std::string defaultText) {
  addDefinitionFault("--" + flag.name,
                     messages::defaultOutOfRange(defaultText, flag.name, flag.value->typeName()));
}

Flag& FlagTable::defineValue(std::unique_ptr<Value> value, std::string name, std::string shorthand,
                             std::string usage, std::string noValueText) {
  return mustAdd(makeFlag(std::move(value), std::move(name), std::move(shorthand), std::move(usage),
                          std::move(noValueText)));
}

Status FlagTable::checkDefinition(const Flag& flag) const {
  if (lookup(flag.name) != nullptr) return Error{messages::flagRedefined(flag.name)};
  if (flag.shorthand.size() > 1) {
    return Error{messages::shorthandTooLong(flag.shorthand, flag.name)};
  }
  if (!flag.shorthand.empty()) {
    if (static_cast<unsigned char>(flag.shorthand[0]) >= 0x80) {
      return Error{messages::shorthandNotAscii(flag.shorthand, flag.name)};
    }
    if (const Flag* other = lookupShorthand(flag.shorthand)) {
      return Error{messages::shorthandInUse(flag.shorthand, name_, other->name)};
    }
  }
  return {};
}

namespace {

// The value's text when its flag joins its first table: where every
// invocation starts from.
void takeInitialText(Flag& flag) {
  if (!flag.initialText && flag.value) flag.initialText = flag.value->text();
}

// The tables that hold a definition error, in the order met. Process-wide,
// as a definition error once ended the process the moment it was made:
// every invocation reports the first, whatever part of which tree it runs.
// Definitions are made on one thread, as invocations run.
std::vector<const FlagTable*>& faultyTables() {
  // Never destroyed: a table of a static tree ends after every function's
  // statics, and still takes itself off this list then.
  static auto* const tables = new std::vector<const FlagTable*>;
  return *tables;
}

}  // namespace

namespace detail {
const std::vector<const FlagTable*>& definitionErrorTables() { return faultyTables(); }

}  // namespace detail

FlagTable::FlagTable(FlagTable&& other) noexcept
    : name_(std::move(other.name_)),
      sorted_(other.sorted_),
      precise_(other.precise_),
      grammar_(other.grammar_),
      flags_(std::move(other.flags_)),
      parsed_(other.parsed_),
      positional_(std::move(other.positional_)),
      definitionError_(std::exchange(other.definitionError_, {})),
      rejected_(std::move(other.rejected_)),
      faults_(std::move(other.faults_)),
      placeholders_(std::move(other.placeholders_)),
      addedByInvocation_(std::move(other.addedByInvocation_)),
      terminator_(other.terminator_),
      positionalBeforeTerminator_(other.positionalBeforeTerminator_),
      owner_(other.owner_) {
  if (!definitionError_.empty())
    std::replace(faultyTables().begin(), faultyTables().end(),
                 static_cast<const FlagTable*>(&other), static_cast<const FlagTable*>(this));
}

FlagTable& FlagTable::operator=(FlagTable&& other) noexcept {
  if (this == &other) return *this;
  if (!definitionError_.empty()) std::erase(faultyTables(), this);
  name_ = std::move(other.name_);
  sorted_ = other.sorted_;
  precise_ = other.precise_;
  grammar_ = other.grammar_;
  flags_ = std::move(other.flags_);
  parsed_ = other.parsed_;
  positional_ = std::move(other.positional_);
  definitionError_ = std::exchange(other.definitionError_, {});
  rejected_ = std::move(other.rejected_);
  faults_ = std::move(other.faults_);
  placeholders_ = std::move(other.placeholders_);
  addedByInvocation_ = std::move(other.addedByInvocation_);
  terminator_ = other.terminator_;
  positionalBeforeTerminator_ = other.positionalBeforeTerminator_;
  owner_ = other.owner_;
  if (!definitionError_.empty())
    std::replace(faultyTables().begin(), faultyTables().end(),
                 static_cast<const FlagTable*>(&other), static_cast<const FlagTable*>(this));
  return *this;
}

FlagTable::~FlagTable() {
  if (!definitionError_.empty()) std::erase(faultyTables(), this);
}

void FlagTable::keep(std::shared_ptr<Flag> flag) {
  // A table that holds one flag mostly holds several: room for a few at
  // once instead of growing one by one through 1, 2 and 4.
  if (flags_.empty()) flags_.reserve(8);
  flags_.push_back(std::move(flag));
}

Status FlagTable::add(std::shared_ptr<Flag> flag) {
  Status status = checkDefinition(*flag);
  if (status.ok()) {
    takeInitialText(*flag);
    keep(std::move(flag));
  }
  return status;
}

Flag& FlagTable::mustAdd(std::shared_ptr<Flag> flag) {
  Flag& added = *flag;
  const Status status = checkDefinition(added);
  if (status.ok()) {
    takeInitialText(added);
    keep(std::move(flag));
    return added;
  }
  // Kept, not reported: the table has no stream of its own (see mustAdd).
  // Only the first counts, as only the first would be seen by a program
  // that ended at it.
  if (definitionError_.empty()) {
    definitionError_ = messages::definitionErrorLine(name_, status.error().message());
    faultyTables().push_back(this);
  }
  // A merge meets the same clash in every invocation: kept once.
  if (std::find(rejected_.begin(), rejected_.end(), flag) == rejected_.end()) {
    rejected_.push_back(std::move(flag));
  }
  return added;
}

void FlagTable::addDefinitionFault(std::string flagLabel, std::string message) {
  keepFault(std::move(flagLabel), std::move(message), false);
}

void FlagTable::recordProblem(std::string flag, std::string message) {
  keepFault(std::move(flag), std::move(message), true);
}

void FlagTable::keepFault(std::string flagLabel, std::string message, bool flagInLine) {
  const std::pair<std::string, std::string> fault{std::move(flagLabel), std::move(message)};
  // The same access in every run is one fault.
  if (std::find(faults_.begin(), faults_.end(), fault) != faults_.end()) return;
  if (definitionError_.empty()) {
    definitionError_ = messages::definitionErrorLine(
        name_, flagInLine && !fault.first.empty() ? fault.first + ": " + fault.second
                                                  : fault.second);
    faultyTables().push_back(this);
  }
  faults_.push_back(fault);
}
Flag& FlagTable::flag(std::string_view name) {
  if (Flag* found = lookup(name)) return *found;
  addDefinitionFault("--" + std::string(name), messages::flagNotDefined(name));
  // One a name, given back as new: what one caller did to it reaches no
  // other, and a run repeated asks for no more memory.
  for (const auto& placeholder : placeholders_) {
    if (placeholder->name != name) continue;
    (void)placeholder->value->set("false");
    placeholder->changed = false;
    return *placeholder;
  }
  auto placeholder = std::make_unique<Flag>();
  placeholder->name = std::string(name);
  placeholder->value = std::make_unique<BoolValue>();
  placeholder->defaultText = "false";
  placeholders_.push_back(std::move(placeholder));
  return *placeholders_.back();
}

Flag* FlagTable::lookup(std::string_view name) const {
  for (const auto& flag : flags_) {
    if (flag->name == name) return flag.get();
  }
  return nullptr;
}

Flag* FlagTable::lookupShorthand(std::string_view ch) const {
  if (ch.empty()) return nullptr;
  for (const auto& flag : flags_) {
    if (flag->shorthand == ch) return flag.get();
  }
  return nullptr;
}

bool FlagTable::negates(const Flag& flag, const Grammar* grammar) {
  if (flag.value == nullptr || flag.value->typeName() != "bool") return false;
  return flag.negatable || (grammar != nullptr && grammar->negation &&
                            flag.annotation(kBuiltInFlagAnnotation) == nullptr);
}

Flag* FlagTable::digitsFlag() const {
  for (const auto& flag : flags_) {
    if (flag->digits) return flag.get();
  }
  return nullptr;
}

LongMatch FlagTable::findLong(std::string_view name, const Grammar* grammar) const {
  LongMatch match;
  match.flag = lookup(name);
  // A flag read by its shorthand alone has no long form to give.
  if (match.flag != nullptr && match.flag->shortOnly) {
    match.flag = nullptr;
    return match;
  }
  if (match.flag != nullptr) return match;
  // A flag's own negatable mark needs no grammar; without one, "--no-NAME"
  // of any other flag stays an unknown flag, as it always was.
  constexpr std::string_view kNo = "no-";
  if (name.starts_with(kNo)) {
    if (Flag* base = lookup(name.substr(kNo.size())); base != nullptr && !base->shortOnly) {
      match.negated = negates(*base, grammar);
      match.notNegatable = !match.negated && grammar != nullptr;
      if (match.negated || match.notNegatable) match.flag = base;
      if (match.flag != nullptr) return match;
    }
  }
  if (grammar == nullptr || !grammar->longPrefixes || name.empty()) return match;
  // Each flag once, and its "no-" form once: a prefix of both of one flag's
  // forms is a prefix of its name ("n" of "no-x" and of "nx" are two).
  Flag* found = nullptr;
  bool foundNegated = false;
  for (const auto& flag : flags_) {
    if (flag->shortOnly) continue;
    const std::string negatedName = negates(*flag, grammar) ? "no-" + flag->name : std::string();
    for (const bool negated : {false, true}) {
      const std::string_view candidate = negated ? std::string_view(negatedName) : flag->name;
      if (candidate.empty() || !candidate.starts_with(name)) continue;
      if (found == nullptr) {
        found = flag.get();
        foundNegated = negated;
      }
      match.candidates.emplace_back(candidate);
    }
  }
  if (match.candidates.size() == 1) {
    match.candidates.clear();
    match.flag = found;
    match.negated = foundNegated;
  } else {
    std::sort(match.candidates.begin(), match.candidates.end());
  }
  return match;
}

std::string_view FlagTable::slashName(std::string_view written, const Grammar& grammar) const {
  if (written == "?") return "help";
  if (const Flag* flag = lookupShorthand(written)) return flag->name;
  const std::string lower = core::toLower(written);
  const Flag* begun = nullptr;
  std::size_t begins = 0;
  for (const auto& flag : flags_) {
    if (flag->shortOnly) continue;
    const std::string name = core::toLower(flag->name);
    if (name == lower) return flag->name;
    if (name.starts_with(lower)) {
      begun = flag.get();
      ++begins;
    }
  }
  if (grammar.longPrefixes && begins == 1) return begun->name;
  // "/no-NAME" as written: the word itself is what the parse negates.
  if (written.starts_with("no-") && findLong(written, &grammar).negated) return written;
  const Flag* letter = nullptr;
  for (const auto& flag : flags_) {
    if (flag->shorthand.empty() || core::toLower(flag->shorthand) != lower) continue;
    if (letter != nullptr) return {};
    letter = flag.get();
  }
  return letter != nullptr ? std::string_view(letter->name) : std::string_view();
}

std::shared_ptr<Flag> FlagTable::share(std::string_view name) const {
  for (const auto& flag : flags_) {
    if (flag->name == name) return flag;
  }
  return nullptr;
}

Status FlagTable::setFlag(Flag& flag, std::string_view text) {
  if (std::optional<std::string> failure = flag.value->set(text)) {
    return flagErrors::invalidArgument(text, flag, *failure);
  }
  flag.changed = true;
  return {};
}

Status FlagTable::setWithoutValue(Flag& flag) {
  // A repeatable value refuses its no-value text only at its limit (a
  // counter at the largest value of its type): the user typed no value to
  // quote, but gave the flag once too often.
  if (flag.value->repeatable()) {
    if (std::optional<std::string> failure = flag.value->set(flag.noValueText)) {
      return Error{messages::countTooHigh(flag.label(), *failure)};
    }
    flag.changed = true;
    return {};
  }
  // A no-value text the value refuses is the program's mistake, not the
  // user's, who typed no value: a definition fault, which the run reports.
  Value& value = *flag.value;
  if (const std::vector<Choice>* choices = value.choices();
      choices != nullptr && std::none_of(choices->begin(), choices->end(), [&](const Choice& c) {
        return c.value == flag.noValueText;
      })) {
    addDefinitionFault("--" + flag.name, messages::noValueOutsideChoices(flag.noValueText, flag.name));
  }
  return setFlag(flag, flag.noValueText);
}

Status FlagTable::set(std::string_view name, std::string_view text) {
  Flag* flag = lookup(name);
  if (flag == nullptr) return flagErrors::noSuchFlag(name);
  return setFlag(*flag, text);
}

Status FlagTable::annotate(std::string_view name, std::string key,
                           std::vector<std::string> values) {
  Flag* flag = lookup(name);
  if (flag == nullptr) return flagErrors::noSuchFlag(name);
  for (auto& [k, v] : flag->annotations) {
    if (k == key) {
      v = std::move(values);
      return {};
    }
  }
  flag->annotations.emplace_back(std::move(key), std::move(values));
  return {};
}

Result<bool> FlagTable::getBool(std::string_view name) const {
  const Flag* flag = lookup(name);
  if (flag == nullptr) return flagErrors::notDefined(name);
  if (flag->value->typeName() != "bool") {
    return flagErrors::wrongType("bool", flag->value->typeName());
  }
  return flag->value->text() == "true";
}

std::vector<Flag*> FlagTable::listing() const {
  std::vector<Flag*> out;
  out.reserve(flags_.size());
  for (const auto& flag : flags_) out.push_back(flag.get());
  if (sorted_) {
    std::sort(out.begin(), out.end(),
              [](const Flag* a, const Flag* b) { return a->name < b->name; });
  }
  return out;
}

/// The flag waiting for the next word as its value, and the texts its
/// "needs an argument" error names. The lexer's question is answered from it.
/// A flag of several values takes the next word while it has fewer than it
/// needs, then while the word is no flag, up to as many as it names.
struct FlagTable::Pending final : NextWordQuestion {
  Flag* flag = nullptr;
  bool shorthand = false;
  std::string_view name;     // the long name, or the shorthand character
  std::string_view letters;  // the shorthand letters left at that character
  const std::vector<std::string>* words = nullptr;
  const FlagTable* table = nullptr;
  const Grammar* grammar = nullptr;
  std::vector<std::string_view> values;  // of a flag of several values, taken so far
  std::string_view slashFlag(std::string_view name) override {
    return table->slashName(name, *grammar);
  }
  bool takesNextWord(const Token& token) override {
    if (flag == nullptr) return false;
    return !flag->takesSeveral() || wantsMore(token.index + 1);
  }
  bool takesAnotherWord(const Token&, std::size_t next) override {
    return flag != nullptr && flag->takesSeveral() && wantsMore(next);
  }
  bool wantsMore(std::size_t next) const {
    if (values.size() >= flag->valueNames.size()) return false;
    if (values.size() < flag->leastValues()) return true;
    if (next >= words->size()) return false;
    const std::string& word = (*words)[next];
    return word.size() < 2 || word[0] != '-';
  }
};

Status FlagTable::finishValues(Pending& pending) {
  Flag& flag = *pending.flag;
  pending.flag = nullptr;
  if (pending.values.size() < flag.leastValues()) {
    return Error{messages::tooFewValues(flag.name, flag.leastValues(), flag.valueNames.size(),
                                        pending.values)};
  }
  // Each value whole, as a list's item: the values are already apart.
  for (const std::string_view text : pending.values) {
    if (std::optional<std::string> failure = flag.value->addItem(text)) {
      return flagErrors::invalidArgument(text, flag, *failure);
    }
  }
  flag.changed = true;
  pending.values.clear();
  return {};
}

// Words and what the parse makes of them (the words' grammar is the lexer's):
//   "a", "", "-"     -> positional
//   "--"             -> every later word positional
//   "--name=v"       -> name set from "v"
//   "--name"         -> name set from its no-value text, else from the next word
//   "-abc"           -> shorthands a, b, c (see parseShorthands)
Status FlagTable::parse(const std::vector<std::string>& words) {
  parsed_ = true;
  positional_.clear();
  terminator_.reset();
  Pending pending;
  pending.words = &words;
  pending.table = this;
  pending.grammar = grammar_;
  Lexer lexer(words, pending);
  if (grammar_ != nullptr && grammar_->slashesHere()) lexer.slashFlags();
  if (precise_ && std::none_of(flags_.begin(), flags_.end(), [](const auto& f) {
        return f->digits ||
               (f->shorthand.size() == 1 && f->shorthand[0] >= '0' && f->shorthand[0] <= '9');
      })) {
    lexer.numbersArePositional();
  }
  while (const std::optional<Token> token = lexer.next()) {
    Status status;
    if (pending.flag != nullptr && token->kind != TokenKind::Value) {
      // Only a flag of several values is still pending here: its values ended.
      if (status = finishValues(pending); status.failed()) return status;
    }
    switch (token->kind) {
      case TokenKind::Positional:
        positional_.push_back(words[token->index]);
        continue;
      case TokenKind::Terminator:
        terminator_ = token->index;
        positionalBeforeTerminator_ = positional_.size();
        positional_.reserve(positional_.size() + (words.size() - token->index - 1));
        continue;
      case TokenKind::Value:
        if (pending.flag->takesSeveral()) {
          pending.values.push_back(token->text);
          continue;
        }
        status = setFlag(*pending.flag, token->text);
        pending.flag = nullptr;
        break;
      case TokenKind::LongFlag:
        status = parseLong(*token, pending);
        break;
      case TokenKind::Shorthands:
        status = parseShorthands(*token, pending);
        break;
    }
    if (status.failed()) return status;
  }
  if (pending.flag != nullptr && pending.flag->takesSeveral()) return finishValues(pending);
  if (pending.flag != nullptr) {
    return pending.shorthand ? flagErrors::needsArgumentShorthand(pending.name, pending.letters)
                             : flagErrors::needsArgument(pending.name);
  }
  return {};
}

//   "---x", "--=1" -> bad flag syntax
//   "--tog"        -> unknown flag: --tog
//   "--t=1"        -> value "1"; "--t=" -> value ""
Status FlagTable::parseLong(const Token& token, Pending& pending) {
  if (token.malformed) {
    return precise_ ? Error{messages::badSyntaxShown(token.word)}
                    : flagErrors::badSyntax(token.word);
  }
  const std::string_view name = token.text;
  Flag* flag = lookup(name);
  if (flag != nullptr && flag->shortOnly) flag = nullptr;
  if (flag == nullptr) {
    const LongMatch match = findLong(name, grammar_);
    if (match.notNegatable || !match.candidates.empty()) return flagErrors::badLongMatch(name, match);
    if (match.negated) {
      if (token.hasValue) return Error{messages::negatedWithValue(match.flag->name, token.value)};
      return setFlag(*match.flag, "false");
    }
    flag = match.flag;
  }
  if (flag == nullptr) {
    if (name == "help") return Error::helpRequested();
    return precise_ ? Error{messages::unknownFlagShown(name)} : flagErrors::unknownFlag(name);
  }
  pending.shorthand = false;
  pending.name = flag->name;
  if (flag->takesSeveral()) {
    // "--point=1 2": the value after "=" is the first.
    pending.flag = flag;
    if (token.hasValue) pending.values.push_back(token.value);
    return {};
  }
  if (token.hasValue) return setFlag(*flag, token.value);
  if (!flag->noValueText.empty()) return setWithoutValue(*flag);
  pending.flag = flag;
  return {};
}

// The letters after one "-", one character at a time:
//   "-th"      -> t, then h
//   "-t=0"     -> t from "0"
//   "-t="      -> t from its no-value text, then "=" as an unknown shorthand
//   "-sVALUE"  -> s from "VALUE" (a flag that needs a value)
//   "-s V"     -> s from the next word
//   "-test.x"  -> ignored, as are the same letters after a boolean shorthand
Status FlagTable::parseShorthands(const Token& token, Pending& pending) {
  std::string_view letters = token.text;
  // "-5": the number flag's value, where the table has one.
  if (!letters.empty() && letters[0] >= '0' && letters[0] <= '9' &&
      letters.find_first_not_of("0123456789") == std::string_view::npos) {
    if (Flag* flag = digitsFlag()) {
      flag->shorthandGiven = true;
      return setFlag(*flag, letters);
    }
  }
  const bool getopt = grammar_ != nullptr && grammar_->getoptShorthands;
  while (!letters.empty()) {
    if (letters.substr(0, 5) == "test.") return {};
    const core::Decoded d = core::decodeUtf8(letters, 0);
    const std::string_view ch = letters.substr(0, d.length);
    const std::string_view after = letters.substr(d.length);
    Flag* flag = lookupShorthand(ch);
    if (flag == nullptr) {
      if (ch == "h") return Error::helpRequested();
      if (precise_) return Error{messages::unknownShorthandShown(ch, letters)};
      return flagErrors::unknownShorthand(ch, letters);
    }
    flag->shorthandGiven = true;
    if (flag->takesSeveral()) {
      // "-p 1 2", "-p1 2", "-p=1 2": what follows the letter is the first value.
      pending.flag = flag;
      pending.shorthand = true;
      pending.name = flag->name;
      const std::string_view first =
          after.starts_with('=') && after.size() > 1 ? after.substr(1) : after;
      if (!first.empty()) pending.values.push_back(first);
      return {};
    }
    if (getopt) {
      // Everything after the letter is the value, "=" included:
      //   "-Skey" -> S from "key"   "-m=foo" -> m from "=foo"   "-S" -> S without one
      if (flag->optionalValue() && !after.empty()) return setFlag(*flag, after);
    } else if (letters.size() > 2 && letters[1] == '=') {
      return setFlag(*flag, letters.substr(2));
    }
    if (!flag->noValueText.empty()) {
      Status status = setWithoutValue(*flag);
      if (status.failed()) return status;
      letters = after;
      continue;
    }
    if (!after.empty()) return setFlag(*flag, after);
    pending.flag = flag;
    pending.shorthand = true;
    pending.name = ch;
    pending.letters = letters;
    return {};
  }
  return {};
}

void FlagTable::markAddedByInvocation(std::size_t from) {
  if (from < flags_.size()) {
    addedByInvocation_.reserve(addedByInvocation_.size() + flags_.size() - from);
  }
  for (std::size_t i = from; i < flags_.size(); ++i) addedByInvocation_.push_back(flags_[i].get());
}

bool FlagTable::addedByInvocation(const Flag& flag) const {
  return std::find(addedByInvocation_.begin(), addedByInvocation_.end(), &flag) !=
         addedByInvocation_.end();
}

void FlagTable::restoreDefinition() {
  // Every value first, those of the flags shared in by a merge too: this
  // table's parse may have set them.
  for (const auto& flag : flags_) {
    if (flag->value && flag->initialText) flag->value->reset(*flag->initialText);
    flag->changed = false;
    flag->setFromEnvironment = false;
    flag->shorthandGiven = false;
    flag->sourceKey.clear();
  }
  if (!addedByInvocation_.empty()) {
    std::erase_if(flags_, [&](const std::shared_ptr<Flag>& flag) {
      return std::find(addedByInvocation_.begin(), addedByInvocation_.end(), flag.get()) !=
             addedByInvocation_.end();
    });
    addedByInvocation_.clear();
  }
  parsed_ = false;
  terminator_.reset();
  positional_.clear();
}

}  // namespace argot::flags
