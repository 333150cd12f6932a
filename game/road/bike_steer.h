#pragma once
// Steering the motorbike on the endless road. Elsewhere the bike rides a fixed line (its
// sideways motion and turns frozen); on the road it turns about the world's vertical while
// it keeps pitching freely and never rolls over.
#include "engine/content/reflect_fwd.h"

namespace tg {

class Input;

namespace steer {

// What the player asks for, -1 (full left) .. 1 (full right), before any ramp: a held key
// wins, then the controller stick, then the phone turned like a steering wheel (its
// acceleration y, which points to the screen's left: -tiltFull is full lock to the right).
struct Ask {
  float value = 0;
  bool key = false;  // a key asks: it builds up at the key rate instead of jumping
};
Ask askOf(const Input& in, float tiltFull, float deadZone);
// How far a rider leans into a turn, degrees (the lean whose gravity balances the turn),
// no further than maxLean.
float leanFor(float yawRateDeg, float speed, float maxLean);
// Turn rate, degrees per second, positive to the right, at `forwardSpeed` m/s (negative when
// rolling backwards, which turns the other way): no tighter than `tightestRadius` metres and
// no faster than `maxRate`; below `kWalkingPace` up to `walkRate` (at a standstill) as the
// rider paddles the bike round.
inline constexpr float kWalkingPace = 1.0f;  // m/s
float yawRate(float steer, float forwardSpeed, float maxRate, float tightestRadius, float walkRate);

}  // namespace steer

class BikeSteer : public Component {
 public:
  Ref<Object> mopo;
  float maxYawRate = 60;      // degrees per second
  float tightestRadius = 14;  // metres: the sharpest turn at low speed
  float walkRate = 30;        // degrees per second, paddled round at a standstill
  float tiltFull = 0.45f;     // |acceleration.y| in units of gravity for full lock
  float deadZone = 0.05f;
  float keyRate = 3;          // per second, a held key's build-up (and let go, its return)
  float maxLean = 30;         // degrees the bodywork and rider lean into a turn, at most
  // The turn reaches its full rate (laid on the pose) rather than a spin the tyres' sideways
  // grip brakes to between a quarter and a half of it: the city's corners need it; the open
  // road's curves are ridden with the gentler spin.
  bool holdsTurn = false;
  float steering = 0;         // -1..1, applied this step
  float lean = 0;             // degrees, positive to the right, on show
  int ready = 0;

  void fixedUpdate() override;
  // After the controller has posed the bodywork for the frame: lean it into the turn.
  void lateUpdate() override;
  static void reflect(TypeBuilder<BikeSteer>& t);

 private:
  Object* bike();
  int lookAgainIn_ = 0;
  float turnRate_ = 0, speed_ = 0;  // degrees per second and m/s of the last step
  Quat leaned_;                     // the pose the lean left on the bodywork
  float leanedBy_ = 0;
};

}  // namespace tg
