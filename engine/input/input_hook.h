#pragma once
// The frame's input work, headless or windowed: desktop tilt, the key axes and mapped keys
// at the start of the frame, the end of the frame's pressed/released flags after it. Add it
// after the hooks that feed Input (window events, the script) so it sees their changes.
#include "engine/core/engine.h"
#include "engine/input/controller_map.h"
#include "engine/input/desktop_tilt.h"
#include "engine/input/key_axes.h"

namespace tg {

class InputHook : public FrameHook {
 public:
  // Without a map the tilt takes its defaults; without a presser no key presses a button.
  explicit InputHook(ControllerMap* map = nullptr, Presser* presser = nullptr);

  void beginFrame(Context& ctx) override;
  void endFrame(Context& ctx) override;
  void sceneLoaded(Context& ctx, Scene& scene) override;

  DesktopTilt& tilt() { return tilt_; }

 private:
  ControllerMap* map_;
  Presser* presser_;
  DesktopTilt tilt_;
  KeyAxes axes_;
};

}  // namespace tg
