// Errors are values: every fallible operation of the framework returns one of
// these instead of throwing.
#pragma once

#include <memory>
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
  /// An error whose message the user sees as "Error: MESSAGE".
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

  /// An error whose line has been written already (a declined
  /// confirmation): the run ends with status 1 and writes nothing more.
  static Error reported(std::string message) {
    Error e{std::move(message)};
    e.reported_ = true;
    return e;
  }

  /// Whether this is helpRequested() rather than a failure.
  bool isHelpRequested() const { return help_; }
  /// Whether its line has been written (reported()).
  bool isReported() const { return reported_; }
  /// The message, as the user sees it after "Error: ".
  const std::string& message() const { return message_; }

 private:
  std::string message_;
  std::optional<int> exitStatus_;
  bool help_ = false;
  bool reported_ = false;
  bool usage_ = false;
  bool outputFailure_ = false;
};

/// Success or an Error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  /// A failure with this error (implicit, so that `return Error{...};` reads as it means).
  Status(Error error)  // NOLINT: implicit on purpose
      : error_(std::make_unique<Error>(std::move(error))) {}
  /// A copy, of the error too.
  Status(const Status& other)
      : error_(other.error_ ? std::make_unique<Error>(*other.error_) : nullptr) {}
  /// Takes the other's error, leaving it a success.
  Status(Status&& other) noexcept = default;
  /// A copy, of the error too.
  Status& operator=(const Status& other) {
    if (this != &other) error_ = other.error_ ? std::make_unique<Error>(*other.error_) : nullptr;
    return *this;
  }
  /// Takes the other's error, leaving it a success.
  Status& operator=(Status&& other) noexcept = default;
  ~Status() = default;

  /// Success, as `return {};` says it.
  static Status success() { return Status{}; }

  /// Whether it is a success.
  bool ok() const { return error_ == nullptr; }
  /// Whether it holds an error.
  bool failed() const { return error_ != nullptr; }
  /// Only meaningful when failed().
  const Error& error() const { return error_ ? *error_ : none(); }

 private:
  static const Error& none() {
    static const Error kNone{std::string{}};
    return kNone;
  }

  // Most operations succeed: a success is one null pointer to make, move
  // and destroy, and only a failure holds the error's texts.
  std::unique_ptr<Error> error_;
};

/// A value or an Error.
template <class T>
class [[nodiscard]] Result {
 public:
  /// A success holding the value.
  Result(T value) : v_(std::move(value)) {}  // NOLINT: implicit on purpose
  /// A failure holding the error.
  Result(Error error) : v_(std::move(error)) {}  // NOLINT: implicit on purpose

  /// Whether it holds a value.
  bool ok() const { return v_.index() == 0; }
  /// The value; only when ok().
  const T& value() const { return std::get<0>(v_); }
  /// The value, to change or move out; only when ok().
  T& value() { return std::get<0>(v_); }
  /// The error; only when !ok().
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

}  // namespace argot

#pragma GCC visibility pop
