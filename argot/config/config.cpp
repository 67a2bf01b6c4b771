#include <argot/config/config.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <argot/config/detail/source.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/detail/texts.hpp>
#include <argot/core/text.hpp>

namespace argot::config {

using command::Command;
using core::detail::Text;

namespace {
/// A text of the helper, in the catalogue's words where it has them.
std::string said(Text key) { return std::string(core::detail::text(key)); }
}  // namespace

namespace detail {

// Spelled out as ASCII ranges, so the locale plays no part and a UTF-8 letter such as é gets its
// key quoted.
bool bareKeyByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

std::string keyPart(std::string_view name) {
  std::string part;
  appendKeyPart(part, name);
  return part;
}

void appendKeyPart(std::string& out, std::string_view name) {
  if (!name.empty() && std::all_of(name.begin(), name.end(), bareKeyByte)) {
    out.append(name);
  } else {
    out += core::quote(name);
  }
}

// The prefix is taken as already spelled and only name is quoted: "repo" and "a b" give repo."a
// b".
std::string joinKey(std::string_view prefix, std::string_view name) {
  return prefix.empty() ? keyPart(name) : std::string(prefix) + "." + keyPart(name);
}

bool builtIn(const flags::Flag& flag) {
  return flag.annotation(flags::kBuiltInFlagAnnotation) != nullptr;
}

}  // namespace detail

namespace {

/// The helper's commands take no words: one is refused, never left unread.
Status noWords(Command& command, const command::Words& words) {
  if (words.empty()) return {};
  return Error{core::messages::takesNoArguments(command.commandPath(), words.front())};
}

}  // namespace

void addCommand(Command& parent, std::string name) {
  // Defined before any invocation, in the words of the tree's catalogue.
  const core::detail::CatalogueScope catalogue(parent.settings().catalogue.get());
  auto* source = dynamic_cast<detail::FileSource*>(parent.settings().valueSource.get());
  Command& helper = adopt(
      parent.root(),
      std::make_unique<Command>(name, said(Text::configHelperShort), said(Text::configHelperLong)));
  if (source != nullptr) source->markHelper(helper);
  // Without files turned on the helper would write and show nothing: the
  // program's mistake, reported as one.
  if (source == nullptr) helper.addDefinitionFault(core::messages::configHelperWithoutFiles());

  // Its two commands are made when it is reached: an invocation that does
  // not name it pays for one command.
  helper.define([](Command& self) {
    Command& init = adopt(
        self.root(),
        std::make_unique<Command>("init", said(Text::configInitShort), said(Text::configInitLong)));
    init.flagTable().defineBool(nullptr, "stdout", "", false, said(Text::configStdoutUsage));
    init.argumentCheck = command::ArgumentCheck(noWords, 0);
    if (auto* source = dynamic_cast<detail::FileSource*>(self.settings().valueSource.get()))
      source->markInit(init);
    init.failingAction = [](Command& self, const command::Words&) -> Status {
      auto* source = dynamic_cast<detail::FileSource*>(self.settings().valueSource.get());
      return source != nullptr ? detail::runInit(*source, self) : Status{};
    };

    Command& show = adopt(
        self.root(),
        std::make_unique<Command>("show", said(Text::configShowShort), said(Text::configShowLong)));
    show.argumentCheck = command::ArgumentCheck(noWords, 0);
    show.failingAction = [](Command& self, const command::Words&) -> Status {
      auto* source = dynamic_cast<detail::FileSource*>(self.settings().valueSource.get());
      return source != nullptr ? detail::runShow(*source, self) : Status{};
    };
    // The helper is the framework's, not the program's: its output is the
    // file or the table alone, without the program's hooks around it.
    init.extras().noHooks = show.extras().noHooks = true;
    command::addChild(self, {&init, &show});
  });
  command::addChild(parent, helper);
}

std::shared_ptr<command::ValueSource> file(FileOptions options) {
  return std::make_shared<detail::FileSource>(std::move(options));
}

void addCommand(command::Cmd& parent, std::string name) {
  addCommand(parent.command(), std::move(name));
}

void enable(command::Root& root, FileOptions options) {
  root.settings().valueSource = file(std::move(options));
}

std::optional<std::string> defaultPath(Command& root) {
  auto* source = dynamic_cast<detail::FileSource*>(root.settings().valueSource.get());
  if (source == nullptr || !source->options().defaultPath) return std::nullopt;
  return source->defaultPathOf(root);
}

}  // namespace argot::config
