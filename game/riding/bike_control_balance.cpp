// Wheelie and endo balance: the tilt decision and limits in the physics step, the angle
// integration every frame, and showing the angles on the bike's visual bodies.
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_catalogue.h"
#include "game/riding/bike_control.h"
#include "game/riding/bike_rules.h"
#include "game/riding/controls.h"
#include "game/riding/sound_effects.h"

namespace tg {

void BikeControl::readTilt() {
  Object* cam = links.cameraa.get();
  const gyro* reader = cam ? cam->get<gyro>() : nullptr;
  if (!reader) return;  // no tilt reader: the last value stays
  // Full throttle on the turbo bike adds 0.2, enough to pass the 0.05 threshold with the device
  // level: 0 becomes 0.2 and counts as leaning back, while -0.3 becomes -0.1 and still leans
  // forward.
  drive.kallistusarvo = reader->gyropower + (ride.mopo == kTurboBike && drive.accelFwd == 1 ? 0.2f : 0.0f);
}

void BikeControl::placeRearWheel() {
  Object* wheel = links.wheelbackkii.get();
  if (!wheel || ride.ready != 1) return;
  if (balance.Endo < -1 || drift.suttaa == 1) {
    rearWheelToMain2();
  } else if (Object* holder = links.wheelbackkipaikka.get()) {
    // The parent changes only when it differs, but the position is copied on every call so the
    // wheel stays on its holder.
    if (wheel->parent() != holder) wheel->setParent(holder, true);
    wheel->setPosition(holder->position());
  }
}

void BikeControl::rearWheelToMain2() {
  Object* wheel = links.wheelbackkii.get();
  Object* main2 = links.mymain2.get();
  if (wheel && main2 && ride.ready == 1 && wheel->parent() != main2) wheel->setParent(main2, true);
}

void BikeControl::angleBar(float value) {
  hud.angleValue = value;
  hud.angleShown = true;
}

void BikeControl::angleBarMax(float maxValue) { hud.angleMax = maxValue; }

void BikeControl::angleBarFill(Color c) {
  hud.angleFill = c;
  hud.angleFilled = true;
}

// Leaning back too fast to wheelie says so; the words go once the speed falls or the lean ends.
void BikeControl::tooFastHint(bool leaningBack) {
  // The label is shared, so the text is cleared only if it is still this message. With a limit of
  // 100 the hint shows above 95.
  static constexpr const char* kTooFast = "Too much speed to wheelie";
  Text* t = links.currentwheelie.get();
  if (!t) return;
  if (leaningBack && drive.speed > bikeSetting.LimitForwardSpeed - 5) t->text = kTooFast;
  else if (t->text == kTooFast) t->text.clear();
}

// Sorts the tilt into back, forward and a neutral band of 0.05 either side, and sets shift and
// shift2 to match. A wheelie of 120 or more no longer accepts a backward lean and falls through to
// the neutral branch.
void BikeControl::tiltDecision(float dt) {
  const float re = bikeSetting.speedWheelie2;
  readTilt();
  placeRearWheel();
  tooFastHint(drive.kallistusarvo > 0.05f && balance.Wheelie < 120);
  if (drive.kallistusarvo > 0.05f && balance.Wheelie < 120) {
    if (balance.Endo < -1) {
      balance.Endo = endoLeaningBack(balance, drive, re, dt);  // leaning back first brings an endo down
    } else {
      drive.shift = true;
      drive.shift2 = false;
      angleBarMax(110);
      angleBar(balance.Wheelie);
    }
  } else if (drive.kallistusarvo < -0.05f) {
    angleBarMax(90);
    // Endo is negative, so -45 shows as 45 on a bar that ends at 90, the angle past which limits
    // calls a fall.
    angleBar(-balance.Endo);
    drive.shift = false;
    drive.shift2 = true;
    // With the front wheel down the rear wheel changes parent at once, before Endo passes the -1
    // that placeRearWheel waits for.
    if (balance.Wheelie < 1) rearWheelToMain2();
    angleBarFill(balance.Endo < -60 ? Color::red() : Color::green());
  } else {
    if (balance.Endo < -1) balance.Endo = endoUpright(balance, drive, re, dt);
    drive.shift = false;
    drive.shift2 = false;
    angleBar(balance.Wheelie);
  }
}

// The rider's component does the work and calls back into endRide.
void BikeControl::fall() {
  if (Object* p = links.playerr.get())
    if (auto* rider = p->get<BikeAnimation>()) rider->kaatuunytt();
}

void BikeControl::limits() {
  tg::sound1* fx = links.sound1.get() ? links.sound1->get<tg::sound1>() : nullptr;
  // Above 105 the rider has 30 steps to recover and falls on the 31st; dropping to 105 or below
  // resets the count. A non-zero olipaussil also stops and resets it.
  if (balance.Wheelie > 105 && balance.olipaussil == 0) {
    balance.tailsoi = 1;
    if (fx) fx->soitalicence2();
    balance.mykillertimer += 1;
    if (balance.mykillertimer > 30) fall();
  } else if (balance.tailsoi == 1) {
    balance.mykillertimer = 0;
    balance.tailsoi = 0;
    if (fx) fx->lopetatail();
  }
  if (balance.Endo < -90) fall();
}

void BikeControl::update() {
  const float dt = ctx().time.deltaTime;
  if (!trickButtonsKnown_) {
    learnTrickButtons();
    showTrickButtons(false);  // a ride starts level: the buttons appear with a wheelie or endo
  }
  // Tested before the measuring and drifting below, so an ended ride records nothing more.
  if (rideEnded_) {
    holdUprightAfterRide();
    return;
  }
  // Near standstill the endo sinks at three times speedWheelie2: a setting of 10 gives 30 degrees
  // a second.
  if (drive.speed < 5) balance.Endo = moveTowards(balance.Endo, 0, bikeSetting.speedWheelie2 * dt * 3);
  endoMeasurement();
  driftStart();
  integrateAngles(dt);
}

void BikeControl::levelBodies() {
  if (Object* body1 = bikeSetting.MainBody.get()) body1->setLocalRotation(Quat::identity());
  if (Object* body2 = bikeSetting.MainBody2.get()) body2->setLocalRotation(Quat::identity());
  balance.Wheelie = 0;
  balance.Endo = 0;
}

void BikeControl::readFlipRotate() {
  // A roll of 170 counts as upside down and gives 180; 20 or 340 gives 0.
  const float roll = object().eulerAngles().z;
  balance.flipRotate = roll > 90 && roll < 270 ? 180.0f : 0.0f;
}

// The ended ride shows a level bike: lying while the rider rests, then held upright on its wheels.
void BikeControl::holdUprightAfterRide() {
  levelBodies();
  // While crash is set the body's rotation is left to physics, so the bike can lie as it fell.
  if (drive.crash) return;
  readFlipRotate();
  showAngles();
}

void BikeControl::integrateAngles(float dt) {
  if (drive.crash) {
    levelBodies();
    return;
  }
  readFlipRotate();
  balance.Wheelie = clampf(balance.Wheelie, 0, bikeSetting.maxWheelie);
  if (drive.shifting) {
    leanBackFrame(dt);
  } else if (drive.shift2 && drive.speed > 15 && !drive.brake && !drift.suttaa) {
    leanForward(balance, drive, bikeSetting, dt);
  } else {
    // Written only when the centre is automatic or off zero, which spares a repeated write every
    // frame.
    if (body_ && (body_->autoCenterOfMass() || body_->centerOfMassSetting() != Vec3{}))
      body_->setCenterOfMass({0, 0, 0});
    // The wheelie sinks at 4.6 times speedWheelie, 46 degrees a second for a setting of 10, unless
    // keulii holds it.
    if (!balance.keulii) balance.Wheelie = moveTowards(balance.Wheelie, 0, 2 * bikeSetting.speedWheelie * dt * 2.3f);
  }
  showAngles();
}

// The bar's fill shows how high the wheelie stands before this frame moves it.
void BikeControl::leanBackFrame(float dt) {
  // While an endo is still being brought down the fill keeps its colour.
  if (!(balance.Endo < -1)) {
    if (balance.Wheelie > 90) angleBarFill(Color::red());
    else if (balance.Wheelie > 1) angleBarFill(Color::green());
  }
  leanBack(balance, drift, drive, bikeSetting, dt);
}

void BikeControl::showAngles() {
  const float z = object().localEulerAngles().z;
  // The roll that brings the bike back to upright or exactly inverted: z of 5 gives -5, and 170
  // with flipRotate 180 gives 10.
  const float holdRoll = balance.flipRotate - z;
  if (body_) body_->moveRotation(body_->rotation() * Quat::euler(0, 0, holdRoll));
  if (Object* body1 = bikeSetting.MainBody.get()) body1->setLocalEulerAngles({-balance.Wheelie, 0, holdRoll});
  if (!drift.suttaa)
    if (Object* body2 = bikeSetting.MainBody2.get()) body2->setLocalEulerAngles({-balance.Endo, 0, 0});
}

}  // namespace tg
