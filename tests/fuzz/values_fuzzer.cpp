// Every value type a flag can bind to, read and written back.
//
// Input: the first byte picks the type and the form of the rest:
//   even  -> the rest is a text the value is set from
//   odd   -> the rest is the bytes of a value of the type (numbers and
//            durations), written as text first
// A list or a counter reads the rest as fields separated by NUL bytes, one
// set() each.
//
// Properties: a text a type accepts gives a value whose text the type
// accepts again, as the same value with the same text; the text of every
// value a type can hold reads back as that value; a rejected text leaves
// the bound variable as it was and has a message of one line; a list given
// several times holds the items of every text, in order, and its items'
// texts joined by commas read back as the same list; a counter is never
// below where it started and never set from a negative text; a choice holds
// only one of its values.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <argot/flags/values.hpp>
#include "../../examples/larder/semver.hpp"
#include "fuzz_support.hpp"

namespace {

using argot::flags::ValueTraits;
using argot::fuzz::fail;

template <class T>
constexpr bool isFloatingDuration() {
  if constexpr (argot::flags::detail::IsDuration<T>::value) {
    return std::is_floating_point_v<typename T::rep>;
  } else {
    return false;
  }
}

template <class T>
bool same(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    // Bit for bit, so that -0 and 0 are told apart; a NaN never parses.
    return std::signbit(a) == std::signbit(b) && a == b;
  } else {
    return a == b;
  }
}

void checkFailure(std::string_view what, std::string_view text, const std::string& failure) {
  if (failure.empty()) fail("a failure has a text", what);
  if (argot::fuzz::contains(failure, '\n') && !argot::fuzz::contains(text, '\n')) {
    fail("a failure is one line", std::string(what) + ": [" + std::string(text) + "] " + failure);
  }
}

/// The value a text gives, written back and read again.
template <class T>
void fromText(std::string_view what, std::string_view text) {
  T value{};
  if constexpr (std::is_arithmetic_v<T>) value = T(7);
  const T before = value;
  if (auto failure = ValueTraits<T>::parse(text, value)) {
    checkFailure(what, text, *failure);
    // TraitsValue assigns only after a success; parse() itself may not
    // either, so the check is on the bound value.
    T bound = before;
    argot::flags::TraitsValue<T> flag(&bound);
    if (!flag.set(text) || !same(bound, before)) fail("a rejected text leaves the value", what);
    return;
  }
  const std::string written = ValueTraits<T>::text(value);
  T again{};
  if (auto failure = ValueTraits<T>::parse(written, again)) {
    fail("the text of an accepted value reads back",
         std::string(what) + ": [" + std::string(text) + "] -> [" + written + "]: " + *failure);
  }
  if constexpr (isFloatingDuration<T>()) {
    // A floating-point duration is written at a nanosecond's resolution:
    // the text is what is stable, not every bit of the count.
    if (ValueTraits<T>::text(again) != written)
      fail("a duration's text is stable", std::string(what) + ": [" + written + "]");
  } else {
    if (!same(again, value) || ValueTraits<T>::text(again) != written) {
      fail("an accepted text reads back as the same value",
           std::string(what) + ": [" + std::string(text) + "] -> [" + written + "] -> [" +
               ValueTraits<T>::text(again) + "]");
    }
  }
}

/// A value from raw bytes, written as text and read again.
template <class T>
void fromBytes(std::string_view what, std::string_view bytes) {
  T value{};
  if constexpr (argot::flags::detail::IsDuration<T>::value) {
    typename T::rep count{};
    std::memcpy(&count, bytes.data(), std::min(bytes.size(), sizeof count));
    value = T(count);
    // Beyond what 64-bit nanoseconds hold a duration is written as the
    // limit, which is another value.
    using Wide = std::chrono::duration<long double, std::nano>;
    const long double wide = Wide(value).count();
    if (!(wide < Wide(std::chrono::nanoseconds::max()).count() &&
          wide > Wide(std::chrono::nanoseconds::min()).count()))
      return;
    if constexpr (std::is_floating_point_v<typename T::rep>) {
      fromText<T>(what, ValueTraits<T>::text(value));
      return;
    }
  } else if constexpr (std::is_same_v<T, long double>) {
    double d = 0;
    std::memcpy(&d, bytes.data(), std::min(bytes.size(), sizeof d));
    value = static_cast<long double>(d);
    if (!std::isfinite(value)) return;
  } else {
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) return;
    }
  }
  const std::string written = ValueTraits<T>::text(value);
  T again{};
  if (auto failure = ValueTraits<T>::parse(written, again)) {
    fail("the text of every value reads back",
         std::string(what) + ": [" + written + "]: " + *failure);
  }
  if (!same(again, value))
    fail("the text of every value is that value", std::string(what) + ": [" + written + "]");
}

template <class T>
void scalar(std::string_view what, bool raw, std::string_view rest) {
  if (raw) {
    fromBytes<T>(what, rest);
  } else {
    fromText<T>(what, rest);
  }
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out;
}

/// A list set from each field in turn.
template <class T>
void list(std::string_view what, const std::vector<std::string>& fields) {
  std::vector<T> bound(1);  // a default of one item, which the first text replaces
  argot::flags::ListValue<T> value(&bound);
  std::vector<T> expected;
  bool given = false;
  for (const std::string& field : fields) {
    const std::vector<T> before = bound;
    std::vector<T> items;
    bool ok = true;
    for (std::string_view piece : argot::flags::detail::splitList(field)) {
      T item{};
      if constexpr (std::is_same_v<T, std::string>) {
        item = std::string(piece);
      } else if (ValueTraits<T>::parse(piece, item)) {
        ok = false;
        break;
      }
      items.push_back(item);
    }
    const auto failure = value.set(field);
    if (failure.has_value() == ok)
      fail("a list takes a text whose every item its type takes", what);
    if (failure) {
      checkFailure(what, field, *failure);
      if (bound != before) fail("a rejected list text leaves the list", what);
      continue;
    }
    if (!given) expected.clear();
    given = true;
    expected.insert(expected.end(), items.begin(), items.end());
    if (bound != expected) fail("a list holds the items of every text, in order", what);
  }
  if (!given) return;
  std::vector<std::string> texts;
  for (const T& item : bound) {
    if constexpr (std::is_same_v<T, std::string>) {
      texts.push_back(item);
    } else {
      texts.push_back(ValueTraits<T>::text(item));
    }
  }
  if (value.text() != argot::flags::detail::listText(texts)) fail("a list's text", what);
  // One item holding nothing is written as nothing, which is no item.
  if (bound.size() == 1 && texts[0].empty()) return;
  std::vector<T> again;
  argot::flags::ListValue<T> reread(&again);
  if (reread.set(joined(texts)) || again != bound) fail("a list's items read back", what);
}

template <class T>
void counter(std::string_view what, const std::vector<std::string>& fields) {
  T bound{};
  argot::flags::CounterValue<T> value(&bound);
  for (const std::string& field : fields) {
    const T before = bound;
    if (auto failure = value.set(field)) {
      checkFailure(what, field, *failure);
      if (bound != before) fail("a rejected count leaves the counter", what);
      continue;
    }
    if (bound < 0) fail("a counter is never negative", std::string(what) + ": [" + field + "]");
    if (field == argot::flags::CounterValue<T>::kIncrement) {
      if (bound != before + 1) fail("a counter counts one more", what);
    } else if (!field.empty() && field[0] == '-' && bound != 0) {
      fail("a counter takes no negative text", std::string(what) + ": [" + field + "]");
    }
    T again{};
    argot::flags::CounterValue<T> reread(&again);
    if (reread.set(value.text()) || again != bound) fail("a count reads back", what);
  }
}

void choice(const std::vector<std::string>& fields) {
  std::string bound = "text";
  argot::flags::ChoiceValue value(&bound, {{"text", ""}, {"json", ""}, {"yaml", "a document"}});
  for (const std::string& field : fields) {
    const std::string before = bound;
    const bool member = field == "text" || field == "json" || field == "yaml";
    const auto failure = value.set(field);
    if (failure.has_value() == member) fail("a choice takes its values only", field);
    if (failure) {
      checkFailure("choice", field, *failure);
      if (bound != before) fail("a rejected choice leaves the value", field);
    } else if (bound != field || value.text() != field) {
      fail("a choice holds the value given", field);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  const bool raw = (selector & 1U) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  using namespace std::chrono;
  switch ((selector >> 1) % 30) {
    case 0:
      scalar<std::int8_t>("int8", raw, rest);
      break;
    case 1:
      scalar<std::int16_t>("int16", raw, rest);
      break;
    case 2:
      scalar<int>("int", raw, rest);
      break;
    case 3:
      scalar<long long>("long long", raw, rest);
      break;
    case 4:
      scalar<std::uint8_t>("uint8", raw, rest);
      break;
    case 5:
      scalar<std::uint16_t>("uint16", raw, rest);
      break;
    case 6:
      scalar<unsigned>("unsigned", raw, rest);
      break;
    case 7:
      scalar<std::uint64_t>("uint64", raw, rest);
      break;
    case 8:
      scalar<float>("float", raw, rest);
      break;
    case 9:
      scalar<double>("double", raw, rest);
      break;
    case 10:
      scalar<long double>("long double", raw, rest);
      break;
    case 11:
      scalar<nanoseconds>("nanoseconds", raw, rest);
      break;
    case 12:
      scalar<microseconds>("microseconds", raw, rest);
      break;
    case 13:
      scalar<milliseconds>("milliseconds", raw, rest);
      break;
    case 14:
      scalar<seconds>("seconds", raw, rest);
      break;
    case 15:
      scalar<minutes>("minutes", raw, rest);
      break;
    case 16:
      scalar<hours>("hours", raw, rest);
      break;
    case 17:
      scalar<duration<double>>("double seconds", raw, rest);
      break;
    case 18:
      scalar<duration<std::int32_t, std::milli>>("int32 milliseconds", raw, rest);
      break;
    case 19:
      fromText<larder::Semver>("semver", rest);
      break;
    case 28:
      scalar<argot::flags::ByteSize>("size", raw, rest);
      break;
    case 29:
      list<argot::flags::ByteSize>("sizes", argot::fuzz::splitFields(data + 1, size - 1, 32));
      break;
    default: {
      const std::vector<std::string> fields = argot::fuzz::splitFields(data + 1, size - 1, 32);
      switch ((selector >> 1) % 30) {
        case 20:
          list<std::string>("strings", fields);
          break;
        case 21:
          list<int>("ints", fields);
          break;
        case 22:
          list<std::uint8_t>("uint8s", fields);
          break;
        case 23:
          list<double>("floats", fields);
          break;
        case 24:
          list<milliseconds>("durations", fields);
          break;
        case 25:
          counter<int>("int counter", fields);
          break;
        case 26:
          counter<std::int8_t>("int8 counter", fields);
          break;
        default:
          choice(fields);
          break;
      }
    }
  }
  return 0;
}
