#pragma once
// "b" + std::to_string(3) as "b3", built by appending: GCC 12 warns falsely (-Wrestrict) about a
// short literal added in front of a temporary string.
#include <string>
#include <string_view>

namespace tg::testing {

inline std::string numbered(std::string_view prefix, long long n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

}  // namespace tg::testing
