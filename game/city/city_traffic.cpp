/*
 * Keeps city traffic around the rider and switches scenery by distance. Cars drive along and, once
 * the rider has left them behind, jump ahead along x, so a few cars serve a long road. They look
 * up "mopo" a moment after starting; until it is found they do not jump. Animated cars play or
 * pause by distance, blocks are shown by request and hidden when far, and a trigger fires its
 * actions for the rider alone.
 */
#include "game/city/city_traffic.h"

#include "engine/anim/path_player.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"

namespace tg {

namespace citytraffic {

// Indices with no child are skipped, so models with fewer wheels are fine.
void spinWheels(Object* parent, std::initializer_list<int> which, float degrees, bool aboutZ) {
  if (!parent) return;
  for (int c : which)
    if (Object* w = parent->child(static_cast<size_t>(c))) w->rotate(aboutZ ? Vec3{0, 0, degrees} : Vec3{degrees, 0, 0});
}

// Distance along x per physics step, by bike number: 4 gives -0.3, 5 gives -0.6 and 15 gives -0.8.
float car2Step(int bike) { return bike <= 4 ? -0.3f : bike <= 14 ? -0.6f : -0.8f; }

// For a rider heading up x: rider 130 and car 100 pass the 20 margin, so the car goes to 480. `to`
// is written only when the answer is true.
bool carJumps(float riderX, float carX, float& to) {
  if (riderX <= carX + 20) return false;
  to = riderX + 350;
  return true;
}

// The mirror case, for a rider heading down x: rider 40 and car 100 send the car to -310.
bool car2Jumps(float riderX, float carX, float& to) {
  if (riderX >= carX - 50) return false;
  to = riderX - 350;
  return true;
}

// As carJumps with a wider margin: rider 160 and car 100 send the car to 510.
bool car2bJumps(float riderX, float carX, float& to) {
  if (riderX <= carX + 50) return false;
  to = riderX + 350;
  return true;
}

}  // namespace citytraffic

namespace {

// Height and z stay as they were, so a jump keeps the car in its lane.
void moveToX(Object& o, float x) {
  Vec3 p = o.position();
  p.x = x;
  o.setPosition(p);
}

}  // namespace

// Starts at the object itself and climbs, so a hit on a nested part of the bicycle counts. Null
// gives false.
bool partOfRider(const Object* o) {
  for (; o; o = o->parent())
    if (o->name() == "mopo") return true;
  return false;
}

void car::start() {
  invoke(
      [this] {
        mopo = refTo(scene().find("mopo"));
        ready = 1;
      },
      1.0);
}

void car::update() {
  object().translate(object().right() * (kSpeed * ctx().time.deltaTime), true);
  float to = 0;
  if (Object* rider = mopo.get(); rider && citytraffic::carJumps(rider->position().x, object().position().x, to))
    moveToX(object(), to);
}

void car::reflect(TypeBuilder<car>& t) { t.field("mopo", &car::mopo).field("ready", &car::ready); }

void car2::start() {
  // The saved bike number, which sets the speed in car2Step; the field mopo is the bike object.
  mopo1 = ctx().store().getInt("mopo");
  invoke(
      [this] {
        mopo = refTo(scene().find("mopo"));
        ready = 1;
      },
      1.0);
  // Jumps are tested once a second, apart from the movement in fixedUpdate.
  invokeRepeating([this] { recycle(); }, 1.0, 1.0);
}

void car2::fixedUpdate() {
  object().translate({citytraffic::car2Step(mopo1), 0, 0});
  citytraffic::spinWheels(object().child(0), {4, 1, 2, 3}, -5);
}

void car2::recycle() {
  float to = 0;
  if (Object* rider = mopo.get(); rider && citytraffic::car2Jumps(rider->position().x, object().position().x, to))
    moveToX(object(), to);
}

void car2::reflect(TypeBuilder<car2>& t) {
  t.field("mopo", &car2::mopo).field("ready", &car2::ready).field("mopo1", &car2::mopo1);
}

void car2b::recycle() {
  float to = 0;
  if (Object* rider = mopo.get(); rider && citytraffic::car2bJumps(rider->position().x, object().position().x, to))
    moveToX(object(), to);
}

void car2b::reflect(TypeBuilder<car2b>& t) {
  t.field("mopo", &car2b::mopo).field("ready", &car2b::ready).field("mopo1", &car2b::mopo1);
}

void challengecar2::start() {
  // Leaves its parent so that the parent's later moves or removal do not take the car along.
  object().setParent(nullptr, true);
  startRoutine(findparts());
  invokeRepeating(
      [this] {
        // Removed once the rider is over 10 past it in z: a car at 50 goes when the rider is
        // beyond 60.
        if (Object* rider = mopo.get(); rider && rider->position().z > object().position().z + 10)
          scene().destroy(&object());
      },
      1.0, 1.0);
}

Routine challengecar2::findparts() {
  co_await wait(0.2);
  mopo = refTo(scene().find("mopo"));
  ready = 1;
}

void challengecar2::fixedUpdate() {
  // The car stands until findparts has run; its wheels turn from the first step.
  if (ready == 1) object().translate({kStep, 0, 0});
  citytraffic::spinWheels(object().child(0), {4, 1, 2, 3}, -15);
}

void challengecar2::reflect(TypeBuilder<challengecar2>& t) {
  t.field("mopo", &challengecar2::mopo).field("ready", &challengecar2::ready);
}

void animcar::start() {
  if (!animator) animator = refTo(object().get<PathPlayer>());
  if (PathPlayer* a = animator.get()) a->setNormalizedTime(animationstartposition);
  invoke([this] { mopo = refTo(scene().find("mopo")); }, 0.7);
  // The first check at 2.0 s comes after the 0.7 s lookup, so the rider is normally known by then.
  invokeRepeating([this] { check(); }, 2.0, 3.0);
}

void animcar::check() {
  Object* rider = mopo.get();
  PathPlayer* a = animator.get();
  if (!rider || !a) return;
  distancee = distance(rider->position(), object().position());
  isgoing = playsAt(distancee) ? 1 : 0;
  // play and pause are called only on a change, so a car already running is not started again
  // every 3 s.
  if (isgoing == 1 && !a->isPlaying()) a->play();
  if (isgoing == 0 && a->isPlaying()) a->pause();
}

void animcar::fixedUpdate() {
  if (isgoing == 1) citytraffic::spinWheels(&object(), {4, 1, 2, 3}, -5);
}

void animcar::reflect(TypeBuilder<animcar>& t) {
  t.field("isgoing", &animcar::isgoing)
      .field("distancee", &animcar::distancee)
      .field("mopo", &animcar::mopo)
      .field("animationstartposition", &animcar::animationstartposition)
      .field("animator", &animcar::animator)
      .field("ready2", &animcar::ready2);
}

void cityparent::activenow() {
  if (Object* block = object().child(0)) block->setActive(true);
  // Showing the block may be asked for many times, but a second repeating check must not be added.
  // The first comes after 10 s, then every 5 s.
  if (checking_) return;
  checking_ = true;
  invokeRepeating([this] { check(); }, 10.0, 5.0);
}

void cityparent::check() {
  Object* rider = scene().find("mopo");
  Object* block = object().child(0);
  // This only hides; activenow is what shows the block again.
  if (rider && block && block->activeSelf() && hides(distance(rider->position(), object().position())))
    block->setActive(false);
}

void cityparent::reflect(TypeBuilder<cityparent>& t) {
  t.field("isactivated", &cityparent::isactivated).op("activenow", &cityparent::activenow);
}

void townmaster::start() {
  if (Object* first = object().child(0); first && shows(ctx().store().getInt("maa"))) first->setActive(true);
}

void townmaster::reflect(TypeBuilder<townmaster>&) {}

void citytrigger::onTriggerEnter(const TriggerHit& hit) {
  if (partOfRider(hit.other.get())) fireAll(onEnter, object());
}

void citytrigger::reflect(TypeBuilder<citytrigger>& t) { t.field("onEnter", &citytrigger::onEnter); }

}  // namespace tg
