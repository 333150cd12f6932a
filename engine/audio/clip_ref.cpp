#include "engine/audio/clip_ref.h"

#include "engine/audio/audio_device.h"
#include "engine/core/context.h"

namespace tg {

bool clipKnown(const LoadContext& c, const std::string& name) {
  const AudioDevice* audio = c.scene.ctx().audio;
  return !audio || audio->clips().find(name) != nullptr;
}

}  // namespace tg
