// Wheelie and endo balance: the tilt decision and limits in the physics step, the angle
// integration every frame, and showing the angles on the bike's visual bodies.
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_catalogue.h"
#include "game/riding/bike_control.h"
#include "game/riding/controls.h"
#include "game/riding/sound_effects.h"

namespace tg {

void BikeControl::readTilt() {
  Object* cam = cameraa.get();
  const gyro* reader = cam ? cam->get<gyro>() : nullptr;
  if (!reader) return;  // no tilt reader: the last value stays
  kallistusarvo = reader->gyropower + (mopo == kTurboBike && accelFwd == 1 ? 0.2f : 0.0f);
}

void BikeControl::placeRearWheel() {
  Object* wheel = wheelbackkii.get();
  if (!wheel || ready != 1) return;
  if (Endo < -1 || suttaa == 1) {
    rearWheelToMain2();
  } else if (Object* holder = wheelbackkipaikka.get()) {
    if (wheel->parent() != holder) wheel->setParent(holder, true);
    wheel->setPosition(holder->position());
  }
}

void BikeControl::rearWheelToMain2() {
  Object* wheel = wheelbackkii.get();
  Object* main2 = mymain2.get();
  if (wheel && main2 && ready == 1 && wheel->parent() != main2) wheel->setParent(main2, true);
}

void BikeControl::angleBar(float value) {
  if (Slider* s = angleslidervalue.get()) s->setValueWithoutNotify(value);
}

void BikeControl::angleBarMax(float maxValue) {
  if (Slider* s = angleslidervalue.get()) s->maxValue = maxValue;
}

void BikeControl::angleBarFill(Color c) {
  if (Image* img = anglesliderchildcolor.get()) img->color = c;
}

// Leaning back too fast to wheelie says so; the words go once the speed falls or the lean ends.
void BikeControl::tooFastHint(bool leaningBack) {
  static constexpr const char* kTooFast = "Too much speed to wheelie";
  Text* t = currentwheelie.get();
  if (!t) return;
  if (leaningBack && speed > bikeSetting.LimitForwardSpeed - 5) t->text = kTooFast;
  else if (t->text == kTooFast) t->text.clear();
}

void BikeControl::tiltDecision(float dt) {
  const float re = bikeSetting.speedWheelie2;
  readTilt();
  placeRearWheel();
  tooFastHint(kallistusarvo > 0.05f && Wheelie < 120);
  if (kallistusarvo > 0.05f && Wheelie < 120) {
    if (Endo < -1) {
      // Leaning back first brings an endo down.
      const bool pedal = accelBack == -1;
      const float f = Endo < -40 ? (pedal ? 4.3f : 2.3f) : (pedal ? 6.3f : 4.3f);
      Endo = moveTowards(Endo, 0, kallistusarvo * 2 * re * dt * f);
    } else {
      shift = true;
      shift2 = false;
      angleBarMax(110);
      angleBar(Wheelie);
    }
  } else if (kallistusarvo < -0.05f) {
    angleBarMax(90);
    angleBar(-Endo);
    shift = false;
    shift2 = true;
    if (Wheelie < 1) rearWheelToMain2();
    angleBarFill(Endo < -60 ? Color::red() : Color::green());
  } else {
    if (Endo < -1) {
      const bool pedal = accelBack == -1;
      const float d = Endo < -40 ? (pedal ? re * dt * 3 : re * dt) : 2 * re * dt * (pedal ? 9.3f : 4.3f) * 0.1f;
      Endo = moveTowards(Endo, 0, d);
    }
    shift = false;
    shift2 = false;
    angleBar(Wheelie);
  }
}

void BikeControl::pauseGrace() {
  if (olipaussil != 1) return;
  paussitimer += 1;
  if (paussitimer > 200) {
    olipaussil = 0;
    paussitimer = 0;
  }
}

void BikeControl::fall() {
  if (Object* p = playerr.get())
    if (auto* rider = p->get<BikeAnimation>()) rider->kaatuunytt();
}

void BikeControl::limits() {
  tg::sound1* fx = sound1.get() ? sound1->get<tg::sound1>() : nullptr;
  if (Wheelie > 105 && olipaussil == 0) {
    tailsoi = 1;
    if (fx) fx->soitalicence2();
    mykillertimer += 1;
    if (mykillertimer > 30) fall();
  } else if (tailsoi == 1) {
    mykillertimer = 0;
    tailsoi = 0;
    if (fx) fx->lopetatail();
  }
  if (Endo < -90) fall();
}

void BikeControl::update() {
  const float dt = ctx().time.deltaTime;
  if (!trickButtonsKnown_) {
    learnTrickButtons();
    showTrickButtons(false);  // a ride starts level: the buttons appear with a wheelie or endo
  }
  if (rideEnded_) {
    holdUprightAfterRide();
    return;
  }
  if (speed < 5) Endo = moveTowards(Endo, 0, bikeSetting.speedWheelie2 * dt * 3);
  endoMeasurement();
  driftStart();
  integrateAngles(dt);
}

void BikeControl::levelBodies() {
  if (Object* body1 = bikeSetting.MainBody.get()) body1->setLocalRotation(Quat::identity());
  if (Object* body2 = bikeSetting.MainBody2.get()) body2->setLocalRotation(Quat::identity());
  Wheelie = 0;
  Endo = 0;
}

void BikeControl::readFlipRotate() {
  const float roll = object().eulerAngles().z;
  flipRotate = roll > 90 && roll < 270 ? 180.0f : 0.0f;
}

// The ended ride shows a level bike: lying while the rider rests, then held upright on its wheels.
void BikeControl::holdUprightAfterRide() {
  levelBodies();
  if (crash) return;
  readFlipRotate();
  showAngles();
}

void BikeControl::integrateAngles(float dt) {
  if (crash) {
    levelBodies();
    return;
  }
  readFlipRotate();
  Wheelie = clampf(Wheelie, 0, bikeSetting.maxWheelie);
  if (shifting) {
    leanBackFrame(dt);
  } else if (shift2 && speed > 15 && !brake && !suttaa) {
    leanForwardFrame(dt);
  } else {
    if (body_ && (body_->autoCenterOfMass() || body_->centerOfMassSetting() != Vec3{}))
      body_->setCenterOfMass({0, 0, 0});
    if (!keulii) Wheelie = moveTowards(Wheelie, 0, 2 * bikeSetting.speedWheelie * dt * 2.3f);
  }
  showAngles();
}

void BikeControl::leanBackFrame(float dt) {
  const float rw = bikeSetting.speedWheelie;
  const float limit = bikeSetting.LimitForwardSpeed;
  if (Endo < -1) {
    Endo = moveTowards(Endo, 0, kallistusarvo * 2 * rw * dt * 2.3f);
    return;
  }
  if (Wheelie > 90) angleBarFill(Color::red());
  else if (Wheelie > 1) angleBarFill(Color::green());
  if (accelFwd != 0 && speed > 5 && speed < limit - 5 && !suttaa) {
    // Rises faster at low speed and slows above 50 degrees.
    const float c = rw * dt / (speed / 50) * (Wheelie < 50 ? 8.5f : 5.0f);
    Wheelie += kallistusarvo * c;
  } else if ((accelFwd != 0 && speed < 10) || speed > limit - 5) {
    Wheelie = moveTowards(Wheelie, 0, 2 * rw * dt * 9.9f);
    suttaa = 0;
  } else if (Wheelie > 70 && accelBack != 0) {
    Wheelie += kallistusarvo * rw * dt / (speed / 50);
  } else {
    const bool full = accelFwd == 1;
    const float d = Wheelie > 70 ? rw * dt * (full ? 0.3f : 1.1f) : 2 * rw * dt * (full ? 0.9f : 2.9f);
    Wheelie = moveTowards(Wheelie, 0, d);
  }
}

void BikeControl::leanForwardFrame(float dt) {
  const float rw = bikeSetting.speedWheelie;
  const float re = bikeSetting.speedWheelie2;
  if (Wheelie > 1) {
    Wheelie = moveTowards(Wheelie, 0, 2 * rw * dt * 11.3f);
  } else if (accelBack == -1) {
    Endo += kallistusarvo * re * dt / (speed / 50) * 9.5f;
  } else if (Endo < -30) {
    Endo += kallistusarvo * re * dt / (speed / 50) * 2;  // a deep endo holds without the brake
  } else {
    Endo = moveTowards(Endo, 0, 2 * re * dt * 2.3f);
  }
}

void BikeControl::showAngles() {
  const float z = object().localEulerAngles().z;
  const float holdRoll = flipRotate - z;
  if (body_) body_->moveRotation(body_->rotation() * Quat::euler(0, 0, holdRoll));
  if (Object* body1 = bikeSetting.MainBody.get()) body1->setLocalEulerAngles({-Wheelie, 0, holdRoll});
  if (!suttaa)
    if (Object* body2 = bikeSetting.MainBody2.get()) body2->setLocalEulerAngles({-Endo, 0, 0});
}

}  // namespace tg
