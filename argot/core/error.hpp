// Errors are values: every fallible operation of the framework returns one of
// these instead of throwing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot {

/// An error with the message the user sees. One distinguished value,
/// helpRequested, asks the pipeline to show a command's help instead.
///
/// The exit status an error ends the invocation with: its own, when it says
/// one (withExitStatus); else the tree's usage status for a usage error
/// (the program was called wrongly: an unknown command or flag, a bad value,
/// a missing argument; the pipeline marks every error found before the
/// action so); else 1.
class [[nodiscard]] Error {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}

  /// A usage error: how the program was called is wrong, not what it did.
  /// What an action returns this way ends as the pipeline's own usage errors do.
  static Error usage(std::string message) { return Error{std::move(message)}.asUsage(); }
  /// The same error, marked as a usage error.
  Error asUsage() && {
    usage_ = true;
    return std::move(*this);
  }
  /// The same error, ending the invocation with this exit status whatever
  /// its kind: Error{"not found"}.withExitStatus(3).
  Error withExitStatus(int status) && {
    exitStatus_ = status;
    return std::move(*this);
  }
  /// The same error, marked as a failed write of the program's output (a
  /// full disk): reported without the usage text, which says nothing of it.
  Error asOutputFailure() && {
    outputFailure_ = true;
    return std::move(*this);
  }
  /// Whether it is a usage error.
  bool isUsage() const { return usage_; }
  /// Whether it is a failed write of the program's output.
  bool isOutputFailure() const { return outputFailure_; }
  /// The exit status the error says, if it says one.
  std::optional<int> exitStatus() const { return exitStatus_; }

  /// The outcome that makes the pipeline show help; its text is never printed.
  static Error helpRequested() {
    Error e{std::string{}};
    e.help_ = true;
    return e;
  }

  bool isHelpRequested() const { return help_; }
  const std::string& message() const { return message_; }

 private:
  std::string message_;
  std::optional<int> exitStatus_;
  bool help_ = false;
  bool usage_ = false;
  bool outputFailure_ = false;
};

/// Success or an Error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT: implicit on purpose

  static Status success() { return Status{}; }

  bool ok() const { return !failed_; }
  bool failed() const { return failed_; }
  /// Only meaningful when failed().
  const Error& error() const { return error_; }

 private:
  Error error_{std::string{}};
  bool failed_ = false;
};

/// A value or an Error.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}      // NOLINT: implicit on purpose
  Result(Error error) : v_(std::move(error)) {}  // NOLINT: implicit on purpose

  bool ok() const { return v_.index() == 0; }
  const T& value() const { return std::get<0>(v_); }
  T& value() { return std::get<0>(v_); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

}  // namespace argot

#pragma GCC visibility pop
