#include "game/road/bike_steer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "game/riding/bike_control.h"

namespace tg {

namespace steer {

Ask askOf(const Input& in, float tiltFull, float deadZone) {
  const bool left = in.key("q"), right = in.key("e");
  if (left || right) return {left == right ? 0.0f : (right ? 1.0f : -1.0f), true};
  const float stick = in.stick("leftx");
  if (std::fabs(stick) > 0.2f) return {std::clamp(stick, -1.0f, 1.0f), false};
  // Acceleration y points to the screen's left: a phone turned clockwise, to the right, feels
  // gravity pull to its right, so y goes negative.
  const float tilt = -in.acceleration().y;
  if (std::fabs(tilt) <= deadZone || tiltFull <= 0) return {0, false};
  return {std::clamp(tilt / tiltFull, -1.0f, 1.0f), false};
}

float yawRate(float steer, float forwardSpeed, float maxRate, float tightestRadius, float walkRate) {
  const float byRadius = tightestRadius > 0 ? std::fabs(forwardSpeed) / tightestRadius * kRad2Deg : maxRate;
  // Below walking pace the rider paddles the bike round with a foot, so a bike stopped
  // nose-first at a wall or a kerb can still be turned away.
  const float paddled = walkRate * std::max(0.0f, 1.0f - std::fabs(forwardSpeed) / kWalkingPace);
  const float rate = steer * std::min(maxRate, std::max(byRadius, paddled));
  return forwardSpeed < 0 ? -rate : rate;
}

float leanFor(float yawRateDeg, float speed, float maxLean) {
  const float lean = std::atan(speed * yawRateDeg * kDeg2Rad / 9.81f) * kRad2Deg;
  return std::clamp(lean, -maxLean, maxLean);
}

}  // namespace steer

Object* BikeSteer::bike() {
  if (Object* b = mopo.get()) return b;
  if (lookAgainIn_-- > 0) return nullptr;
  lookAgainIn_ = 10;  // the bike is spawned a moment after the scene starts
  mopo = refTo(scene().find("mopo"));
  ready = mopo ? 1 : 0;
  return mopo.get();
}

void BikeSteer::fixedUpdate() {
  Object* b = bike();
  Rigidbody* body = b ? b->get<Rigidbody>() : nullptr;
  if (!body) return;
  // The controller freezes the sideways line at its start; here the bike may leave it.
  if (body->constraints() != 0) body->setConstraints(0);
  const float dt = ctx().time.fixedDeltaTime;
  const BikeControl* control = b->get<BikeControl>();
  const bool riding = !control || (!control->drive.crash && !control->rideEnded());
  steer::Ask ask = riding && ctx().input ? steer::askOf(*ctx().input, tiltFull, deadZone) : steer::Ask{};
  // Keys are all or nothing, so they build up; the stick and the phone give their amount.
  steering = ask.key || ask.value == 0 ? moveTowards(steering, ask.value, keyRate * dt) : ask.value;
  const bool grounded = !control || control->drive.grounded;
  const Vec3 up = Vec3::up();
  Vec3 flat = b->forward();
  flat.y = 0;
  const float along = flat.length() > 1e-3f ? dot(body->velocity(), flat.normalized()) : 0.0f;
  const float rate = grounded ? steer::yawRate(steering, along, maxYawRate, tightestRadius, walkRate) : 0.0f;
  turnRate_ = rate;
  speed_ = along;
  // Keep the pitch the wheels and the wheelie give; the turn is ours, and no roll at all.
  const Vec3 right = b->right();
  const Vec3 spin = body->angularVelocity();
  const Quat turn = Quat::angleAxis(rate * dt, up);
  if (holdsTurn) {
    // Laid on the pose: a spin is braked by the unsteered tyres' sideways grip to a fraction of
    // the rate, too wide for a street corner.
    body->setAngularVelocity(right * dot(spin, right));
    if (rate != 0) body->moveRotation(turn * body->rotation());
  } else {
    body->setAngularVelocity(right * dot(spin, right) + up * (rate * kDeg2Rad));
  }
  // The tyres hold: the motion turns with the bike instead of sliding on.
  if (rate != 0) body->setVelocity(turn * body->velocity());
}

void BikeSteer::lateUpdate() {
  Object* b = mopo.get();
  const BikeControl* control = b ? b->get<BikeControl>() : nullptr;
  Object* bodywork = control ? control->bikeSetting.MainBody.get() : nullptr;
  if (!bodywork) return;
  const float want = steer::leanFor(turnRate_, std::fabs(speed_), maxLean);
  lean = moveTowards(lean, want, 120 * ctx().time.deltaTime);
  if (lean == 0 && leanedBy_ == 0) return;
  // The controller sets the bodywork's pose every riding frame; when it did not (the ride is
  // over), the pose is still the leaned one and the old lean comes off first.
  Quat base = bodywork->localRotation();
  if (base == leaned_) base = base * Quat::euler(0, 0, leanedBy_);
  leaned_ = base * Quat::euler(0, 0, -lean);
  leanedBy_ = lean;
  bodywork->setLocalRotation(leaned_);
}

void BikeSteer::reflect(TypeBuilder<BikeSteer>& t) {
  t.field("mopo", &BikeSteer::mopo)
      .field("maxYawRate", &BikeSteer::maxYawRate)
      .field("tightestRadius", &BikeSteer::tightestRadius)
      .field("walkRate", &BikeSteer::walkRate)
      .field("tiltFull", &BikeSteer::tiltFull)
      .field("deadZone", &BikeSteer::deadZone)
      .field("keyRate", &BikeSteer::keyRate)
      .field("maxLean", &BikeSteer::maxLean)
      .field("holdsTurn", &BikeSteer::holdsTurn)
      .field("steering", &BikeSteer::steering)
      .field("lean", &BikeSteer::lean)
      .field("ready", &BikeSteer::ready);
}

}  // namespace tg
