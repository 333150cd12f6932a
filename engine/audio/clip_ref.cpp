/*
 * Reads and writes clip names in content, refusing a name the running device does not have.
 */
#include "engine/audio/clip_ref.h"

#include "engine/audio/audio_device.h"
#include "engine/content/codec.h"
#include "engine/core/context.h"

namespace tg {

bool clipKnown(const LoadContext& c, const std::string& name) {
  const AudioDevice* audio = c.scene.ctx().audio;
  return !audio || audio->clips().find(name) != nullptr;
}

void Codec<ClipRef>::read(const Json& j, ClipRef& v, LoadContext& c) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) c.fail("expected a clip name, found " + jsonTypeName(j));
  std::string name = j.get<std::string>();
  // An empty name skips the lookup and means no clip, as null does; write gives an empty string
  // for it, which reads back the same.
  if (!name.empty() && !clipKnown(c, name)) c.fail("unknown audio clip \"" + name + "\"");
  v.name = std::move(name);
}

Json Codec<ClipRef>::write(const ClipRef& v) { return v.name; }

}  // namespace tg
