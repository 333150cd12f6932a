/*
 * Counts physics steps in each component and destroys the owning object once the count passes its
 * limit.
 */
#include "game/courses/removers.h"

#include "engine/content/registry.h"
#include "engine/core/scene.h"

namespace tg {

void poistaja::fixedUpdate() {
  mytime_ += 1;
  if (mytime_ > (onkoalaeste == 1 ? 20000 : 200)) scene().destroy(&object());
}

void poistaja::reflect(TypeBuilder<poistaja>& t) { t.field("onkoalaeste", &poistaja::onkoalaeste); }

void poistajauusi::fixedUpdate() {
  timeria += 1;
  // The count is a reflected field, so it can start part-way: from 300 the object goes on the
  // 101st step.
  if (timeria > 400) scene().destroy(&object());
}

void poistajauusi::reflect(TypeBuilder<poistajauusi>& t) { t.field("timeria", &poistajauusi::timeria); }

void challengecube::fixedUpdate() {
  // Clearing destroynow again pauses the count and does not reset it.
  if (destroynow != 1) return;
  mytimer += 1;
  if (mytimer > 4500) scene().destroy(&object());
}

void challengecube::reflect(TypeBuilder<challengecube>& t) {
  t.field("destroynow", &challengecube::destroynow).field("mytimer", &challengecube::mytimer);
}

}  // namespace tg
