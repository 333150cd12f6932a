#pragma once
// A clip named in content ("clip": "engine_idle"). Loading checks the name against the
// running device's clips, so a misspelt clip fails at load with its place in the file.
#include <string>

#include "engine/content/codec_fwd.h"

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
  static void read(const Json& j, ClipRef& v, LoadContext& c);
  static Json write(const ClipRef& v);
};

}  // namespace tg
