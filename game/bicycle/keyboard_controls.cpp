/*
 * Turns button presses into the hub's input values and the bicycle's drive flags. The button
 * methods mostly record what is held; update then turns the pedal speed into Vertical each frame,
 * while fixedUpdate ramps Horizontal, holds the brake and grows the jump charge in physics steps.
 * The hub is looked up once, in start, and without it the steering, brake and pedal level are
 * skipped. The bicycle is searched for again on demand through bike().
 */
#include "game/bicycle/keyboard_controls.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/control_hub.h"
#include "game/riding/pedal_indicator.h"

namespace tg {

void keyboardControls::start() {
  if (Object* g = scene().find("gameScenario")) hub_ = refTo(g->get<controlHub>());
  pyora = refTo(scene().find("mopo"));
  kaasupoljin = refTo(scene().find("Stick"));
}

bicycle_code* keyboardControls::bike() const {
  if (Object* p = pyora.get()) return p->get<bicycle_code>();
  // The bicycle may be spawned after the controls start.
  Object* p = object().scene().find("mopo");
  // Not stored in pyora, so a bicycle that was absent at start is searched for on each call.
  return p ? p->get<bicycle_code>() : nullptr;
}

void keyboardControls::update() {
  Object* stick = kaasupoljin.get();
  if (stick && polkunopeus > 0) turnStick(*stick);
  controlHub* hub = hub_.get();
  if (!hub) return;
  const pedalgas* g = stick ? stick->get<pedalgas>() : nullptr;
  // With no pedalgas to measure the turning, the held button's own speed sets the level.
  hub->Vertical = pedalLevel(g ? g->speed : polkunopeus);
}

// A held pedal button turns the Stick round a wide circle at its speed, as a finger would, so
// the Stick measures the pedalling (and its sounds stop when it stands).
void keyboardControls::turnStick(Object& stick) {
  constexpr float kRadius = 2000;
  // The centre is taken once, at the first turn; taking it again from the moved Stick would make
  // the circle wander.
  if (!stickHome_) stickHome_ = stick.localPosition();
  // Arc length over radius gives the angle: speed 5 is 50 units a second, so a 0.02 s frame moves
  // 1 unit, or 0.0005 radians.
  stickAngle_ += polkunopeus / 0.1f * ctx().time.deltaTime / kRadius;
  stick.setLocalPosition(*stickHome_ + Vec3{std::cos(stickAngle_) * kRadius, std::sin(stickAngle_) * kRadius, 0});
}

void keyboardControls::fixedUpdate() {
  if (lataahyppya == 1) {
    // The 0..50 charge is doubled to fill a 0..100 range, and set without notifying so that the
    // slider's change handlers stay quiet. It shows the charge from before this step's growth.
    if (Object* s = voimaslider.get())
      if (Slider* sl = s->get<Slider>()) sl->setValueWithoutNotify(hyppyvoimaa * 2);
    hyppyvoimaa = chargeStep(hyppyvoimaa);
  }
  controlHub* hub = hub_.get();
  if (!hub) return;
  hub->Horizontal = steerStep(hub->Horizontal, suunta);
  // Written again on each step while held, so a brake flag cleared elsewhere in between comes back
  // on.
  if (jarruttaa == 2) {
    hub->rearBrakeOn = true;
    hub->reverse = false;
    if (bicycle_code* b = bike()) b->drive.isReverseOn = false;
  }
}

void keyboardControls::nojaataakse() {
  if (bicycle_code* b = bike()) b->drive.keuliinyt = 1;
}

void keyboardControls::einojaa() {
  if (bicycle_code* b = bike()) b->drive.keuliinyt = 0;
}

void keyboardControls::jarruu() {
  // The speed is tested at the press alone: a press at a standstill or while rolling back does
  // nothing, even if the bicycle moves off while the button is held.
  if (bicycle_code* b = bike(); b && b->drive.bikeSpeed > 0) jarruttaa = 2;
}

void keyboardControls::eikaasua() {
  jarruttaa = 0;
  if (controlHub* hub = hub_.get()) {
    hub->rearBrakeOn = false;
    hub->reverse = false;
  }
}

// The two directions share one field, so the later press wins.
void keyboardControls::leftii() { suunta = 1; }
void keyboardControls::rightii() { suunta = 2; }

// Ends the steering: the held direction goes and the wheel centres at once, without a ramp.
void keyboardControls::eikaannyy() {
  suunta = 0;
  if (controlHub* hub = hub_.get()) hub->Horizontal = 0;
}

// Centres the steering but keeps suunta, so a direction still held ramps up again from 0 on the
// next physics step.
void keyboardControls::eikaanny() {
  if (controlHub* hub = hub_.get()) hub->Horizontal = 0;
}

void keyboardControls::valmistautuuhyppyyn() {
  if (Object* d = voimaparent.get())
    if (Object* c = d->child(0)) c->setActive(true);
  lataahyppya = 1;
}

// The push needs the rear wheel on the ground, but the charge is spent either way, so a release in
// the air cannot be saved for landing. The force must be worked out before the charge is zeroed.
void keyboardControls::hyppyvalmis() {
  lataahyppya = 0;
  if (bicycle_code* b = bike())
    if (WheelCollider* rear = b->coll_rearWheel.get(); rear && rear->isGrounded())
      if (Rigidbody* rb = b->body()) rb->addForce(object().up() * jumpForce(hyppyvoimaa));
  hyppyvoimaa = 0;
  if (Object* d = voimaparent.get())
    if (Object* c = d->child(0)) c->setActive(false);
}

void keyboardControls::resettii() {
  ctx().time.timeScale = 1;
  ctx().loadScene(0);
}

void keyboardControls::poljetaan(float pedalSpeed) { polkunopeus = pedalSpeed; }

void keyboardControls::eipoljeta(float pedalSpeed) {
  // With 5 held and then 8 pressed, letting go of 5 leaves 8 running, as the values differ. The
  // exact comparison relies on a button passing the same number at press and release.
  if (polkunopeus == pedalSpeed) polkunopeus = 0;
}

void keyboardControls::reflect(TypeBuilder<keyboardControls>& t) {
  t.field("pyora", &keyboardControls::pyora)
      .field("kaasupoljin", &keyboardControls::kaasupoljin)
      .field("suunta", &keyboardControls::suunta)
      .field("jarruttaa", &keyboardControls::jarruttaa)
      .field("lataahyppya", &keyboardControls::lataahyppya)
      .field("hyppyvoimaa", &keyboardControls::hyppyvoimaa)
      .field("voimaparent", &keyboardControls::voimaparent)
      .field("voimaslider", &keyboardControls::voimaslider)
      .field("polkunopeus", &keyboardControls::polkunopeus)
      .op("nojaataakse", &keyboardControls::nojaataakse)
      .op("einojaa", &keyboardControls::einojaa)
      .op("jarruu", &keyboardControls::jarruu)
      .op("eikaasua", &keyboardControls::eikaasua)
      .op("leftii", &keyboardControls::leftii)
      .op("rightii", &keyboardControls::rightii)
      .op("eikaannyy", &keyboardControls::eikaannyy)
      .op("eikaanny", &keyboardControls::eikaanny)
      .op("valmistautuuhyppyyn", &keyboardControls::valmistautuuhyppyyn)
      .op("hyppyvalmis", &keyboardControls::hyppyvalmis)
      .op("resettii", &keyboardControls::resettii)
      .op("kaasua", &keyboardControls::kaasua)
      .op("nojaaeteen", &keyboardControls::nojaaeteen)
      .op("valmistautuu2", &keyboardControls::valmistautuu2)
      .op("poljetaan", &keyboardControls::poljetaan)
      .op("eipoljeta", &keyboardControls::eipoljeta);
}

}  // namespace tg
