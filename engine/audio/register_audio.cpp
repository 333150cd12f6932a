/*
 * Registers AudioSource under the name that content uses for it.
 */
#include "engine/audio/register_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"

namespace tg {

void registerAudioTypes(TypeRegistry& reg) { reg.add<AudioSource>("AudioSource"); }

}  // namespace tg
