#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, and its input turned
// into plain events (key names, pointers in drawable pixels) so nothing above needs SDL.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tg {

struct WindowOptions {
  int width = 1280, height = 720;
  bool vsync = true;
  bool fullscreen = false;
  std::string title = "Twistgrip";
};

struct WindowEvent {
  enum Kind { Quit, Key, PointerDown, PointerMove, PointerUp, Text, Resized, FocusLost, Wheel, PadButton, PadAxis,
              Accelerometer };
  Kind kind = Quit;
  // Key: lower-case key name; Text: UTF-8 typed; PadButton/PadAxis: the game controller
  // name of the button or axis ("a", "start", "dpup", "lefttrigger", "leftx")
  std::string text;
  bool down = false;  // Key, PadButton
  bool repeat = false;  // Key: held down long enough to repeat
  int pointer = 0;  // 0 the mouse, 1.. fingers
  float x = 0, y = 0;  // drawable pixels from the top-left; Wheel: x, y scroll steps
  float value = 0;  // PadAxis: sticks -1..1, triggers 0..1
  float z = 0;  // Accelerometer: x, y, z in m/s^2 along the device's own axes
};

class Window {
 public:
  // Null with a one-line reason when there is no display or no OpenGL 3.3 context.
  static std::unique_ptr<Window> create(const WindowOptions& o, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::vector<WindowEvent> poll();
  void swap();
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }
  // Drawable size in pixels (what GL draws into).
  int width() const;
  int height() const;
  // GL function lookup for loaders.
  static void* glProc(const char* name);
  std::string glVersion() const { return glVersion_; }
  // The devices behind the events: game controllers open now, and an accelerometer (a phone's).
  int controllerCount() const;
  bool hasAccelerometer() const;

 private:
  Window() = default;
  int fingerId(long long sdlFinger, bool release);
  void openController(int deviceIndex);
  void openAccelerometer();
  void closeController(int instanceId);

  struct Sdl;
  Sdl* sdl_ = nullptr;
  bool fullscreen_ = false;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;  // where the window was before it went fullscreen
  std::string glVersion_;
  std::map<long long, int> fingers_;
};

// The game's name for an SDL key code: "up", "escape", "space", "a", "0", "f11", ...;
// empty for keys the game has no name for.
std::string keyNameFor(int sdlKeycode);

}  // namespace tg
