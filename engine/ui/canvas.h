#pragma once
// Canvas layout without any drawing: where each widget sits on the screen. Drawing, pointer
// hit tests and the headless runner all read the same boxes.
#include <array>
#include <optional>
#include <vector>

#include "engine/content/reflect_fwd.h"

namespace tg {

// A rectangle in canvas units: origin at the canvas's bottom-left corner, y up.
struct UiBox {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float top() const { return y + h; }
  bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
  bool overlaps(const UiBox& o) const {
    return x < o.right() && o.x < right() && y < o.top() && o.y < top();
  }
};

// Marks the root of a canvas. It is laid out at a reference resolution and scaled to the
// screen, blending between matching the width and the height.
class Canvas : public Component {
 public:
  float referenceWidth = 1280, referenceHeight = 720;
  float matchWidthOrHeight = 0.5f;  // 0 keeps the width, 1 the height
  // Blend: by matchWidthOrHeight. Expand: by the width or the height, whichever keeps the
  // whole reference area on screen (the canvas only ever grows past it).
  enum ScreenMatch { Blend = 0, Expand = 1 };
  int screenMatch = Blend;
  int sortOrder = 0;                // higher canvases draw over lower ones

  // Screen pixels the canvas covers; the window (or a test) sets it.
  void setScreenSize(float w, float h);
  float screenWidth() const { return screenW_; }
  float screenHeight() const { return screenH_; }
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The whole canvas in canvas units.
  UiBox box() const;
  static void reflect(TypeBuilder<Canvas>& t);

 private:
  float screenW_ = 1280, screenH_ = 720;
};

// The widget rectangle. Its position is the object's local position (x, y, in canvas units)
// from the anchor point in the parent's rectangle; objects without one use the defaults.
class UiRect : public Component {
 public:
  std::array<float, 2> size{100, 100};  // added to the anchors' span
  std::array<float, 2> anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  std::array<float, 2> pivot{0.5f, 0.5f};
  static void reflect(TypeBuilder<UiRect>& t);
};

struct UiPlacement {
  UiBox box;
  Canvas* canvas = nullptr;
  float scaleX = 1, scaleY = 1;  // accumulated local scale
};

// Where an object under a canvas sits, or nothing for an object outside every canvas.
std::optional<UiPlacement> placeOf(const Object& o);
std::optional<UiBox> uiBoxOf(const Object& o);
// The canvas an object belongs to (its nearest ancestor with a Canvas).
Canvas* canvasOf(const Object& o);
// Active, under a canvas, and at least partly inside it (a panel moved to x 9990 is not).
bool isOnScreen(const Object& o);
// The box in screen pixels, origin top-left, y down.
std::optional<UiBox> screenRectOf(const Object& o);

// The part of a window the game draws into, in window pixels (origin top-left): all of a
// landscape window; a portrait one (taller than wide) shows the game at 16:9 across its
// width, centred between two bars.
UiBox gameArea(float windowW, float windowH);
inline bool isLetterboxed(float windowW, float windowH) { return windowH > windowW; }

// Active canvases in drawing order: by sort order, then scene order.
std::vector<Canvas*> canvasesInOrder(const Scene& scene);
// Active objects under a canvas in drawing order (later ones are on top), the root included.
std::vector<Object*> drawOrder(const Canvas& canvas);

}  // namespace tg
