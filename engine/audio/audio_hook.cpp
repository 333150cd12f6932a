/*
 * Steps the audio device by unscaled frame time, when there is one.
 */
#include "engine/audio/audio_hook.h"

#include "engine/audio/audio_device.h"

namespace tg {

void AudioHook::endFrame(Context& ctx) {
  if (ctx.audio) ctx.audio->update(static_cast<double>(ctx.time.unscaledDeltaTime));
}

}  // namespace tg
