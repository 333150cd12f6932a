#pragma once
// Phone tilt on a desktop. The game reads acceleration.x in units of gravity and leans the
// rider back for negative x (its tilt reader negates x; positive reader values mean back).
//
// Keys: "left" or "a" tilts back (lifts the front wheel), "right" or "d" tilts forward; a held
// key moves x at a limited rate to the limit (-limit back, +limit forward) and a released one
// back to 0. The forward key builds up more slowly than the others: a key is all or nothing,
// and the endo deepens several times faster than a wheelie rises, so the slow build gives a
// rider holding it the time to let go before the bike goes over. Holding the right mouse
// button and dragging down tilts back, up forward. A controller stick tilts in proportion.
// With nothing held and the tilt back at 0 it writes nothing, so a tilt set by a script or a
// real sensor stays as it was.
#include <string>

namespace tg {

class Input;

struct DesktopTiltSettings {
  float limit = 0.6f;         // |acceleration.x| at full tilt
  float rampSeconds = 0.3f;   // from 0 to the limit, and back to 0
  float forwardRampSeconds = 1.0f;  // from 0 to the limit with the forward key
  float dragPixels = 200;     // vertical drag for full tilt
  std::string stickAxis = "lefty";
  float stickBack = 1;        // sign of the stick value that tilts back (lefty: down is +)
  float stickDeadZone = 0.2f;
};

class DesktopTilt {
 public:
  explicit DesktopTilt(DesktopTiltSettings s = {}) : s_(std::move(s)) {}
  // Once per frame with the frame's real time.
  void update(Input& in, float dt);
  // True while this tilt drives acceleration.x.
  bool engaged() const { return engaged_; }
  const DesktopTiltSettings& settings() const { return s_; }

 private:
  // The tilt the held controls ask for; false when nothing asks. `key` tells a key's ask.
  bool target(const Input& in, float& out, bool& key);
  // The tilt after `dt` seconds of moving towards `goal`.
  float step(float goal, bool key, float dt) const;

  DesktopTiltSettings s_;
  bool engaged_ = false;
  float value_ = 0;
  bool dragging_ = false;
  float dragStartY_ = 0;
};

}  // namespace tg
