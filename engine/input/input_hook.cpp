/*
 * Works around the frame: tilt and key axes advance by the unscaled frame time, so slowing game
 * time does not slow them, and the one-frame key flags are cleared only after the frame.
 */
#include "engine/input/input_hook.h"

#include "engine/input/input.h"

namespace tg {

InputHook::InputHook(ControllerMap* map, Presser* presser)
    : map_(map), presser_(presser), tilt_(map ? map->tilt() : DesktopTiltSettings{}) {}

void InputHook::beginFrame(Context& ctx) {
  if (!ctx.input) return;
  const float dt = ctx.time.unscaledDeltaTime;
  tilt_.update(*ctx.input, dt);
  axes_.update(*ctx.input, dt);
  if (map_ && presser_) map_->keyEdges(*ctx.input, *presser_);
}

void InputHook::endFrame(Context& ctx) {
  if (ctx.input) ctx.input->endFrame();
}

void InputHook::sceneLoaded(Context&, Scene&) {
  if (map_) map_->forgetHeld();
}

}  // namespace tg
