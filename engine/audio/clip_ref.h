#pragma once
// A clip named in content ("clip": "engine_idle"). Loading checks the name against the
// running device's clips, so a misspelt clip fails at load with its place in the file.
#include <string>

#include "engine/content/codec.h"

namespace tg {

struct ClipRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const ClipRef&) const = default;
};

// True when there is no device to ask or the device knows the clip.
bool clipKnown(const LoadContext& c, const std::string& name);

template <>
struct Codec<ClipRef> {
  static void read(const Json& j, ClipRef& v, LoadContext& c) {
    if (j.is_null()) {
      v = {};
      return;
    }
    if (!j.is_string()) c.fail("expected a clip name, found " + jsonTypeName(j));
    std::string name = j.get<std::string>();
    if (!name.empty() && !clipKnown(c, name)) c.fail("unknown audio clip \"" + name + "\"");
    v.name = std::move(name);
  }
  static Json write(const ClipRef& v) { return v.name; }
};

}  // namespace tg
