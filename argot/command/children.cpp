#include <argot/command/children.hpp>

#include <algorithm>

#include <argot/command/command.hpp>
#include <argot/command/detail/definition_faults.hpp>
#include <argot/core/detail/messages.hpp>

namespace argot::command {

namespace {

/// The command of an entry's own data, with no action.
std::unique_ptr<Command> fromEntry(const ChildEntry& entry) {
  auto built = std::make_unique<Command>(std::string(entry.useLine()),
                                         std::string(entry.shortDescription()));
  for (std::string_view alias : entry.aliases()) built->aliases.emplace_back(alias);
  built->hidden = entry.hidden();
  return built;
}

}  // namespace

ChildList::~ChildList() = default;

std::string_view ChildList::name(std::size_t i) const {
  return slots_[i] != nullptr ? slots_[i]->name() : pending_[i].entry->name();
}

std::string_view ChildList::shortDescription(std::size_t i) const {
  return slots_[i] != nullptr ? std::string_view(slots_[i]->shortDescription)
                              : pending_[i].entry->shortDescription();
}

bool ChildList::answersTo(std::size_t i, std::string_view word) const {
  if (const Command* c = slots_[i]) {
    return c->name() == word ||
           std::find(c->aliases.begin(), c->aliases.end(), word) != c->aliases.end();
  }
  const ChildEntry& entry = *pending_[i].entry;
  if (entry.name() == word) return true;
  const auto aliases = entry.aliases();
  return !aliases.empty() && std::find(aliases.begin(), aliases.end(), word) != aliases.end();
}

std::string_view ChildList::wordWithPrefix(std::size_t i, std::string_view prefix) const {
  const auto first = [&](std::string_view name, const auto& aliases) -> std::string_view {
    if (name.starts_with(prefix)) return name;
    for (std::string_view alias : aliases) {
      if (alias.starts_with(prefix)) return alias;
    }
    return {};
  };
  if (const Command* c = slots_[i]) return first(c->name(), c->aliases);
  const ChildEntry& entry = *pending_[i].entry;
  return first(entry.name(), entry.aliases());
}

std::size_t ChildList::find(std::string_view word) const {
  const std::size_t count = slots_.size();
  if (pending_.empty()) {
    for (std::size_t i = 0; i < count; ++i) {
      if (answersTo(i, word)) return i;
    }
    return count;
  }
  // The loop of a parent that may have many thousand entries: no call for
  // an entry whose name differs in size or first byte and has no aliases.
  const PendingChild* pending = pending_.data();
  for (std::size_t i = 0; i < count; ++i) {
    const ChildEntry* entry = pending[i].entry;
    if (entry == nullptr || !entry->aliases().empty()) {
      if (answersTo(i, word)) return i;
      continue;
    }
    const std::string_view name = entry->name();
    if (name.size() != word.size()) continue;
    if (word.empty() || (name[0] == word[0] && std::char_traits<char>::compare(
                                                   name.data(), word.data(), word.size()) == 0)) {
      return i;
    }
  }
  return count;
}

bool ChildList::isAvailable(std::size_t i) const {
  if (slots_[i] == nullptr) {
    const ChildEntry& entry = *pending_[i].entry;
    if (entry.hidden()) return false;
    if (entry.runnable()) return true;
  }
  return detail::isAvailable(at(i));
}

bool ChildList::isHidden(std::size_t i) const {
  return slots_[i] == nullptr ? pending_[i].entry->hidden() : slots_[i]->hidden;
}

void ChildList::orphanAll() {
  for (Command* c : slots_) {
    if (c != nullptr) c->parent_ = nullptr;
  }
  // A stand-in for a factory's fault is built but in no slot.
  for (const auto& c : built_) c->parent_ = nullptr;
}

const std::vector<Command*>& ChildList::all() const {
  for (std::size_t i = 0; pendingCount_ != 0 && i < slots_.size(); ++i) {
    if (slots_[i] == nullptr) build(i);
  }
  return slots_;
}

Command& ChildList::build(std::size_t i) const {
  const PendingChild pending = pending_[i];
  if (pending.factory == kBuilding) {
    // A factory that needs the very command it is creating can never
    // finish: a fault of the program, which the invocation ends with at its
    // next step. Until then the factory gets a stand-in of the entry's
    // data, attached nowhere, so that it can return.
    detail::recordCommandFault(
        *owner_, core::messages::factoryNeedsItsOwnCommand(pending.entry->name()), true);
    Command& standIn = *built_.emplace_back(fromEntry(*pending.entry));
    standIn.parent_ = owner_;
    return standIn;
  }
  // Marked while the factory runs, which may attach, remove or build other
  // children of this parent and so move the slot.
  pending_[i].factory = kBuilding;
  const ChildFactory& factory = *factories_[pending.factory];
  std::unique_ptr<Command> made = factory ? factory(*pending.entry) : nullptr;
  // No factory, or one that made nothing: the entry's own data, rather
  // than a crash in the middle of an invocation.
  if (!made) made = fromEntry(*pending.entry);
  auto marked = [&](const PendingChild& p) {
    return p.entry == pending.entry && p.factory == kBuilding;
  };
  if (i >= pending_.size() || !marked(pending_[i])) {
    i = static_cast<std::size_t>(std::find_if(pending_.begin(), pending_.end(), marked) -
                                 pending_.begin());
  }
  Command& command = *built_.emplace_back(std::move(made));
  command.parent_ = owner_;
  slots_[i] = &command;
  pending_[i] = {};
  if (--pendingCount_ == 0) pending_.clear();
  return command;
}

void ChildList::attach(Command& child) {
  longestUse_ = std::max(longestUse_, child.useLine.size());
  longestPath_ = std::max(longestPath_, child.pathSize());
  longestName_ = std::max(longestName_, child.name().size());
  slots_.push_back(&child);
  if (pendingCount_ != 0) pending_.emplace_back();
  if (!order_.empty()) order_.push_back(nextPlace_++);
}

void ChildList::attachTable(std::span<const ChildEntry> entries, ChildFactory factory) {
  const std::size_t shared = factories_.size();
  factories_.push_back(std::make_unique<ChildFactory>(std::move(factory)));
  const std::size_t pathPrefix = owner_->pathSize() + 1;
  // Room for the few children (built-in commands) usually attached after.
  const std::size_t total = slots_.size() + entries.size();
  slots_.reserve(total + 8);
  pending_.reserve(total + 8);
  pending_.resize(slots_.size());
  slots_.resize(total, nullptr);
  std::size_t longestUse = 0;
  std::size_t longestName = 0;
  for (const ChildEntry& entry : entries) {
    const std::size_t name = entry.name().size();
    pending_.push_back({&entry, shared});
    longestUse = std::max(longestUse, entry.useLine().size());
    longestName = std::max(longestName, name);
  }
  longestUse_ = std::max(longestUse_, longestUse);
  longestPath_ = std::max(longestPath_, pathPrefix + longestName);
  longestName_ = std::max(longestName_, longestName);
  pendingCount_ += entries.size();
  while (!order_.empty() && order_.size() < slots_.size()) order_.push_back(nextPlace_++);
}

void ChildList::moveSlot(std::size_t from, std::size_t to) {
  const auto rotate = [&](auto& list) {
    std::rotate(list.begin() + static_cast<std::ptrdiff_t>(to),
                list.begin() + static_cast<std::ptrdiff_t>(from),
                list.begin() + static_cast<std::ptrdiff_t>(from + 1));
  };
  rotate(slots_);
  if (!pending_.empty()) rotate(pending_);
  if (!order_.empty()) rotate(order_);
}

void ChildList::placesFromMoves() {
  if (moves_.empty()) return;
  // The slots were in the order of attachment before the first move, and
  // those attached since came after every moved one.
  order_.resize(slots_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  nextPlace_ = order_.size();
  for (const Move& move : moves_) {
    std::rotate(order_.begin() + static_cast<std::ptrdiff_t>(move.to),
                order_.begin() + static_cast<std::ptrdiff_t>(move.from),
                order_.begin() + static_cast<std::ptrdiff_t>(move.from + 1));
  }
  moves_.clear();
}

void ChildList::detachEnding(Command& child) {
  auto at = std::find(slots_.begin(), slots_.end(), &child);
  if (at == slots_.end()) return;
  if (!moves_.empty()) {
    // A sort's few moves are undone in place, where describing them after
    // the removal would take a place for every child: the owner sorts
    // again if it lists its children once more.
    unsort();
    owner_->childrenSorted_ = false;
    at = std::find(slots_.begin(), slots_.end(), &child);
  }
  const bool heldAMaximum =
      child.useLine.size() >= longestUse_ || child.name().size() >= longestName_;
  if (heldAMaximum) {
    Command* const one[] = {&child};
    detach(one);
    return;
  }
  const auto i = at - slots_.begin();
  slots_.erase(at);
  if (!pending_.empty()) pending_.erase(pending_.begin() + i);
  if (!order_.empty()) order_.erase(order_.begin() + i);
  child.parent_ = nullptr;
  if (slots_.empty()) longestUse_ = longestName_ = longestPath_ = 0;
}

void ChildList::detach(std::span<Command* const> children) {
  placesFromMoves();
  // In place: no copy of lists that may be long. Pending entries move along
  // with their slots. The maxima are measured again from what stays, in the
  // same pass: a child's texts may have changed since it was attached.
  std::size_t kept = 0;
  std::size_t longestUse = 0;
  std::size_t longestName = 0;
  const bool pending = !pending_.empty();
  const bool ordered = !order_.empty();
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Command* c = slots_[i];
    if (c != nullptr && std::find(children.begin(), children.end(), c) != children.end()) {
      c->parent_ = nullptr;
      continue;
    }
    if (c != nullptr) {
      longestUse = std::max(longestUse, c->useLine.size());
      longestName = std::max(longestName, c->name().size());
    } else {
      longestUse = std::max(longestUse, pending_[i].entry->useLine().size());
      longestName = std::max(longestName, pending_[i].entry->name().size());
    }
    if (kept != i) {
      slots_[kept] = c;
      if (pending) pending_[kept] = pending_[i];
      if (ordered) order_[kept] = order_[i];
    }
    ++kept;
  }
  slots_.resize(kept);
  if (pending) pending_.resize(kept);
  if (ordered) order_.resize(kept);
  longestUse_ = longestUse;
  longestName_ = longestName;
  // A child's path is the owner's path, a blank and its name.
  longestPath_ = kept == 0 ? 0 : owner_->pathSize() + 1 + longestName;
}

bool ChildList::sort(bool remember) {
  // Children are mostly attached in order, a few built-in ones last: the
  // sorted head takes the sorted tail in rather than being sorted again,
  // the same stable order at a fraction of the comparisons. Slots of both
  // lists move together.
  const std::size_t count = slots_.size();
  std::size_t head = 1;
  while (head < count && !(name(head) < name(head - 1))) ++head;
  if (head >= count) return false;
  const bool pending = !pending_.empty();
  if (count - head <= 16) {
    // A short tail: each of its slots in turn moves into the sorted slots
    // before it, after those of an equal name (which came first).
    for (std::size_t i = head; i < count; ++i) {
      const std::string_view moved = name(i);
      std::size_t low = 0;
      std::size_t high = i;  // slots before i are sorted
      while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (moved < name(middle)) {
          high = middle;
        } else {
          low = middle + 1;
        }
      }
      if (low == i) continue;
      moveSlot(i, low);
      if (remember && order_.empty()) moves_.push_back({i, low});
    }
    return true;
  }
  if (remember) {
    placesFromMoves();
    if (order_.empty()) {
      order_.resize(count);
      for (std::size_t i = 0; i < count; ++i) order_[i] = i;
      nextPlace_ = count;
    }
  }
  const bool ordered = !order_.empty();
  // Otherwise as indices, with the names at hand, then permuted.
  std::vector<std::pair<std::string_view, std::size_t>> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = {name(i), i};
  auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
  const auto tail = order.begin() + static_cast<std::ptrdiff_t>(head);
  std::stable_sort(tail, order.end(), byName);
  std::inplace_merge(order.begin(), tail, order.end(), byName);
  std::vector<Command*> slots(count);
  for (std::size_t i = 0; i < count; ++i) slots[i] = slots_[order[i].second];
  slots_ = std::move(slots);
  if (pending) {
    std::vector<PendingChild> moved(count);
    for (std::size_t i = 0; i < count; ++i) moved[i] = pending_[order[i].second];
    pending_ = std::move(moved);
  }
  if (ordered) {
    std::vector<std::size_t> moved(count);
    for (std::size_t i = 0; i < count; ++i) moved[i] = order_[order[i].second];
    order_ = std::move(moved);
  }
  return true;
}

void ChildList::unsort() {
  // Moves undone last first: each slot back from `to` to `from`.
  for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
    const auto rotate = [&](auto& list) {
      std::rotate(list.begin() + static_cast<std::ptrdiff_t>(move->to),
                  list.begin() + static_cast<std::ptrdiff_t>(move->to) + 1,
                  list.begin() + static_cast<std::ptrdiff_t>(move->from) + 1);
    };
    rotate(slots_);
    if (!pending_.empty()) rotate(pending_);
  }
  moves_.clear();
  if (order_.empty()) return;
  // The places are distinct: a plain sort of the indices by place.
  const std::size_t count = slots_.size();
  std::vector<std::size_t> byPlace(count);
  for (std::size_t i = 0; i < count; ++i) byPlace[i] = i;
  std::sort(byPlace.begin(), byPlace.end(),
            [&](std::size_t a, std::size_t b) { return order_[a] < order_[b]; });
  std::vector<Command*> slots(count);
  for (std::size_t i = 0; i < count; ++i) slots[i] = slots_[byPlace[i]];
  slots_ = std::move(slots);
  if (!pending_.empty()) {
    std::vector<PendingChild> moved(count);
    for (std::size_t i = 0; i < count; ++i) moved[i] = pending_[byPlace[i]];
    pending_ = std::move(moved);
  }
  order_.clear();
}

}  // namespace argot::command
