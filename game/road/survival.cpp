/*
 * Runs the survival ride: a clock, a queue of cars to send, and the cars themselves. fixedUpdate
 * takes cars from the queue at a steady pace, and each car that is wrecked calls hajoo, which
 * queues more, so the traffic feeds itself. Something must start that loop, either a queue above
 * zero or a call from outside. The rider's fall ends the mode through kuolee, after which the
 * clock and the queue stand still.
 */
#include "game/road/survival.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/widgets.h"
#include "game/road/survival_rules.h"
#include "game/road/timed_modes.h"

namespace tg {

namespace {
// The counter must exceed this, so a car leaves on every 51st step while the queue lasts.
constexpr int kStepsBetweenCars = 50;

Object* rider(Scene& s) { return s.find("mopo"); }

std::string recordLine(float record) {
  return record > 0 ? "Record: " + survivalClockText(record) : std::string("No record yet");
}
}  // namespace

void survival::start() {
  Scene& s = scene();
  // Read before the task text is built, since that text quotes the record.
  ennatys = ctx().store().getFloat("survival");
  Object* text = s.find("timetogold");
  laptime = refTo(text ? text->get<Text>() : nullptr);
  // The texts are found among active objects only: the panel comes on first.
  if (Object* panel = s.findIncludingInactive("survivaltaskpanel")) panel->setActive(true);
  setText(s, "survivaltasktitle", "Survival");
  setText(s, "survivaltasktext", "Dodge the cars crossing ahead and chasing behind.  " + recordLine(ennatys));
}

void survival::fixedUpdate() {
  if (over) return;
  // A fixed 0.02 is added per step, so the clock counts seconds at 50 steps a second.
  mytimer += 0.02f;
  if (Text* t = laptime.get()) t->text = survivalClockText(mytimer);
  // The task shows for the first seconds; then the clock, which sits where it did, is alone.
  if (mytimer >= introtime && mytimer - 0.02f < introtime)
    if (Object* panel = scene().find("survivaltaskpanel")) panel->setActive(false);
  // The counter rests while the queue is empty and goes on from where it stopped.
  if (autotjonos > 0) {
    autolaskuri += 1;
    if (autolaskuri > kStepsBetweenCars) {
      autotjonos -= 1;
      autolaskuri = 0;
      teeauto();
    }
  }
}

// The ride ends with the rider's fall; that is when the time counts.
void survival::update() {
  if (!over && riderEnd(scene()) != 0) kuolee();
}

const TemplateRef& survival::templateFor(int n) const {
  switch (n) {
    case 1: return tyhmaauto1;
    case 2: return tyhmaauto2;
    case 3: return tyhmaauto3;
    default: return tyhmaauto4;
  }
}

void survival::teeauto() {
  // Counted before the checks below, and the slot moves on as well, so a missing template or place
  // does not hold up the rotation.
  moneskoauto += 1;
  const SurvivalSlot slot = survivalSlot(randomm);
  randomm = slot.next;
  Scene& s = scene();
  const TemplateRef& t = templateFor(slot.carTemplate);
  Object* place = s.find("enemyplace" + std::to_string(slot.place));
  if (t.empty() || !place) return;
  // The slot's place in the world: the slots ride along beside the rider.
  Object* car = ctx().resources().instantiate(s, t.path, {place->position(), place->rotation(), nullptr, false});
  car->setName("tyhmaauto");
}

// One new car per wreck keeps the number steady; from the 21st car sent a wreck queues two or
// more, and the waves grow.
void survival::hajoo() { autotjonos += carsQueuedByWreck(moneskoauto); }

// Reached from update and as a named operation, so the flag is set first and a second call does
// nothing.
void survival::kuolee() {
  if (over) return;
  over = 1;
  // Compared before ennatys is overwritten. The result text is built afterwards and so shows the
  // new record.
  const bool record = beatsRecord(mytimer, ennatys);
  if (record) {
    ennatys = mytimer;
    ctx().store().setFloat("survival", mytimer);
  }
  showTimedModeResult(scene(), record ? "New survival record!" : "Survival over",
                      "You lasted " + survivalClockText(mytimer) + "\n" + std::to_string(moneskoauto) +
                          " cars sent\n" + recordLine(ennatys));
}

void survival::reflect(TypeBuilder<survival>& t) {
  t.field("mytimer", &survival::mytimer)
      .field("ennatys", &survival::ennatys)
      .field("laptime", &survival::laptime)
      .field("tyhmaauto1", &survival::tyhmaauto1)
      .field("tyhmaauto2", &survival::tyhmaauto2)
      .field("tyhmaauto3", &survival::tyhmaauto3)
      .field("tyhmaauto4", &survival::tyhmaauto4)
      .field("randomm", &survival::randomm)
      .field("autotjonos", &survival::autotjonos)
      .field("autolaskuri", &survival::autolaskuri)
      .field("moneskoauto", &survival::moneskoauto)
      .field("noww", &survival::noww)
      .field("over", &survival::over)
      .field("introtime", &survival::introtime)
      .op("teeauto", &survival::teeauto)
      .op("kuolee", &survival::kuolee)
      .op("hajoo", &survival::hajoo);
}

// ---- the slots' carrier

void followmopo::fixedUpdate() {
  if (Object* bike = rider(scene())) {
    Vec3 p = object().position();
    object().setPosition({bike->position().x + ahead, p.y, p.z});
  }
}

void followmopo::reflect(TypeBuilder<followmopo>& t) { t.field("ahead", &followmopo::ahead); }

// ---- the cars

void tyhmaauto::start() {
  body_ = refTo(object().get<Rigidbody>());
  if (Object* bike = rider(scene())) {
    const float side = object().position().z - bike->position().z;
    // Decided once, at the start. With the rider at z 0, a car at z 10 gets 1, one at -10 gets -1,
    // and one at 1.5 gets 0 and counts as a chaser.
    startSide_ = std::fabs(side) < 2 ? 0.0f : side > 0 ? 1.0f : -1.0f;
  }
}

void tyhmaauto::fixedUpdate() {
  if (wrecked) return;
  Scene& s = scene();
  Object* bike = rider(s);
  if (!bike) return;
  // At the default speed and a step of 0.02 s this is 0.14 m.
  Vec3 p = object().position() + object().forward() * (speed * ctx().time.fixedDeltaTime);
  // Stay on the ground the road gives: hills rise and fall under the crossing.
  if (PhysicsWorld* world = PhysicsWorld::find(s)) {
    RaycastHit hit;
    RaycastOptions opts;
    opts.ignoreTriggers = true;
    opts.ignoreBody = body_.get();
    // The ray starts 6 above the car and reaches 14 below it. The car's own body is ignored, or
    // the ray would hit its roof. With no ride surface below, the height stays as it was.
    if (world->raycast({p.x, p.y + 6, p.z}, {0, -1, 0}, 20, hit, opts) && isRideSurface(hit.tag)) p.y = hit.point.y;
  }
  if (Rigidbody* b = body_.get(); b && b->isKinematic()) b->movePosition(p);
  else object().setPosition(p);
  age_ += ctx().time.fixedDeltaTime;
  // A car in the rider's lane chases from behind and never comes across; it runs out of time.
  const float crossed = (bike->position().z - p.z) * startSide_;
  const bool crossing = startSide_ != 0;
  // For a car from side 1 with the rider at z 0, reaching z -17 gives 17, which is over 16, so it
  // is through. Being left behind is measured along x and also applies only to crossing cars.
  if ((crossing && (crossed > across || bike->position().x - p.x > behind)) || age_ > lifetime) wreck();
}

void tyhmaauto::onCollisionEnter(const Collision& c) {
  // The part that was hit may be a child of the motorbike, so the name is tested on the topmost
  // parent.
  Object* o = c.otherBody.get() ? c.otherBody.get() : c.other.get();
  while (o && o->parent()) o = o->parent();
  if (o && o->name() == "mopo") {
    speed = 0;
    // A rider who has already ended the ride is not made to fall again. The stopped car stays
    // until one of the limits in fixedUpdate removes it.
    if (riderEnd(scene()) == 0) riderFalls(scene());
  }
}

void tyhmaauto::wreck() {
  // Ensures that one car queues replacements only once, even if this is called again before the
  // object is gone.
  if (wrecked) return;
  wrecked = 1;
  if (Object* o = scene().find("survival"))
    if (auto* mode = o->get<survival>()) mode->hajoo();
  scene().destroy(&object());
}

void tyhmaauto::reflect(TypeBuilder<tyhmaauto>& t) {
  t.field("speed", &tyhmaauto::speed)
      .field("across", &tyhmaauto::across)
      .field("behind", &tyhmaauto::behind)
      .field("lifetime", &tyhmaauto::lifetime)
      .field("wrecked", &tyhmaauto::wrecked)
      .op("wreck", &tyhmaauto::wreck);
}

}  // namespace tg
