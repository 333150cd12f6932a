#pragma once
#include <string>
#include <string_view>

namespace tg {

// The game's name for a key, written in any case: "P" and "p" are the same key. Names are
// lower case, as the window reports them: "a".."z", "0".."9", "f1".."f12", "up", "down",
// "left", "right", "escape", "space", "return", "backspace", "tab", "shift", "ctrl".
// Empty when no key has that name.
std::string keyNamed(std::string_view name);

// Orders key names without regard to case, so lookups need no lower-case copy.
struct KeyNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace tg
