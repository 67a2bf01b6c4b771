// The children of one command: whole commands and entries of constant
// tables that become commands only when something needs them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

class Command;

/// A child known by constant data (typically a static table) until
/// something needs the command itself: a parent with many children then
/// costs two words a child rather than a whole Command each, and an
/// invocation builds only the children it reaches. The texts must outlive
/// the tree. The command built for an entry must have this use line, these
/// aliases, this short description and hidden mark, and an action exactly
/// when the entry is runnable.
class ChildEntry {
 public:
  constexpr ChildEntry() = default;
  /// useLine: "name args...", the first word is the name.
  constexpr ChildEntry(std::string_view useLine, std::string_view shortDescription,
                       std::span<const std::string_view> aliases = {}, bool hidden = false,
                       bool runnable = true)
      : useLine_(useLine),
        shortDescription_(shortDescription),
        aliases_(aliases),
        // Measured here, at compile time for a table in static storage.
        nameSize_(useLine.substr(0, useLine.find(' ')).size()),
        hidden_(hidden),
        runnable_(runnable) {}

  /// The use line: "name args...".
  constexpr std::string_view useLine() const { return useLine_; }
  /// The use line's first word.
  constexpr std::string_view name() const { return {useLine_.data(), nameSize_}; }
  /// The line shown beside the name in listings.
  constexpr std::string_view shortDescription() const { return shortDescription_; }
  /// The other names it answers to.
  constexpr std::span<const std::string_view> aliases() const { return aliases_; }
  /// Left out of listings and completion.
  constexpr bool hidden() const { return hidden_; }
  /// Whether its command has an action.
  constexpr bool runnable() const { return runnable_; }

 private:
  std::string_view useLine_;
  std::string_view shortDescription_;
  std::span<const std::string_view> aliases_;
  std::size_t nameSize_ = 0;
  bool hidden_ = false;
  bool runnable_ = true;
};

/// Creates the command of one entry of a table. Without a factory, or when
/// it gives none, the entry becomes a command of its own data and no action.
using ChildFactory = std::function<std::unique_ptr<Command>(const ChildEntry& entry)>;

/// The ordered children of one command (its owner), whole or pending.
///
/// Invariants, which every member keeps:
/// - slots_ holds one slot a child, in order: the command, or null while the
///   child pends (an entry not built yet).
/// - pending_ is empty when no child pends; otherwise it is exactly as long
///   as slots_ and holds, at the index of each null slot, its entry and the
///   index of its factory in factories_ (kBuilding while that runs). The two
///   lists move together.
/// - pendingCount_ is the number of null slots.
/// - the three maxima are at least the measure of every child attached
///   since the last removal, and exactly that of the children left after it.
/// - built_ owns the commands built from entries (the owner's lifetime);
///   factories_ are boxed, as a factory may attach more tables while it runs.
/// - after a sort that is to be undone, what undoes it: either moves_, the
///   short-tail moves in the order made (each slot moved from `from` to
///   `to`, all below the size at the time), or order_, exactly as long as
///   slots_ and holding each slot's place in the order of attachment, which
///   moves with the slots. Never both; both empty when nothing is to undo.
///   A single run of a program sorts at most once: the moves cost a few
///   words where the places cost a pass over every child.
///
/// Building an entry changes no answer (the built command answers as its
/// entry did), so the const queries may build: the slots, the entries and
/// the built commands are mutable for that reason alone.
class ChildList {
 public:
  /// Defined in command.hpp, where Command is complete: a member that owns
  /// commands is built (and dropped on a throw) only there, which C++23's
  /// constexpr containers need.
  explicit ChildList(Command& owner);
  ChildList(const ChildList&) = delete;
  ChildList& operator=(const ChildList&) = delete;
  ~ChildList();

  /// The number of children, whole or pending.
  std::size_t size() const { return slots_.size(); }
  /// Whether there is no child.
  bool empty() const { return slots_.empty(); }
  /// The name of child i, of its entry while it pends.
  std::string_view name(std::size_t i) const;
  /// The short description of child i, of its entry while it pends.
  std::string_view shortDescription(std::size_t i) const;
  /// Whether the word is the child's name or one of its aliases.
  bool answersTo(std::size_t i, std::string_view word) const;
  /// The index of the first child that answers to the word, or size().
  std::size_t find(std::string_view word) const;
  /// The child's name when it begins with the prefix, else its first alias
  /// that does, else the empty text.
  std::string_view wordWithPrefix(std::size_t i, std::string_view prefix) const;
  /// False for a hidden entry, true for a runnable one, otherwise (or once
  /// built) the command's own answer.
  bool isAvailable(std::size_t i) const;
  /// The hidden mark, of the entry while it pends.
  bool isHidden(std::size_t i) const;
  /// The command if it is built, null while it pends.
  const Command* built(std::size_t i) const { return slots_[i]; }
  /// The command, built if it was pending.
  Command& at(std::size_t i) const { return slots_[i] != nullptr ? *slots_[i] : build(i); }
  /// All children, building every pending entry first.
  const std::vector<Command*>& all() const;
  /// The first of all children (building every pending entry): a range-for
  /// walks them all.
  std::vector<Command*>::const_iterator begin() const { return all().begin(); }
  /// Past the last of all children.
  std::vector<Command*>::const_iterator end() const { return all().end(); }

  /// The longest use line of the children (for aligning listings).
  std::size_t longestUseLine() const { return longestUse_; }
  /// The longest command path of the children.
  std::size_t longestPath() const { return longestPath_; }
  /// The longest name of the children.
  std::size_t longestName() const { return longestName_; }

  /// Appends a whole command (whose parent the caller sets).
  void attach(Command& child);
  /// Appends the entries, pending, with one factory shared by them.
  void attachTable(std::span<const ChildEntry> entries, ChildFactory factory);
  /// Drops the children that are in the list, keeping the order of the
  /// others, unlinks them from the owner and measures the maxima again.
  void detach(std::span<Command* const> children);
  /// Drops one child that is ending (its destructor calls this): as
  /// detach(), but the maxima are measured again only when the child held
  /// one of them, since a tree that ends drops every command in turn.
  void detachEnding(Command& child);
  /// Leaves every child, built from an entry or attached, without a parent:
  /// the owner is ending.
  void orphanAll();
  /// Sorts by name, stable, without building any entry. With `remember`,
  /// the order before keeps being known, for unsort(). Returns whether any
  /// child moved.
  bool sort(bool remember);
  /// Puts the children back in the order of attachment, when a remembered
  /// sort changed it.
  void unsort();

 private:
  struct PendingChild {
    const ChildEntry* entry = nullptr;
    std::size_t factory = 0;  // index into factories_, or kBuilding
  };
  static constexpr std::size_t kBuilding = static_cast<std::size_t>(-1);

  Command& build(std::size_t i) const;
  /// Turns recorded moves into places (order_), for a change they cannot
  /// describe: a removal, or a sort of a long tail.
  void placesFromMoves();
  /// Moves slot `from` to `to` (to <= from), the slots between one up.
  void moveSlot(std::size_t from, std::size_t to);

  Command* owner_;
  mutable std::vector<Command*> slots_;
  mutable std::vector<PendingChild> pending_;
  mutable std::size_t pendingCount_ = 0;
  mutable std::vector<std::unique_ptr<Command>> built_;
  std::vector<std::unique_ptr<ChildFactory>> factories_;
  struct Move {
    std::size_t from;
    std::size_t to;
  };
  std::vector<Move> moves_;
  std::vector<std::size_t> order_;
  std::size_t nextPlace_ = 0;  // the place of the next child attached
  std::size_t longestUse_ = 0;
  std::size_t longestPath_ = 0;
  std::size_t longestName_ = 0;
};

}  // namespace argot::command

#pragma GCC visibility pop
