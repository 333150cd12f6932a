#pragma once
// The phone's tilt in a browser. The page (web/shell.html) forwards each devicemotion event,
// or the on-screen tilt slider where there are none, to this hook through the exported
// tg_web_motion / tg_web_tilt; each frame starts with the latest as Input's acceleration.
// Keys held on the desktop still win: the input hook's desktop tilt runs after this.
#include <optional>

#include "engine/core/engine.h"
#include "engine/platform/web/device_motion.h"

namespace tg {

class BrowserMotion : public FrameHook {
 public:
  BrowserMotion();  // tells the page where to send readings
  ~BrowserMotion() override;
  BrowserMotion(const BrowserMotion&) = delete;
  BrowserMotion& operator=(const BrowserMotion&) = delete;

  void beginFrame(Context& ctx) override;
  void reading(const MotionReading& r) { latest_ = phoneAcceleration(r); }
  // The slider's tilt, x in units of gravity as the game reads it.
  void slider(float x);

 private:
  std::optional<Vec3> latest_;
};

}  // namespace tg
