#pragma once
// The game in a desktop window: polls the window's input into the engine, draws the scene,
// its canvases and the immediate GUI, and swaps. One FrameHook for the engine's loop.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/window/window.h"
#include "engine/render/frame_stats.h"
#include "engine/render/png.h"
#include "engine/ui/canvas_pointer.h"

namespace tg {

class TextureStore;
class SceneRenderer;
class CanvasRenderer;
class ImguiLayer;

struct FrontendOptions {
  int width = 1280, height = 720;
  bool vsync = true;
  bool fullscreen = false;
  std::string title = "Twistgrip";
  std::filesystem::path fontFile;  // default: DejaVu Sans from the system fonts
};

std::filesystem::path defaultFontFile();

class DesktopFrontend : public FrameHook {
 public:
  // Null with a one-line error when there is no display, no OpenGL 3.3 context or no font.
  static std::unique_ptr<DesktopFrontend> create(const FrontendOptions& o, std::string* error);
  ~DesktopFrontend() override;

  void beginFrame(Context& ctx) override;
  void render(Context& ctx, Scene& scene) override;
  void gui(Context& ctx, Scene& scene) override;
  void endFrame(Context& ctx) override;
  void sceneLoaded(Context& ctx, Scene& scene) override;

  // Writes the last frame as a PNG (the exact frame when captureNextFrame armed it, else the
  // current scene drawn once more). False with the reason in error.
  bool writeScreenshot(const std::filesystem::path& png, std::string* error = nullptr);
  // Keeps a copy of the next frame's pixels for writeScreenshot.
  void captureNextFrame() { captureArmed_ = true; }
  // The frame on screen as pixels, rows from the top.
  RgbaImage readPixels() const;
  FrameStats lastStats() const { return stats_; }
  CanvasPointer& pointer() { return pointer_; }
  // Queues an input event as if the window had sent it (replays, tests); handled at the
  // next beginFrame after the window's own events.
  void simulate(const WindowEvent& e) { simulated_.push_back(e); }
  // Game controller buttons and axes go to whoever maps them to on-screen buttons.
  using PadHandler = std::function<void(const WindowEvent&)>;
  void setPadHandler(PadHandler h) { padHandler_ = std::move(h); }
  // The size the game draws at: the window's drawable size, or the letterbox inside a
  // portrait window.
  int width() const;
  int height() const;
  // Where the game sits in the window, in drawable pixels from the top-left.
  UiBox gameArea() const;

 private:
  DesktopFrontend() = default;
  void drawAll(Scene& scene);
  // A portrait window: the game draws off screen, then goes between two bars with a hint.
  bool letterboxed() const;
  void presentLetterbox();
  void handleKey(Context& ctx, const std::string& key, bool down, bool repeat);
  void handle(Context& ctx, const WindowEvent& e);

  std::unique_ptr<Window> window_;  // first in, last out: the GL context outlives the rest
  std::unique_ptr<TextureStore> textures_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<CanvasRenderer> canvas_;
  std::unique_ptr<ImguiLayer> imgui_;
  CanvasPointer pointer_;
  std::set<std::string> heldKeys_;
  std::vector<WindowEvent> simulated_;
  PadHandler padHandler_;
  std::filesystem::path spritesFrom_;
  Context* ctx_ = nullptr;
  FrameStats stats_;
  double cpuMs_ = 0;
  int drawCalls_ = 0;
  long triangles_ = 0;
  double lastEnd_ = -1;
  bool mouseDown_ = false;
  float mouseX_ = 0, mouseY_ = 0;
  bool captureArmed_ = false;
  RgbaImage captured_;
  long capturedFrame_ = -1, frame_ = 0;
};

// --bench-frames: draws frames as fast as it can and prints the frame-time median and 95th
// and 99th percentiles, CPU time, draw calls and triangles per frame. Returns an exit code.
int runBenchFrames(DesktopFrontend& front, Engine& engine, int frames, std::ostream& out);
// --screenshot FILE --frames N: draws N frames and writes the last one as a PNG.
int runScreenshot(DesktopFrontend& front, Engine& engine, int frames, const std::filesystem::path& png,
                  std::ostream& err);

}  // namespace tg
