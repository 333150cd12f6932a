#pragma once
// Turns clip parameters into PCM, on first use.
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_spec.h"

namespace tg {

// Throws ContentError when the parameters render nothing audible.
AudioClip synthesize(const ClipSpec& params, int sampleRate);
void synthesizeInto(ClipLibrary& lib, const ClipSet& set);

// Every clip of every *.json file in `dir` (content/audio), in file-name order. A name
// defined twice, a bad file or a missing folder throws ContentError. The clips are lazy: each
// is synthesised (or read from `cacheDir`, when given, and written there) on its first pcm();
// a clip that renders silent throws ContentError then.
ClipLibrary loadClipLibrary(const std::filesystem::path& dir, const std::filesystem::path& cacheDir = {});
// A clip whose PCM is made on first use, as loadClipLibrary makes them.
AudioClip lazyClip(const ClipSpec& params, int sampleRate, const std::filesystem::path& cacheDir);

}  // namespace tg
