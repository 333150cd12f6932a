/*
 * Trails the bicycle, or "rigid_bike" when there is no "mopo", and aims slightly above it.
 */
#include "game/bicycle/pyorakamera.h"

#include <algorithm>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"

namespace tg {

void pyorakamera::lateUpdate() {
  Object* bike = scene().find("mopo");
  if (!bike) bike = scene().find("rigid_bike");
  if (!bike) return;
  const Vec3 target = bike->position();
  const Vec3 want = target + offset;
  // The first placement jumps straight there. Later, 6 at 0.02 s closes 0.12 of the gap; the cap
  // prevents overshoot on long frames.
  const float t = placed_ ? std::min(1.0f, follow * ctx().time.deltaTime) : 1.0f;
  placed_ = true;
  const Vec3 now = object().position();
  object().setPosition(now + (want - now) * t);
  object().lookAt(target + Vec3{0, 0.6f, 0});
}

void pyorakamera::reflect(TypeBuilder<pyorakamera>& t) {
  t.field("offset", &pyorakamera::offset).field("follow", &pyorakamera::follow);
}

}  // namespace tg
