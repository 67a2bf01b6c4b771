// Compiled by the tests for its diagnostics only (never linked). Without a
// macro it holds the right forms and must compile; each ARGOT_WRONG_* macro
// adds one wrong callable that must not, and the test reads the error at
// that form's own line (each form starts a line number of its own).
#include <argot/argot.hpp>

using argot::command::Command;
using argot::command::Words;

Command right{"get", "Get", "",
              [](Command&, const Words&) -> argot::Status { return argot::Error("x"); }};
// A root changes its tree's settings.
argot::command::Root rightRoot{"app", "An app"};
void rightSettings() {
  rightRoot.settings().version = "1.0";
  rightRoot.settings().flagSuggestions = (right.settings().version.empty());
}

#if defined(ARGOT_WRONG_ACTION)
// A result that is neither nothing nor a Status.
#line 100
Command wrong{"get", "Get", "", [](Command&, const Words&) { return 1; }};
#elif defined(ARGOT_WRONG_DEFINER)
// A definer's Status would have no one to tell.
void wrongDefiner() {
#line 200
  right.define([](Command&) -> argot::Status { return argot::Error("x"); });
}
#elif defined(ARGOT_WRONG_FAILING_ACTION)
// A failing action that returns nothing has no error to give.
void wrongFailing() {
#line 300
  right.failingAction = [](Command&, const Words&) {};
}
#elif defined(ARGOT_WRONG_CHAR_FLAG)
// A char is a character, not an 8-bit number.
char separator = ',';
#line 400
void wrongChar() { right.flagTable().define(&separator, "separator", "", ',', "between items"); }
#elif defined(ARGOT_WRONG_CHILD_VERSION)
// The tree's settings are its root's: a command reads them, only a root
// holds them to change.
#line 500
void wrongVersion() { right.settings().version = "1.0"; }
#elif defined(ARGOT_WRONG_CHILD_VERSION_FORMS)
#line 600
void wrongVersionForms() { right.settings().versionShorthand.push_back('V'); }
#elif defined(ARGOT_WRONG_CHILD_SUGGESTIONS)
#line 700
void wrongSuggestions() { right.settings().flagSuggestions = true; }
#elif defined(ARGOT_WRONG_CHILD_UNKNOWN_COMMANDS)
#line 800
void wrongUnknownCommands() { right.settings().unknownCommandErrors = true; }
#endif
