/*
 * Moves the traffic of the riding worlds and picks the variants of its dressing. Both self-driving
 * cars act only while ready is 1: findparts waits, looks up the rider and sets it, and a blocking
 * collision clears it and starts the wait again. One is pushed through its rigidbody, the other
 * slides by a fixed step, and both remove themselves according to the rider's z. The spawner
 * instead creates city cars on request and hands them their route settings.
 */
#include "game/road/traffic.h"

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/save_store.h"
#include "game/road/navmesh.h"

namespace tg {

void endlesscar2::start() {
  mybody = refTo(object().get<Rigidbody>());
  mopo1 = ctx().store().getInt("mopo");
  // A motorbike gets 250; a car gets 60 when the stored bike is below 10, else 120.
  maxspeed = capFor(isbike, mopo1);
  startRoutine(findparts());
  // Leaves the parent but keeps the world pose, so the car no longer moves or disappears with the
  // piece that held it.
  object().setParent(nullptr, true);
  invokeRepeating([this] { Updateposition(); }, 0.2, 1.0);
}

Routine endlesscar2::findparts() {
  co_await wait(0.2);
  mopo = refTo(scene().find("mopo"));
  // Set even when no rider was found; Updateposition notices the empty reference and starts
  // another search.
  ready = 1;
}

void endlesscar2::update() {
  // The cap is compared in these scaled units: a maxspeed of 60 is reached at a velocity of about
  // 22.2.
  if (Rigidbody* b = mybody.get()) speed = b->velocity().length() * 2.7f;
}

void endlesscar2::spin(int child) {
  if (Object* c = object().child(static_cast<size_t>(child))) c->rotate({-15, 0, 0});
}

void endlesscar2::fixedUpdate() {
  if (ready != 1) return;
  // Above the cap the push just stops; nothing brakes the car.
  if (Rigidbody* b = mybody.get(); b && speed < maxspeed) b->addForce(object().forward() * kPush);
  if (isbike == 1) {
    spin(0);
    spin(1);
  } else {
    // In the car model children 1 to 4 turn and child 0 does not; a motorbike turns children 0 and
    // 1.
    for (int c : {4, 1, 2, 3}) spin(c);
  }
}

void endlesscar2::Updateposition() {
  if (ready != 1) return;
  Object* rider = mopo.get();
  if (!rider) {
    ready = 0;
    startRoutine(findparts());
    return;
  }
  // Positive once the rider has passed the car. With the rider at z 480 and the car at 420 it is
  // 60: a car is dropped, a motorbike stays until 300. Below -2000 the car is too far ahead.
  const float behind = rider->position().z - object().position().z;
  if (behind > (isbike == 1 ? 300.0f : 50.0f) || behind < -2000) scene().destroy(&object());
}

void endlesscar2::onCollisionEnter(const Collision& c) {
  Object* other = c.other.get();
  // Contact with the road is constant and must not stop the car.
  if (!other || c.otherTag == "Street") return;
  // Only something further along z, or the rider, interrupts the drive; a bump from behind does
  // not.
  if (other->position().z > object().position().z || other->name() == "mopo") {
    ready = 0;
    startRoutine(findparts());
  }
}

void endlesscar2::reflect(TypeBuilder<endlesscar2>& t) {
  t.field("mopo", &endlesscar2::mopo)
      .field("ready", &endlesscar2::ready)
      .field("mopo1", &endlesscar2::mopo1)
      .field("maxspeed", &endlesscar2::maxspeed)
      .field("speed", &endlesscar2::speed)
      .field("isbike", &endlesscar2::isbike)
      .field("mybody", &endlesscar2::mybody)
      .op("Updateposition", &endlesscar2::Updateposition);
}

void challengecar::start() {
  maa = ctx().store().getInt("maa");
  // The lane steps are negative, so adding 0.2 slows the car: lane 0 goes from -0.7 to -0.5 per
  // step in world 8.
  minus = maa == 8 ? 0.2f : 0.0f;
  object().setParent(nullptr, true);
  startRoutine(findparts(0.2));
  invokeRepeating(
      [this] {
        if (Object* rider = mopo.get(); rider && rider->position().z > object().position().z + 10)
          scene().destroy(&object());
      },
      1.0, 1.0);
}

// The delay is 0.2 s at the start and 1 s after a collision.
Routine challengecar::findparts(double after) {
  co_await wait(after);
  mopo = refTo(scene().find("mopo"));
  ready = 1;
}

void challengecar::fixedUpdate() {
  if (ready != 1) return;
  // Moves the transform directly, so the car halts at once when ready is cleared.
  object().translate({stepFor(kaista, minus), 0, 0});
  if (Object* model = object().child(0))
    for (int c : {4, 1, 2, 3})
      if (Object* w = model->child(static_cast<size_t>(c))) w->rotate({-15, 0, 0});
}

void challengecar::onCollisionEnter(const Collision& c) {
  Object* other = c.other.get();
  if (!other || c.otherTag == "Street") return;
  if (other->position().z > object().position().z || other->name() == "mopo") {
    ready = 0;
    startRoutine(findparts(1.0));
  }
}

void challengecar::reflect(TypeBuilder<challengecar>& t) {
  t.field("mopo", &challengecar::mopo)
      .field("ready", &challengecar::ready)
      .field("kaista", &challengecar::kaista)
      .field("minus", &challengecar::minus)
      .field("maa", &challengecar::maa);
}

namespace {

// Switches the first `count` children off, then one of them on when `on`; the draw or -1.
int pickVariant(Component& c, int count, bool on) {
  Object& o = c.object();
  // Children beyond the count are left alone, and a short list narrows the draw: six asked with
  // four present draws from 0 to 3.
  const int n = std::min(count, static_cast<int>(o.childCount()));
  for (int i = 0; i < n; ++i) o.child(static_cast<size_t>(i))->setActive(false);
  if (!on || n == 0) return -1;
  const int pick = c.ctx().random.range(0, n);
  o.child(static_cast<size_t>(pick))->setActive(true);
  return pick;
}

bool dressedLevel(Component& c) {
  const int shadow = c.ctx().store().getInt("shadow");
  return shadow == 1 || shadow == 3;
}

}  // namespace

// At other levels all three stay off and random becomes -1.
void randomautot::checknow() { random = pickVariant(*this, 3, dressedLevel(*this)); }
void randomautot::reflect(TypeBuilder<randomautot>& t) {
  t.field("random", &randomautot::random).op("checknow", &randomautot::checknow);
}

void randomjutut::checknow() { random = pickVariant(*this, 6, dressedLevel(*this)); }
void randomjutut::reflect(TypeBuilder<randomjutut>& t) {
  t.field("random", &randomjutut::random).op("checknow", &randomjutut::checknow);
}

// Passes true, so a variant is chosen whatever the graphics level.
void randommotor::checknow() { random = pickVariant(*this, 3, true); }
void randommotor::reflect(TypeBuilder<randommotor>& t) {
  t.field("random", &randommotor::random).op("checknow", &randommotor::checknow);
}

void enemyspawner::fixedUpdate() {
  if (!cooling) return;
  // The count has to pass 3000, so the spawner is free again on the 3001st step.
  if (++mytimer > kCoolDownSteps) {
    mytimer = 0;
    cooling = false;
  }
}

void enemyspawner::spawnnow() {
  if (cooling) return;
  // A draw of 2 spawns nothing and starts no cool-down, so the next call may try again at once.
  spawnFor(ctx().random.range(0, 3));
}

// Inside this class normalcar names the template field, which is why the component type is written
// tg::normalcar.
void enemyspawner::spawnFor(int a) {
  if (cooling || a == 2) return;
  const TemplateRef& t = a == 1 ? normalcar2 : normalcar;
  Object* place = object().child(0);
  // Leaves before cooling is set, so a missing template or spawn place costs no wait.
  if (t.empty() || !place) return;
  Spawn at;
  at.position = place->position();
  at.rotation = place->rotation();
  Object* car = ctx().resources().instantiate(scene(), t.path, at);
  car->setName("normalcar");
  // Set before the route check, so a car without route driving uses up the cool-down too.
  cooling = true;
  mytimer = 0;
  // The copy itself, not the first car of that name: a city has several.
  auto* route = car->get<tg::normalcar>();
  if (!route) return;  // a car without route driving keeps its own
  route->monesko = moneskonumero;
  // Values of tiet2 other than 1 and 2 leave autoluku as the template has it.
  if (tiet2 == 1) route->autoluku = 2;
  if (tiet2 == 2) route->autoluku = 3;
}

void enemyspawner::reflect(TypeBuilder<enemyspawner>& t) {
  t.field("normalcar", &enemyspawner::normalcar)
      .field("normalcar2", &enemyspawner::normalcar2)
      .field("moneskonumero", &enemyspawner::moneskonumero)
      .field("tiet2", &enemyspawner::tiet2)
      .field("mytimer", &enemyspawner::mytimer)
      .field("cooling", &enemyspawner::cooling)
      .op("spawnnow", &enemyspawner::spawnnow)
      .op("enablenow", &enemyspawner::enablenow);
}

}  // namespace tg
