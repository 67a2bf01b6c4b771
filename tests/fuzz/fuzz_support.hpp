// Helpers shared by the fuzzers: decoding an input into words, the checks on
// written text, and a failure that libFuzzer records as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <argot/testing/fake_system.hpp>

namespace argot::fuzz {

/// Stops the run with a message; libFuzzer keeps the input that caused it.
[[noreturn]] inline void fail(const char* property, std::string_view detail = {}) {
  std::fprintf(stderr, "property violated: %s\n", property);
  if (!detail.empty()) {
    std::fprintf(stderr, "---- detail (%zu bytes)\n", detail.size());
    std::fwrite(detail.data(), 1, detail.size(), stderr);
    std::fprintf(stderr, "\n----\n");
  }
  std::abort();
}

#define ARGOT_FUZZ_CHECK(condition, detail) \
  do {                                      \
    if (!(condition)) ::argot::fuzz::fail(#condition, (detail)); \
  } while (0)

/// The input cut at every NUL byte: a process argument can hold any byte
/// but NUL, so NUL is the natural separator. An empty input gives no field.
inline std::vector<std::string> splitFields(const std::uint8_t* data, std::size_t size,
                                            std::size_t maxFields = 256) {
  std::vector<std::string> fields;
  if (size == 0) return fields;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      fields.push_back(std::move(current));
      current.clear();
      if (fields.size() == maxFields) return fields;
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  fields.push_back(std::move(current));
  return fields;
}

inline bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

inline bool anyContains(const std::vector<std::string>& texts, char c) {
  for (const std::string& t : texts) {
    if (contains(t, c)) return true;
  }
  return false;
}

/// The framing every stream of the program keeps: nothing, or lines that
/// each end with one line feed. A carriage return may only appear when the
/// input itself carried one (some messages echo words unquoted).
inline void checkLines(const char* what, std::string_view text, bool inputHasCarriageReturn) {
  if (!text.empty() && text.back() != '\n') fail(what, text);
  if (!inputHasCarriageReturn && contains(text, '\r')) fail(what, text);
}

inline bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

inline bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

/// The text split after every line feed (the last piece may lack one).
inline std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      out.push_back(text);
      break;
    }
    out.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return out;
}

/// ":" and one or more decimal digits, the whole line.
inline bool isDirectiveLine(std::string_view line) {
  if (line.size() < 2 || line[0] != ':') return false;
  for (char c : line.substr(1)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

/// Which writes of a run fail, decoded from fields that begin with byte 0x03:
///   0x03 T [A [B [M]]]  -> the target T % 3 (standard output, standard
///                          error, every file) fails after A + 256 * B bytes
///                          with the system-like message M % 4
/// A missing byte counts as 0; a later field for the same target wins.
struct WriteFaults {
  std::optional<testing::WriteFault> out, err, file;

  bool any() const { return out || err || file; }

  /// Takes a fault field and returns true, or returns false for any other.
  bool take(std::string_view field) {
    if (field.size() < 2 || field[0] != '\x03') return false;
    static constexpr std::string_view kMessages[] = {
        "No space left on device", "Broken pipe", "File too large", "Input/output error"};
    const auto byte = [&](std::size_t i) {
      return i < field.size() ? static_cast<unsigned char>(field[i]) : 0U;
    };
    testing::WriteFault fault{byte(2) + 256U * byte(3), std::string(kMessages[byte(4) % 4])};
    switch (byte(1) % 3) {
      case 0: out = std::move(fault); break;
      case 1: err = std::move(fault); break;
      default: file = std::move(fault); break;
    }
    return true;
  }

  /// Puts the faults on a system's streams and files.
  void apply(testing::FakeSystem& system) const {
    system.out.fault = out;
    system.err.fault = err;
    system.fileFault = file;
  }
};

}  // namespace argot::fuzz
