/*
 * Adds a constant rotation on each frame or physics step.
 */
#include "game/courses/spinners.h"

#include "engine/content/registry.h"

namespace tg {

// Mode 0 gives {0, 0, -1}, 11 gives {15, 0, 0} and 22 gives {0, 0.02, 0}, to which fixedUpdate
// adds its own turn.
Vec3 pyorii::perFrame(int suunta) {
  return {suunta == 11 ? 15.0f : 0.0f, suunta != 0 && suunta != 11 ? kDegreesPerFrame : 0.0f,
          suunta == 0 ? -1.0f : 0.0f};
}

void pyorii::update() { object().rotate(perFrame(suunta)); }

void pyorii::fixedUpdate() {
  if (suunta == 22) object().rotate({0, 1, 0});
}

void pyorii::reflect(TypeBuilder<pyorii>& t) { t.field("suunta", &pyorii::suunta); }

void pyoriirengas::update() { object().rotate({10, 0, 10}); }

}  // namespace tg
