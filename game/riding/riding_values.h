#pragma once
// The riding values the garage stores from the card of the bike on show, and the range of the
// garage's stat bars that show them. No card goes past its bar, so a stored value outside the
// range (a damaged or hand-edited save) is taken at the nearer end instead.
#include <algorithm>
#include <array>
#include <string_view>

namespace tg {

struct RidingValueRange {
  std::string_view key;
  std::string_view bar;  // the garage's stat bar of this value
  int highest;
};

inline constexpr std::array<RidingValueRange, 5> kRidingValues = {{
    {"arvospeed", "scalespeed", 300},
    {"arvoacc", "scaleacc", 160},
    {"arvowheelie", "scalewheelie", 160},
    {"arvoendo", "scaleendo", 160},
    {"arvogrip", "scalegrip", 200},
}};

// `value` held within the garage's range for `key`; a key not in the table is left as it is.
inline int clampRidingValue(std::string_view key, int value) {
  for (const RidingValueRange& r : kRidingValues)
    if (r.key == key) return std::clamp(value, 0, r.highest);
  return value;
}

}  // namespace tg
