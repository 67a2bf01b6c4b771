/*
 * Replaces each "@FILE" word before "--" with the words the file holds, one a line, following
 * files that name further files. The early scan leaves a list without such words untouched.
 * Otherwise one Expansion serves the whole list, so a "--" met in a file, however deeply nested,
 * also stops expansion in the files that named it and in the rest of the command line. Each file
 * is read whole and turned into UTF-8 before it is split, and the first failure ends the
 * expansion.
 */
#include <argot/flags/detail/response_files.hpp>

#include <algorithm>
#include <string_view>
#include <utility>

#include <argot/core/detail/messages.hpp>
#include <argot/core/text.hpp>

namespace argot::flags {

namespace messages = core::messages;

namespace {

// A lone "@" is an ordinary word.
bool namesFile(std::string_view word) { return word.size() > 1 && word[0] == '@'; }

// The UTF-8 text of a file's bytes, or the line where they stop being text.
//   EF BB BF ...   -> the rest, checked as UTF-8
//   FF FE / FE FF  -> UTF-16 little / big endian, converted
//   anything else  -> checked as UTF-8
std::optional<std::size_t> toUtf8(std::string& bytes) {
  // Lines count from 1: in "a\nb", offset 3 has one newline before it and gives 2.
  const auto lineAt = [](std::string_view text, std::size_t end) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '\n'));
  };
  // The cast matters where char is signed: a raw 0xFF byte would compare as -1.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 2 &&
      ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
    const bool little = byte(0) == 0xFF;
    const auto unit = [&](std::size_t i) -> char32_t {
      return little ? char32_t(byte(i) | (byte(i + 1) << 8))
                    : char32_t((byte(i) << 8) | byte(i + 1));
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
      // An odd byte is left over, so the last unit is cut short. The line is counted in the text
      // converted so far.
      if (i + 1 >= bytes.size()) return lineAt(text, text.size());
      char32_t point = unit(i);
      if (point >= 0xD800 && point <= 0xDBFF) {
        // A high surrogate at the end of the file gets 0 as its partner, which the range check
        // below refuses.
        const char32_t low = i + 3 < bytes.size() ? unit(i + 2) : 0;
        if (low < 0xDC00 || low > 0xDFFF) return lineAt(text, text.size());
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i skips the
        // low half.
        point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      } else if (point >= 0xDC00 && point <= 0xDFFF) {
        return lineAt(text, text.size());
      }
      core::appendUtf8(text, point);
    }
    bytes = std::move(text);
    return std::nullopt;
  }
  if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) bytes.erase(0, 3);
  for (std::size_t pos = 0; pos < bytes.size();) {
    const core::Decoded d = core::decodeUtf8(bytes, pos);
    if (!d.valid) return lineAt(bytes, pos);
    pos += d.length;
  }
  return std::nullopt;
}

/// One expansion: the files being read (for loops and depth) and whether a
/// "--" ended it.
class Expansion {
 public:
  explicit Expansion(platform::System& system) : system_(system) {}

  // Appends the words of the file to out. `from` is the file and line that
  // named it, for the errors of a nested one; empty at the command line.
  Status read(const std::string& path, std::string_view from, std::size_t fromLine,
              std::vector<std::string>& out) {
    // open_ holds only the chain of files now being read, so a file may be named twice in a row
    // but not from within itself. Paths compare as text; a loop that spells its path differently
    // each time is stopped by the depth limit below.
    if (std::find(open_.begin(), open_.end(), path) != open_.end()) {
      return Error{messages::responseLoop(from, fromLine, path)};
    }
    if (open_.size() >= kResponseFileMaxDepth) {
      return Error{messages::responseTooDeep(from, fromLine, kResponseFileMaxDepth)};
    }
    platform::FileContents contents = system_.readFile(path, kResponseFileMaxBytes);
    // A file named by another is named with where it was named.
    const auto fault = [&](std::string message) {
      return Error{from.empty() ? std::move(message)
                                : messages::responseNamedAt(from, fromLine, message)};
    };
    switch (contents.outcome) {
      case platform::FileContents::Outcome::Read:
        break;
      case platform::FileContents::Outcome::Missing:
        return fault(messages::responseMissing(path));
      case platform::FileContents::Outcome::NotAFile:
      case platform::FileContents::Outcome::Device:
        return fault(messages::responseNotRegular(path));
      case platform::FileContents::Outcome::TooLarge:
        return fault(messages::responseTooLarge(path, kResponseFileMaxBytes));
      case platform::FileContents::Outcome::Unreadable:
        return fault(messages::responseUnreadable(path));
    }
    if (const std::optional<std::size_t> line = toUtf8(contents.bytes)) {
      return Error{messages::responseNotUtf8(path, *line)};
    }
    // Pushed only once the contents are good and popped after the last line. A failing nested read
    // returns without popping, which is harmless because the caller gives up the whole expansion.
    open_.push_back(path);
    std::string_view text = contents.bytes;
    for (std::size_t line = 1; !text.empty(); ++line) {
      const std::size_t end = text.find('\n');
      std::string_view word = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      // Drops the CR of a CRLF ending. Apart from that the line is one word as it stands, spaces
      // and quotes included; an empty line gives no word.
      if (word.ends_with('\r')) word.remove_suffix(1);
      if (word.empty()) continue;
      // The "--" itself still goes to out, since the parser needs it. From here on "@x" is an
      // ordinary word.
      if (!ended_ && word == "--") ended_ = true;
      if (!ended_ && namesFile(word)) {
        if (Status status = read(std::string(word.substr(1)), path, line, out); status.failed()) {
          return status;
        }
        continue;
      }
      out.emplace_back(word);
    }
    open_.pop_back();
    return {};
  }

  bool ended() const { return ended_; }
  void end() { ended_ = true; }

 private:
  platform::System& system_;
  std::vector<std::string> open_;
  bool ended_ = false;
};

}  // namespace

bool namesResponseFile(const std::vector<std::string>& words) {
  // Without a "--" this is the end of the list, so all words are looked at.
  const auto terminator = std::find(words.begin(), words.end(), "--");
  return std::any_of(words.begin(), terminator, [](const std::string& w) { return namesFile(w); });
}

Status expandResponseFiles(std::vector<std::string>& words, platform::System& system) {
  if (!namesResponseFile(words)) return {};
  std::vector<std::string> out;
  out.reserve(words.size());
  Expansion expansion(system);
  for (std::string& word : words) {
    if (!expansion.ended() && word == "--") expansion.end();
    if (expansion.ended() || !namesFile(word)) {
      // Words are moved out as the loop goes, so after a failure the caller's list is partly
      // emptied and must not be parsed.
      out.push_back(std::move(word));
      continue;
    }
    // The empty origin marks a file named on the command line, whose read errors then carry no
    // "named at" place.
    if (Status status = expansion.read(word.substr(1), {}, 0, out); status.failed()) return status;
  }
  words = std::move(out);
  return {};
}

}  // namespace argot::flags
