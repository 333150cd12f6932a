#pragma once
#include "engine/audio/audio_clip.h"

namespace tg::testclips {

// Clips of known lengths: "hum" 0.5 s (meant to loop), "ding" 0.2 s, "long" 1 s.
inline AudioClip make(const char* name, double seconds, bool loop) {
  AudioClip c;
  c.name = name;
  c.sampleRate = 1000;
  c.loop = loop;
  c.samples.assign(static_cast<size_t>(seconds * c.sampleRate), 1000);
  return c;
}

inline ClipLibrary library() {
  ClipLibrary lib;
  lib.add(make("hum", 0.5, true));
  lib.add(make("ding", 0.2, false));
  lib.add(make("long", 1.0, false));
  return lib;
}

}  // namespace tg::testclips
