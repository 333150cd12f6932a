#pragma once
// The immediate-mode GUI that game components call from onGui: labels, vertical sliders,
// textures over the screen and a frame-rate text. Every call is recorded for the frame, so
// headless tests can read what was drawn; a window backend draws the record and makes the
// sliders respond to the pointer.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace tg {

// Window pixels, origin top-left, y down.
struct GuiRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const GuiRect&) const = default;
};

enum class GuiKind { Label, VerticalSlider, Texture };

struct GuiCall {
  GuiKind kind = GuiKind::Label;
  GuiRect rect;
  std::string text;  // label text, or texture name
  float fontSize = 14;
  Color color = Color::white();
  int alignment = 0;  // labels: 0 left, 1 centre, 2 right
  float value = 0, topValue = 0, bottomValue = 0;  // sliders
  int depth = 0;  // lower depth draws on top
  int order = 0;  // call order within the frame
};

// What a window adds: slider interaction. Without one, sliders keep their value.
class GuiBackend {
 public:
  virtual ~GuiBackend() = default;
  // Returns the slider's value after this frame's pointer input.
  virtual float verticalSlider(const GuiCall& call) = 0;
};

class Gui : public SceneSystem {
 public:
  explicit Gui(Scene& scene) : scene_(scene) {}
  // The scene's GUI, made on first use.
  static Gui& of(Scene& scene);

  void label(GuiRect r, std::string text, float fontSize = 14, Color color = Color::white(),
             int alignment = 0);
  // Top of the slider is topValue, bottom bottomValue (either may be larger).
  float verticalSlider(GuiRect r, float value, float topValue, float bottomValue);
  void drawTexture(GuiRect r, std::string texture, Color tint = Color::white());
  // The whole screen tinted, e.g. a fade to black.
  void drawScreenTint(Color tint) { drawTexture(screenRect(), "white", tint); }
  // "FPS: n" from the frame time, smoothed.
  void fpsText(GuiRect r, float fontSize = 14, Color color = Color::white());

  // Like a global draw depth: calls made after setDepth(d) carry d.
  void setDepth(int d) { depth_ = d; }
  int depth() const { return depth_; }

  float screenWidth() const { return screenW_; }
  float screenHeight() const { return screenH_; }
  GuiRect screenRect() const { return {0, 0, screenW_, screenH_}; }
  void setScreenSize(float w, float h) {
    screenW_ = w;
    screenH_ = h;
  }
  void setBackend(GuiBackend* b) { backend_ = b; }

  // The calls of the current frame, in call order.
  const std::vector<GuiCall>& calls() const;
  // The calls sorted for drawing: deepest first, call order within one depth.
  std::vector<GuiCall> drawList() const;
  // First label whose text contains the given text, or null.
  const GuiCall* findLabel(const std::string& contains) const;

 private:
  GuiCall& record(GuiKind kind, GuiRect r);
  void refreshFrame() const;

  Scene& scene_;
  GuiBackend* backend_ = nullptr;
  mutable std::vector<GuiCall> calls_;
  mutable long frame_ = -1;
  int depth_ = 0;
  float screenW_ = 1280, screenH_ = 720;
  float smoothedDt_ = 0;
};

}  // namespace tg
