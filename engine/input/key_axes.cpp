/*
 * Each update takes every configured axis through one decision: a stick past the dead zone wins,
 * otherwise held keys ramp the value, and the axis is let go once it is back at 0.
 */
#include "engine/input/key_axes.h"

#include <cmath>

#include "engine/input/input.h"

namespace tg {
namespace {

bool anyHeld(const Input& in, const std::vector<std::string>& keys) {
  for (const std::string& k : keys)
    if (in.key(k)) return true;
  return false;
}

}  // namespace

KeyAxes::KeyAxes(KeyAxesSettings s) : s_(std::move(s)), state_(s_.axes.size()) {}

void KeyAxes::update(Input& in, float dt) {
  for (size_t i = 0; i < s_.axes.size(); ++i) {
    const AxisSettings& a = s_.axes[i];
    State& st = state_[i];
    float stick = a.stick.empty() ? 0.0f : in.stick(a.stick) * a.stickScale;
    if (std::fabs(stick) > s_.stickDeadZone) {
      st.engaged = true;
      st.value = stick;
      in.setAxis(a.name, stick);
      continue;
    }
    int dir = (anyHeld(in, a.positive) ? 1 : 0) - (anyHeld(in, a.negative) ? 1 : 0);
    if (dir != 0 && !st.engaged) {
      st.engaged = true;
      // Start from the axis as it stands, so a scripted 0.5 ramps on from 0.5.
      st.value = in.axis(a.name);
    }
    if (!st.engaged) continue;
    if (dir != 0) {
      if (st.value * static_cast<float>(dir) < 0) st.value = 0;  // reversing snaps through 0
      // With sensitivity 3 and dt 0.1, one update moves 0 to 0.3.
      st.value = moveTowards(st.value, static_cast<float>(dir), s_.sensitivity * dt);
    } else {
      st.value = moveTowards(st.value, 0, s_.gravity * dt);
    }
    in.setAxis(a.name, st.value);
    if (dir == 0 && st.value == 0) st.engaged = false;
  }
}

}  // namespace tg
