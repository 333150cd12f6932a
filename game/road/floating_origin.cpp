/*
 * Keeps the rider near the origin by moving the world instead. lateUpdate() checks the rider's
 * distance and calls shiftWorld(), which applies one offset to the root objects and to world
 * positions kept outside them.
 */
#include "game/road/floating_origin.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/scene.h"
#include "engine/render/effects.h"
#include "engine/ui/canvas.h"
#include "game/road/road_destruction.h"
#include "game/road/road_generate.h"

namespace tg {

void floatingorigin::lateUpdate() {
  Object* rider = mopo.get();
  if (!rider) mopo = refTo(rider = scene().find("mopo"));
  if (!rider) return;
  Vec3 p = rider->position();
  // Height is ignored. A rider at (2000.4, 1, 3.7) gives a shift of (-2000, 0, -4) and ends up at
  // (0.4, 1, -0.3).
  if (std::hypot(p.x, p.z) <= shiftBeyond) return;
  // Whole metres, so tiles and lane markers keep their exact relative places.
  shiftWorld({-std::round(p.x), 0, -std::round(p.z)});
}

void floatingorigin::shiftWorld(Vec3 d) {
  Scene& s = scene();
  for (Object* root : s.roots()) {
    if (root->destroyPending() || root->get<Canvas>()) continue;  // screen canvases stay put
    root->setPosition(root->position() + d);
  }
  for (ParticleEmitter* e : s.findComponents<ParticleEmitter>(true)) e->shiftOrigin(d);
  for (TrailRenderer* t : s.findComponents<TrailRenderer>(true)) t->shiftOrigin(d);
  // Left unshifted, these remembered points would lie about 2 km off the moved world at the
  // default shiftBeyond.
  for (distanceCounter* c : s.findComponents<distanceCounter>(true)) c->previousPosition += d;
  for (roadGenerate* g : s.findComponents<roadGenerate>(true)) g->lastRoadTilePosition += d;
  ++shifts;
}

void floatingorigin::reflect(TypeBuilder<floatingorigin>& t) {
  t.field("shiftBeyond", &floatingorigin::shiftBeyond).field("mopo", &floatingorigin::mopo).field("shifts", &floatingorigin::shifts);
}

}  // namespace tg
