#include "engine/input/input.h"

namespace tg {

void Input::setKey(std::string_view key, bool down) {
  bool was = down_.count(key) > 0;
  if (down && !was) {
    down_.emplace(key);
    pressed_.emplace(key);
  } else if (!down && was) {
    down_.erase(down_.find(key));
    released_.emplace(key);
  }
}

void Input::tapKey(std::string_view key) {
  setKey(key, true);
  tapped_.emplace(key);
}

bool Input::key(std::string_view k) const { return down_.count(k) > 0; }
bool Input::keyPressed(std::string_view k) const { return pressed_.count(k) > 0; }
bool Input::keyReleased(std::string_view k) const { return released_.count(k) > 0; }

float Input::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(std::string_view name, float v) {
  auto it = axes_.find(name);
  if (it == axes_.end()) axes_.emplace(std::string(name), v);
  else it->second = v;
}

void Input::endFrame() {
  pressed_.clear();
  released_.clear();
  auto taps = std::move(tapped_);
  tapped_.clear();
  for (auto& k : taps) setKey(k, false);
}

}  // namespace tg
