#pragma once
// The "Vertical" and "Horizontal" axes from keys and a controller stick. A held key moves its
// axis towards ±1 at `sensitivity` per second, a released one falls back at `gravity`, and
// pressing the opposite way snaps through 0 first. A stick past its dead zone sets the axis
// directly. With nothing held and the axis back at 0 it writes nothing, so a scripted value
// stays.
#include <string>
#include <vector>

namespace tg {

class Input;

struct AxisSettings {
  std::string name;
  std::vector<std::string> positive, negative;  // key names
  std::string stick;                            // controller axis, "" for none
  float stickScale = 1;                         // -1 turns SDL's down-is-positive round
};

struct KeyAxesSettings {
  std::vector<AxisSettings> axes = {
      {"Vertical", {"up", "w"}, {"down", "s"}, "lefty", -1},
      {"Horizontal", {"right", "d"}, {"left", "a"}, "leftx", 1},
  };
  float sensitivity = 3, gravity = 3;
  float stickDeadZone = 0.2f;
};

class KeyAxes {
 public:
  explicit KeyAxes(KeyAxesSettings s = {});
  void update(Input& in, float dt);

 private:
  struct State {
    bool engaged = false;
    float value = 0;
  };
  KeyAxesSettings s_;
  std::vector<State> state_;
};

}  // namespace tg
