#pragma once
// Turns clip parameters into PCM, once at start-up.
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_spec.h"

namespace tg {

// Throws ContentError when the parameters render nothing audible.
AudioClip synthesize(const ClipSpec& params, int sampleRate);
void synthesizeInto(ClipLibrary& lib, const ClipSet& set);

// Every clip of every *.json file in `dir` (content/audio), in file-name order. A name
// defined twice, a bad file or a missing folder throws ContentError.
ClipLibrary loadClipLibrary(const std::filesystem::path& dir);

}  // namespace tg
