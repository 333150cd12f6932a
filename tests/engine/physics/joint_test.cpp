/*
 * Tests joints on whole ragdolls and on small rigs of one or two bodies. The fixture builds a
 * rider from a bone table, collects its bodies and joints in shared lists, and measures how far
 * the two ends of each joint have drifted apart. That measurement needs rememberAnchors() after
 * building and before the first step, while the ends still coincide. The ragdoll tests then
 * simulate falls or a ride, and the others check break force, hinge limits and rigid coupling.
 */
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace tg::testing {
namespace {

struct Bone {
  const char* name;
  const char* parent;
  Vec3 position;  // world, standing pose with the pelvis at the origin
  float radius, length;
  int kind;  // 0 cone twist, 1 hinge
  float mass;
  float anchorY;  // where it meets its parent, along the bone
};

// A dozen bones nested the way a rigged rider is.
const Bone kBones[] = {
    {"Pelvis", nullptr, {0, 0, 0}, 0.15f, 0.3f, 0, 10, 0},
    {"Spine", "Pelvis", {0, 0.25f, 0}, 0.14f, 0.3f, 0, 8, -0.12f},
    {"Chest", "Spine", {0, 0.5f, 0}, 0.16f, 0.35f, 0, 10, -0.12f},
    {"Head", "Chest", {0, 0.85f, 0}, 0.11f, 0.22f, 0, 5, -0.15f},
    {"L UpperArm", "Chest", {-0.3f, 0.5f, 0}, 0.05f, 0.3f, 0, 2, 0.15f},
    {"R UpperArm", "Chest", {0.3f, 0.5f, 0}, 0.05f, 0.3f, 0, 2, 0.15f},
    {"L ForeArm", "L UpperArm", {-0.3f, 0.2f, 0}, 0.045f, 0.3f, 1, 1.5f, 0.15f},
    {"R ForeArm", "R UpperArm", {0.3f, 0.2f, 0}, 0.045f, 0.3f, 1, 1.5f, 0.15f},
    {"L Thigh", "Pelvis", {-0.12f, -0.3f, 0}, 0.07f, 0.4f, 0, 6, 0.2f},
    {"R Thigh", "Pelvis", {0.12f, -0.3f, 0}, 0.07f, 0.4f, 0, 6, 0.2f},
    {"L Calf", "L Thigh", {-0.12f, -0.75f, 0}, 0.06f, 0.4f, 1, 4, 0.22f},
    {"R Calf", "R Thigh", {0.12f, -0.75f, 0}, 0.06f, 0.4f, 1, 4, 0.22f},
};

struct JointTest : PhysicsTest {
  std::vector<Rigidbody*> bones;
  std::vector<Joint*> joints;

  // Builds the rider at a world position, under a holder or on its own, and appends to bones and
  // joints, so several riders can share the lists. Each rider adds 12 bodies but 11 joints, as the
  // pelvis has no parent. A kinematic rider starts with its capsules off, so it can't collide with
  // what carries it; loosen() reverses both.
  Object* ragdoll(Vec3 at, Object* holder, bool kinematic) {
    Object* root = object("Player", at, {}, holder);
    for (const Bone& b : kBones) {
      Object* parent = b.parent ? root->findDescendant(b.parent) : root;
      Object* o = object(std::string(" ") + b.name, at + b.position, {}, parent);
      o->setName(b.name);
      auto* cap = o->add<CapsuleCollider>();
      cap->setRadius(b.radius);
      cap->setHeight(b.length);
      cap->setEnabled(!kinematic);
      Rigidbody* rb = o->add<Rigidbody>();
      rb->setMass(b.mass);
      rb->setKinematic(kinematic);
      // Thin fast limbs want sweeping and a little damping, as a rider template gives them.
      rb->setContinuous(true);
      rb->setAngularDrag(2);
      bones.push_back(rb);
      if (!b.parent) continue;
      Rigidbody* up = parent->get<Rigidbody>();
      Vec3 anchor{0, b.anchorY, 0};
      Joint* j = nullptr;
      if (b.kind == 1) {
        auto* h = o->add<HingeJoint>();
        h->axis = Vec3::right();
        h->useLimits = true;
        // The range lies on one side of zero, so elbows and knees bend one way only.
        h->limits = {-100, 0};
        j = h;
      } else {
        auto* c = o->add<ConeTwistJoint>();
        c->axis = Vec3::up();
        c->swingAxis = Vec3::right();
        c->swing1 = c->swing2 = 40;
        c->twist = 20;
        j = c;
      }
      j->anchor = anchor;
      j->connectedBody = refTo(up);
      joints.push_back(j);
    }
    return root;
  }

  // Undoes both kinematic settings of ragdoll(): bodies respond to forces again and capsules
  // collide again. It acts on every rider built so far in the test.
  void loosen() {
    for (Rigidbody* rb : bones) {
      rb->setKinematic(false);
      rb->object().getInChildren<Collider>(true)->setEnabled(true);
    }
  }

  // How far each joint's two anchors have drifted apart.
  float worstSeparation() const {
    float worst = 0;
    for (Joint* j : joints)
      worst = std::max(worst, distance(j->object().transformPoint(j->anchor), anchorOnParent(*j)));
    return worst;
  }
  // Each joint's anchor in its parent's axes, as built; the two ends should stay together.
  std::vector<Vec3> parentAnchors;
  // Stores one point per joint in the order of joints, so an index into one list fits the other.
  // Call it again if joints are added, or anchorOnParent() would read past the end.
  void rememberAnchors() {
    parentAnchors.clear();
    for (Joint* j : joints)
      parentAnchors.push_back(
          j->connectedBody->object().inverseTransformPoint(j->object().transformPoint(j->anchor)));
  }
  Vec3 anchorOnParent(const Joint& j) const {
    // The joint must be in the list; for an unknown one the search returns the size, which is no
    // valid index.
    size_t i = static_cast<size_t>(std::find(joints.begin(), joints.end(), &j) - joints.begin());
    return j.connectedBody->object().transformPoint(parentAnchors[i]);
  }
};

struct Drop {
  Vec3 at;
  Vec3 velocity;  // of the pelvis
  Vec3 spin;
};

// Plain drops, riders thrown ahead as in a crash, tumbling falls: each ends lying still.
TEST_F(JointTest, RagdollsDroppedOrThrownSettleInOnePieceOnTheGround) {
  meshFloor(0, 400, 40);
  const Drop drops[] = {{{3, 3, 3}, {}, {1, 0.5f, 2}},
                        {{13, 1.5f, -83}, {0, 2, 20}, {0, 0, 0}},
                        {{-13, 2.5f, 3}, {3, 0, 0}, {-2, 4, 1}},
                        {{23, 3, 43}, {-1, 0, 2}, {4, -2, 0}},
                        {{-23, 1.2f, 83}, {8, 3, -12}, {0, 3, 6}}};
  std::vector<size_t> firstBone;
  for (const Drop& d : drops) {
    // Remembers where this rider starts in the shared list; that first entry is its pelvis.
    firstBone.push_back(bones.size());
    ragdoll(d.at, nullptr, false);
    // Every bone of this rider gets the launch velocity, so it sets off as one piece. The spin
    // goes to the pelvis alone, and the joints pass it on to the limbs.
    for (size_t k = firstBone.back(); k < bones.size(); ++k) bones[k]->setVelocity(d.velocity);
    bones[firstBone.back()]->setAngularVelocity(d.spin);
  }
  rememberAnchors();
  ASSERT_EQ(bones.size(), 60u);
  float lowestCentre = 10, worst = 0, lateFastest = 0;
  for (int i = 0; i < 600; ++i) {
    steps(1);
    for (Rigidbody* rb : bones) {
      lowestCentre = std::min(lowestCentre, rb->object().position().y);
      // Speeds count only in the last 50 of 600 steps, the final second of twelve, when the riders
      // should already be still.
      if (i >= 550) lateFastest = std::max(lateFastest, rb->velocity().length());
    }
    worst = std::max(worst, worstSeparation());
  }
  EXPECT_GT(lowestCentre, 0.0f) << "no bone passed through the ground";
  // Looser than the final check because a hard landing may pull joints open for a moment, as long
  // as they close again.
  EXPECT_LT(worst, 0.2f) << "the joints held together, even on impact";
  EXPECT_LT(worstSeparation(), 0.03f) << "and closed up again";
  EXPECT_LT(lateFastest, 0.1f) << "everything came to rest";
  for (size_t d = 0; d < std::size(drops); ++d) {
    Rigidbody* pelvis = bones[firstBone[d]];
    for (size_t k = firstBone[d]; k < firstBone[d] + 12; ++k) {
      EXPECT_LT(bones[k]->object().position().y, 0.6f)
          << bones[k]->object().name() << " lies on the ground";
      EXPECT_LT(distance(bones[k]->object().position(), pelvis->object().position()), 1.2f);
    }
  }
  EXPECT_GT(bones[firstBone[1]]->object().position().z, -75) << "the thrown one slid on ahead";
}

TEST_F(JointTest, KinematicRagdollRidesWithItsHolderAndFallsLooseAfterwards) {
  meshFloor(0);
  Object* bike = staticBox("mopo", {0, 1, 0}, {0.5f, 0.5f, 2});
  Rigidbody* bikeBody = bike->add<Rigidbody>();
  bikeBody->setUseGravity(false);
  bikeBody->setVelocity({0, 0, 5});
  Object* rider = ragdoll({0, 2, 0}, bike, true);
  rememberAnchors();
  Vec3 offset = rider->position() - bike->position();
  seconds(1);
  EXPECT_NEAR(bike->position().z, 5, 0.05f);
  EXPECT_NEAR(distance(rider->position() - bike->position(), offset), 0, 1e-4f) << "carried along";
  Vec3 pelvisOffset = bones[0]->object().position() - bike->position();
  // Here the body's own position is compared with the object's. At 5 m/s the bike covers 0.1 m per
  // step, so the tolerance allows the bodies to trail by one step.
  EXPECT_NEAR(distance(bones[0]->position() - bike->position(), pelvisOffset), 0, 0.12f)
      << "the bodies follow the moving bones";

  // The fall: detach, go loose, get thrown forward.
  rider->setParent(nullptr, true);
  // Has to come before the push, since kinematic bodies don't respond to forces.
  loosen();
  // The force lasts one step: 20000 N * 0.02 s = 400 N s. Shared by the 60 kg of all bones, that
  // is about 6.7 m/s forward.
  bones[0]->addForce({0, 0, 20000});
  seconds(4);
  EXPECT_GT(bones[0]->object().position().z, 6) << "thrown ahead";
  for (Rigidbody* rb : bones) EXPECT_GT(rb->object().position().y, 0.03f);
  EXPECT_LT(worstSeparation(), 0.1f);
}

TEST_F(JointTest, JointBreaksWhenPulledHarderThanItsLimit) {
  Rigidbody* lamp = dynamicBox("lamp", {0, 5, 0}, {0.3f, 0.3f, 0.3f}, 1);
  auto* j = lamp->object().add<FixedJoint>();
  j->anchor = {0, 0.15f, 0};
  j->breakForce = 50;
  // Breaking destroys the joint and leaves j dangling, so only this reference may be read after
  // that.
  Ref<Joint> ref = refTo<Joint>(j);
  seconds(1);
  EXPECT_NEAR(lamp->object().position().y, 5, 0.01f) << "hangs from the world";
  EXPECT_NEAR(j->currentForce().length(), 9.81f, 0.5f);
  EXPECT_FALSE(j->broken());
  lamp->setMass(10);  // now 98 N on a 50 N joint
  steps(3);
  EXPECT_FALSE(ref) << "a broken joint removes itself";
  seconds(1);
  EXPECT_LT(lamp->object().position().y, 2);
}

TEST_F(JointTest, HingeTurnsOnlyAboutItsAxisAndStopsAtItsLimits) {
  Rigidbody* door = dynamicBox("door", {0.5f, 1, 0}, {1, 2, 0.1f}, 20);
  door->setUseGravity(false);
  auto* h = door->object().add<HingeJoint>();
  // The door is 1 wide and centred at x = 0.5, so this puts the hinge on its edge at x = 0.
  h->anchor = {-0.5f, 0, 0};
  h->axis = Vec3::up();
  h->useLimits = true;
  h->limits = {-30, 30};
  steps(1);
  float widest = 0;
  for (int i = 0; i < 150; ++i) {
    // Pushes the free edge 1 m from the hinge with 80 N, again on each step because a force lasts
    // only one. The point follows the door while the direction stays +z, so the door is held
    // against one limit.
    door->addForceAtPosition({0, 0, 80}, door->object().transformPoint({0.5f, 0, 0}));
    steps(1);
    Vec3 f = door->object().right();
    widest = std::max(widest, angleBetween(f, Vec3::right()));
    ASSERT_NEAR(f.y, 0, 0.02f) << "turns about y only";
  }
  EXPECT_GT(widest, 25) << "it swung";
  EXPECT_LT(widest, 34) << "but not past its limit";
  EXPECT_NEAR(door->object().transformPoint(h->anchor).x, 0, 0.02f) << "the hinge stays put";
}

TEST_F(JointTest, FixedJointMakesTwoBodiesMoveAsOne) {
  meshFloor(0);
  Rigidbody* a = dynamicBox("a", {0, 3, 0}, {1, 1, 1}, 2);
  Rigidbody* b = dynamicBox("b", {1.2f, 3.5f, 0}, {1, 1, 1}, 1);
  auto* j = b->object().add<FixedJoint>();
  j->connectedBody = refTo(a);
  // The offset in a's own axes, (1.2, 0.5, 0) at the start. It stays the same however the pair
  // tumbles, so long as the joint is rigid, while a world offset would turn with them.
  Vec3 rel = a->object().inverseTransformPoint(b->object().position());
  a->setAngularVelocity({0, 0, 2});
  seconds(3);
  Vec3 now = a->object().inverseTransformPoint(b->object().position());
  EXPECT_LT(distance(now, rel), 0.03f);
}

}  // namespace
}  // namespace tg::testing
