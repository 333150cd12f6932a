#pragma once
// Input state as the game reads it. Devices (window backend, game controller) and the
// scripted runner write into the same state, so both paths behave alike.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace tg {

class Input {
 public:
  // Keys by lower-case name: "up", "down", "left", "right", "w", "a", "s", "d", "escape",
  // "space", "1".."9", "f11", ...
  void setKey(std::string_view key, bool down);
  // Down for exactly one frame.
  void tapKey(std::string_view key);
  bool key(std::string_view k) const;
  bool keyPressed(std::string_view k) const;  // went down this frame
  bool keyReleased(std::string_view k) const;  // went up this frame
  bool backPressed() const { return keyPressed("escape"); }

  // Device acceleration in units of gravity (x tilts sideways in portrait, the game's tilt).
  Vec3 acceleration() const { return acceleration_; }
  void setAcceleration(Vec3 a) { acceleration_ = a; }
  bool gyroEnabled() const { return gyroEnabled_; }
  void setGyroEnabled(bool on) { gyroEnabled_ = on; }

  // Named axes ("Vertical", "Horizontal"); absent axes read 0.
  float axis(std::string_view name) const;
  void setAxis(std::string_view name, float v);

  // Called by the frame loop after every frame: pressed and released flags last one frame.
  void endFrame();

 private:
  std::set<std::string, std::less<>> down_, pressed_, released_, tapped_;
  std::map<std::string, float, std::less<>> axes_;
  Vec3 acceleration_{0, 0, -1};
  bool gyroEnabled_ = false;
};

}  // namespace tg
