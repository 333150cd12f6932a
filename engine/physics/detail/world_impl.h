#pragma once
// Internal to the physics module: the world's state and the passes of a step.
#include <memory>
#include <vector>

#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/states.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"

namespace tg {

class WheelCollider;

namespace physics_detail {

// Bullet's world with its guard against tunnelling replaced: Bullet sweeps convex shapes only
// and its sweeps also stop bodies against each other, which tears jointed limbs apart. Ours
// sweeps any continuous body, against static things and kinematic bodies only.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void createPredictiveContacts(btScalar timeStep) override;
};

struct WheelScratch;
struct WheelScratchDeleter {
  void operator()(WheelScratch* s) const;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
  explicit Impl(Scene& s);
  ~Impl();

  Scene& scene;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics_detail::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  Vec3 gravity{0, -9.81f, 0};
  uint64_t nextId = 1;
  std::vector<std::unique_ptr<physics_detail::BodyState>> bodies;         // registration order
  std::vector<std::unique_ptr<physics_detail::ColliderState>> colliders;  // registration order
  std::vector<WheelCollider*> wheels;                                     // registration order
  std::unique_ptr<physics_detail::WheelScratch, physics_detail::WheelScratchDeleter> wheelScratch;  // runWheels' own
  std::vector<std::unique_ptr<physics_detail::JointState>> joints;
  bool topologyDirty = true;
  bool jointsDirty = true;
  long steps = 0;
  double physicsTime = 0;  // scene time the simulation has reached
  bool timeKnown = false;
  physics_detail::ContactTracker contacts;
  std::unique_ptr<Physics2D> world2d;
  std::vector<physics_detail::BodyState*> order;    // scratch: bodies parents first
  std::vector<physics_detail::BodyState*> written;  // scratch: bodies whose pose was written
  // Shapes a compound may still point at until its body is rebuilt in the same sync.
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
  std::vector<std::unique_ptr<physics_detail::MeshStorage>> retiredMeshes;
  void retireShape(physics_detail::ColliderState& cs);

  // Registration.
  physics_detail::BodyState* addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void removeWheel(WheelCollider& w);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);
  void dropJointConstraint(physics_detail::JointState& js);

  // Sync (world_sync.cpp).
  void sync();
  void resolveTopology();
  void updateCollider(physics_detail::ColliderState& cs);
  void attach(physics_detail::ColliderState& cs, physics_detail::BodyState* owner);
  void detach(physics_detail::ColliderState& cs);
  void placeColliderObject(physics_detail::ColliderState& cs);
  void rebuildBody(physics_detail::BodyState& b);
  void updateMass(physics_detail::BodyState& b);
  void applyFlags(physics_detail::BodyState& b);
  void syncBodyPose(physics_detail::BodyState& b);
  void placeBody(physics_detail::BodyState& b, Vec3 pos, Quat rot, bool move);
  void followTriggers(physics_detail::BodyState& b);
  void updateJoints();
  void buildJoint(physics_detail::JointState& js);
  physics_detail::BodyState* findOwner(const Object& o) const;
  void wakeTouching(btCollisionObject* co);
  void wakeWheeled();

  // Step (world_step.cpp).
  void step();
  void integrate();
  void afterStep();
  void checkJointBreaks();
  void writeBack();
  void interpolate();

  // Queries.
  struct RayResult {
    const btCollisionObject* object = nullptr;
    int child = -1;
    Vec3 point, normal;
    float fraction = 1;
  };
  bool rayClosest(Vec3 from, Vec3 to, const physics_detail::BodyState* ignore, bool ignoreTriggers,
                  RayResult& out);
  bool raycast(Vec3 origin, Vec3 dir, float maxDist, RaycastHit& hit,
               const physics_detail::BodyState* ignore, bool ignoreTriggers);
  void fillHit(const btCollisionObject* co, int childIndex, RaycastHit& hit) const;
  Collider* colliderOf(const btCollisionObject* co, int childIndex) const;
};

}  // namespace tg
