/*
 * Moves road pieces ahead of the bike and pins a marker in place. Both components look up their
 * object once after a delay, and ready says that the lookup ran, not that it found something.
 */
#include "game/progress/course_pieces.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"

namespace tg {

void tarkastuspiste::start() {
  invoke(
      [this] {
        mopo = refTo(scene().find("mopo"));
        ready = 1;
      },
      0.4);
}

void tarkastuspiste::update() {
  Object* bike = mopo.get();
  Object* parent = object().parent();
  if (ready != 1 || !bike || !parent) return;
  // A piece at x = 1000 waits until the bike is beyond 1200. Moving the parent carries it to 2199,
  // which makes the test false again.
  if (object().position().x < bike->position().x - kBehind) {
    Vec3 p = parent->position();
    parent->setPosition({p.x + kJump, p.y, p.z});
  }
}

void tarkastuspiste::reflect(TypeBuilder<tarkastuspiste>& t) {
  t.field("mopo", &tarkastuspiste::mopo).field("ready", &tarkastuspiste::ready);
}

void tyontopiste::start() {
  invoke(
      [this] {
        mopo = refTo(scene().find("helmet"));
        ready = 1;
      },
      1.0);
}

void tyontopiste::update() {
  object().setPosition({0, 1, 0});
  object().setEulerAngles({0, object().eulerAngles().y, 0});
}

void tyontopiste::reflect(TypeBuilder<tyontopiste>& t) {
  t.field("mopo", &tyontopiste::mopo).field("ready", &tyontopiste::ready);
}

}  // namespace tg
