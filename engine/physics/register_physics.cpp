/*
 * Fills the caller's TypeRegistry with the body, wheel, collider and joint classes, the 3D ones
 * first and then the 2D ones. Each is paired with a string key written out by hand, so renaming a
 * C++ class leaves the key that content uses as it was.
 */
#include "engine/physics/register_physics.h"

#include "engine/content/registry.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace tg {

void registerPhysicsTypes(TypeRegistry& r) {
  r.add<Rigidbody>("Rigidbody");
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<MeshCollider>("MeshCollider");
  r.add<WheelCollider>("WheelCollider");
  r.add<FixedJoint>("FixedJoint");
  r.add<HingeJoint>("HingeJoint");
  r.add<ConeTwistJoint>("ConeTwistJoint");
  r.add<Rigidbody2D>("Rigidbody2D");
  r.add<BoxCollider2D>("BoxCollider2D");
  r.add<CircleCollider2D>("CircleCollider2D");
  r.add<SpringJoint2D>("SpringJoint2D");
  r.add<HingeJoint2D>("HingeJoint2D");
}

}  // namespace tg
