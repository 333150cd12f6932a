/*
 * Drives acceleration.x from keys, mouse drag or a controller stick, in that order of precedence.
 * Each update picks a goal, moves the current value towards it at a limited rate and writes it
 * back, leaving the other components alone.
 */
#include "engine/input/desktop_tilt.h"

#include <cmath>

#include "engine/input/input.h"

namespace tg {

namespace {
// 0.6 over 0.3 seconds is 2 per second; zero seconds makes the change practically instant.
float rateFor(float limit, float seconds) { return seconds > 0 ? limit / seconds : 1e9f; }
}  // namespace

bool DesktopTilt::target(const Input& in, float& out, bool& key) {
  const bool back = in.key("left") || in.key("a");
  const bool forward = in.key("right") || in.key("d");
  const bool drag = in.mouseButton(MouseButton::Right);
  // Set only as the button goes down, so the drag is measured from there.
  if (drag && !dragging_) dragStartY_ = in.mouseY();
  dragging_ = drag;
  key = back || forward;
  if (key) {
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

float DesktopTilt::step(float goal, bool key, float dt) const {
  const bool buildingForward = key && goal > value_ && value_ >= 0;
  if (buildingForward) return moveTowards(value_, goal, rateFor(s_.limit, s_.forwardRampSeconds) * dt);
  const float next = moveTowards(value_, goal, rateFor(s_.limit, s_.rampSeconds) * dt);
  // From -0.01, a step of 0.03 stops at 0, and the next one uses the forward rate.
  return key && value_ < 0 && next > 0 ? 0.0f : next;  // from a back tilt the forward build starts at level
}

void DesktopTilt::update(Input& in, float dt) {
  float goal = 0;
  bool key = false;
  const bool held = target(in, goal, key);
  if (held && !engaged_) {
    engaged_ = true;
    value_ = in.acceleration().x;  // carry on from whatever tilt there was
  }
  if (!engaged_) return;
  value_ = step(goal, key, dt);
  Vec3 a = in.acceleration();
  a.x = value_;
  in.setAcceleration(a);
  // A released tilt keeps being written until it is back at level.
  if (!held && value_ == 0) engaged_ = false;
}

}  // namespace tg
