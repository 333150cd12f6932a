/*
 * Turns the crank and sways the rider in physics steps from the hub's input and the bicycle's
 * speed, and plays stunts as timed routines that push a rigid body. start links the hub and
 * bicycle in one of three ways, and fixedUpdate and update do nothing until it has set ready. A
 * stunt fetches the body anew for each push, because it may go away during a wait; the clip and
 * the timing carry on without it. Two small components for stunt buttons and notices follow at the
 * end.
 */
#include "game/bicycle/pedal_controls.h"

#include <cmath>

#include "engine/anim/rider_clip_player.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/store/save_store.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/control_hub.h"
#include "game/riding/cam_switcher.h"

namespace tg {

namespace {
// Index of the unnamed scene where the bicycle comes from the camera switcher and is not searched
// for by name.
constexpr int kMultiRiderScene = 6;
}

void pedalControls::start() {
  const SceneId& id = scene().id();
  // A scene with a name is not matched here, even at index 0. The return must follow at once,
  // since the component has just given itself up for removal.
  if (id.name.empty() && id.index == 0) {
    scene().destroy(this);
    return;
  }
  // Set ahead of the three ways of linking below, as two of them return early.
  ready = 1;
  // A race rival's crank turns with that rival's own hub and speed.
  if (controlHub* own = object().getInParent<controlHub>()) {
    // A hub among the parents wins over the scene's shared one, which would turn a rival's crank
    // with the player's input. This path leaves linkToRider_ empty, so the rival's stunts play no
    // clip.
    hub_ = refTo(own);
    linkToBike_ = refTo(object().getInParent<bicycle_code>());
    ismultiplayer = 1;
    return;
  }
  if (Object* g = scene().find("gameScenario")) hub_ = refTo(g->get<controlHub>());
  if (id.name.empty() && id.index == kMultiRiderScene) {
    ismultiplayer = 1;
    followCameraTarget();
    return;
  }
  if (Object* bike = scene().find("mopo")) linkToBike_ = refTo(bike->get<bicycle_code>());
  // Falls back to the bicycle this crank is built into when none is named "mopo" yet.
  if (!linkToBike_)
    if (bicycle_code* own = object().getInParent<bicycle_code>()) linkToBike_ = refTo(own);
  if (Object* rider = scene().find("char_anim")) linkToRider_ = refTo(rider->get<RiderClipPlayer>());
}

// The camera switcher finds its bike a moment after the scene starts, so this is asked again
// until it has one.
void pedalControls::followCameraTarget() {
  if (Object* cam = scene().find("camSwitcher"))
    if (auto* sw = cam->get<camSwitcher>())
      if (Object* target = sw->cameraTarget.get()) linkToBike_ = refTo(target->get<bicycle_code>());
}

Rigidbody* pedalControls::bike() const {
  Object* o = stuntBike.get();
  return o ? o->get<Rigidbody>() : nullptr;
}

// The crank turns about its own x axis, so this direction stays put on the bicycle at any crank
// angle and can serve as the axis for pitching it.
Vec3 pedalControls::crankRight() const { return object().right(); }

void pedalControls::turnCranks(float degrees) {
  object().setLocalRotation(object().localRotation() * Quat::euler(degrees, 0, 0));
  if (Object* r = pedalRight.get()) r->setLocalRotation(r->localRotation() * Quat::euler(degrees, 0, 0));
  if (Object* l = pedalLeft.get()) l->setLocalRotation(l->localRotation() * Quat::euler(-degrees, 0, 0));
}

void pedalControls::fixedUpdate() {
  if (ready != 1) return;
  if (ismultiplayer == 1 && !linkToBike_) followCameraTarget();
  const bicycle_code* b = linkToBike_.get();
  // Without a bicycle or hub the inputs read as 0, and the step still runs.
  const float s = b ? b->drive.bikeSpeed : 0;
  const controlHub* hub = hub_.get();
  const float V = hub ? hub->Vertical : 0;
  const float H = hub ? hub->Horizontal : 0;
  const float turn = crankStep(energy, V, s);
  if (turn != 0) turnCranks(turn);
  Object* com = CoM.get();
  Object* man = veloMan.get();
  if (V > 0 && com) {
    Vec3 c = com->localPosition();
    if (man && std::fabs(c.x) < 0.1f) {
      Vec3 e = man->localEulerAngles();
      // Leans the rider by the marker's x from the step before, at 200 degrees a unit. The 0.1
      // limit above keeps the lean under 20 degrees if the marker has been put far out.
      man->setLocalEulerAngles({e.x, e.y, c.x * 200});
    }
    // This x is a quaternion part, not an angle. Its size runs 0..1, so the marker moves between
    // -0.02 and 0.02, which leans the rider by -4 to 4 degrees: 0.5 gives 0, and 1 gives 0.02.
    c.x = V > 1 ? std::fabs(object().localRotation().x) / 25 - 0.02f : 0;
    com->setLocalPosition(c);
  }
  if (man) {
    Vec3 p = man->localPosition();
    // Steering shifts the body sideways whether or not the rider pedals: H of 1 moves it 0.1.
    man->setLocalPosition({H / 10, p.y, p.z});
  }
}

void pedalControls::update() {
  if (ready != 1 || !ctx().input) return;
  const Input& in = *ctx().input;
  // Space charges the jump on the bicycle's controls; the stunts keep their letters.
  if (in.keyPressed("n")) startRoutine(StuntBackFlip360());
  if (in.keyPressed("m")) startRoutine(StuntTurnLeft180());
  if (in.keyPressed("b")) startRoutine(StuntBunnyShiftRight());
  if (in.keyPressed("d")) startRoutine(StuntHoldForOneSecond());
  if (in.keyPressed("c")) StuntManual();
}

// Without a linked rider the clip is skipped and the stunt's pushes still happen.
void pedalControls::animate(const char* clip) {
  if (RiderClipPlayer* p = linkToRider_.get()) p->play(clip);
}

// Lifts first, pitches one way at 0.1 s, then pitches back harder at 0.3 s.
Routine pedalControls::StuntBunnyHope() {
  animate("bannyhope");
  if (Rigidbody* rb = bike()) rb->addForce(Vec3::up() * 60000.0f);
  co_await wait(0.1);
  if (Rigidbody* rb = bike()) rb->addTorque(crankRight() * -14000.0f);
  co_await wait(0.2);
  if (Rigidbody* rb = bike()) rb->addTorque(crankRight() * 20000.0f);
}

// Eleven pushes from 0 to 1.0 s, with no wait after the last, then 0.7 s before the flip ends:
// about 1.7 s in all. The record counts flips run to the end, with no test of the landing.
Routine pedalControls::StuntBackFlip360() {
  animate("backflip360");
  flipStarts(flags);
  // Zeroes the marker's height alone. fixedUpdate rewrites just x, so the height stays 0 while it
  // sways.
  if (Object* c = CoM.get()) c->setLocalPosition({c->localPosition().x, 0, c->localPosition().z});
  for (int i = 0; i < 11; ++i) {
    if (Rigidbody* rb = bike()) rb->addTorque(crankRight() * -2500000.0f);
    if (i < 10) co_await wait(0.1);
  }
  co_await wait(0.7);
  flipEnds(flags);
  ctx().store().setInt("fliprecord", ctx().store().getInt("fliprecord") + 1);
}

// Six pushes about the bicycle's own up axis from 0 to 0.5 s, then 0.7 s before the flags end:
// about 1.2 s. It leaves the flip record as it is.
Routine pedalControls::StuntTurnLeft180() {
  animate("rightflip180");
  flipStarts(flags);
  if (Object* c = CoM.get()) c->setLocalPosition({c->localPosition().x, 0, c->localPosition().z});
  for (int i = 0; i < 6; ++i) {
    if (Rigidbody* rb = bike()) rb->addRelativeTorque(Vec3::up() * 10000.0f);
    if (i < 5) co_await wait(0.1);
  }
  co_await wait(0.7);
  flipEnds(flags);
}

// Lift, pitch, turn, sideways push, then a stronger turn back, at 0, 0.1, 0.2, 0.3 and 0.5 s.
Routine pedalControls::StuntBunnyShiftRight() {
  animate("bannyhope");
  if (Rigidbody* rb = bike()) rb->addForce(Vec3::up() * 45000.0f);
  co_await wait(0.1);
  if (Rigidbody* rb = bike()) rb->addRelativeTorque(Vec3::right() * -4000.0f);
  co_await wait(0.1);
  if (Rigidbody* rb = bike()) rb->addRelativeTorque(Vec3::up() * 1000.0f);
  co_await wait(0.1);
  if (Rigidbody* rb = bike()) rb->addRelativeForce(Vec3::right() * 24000.0f);
  co_await wait(0.2);
  if (Rigidbody* rb = bike()) rb->addRelativeTorque(Vec3::up() * -3000.0f);
}

// The hold lasts 0.5 s.
Routine pedalControls::StuntHoldForOneSecond() {
  holdStarts(flags);
  co_await wait(0.5);
  holdEnds(flags);
}

void pedalControls::StuntManual() { animate("manual"); }

void pedalControls::startbunny1() { startRoutine(StuntBunnyHope()); }

void pedalControls::stuntnumero(int n) {
  // Buttons pass these numbers, so reordering them changes what a button does. Other numbers start
  // nothing.
  switch (n) {
    case 0: startRoutine(StuntBackFlip360()); break;
    case 1: startRoutine(StuntTurnLeft180()); break;
    case 2: startRoutine(StuntBunnyHope()); break;
    case 3: startRoutine(StuntBunnyShiftRight()); break;
    default: break;
  }
}

void pedalControls::reflect(TypeBuilder<pedalControls>& t) {
  t.field("pedalLeft", &pedalControls::pedalLeft)
      .field("pedalRight", &pedalControls::pedalRight)
      .field("CoM", &pedalControls::CoM)
      .field("veloMan", &pedalControls::veloMan)
      .field("stuntBike", &pedalControls::stuntBike)
      .field("ready", &pedalControls::ready)
      .field("ismultiplayer", &pedalControls::ismultiplayer)
      .field("energy", &pedalControls::energy)
      .field("flags", &pedalControls::flags)
      .op("StuntBunnyHope", &pedalControls::StuntBunnyHope)
      .op("StuntBackFlip360", &pedalControls::StuntBackFlip360)
      .op("StuntTurnLeft180", &pedalControls::StuntTurnLeft180)
      .op("StuntBunnyShiftRight", &pedalControls::StuntBunnyShiftRight)
      .op("StuntHoldForOneSecond", &pedalControls::StuntHoldForOneSecond)
      .op("StuntManual", &pedalControls::StuntManual)
      .op("startbunny1", &pedalControls::startbunny1)
      .op("stuntnumero", &pedalControls::stuntnumero);
}

void stuntbuttonnew::clickmenow() {
  if (Image* img = object().get<Image>()) img->color = {0.5f, 0.5f, 0.5f, 1};
}

void stuntbuttonnew::reflect(TypeBuilder<stuntbuttonnew>& t) { t.op("clickmenow", &stuntbuttonnew::clickmenow); }

// Stops scaled time until closemeee sets it back to 1; removing the notice by another route would
// leave the game stopped.
void stuntbuttonnewclosee::start() { ctx().time.timeScale = 0; }

void stuntbuttonnewclosee::closemeee() {
  // Done before the destroy, which takes this component's own object.
  ctx().time.timeScale = 1;
  scene().destroy(&object());
}

void stuntbuttonnewclosee::reflect(TypeBuilder<stuntbuttonnewclosee>& t) {
  t.op("closemeee", &stuntbuttonnewclosee::closemeee);
}

}  // namespace tg
