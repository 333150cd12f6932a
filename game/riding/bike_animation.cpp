/*
 * Poses the rider while riding and turns it into a ragdoll when the ride ends. Each frame update
 * counts timer down; at 0 it settles the rider into the seat pose, and it then feeds the animator,
 * whose IK callback pins hands and feet to the bike. kaatuunytt detaches the rider, raises
 * BikeControl's crash flag and starts timer; when that runs out, settleRider rights the bike and
 * clears the flag. katumieskaatuu closes the ride, once only. A second, smaller component drops a
 * passenger off a bike and removes it after a delay.
 */
#include "game/riding/bike_animation.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "game/riding/bike_control.h"
#include "game/riding/sound_effects.h"

namespace tg {

namespace {
// A null root goes straight to the scene-wide search, as does a root without a match.
Object* findNear(Object* root, Scene& scene, const char* name) {
  if (root)
    if (Object* o = root->findDescendant(name)) return o;
  return scene.find(name);
}

// The compass heading of an object, read from where its nose points: unlike the Euler yaw it
// does not flip when the object is pitched past the vertical (a rider lying face down reads 270).
float headingOf(const Object& o) {
  const Vec3 f = o.forward();
  // With the nose almost straight up or down both flat parts are near 0, and atan2 would give a
  // meaningless angle.
  if (std::fabs(f.x) + std::fabs(f.z) < 1e-4f) return o.eulerAngles().y;
  // Measured from +z towards +x: a nose along +x gives 90, along -x gives -90.
  return std::atan2(f.x, f.z) * kRad2Deg;
}

void silence(Scene& scene, const char* name) {
  if (Object* o = scene.find(name))
    if (auto* s = o->get<AudioSource>()) s->setVolume(0);
}
}  // namespace

void IKPointsClass::reflect(RecordBuilder<IKPointsClass>& b) {
  b.field("rightHand", &IKPointsClass::rightHand)
      .field("leftHand", &IKPointsClass::leftHand)
      .field("rightFoot", &IKPointsClass::rightFoot)
      .field("leftFoot", &IKPointsClass::leftFoot);
}

// Null without a bike or without the component on it, so callers test the result.
BikeControl* BikeAnimation::controller() const {
  return myBike ? myBike->get<BikeControl>() : nullptr;
}

void BikeAnimation::awake() {
  if (!player) player = refTo(&object());
  Object& rider = *player.get();
  if (!animator) animator = refTo(rider.get<Animator>());
  // settleRider brings the rider back to this pose, so it is read before anything here moves the
  // rider.
  myPosition = rider.localPosition();
  myRotation = rider.localRotation();
  // True switches the ragdoll on, the reverse of what the name suggests. With timer at 0 the first
  // update switches it off again.
  DisableRagdoll(true);
  if (myBike) bikeBody_ = myBike->get<Rigidbody>();
  IKPoints.leftHand = refTo(findNear(myBike.get(), scene(), "Lefthandle"));
  IKPoints.rightHand = refTo(findNear(myBike.get(), scene(), "Righthandle"));
  // The handles are looked up again a second later, so ones that appear or change in that time
  // replace those found here.
  startRoutine(rebindHands());
}

Routine BikeAnimation::rebindHands() {
  co_await wait(1.0);
  IKPoints.leftHand = refTo(findNear(myBike.get(), scene(), "Lefthandle"));
  IKPoints.rightHand = refTo(findNear(myBike.get(), scene(), "Righthandle"));
}

// True hands the parts to physics (not kinematic, colliders on); false makes them kinematic with
// colliders off, so the rider follows its parent and the animator.
void BikeAnimation::DisableRagdoll(bool active) {
  Object* rider = player.get();
  if (!rider) return;
  // Called every riding frame: the rider's parts are found once (and again on a fall, or
  // when the rider changes), and only parts in the other state are touched.
  if (active || rider != ragdollOf_.get()) {
    std::vector<Rigidbody*> bodies;
    rider->collectInChildren(bodies, true);
    std::vector<Collider*> colliders;
    rider->collectInChildren(colliders, true);
    ragdollBodies_.clear();
    for (Rigidbody* b : bodies) ragdollBodies_.push_back(refTo(b));
    ragdollColliders_.clear();
    for (Collider* c : colliders) ragdollColliders_.push_back(refTo(c));
    ragdollOf_ = refTo(rider);
  }
  for (auto& b : ragdollBodies_)
    if (Rigidbody* body = b.get(); body && !body->destroyPending()) body->setKinematic(!active);
  for (auto& c : ragdollColliders_)
    if (Collider* col = c.get(); col && !col->destroyPending()) col->setEnabled(active);
}

// May be called again while the rider lies: the sound, the detaching and the heading depend on a
// parent and are then skipped, but the rest timer starts over and the push is repeated.
void BikeAnimation::kaatuunytt() {
  BikeControl* bike = controller();
  Object* rider = player.get();
  if (rider && rider->parent()) {
    // A ride ended through maaliin1 or maaliin3 plays the effect on sound1 in place of the crash
    // sound.
    if (isgoal != 0) {
      if (Object* fx = scene().find("sound1"))
        if (auto* s = fx->get<sound1>()) s->soitaennatys();
    } else if (AudioSource* s = crashSound.get()) {
      s->play();
    }
    rider->setParent(nullptr, true);
    // Taken at the moment of the fall, because the bike may turn while it lies; settleRider uses
    // it
    if (Object* bikeRoot = myBike.get()) heading_ = headingOf(*bikeRoot);
  }
  DisableRagdoll(true);
  // A disabled animator is also skipped by feedAnimator, so the ragdoll is not posed against
  // physics.
  if (Animator* a = animator.get()) a->setEnabled(false);
  if (bike) bike->drive.crash = true;
  // With RestTime at 5, settleRider stays away for five seconds, and crash stays set for as long.
  timer = RestTime;
  Object* first = object().child(0);
  Object* root = first ? first->child(0) : nullptr;
  Object* cam = scene().find("Main Camera");
  // The push grows with speed: at 40 the ragdoll's root gets a force of 20000 along the camera's
  // view.
  if (auto* body = root ? root->get<Rigidbody>() : nullptr; body && cam && bike)
    body->addForce(cam->forward() * bike->drive.speed * 500.0f);
  katumieskaatuu();
}

// Shuts the ride down: silences the engine, ends the ride on the controller and brings up the
// menu. The time flag lets only the first call through.
void BikeAnimation::katumieskaatuu() {
  if (time == 1) return;
  time = 1;
  Scene& s = scene();
  if (Object* whistle = s.find("sound4")) {
    if (auto* src = whistle->get<AudioSource>()) {
      src->setVolume(0);
      src->stop();
    }
    if (auto* t = whistle->get<turbosound>()) t->ready = 0;
  }
  Object* menu = s.find("gamemenu");
  // The menu's first child is moved far aside, so the menu returns without it.
  if (Object* resume = menu ? menu->child(0) : nullptr) resume->setLocalPosition({9990, 0, 0});
  if (BikeControl* bike = controller()) {
    // placeRearWheel and rearWheelToMain2 act only while ready is 1, so this also stops them from
    // moving the rear wheel.
    bike->ride.ready = 0;
    bike->endRide();
  }
  silence(s, "Low");
  silence(s, "High");
  // After a goal sound1 keeps its volume, since kaatuunytt has just started an effect there.
  if (isgoal == 0) silence(s, "sound1");
  if (menu) menu->setLocalPosition({0, 0, 0});
  kaatui = 1;
}

void BikeAnimation::maaliin1() {
  // Set before the call: kaatuunytt chooses its sound by isgoal, and katumieskaatuu decides by it
  // whether to mute sound1.
  isgoal = 1;
  kaatuunytt();
}

void BikeAnimation::maaliin3() {
  isgoal = 3;
  kaatuunytt();
}

void BikeAnimation::driftaany() {
  // While this is set feedAnimator leaves "grounded" alone; otherwise it would overwrite the false
  // below on the next frame.
  drifting = 1;
  if (Animator* a = animator.get()) a->setBool("grounded", false);
}

void BikeAnimation::eidriftaa() { drifting = 0; }

// Runs every frame while timer is 0, both in normal riding and as the recovery after a fall.
void BikeAnimation::settleRider() {
  DisableRagdoll(false);
  BikeControl* bike = controller();
  Object* rider = player.get();
  if (!rider) return;
  // The rest pose is relative to the bike: a rider who fell off stays where it lies.
  if (rider->parent()) {
    Vec3 target = myPosition;
    // The seat shifts 0.1 back in a wheelie and 0.1 forward in an endo or under reverse input; a
    // wheelie is tested first and wins.
    if (bike && bike->balance.Wheelie > 0) target = myPosition + Vec3{0, 0, -0.1f};
    else if (bike && (bike->balance.Endo < -1 || bike->drive.accelBack == -1)) target = myPosition + Vec3{0, 0, 0.1f};
    // Each frame goes a tenth of the way to the target, so the shift eases in instead of jumping.
    rider->setLocalPosition(slerp(rider->localPosition(), target, 0.1f));
    rider->setLocalRotation(myRotation);
  }
  // Runs once per fall, because crash is cleared at the end of the block.
  if (bike && bike->drive.crash) {
    if (bikeBody_) {
      bikeBody_->addForce(Vec3::up() * bike->drive.speed * 100.0f);
      // Upright on the heading the bike had when the rider fell, where it lies.
      Object* bikeRoot = myBike.get();
      // No heading was stored if crash was raised without a seated rider; the bike's present
      // heading then serves.
      const float heading = heading_ ? *heading_ : (bikeRoot ? headingOf(*bikeRoot) : 0.0f);
      bikeBody_->moveRotation(Quat::euler(0, heading, 0));
    }
    bike->drive.crash = false;
  }
}

void BikeAnimation::feedAnimator() {
  Animator* a = animator.get();
  BikeControl* bike = controller();
  if (!a || !a->isActiveAndEnabled()) return;
  steer = 0;
  if (bike && bike->drive.grounded) {
    grounded = true;
    groundedTime = 2;
  } else {
    // Contact fills groundedTime to 2 and it drains at 10 a second, so the bike must be airborne
    // for about 0.2 seconds before the animator hears of it. Short hops do not flicker the pose.
    groundedTime = moveTowards(groundedTime, 0, ctx().time.deltaTime * 10);
    if (groundedTime == 0) grounded = false;
  }
  speed = bike ? bike->drive.speed : 0;
  a->setFloat("speed", speed);
  a->setFloat("right", steer);
  if (!drifting) a->setBool("grounded", grounded);
}

void BikeAnimation::update() {
  if (timer != 0) timer = moveTowards(timer, 0, ctx().time.deltaTime);
  // moveTowards stops exactly on 0, which makes the equality test reliable.
  if (timer == 0) settleRider();
  feedAnimator();
}

void BikeAnimation::onAnimatorIK(Animator& a) {
  using G = IkGoal;
  if (!ikActive) {
    a.setIKPositionWeight(G::RightHand, 0);
    a.setIKRotationWeight(G::RightHand, 0);
    return;
  }
  BikeControl* bike = controller();
  // A missing target leaves that goal's weights and position untouched.
  auto pin = [&](G goal, Object* target) {
    if (!target) return;
    a.setIKPositionWeight(goal, 1);
    a.setIKRotationWeight(goal, 1);
    a.setIKPosition(goal, target->position());
    a.setIKRotation(goal, target->rotation());
  };
  pin(G::LeftHand, IKPoints.leftHand.get());
  pin(G::RightHand, IKPoints.rightHand.get());
  pin(G::RightFoot, IKPoints.rightFoot.get());
  // The left foot is held to its target only above speed 30.
  if (bike && bike->drive.speed > 30) pin(G::LeftFoot, IKPoints.leftFoot.get());
}

void BikeAnimation::reflect(TypeBuilder<BikeAnimation>& t) {
  t.field("animator", &BikeAnimation::animator)
      .field("ikActive", &BikeAnimation::ikActive)
      .field("RestTime", &BikeAnimation::RestTime)
      .field("IKPoints", &BikeAnimation::IKPoints)
      .field("myBike", &BikeAnimation::myBike)
      .field("player", &BikeAnimation::player)
      .field("crashSound", &BikeAnimation::crashSound)
      .field("timer", &BikeAnimation::timer)
      .field("grounded", &BikeAnimation::grounded)
      .field("time", &BikeAnimation::time)
      .field("kaatui", &BikeAnimation::kaatui)
      .field("drifting", &BikeAnimation::drifting)
      .field("isgoal", &BikeAnimation::isgoal)
      .op("kaatuunytt", &BikeAnimation::kaatuunytt)
      .op("katumieskaatuu", &BikeAnimation::katumieskaatuu)
      .op("maaliin1", &BikeAnimation::maaliin1)
      .op("maaliin3", &BikeAnimation::maaliin3)
      .op("driftaany", &BikeAnimation::driftaany)
      .op("eidriftaa", &BikeAnimation::eidriftaa)
      .op("DisableRagdoll", &BikeAnimation::DisableRagdoll);
}

void kyytilainen::onCollisionEnter(const Collision&) {
  // Later contacts are ignored, so the joints, masses and parent change only on the first one.
  if (kerran == 1) return;
  kerran = 1;
  Scene& s = scene();
  if (Object* fx = s.find("sound1"))
    if (auto* snd = fx->get<sound1>()) snd->soitaennatys();
  if (Object* bike = s.find("mopo")) {
    std::vector<Joint2D*> joints;
    bike->collectInChildren(joints, true);
    for (Joint2D* j : joints) {
      // Only spring and hinge joints tied to katumies2 are cut; the bike's other joints stay.
      bool kind = dynamic_cast<SpringJoint2D*>(j) || dynamic_cast<HingeJoint2D*>(j);
      Rigidbody2D* other = j->connectedBody.get();
      if (kind && other && other->object().name() == "katumies2") s.destroy(j);
    }
  }
  if (auto* body = object().get<Rigidbody2D>()) {
    body->setGravityScale(3);
    body->setMass(3);
  }
  if (Object* wheel = s.find("takarengas"))
    if (auto* wb = wheel->get<Rigidbody2D>()) wb->setMass(3);
  Object* bottom = s.find("Bottom");
  if (!bottom) bottom = s.find("Bottom2");
  if (bottom) object().setParent(bottom, true);
}

void kyytilainen::fixedUpdate() {
  if (kerran != 1) return;
  // Counts physics steps, not seconds: from 0, the object goes on step 101 after the collision.
  mytime += 1;
  if (mytime > 100) scene().destroy(&object());
}

// An object stored with kerran at 1 skips the collision work and goes straight to the countdown.
void kyytilainen::reflect(TypeBuilder<kyytilainen>& t) {
  t.field("kerran", &kyytilainen::kerran).field("mytime", &kyytilainen::mytime);
}

}  // namespace tg
