/*
 * Owns one SDL window with its OpenGL context and turns SDL's events into the game's own. create
 * starts the video subsystem, opens the window and context, and then tries the optional
 * controllers and accelerometer. poll drains SDL's queue, scales pointer positions to drawable
 * pixels, and opens or closes controllers as they come and go. The SDL handles sit in one Sdl
 * struct, which the destructor releases.
 */
#include "engine/platform/window/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace tg {

// pads and sensors record whether their subsystem started, so that the destructor quits only what
// was begun.
struct Window::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool pads = false;
  std::vector<SDL_GameController*> controllers;
  bool sensors = false;
  SDL_Sensor* accelerometer = nullptr;
};

namespace {

#ifdef __EMSCRIPTEN__
constexpr int kGlVersion = 30;  // WebGL 2 is OpenGL ES 3.0
#else
// Major version times ten plus minor: 33 stands for 3.3.
constexpr int kGlVersion = 33;
#endif

// Must run before the window is created, since SDL reads these attributes when it makes the window
// and the context.
void setGlAttributes() {
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlVersion / 10);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlVersion % 10);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& o, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<Window>();
  };
  // A touch screen must not also move the mouse: fingers arrive as finger events only.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("no display: ") + SDL_GetError());
  // Without a display SDL falls back to drawing off screen; a player would see nothing, so
  // that only counts when asked for by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; with the variable unset the same
  // driver counts as a failure.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    // No Window exists yet to do this in its destructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display (DISPLAY and WAYLAND_DISPLAY name none that opens)");
  }
  // From here on a failing return destroys w, and the destructor undoes whatever was opened so
  // far, video subsystem included. It does nothing without sdl_, so that is set at once.
  std::unique_ptr<Window> w(new Window());
  w->sdl_ = new Sdl();
  setGlAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  w->sdl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     o.width, o.height, flags);
  if (!w->sdl_->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
  w->sdl_->gl = SDL_GL_CreateContext(w->sdl_->window);
  if (!w->sdl_->gl)
    return fail(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
  int major = 0, minor = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
  // A context can be created and still be too old: 3.2 gives 32 and is refused, 4.6 gives 46 and
  // passes.
  if (major * 10 + minor < kGlVersion)
  {
    std::string why = "cannot create an OpenGL 3.3 core context: the driver offers ";
    why += std::to_string(major) + "." + std::to_string(minor);
    return fail(why);
  }
  // Needs a current context, which SDL_GL_CreateContext has just made. The result is not checked,
  // so a driver that refuses vsync does not stop the window from opening.
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  if (o.fullscreen) w->setFullscreen(true);
  SDL_StartTextInput();
  // Controllers are optional: without the subsystem the keyboard and touch still work.
  w->sdl_->pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  w->openAccelerometer();
  return w;
}

// Order matters: devices are closed before their subsystem quits, the context goes before its
// window, and video goes last.
Window::~Window() {
  if (!sdl_) return;
  for (SDL_GameController* c : sdl_->controllers) SDL_GameControllerClose(c);
  if (sdl_->pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (sdl_->accelerometer) SDL_SensorClose(sdl_->accelerometer);
  if (sdl_->sensors) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  if (sdl_->gl) SDL_GL_DeleteContext(sdl_->gl);
  if (sdl_->window) SDL_DestroyWindow(sdl_->window);
  delete sdl_;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void* Window::glProc(const char* name) { return SDL_GL_GetProcAddress(name); }

void Window::swap() { SDL_GL_SwapWindow(sdl_->window); }

void Window::setFullscreen(bool on) {
  // Also protects windowed_: a second "on" would overwrite the saved place with the one that
  // covers the display.
  if (on == fullscreen_) return;
  SDL_Window* w = sdl_->window;
  if (on) {
    SDL_GetWindowPosition(w, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(w, &windowed_.w, &windowed_.h);
    // Cover the display ourselves first: without a window manager (Xvfb, a bare X session)
    // nobody acts on the fullscreen request, yet SDL reports the display's size.
    SDL_Rect d;
    // SDL_GetWindowDisplayIndex is negative on failure; max then falls back to display 0.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &d) == 0) {
      SDL_SetWindowPosition(w, d.x, d.y);
      SDL_SetWindowSize(w, d.w, d.h);
    }
    // When refused, fullscreen_ stays false and control drops to the restoring lines at the end,
    // because the window has already been moved and resized.
    fullscreen_ = SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (fullscreen_) return;
  } else {
    SDL_SetWindowFullscreen(w, 0);
    fullscreen_ = false;
  }
  // Back where it was, also after a refused request.
  SDL_SetWindowSize(w, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(w, windowed_.x, windowed_.y);
}

// Size in drawable pixels, which on a high-density display is larger than the window's own size: a
// window 800 wide may report 1600.
int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
  return h;
}

int Window::controllerCount() const { return static_cast<int>(sdl_->controllers.size()); }

bool Window::hasAccelerometer() const { return sdl_->accelerometer != nullptr; }

// The first accelerometer there is; desktops usually have none.
void Window::openAccelerometer() {
  sdl_->sensors = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  if (!sdl_->sensors) return;
  // Stops at the first accelerometer that opens; one that fails to open leaves the pointer null,
  // and the search goes on.
  for (int i = 0; i < SDL_NumSensors() && !sdl_->accelerometer; ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sdl_->accelerometer = SDL_SensorOpen(i);
}

// Takes SDL's device index, as added events carry it, whereas closeController takes the instance
// id that removed events carry. The two are not interchangeable. Joysticks that SDL has no
// controller mapping for are skipped.
void Window::openController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) sdl_->controllers.push_back(c);
}

void Window::closeController(int instanceId) {
  auto& list = sdl_->controllers;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instanceId) {
      SDL_GameControllerClose(*it);
      list.erase(it);
      // erase has invalidated the iterator, so the loop must not go on.
      return;
    }
  }
}

// Gives each touching finger a small number that stays the same until it lifts. With 1 and 2 down,
// lifting 1 frees that number and the next new finger gets it.
int Window::fingerId(long long sdlFinger, bool release) {
  auto it = fingers_.find(sdlFinger);
  int id = 0;
  if (it != fingers_.end()) {
    id = it->second;
  } else {
    // The lowest number no finger holds, from 1 (0 is the mouse).
    id = 1;
    // Starts over after each raise, since the map is not ordered by number: with 1 and 2 held it
    // tries 1, then 2, and settles on 3.
    for (bool taken = true; taken;) {
      taken = false;
      for (auto& [f, n] : fingers_)
        if (n == id) taken = true;
      if (taken) ++id;
    }
    fingers_[sdlFinger] = id;
  }
  // id was read beforehand, so the lifting event still carries the finger's number.
  if (release) fingers_.erase(sdlFinger);
  return id;
}

std::vector<WindowEvent> Window::poll() {
  std::vector<WindowEvent> out;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  // Mouse positions come in window units: with a window 800 wide and 1600 pixels drawable, sx is 2
  // and x = 100 becomes 200. A size of zero gives a factor of 1 instead of a division by zero.
  float sx = ww > 0 ? static_cast<float>(width()) / static_cast<float>(ww) : 1;
  float sy = wh > 0 ? static_cast<float>(height()) / static_cast<float>(wh) : 1;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent ev;
    switch (e.type) {
      case SDL_QUIT: ev.kind = WindowEvent::Quit; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        ev.kind = WindowEvent::Key;
        ev.text = keyNameFor(e.key.keysym.sym);
        ev.down = e.type == SDL_KEYDOWN;
        ev.repeat = e.key.repeat != 0;
        // A key without a name is dropped. Here and below, continue moves on to the next SDL event
        // and so skips the push_back after the switch.
        if (ev.text.empty()) continue;
        break;
      case SDL_TEXTINPUT: ev.kind = WindowEvent::Text; ev.text = e.text.text; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes out of touches are ignored, as the finger events already
        // report them; so are buttons other than the left.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) continue;
        ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::PointerDown : WindowEvent::PointerUp;
        ev.x = static_cast<float>(e.button.x) * sx;
        ev.y = static_cast<float>(e.button.y) * sy;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        ev.kind = WindowEvent::PointerMove;
        ev.x = static_cast<float>(e.motion.x) * sx;
        ev.y = static_cast<float>(e.motion.y) * sy;
        break;
      case SDL_MOUSEWHEEL:
        ev.kind = WindowEvent::Wheel;
        // Scroll steps, not a position, so they are not scaled.
        ev.x = static_cast<float>(e.wheel.x);
        ev.y = static_cast<float>(e.wheel.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        ev.kind = e.type == SDL_FINGERDOWN ? WindowEvent::PointerDown
                  : e.type == SDL_FINGERUP ? WindowEvent::PointerUp
                                           : WindowEvent::PointerMove;
        ev.pointer = fingerId(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERUP);
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // pixel size directly: 0.25 of 1600 is 400.
        ev.x = e.tfinger.x * static_cast<float>(width());
        ev.y = e.tfinger.y * static_cast<float>(height());
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // Plugging in and out is dealt with here and produces no WindowEvent.
        openController(e.cdevice.which);
        continue;
      case SDL_CONTROLLERDEVICEREMOVED:
        closeController(e.cdevice.which);
        continue;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        // SDL returns null for a button it has no name for.
        if (!name) continue;
        ev.kind = WindowEvent::PadButton;
        ev.text = name;
        ev.down = e.type == SDL_CONTROLLERBUTTONDOWN;
        break;
      }
      case SDL_SENSORUPDATE:
        // The event names its sensor by instance id; readings from sensors other than the opened
        // one are dropped.
        if (!sdl_->accelerometer || e.sensor.which != SDL_SensorGetInstanceID(sdl_->accelerometer)) continue;
        ev.kind = WindowEvent::Accelerometer;
        ev.x = e.sensor.data[0];
        ev.y = e.sensor.data[1];
        ev.z = e.sensor.data[2];
        break;
      case SDL_CONTROLLERAXISMOTION: {
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
        if (!name) continue;
        ev.kind = WindowEvent::PadAxis;
        ev.text = name;
        // The axis runs from -32768 to 32767, so its lowest value divides to just under -1 and is
        // clamped.
        ev.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        break;
      }
      case SDL_WINDOWEVENT:
        // The event carries no size; width() and height() give the new one.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ev.kind = WindowEvent::Resized;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ev.kind = WindowEvent::FocusLost;
        else continue;
        break;
      default: continue;
    }
    out.push_back(ev);
  }
  return out;
}

// Maps an SDL key code to the name used in Key events. The ranges work by offset because SDL
// numbers these keys consecutively: SDLK_F7 lies 6 after SDLK_F1 and becomes "f7".
std::string keyNameFor(int key) {
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    std::string name = "f";  // appended, not "f" + ..., which trips a GCC 12 false warning
    name += std::to_string(1 + (key - SDLK_F1));
    return name;
  }
  switch (key) {
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_ESCAPE: return "escape";
    case SDLK_AC_BACK: return "escape";  // a phone's back key
    case SDLK_SPACE: return "space";
    case SDLK_RETURN: return "return";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_TAB: return "tab";
    case SDLK_LSHIFT:
    // Left and right modifiers share one name, so they cannot be told apart afterwards.
    case SDLK_RSHIFT: return "shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL: return "ctrl";
    // The empty name is what makes poll drop the key.
    default: return {};
  }
}

}  // namespace tg
