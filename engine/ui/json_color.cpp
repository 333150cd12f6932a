/*
 * Reads a colour from a JSON hex string or number array, leaving the output untouched when the
 * shape is wrong.
 */
#include "engine/ui/json_color.h"

#include <string>

namespace tg {

namespace {
float hexPair(const std::string& s, size_t at) {
  return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}
}  // namespace

bool colorFromJson(const Json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // Checking the digits first keeps std::stoi from throwing or stopping halfway through a pair.
    // "#ff8000" gives 1, about 0.5, 0 and alpha 1.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      return false;
    out = {hexPair(s, 1), hexPair(s, 3), hexPair(s, 5), s.size() == 9 ? hexPair(s, 7) : 1.0f};
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  for (const Json& e : j)
    if (!e.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  return true;
}

}  // namespace tg
