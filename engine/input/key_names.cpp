/*
 * Checks and orders key names with one shared case rule, so a name that passes the lookup in any
 * case also finds its entry in the ordered sets.
 */
#include "engine/input/key_names.h"

#include <algorithm>
#include <iterator>

namespace tg {
namespace {

// Folds ASCII letters only, so the result does not depend on the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::string_view kNamedKeys[] = {"up",     "down",   "left",      "right",
                                           "escape", "space",  "return",    "backspace",
                                           "tab",    "shift",  "ctrl"};

bool isLetterOrDigit(std::string_view k) {
  return k.size() == 1 && ((k[0] >= 'a' && k[0] <= 'z') || (k[0] >= '0' && k[0] <= '9'));
}

bool isFunctionKey(std::string_view k) {
  // The two-character test below covers "f2" to "f9"; "f0" and "f13" fail both.
  if (k == "f1" || k == "f10" || k == "f11" || k == "f12") return true;
  return k.size() == 2 && k[0] == 'f' && k[1] >= '2' && k[1] <= '9';
}

}  // namespace

std::string keyNamed(std::string_view name) {
  std::string k(name);
  std::transform(k.begin(), k.end(), k.begin(), lower);
  const bool named = std::find(std::begin(kNamedKeys), std::end(kNamedKeys), k) != std::end(kNamedKeys);
  return named || isLetterOrDigit(k) || isFunctionKey(k) ? k : std::string();
}

bool KeyNameLess::operator()(std::string_view a, std::string_view b) const {
  // "P" and "p" compare as equal here, so a set holds just one of them.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lower(x) < lower(y); });
}

}  // namespace tg
