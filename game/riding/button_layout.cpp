#include "game/riding/button_layout.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace tg {

ButtonPlaces buttonPlaces(int layout) {
  switch (layout) {
    case 1: return {"Brakeplace", "accelplace", "stuntplacea2", {0, 0, 0}};
    case 2: return {"accel2place", "Brake2place", "stuntplacea1", {-40, 40, 0}};
    case 3: return {"Brake2place", "accel2place", "stuntplacea2", {40, 40, 0}};
    default: return {"accelplace", "Brakeplace", "stuntplacea1", {0, 0, 0}};
  }
}

namespace {
// A missing button or marker leaves that button where it is. Markers keep to the screen
// edge they belong to; a button moved onto one anchors to that edge too, so it lands where
// the marker is drawn on any window shape.
void moveOnto(Scene& s, const char* what, const char* marker, Vec3 offset) {
  Object* o = s.find(what);
  Object* m = s.find(marker);
  if (!o || !m) return;
  UiRect* to = o->get<UiRect>();
  const UiRect* from = m->get<UiRect>();
  if (to && from) {
    to->anchorMin = from->anchorMin;
    to->anchorMax = from->anchorMax;
  }
  o->setPosition(m->position() + offset);
}
}  // namespace

void buttonlayout::start() {
  // A value from an older or damaged save falls back to the first layout.
  layoutis = ctx().store().getInt("layout");
  if (layoutis < 0 || layoutis > 3) layoutis = 0;
  changebuttons();
}

void buttonlayout::changebuttons() {
  const ButtonPlaces p = buttonPlaces(layoutis);
  moveOnto(scene(), "Accel", p.accel, {0, 0, 0});
  moveOnto(scene(), "Brake", p.brake, {0, 0, 0});
  moveOnto(scene(), "stuntplace3a", p.tricks, p.tricksOffset);
  if (Object* o = scene().find("layouttext"))
    if (Text* t = o->get<Text>()) t->text = "Button\nlayout:" + std::to_string(layoutis + 1);
}

void buttonlayout::nextlayout() {
  layoutis = layoutis >= 3 ? 0 : layoutis + 1;
  ctx().store().setInt("layout", layoutis);
  changebuttons();
}

void buttonlayout::reflect(TypeBuilder<buttonlayout>& t) {
  t.field("layoutis", &buttonlayout::layoutis)
      .op("changebuttons", &buttonlayout::changebuttons)
      .op("nextlayout", &buttonlayout::nextlayout);
}

}  // namespace tg
