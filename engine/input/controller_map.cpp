/*
 * Reads a JSON map from controller buttons, axes and keyboard keys to targets, then turns input
 * into presses and releases. Buttons, axes and keys all end in one routine, which records under a
 * source name what each held control pressed. That record filters out repeats and steers the
 * release. The reader makes sure that a target list has at least one entry and that a key target
 * stands alone, and the event code relies on both. Keyboard keys are polled from the input's
 * state, while buttons and axes arrive as events.
 */
#include "engine/input/controller_map.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/content/codec.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"
#include "engine/input/input.h"

namespace tg {
namespace {

using Json = nlohmann::json;

// SDL game controller button and axis names.
constexpr std::array<std::string_view, 27> kControls = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2",
    "paddle3", "paddle4", "touchpad", "leftx", "lefty", "rightx", "righty", "lefttrigger",
    "righttrigger"};
constexpr std::string_view kKeyPrefix = "key:";

bool isControl(std::string_view n) {
  return std::find(kControls.begin(), kControls.end(), n) != kControls.end();
}

[[noreturn]] void fail(const std::string& where, const std::string& msg) {
  throw ContentError(where + ": " + msg);
}

using Targets = std::vector<std::string>;

// controls is true for the buttons section, where "key:<name>" is allowed; the keys section allows
// only on-screen buttons.
std::string readTarget(const Json& v, const std::string& where, bool controls) {
  if (!v.is_string() || v.get<std::string>().empty())
    fail(where, "the target must be an object name or \"key:<name>\"");
  std::string t = v.get<std::string>();
  if (t == kKeyPrefix) fail(where, "\"key:\" needs a key name");
  // keyEdges passes no Input to fire, which would then drop a key target without a word, so it is
  // refused at load.
  if (!controls && t.rfind(kKeyPrefix, 0) == 0) fail(where, "a key can only hold an on-screen button");
  return t;
}

// One target, or a list of on-screen buttons of which the first shown one is pressed.
Targets readTargetList(const Json& v, const std::string& where, bool controls) {
  if (!v.is_array()) return {readTarget(v, where, controls)};
  // fire and target() take the front element without checking, so an empty list must not get
  // through.
  if (v.empty()) fail(where, "the list of targets is empty");
  Targets out;
  for (const Json& e : v) {
    out.push_back(readTarget(e, where, controls));
    // fire judges a whole list by its first entry, so a key target further down would be taken for
    // an object name.
    if (out.back().rfind(kKeyPrefix, 0) == 0) fail(where, "a list can only name on-screen buttons");
  }
  return out;
}

std::map<std::string, Targets, std::less<>> readTargets(const Json& j, const std::string& where, bool controls) {
  if (!j.is_object()) fail(where, "expected an object of name: target");
  std::map<std::string, Targets, std::less<>> out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (controls && !isControl(it.key())) fail(where, "unknown controller button \"" + it.key() + "\"");
    out.emplace(it.key(), readTargetList(it.value(), where + "." + it.key(), controls));
  }
  return out;
}

float number(const Json& j, const char* key, float def, float lo, float hi, const std::string& where) {
  // Only a missing entry takes the default; one outside lo to hi, both allowed, is an error and is
  // not clamped.
  if (!j.contains(key)) return def;
  if (!j[key].is_number()) fail(where, std::string("\"") + key + "\" must be a number");
  float v = j[key].get<float>();
  if (v < lo || v > hi) fail(where, std::string("\"") + key + "\" is out of range");
  return v;
}

DesktopTiltSettings readTilt(const Json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    static const std::array<std::string_view, 7> known = {"limit",      "rampSeconds", "forwardRampSeconds",
                                                          "dragPixels", "stickAxis",   "stickBack",
                                                          "stickDeadZone"};
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      fail(where, "unknown key \"" + it.key() + "\"");
  }
  DesktopTiltSettings s;
  s.limit = number(j, "limit", s.limit, 0, 1, where);
  s.rampSeconds = number(j, "rampSeconds", s.rampSeconds, 0, 10, where);
  s.forwardRampSeconds = number(j, "forwardRampSeconds", s.forwardRampSeconds, 0, 10, where);
  // At least 1, because DesktopTilt divides the drag by it.
  s.dragPixels = number(j, "dragPixels", s.dragPixels, 1, 10000, where);
  s.stickBack = number(j, "stickBack", s.stickBack, -1, 1, where);
  // Below 1, because stick values are clamped to 1 and must exceed the dead zone to tilt at all.
  s.stickDeadZone = number(j, "stickDeadZone", s.stickDeadZone, 0, 0.95f, where);
  if (j.contains("stickAxis")) {
    if (!j["stickAxis"].is_string() || !isControl(j["stickAxis"].get<std::string>()))
      fail(where, "\"stickAxis\" must be a controller axis such as \"lefty\"");
    s.stickAxis = j["stickAxis"].get<std::string>();
  }
  if (s.stickBack == 0) fail(where, "\"stickBack\" must be 1 or -1");
  return s;
}

}  // namespace

ControllerMap ControllerMap::fromJson(const Json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object");
  ControllerMap m;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "buttons") m.buttons_ = readTargets(it.value(), where + ".buttons", true);
    else if (k == "keys") m.keys_ = readTargets(it.value(), where + ".keys", false);
    else if (k == "tilt") m.tilt_ = readTilt(it.value(), where + ".tilt");
    else if (k != "triggerPress" && k != "triggerRelease") fail(where, "unknown key \"" + k + "\"");
  }
  m.triggerPress_ = number(j, "triggerPress", m.triggerPress_, 0.05f, 1, where);
  m.triggerRelease_ = number(j, "triggerRelease", m.triggerRelease_, 0, 1, where);
  // Checked on the final values, defaults included: a map that sets only triggerPress to 0.2
  // fails, as triggerRelease stays at 0.3.
  if (m.triggerRelease_ >= m.triggerPress_) fail(where, "\"triggerRelease\" must be below \"triggerPress\"");
  return m;
}

ControllerMap ControllerMap::load(const std::filesystem::path& file) {
  return fromJson(readJsonFile(file), file.string());
}

std::string ControllerMap::target(std::string_view button) const {
  auto it = buttons_.find(button);
  return it == buttons_.end() ? std::string() : it->second.front();
}

const std::vector<std::string>& ControllerMap::targets(std::string_view button) const {
  static const Targets none;
  auto it = buttons_.find(button);
  return it == buttons_.end() ? none : it->second;
}

// Turns the key map round: up on [A, B] and w on A give A: up, w and B: up.
std::map<std::string, std::vector<std::string>> ControllerMap::keysByButton() const {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& [key, targets] : keys_)
    for (const std::string& t : targets) out[t].push_back(key);
  return out;
}

// A finger can only press what it sees, so once the map knows what is shown it presses
// nothing off-screen; before that only a single target can be taken on trust.
const std::string* ControllerMap::choose(const Targets& targets) const {
  if (!shown_) return targets.size() == 1 ? &targets.front() : nullptr;
  for (const std::string& t : targets)
    if (shown_(t)) return &t;
  return nullptr;
}

void ControllerMap::fire(const std::string& source, const Targets& targets, bool down, Presser& p, Input* in) {
  const bool toKey = targets.front().rfind(kKeyPrefix, 0) == 0;
  // Leaves before held_ changes, so the overload without an Input never marks a key target as
  // held.
  if (toKey && !in) return;
  auto held = held_.find(source);
  // Drops a down while already held and an up with nothing held.
  if (down == (held != held_.end())) return;
  if (!down) {
    // Copied first, since erase destroys the stored string.
    const std::string pressed = held->second;
    held_.erase(held);
    if (toKey) in->setKey(std::string_view(pressed).substr(kKeyPrefix.size()), false);
    else p.release(pressed);
    return;
  }
  const std::string* target = toKey ? &targets.front() : choose(targets);
  if (!target) return;  // none of its buttons is on screen
  // Recorded only once something is chosen, so a down that found no button shown leaves the source
  // free to try again.
  held_.emplace(source, *target);
  if (toKey) in->setKey(std::string_view(*target).substr(kKeyPrefix.size()), true);
  else p.press(*target);
}

void ControllerMap::buttonEvent(std::string_view button, bool down, Presser& p, Input& in) {
  auto it = buttons_.find(button);
  // The prefix keeps controller button "a" apart from keyboard key "a" in held_.
  if (it != buttons_.end()) fire("button:" + it->first, it->second, down, p, &in);
}

void ControllerMap::buttonEvent(std::string_view button, bool down, Presser& p) {
  auto it = buttons_.find(button);
  if (it != buttons_.end()) fire("button:" + it->first, it->second, down, p, nullptr);
}

void ControllerMap::axisEvent(std::string_view axis, float value, Presser& p, Input& in) {
  // Stored before the lookup, so that unmapped axes can be read too.
  in.setStick(axis, value);
  auto it = buttons_.find(axis);
  if (it == buttons_.end()) return;
  const std::string source = "axis:" + it->first;
  // Two thresholds, so a trigger resting near one of them does not chatter.
  if (value >= triggerPress_) fire(source, it->second, true, p, &in);
  else if (value < triggerRelease_) fire(source, it->second, false, p, &in);
}

void ControllerMap::keyEdges(const Input& in, Presser& p) {
  for (auto& [key, target] : keys_) {
    // up tests the current state, not the release edge; fire ignores it when nothing is held.
    const bool pressed = in.keyPressed(key), up = !in.key(key);
    // Most keys in most frames: not pressed now and nothing held to let go.
    if (!pressed && (!up || held_.empty())) continue;
    const std::string source = "key:" + key;
    // Press comes before release, so a key that went down and up within one frame still gives
    // both.
    if (pressed) fire(source, target, true, p, nullptr);
    if (up) fire(source, target, false, p, nullptr);
  }
}

}  // namespace tg
