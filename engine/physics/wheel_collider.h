#pragma once
#include "engine/content/reflect_fwd.h"
#include "engine/physics/physics_types.h"

namespace tg {

namespace physics_detail {
struct WheelAccess;
}

// A wheel of the body above it: every step a ray along the object's down axis finds the
// ground, a spring-damper carries the load and the tyre pushes according to its slip. The
// suspension hangs from center (the fully compressed wheel centre) down by suspensionDistance.
// Settings are plain fields: the world reads them every step. Content values are checked once
// at load (radius and mass above 0 ...); game code that sets them keeps to the same ranges.
class WheelCollider : public Component {
 public:
  float radius = 0.5f;                 // m, above 0
  float mass = 20.0f;                  // kg, above 0: the wheel's spin inertia is mass r^2 / 2
  float suspensionDistance = 0.3f;     // m of travel, 0 or more
  float spring = 35000.0f;             // N/m, 0 or more
  float damper = 4500.0f;              // N s/m, 0 or more
  float targetPosition = 0.5f;         // rest point, fraction 0..1 of suspensionDistance (0 extended)
  float forceAppPointDistance = 0.0f;  // m above the base of the resting wheel
  float wheelDampingRate = 0.25f;      // N m s of spin damping, 0 or more
  Vec3 center;                         // m, in the object's own axes: the fully compressed wheel centre
  WheelFrictionCurve forwardFriction = WheelFrictionCurve::forwardDefault();    // slip along the tyre
  WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::sidewaysDefault();  // slip across it

  // Inputs, usually set every step.
  float motorTorque = 0;  // N m, signed
  float brakeTorque = 0;  // N m, always slows the spin towards zero
  float steerAngle = 0;   // degrees about the object's up axis, positive to the right

  void setFrictionCurves(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways);
  void setForwardFriction(const WheelFrictionCurve& c) { forwardFriction = c; }
  void setSidewaysFriction(const WheelFrictionCurve& c) { sidewaysFriction = c; }

  // Turns per minute, positive rolling forward.
  float rpm() const;
  bool isGrounded() const { return grounded_; }
  // False (and hit untouched) while the wheel is in the air.
  bool getGroundHit(WheelHit& hit) const;
  // Where the wheel is drawn: suspension travel, steering and spin applied.
  void getWorldPose(Vec3& position, Quat& rotation) const;
  // Spin in radians per second.
  float angularVelocity() const { return spin_; }
  Rigidbody* attachedRigidbody() const;
  // Weight the suspension carried in the last step, newtons.
  float sprungForce() const { return grounded_ ? hit_.force : 0.0f; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  static void reflect(TypeBuilder<WheelCollider>& t);

  // The spin now, radians per second, positive rolling forward; the next step starts from it.
  void setAngularVelocity(float w) { spin_ = w; }
  // Metres the suspension is compressed from full extension after the last step.
  float compression() const { return sim_.compression; }

 private:
  // The solver's state, written each step by the physics world alone.
  friend struct physics_detail::WheelAccess;
  struct Sim {
    float compression = 0;  // m from full extension
    float spinAngle = 0;    // radians, for the visual
    Vec3 castFrom, castTo;  // world m, the last suspension cast
    bool active = false;    // registered with a world
    unsigned long id = 0;
    // Last step's impulses, N s (lamB N m s about the axle): the solver's starting guess while
    // the ground stays the same.
    const void* ground = nullptr;
    float lamN = 0, lamStop = 0, lamX = 0, lamY = 0, lamB = 0;
    float contactSpeed = 0;       // m/s of slip at the end of the last step
    const void* named = nullptr;  // the ground the hit's collider and tag were taken from
    int namedChild = -1;
  };

  float spin_ = 0;  // rad/s
  bool grounded_ = false;
  WheelHit hit_;
  Sim sim_;
};

}  // namespace tg
