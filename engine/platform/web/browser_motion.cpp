/*
 * Keeps the latest tilt from the page and copies it into the game's input at the start of each
 * frame.
 */
#include "engine/platform/web/browser_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

extern "C" {
EMSCRIPTEN_KEEPALIVE void tg_web_motion(tg::BrowserMotion* m, double x, double y, double z,
                                        double angle, int gravityPull, int reversed) {
  m->reading({x, y, z, angle, gravityPull != 0, reversed != 0});
}
EMSCRIPTEN_KEEPALIVE void tg_web_tilt(tg::BrowserMotion* m, double x) {
  m->slider(static_cast<float>(x));
}
}
#endif

namespace tg {

BrowserMotion::BrowserMotion() {
#ifdef __EMSCRIPTEN__
  EM_ASM({ Module.tgMotion = $0; if (Module.tgMotionReady) Module.tgMotionReady(); }, this);
#endif
}

BrowserMotion::~BrowserMotion() {
#ifdef __EMSCRIPTEN__
  // Clears the page's pointer so that it does not outlive this object.
  EM_ASM({ Module.tgMotion = 0; });
#endif
}

void BrowserMotion::slider(float x) {
  x = std::clamp(x, -1.0f, 1.0f);
  // z completes a vector of length 1: x = 0.6 gives z = -0.8. The clamp keeps the root's argument
  // from going negative.
  latest_ = Vec3{x, 0, -std::sqrt(1 - x * x)};
}

void BrowserMotion::beginFrame(Context& ctx) {
  // Until a first reading arrives, the input is left untouched.
  if (!ctx.input || !latest_) return;
  ctx.input->setAcceleration(*latest_);
  ctx.input->setGyroEnabled(true);
}

}  // namespace tg
