/*
 * Connects the engine to a desktop window: events go in, finished frames come out. In each frame
 * beginFrame passes events to the pointer and input, render draws the scene and canvases and opens
 * the immediate GUI, gui closes and draws it, and endFrame shows the picture; the counters and
 * times build up in that order. When the window is letterboxed, the game is drawn into an
 * offscreen target and copied into place at the end. Sizes and pointer positions given to the game
 * are therefore those of the game area, not of the window. Two runners at the end drive the engine
 * for benchmarks and screenshots.
 */
#include "engine/render/desktop_frontend.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "engine/content/resources.h"
#include "engine/input/input.h"
#include "engine/platform/window/window.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/gl.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture_store.h"
#include "engine/ui/gui.h"

namespace tg {

namespace {
// Turns m/s^2 into units of g: a reading of 9.80665 on z reaches the game as -1.
constexpr float kStandardGravity = 9.80665f;

// A steady clock cannot be set back, so differences are never negative. The value itself has no
// meaning as a time of day.
double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::filesystem::path defaultFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// Returns null and fills error, if given, when a step fails. The font is checked first, so a
// missing one does not open a window. The window comes before the renderers, because they need its
// GL context.
std::unique_ptr<DesktopFrontend> DesktopFrontend::create(const FrontendOptions& o, std::string* error) {
  std::filesystem::path font = o.fontFile.empty() ? defaultFontFile() : o.fontFile;
  if (!std::filesystem::exists(font)) {
    if (error) *error = "no font at " + font.string() + " (install fonts-dejavu-core)";
    return nullptr;
  }
  std::unique_ptr<DesktopFrontend> f(new DesktopFrontend());
  f->window_ = Window::create({o.width, o.height, o.vsync, o.fullscreen, o.title}, error);
  if (!f->window_) return nullptr;
  try {
    f->textures_ = std::make_unique<TextureStore>();
    f->scene_ = std::make_unique<SceneRenderer>(*f->textures_);
    f->canvas_ = std::make_unique<CanvasRenderer>(*f->textures_, font);
    f->imgui_ = std::make_unique<ImguiLayer>(font, *f->textures_);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return f;
}

// The renderers hold references to the texture store, so it goes last. Doing this in the body
// keeps the window, and with it the GL context, alive until the GL objects are deleted.
DesktopFrontend::~DesktopFrontend() {
  imgui_.reset();
  canvas_.reset();
  scene_.reset();
  textures_.reset();
}

namespace {
// A name content cannot give a render texture.
const char* const kLetterboxTarget = "#letterbox";
const char* const kTurnHint = "Turn the phone sideways\nor make the window wider";
}  // namespace

UiBox DesktopFrontend::gameArea() const {
  return tg::gameArea(static_cast<float>(window_->width()), static_cast<float>(window_->height()));
}
int DesktopFrontend::width() const { return static_cast<int>(gameArea().w); }
int DesktopFrontend::height() const { return static_cast<int>(gameArea().h); }
bool DesktopFrontend::letterboxed() const {
  return isLetterboxed(static_cast<float>(window_->width()), static_cast<float>(window_->height()));
}

// Edits the focused text field and passes key changes to the input. Backspace also acts on
// repeats, return only on the first press. Repeats stop before setKey, so a held key counts as one
// press for the game.
void DesktopFrontend::handleKey(Context& ctx, const std::string& key, bool down, bool repeat) {
  if (down && !repeat) {
    if (pointer_.focusedField()) {
      if (key == "backspace") pointer_.backspace();
      if (key == "return") pointer_.submit();
    }
  } else if (down && repeat && key == "backspace") {
    pointer_.backspace();
  }
  if (repeat) return;
  // Remembered so that FocusLost can release whatever is still down.
  if (down) heldKeys_.insert(key);
  else heldKeys_.erase(key);
  if (ctx.input) ctx.input->setKey(key, down);
}

void DesktopFrontend::handle(Context& ctx, const WindowEvent& event) {
  Scene* scene = ctx.scene;
  WindowEvent e = event;
  // Pointers arrive in window pixels. With a game area starting at y = 200, a press at 250 becomes
  // 50, and one in the band above becomes negative.
  if (e.kind == WindowEvent::PointerDown || e.kind == WindowEvent::PointerMove || e.kind == WindowEvent::PointerUp) {
    UiBox a = gameArea();
    e.x -= a.x;
    e.y -= a.y;
  }
  switch (e.kind) {
    case WindowEvent::Quit: ctx.quitRequested = true; break;
    case WindowEvent::Key: handleKey(ctx, e.text, e.down, e.repeat); break;
    case WindowEvent::Text: pointer_.textInput(e.text); break;
    // The mouse state is recorded even when the GUI takes the press, because beginFrame hands it
    // to the GUI. Fingers, numbered from 1, skip that check and go to the canvases.
    case WindowEvent::PointerDown:
      if (e.pointer == 0) {
        mouseDown_ = true;
        mouseX_ = e.x, mouseY_ = e.y;
      }
      // A touch on one of the immediate GUI's sliders is the GUI's alone.
      if (scene && !(e.pointer == 0 && imgui_->wantsPointer())) pointer_.pointerDownPixels(*scene, e.pointer, e.x, e.y);
      break;
    case WindowEvent::PointerMove:
      if (e.pointer == 0) mouseX_ = e.x, mouseY_ = e.y;
      if (scene) pointer_.pointerMovePixels(*scene, e.pointer, e.x, e.y);
      break;
    // Releases are passed on without asking the GUI, so a press that began on a canvas also ends
    // there.
    case WindowEvent::PointerUp:
      if (e.pointer == 0) {
        mouseDown_ = false;
        mouseX_ = e.x, mouseY_ = e.y;
      }
      if (scene) pointer_.pointerUpPixels(*scene, e.pointer, e.x, e.y);
      break;
    case WindowEvent::FocusLost:
      // Nothing stays held while the window is away.
      pointer_.cancelAll();
      // The key-up events may go to another window, so the releases are made up here; without them
      // a key would stay down in the game.
      for (const std::string& k : heldKeys_)
        if (ctx.input) ctx.input->setKey(k, false);
      heldKeys_.clear();
      mouseDown_ = false;
      break;
    case WindowEvent::PadButton:
    case WindowEvent::PadAxis:
      if (padHandler_) padHandler_(e);
      break;
    case WindowEvent::Accelerometer:
      // The game reads gravity units with a phone lying face up at z -1; the sensor reports +g.
      if (ctx.input) ctx.input->setAcceleration(Vec3{e.x, e.y, e.z} * (-1.0f / kStandardGravity));
      break;
    case WindowEvent::Resized:
    case WindowEvent::Wheel: break;
  }
}

// Brings pointer and input up to date before the game runs. The context's address is kept for
// writeScreenshot, so the context must stay alive until then.
void DesktopFrontend::beginFrame(Context& ctx) {
  ctx_ = &ctx;
  // Set before the events are handled, so that pointer positions are converted with the current
  // size.
  pointer_.setScreenSize(static_cast<float>(width()), static_cast<float>(height()));
  for (const WindowEvent& e : window_->poll()) handle(ctx, e);
  if (ctx.input) {
    ctx.input->setControllerConnected(window_->controllerCount() > 0);
    // A scripted tilt may already stand in for a sensor; a window never takes that away.
    if (window_->hasAccelerometer()) ctx.input->setTiltSensor(true);
  }
  // The queue is emptied before it is handled: an event added meanwhile waits for the next frame
  // and cannot disturb this loop. Simulated events take the same path as real ones.
  std::vector<WindowEvent> queued;
  queued.swap(simulated_);
  for (const WindowEvent& e : queued) handle(ctx, e);
  // After both loops, so the GUI sees where the mouse ended up this frame.
  imgui_->setPointer(mouseX_, mouseY_, mouseDown_);
}

void DesktopFrontend::drawAll(Scene& scene) {
  DrawCounter counter;
  int w = width(), h = height();
  // Framebuffer 0 is the window itself. A letterboxed frame goes to a target of the game area's
  // size, which presentLetterbox copies later.
  glBindFramebuffer(GL_FRAMEBUFFER, letterboxed() ? textures_->target(kLetterboxTarget, w, h).framebuffer : 0);
  scene_->render(scene, w, h, counter);
  canvas_->render(scene, w, h, counter);
  // Assigned, not added: this starts the frame's counts, and gui and presentLetterbox add theirs.
  drawCalls_ = counter.drawCalls;
  triangles_ = counter.triangles;
}

void DesktopFrontend::render(Context& ctx, Scene& scene) {
  double t0 = nowMs();
  ctx_ = &ctx;
  // Read from the input, so a scripted key toggles it as the real one does.
  if (ctx.input && ctx.input->keyPressed("f11")) window_->toggleFullscreen();
  // Sprites are read again only when the content folder changes, not in every frame.
  if (ctx.hasResources() && spritesFrom_ != ctx.resources().root()) {
    spritesFrom_ = ctx.resources().root();
    canvas_->sprites().loadFrom(spritesFrom_);
  }
  drawAll(scene);
  Gui& gui = Gui::of(scene);
  gui.setScreenSize(static_cast<float>(width()), static_cast<float>(height()));
  // The GUI can draw from here until gui() takes the backend away again, so the two calls belong
  // together.
  gui.setBackend(imgui_.get());
  imgui_->beginFrame(width(), height(), ctx.time.unscaledDeltaTime);
  cpuMs_ = nowMs() - t0;
}

void DesktopFrontend::gui(Context&, Scene& scene) {
  double t0 = nowMs();
  DrawCounter counter;
  Gui& g = Gui::of(scene);
  imgui_->endFrame(&g, width(), height(), counter);
  g.setBackend(nullptr);
  drawCalls_ += counter.drawCalls;
  triangles_ += counter.triangles;
  // Added to the time from render; what runs between the two calls is not counted.
  cpuMs_ += nowMs() - t0;
}

// Clears the window, copies the game picture into it and writes the hint in the band above. Does
// nothing when the game fills the window.
void DesktopFrontend::presentLetterbox() {
  if (!letterboxed()) return;
  const int W = window_->width(), H = window_->height();
  const UiBox a = gameArea();
  const int w = static_cast<int>(a.w), h = static_cast<int>(a.h), top = static_cast<int>(a.y);
  RenderTarget& t = textures_->target(kLetterboxTarget, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A scissor rectangle would clip both the clear and the copy.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, W, H);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
  // GL counts rows from the bottom. In a window 1000 high, a picture 400 high with its top at 200
  // goes to rows 400 to 800. Source and target have the same size, so nothing is filtered.
  glBlitFramebuffer(0, 0, w, h, 0, H - top - h, w, H - top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  DrawCounter counter;
  // The hint has two lines, so a line gets at most a quarter of the band. A window 600 wide with a
  // band of 200 gives min(36, 50) = 36 pixels.
  float size = std::min(static_cast<float>(W) * 0.06f, a.y * 0.25f);
  canvas_->drawLabel(kTurnHint, {a.w * 0.05f, 0, a.w * 0.9f, a.y}, size, Color::white(), W, H, counter);
  // The extra one is the copy.
  drawCalls_ += counter.drawCalls + 1;
}

void DesktopFrontend::endFrame(Context&) {
  // Counted before the capture, so that capturedFrame_ equals frame_ until the next frame ends.
  ++frame_;
  presentLetterbox();
  // Read before the swap, because the back buffer's content is undefined afterwards.
  if (captureArmed_) {
    captured_ = readPixels();
    capturedFrame_ = frame_;
    captureArmed_ = false;
  }
  window_->swap();
  double now = nowMs();
  // Measured from swap to swap, so it includes any wait for vsync. A negative lastEnd_ means there
  // is no earlier frame to measure from.
  stats_.frameMs = lastEnd_ < 0 ? 0 : now - lastEnd_;
  lastEnd_ = now;
  stats_.cpuMs = cpuMs_;
  stats_.prepareMs = scene_->prepareMs() + canvas_->prepareMs();
  stats_.drawCalls = drawCalls_;
  stats_.triangles = triangles_;
}

// A press begun in the old scene must not carry on in the new one.
void DesktopFrontend::sceneLoaded(Context&, Scene&) { pointer_.cancelAll(); }

// Reads the whole window, bands included. GL returns the bottom row first, so rows are copied in
// reverse, and alpha is set to 255 because blending can leave other values there.
RgbaImage DesktopFrontend::readPixels() const {
  RgbaImage img;
  img.width = window_->width();
  img.height = window_->height();
  std::vector<uint8_t> flipped(static_cast<size_t>(img.width) * img.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  img.pixels.resize(flipped.size());
  size_t row = static_cast<size_t>(img.width) * 4;
  for (int y = 0; y < img.height; ++y)
    std::copy_n(&flipped[static_cast<size_t>(img.height - 1 - y) * row], row, &img.pixels[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  return img;
}

bool DesktopFrontend::writeScreenshot(const std::filesystem::path& png, std::string* error) {
  // A picture captured in the latest frame is written as it is. Otherwise the frame has to be
  // drawn again, since the swap left the back buffer undefined; that needs a context with a scene.
  if (capturedFrame_ == frame_ && frame_ > 0) return writePng(png, captured_, error);
  if (!ctx_ || !ctx_->scene) {
    if (error) *error = "no scene to draw for " + png.string();
    return false;
  }
  drawAll(*ctx_->scene);
  DrawCounter counter;
  imgui_->redraw(width(), height(), counter);
  presentLetterbox();
  return writePng(png, readPixels(), error);
}

int runBenchFrames(DesktopFrontend& front, Engine& engine, int frames, std::ostream& out) {
  // The first frames compile shaders and upload meshes; they are run but not counted.
  int warmUp = std::min(10, frames / 10);
  std::vector<double> frameMs, cpuMs, prepMs;
  double draws = 0, tris = 0;
  for (int i = 0; i < frames + warmUp && !engine.ctx().quitRequested; ++i) {
    double t0 = nowMs();
    // A fixed step of 1/60 s keeps the simulated time per frame the same however fast the machine
    // is. The time measured around it covers the game's own work as well as drawing.
    engine.frame(1.0 / 60.0);
    double t1 = nowMs();
    if (i < warmUp) continue;
    FrameStats s = front.lastStats();
    frameMs.push_back(t1 - t0);
    cpuMs.push_back(s.cpuMs);
    prepMs.push_back(s.prepareMs);
    draws += s.drawCalls;
    tris += static_cast<double>(s.triangles);
  }
  // Happens with a count of zero or a quit during warm-up; returning here also keeps the averages
  // below from dividing by zero.
  if (frameMs.empty()) {
    out << "bench: no frames drawn\n";
    return 1;
  }
  Percentiles f = percentiles(frameMs), c = percentiles(cpuMs), p = percentiles(prepMs);
  auto n = static_cast<double>(frameMs.size());
  char line[512];
  std::snprintf(line, sizeof line,
                "bench: %zu frames at %dx%d\n"
                "  frame time ms: median %.2f, p95 %.2f, p99 %.2f\n"
                "  frontend CPU ms: median %.2f, p95 %.2f (of which preparing draws: median %.3f)\n"
                "  per frame: %.0f draw calls, %.0f triangles\n",
                frameMs.size(), front.width(), front.height(), f.median, f.p95, f.p99, c.median, c.p95, p.median, draws / n,
                tris / n);
  out << line;
  return 0;
}

int runScreenshot(DesktopFrontend& front, Engine& engine, int frames, const std::filesystem::path& png, std::ostream& err) {
  for (int i = 0; i < frames && !engine.ctx().quitRequested; ++i) {
    // Armed just before the last frame, so that endFrame reads the picture before swapping. If the
    // run quits earlier, writeScreenshot draws the scene again.
    if (i == frames - 1) front.captureNextFrame();
    engine.frame(1.0 / 60.0);
  }
  std::string error;
  if (!front.writeScreenshot(png, &error)) {
    err << "twistgrip: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace tg
