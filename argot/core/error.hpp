// Errors are values: every fallible operation of the framework returns one of
// these instead of throwing.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace argot {

/// An error with the message the user sees. One distinguished value,
/// helpRequested, asks the pipeline to show a command's help instead.
class [[nodiscard]] Error {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}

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

  bool isHelpRequested() const { return help_; }
  bool isReported() const { return reported_; }
  const std::string& message() const { return message_; }

 private:
  std::string message_;
  bool help_ = false;
  bool reported_ = false;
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
