/*
 * Turns the declarations made through a Cmd into the fields of a Command record. Arguments gather
 * in the Cmd's definition and are installed when the Cmd is destroyed, as a count check, a
 * conversion, a use line part, help and completion; flags, flag groups and children are entered as
 * they are declared. Contradictory declarations are mostly recorded as problems on the command and
 * the definition carries on. Children and the root get a definer that builds a fresh Cmd when it
 * is called, so a subtree is described by its own function.
 */
#include <argot/command/builder.hpp>

#include <algorithm>

#include <argot/command/args.hpp>
#include <argot/command/detail/asking.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/core/detail/messages.hpp>

namespace argot::command {

namespace messages = core::messages;

namespace detail {

void invalidName(const char*) {}

std::string optionalWithDefault() { return messages::optionalWithDefault(); }
std::string choicesNotText() { return messages::choicesNotText(); }
std::string countOfOne() { return messages::countOfOne(); }
std::string argumentProblem(std::string_view name, std::string_view problem) {
  return messages::argumentProblem(name, problem);
}

// The test runs before the wrapped value sees the text, so a rejected text leaves the stored value
// as it was.
std::optional<std::string> CheckedValue::set(std::string_view text) {
  if (auto failure = test(text)) return failure;
  return inner_->set(text);
}

// A single item has its own test, apart from the one for a whole text. As in set(), a failure
// returns before the wrapped value is touched.
std::optional<std::string> CheckedValue::addItem(std::string_view item) {
  if (auto failure = testItem(item)) return failure;
  return inner_->addItem(item);
}

void recordProblem(Command& command, std::string flag, std::string message) {
  command.flagTable().recordProblem(std::move(flag), std::move(message));
}

void addSettler(Command& command, const flags::Flag& flag, CheckedValue& value) {
  // The list belongs to the tree, not to one command, and is made with the first entry. Trees
  // without such flags keep a null pointer.
  std::shared_ptr<Settlers>& settlers = Invocations::tree(command).settlers;
  if (!settlers) settlers = std::make_shared<Settlers>();
  // A flag may arrive here more than once, for instance when several commands confirm through it.
  // It is entered once, by address, so that it is settled once in a pass.
  for (const auto& [known, unused] : settlers->flags) {
    if (known == &flag) return;
  }
  settlers->flags.emplace_back(&flag, &value);
}

// Holds the argument slots in declaration order, which is also the order in which words are handed
// out. It lives as long as its Cmd, and the destructor moves the slots out.
struct Definition {
  std::vector<ArgumentSlot> slots;
};

flags::Flag& finishFlag(Cmd& cmd, flags::Flag& flag, Completer&& how,
                        std::vector<std::string> checkValues, const std::string& problem,
                        std::string_view env, bool required, bool hidden) {
  Command& command = cmd.command();
  // A problem is recorded under the flag's long name and the flag is still completed, so later
  // code finds it with its fields set.
  if (!problem.empty()) recordProblem(command, "--" + flag.name, problem);
  if (!env.empty()) flag.envVar = std::string(env);
  flag.required = required;
  flag.hidden = hidden;
  // A fixed set's values, as a list's items after a comma too.
  if (!how.chosen() && !checkValues.empty()) how = complete::values(std::move(checkValues));
  flag.completer = std::move(how);
  return flag;
}

namespace {

constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

// Saturating addition: when a + b would pass the largest value, the result is kUnbounded. Without
// it an unbounded maximum plus 1 would wrap to 0 and read as taking no arguments.
std::size_t add(std::size_t a, std::size_t b) { return a > kUnbounded - b ? kUnbounded : a + b; }

/// An argument as the use line shows it:
///   one "KEY"   optional "[KEY]"   1.. "KEY..."   0.. "[KEY...]"
///   exactly 2 "KEY KEY"   2..5 "KEY..."
std::string usagePart(const ArgumentSlot& slot) {
  // The single and optional cases come first because the later branches are more general: a slot
  // of 1 to 1 would also match the equal-bounds branch, and 0 to 1 would otherwise be shown with
  // dots.
  if (slot.min == 1 && slot.max == 1) return slot.name;
  if (slot.min == 0 && slot.max == 1) return "[" + slot.name + "]";
  if (slot.min == slot.max) {
    std::string out;
    for (std::size_t i = 0; i < slot.min; ++i) out += (i ? " " : "") + slot.name;
    return out;
  }
  if (slot.min == 0) return "[" + slot.name + "...]";
  return slot.name + "...";
}

/// The words of each slot: each takes what it can while leaving the
/// later ones their minimum. The count was checked before.
std::vector<Words> distribute(const std::vector<ArgumentSlot>& slots, const Words& words) {
  // The result has one entry for each slot, empty where a slot got no word, so callers can index
  // both lists alike.
  std::vector<Words> out(slots.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    std::size_t later = 0;
    // The sum of the minimums still owed to later slots. It saturates, so large minimums cannot
    // wrap around to a small reserve.
    for (std::size_t j = i + 1; j < slots.size(); ++j) later = add(later, slots[j].min);
    const std::size_t left = words.size() - next;
    const std::size_t spare = left > later ? left - later : 0;
    // With "SRC... DST" and words a, b, c, the first slot sees 3 left and 1 owed later, so it
    // takes 2; the second then takes c. A slot never takes more than is left, which keeps next
    // within the words and the subtraction above from wrapping.
    const std::size_t take = std::min(spare, slots[i].max);
    out[i].assign(words.begin() + static_cast<std::ptrdiff_t>(next),
                  words.begin() + static_cast<std::ptrdiff_t>(next + take));
    next += take;
  }
  return out;
}

/// The slot that the word at this position goes to while completing, or
/// null past the last one.
const ArgumentSlot* slotAt(const std::vector<ArgumentSlot>& slots, std::size_t position) {
  // Positions are counted against the maximums, not the minimums: with slots of at most 1 and at
  // most 2, position 0 is in the first and positions 1 and 2 in the second. An unbounded slot
  // takes all positions from its start, so slots after it are not reached here.
  std::size_t end = 0;
  for (const ArgumentSlot& slot : slots) {
    end = add(end, slot.max);
    if (position < end) return &slot;
  }
  return nullptr;
}

// A completer chosen for the slot goes first, then the shell's file completion if the slot
// defaults to files. Past the last slot, or with neither, file names are switched off explicitly
// so that the shell does not offer them.
Completions completeSlot(const ArgumentSlot* slot, Command& command, const Words& args,
                         std::string_view typed) {
  if (slot == nullptr) return {{}, ShellCompDirectiveNoFileComp};
  if (slot->complete.chosen()) return slot->complete.ask(command, args, typed);
  if (slot->filesByDefault) return {{}, ShellCompDirectiveDefault};
  return {{}, ShellCompDirectiveNoFileComp};
}

/// The count check of the declarations, from the ready checks.
ArgumentCheck countCheck(std::size_t min, std::size_t max) {
  // Zero must be tested before equal bounds, as 0 to 0 would match both and noArguments has its
  // own messages. From 0 to unbounded nothing can fail, so the check is empty and the caller has
  // to test it before calling.
  if (max == 0) return noArguments;
  if (min == max) return exactArguments(min);
  if (max == kUnbounded) return min == 0 ? ArgumentCheck{} : minimumArguments(min);
  if (min == 0) return maximumArguments(max);
  return rangeArguments(min, max);
}

/// Installs what the declarations give: the count check and the
/// conversion, the use line's arguments part, help and completion.
void install(Command& command, std::vector<ArgumentSlot> slots) {
  // Read when the Cmd ends, so an action set at any point during the definition counts.
  const bool runnable = command.failingAction || command.action;
  // A command that declares no argument and checks its words itself (the
  // record's argumentCheck) keeps its check, its candidates and its use line.
  if (slots.empty() && command.argumentCheck) return;
  // Here the command has both declared arguments and a check of its own. The clash is recorded,
  // and if the command is runnable its check is replaced further down.
  if (!slots.empty() && command.argumentCheck) {
    recordProblem(command, {}, messages::argumentsAndCheck());
  }
  std::size_t min = 0;
  std::size_t max = 0;
  std::string part;
  bool unboundedSeen = false;
  for (const ArgumentSlot& slot : slots) {
    // After an unbounded slot only slots with a fixed count can be filled predictably. In "SRC...
    // [DST]" the list takes all the words, since DST is owed none, and DST would stay empty;
    // "SRC... DST" is fine.
    if (unboundedSeen && slot.min != slot.max) {
      recordProblem(command, {}, messages::argumentAfterList(slot.name));
    }
    unboundedSeen = unboundedSeen || slot.max == kUnbounded;
    // The command's limits are the sums over its slots: "SRC [DST]" gives a minimum of 1 and a
    // maximum of 2. Without slots both stay 0, so the command takes no words.
    min = add(min, slot.min);
    max = add(max, slot.max);
    part += (part.empty() ? "" : " ") + usagePart(slot);
    if (!slot.usage.empty()) command.extras().argumentHelp.emplace_back(usagePart(slot), slot.usage);
  }
  // A mode's count must be one the declarations take.
  if (!slots.empty()) {
    for (const ArgumentMode& mode : extrasOf(command).argumentModes) {
      // With declarations that take 1 to 2 words, a mode of count 0 is recorded as a problem,
      // because the count check would refuse the very number the mode demands.
      if (mode.count >= min && mode.count <= max) continue;
      recordProblem(command, "--" + mode.flag->name, messages::modeOutsideArguments(mode.count, part));
    }
  }
  // The use line: the name alone gets the part; a written part must be it.
  const std::string_view useLine = command.useLine;
  // The first blank ends the command's name. For "cp" with slots SRC and DST the line becomes "cp
  // SRC DST"; a line already written as "cp SRC" is left alone and recorded as disagreeing.
  const std::size_t blank = useLine.find(' ');
  if (blank == std::string_view::npos) {
    if (!part.empty()) command.useLine += " " + part;
  } else if (useLine.substr(blank + 1) != part) {
    recordProblem(command, {}, messages::useLineDisagrees(useLine.substr(blank + 1), part));
  }
  if (!runnable) {
    // A command that cannot run has no use for a check or a completer, so both are left out;
    // declaring arguments on it is recorded as a problem.
    if (!slots.empty()) recordProblem(command, {}, messages::argumentsWithoutAction());
    return;
  }
  const bool prompts = std::any_of(slots.begin(), slots.end(),
                                   [](const ArgumentSlot& slot) { return !slot.prompt.empty(); });
  // This empties slots, so whatever reads them directly has to come before it. The check and the
  // completer share one constant copy and keep it alive after the Cmd is gone.
  auto shared = std::make_shared<const std::vector<ArgumentSlot>>(std::move(slots));
  auto check = [count = countCheck(min, max), shared, prompts, min](Command& c,
                                                                   const Words& given) -> Status {
    // Only a command whose arguments ask copies its words.
    Words asked;
    // Asking happens only below the minimum. The result holds the given words followed by the
    // answers, or nothing if none was taken, in which case the given words go on to the count
    // check and fail there.
    if (prompts && given.size() < min) asked = askForArguments(c, *shared, given);
    const Words& words = asked.empty() ? given : asked;
    if (count) {
      if (Status counted = count(c, words); counted.failed()) return counted;
    }
    // The words are handed out only after counting, because distribute() relies on a count within
    // the limits. Answers already tried one by one while asking are assigned again here, as part
    // of their slot's full list.
    const std::vector<Words> parts = distribute(*shared, words);
    for (std::size_t i = 0; i < shared->size(); ++i) {
      const ArgumentSlot& slot = (*shared)[i];
      // Slots are assigned in order and the first failure ends the check, with the slots before it
      // already assigned. A failure marked whole is a finished message; any other is combined with
      // the offending word and the slot's name.
      if (auto failure = slot.assign(parts[i], c.system())) {
        if (failure->whole) return Error{std::move(failure->failure)};
        return Error{messages::invalidArgumentFor(failure->word, slot.name, failure->failure)};
      }
    }
    return {};
  };
  // The count the declarations state, for completion and resolution to read.
  command.argumentCheck =
      max == kUnbounded ? ArgumentCheck(std::move(check)) : ArgumentCheck(std::move(check), max);
  // A completer that the program chose for the whole command wins. Otherwise the number of words
  // already present is the position of the word being typed, which selects the slot.
  if (!command.argumentCompleter.chosen()) {
    command.argumentCompleter = [shared](Command& c, const Words& args, std::string_view typed) {
      return completeSlot(slotAt(*shared, args.size()), c, args, typed);
    };
  }
}

}  // namespace
}  // namespace detail

// --- Context -------------------------------------------------------------------------

void Context::write(platform::Output& output, std::string_view line) {
  // Line and newline are joined first so that they go out in one write.
  std::string text;
  text.reserve(line.size() + 1);
  text.append(line).append(1, '\n');
  Status status = output.write(text);
  // Only the first failure is kept; later writes are still attempted. An action can thus ignore
  // write errors, and finish() decides afterwards whether they matter.
  if (status.failed() && writeStatus_.ok()) writeStatus_ = std::move(status);
}

void Context::out(std::string_view line) { write(system().standardOutput(), line); }
void Context::err(std::string_view line) { write(system().standardError(), line); }

// --- Cmd -----------------------------------------------------------------------------

Cmd::Cmd(Command& command)
    : command_(command), definition_(std::make_unique<detail::Definition>()) {}

// The end of the definition: only now are all slots known, and their minimums decide how words are
// shared out. The command must outlive its Cmd, which holds it by reference.
Cmd::~Cmd() { detail::install(command_, std::move(definition_->slots)); }

Handle<int> Cmd::defineCounter(flags::FlagTable& table, CounterSpec& spec) {
  auto stored = std::make_unique<detail::StoredValue<int>>();
  // The address stays valid after the move below, since the object is on the heap and only its
  // owning pointer changes hands. The table's own counter value is wrapped, not replaced, and goes
  // on counting into this storage.
  int* storage = &stored->value;
  flags::Flag& flag = table.defineCounter(
      storage, std::string(spec.name.text),
      spec.shorthand == 0 ? std::string() : std::string(1, spec.shorthand), std::move(spec.usage));
  stored->wrap(std::move(flag.value));
  flag.value = std::move(stored);
  flag.hidden = spec.hidden;
  return Handle<int>(storage, &flag, &command_);
}

void Cmd::defineGrammar(flags::Flag& flag, detail::FlagGrammar grammar) {
  const std::string label = "--" + flag.name;
  const auto problem = [&](std::string message) {
    detail::recordProblem(command_, label, std::move(message));
  };
  const bool boolean = flag.value->typeName() == "bool";
  // Read before the end of this method, where noValueText may be overwritten. A counter is told
  // apart by its increment text, not by its type name.
  const bool counter = flag.noValueText == flags::CounterValue<int>::kIncrement;
  if (grammar.negatable && !boolean) problem(messages::negatableNotBool());
  flag.negatable = grammar.negatable;
  if (!grammar.valueNames.empty()) {
    // A counter is refused even though it may be repeatable, because its occurrences carry no
    // values to name. For real lists the required number must fit the names: 3 required with 2
    // names is a problem.
    if (!flag.value->repeatable() || counter) {
      problem(messages::valueNamesNotList());
    } else if (grammar.minValues > grammar.valueNames.size()) {
      problem(messages::minValuesOutside(grammar.minValues, grammar.valueNames.size()));
    }
    flag.valueNames = std::move(grammar.valueNames);
    flag.minValues = grammar.minValues;
  }
  flag.positionCompleters = std::move(grammar.completeEach);
  if (grammar.shortOnly && flag.shorthand.empty()) problem(messages::shortOnlyWithoutShorthand());
  flag.shortOnly = grammar.shortOnly;
  if (grammar.digits && !grammar.integer) problem(messages::digitsNotInteger());
  flag.digits = grammar.digits;
  if (!grammar.noValue.empty()) {
    // Refused for a bool, a counter and a repeatable value; the problem is recorded and the text
    // they have now is kept.
    if (boolean || counter || flag.value->repeatable()) problem(messages::noValueNotForType());
    else flag.noValueText = std::move(grammar.noValue);
  }
}

// The two lists run in parallel: owners[i] is the command that defined flags[i], so they must have
// the same length. The group stores names, not pointers, and they are looked up in a command's
// merged flags when the group is applied.
void Cmd::group(FlagGroup::Kind kind, std::vector<flags::Flag*> flags,
                std::vector<const Command*> owners) {
  FlagGroup group{.kind = kind, .flags = {}};
  for (std::size_t i = 0; i < flags.size(); ++i) {
    // A flag of this command, or a persistent one of an ancestor.
    bool reaches = owners[i] == &command_;
    for (const Command* a = command_.parent(); a != nullptr && !reaches; a = a->parent()) {
      reaches = owners[i] == a;
    }
    // A flag owned by a sibling or a child is recorded as a problem, yet its name still joins the
    // group, so the group keeps the size it was declared with.
    if (!reaches) {
      detail::recordProblem(
          command_, "--" + flags[i]->name,
          messages::groupFlagOfOtherCommand(flags[i]->name, owners[i]->commandPath()));
    }
    group.flags.push_back(flags[i]->name);
  }
  command_.flagGroups.push_back(std::move(group));
}

void Cmd::markBeforeCommand(const flags::FlagTable& table, flags::Flag& flag) {
  // Two conditions must hold: the command has no parent, and the flag sits in the command's own
  // table. Otherwise the annotation is left out and the problem recorded.
  if (command_.parent() != nullptr || &table != &command_.flagTable()) {
    detail::recordProblem(command_, "--" + flag.name, messages::beforeCommandNotOfRoot());
    return;
  }
  flag.annotations.push_back({std::string(flags::kBeforeCommandAnnotation), {}});
}

void Cmd::markArgumentMode(const flags::FlagTable& table, flags::Flag& flag, std::size_t count,
                           bool isBool) {
  // Modes are read from the flag's text being "true", so only a bool qualifies, and it has to be
  // in this command's own table. If both conditions fail, the type is the one reported.
  if (!isBool || &table != &command_.flagTable()) {
    detail::recordProblem(command_, "--" + flag.name,
                          isBool ? messages::modePersistent() : messages::modeNotBool());
    return;
  }
  command_.extras().argumentModes.push_back({&flag, count});
}

void Cmd::relate(flags::Flag& flag, const Command& owner, std::string value, flags::Flag& when,
                 const Command& whenOwner, std::optional<std::string> equals) {
  // The order matters: the flag that gets the default comes first, the one it depends on second.
  // group() appends at the end even when it records a problem, so back() is the relation just
  // made.
  group(FlagGroup::Kind::DefaultIf, {&flag, &when}, {&owner, &whenOwner});
  FlagGroup& relation = command_.flagGroups.back();
  relation.value = std::move(value);
  relation.equals = std::move(equals);
}

void Cmd::addArgument(detail::ArgumentSlot slot) { definition_->slots.push_back(std::move(slot)); }

std::span<const std::string> Context::afterTerminator() const {
  // Without flag parsing no terminator is recognised, so no word counts as after it and
  // beforeTerminator() returns them all.
  const std::size_t after =
      extrasOf(command_).noFlagParsing ? 0 : command_.flagTable().positionalAfterTerminator();
  // The table's number is capped at the words at hand, so the subtraction below cannot wrap. With
  // words a, b, c and one after the terminator, this yields c and beforeTerminator() yields a, b.
  // Both spans point into the context's words and are valid only while those are.
  const std::size_t count = std::min(after, args_.size());
  return std::span<const std::string>(args_).subspan(args_.size() - count);
}

std::span<const std::string> Context::beforeTerminator() const {
  return std::span<const std::string>(args_).first(args_.size() - afterTerminator().size());
}

Status Cmd::finish(Context& context, Status status) {
  // The action's own failure goes before a failed write, so the cause the program reported is not
  // masked.
  if (status.failed()) return status;
  if (context.writeStatus().failed()) {
    // The switch counts when it is set on the command or on any ancestor. If none has it, the
    // failed write is dropped and the action's success stands.
    for (const Command* c = &context.command(); c != nullptr; c = c->parent()) {
      if (extrasOf(*c).writeFailuresFail) return Error(context.writeStatus().error()).asOutputFailure();
    }
  }
  return status;
}

namespace {

/// The definer of a command made by Cmd: the program's, through a Cmd.
Definer through(std::function<void(Cmd&)> define) {
  // A plain function (the usual definer) is kept as its pointer: small
  // enough for the definer to hold without an allocation of its own.
  if (void (*const* plain)(Cmd&) = define.target<void (*)(Cmd&)>()) {
    return [f = *plain](Command& command) {
      command.failingAction = nullptr;
      // Destroyed when the lambda returns, which installs the arguments that f declared. Nothing
      // is installed while f is still running.
      Cmd cmd(command);
      f(cmd);
    };
  }
  return [define = std::move(define)](Command& command) {
    // The stand-in action that kept the command runnable for listings.
    command.failingAction = nullptr;
    Cmd cmd(command);
    define(cmd);
  };
}

}  // namespace

std::string_view Sub::name() const { return child_->name(); }

Sub Cmd::sub(std::string useLine, std::string shortDescription, std::function<void(Cmd&)> define) {
  return sub(std::move(useLine), std::move(shortDescription), SubSpec{}, std::move(define));
}

Sub Cmd::sub(std::string useLine, std::string shortDescription, SubSpec spec,
             std::function<void(Cmd&)> define) {
  // The parent takes ownership through adopt(), and the reference is used from then on. The fields
  // that listings need are set right away, while the body of the definition waits in the definer.
  Command& child =
      adopt(command_, std::make_unique<Command>(std::move(useLine), std::move(shortDescription)));
  child.aliases = std::move(spec.aliases);
  child.hidden = spec.hidden;
  // Most children are not deprecated: they make no record.
  if (!spec.deprecatedAliases.empty() || !spec.deprecated.empty()) {
    child.extras().deprecatedAliases = std::move(spec.deprecatedAliases);
    child.extras().deprecated = std::move(spec.deprecated);
  }
  // Listing the parent asks whether the child runs: answered without
  // defining it. Its definer puts the real answer.
  child.failingAction = [](Command&, const Words&) -> Status { return {}; };
  addChild(command_, child);
  child.define(through(std::move(define)));
  return Sub(&child, &command_);
}

Sub Cmd::topic(std::string name, std::string shortDescription, std::string text) {
  // A topic gets neither an action nor a definer: its text is complete here, so there is nothing
  // to put off and nothing to run.
  Command& child =
      adopt(command_, std::make_unique<Command>(std::move(name), std::move(shortDescription)));
  child.longDescription = std::move(text);
  addChild(command_, child);
  return Sub(&child, &command_);
}

void Cmd::addGroup(std::string id, std::string title, std::initializer_list<const Sub*> members) {
  for (const Sub* member : members) {
    // A member made by another command is reported and passed over, while the rest of the list
    // still joins the group. The id is copied for each member and moved only after the loop.
    if (member->parent_ != &command_) {
      command_.addDefinitionFault(core::messages::groupMemberElsewhere(
          id, member->child_->name(), member->parent_->commandPath()));
      continue;
    }
    member->child_->extras().groupId = id;
  }
  // Added even if no member qualified, so the group's title is known to the command in any case.
  command_.extras().groups.push_back({std::move(id), std::move(title)});
}

namespace {

/// What a tree built with Tree has that a tree of records does not: the
/// fixes whose behaviour a record's program may depend on byte for byte,
/// each left as the program set it where it did.
Settings withTreeDefaults(Settings settings) {
  if (!settings.completionOptions.listsAsTyped) settings.completionOptions.listsAsTyped = true;
  if (!settings.childWordsOnly) settings.childWordsOnly = true;
  return settings;
}

}  // namespace

Tree::Tree(std::string useLine, std::string shortDescription, std::function<void(Cmd&)> define)
    : Tree(std::move(useLine), std::move(shortDescription), Settings{}, std::move(define)) {}

Tree::Tree(std::string useLine, std::string shortDescription, Settings settings,
           std::function<void(Cmd&)> define)
    : root_(std::make_unique<Root>(std::move(useLine), std::move(shortDescription), std::string(),
                                   withTreeDefaults(std::move(settings)))) {
  // A per-command switch, on from the root down.
  root_->extras().writeFailuresFail = true;
  // The root goes through the same wrapper as a child, so its arguments too are installed when its
  // Cmd ends. The switch set above reaches the whole tree, because finish() walks up to the root.
  root_->define(through(std::move(define)));
}

}  // namespace argot::command
