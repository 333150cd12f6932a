#pragma once
#include <limits>

#include "engine/content/reflect_fwd.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace tg {

namespace physics_detail {
struct JointState;
}

// Ties the body on this object to connectedBody (or to the world when that is empty). The
// anchor and axis are in this object's axes; the connected side is fixed from the poses the
// two bodies have when the joint is first built. A joint whose force or torque exceeds its
// break limit comes apart and removes itself.
class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vec3 anchor;                                            // m, in this object's axes
  Vec3 axis = Vec3::right();                              // direction in this object's axes
  float breakForce = std::numeric_limits<float>::max();   // N, 0 or more
  float breakTorque = std::numeric_limits<float>::max();  // N m, 0 or more
  bool enableCollision = false;                           // the two bodies collide with each other

  bool broken() const { return broken_; }
  // Forces of the last step on this joint's body, newtons and newton metres.
  Vec3 currentForce() const { return force_; }
  Vec3 currentTorque() const { return torque_; }
  // Rebuilds the joint from the present poses and settings.
  void rebuild();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  physics_detail::JointState* state() const { return state_; }
  void setState(physics_detail::JointState* s) { state_ = s; }
  void markBroken() { broken_ = true; }
  void setFeedback(Vec3 f, Vec3 t) {
    force_ = f;
    torque_ = t;
  }

 protected:
  template <class T>
  static void reflectCommon(TypeBuilder<T>& t) {
    t.field("connectedBody", &T::connectedBody)
        .field("anchor", &T::anchor)
        .field("axis", &T::axis)
        .field("breakForce", &T::breakForce)
        .field("breakTorque", &T::breakTorque)
        .field("enableCollision", &T::enableCollision);
  }

 private:
  bool broken_ = false;
  Vec3 force_, torque_;
  physics_detail::JointState* state_ = nullptr;
};

class FixedJoint : public Joint {
 public:
  static void reflect(TypeBuilder<FixedJoint>& t);
};

// Angles in degrees about axis, measured from the pose at build time.
struct JointLimits {
  float min = 0;  // degrees
  float max = 0;  // degrees
  static void reflect(RecordBuilder<JointLimits>& b);
};

class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  JointLimits limits;
  bool useMotor = false;
  float motorVelocity = 0;  // degrees per second
  float motorForce = 0;     // N m, 0 or more
  static void reflect(TypeBuilder<HingeJoint>& t);
};

// A ball joint whose swing about the twist axis stays inside a cone (swing1 about swingAxis,
// swing2 about the third axis) and whose twist stays within +-twist; degrees.
class ConeTwistJoint : public Joint {
 public:
  Vec3 swingAxis = Vec3::up();  // direction in this object's axes
  float swing1 = 45;            // degrees, 0 or more
  float swing2 = 45;            // degrees, 0 or more
  float twist = 30;             // degrees, 0 or more
  static void reflect(TypeBuilder<ConeTwistJoint>& t);
};

}  // namespace tg
