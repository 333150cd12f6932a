#pragma once
// Which on-screen button a game controller button, trigger or keyboard key holds down, from
// content/config/controller.json:
//   {"buttons": {"righttrigger": "Accel", "back": "key:escape", ...},
//    "keys": {"up": "Accel", ...},
//    "triggerPress": 0.5, "triggerRelease": 0.3,
//    "tilt": {"limit": 0.6, "rampSeconds": 0.3, "dragPixels": 200, "stickAxis": "lefty",
//             "stickBack": 1, "stickDeadZone": 0.2}}
// Buttons use SDL game controller names. A target is an object name, or "key:<name>" to
// hold a key instead (the controller's back button is the back key).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/desktop_tilt.h"
#include "engine/input/presser.h"

namespace tg {

class Input;

class ControllerMap {
 public:
  // Throws ContentError naming the file and the entry it cannot use.
  static ControllerMap load(const std::filesystem::path& file);
  static ControllerMap fromJson(const nlohmann::json& j, const std::string& where);

  // A controller button went down or up ("a", "start", "dpup", ...). Object targets press
  // through `p`, key targets set the key in `in`. Repeated downs count once.
  void buttonEvent(std::string_view button, bool down, Presser& p, Input& in);
  // The same without an Input: key targets are skipped.
  void buttonEvent(std::string_view button, bool down, Presser& p);
  // An analogue axis moved. A mapped trigger (0..1) presses past triggerPress and lets go
  // below triggerRelease; every axis value is also kept as Input::stick(axis).
  void axisEvent(std::string_view axis, float value, Presser& p, Input& in);
  // Mapped keyboard keys follow this frame's key edges in `in` (devices and scripts alike).
  void keyEdges(const Input& in, Presser& p);
  // The scene changed: its buttons are gone, so nothing counts as held any more.
  void forgetHeld() { held_.clear(); }

  // "" when the button is not mapped.
  std::string target(std::string_view button) const;
  const DesktopTiltSettings& tilt() const { return tilt_; }

 private:
  void fire(const std::string& source, const std::string& target, bool down, Presser& p, Input* in);

  std::map<std::string, std::string, std::less<>> buttons_, keys_;
  std::set<std::string, std::less<>> held_;  // "button:a", "axis:lefttrigger", "key:up"
  float triggerPress_ = 0.5f, triggerRelease_ = 0.3f;
  DesktopTiltSettings tilt_;
};

}  // namespace tg
