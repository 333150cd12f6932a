/*
 * Fades a box step by step after a touch and destroys it once its opacity falls below 0. A touch
 * sets `koski`, which lets fixedUpdate run the fade; on a parent box it also calls scatter, which
 * draws the random numbers and places what scatterPlan and sceneryFor choose. `isparent` links the
 * two: it allows one scatter and afterwards feeds into the fade step.
 */
#include "game/courses/fading_boxes.h"

#include <string>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/render/render_components.h"
#include "game/courses/course_rules.h"
#include "game/courses/fade_look.h"

namespace tg {

void boxkatoaa::start() {
  // A loose box leaves the piece it was laid out in, so removing it touches nothing else.
  if (isparent != 1 && object().parent()) object().setParent(nullptr, true);
}

void boxkatoaa::fixedUpdate() {
  if (koski != 1) return;
  // From opacity 1 a step of 0.01 lasts about 100 steps; a step of 0 leaves the box standing.
  timeria -= boxFadeStep(ishard, level, isparent);
  showOpacity();
  if (timeria < 0) vanish();
}

void boxkatoaa::showOpacity() {
  if (MeshRenderer* r = object().get<MeshRenderer>()) fadeLook(*r, ownMaterials_, timeria);
}

void boxkatoaa::vanish() {
  koski = 0;
  if (!savu.empty()) ctx().resources().instantiate(scene(), savu.path, {object().position(), Quat{}, nullptr, false});
  scene().destroy(&object());
}

void boxkatoaa::touch(int kind) {
  koski = 1;
  if (isparent != 1) return;
  // Changed before scatter, so later touches return above and nothing is scattered twice. The
  // value 2 also selects the slower 0.005 in boxFadeStep for rocks and grass from level 2 up.
  isparent = kind == 3 ? 2 : 0;
  scatter(kind);
}

Object* boxkatoaa::spot(int n) const {
  const Ref<Object>* set[] = {&boostpaikka1, &boostpaikka2, &boostpaikka3, &boostpaikka4};
  if (n < 1 || n > 4) return nullptr;
  if (Object* o = set[n - 1]->get()) return o;
  // Unset, a spot is the box's own child of that name, so a box placed anywhere needs no paths.
  return object().findChild("boostpaikka" + std::to_string(n));
}

void boxkatoaa::scatter(int kind) {
  Random& rng = ctx().random;
  const int s = rng.range(0, 3);
  // The upper end is left out, so these draws are 0..19.
  const int a = rng.range(0, 20), b = rng.range(0, 20), c = rng.range(0, 20);
  Resources& res = ctx().resources();
  Object* canvas = scene().find("Canvas");
  Spawn atCanvas;
  if (canvas) atCanvas = {canvas->position(), canvas->rotation(), nullptr, false};
  for (const ScatteredPickup& p : scatterPlan(kind, a, b, c)) {
    Object* at = spot(p.spot);
    if (!at) continue;
    Object* pickup = res.instantiate(scene(), p.templ, atCanvas);
    // The rotation is reset and the offset is added in world axes, so a turned box does not turn
    // its row of coins.
    pickup->setPositionAndRotation(at->position() + p.offset, Quat{});
  }
  const SceneryDrop drop = sceneryFor(ishard, kind, s);
  if (Object* on = object().child(static_cast<size_t>(drop.child))) {
    Object* piece = res.instantiate(scene(), drop.templ);
    piece->setPosition(on->position());
    piece->setLocalEulerAngles(drop.euler);
  }
}

void boxkatoaa::reflect(TypeBuilder<boxkatoaa>& t) {
  t.field("koski", &boxkatoaa::koski)
      .field("level", &boxkatoaa::level)
      .field("timeria", &boxkatoaa::timeria)
      .field("isparent", &boxkatoaa::isparent)
      .field("ishard", &boxkatoaa::ishard)
      .field("boostpaikka1", &boxkatoaa::boostpaikka1)
      .field("boostpaikka2", &boxkatoaa::boostpaikka2)
      .field("boostpaikka3", &boxkatoaa::boostpaikka3)
      .field("boostpaikka4", &boxkatoaa::boostpaikka4)
      .field("savu", &boxkatoaa::savu)
      .op("koskee", &boxkatoaa::koskee)
      .op("koskee2", &boxkatoaa::koskee2)
      .op("koskee3", &boxkatoaa::koskee3);
}

}  // namespace tg
