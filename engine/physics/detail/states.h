#pragma once
// Internal to the physics module: the Bullet objects behind each component. Only the
// module's .cpp files include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"

namespace tg::physics_detail {

inline btVector3 toBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vec3 fromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat fromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform toBt(Vec3 p, Quat q) {
  return btTransform(toBt(q), toBt(p));
}

// Broadphase groups. A pair is tested when each one's group is in the other's mask.
enum Group : int {
  kDynamic = 1,
  kKinematic = 2,
  kStatic = 4,
  kBodyTrigger = 8,
  kStaticTrigger = 16,
};
int groupMask(int group);

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kKindBody = 1, kKindCollider = 2 };

// Pose with scale, as the object hierarchy composes it.
struct Frame {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();
  Frame then(const Frame& local) const {
    return {position + rotation * tg::scale(scale, local.position), rotation * local.rotation,
            tg::scale(scale, local.scale)};
  }
};

// The object's frame relative to an ancestor's position and rotation, in metres: composed from
// local transforms so it does not drift with the ancestor's simulated pose.
Frame relativeFrame(const Object& o, const Object& root);

struct MeshStorage {
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct BodyState;

struct ColliderState {
  Collider* col = nullptr;
  MeshCollider* meshCollider =
      nullptr;  // the same collider when it is a mesh (its triangles may change)
  uint64_t id = 0;
  BodyState* owner = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshStorage> mesh;
  // A collider without a body, and every trigger, is its own collision object.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  bool shapeDirty = true;
  Vec3 builtScale{0, 0, 0};
  unsigned long builtMeshVersion = ~0ul;
  unsigned long poseVersion = ~0ul;
  Frame local;  // relative to the owner's object frame (translation in metres)
  int childIndex = -1;
  float volume = 0;
  Vec3 unitInertia;  // principal moments per kilogram, in the collider's frame
  bool trigger() const { return col->isTrigger(); }
};

struct BodyState {
  Rigidbody* rb = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderState*> solids;
  std::vector<ColliderState*> triggers;
  bool inWorld = false;
  bool shapeDirty = true;  // the set of colliders changed: rebuild and re-add
  bool childPoseDirty = false;
  bool massDirty = true;
  bool flagsDirty = true;
  bool builtKinematic = false;
  // A lone collider centred on the centre of mass is used as the body's shape itself, which
  // spares Bullet the compound's bookkeeping.
  bool direct = false;
  // Sweeping against tunnelling (continuous bodies only); Bullet's own is left off.
  float ccdThreshold = 0;
  float ccdRadius = 0;
  unsigned long poseVersion = ~0ul;
  Vec3 com;      // object-local offset in use
  Vec3 inertia;  // principal moments in use
  int depth = 0;
  // Poses of the last two steps, for interpolation.
  Vec3 prevPos, curPos;
  Quat prevRot, curRot;
  bool interpValid = false;
  Vec3 preStepVelocity;
  Vec3 preStepOrigin;
  bool hasWheels = false;

  bool dynamic() const { return !rb->isKinematic(); }
  Frame objectFrame() const;  // object pose as the simulation has it
};

struct JointState {
  Joint* joint = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  btJointFeedback feedback;
  BodyState* a = nullptr;
  BodyState* b = nullptr;
  bool dirty = true;
  bool framed = false;
  // Joint frame in each object's axes, fixed when first built.
  Vec3 anchorA, anchorB;
  Quat basisA, basisB;
  Vec3 comA, comB;  // centres of mass the constraint was built with
};

}  // namespace tg::physics_detail
