/*
 * Holds the current state of keys, axes, sticks and pointers, along with what changed this frame.
 * Setters record presses and releases, queries read them, and endFrame must run after the frame's
 * readers, because it clears those changes and lets go of tapped keys.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace tg {

// Only a real change is recorded, so a repeated down gives no new press. Down and up within one
// frame leaves both edges set while the key reads as up.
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
  // A tap on a key already held must not let go of the hold at the end of the frame.
  if (this->key(key)) return;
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

Pointer* Input::findPointer(std::int64_t id) {
  // A pointer released this frame is no longer the one with that id once it goes down again.
  for (Pointer& p : pointers_)
    if (p.id == id && p.down) return &p;
  return nullptr;
}

const Pointer* Input::pointer(std::int64_t id) const {
  const Pointer* found = nullptr;
  for (const Pointer& p : pointers_)
    if (p.id == id) found = &p;  // the latest one with that id
  return found;
}

int Input::pointersDown() const {
  int n = 0;
  for (const Pointer& p : pointers_) n += p.down ? 1 : 0;
  return n;
}

// A second down for a pointer already down only moves it.
void Input::pointerDown(std::int64_t id, float x, float y) {
  if (Pointer* p = findPointer(id)) {
    p->x = x;
    p->y = y;
    return;
  }
  pointers_.push_back({id, x, y, true, true, false});
}

void Input::pointerMove(std::int64_t id, float x, float y) {
  if (Pointer* p = findPointer(id)) {
    p->x = x;
    p->y = y;
  }
}

void Input::pointerUp(std::int64_t id, float x, float y) {
  if (Pointer* p = findPointer(id)) {
    p->x = x;
    p->y = y;
    // The entry stays until endFrame, so readers can still see the release.
    p->down = false;
    p->released = true;
  }
}

void Input::setMousePosition(float x, float y) {
  mouseX_ = x;
  mouseY_ = y;
  // Finds a pointer only while the mouse one is down, so hovering moves no pointer.
  pointerMove(kMousePointer, x, y);
}

void Input::setMouseButton(MouseButton b, bool down) {
  mouseButtons_[static_cast<int>(b)] = down;
  // The left button alone acts as a pointer.
  if (b != MouseButton::Left) return;
  if (down) pointerDown(kMousePointer, mouseX_, mouseY_);
  else pointerUp(kMousePointer, mouseX_, mouseY_);
}

bool Input::mouseButton(MouseButton b) const { return mouseButtons_[static_cast<int>(b)]; }

void Input::setStick(std::string_view axisName, float v) {
  v = clampf(v, -1.0f, 1.0f);
  auto it = sticks_.find(axisName);
  if (it == sticks_.end()) sticks_.emplace(std::string(axisName), v);
  else it->second = v;
}

float Input::stick(std::string_view axisName) const {
  auto it = sticks_.find(axisName);
  return it == sticks_.end() ? 0.0f : it->second;
}

void Input::endFrame() {
  pressed_.clear();
  released_.clear();
  auto taps = std::move(tapped_);
  tapped_.clear();
  // Runs after the clears, so a tapped key's release edge survives to be seen in the next frame.
  for (auto& k : taps) setKey(k, false);
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
  for (Pointer& p : pointers_) p.pressed = false;
}

}  // namespace tg
