#pragma once

// Composite save keys. Every family orders its pieces differently, so callers build
// keys only through these helpers. Numbers are plain signed decimal with no
// separator and no leading zeros ("-" for negatives).

#include <charconv>
#include <string>
#include <string_view>

namespace tg::keys {

namespace detail {

// Widest int text: "-2147483648".
inline constexpr std::size_t kMaxNumberChars = 11;

inline void appendNumber(std::string& out, int number) {
  char digits[kMaxNumberChars + 1];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

}  // namespace detail

// bike index + word: bike(5, "nitroamount") -> "5nitroamount".
inline std::string bike(int bikeIndex, std::string_view word) {
  std::string key;
  key.reserve(detail::kMaxNumberChars + word.size());
  detail::appendNumber(key, bikeIndex);
  key.append(word);
  return key;
}

// bike index + word + number: bike(3, "chassiscolor", 1) -> "3chassiscolor1",
// bike(2, "parts", 3) -> "2parts3".
inline std::string bike(int bikeIndex, std::string_view word, int number) {
  std::string key;
  key.reserve(2 * detail::kMaxNumberChars + word.size());
  detail::appendNumber(key, bikeIndex);
  key.append(word);
  detail::appendNumber(key, number);
  return key;
}

// bike index + word + two numbers: bike(2, "partspaid", 3, 4) -> "2partspaid34".
inline std::string bike(int bikeIndex, std::string_view word, int first, int second) {
  std::string key;
  key.reserve(3 * detail::kMaxNumberChars + word.size());
  detail::appendNumber(key, bikeIndex);
  key.append(word);
  detail::appendNumber(key, first);
  detail::appendNumber(key, second);
  return key;
}

// "mopo" + bike index + word: mopo(12, "turbopaid") -> "mopo12turbopaid".
inline std::string mopo(int bikeIndex, std::string_view word) {
  constexpr std::string_view prefix = "mopo";
  std::string key;
  key.reserve(prefix.size() + detail::kMaxNumberChars + word.size());
  key.append(prefix);
  detail::appendNumber(key, bikeIndex);
  key.append(word);
  return key;
}

// word + number: numbered("unlocked", 3) -> "unlocked3".
inline std::string numbered(std::string_view word, int number) {
  std::string key;
  key.reserve(word.size() + detail::kMaxNumberChars);
  key.append(word);
  detail::appendNumber(key, number);
  return key;
}

// prefix number + word + sample index: sample(6969, "positionx", 12) -> "6969positionx12".
inline std::string sample(int prefix, std::string_view word, int sampleIndex) {
  std::string key;
  key.reserve(2 * detail::kMaxNumberChars + word.size());
  detail::appendNumber(key, prefix);
  key.append(word);
  detail::appendNumber(key, sampleIndex);
  return key;
}

}  // namespace tg::keys
