/*
 * Finds an object by name on each call, then reads or changes the component concerned. When the
 * object or component is absent, setters do nothing and getters return an empty string or 0, so
 * such a result does not prove that the widget exists.
 */
#include "engine/ui/named_widgets.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"

namespace tg {

void setText(Object* o, const std::string& value) {
  if (!o) return;
  if (auto* t = o->get<Text>()) t->text = value;
}

void setText(Scene& s, std::string_view name, const std::string& value) { setText(s.find(name), value); }

std::string textOf(Scene& s, std::string_view name) {
  Object* o = s.find(name);
  auto* t = o ? o->get<Text>() : nullptr;
  return t ? t->text : std::string();
}

void setInteractable(Scene& s, std::string_view name, bool on) {
  if (Object* o = s.find(name))
    if (auto* b = o->get<Button>()) b->interactable = on;
}

void moveLocal(Scene& s, std::string_view name, Vec3 local) {
  if (Object* o = s.find(name)) o->setLocalPosition(local);
}

void moveWorld(Scene& s, std::string_view name, Vec3 world) {
  if (Object* o = s.find(name)) o->setPosition(world);
}

// Copies the anchor's local position without converting between parents, so the two objects
// coincide only if their parents share the same frame. Both must be found, or nothing moves.
void moveToAnchor(Scene& s, std::string_view name, std::string_view anchorName) {
  Object* o = s.find(name);
  Object* anchor = s.find(anchorName);
  if (o && anchor) o->setLocalPosition(anchor->localPosition());
}

void setChildActive(Scene& s, std::string_view name, size_t index, bool on) {
  if (Object* o = s.find(name))
    if (Object* c = o->child(index)) c->setActive(on);
}

void setSlider(Scene& s, std::string_view name, float value) {
  if (Object* o = s.find(name))
    if (auto* sl = o->get<Slider>()) sl->setValueWithoutNotify(value);
}

float sliderValue(Scene& s, std::string_view name) {
  Object* o = s.find(name);
  auto* sl = o ? o->get<Slider>() : nullptr;
  // A slider really set to 0 gives the same answer as a missing one.
  return sl ? sl->value() : 0.0f;
}

}  // namespace tg
