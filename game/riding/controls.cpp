/*
 * Carries the HUD's riding controls to the bike and keeps a camera beside it. BikeCamera looks the
 * bike up by name in findparts(), one second after start(); update() then shows the speed and
 * moves the camera each frame. The control methods write into the BikeControl's drive values or
 * call it directly, and a control that finds no bike leaves everything as it was or starts the
 * search again. gyro stands apart and only keeps the latest tilt reading.
 */
#include "game/riding/controls.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/store/save_store.h"
#include "game/riding/bike_control.h"

namespace tg {

void gyro::start() {
  if (Input* in = ctx().input) in->setGyroEnabled(true);
}

void gyro::update() {
  // The value comes from the acceleration reading, not from a rotation rate. Without an input
  // device the last value stays.
  if (const Input* in = ctx().input) gyropower = -in->acceleration().x;
}

void gyro::reflect(TypeBuilder<gyro>& t) { t.field("gyropower", &gyro::gyropower); }

void BikeCamera::start() {
  startRoutine(findparts());
  maa = ctx().store().getInt("maa");
}

Routine BikeCamera::findparts() {
  // Leaves time for the spawner to create the bike. There is a single search per run, unlike the
  // polling in camSwitcher, so a bike that comes later is missed until a trick button starts this
  // routine again.
  co_await wait(1.0);
  target = refTo(scene().find("mopo"));
  BikerMan = refTo(scene().find("Player"));
  bikeScript = target ? refTo(target->get<BikeControl>()) : Ref<BikeControl>{};
  // Set whether or not the bike was found, so it says that the search has run, not that target is
  // valid.
  ready = 1;
  co_await wait(0.1);
}

void BikeCamera::update() {
  Object* bike = target.get();
  if (!bike) return;
  bikeScript = refTo(bike->get<BikeControl>());
  // Counts down the pause that RestBike() sets. It comes after the test for a bike, so the pause
  // stands still while there is none.
  restTime = moveTowards(restTime, 0, ctx().time.deltaTime);
  BikeControl* c = bikeScript.get();
  // The cast drops the fraction: 57.9 shows as 57.
  if (Text* t = BikeUI.speedText.get(); t && c) t->text = std::to_string(static_cast<int>(c->drive.speed));
  // After a crash the camera stays where it is and only turns towards the rider; the return skips
  // the positioning below.
  if (c && c->drive.crash) {
    if (Object* rider = BikerMan.get()) object().lookAt(rider->position());
    if (Object* helmet = scene().find("helmet"))
      if (auto* r = helmet->get<MeshRenderer>()) r->setEnabled(true);
    return;
  }
  // The camera keeps its scene orientation and rides beside the bike.
  Vec3 p = bike->position();
  // Only world 1000 uses all three offsets. Elsewhere xarvo still sets the sideways distance, but
  // the height and the distance behind are fixed, so changing yarvo or zarvo has no effect there.
  if (maa == 1000)
    object().setPosition({p.x - xarvo, p.y + yarvo, p.z - zarvo});
  else
    object().setPosition({p.x - xarvo, p.y + 1.7f, p.z - 2.7f});
}

// Falls back to a search by name, so the pedals work before findparts() has run. The bike found
// this way is not stored, and the result can be null.
BikeControl* BikeCamera::controller() const {
  if (BikeControl* c = bikeScript.get()) return c;
  Object* bike = scene().find("mopo");
  return bike ? bike->get<BikeControl>() : nullptr;
}

void BikeCamera::BikeAccelForward(float amount) {
  if (BikeControl* c = controller()) c->drive.accelFwd = amount;
}

void BikeCamera::BikeAccelBack(float amount) {
  if (BikeControl* c = controller()) c->drive.accelBack = amount;
}

void BikeCamera::BikeHandBrake(bool HBrakeing) {
  if (BikeControl* c = controller()) c->drive.handBrake = HBrakeing;
}

void BikeCamera::BikeShift(bool Shifting) {
  if (BikeControl* c = controller()) c->drive.shift = Shifting;
}

void BikeCamera::BikeShift2(bool Shifting2) {
  if (BikeControl* c = controller()) c->drive.shift2 = Shifting2;
}

void BikeCamera::BikeStuntnew(const std::string& numbers) {
  // Goes by the stored reference alone. When that is empty the trick is dropped and the search
  // restarted, so a press a second or so later can work.
  if (BikeControl* c = bikeScript.get()) c->createstuntnew(numbers);
  else startRoutine(findparts());
}

void BikeCamera::BikeStunt() {
  if (BikeControl* c = bikeScript.get()) c->createstunt();
  else startRoutine(findparts());
}

void BikeCamera::gearupp() {
  if (BikeControl* c = controller()) c->ShiftUp();
}

void BikeCamera::geardownn() {
  if (BikeControl* c = controller()) c->ShiftDown();
}

void BikeCamera::checkpauke() {
  if (camshaftmaara != 5) return;
  if (BikeControl* c = controller()) c->paukkuu();
}

// Frees a stuck bike: a shove upwards and upright on its heading, at most once per 2 s. A bike
// whose ride ended in a fall stays where it lies.
void BikeCamera::RestBike() {
  // moveTowards() stops exactly at its target, so restTime does reach 0 and an exact comparison
  // works.
  if (restTime != 0) return;
  BikeControl* c = controller();
  if (c && c->rideEnded()) return;
  Rigidbody* body = c ? c->body() : nullptr;
  if (!body) return;
  body->addForce({0, 500000, 0});
  body->moveRotation(Quat::euler(0, c->object().eulerAngles().y, 0));
  // Set only after the shove, so a call refused for want of a bike or after the ride's end does
  // not start the pause.
  restTime = 2;
}

void BikeCamera::reflect(TypeBuilder<BikeCamera>& t) {
  t.field("target", &BikeCamera::target)
      .field("BikerMan", &BikeCamera::BikerMan)
      .field("BikeUI", &BikeCamera::BikeUI)
      .field("xarvo", &BikeCamera::xarvo)
      .field("yarvo", &BikeCamera::yarvo)
      .field("zarvo", &BikeCamera::zarvo)
      .field("restTime", &BikeCamera::restTime)
      .field("camshaftmaara", &BikeCamera::camshaftmaara)
      .field("maa", &BikeCamera::maa)
      .field("ready", &BikeCamera::ready)
      .op("BikeAccelForward", &BikeCamera::BikeAccelForward)
      .op("BikeAccelBack", &BikeCamera::BikeAccelBack)
      .op("BikeHandBrake", &BikeCamera::BikeHandBrake)
      .op("BikeShift", &BikeCamera::BikeShift)
      .op("BikeShift2", &BikeCamera::BikeShift2)
      .op("BikeStuntnew", &BikeCamera::BikeStuntnew)
      .op("BikeStunt", &BikeCamera::BikeStunt)
      .op("BikeStunt2", &BikeCamera::BikeStunt2)
      .op("gearupp", &BikeCamera::gearupp)
      .op("geardownn", &BikeCamera::geardownn)
      .op("checkpauke", &BikeCamera::checkpauke)
      .op("RestBike", &BikeCamera::RestBike)
      .op("findparts", &BikeCamera::findparts);
}

void BikeUIRecord::reflect(RecordBuilder<BikeUIRecord>& b) {
  b.field("speedText", &BikeUIRecord::speedText);
}

}  // namespace tg
