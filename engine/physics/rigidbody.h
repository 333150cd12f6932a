#pragma once
#include "engine/content/reflect_fwd.h"
#include "engine/physics/physics_types.h"

namespace tg {

namespace physics_detail {
struct BodyState;
}

// A simulated body. Its colliders are the Collider components on its object and on children
// that have no body of their own. Settings may change at any time; the world applies them
// before the next step. Positions are metres, angles radians per second for velocities,
// the centre of mass is an offset along the object's own axes in metres (not scaled).
class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }
  void setMass(float m);
  float drag() const { return drag_; }
  void setDrag(float d) { drag_ = d < 0 ? 0 : d; }
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  bool interpolate() const { return interpolate_; }
  void setInterpolate(bool on) { interpolate_ = on; }
  // RigidbodyConstraints bits; 0 frees every axis again.
  int constraints() const { return constraints_; }
  void setConstraints(int bits);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }
  // Mass-normalised kinetic energy below which the body may fall asleep; 0 never sleeps.
  float sleepThreshold() const { return sleepThreshold_; }
  void setSleepThreshold(float e);
  // Sweeps the body between steps so a small fast body cannot tunnel through thin ground.
  bool continuous() const { return continuous_; }
  void setContinuous(bool on);

  // Centre of mass: computed from the colliders unless set.
  Vec3 centerOfMass() const;
  void setCenterOfMass(Vec3 local, bool keepInertia = false);
  bool autoCenterOfMass() const { return autoCom_; }
  void setAutoCenterOfMass(bool on);
  void resetCenterOfMass() { setAutoCenterOfMass(true); }
  Vec3 worldCenterOfMass() const;
  // The offset content files set; used once autoCenterOfMass is false.
  Vec3 centerOfMassSetting() const { return com_; }
  void setCenterOfMassSetting(Vec3 v);
  // Principal moments along the object's axes, kg m^2: computed from the colliders unless set.
  Vec3 inertiaTensor() const;
  void setInertiaTensor(Vec3 moments);
  void resetInertiaTensor();

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  Vec3 pointVelocity(Vec3 worldPoint) const;

  void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 f, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 t, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 t, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

  // The simulated pose of the object (unaffected by interpolation).
  Vec3 position() const;
  Quat rotation() const;
  // Kinematic bodies travel to the target during the next step, pushing what they meet;
  // dynamic bodies are placed there.
  void movePosition(Vec3 p);
  void moveRotation(Quat q);

  bool isSleeping() const;
  void sleep();
  void wakeUp();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  static void reflect(TypeBuilder<Rigidbody>& t);

  // World bookkeeping.
  physics_detail::BodyState* state() const { return state_; }
  void setState(physics_detail::BodyState* s) { state_ = s; }
  // Forces and impulses gathered since the last step, world axes, about the centre of mass.
  struct Pending {
    Vec3 force, torque;  // N, N m
    Vec3 linearImpulse, angularImpulse;
    Vec3 acceleration, angularAcceleration;
    Vec3 velocityChange, angularVelocityChange;
    bool any = false;
  };
  Pending& pending() { return pending_; }
  Vec3 storedVelocity() const { return velocity_; }
  Vec3 storedAngularVelocity() const { return angularVelocity_; }
  bool keepInertia() const { return explicitInertia_; }
  Vec3 explicitInertia() const { return inertia_; }
  Vec3 explicitCenterOfMass() const { return com_; }
  // Move targets, cleared by the world once applied.
  bool hasMovePosition = false, hasMoveRotation = false;
  Vec3 movePositionTarget;
  Quat moveRotationTarget;

 private:
  void touchMass();
  void touchFlags();
  Pending& pend();

  float mass_ = 1.0f;                // kg, above 0
  float drag_ = 0.0f;                // 1/s: each step v becomes v / (1 + dt drag); 0 or more
  float angularDrag_ = 0.05f;        // 1/s, likewise for the spin
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool interpolate_ = false;
  int constraints_ = 0;              // RigidbodyConstraints bits
  float maxAngularVelocity_ = 7.0f;  // rad/s, 0 or more
  float sleepThreshold_ = 0.005f;    // J/kg (m^2/s^2), 0 or more
  bool continuous_ = false;
  bool autoCom_ = true;
  Vec3 com_;                         // m, in the object's own axes, not scaled
  bool explicitInertia_ = false;
  Vec3 inertia_;                     // kg m^2 about the object's axes
  Vec3 velocity_, angularVelocity_;  // m/s and rad/s, used until the simulation has the body
  Pending pending_;
  physics_detail::BodyState* state_ = nullptr;
};

}  // namespace tg
