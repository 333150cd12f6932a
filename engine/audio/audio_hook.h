#pragma once
#include "engine/core/engine.h"

namespace tg {

// Moves the context's audio device on once per frame, after the game changed its sources:
// voices advance by real time (sound goes on under a time scale of 0) and the backend hears
// of volume and pitch changes.
class AudioHook : public FrameHook {
 public:
  void endFrame(Context& ctx) override;
};

}  // namespace tg
