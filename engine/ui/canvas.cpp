/*
 * Works out where widgets lie and in what order they are drawn. A canvas turns the window size
 * into a scale and a box in its own units; placeOf then places each object inside its parent's
 * box, from the nearest canvas down, anew on each call. Canvas units count y upward from the
 * bottom, and screenRectOf turns them into pixels from the top.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace tg {

void Canvas::setScreenSize(float w, float h) {
  // Held at 1 or more, so a window of 0 by 0 gives no zero scale and no logarithm of zero.
  screenW_ = std::max(1.0f, w);
  screenH_ = std::max(1.0f, h);
}

float Canvas::scaleFactor() const {
  // The smaller ratio wins, so the whole reference area fits: 800 by 600 in a 1600 by 900 window
  // gives 1.5, and box() is 1066.7 by 600.
  if (screenMatch == Expand)
    return std::min(screenW_ / std::max(1.0f, referenceWidth), screenH_ / std::max(1.0f, referenceHeight));
  // Blend in log space, so a window twice as wide and half as tall keeps scale 1 at 0.5.
  float lw = std::log2(screenW_ / std::max(1.0f, referenceWidth));
  float lh = std::log2(screenH_ / std::max(1.0f, referenceHeight));
  float m = clamp01(matchWidthOrHeight);
  // At m = 0 only the width counts, at 1 only the height. Ratios 4 and 1 at 0.5 give exp2(1) = 2.
  return std::exp2(lw + (lh - lw) * m);
}

UiBox Canvas::box() const {
  float s = scaleFactor();
  return {0, 0, screenW_ / s, screenH_ / s};
}

void Canvas::reflect(TypeBuilder<Canvas>& t) {
  t.field("referenceWidth", &Canvas::referenceWidth)
      .field("referenceHeight", &Canvas::referenceHeight)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("screenMatch", &Canvas::screenMatch)
      .field("sortOrder", &Canvas::sortOrder);
}

void UiRect::reflect(TypeBuilder<UiRect>& t) {
  t.field("size", &UiRect::size)
      .field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot);
}

Canvas* canvasOf(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (auto* c = p->get<Canvas>()) return c;
  return nullptr;
}

std::optional<UiPlacement> placeOf(const Object& o) {
  if (auto* c = o.get<Canvas>()) return UiPlacement{c->box(), c, 1, 1};
  if (!o.parent()) return std::nullopt;
  std::optional<UiPlacement> parent = placeOf(*o.parent());
  if (!parent) return std::nullopt;
  static const UiRect defaults;
  const UiRect* r = o.get<UiRect>();
  if (!r) r = &defaults;
  const UiBox& p = parent->box;
  Vec3 local = o.localPosition(), own = o.localScale();
  float x0 = p.x + r->anchorMin[0] * p.w, x1 = p.x + r->anchorMax[0] * p.w;
  float y0 = p.y + r->anchorMin[1] * p.h, y1 = p.y + r->anchorMax[1] * p.h;
  // size is added to the anchored span: anchors 0 to 1 in an 800 wide parent at x 0 with size -40
  // give 760 at scale 1; with pivot 0.5 and position 0 the box starts at 400 - 380 = 20.
  float w = ((x1 - x0) + r->size[0] * parent->scaleX) * own.x;
  float h = ((y1 - y0) + r->size[1] * parent->scaleY) * own.y;
  float px = x0 + (x1 - x0) * r->pivot[0] + local.x * parent->scaleX;
  float py = y0 + (y1 - y0) * r->pivot[1] + local.y * parent->scaleY;
  // Puts the pivot of the box on (px, py), so the object's own scale grows it around its pivot.
  UiBox b{px - w * r->pivot[0], py - h * r->pivot[1], w, h};
  if (b.w < 0) b = {b.x + b.w, b.y, -b.w, b.h};  // a mirrored widget still covers its area
  if (b.h < 0) b = {b.x, b.y + b.h, b.w, -b.h};
  return UiPlacement{b, parent->canvas, parent->scaleX * own.x, parent->scaleY * own.y};
}

std::optional<UiBox> uiBoxOf(const Object& o) {
  auto p = placeOf(o);
  if (!p) return std::nullopt;
  return p->box;
}

bool isOnScreen(const Object& o) {
  if (!o.activeInHierarchy()) return false;
  auto p = placeOf(o);
  if (!p) return false;
  UiBox c = p->canvas->box();
  return p->box.overlaps(c) || (p->box.w == 0 && p->box.h == 0 && c.contains(p->box.x, p->box.y));
}

std::optional<UiBox> screenRectOf(const Object& o) {
  auto p = placeOf(o);
  if (!p) return std::nullopt;
  float s = p->canvas->scaleFactor();
  const UiBox& b = p->box;
  // With screen height 600 and scale 2, a box at y 10 with height 40 gets y 600 - 100 = 500 and
  // height 80.
  return UiBox{b.x * s, p->canvas->screenHeight() - b.top() * s, b.w * s, b.h * s};
}

UiBox gameArea(float windowW, float windowH) {
  if (!isLetterboxed(windowW, windowH)) return {0, 0, windowW, windowH};
  float h = std::max(1.0f, std::round(windowW * 9 / 16));
  return {0, std::floor((windowH - h) / 2), windowW, h};
}

std::vector<Canvas*> canvasesInOrder(const Scene& scene) {
  std::vector<Canvas*> all = scene.findComponents<Canvas>();
  // A canvas inside another canvas is drawn as part of it.
  std::erase_if(all, [](Canvas* c) {
    // Asks the parent, because canvasOf starts at the object itself and would find c.
    return !c->enabled() || (c->object().parent() && canvasOf(*c->object().parent()));
  });
  // Stable, so canvases with equal sortOrder keep the order the scene listed them in.
  std::stable_sort(all.begin(), all.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return all;
}

namespace {
// Parents come before their children, and an inactive object cuts off everything below it.
void collect(Object* o, std::vector<Object*>& out) {
  if (!o->activeInHierarchy()) return;
  out.push_back(o);
  for (Object* c : o->children()) collect(c, out);
}
}  // namespace

std::vector<Object*> drawOrder(const Canvas& canvas) {
  std::vector<Object*> out;
  collect(&canvas.object(), out);
  return out;
}

}  // namespace tg
