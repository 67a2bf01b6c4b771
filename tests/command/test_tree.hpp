// A small tree built on the framework for in-process tests of the command
// layer, with a fake system capturing the three outputs.
#pragma once

#include <string>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/platform/system.hpp>
#include <argot/testing/fake_system.hpp>

namespace argot::testing {

struct TestTree {
  command::Root root{"app", "An app", "The app.\nIt does things."};
  command::Command run{"run", "Run it", "", [this](command::Command&, const command::Words& a) {
                         ran = a;
                         ranCount++;
                       }};
  command::Command group{"group", "A group of commands"};
  command::Command leaf{"leaf [thing]", "A leaf", "",
                        [](command::Command&, const command::Words&) {}};
  command::Command secret{"secret", "Hidden", "", [](command::Command&, const command::Words&) {}};
  bool verbose = false;
  std::string name;
  command::Words ran;
  int ranCount = 0;
  testing::FakeSystem system;

  TestTree() {
    secret.hidden = true;
    command::addChild(root, {&run, &group, &secret});
    command::addChild(group, leaf);
    root.flagTable().defineBool(&verbose, "verbose", "v", false, "say more");
    run.flagTable().defineString(&name, "name", "n", "", "the name");
  }

  /// Runs one invocation with the completion support plugged in.
  command::InvocationResult invoke(const command::Words& args) {
    return command::runInvocation(root, system, args, completion::builtIns());
  }
};

}  // namespace argot::testing
