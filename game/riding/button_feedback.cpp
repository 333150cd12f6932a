/*
 * Tints a HUD button while it is pressed, and passes gear button presses on to the bike.
 * clicknow() and clicknow2() are the press and release halves, and the release relies on the
 * colour that start() took from the image.
 */
#include "game/riding/button_feedback.h"

#include "engine/content/registry.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"

namespace tg {

void nappivari::start() {
  // Taken before any press; a capture made during one would save the grey, and the button would
  // stay grey after release.
  if (Image* im = object().get<Image>()) mycolor = im->color;
}

void nappivari::colourChild(Color c) {
  if (childtoo != 1 || object().childCount() == 0) return;
  if (Image* im = object().child(0)->get<Image>()) im->color = c;
}

void nappivari::clicknow() {
  if (Image* im = object().get<Image>()) im->color = kPressed;
  pressed = 1;
  colourChild(kPressed);
}

void nappivari::clicknow2() {
  if (Image* im = object().get<Image>()) im->color = mycolor;
  pressed = 0;
  colourChild(kChildReleased);
}

void nappivari::reflect(TypeBuilder<nappivari>& t) {
  t.field("childtoo", &nappivari::childtoo)
      .field("pressed", &nappivari::pressed)
      .field("mycolor", &nappivari::mycolor)
      .op("clicknow", &nappivari::clicknow)
      .op("clicknow2", &nappivari::clicknow2);
}

void gearchange::changegear() {
  Object* bike = scene().find("mopo");
  // Looked up at each press because the bike is spawned at run time. Without a bike the press does
  // nothing.
  BikeControl* c = bike ? bike->get<BikeControl>() : nullptr;
  if (!c) return;
  if (isup != 0) c->ShiftUp();
  else c->ShiftDown();
}

void gearchange::reflect(TypeBuilder<gearchange>& t) {
  t.field("isup", &gearchange::isup).op("changegear", &gearchange::changegear);
}

}  // namespace tg
