// Compiled by the tests for its diagnostics only (never linked). Without a
// macro it holds the right forms and must compile; each ARGOT_WRONG_* macro
// adds one wrong callable that must not, and the test reads the error at
// that form's own line (each form starts a line number of its own).
#include <argot/argot.hpp>

using argot::command::Command;
using argot::command::Words;

Command right{"get", "Get", "",
              [](Command&, const Words&) -> argot::Status { return argot::Error("x"); }};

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
#endif
