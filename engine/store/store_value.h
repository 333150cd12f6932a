#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tg {

// The three kinds a key can hold. The numbers are written into the save file, so
// they never change.
enum class ValueKind : std::uint8_t { Int = 0, Float = 1, String = 2 };

// Alternative order matches ValueKind.
using StoreValue = std::variant<std::int32_t, float, std::string>;

inline ValueKind kindOf(const StoreValue& value) noexcept {
  return static_cast<ValueKind>(value.index());
}

// One key with its value, as listed for the headless runner's dump.
struct StoreEntry {
  std::string key;
  StoreValue value;
};

}  // namespace tg
