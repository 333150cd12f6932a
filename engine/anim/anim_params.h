#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/reflect_fwd.h"

namespace tg {

// A named starting value a template gives an animator parameter.
struct FloatParam {
  std::string name;
  float value = 0;
  static void reflect(RecordBuilder<FloatParam>& b);
};

struct BoolParam {
  std::string name;
  bool value = false;
  static void reflect(RecordBuilder<BoolParam>& b);
};

// A handful of named values looked up by linear search: an animator has three or four, so
// this beats any map.
template <class P>
class ParamTable {
 public:
  using Value = decltype(P::value);
  void set(std::string_view name, Value v) {
    if (P* p = find(live_, name)) p->value = v;
    else live_.push_back({std::string(name), v});
  }
  // Set values first, then the template's starting values, then zero.
  Value get(std::string_view name, const std::vector<P>& defaults) const {
    if (const P* p = find(live_, name)) return p->value;
    if (const P* p = find(defaults, name)) return p->value;
    return Value{};
  }

 private:
  template <class V>
  static auto find(V& list, std::string_view name) -> decltype(&list[0]) {
    for (auto& p : list)
      if (p.name == name) return &p;
    return nullptr;
  }
  std::vector<P> live_;
};

}  // namespace tg
