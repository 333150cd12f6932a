#pragma once
// Flat physics for the few props that use it: Box2D bodies in the world's x-y plane, synced to
// their objects' positions (z is kept) and to their rotation about the z axis. Contacts call
// the same onCollision / onTrigger hooks as 3D ones.
#include <limits>
#include <memory>

#include "engine/content/reflect_fwd.h"
#include "engine/physics/physics_types.h"

namespace tg {

class Scene;
class Rigidbody2D;
class Collider2D;
class Joint2D;

namespace physics_detail {
struct Body2DState;
struct Collider2DState;
struct Joint2DState;
}  // namespace physics_detail

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  float mass() const { return mass_; }
  void setMass(float m);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float g);
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);

  Vec3 velocity() const;  // x, y
  void setVelocity(Vec3 v);
  float angularVelocity() const;  // degrees per second about z
  void setAngularVelocity(float degPerSecond);
  void addForce(Vec3 f, ForceMode2D mode = ForceMode2D::Force);
  void addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float t, ForceMode2D mode = ForceMode2D::Force);
  Vec3 position() const;
  float rotation() const;  // degrees about z
  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  static void reflect(TypeBuilder<Rigidbody2D>& t);

  physics_detail::Body2DState* state() const { return state_; }
  void setState(physics_detail::Body2DState* s) { state_ = s; }
  Vec3 storedVelocity() const { return velocity_; }
  float storedAngularVelocity() const { return angularVelocity_; }

 private:
  void changed();
  float mass_ = 1.0f;          // kg, above 0
  float gravityScale_ = 1.0f;  // times the world's gravity
  float linearDrag_ = 0.0f;    // 1/s, 0 or more
  float angularDrag_ = 0.05f;  // 1/s, 0 or more
  bool kinematic_ = false;
  bool freezeRotation_ = false;
  Vec3 velocity_;              // m/s in x, y, until the simulation has the body
  float angularVelocity_ = 0;  // degrees per second about z, likewise
  physics_detail::Body2DState* state_ = nullptr;
};

struct Shape2D {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec3 offset;
  Vec3 size = Vec3::one();
  float radius = 0.5f;
};

class Collider2D : public Component {
 public:
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  Vec3 offset() const { return offset_; }
  void setOffset(Vec3 o);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);
  Rigidbody2D* attachedRigidbody() const;
  virtual Shape2D describe() const = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  physics_detail::Collider2DState* state() const { return state_; }
  void setState(physics_detail::Collider2DState* s) { state_ = s; }

 protected:
  void changed();
  template <class T>
  static void reflectCommon(TypeBuilder<T>& t) {
    t.template property<bool>("isTrigger", &T::isTrigger, &T::setTrigger)
        .template property<Vec3>("offset", &T::offset, &T::setOffset)
        .template property<float>("friction", &T::friction, &T::setFriction)
        .template property<float>("bounciness", &T::bounciness, &T::setBounciness);
  }

 private:
  bool trigger_ = false;
  Vec3 offset_;              // m in the object's x, y
  float friction_ = 0.4f;    // friction coefficient, 0 or more
  float bounciness_ = 0.0f;  // restitution 0..1
  physics_detail::Collider2DState* state_ = nullptr;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 s);
  Shape2D describe() const override;
  static void reflect(TypeBuilder<BoxCollider2D>& t);

 private:
  Vec3 size_ = Vec3::one();  // m, full width and height (z unused), 0 or more
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);
  Shape2D describe() const override;
  static void reflect(TypeBuilder<CircleCollider2D>& t);

 private:
  float radius_ = 0.5f;  // m, above 0
};

// Joins the body on this object to connectedBody (the world when empty). Anchors are in each
// object's own axes; the connected anchor is found from the present poses unless configured.
class Joint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;
  Vec3 anchor;           // m in this object's x, y
  Vec3 connectedAnchor;  // m in the connected body's x, y
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;
  float breakForce = std::numeric_limits<float>::max();   // N, 0 or more
  float breakTorque = std::numeric_limits<float>::max();  // N m, 0 or more

  bool broken() const { return broken_; }
  void markBroken() { broken_ = true; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  physics_detail::Joint2DState* state() const { return state_; }
  void setState(physics_detail::Joint2DState* s) { state_ = s; }

 protected:
  template <class T>
  static void reflectCommon(TypeBuilder<T>& t) {
    t.field("connectedBody", &T::connectedBody)
        .field("anchor", &T::anchor)
        .field("connectedAnchor", &T::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor)
        .field("enableCollision", &T::enableCollision)
        .field("breakForce", &T::breakForce)
        .field("breakTorque", &T::breakTorque);
  }

 private:
  bool broken_ = false;
  physics_detail::Joint2DState* state_ = nullptr;
};

// A damped spring keeping the anchors at distance.
class SpringJoint2D : public Joint2D {
 public:
  bool autoConfigureDistance = true;
  float distance = 0.005f;    // m, 0 or more
  float frequency = 1.0f;     // Hz; 0 is rigid
  float dampingRatio = 0.0f;  // of critical damping, 0 or more
  static void reflect(TypeBuilder<SpringJoint2D>& t);
};

class HingeJoint2D : public Joint2D {
 public:
  bool useLimits = false;
  float lowerAngle = 0;  // degrees
  float upperAngle = 0;  // degrees
  bool useMotor = false;
  float motorSpeed = 0;  // degrees per second
  float maxMotorTorque = 10000;  // N m, 0 or more
  static void reflect(TypeBuilder<HingeJoint2D>& t);
};

// The flat world, owned by the scene's PhysicsWorld.
class Physics2D {
 public:
  explicit Physics2D(Scene& scene);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  void sync();
  // One step; contacts are gathered for deliverContacts.
  void step(float dt);
  void deliverContacts();
  void debugShapes(std::vector<DebugShape>& out) const;

  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void colliderChanged(Collider2D& c);
  void addJoint(Joint2D& j);
  void removeJoint(Joint2D& j);
  void objectRemoving(Object& root);
  void componentRemoving(Component& c);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tg
