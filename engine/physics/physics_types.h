#pragma once
// Plain values the physics layer hands to game code: force modes, constraint flags, hits and
// the wheel's friction curve. Nothing here needs Bullet.
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tg {

class Collider;
class Component;
class Object;
class Rigidbody;

// How addForce and addTorque act.
enum class ForceMode {
  Force,          // newtons, spread over the step (mass matters)
  Impulse,        // newton seconds, at once (mass matters)
  Acceleration,   // m/s^2 over the step (mass does not matter)
  VelocityChange  // m/s at once (mass does not matter)
};

// Bits of Rigidbody::constraints; position bits freeze a world axis, rotation bits a turn
// about one of the body's own axes.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;  // faces the ray's origin
  float distance = 0;
  Ref<Collider> collider;
  Ref<Object> object;   // the collider's object
  Ref<Rigidbody> body;  // the body the collider belongs to, if any
  std::string tag;      // the collider object's tag
};

struct RaycastOptions {
  bool ignoreTriggers = false;
  const Rigidbody* ignoreBody = nullptr;  // every collider of this body is skipped
};

// Tyre force factor against slip: rises from (0, 0) to (extremumSlip, extremumValue) with a
// flat top there, eases to (asymptoteSlip, asymptoteValue) and stays flat beyond. Every value
// is scaled by stiffness; the force limit is the factor times the wheel's load.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;    // slip ratio (unitless), above 0
  float extremumValue = 1.0f;   // force per newton of load, 0 or more
  float asymptoteSlip = 0.8f;   // slip ratio, above 0
  float asymptoteValue = 0.5f;  // force per newton of load, 0 or more
  float stiffness = 1.0f;       // multiplier, 0 or more

  // Factor for a slip of either sign (the curve is symmetric).
  float evaluate(float slip) const;
  // factor / |slip|, the secant the solver uses; finite at zero slip.
  float secant(float slip) const;
  // Largest factor anywhere on the curve.
  float peak() const;

  static WheelFrictionCurve forwardDefault() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
  static WheelFrictionCurve sidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
  bool operator==(const WheelFrictionCurve&) const = default;
  static void reflect(RecordBuilder<WheelFrictionCurve>& b);
};

struct WheelHit {
  Vec3 point;
  Vec3 normal;
  Vec3 forwardDir;
  Vec3 sidewaysDir;
  float force = 0;         // suspension force along the normal, newtons
  float forwardSlip = 0;   // negative while driving the wheel faster than the ground
  float sidewaysSlip = 0;  // lateral speed over forward speed
  Ref<Collider> collider;
  std::string tag;
};

// What the renderer's debug view draws: every collider with its world pose, and every wheel's
// suspension cast.
struct DebugShape {
  enum class Kind { Box, Sphere, Capsule, Mesh, Box2D, Circle2D };
  Kind kind = Kind::Box;
  Vec3 position;
  Quat rotation;
  Vec3 size;     // box: full size; sphere, circle: x = radius; capsule: x = radius, y = height
  int axis = 1;  // capsule axis 0 x, 1 y, 2 z
  bool trigger = false;
  bool onBody = false;  // belongs to a rigid body (else static)
  bool sleeping = false;
  Ref<Component> collider;
};

struct DebugLine {
  Vec3 from;
  Vec3 to;
  bool hit = false;
};

struct PhysicsDebugView {
  std::vector<DebugShape> shapes;
  std::vector<DebugLine> lines;
};

}  // namespace tg
