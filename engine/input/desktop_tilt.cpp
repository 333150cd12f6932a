#include "engine/input/desktop_tilt.h"

#include <cmath>

#include "engine/input/input.h"

namespace tg {

bool DesktopTilt::target(const Input& in, float& out) {
  const bool back = in.key("left") || in.key("a");
  const bool forward = in.key("right") || in.key("d");
  const bool drag = in.mouseButton(MouseButton::Right);
  if (drag && !dragging_) dragStartY_ = in.mouseY();
  dragging_ = drag;
  if (back || forward) {
    out = back == forward ? 0.0f : (back ? -s_.limit : s_.limit);
    return true;
  }
  if (drag) {
    float amount = clampf((in.mouseY() - dragStartY_) / s_.dragPixels, -1, 1);  // down is +
    out = -amount * s_.limit;
    return true;
  }
  float stick = in.stick(s_.stickAxis);
  if (std::fabs(stick) > s_.stickDeadZone) {
    out = -stick * s_.stickBack * s_.limit;
    return true;
  }
  out = 0;
  return false;
}

void DesktopTilt::update(Input& in, float dt) {
  float goal = 0;
  const bool held = target(in, goal);
  if (held && !engaged_) {
    engaged_ = true;
    value_ = in.acceleration().x;  // carry on from whatever tilt there was
  }
  if (!engaged_) return;
  const float rate = s_.rampSeconds > 0 ? s_.limit / s_.rampSeconds : 1e9f;
  value_ = moveTowards(value_, goal, rate * dt);
  Vec3 a = in.acceleration();
  a.x = value_;
  in.setAcceleration(a);
  if (!held && value_ == 0) engaged_ = false;
}

}  // namespace tg
