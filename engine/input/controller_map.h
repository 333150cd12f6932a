#pragma once
// Which on-screen button a game controller button, trigger or keyboard key holds down, from
// content/config/controller.json:
//   {"buttons": {"righttrigger": "Accel", "back": "key:escape", ...},
//    "keys": {"up": "Accel", "p": ["resumebutton", "pausebutton"], ...},
//    "triggerPress": 0.5, "triggerRelease": 0.3,
//    "tilt": {"limit": 0.6, "rampSeconds": 0.3, "forwardRampSeconds": 1, "dragPixels": 200,
//             "stickAxis": "lefty", "stickBack": 1, "stickDeadZone": 0.2}}
// Buttons use SDL game controller names. A target is an object name, or "key:<name>" to
// hold a key instead (the controller's back button is the back key). A list of object names
// presses the first of them that is shown at that moment (resume while paused, else pause).
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

  // Whether an on-screen button is shown now (active and on the canvas). With a test, keys and
  // buttons press only shown buttons; without one a list presses nothing rather than guess.
  using ShownTest = std::function<bool(const std::string& objectName)>;
  void setShownTest(ShownTest t) { shown_ = std::move(t); }

  // The first target of a controller button; "" when the button is not mapped.
  std::string target(std::string_view button) const;
  const std::vector<std::string>& targets(std::string_view button) const;
  // Every on-screen button a keyboard key presses, with the keys that press it.
  std::map<std::string, std::vector<std::string>> keysByButton() const;
  const DesktopTiltSettings& tilt() const { return tilt_; }

 private:
  using Targets = std::vector<std::string>;
  void fire(const std::string& source, const Targets& targets, bool down, Presser& p, Input* in);
  const std::string* choose(const Targets& targets) const;

  std::map<std::string, Targets, std::less<>> buttons_, keys_;
  // What each held source pressed ("button:a", "axis:lefttrigger", "key:up"), so the release
  // reaches the same button even if another one is shown by then.
  std::map<std::string, std::string, std::less<>> held_;
  ShownTest shown_;
  float triggerPress_ = 0.5f, triggerRelease_ = 0.3f;
  DesktopTiltSettings tilt_;
};

}  // namespace tg
