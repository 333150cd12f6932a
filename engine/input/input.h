#pragma once
// Input state as the game reads it. Devices (window backend, game controller) and the
// scripted runner write into the same state, so both paths behave alike.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_names.h"

namespace tg {

// A finger or the mouse, in window pixels (y grows downwards).
struct Pointer {
  std::int64_t id = 0;
  float x = 0, y = 0;
  bool down = false;      // touching / button held now
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame (it is listed until the frame ends)
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

class Input {
 public:
  // The left mouse button is this pointer; touches use their own ids.
  static constexpr std::int64_t kMousePointer = -1;

  // Keys by name (engine/input/key_names.h), in any case: "up", "w", "escape", "1", "f11", ...
  void setKey(std::string_view key, bool down);
  // Down for exactly one frame.
  void tapKey(std::string_view key);
  bool key(std::string_view k) const;
  bool keyPressed(std::string_view k) const;  // went down this frame
  bool keyReleased(std::string_view k) const;  // went up this frame
  bool backPressed() const { return keyPressed("escape"); }

  // Touches. A pointer that goes down and up within one frame reports pressed and released.
  void pointerDown(std::int64_t id, float x, float y);
  void pointerMove(std::int64_t id, float x, float y);
  void pointerUp(std::int64_t id, float x, float y);
  // Every pointer down now or released this frame, in the order they went down.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* pointer(std::int64_t id) const;
  int pointersDown() const;

  // Mouse: the position moves the mouse pointer; the left button is that pointer's touch.
  void setMousePosition(float x, float y);
  void setMouseButton(MouseButton b, bool down);
  bool mouseButton(MouseButton b) const;
  float mouseX() const { return mouseX_; }
  float mouseY() const { return mouseY_; }

  // Game controller sticks by SDL axis name ("leftx", "lefty", "rightx", "righty"), -1..1.
  void setStick(std::string_view axis, float v);
  float stick(std::string_view axis) const;

  // Device acceleration in units of gravity (x tilts sideways in portrait, the game's tilt).
  Vec3 acceleration() const { return acceleration_; }
  void setAcceleration(Vec3 a) { acceleration_ = a; }
  bool gyroEnabled() const { return gyroEnabled_; }
  void setGyroEnabled(bool on) { gyroEnabled_ = on; }

  // What the device offers, as the platform layer reports it: a tilt sensor (a phone's
  // accelerometer; a script that tilts counts as one) and a connected game controller.
  // Without a report the device is a desktop with a keyboard.
  bool hasTiltSensor() const { return tiltSensor_; }
  void setTiltSensor(bool on) { tiltSensor_ = on; }
  bool controllerConnected() const { return controller_; }
  void setControllerConnected(bool on) { controller_ = on; }

  // Named axes ("Vertical", "Horizontal"); absent axes read 0.
  float axis(std::string_view name) const;
  void setAxis(std::string_view name, float v);

  // Called by the frame loop after every frame: pressed and released flags last one frame.
  void endFrame();

 private:
  Pointer* findPointer(std::int64_t id);

  std::set<std::string, KeyNameLess> down_, pressed_, released_, tapped_;
  std::map<std::string, float, std::less<>> axes_, sticks_;
  std::vector<Pointer> pointers_;
  bool mouseButtons_[3] = {false, false, false};
  float mouseX_ = 0, mouseY_ = 0;
  Vec3 acceleration_{0, 0, -1};
  bool gyroEnabled_ = false;
  bool tiltSensor_ = false, controller_ = false;
};

}  // namespace tg
