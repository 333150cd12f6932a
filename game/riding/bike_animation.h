#pragma once
// The rider on the motorbike: riding pose and IK while riding, ragdoll and the end-of-ride
// menu after a fall. Lives on the rider object, next to its animator.
#include <optional>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

class BikeControl;
class Collider;
class Rigidbody;

struct IKPointsClass {
  Ref<Object> rightHand, leftHand, rightFoot, leftFoot;
  static void reflect(RecordBuilder<IKPointsClass>& b);
};

class BikeAnimation : public Component, public AnimatorIkListener {
 public:
  Ref<Animator> animator;
  bool ikActive = true;
  float RestTime = 5;
  IKPointsClass IKPoints;
  Ref<Object> myBike, player;
  Ref<AudioSource> crashSound;
  Vec3 myPosition;
  Quat myRotation;
  float timer = 0, speed = 0, steer = 0, groundedTime = 0;
  bool grounded = true;
  int time = 0, kaatui = 0, drifting = 0, isgoal = 0;

  void awake() override;
  void update() override;
  void onAnimatorIK(Animator& a) override;

  void DisableRagdoll(bool active);
  void kaatuunytt();
  void katumieskaatuu();
  void maaliin1();
  void maaliin3();
  void driftaany();
  void eidriftaa();
  static void reflect(TypeBuilder<BikeAnimation>& t);

 private:
  Routine rebindHands();
  void settleRider();
  void feedAnimator();
  BikeControl* controller() const;
  Rigidbody* bikeBody_ = nullptr;
  std::optional<float> heading_;  // the bike's heading when the rider fell off
  // The rider's bodies and colliders as DisableRagdoll last found them.
  Ref<Object> ragdollOf_;
  std::vector<Ref<Rigidbody>> ragdollBodies_;
  std::vector<Ref<Collider>> ragdollColliders_;
};

// A passenger who falls off a bike in the two-dimensional scenes.
class kyytilainen : public Component {
 public:
  int kerran = 0;
  float mytime = 0;
  void onCollisionEnter(const Collision&) override;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<kyytilainen>& t);
};

}  // namespace tg
