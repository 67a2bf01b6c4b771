// How the embedded script texts are filled in for one program.
#pragma once

#include <string>
#include <string_view>

namespace argot::completion::detail {

/// The program name left-aligned in 36 characters; a longer name whole.
std::string paddedProgramName(std::string_view program);

/// Replaces every placeholder of `text` for `program`; unknown "@...@"
/// sequences stay as they are. The @AS_TYPED_...@ placeholders are the
/// code that matches a value as typed and inserts a list's items as one
/// word (listsAsTyped), else nothing.
std::string fillScript(std::string_view text, std::string_view program, bool descriptions,
                       bool listsAsTyped = false);

}  // namespace argot::completion::detail
