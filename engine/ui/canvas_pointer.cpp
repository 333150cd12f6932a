/*
 * Turns pointer positions into presses, drags, clicks and text focus on canvas widgets. Positions
 * from either entry route become screen pixels with y up; a search from the front canvas backwards
 * then finds the hit object and climbs to the widget that handles it. A press records under its
 * pointer id what it grabbed, and later moves and the lift act on that record. Focus is kept apart
 * from the presses, so it outlasts the lift and keyboard text can follow.
 */
#include "engine/ui/canvas_pointer.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace tg {

namespace {

bool isWidget(const Object& o) {
  return o.get<Button>() || o.get<Slider>() || o.get<Toggle>() || o.get<InputField>();
}

// Widgets count even when disabled or not interactable, so they still cover what lies behind them.
// Plain graphics count only while enabled with raycastTarget set.
bool blocksTouches(const Object& o) {
  if (isWidget(o)) return true;
  if (auto* i = o.get<Image>(); i && i->enabled() && i->raycastTarget) return true;
  if (auto* r = o.get<RawImage>(); r && r->enabled() && r->raycastTarget) return true;
  if (auto* t = o.get<Text>(); t && t->enabled() && t->raycastTarget) return true;
  return false;
}

}  // namespace

Object* touchHandler(Object& o) {
  for (Object* p = &o; p; p = p->parent()) {
    if (isWidget(*p)) return p;
    // The root is tested before the climb stops, so a widget on the canvas object itself still
    // counts.
    if (p->get<Canvas>()) break;
  }
  return nullptr;
}

void CanvasPointer::setScreenSize(float w, float h) {
  screenW_ = w;
  screenH_ = h;
}

void CanvasPointer::syncCanvases(Scene& s) {
  for (Canvas* c : s.findComponents<Canvas>()) c->setScreenSize(screenW_, screenH_);
}

CanvasPointer::Point CanvasPointer::fromCanvas(Scene& s, float x, float y) {
  syncCanvases(s);
  Canvas* first = s.findComponent<Canvas>();
  // The first canvas found sets the scale for the whole scene: at scale 2, canvas point (100, 50)
  // becomes pixel (200, 100). Without a canvas the units pass through as pixels.
  float k = first ? first->scaleFactor() : 1.0f;
  return {x * k, y * k};
}

void CanvasPointer::pointerDown(Scene& s, int id, float x, float y) { down(s, id, fromCanvas(s, x, y)); }
void CanvasPointer::pointerMove(Scene& s, int id, float x, float y) { move(s, id, fromCanvas(s, x, y)); }
void CanvasPointer::pointerUp(Scene& s, int id, float x, float y) { up(s, id, fromCanvas(s, x, y)); }

Object* CanvasPointer::targetAt(Scene& s, Point p) {
  syncCanvases(s);
  std::vector<Canvas*> canvases = canvasesInOrder(s);
  // Both loops run against the drawing order, so what was drawn last is hit first. Canvases may
  // differ in scale, so the point is converted again for each one.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    float k = (*c)->scaleFactor();
    float cx = p.sx / k, cy = p.sy / k;
    std::vector<Object*> order = drawOrder(**c);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      Object* o = *it;
      if (!blocksTouches(*o)) continue;
      auto box = uiBoxOf(*o);
      if (box && box->contains(cx, cy)) return o;
    }
  }
  return nullptr;
}

Object* CanvasPointer::handlerAt(Scene& s, Point p) {
  Object* t = targetAt(s, p);
  return t ? touchHandler(*t) : nullptr;
}

Object* CanvasPointer::handlerAtCanvas(Scene& s, float x, float y) { return handlerAt(s, fromCanvas(s, x, y)); }
Object* CanvasPointer::targetAtCanvas(Scene& s, float x, float y) { return targetAt(s, fromCanvas(s, x, y)); }

void CanvasPointer::drag(Slider& slider, Point p) {
  auto place = placeOf(slider.object());
  if (!place || !slider.interactable || !slider.isActiveAndEnabled()) return;
  float k = place->canvas->scaleFactor();
  const UiBox& b = place->box;
  // The position as a fraction of the slider's length: a box at x 100 with width 200, touched at
  // canvas x 150, gives 0.25. A pointer outside the box gives a value below 0 or above 1. The
  // lower bound on the length avoids dividing by zero for a collapsed box.
  float t = slider.vertical ? (p.sy / k - b.y) / std::max(b.h, 1e-3f)
                            : (p.sx / k - b.x) / std::max(b.w, 1e-3f);
  slider.setNormalizedValue(t);
}

void CanvasPointer::down(Scene& s, int id, Point p) {
  if (pointers_.count(id)) up(s, id, p);  // a missed lift: finish the old press first
  Object* h = handlerAt(s, p);
  InputField* field = h ? h->get<InputField>() : nullptr;
  // This comes before the early return, so a press on empty space also takes focus away from the
  // field.
  if (focus_ && focus_.get() != field) focus_->setFocused(false);
  focus_ = {};
  if (!h) return;
  Held held;
  if (auto* b = h->get<Button>(); b && b->interactable && b->isActiveAndEnabled()) {
    b->pointerDown();
    held.button = refTo(b);
  }
  if (auto* sl = h->get<Slider>(); sl && sl->interactable) {
    held.slider = refTo(sl);
    drag(*sl, p);
  }
  if (auto* t = h->get<Toggle>(); t && t->interactable) held.toggle = refTo(t);
  if (field && field->interactable && field->isActiveAndEnabled()) {
    field->setFocused(true);
    focus_ = refTo(field);
  }
  // Stored even if the widget accepted nothing, so held() is true for a press on a disabled button
  // but false for one on empty space.
  pointers_[id] = held;
}

void CanvasPointer::move(Scene&, int id, Point p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  if (Slider* sl = it->second.slider.get()) drag(*sl, p);
}

void CanvasPointer::up(Scene& s, int id, Point p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Held held = it->second;
  // Erased before the widgets are told, so code they run finds this pointer already lifted.
  pointers_.erase(it);
  Object* h = handlerAt(s, p);
  if (Slider* sl = held.slider.get()) drag(*sl, p);
  // The button hears of each lift, with a flag for whether it ended on the button; a toggle clicks
  // only if it did.
  if (Button* b = held.button.get()) b->pointerUp(h == &b->object());
  if (Toggle* t = held.toggle.get(); t && h == &t->object()) t->click();
}

void CanvasPointer::cancelAll() {
  std::map<int, Held> all;
  // Emptying the map first means the buttons are notified with no pointer held. Sliders keep their
  // last value and toggles do not flip.
  all.swap(pointers_);
  for (auto& [id, held] : all)
    if (Button* b = held.button.get()) b->pointerUp(false);
}

void CanvasPointer::textInput(const std::string& chars) {
  if (InputField* f = focus_.get()) f->appendText(chars);
}

void CanvasPointer::backspace() {
  if (InputField* f = focus_.get()) f->backspace();
}

void CanvasPointer::submit() {
  if (InputField* f = focus_.get()) f->setFocused(false);
  focus_ = {};
}

}  // namespace tg
