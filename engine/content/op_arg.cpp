/*
 * Turns argument text into a typed variant and converts that variant to whatever type an operation
 * takes. The converters accept every alternative, and an empty argument becomes 0, false or an
 * empty string.
 */
#include "engine/content/op_arg.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/format.h"

namespace tg {

OpArg parseOpArg(std::string_view text) {
  if (text.empty()) return std::monostate{};
  if (text == "true") return true;
  if (text == "false") return false;
  int i = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
  // The whole text must be consumed: "2.5" stops at the dot and is tried as a float, and "3x" ends
  // up a string. "3000000000" overflows int and becomes a float.
  if (ec == std::errc() && p == text.data() + text.size()) return i;
  float f = 0;
  auto [pf, ecf] = std::from_chars(text.data(), text.data() + text.size(), f);
  if (ecf == std::errc() && pf == text.data() + text.size()) return f;
  return std::string(text);
}

int argToInt(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  // Rounds to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(std::lround(*f));
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  // Reads leading digits only, so "12abc" gives 12 and "abc" gives 0.
  if (auto* s = std::get_if<std::string>(&a)) return std::atoi(s->c_str());
  return 0;
}

float argToFloat(const OpArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.0f : 0.0f;
  if (auto* s = std::get_if<std::string>(&a)) return std::strtof(s->c_str(), nullptr);
  return 0.0f;
}

bool argToBool(const OpArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a)) return *i != 0;
  if (auto* f = std::get_if<float>(&a)) return *f != 0.0f;
  // Other text, "yes" included, is false.
  if (auto* s = std::get_if<std::string>(&a)) return *s == "true" || *s == "1";
  return false;
}

std::string argToString(const OpArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&a)) return floatText(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  return {};
}

}  // namespace tg
