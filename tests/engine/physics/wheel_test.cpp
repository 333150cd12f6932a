/*
 * Puts cars and a two-wheeled bike on flat or tilted mesh floors and checks how wheel colliders
 * carry, drive, brake and steer them. A helper builds a chassis with wheels as child objects, the
 * test lets it settle for some seconds, then sets torques or steering and steps on. Those inputs
 * stay in force until changed, so a test clears the motor before it expects the brakes to stop the
 * vehicle. Expected values come from weight, spring rate and wheel radius, with wider bounds where
 * tyre slip plays a part.
 */
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace tg::testing {
namespace {

constexpr float kCarMass = 1200;

// Plain pointers into the scene, so copying a Car gives a second handle on the same vehicle and
// the struct owns nothing.
struct Car {
  Rigidbody* body = nullptr;
  WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right
  WheelCollider* front(int i) const { return wheels[i]; }
  WheelCollider* rear(int i) const { return wheels[2 + i]; }
  Vec3 velocity() const { return body->velocity(); }
  float forwardSpeed() const { return dot(body->velocity(), body->object().forward()); }
  // Drives the rear wheels only, each with the full torque t, which leaves the front ones rolling
  // freely for comparison.
  void motor(float t) {
    rear(0)->motorTorque = t;
    rear(1)->motorTorque = t;
  }
  void brake(float t) {
    for (WheelCollider* w : wheels) w->brakeTorque = t;
  }
  void steer(float deg) {
    front(0)->steerAngle = deg;
    front(1)->steerAngle = deg;
  }
};

struct WheelTest : PhysicsTest {
  Car car(Vec3 at, Quat rot = {}, const std::string& name = "car") {
    Car c;
    Object* o = object(name, at, rot);
    o->add<BoxCollider>()->setSize({1.8f, 0.5f, 4});
    c.body = o->add<Rigidbody>();
    c.body->setMass(kCarMass);
    // The order has to match the wheel array, since front() and rear() pick by index. Left is -x
    // and the front is +z.
    const Vec3 spots[4] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      Object* w = scene().create(name + "wheel" + std::to_string(i), o);
      // A local position keeps each wheel at its corner when the car is created with a rotation.
      w->setLocalPosition(spots[i]);
      WheelCollider* wc = w->add<WheelCollider>();
      wc->radius = 0.35f;
      wc->suspensionDistance = 0.3f;
      c.wheels[i] = wc;
    }
    return c;
  }
  // The settled height of a car on flat ground at y 0: chassis centre above the ground.
  static float restHeight(const WheelCollider& w, float load) {
    // The spring pushes towards its target position, so the load adds load / spring on top of that
    // compression. A hanging wheel reaches 0.3 + 0.35 = 0.65 m below its mount, and the
    // compression is taken off that. The result is the chassis height because the wheels are
    // mounted level with the chassis centre. The load is for one wheel, not the whole car.
    float c = w.targetPosition * w.suspensionDistance + load / w.spring;
    return w.suspensionDistance - c + w.radius;
  }
};

TEST_F(WheelTest, CarAtRestCompressesItsSpringsByWeightOverSpringRate) {
  meshFloor(0);
  Car c = car({0, 0.9f, 0});
  seconds(3);
  // That is 1200 * 9.81 / 4 = 2943 N; the mounts lie symmetrically around the centre, so the
  // wheels share the weight equally.
  const float perWheel = kCarMass * 9.81f / 4;
  for (WheelCollider* w : c.wheels) {
    ASSERT_TRUE(w->isGrounded());
    float beyondTarget = w->compression() - w->targetPosition * w->suspensionDistance;
    EXPECT_NEAR(beyondTarget, perWheel / w->spring, 0.002f);
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_NEAR(hit.force, perWheel, perWheel * 0.01f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_EQ(hit.collider->object().name(), "floor");
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    Vec3 pos;
    Quat rot;
    w->getWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, w->radius, 1e-3f) << "the drawn wheel sits on the ground";
  }
  EXPECT_NEAR(c.body->object().position().y, restHeight(*c.wheels[0], perWheel), 2e-3f);
}

TEST_F(WheelTest, ParkedCarDoesNotCreepOrJitterOnFlatGround) {
  meshFloor(0);
  Car c = car({0, 0.9f, 0}, Quat::euler(0, 30, 0));
  c.body->setSleepThreshold(0);  // keep it simulated: sleeping would hide creep
  seconds(3);
  Vec3 start = c.body->object().position();
  float worstSlip = 0;
  for (int i = 0; i < 500; ++i) {
    steps(1);
    for (WheelCollider* w : c.wheels) {
      WheelHit hit;
      ASSERT_TRUE(w->getGroundHit(hit));
      // The worst value over all steps and wheels is kept, since a short twitch would vanish in an
      // average or a final reading.
      worstSlip = std::max({worstSlip, std::fabs(hit.forwardSlip), std::fabs(hit.sidewaysSlip)});
    }
  }
  EXPECT_LT(distance(c.body->object().position(), start), 1e-3f) << "over 10 s";
  EXPECT_LT(c.body->velocity().length(), 1e-3f);
  EXPECT_LT(worstSlip, 1e-3f) << "slip is defined and still at standstill";
}

TEST_F(WheelTest, BrakedCarHoldsOnAGentleSlopeAndRollsWithoutBrakes) {
  const float slope = 6;  // degrees, climbing towards +z
  // The cars get the same tilt as the floor, so all four wheels meet it squarely.
  meshFloor(0, 200, 20, Quat::euler(-slope, 0, 0));
  Car held = car({-5, 0.9f, 0}, Quat::euler(-slope, 0, 0), "held");
  Car free = car({5, 0.9f, 0}, Quat::euler(-slope, 0, 0), "free");
  // A sleeping car would stand still whatever its brakes did.
  held.body->setSleepThreshold(0);
  held.brake(1500);
  seconds(3);
  Vec3 start = held.body->object().position();
  Vec3 freeStart = free.body->object().position();
  // The free car has been rolling since it was created. Even at the full 1 m/s^2 it covers at most
  // about 87 m in 13 s, short of the mesh's edge about 100 m away.
  seconds(10);
  EXPECT_LT(distance(held.body->object().position(), start), 0.01f);
  EXPECT_LT(held.body->velocity().length(), 1e-3f);
  // Without brakes gravity's pull down the slope, g sin(6 deg) ~ 1 m/s^2, gets it rolling.
  EXPECT_LT(free.body->object().position().z, freeStart.z - 10);
  EXPECT_LT(free.forwardSpeed(), -5);
}

TEST_F(WheelTest, MotorTorqueAcceleratesAndBrakeTorqueStops) {
  meshFloor(0, 400, 40);
  // Starting at z -150 leaves 350 m of road ahead on a mesh that reaches to z 200.
  Car c = car({0, 0.9f, -150});
  seconds(2);
  c.motor(400);
  seconds(3);
  float speed = c.forwardSpeed();
  // Two wheels of 400 N m at 0.35 m push about 2.3 kN into 1.2 t: roughly 1.9 m/s^2.
  EXPECT_GT(speed, 4);
  EXPECT_LT(speed, 6);
  EXPECT_NEAR(c.velocity().x, 0, 0.05f) << "straight ahead";
  EXPECT_GT(c.rear(0)->rpm(), 0);
  // Speed over radius gives rad/s, and 60 / (2 pi) turns that into rpm: 5 m/s on 0.35 m is 14.3
  // rad/s or about 136 rpm. A front wheel is used because it has no motor torque to make it slip.
  float expectedRpm = speed / c.front(0)->radius * 60 / (2 * kPi);
  EXPECT_NEAR(c.front(0)->rpm(), expectedRpm, expectedRpm * 0.02f)
      << "free wheels roll with the ground";

  c.motor(0);
  c.brake(1500);
  seconds(3);
  EXPECT_LT(std::fabs(c.forwardSpeed()), 0.01f);
  for (WheelCollider* w : c.wheels) EXPECT_NEAR(w->rpm(), 0, 0.5f);
  Vec3 stopped = c.body->object().position();
  seconds(2);
  EXPECT_LT(distance(c.body->object().position(), stopped), 1e-3f) << "and stays stopped";
}

TEST_F(WheelTest, BrakeNeverTurnsAWheelBackwards) {
  meshFloor(0);
  Car c = car({0, 1.5f, 0});
  c.motor(300);
  // From 1.5 m the hanging wheels have 0.85 m to fall, and 15 steps cover about 0.47 m, so they
  // are still clear of the ground when the motor is cut.
  seconds(0.3f);  // the rear wheels spin up in the air before landing
  c.motor(0);
  float before = c.rear(0)->rpm();
  ASSERT_GT(before, 0);
  // A weak brake takes the spin down gradually, so the check on every step can catch a torque that
  // carries on past zero and reverses the wheel.
  c.rear(0)->brakeTorque = 5;
  c.rear(1)->brakeTorque = 5;
  float last = before;
  for (int i = 0; i < 300; ++i) {
    steps(1);
    float rpm = c.rear(0)->rpm();
    ASSERT_GE(rpm, -1e-3f) << "step " << i;
    last = rpm;
  }
  EXPECT_LT(last, before);
}

TEST_F(WheelTest, HalvedRearStiffnessGivesMoreWheelSpinAndSideSlide) {
  meshFloor(0, 600, 60);
  auto drive = [&](Car& c, float rearStiffness) {
    for (int i = 0; i < 2; ++i) {
      // Both curves start from the defaults each time, so the stiffness is set afresh instead of
      // being halved again on every step.
      WheelFrictionCurve f = WheelFrictionCurve::forwardDefault();
      WheelFrictionCurve s = WheelFrictionCurve::sidewaysDefault();
      f.stiffness = s.stiffness = rearStiffness;
      c.rear(i)->setFrictionCurves(f, s);
    }
  };
  Car grip = car({-60, 0.9f, -200}, {}, "grip");
  Car loose = car({60, 0.9f, -200}, {}, "loose");
  seconds(2);
  // Both rolling at 10 m/s when the throttle opens in a turn.
  for (Car* c : {&grip, &loose}) {
    c->body->setVelocity({0, 0, 10});
    // The wheels are spun to match the road, 10 / 0.35 = 28.6 rad/s; with the body's speed alone
    // they would start out slipping heavily and skew the sums.
    for (WheelCollider* w : c->wheels) w->setAngularVelocity(10 / w->radius);
  }
  float spinGrip = 0, spinLoose = 0, slideGrip = 0, slideLoose = 0;
  for (int i = 0; i < 200; ++i) {
    for (Car* c : {&grip, &loose}) {
      c->motor(800);
      c->steer(15);
    }
    drive(grip, 1.0f);
    drive(loose, 0.5f);  // the game changes stiffness every step
    steps(1);
    WheelHit hg, hl;
    ASSERT_TRUE(grip.rear(0)->getGroundHit(hg));
    ASSERT_TRUE(loose.rear(0)->getGroundHit(hl));
    // Slip has a sign, so absolute values are summed to keep opposite swings from cancelling out.
    spinGrip += std::fabs(hg.forwardSlip);
    spinLoose += std::fabs(hl.forwardSlip);
    slideGrip += std::fabs(hg.sidewaysSlip);
    slideLoose += std::fabs(hl.sidewaysSlip);
  }
  EXPECT_GT(spinLoose, 2 * spinGrip);
  EXPECT_GT(slideLoose, 1.5f * slideGrip);
  float wheelSpeed = loose.rear(0)->angularVelocity() * loose.rear(0)->radius;
  EXPECT_GT(wheelSpeed, loose.body->velocity().length() * 1.2f)
      << "the loose rear wheels spin faster than the car goes";
}

TEST_F(WheelTest, SteeringTurnsTheCarTheWayItPoints) {
  meshFloor(0, 400, 40);
  Car c = car({0, 0.9f, 0});
  seconds(1);
  c.motor(300);
  c.steer(20);
  seconds(4);
  EXPECT_GT(c.body->object().position().x, 1) << "positive steer turns right, towards +x";
  EXPECT_GT(c.body->object().eulerAngles().y, 10);
  // The upper bound rules out a left turn where the yaw is reported as, say, 340 instead of -20.
  EXPECT_LT(c.body->object().eulerAngles().y, 180);
}

TEST_F(WheelTest, DroppedCarLandsAndSettlesWithoutBottomingThrough) {
  meshFloor(0);
  Car c = car({0, 2.5f, 0}, Quat::euler(4, 0, 3));
  float lowest = 10;
  for (int i = 0; i < 250; ++i) {
    steps(1);
    // The lowest point has to be tracked during the run, because the settled height would not show
    // a chassis that struck the floor and bounced back.
    lowest = std::min(lowest, c.body->object().position().y);
  }
  // Half the chassis height is 0.25, and the extra 0.05 asks for some air beneath it even at the
  // deepest dip.
  EXPECT_GT(lowest, 0.25f + 0.05f) << "the chassis never hit the ground";
  EXPECT_LT(c.body->velocity().length(), 0.01f);
  EXPECT_NEAR(c.body->object().position().y, restHeight(*c.wheels[0], kCarMass * 9.81f / 4), 0.01f);
}

TEST_F(WheelTest, DisabledWheelCarriesNothing) {
  meshFloor(0);
  Car c = car({0, 0.9f, 0});
  seconds(2);
  for (WheelCollider* w : c.wheels) w->setEnabled(false);
  seconds(2);
  // The chassis box rests at half its height, 0.25. Wheels of radius 0.35 mounted at its centre
  // would keep it higher, so a disabled wheel must neither push nor collide.
  EXPECT_NEAR(c.body->object().position().y, 0.25f, 0.03f) << "down on its chassis";
  for (WheelCollider* w : c.wheels) EXPECT_FALSE(w->isGrounded());
  // The mounts are now lower than a wheel's radius, so the springs have to lift the car from there
  // back to its normal height.
  for (WheelCollider* w : c.wheels) w->setEnabled(true);
  seconds(3);
  EXPECT_NEAR(c.body->object().position().y, restHeight(*c.wheels[0], kCarMass * 9.81f / 4), 0.01f);
}

TEST_F(WheelTest, HeavyBikeOnTwoStiffWheelsRidesInItsPlane) {
  // The motorbike's fixed tuning: very stiff springs, heavy wheels, a heavy body.
  meshFloor(0, 600, 60);
  Object* o = object("mopo", {0, 0.9f, -250});
  o->add<BoxCollider>()->setSize({0.4f, 0.6f, 1.6f});
  Rigidbody* rb = o->add<Rigidbody>();
  rb->setMass(3000);
  // The bike has no sideways support: these constraints keep it upright and in the y-z plane,
  // leaving it free to ride, bounce and pitch.
  rb->setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                     RigidbodyConstraints::FreezeRotationZ);
  WheelCollider* wheels[2];
  for (int i = 0; i < 2; ++i) {
    Object* w = scene().create(i ? "WheelBackWheelCollider" : "WheelFrontWheelCollider", o);
    w->setLocalPosition({0, -0.1f, i ? -0.7f : 0.7f});
    WheelCollider* wc = w->add<WheelCollider>();
    wc->suspensionDistance = 0.5f;
    wc->spring = 350000;
    wc->damper = 45000;
    wc->targetPosition = 0.9f;
    wc->radius = 0.3f;
    wc->mass = 1000;
    wheels[i] = wc;
  }
  seconds(3);
  for (WheelCollider* w : wheels) {
    ASSERT_TRUE(w->isGrounded());
    // The target holds 0.9 * 0.5 = 0.45 m of compression, and half the weight, 14715 N over 350000
    // N/m, adds 0.042. That makes 0.492 of the 0.5 m of travel, so the bike rides close to the end
    // of its suspension.
    EXPECT_NEAR(w->compression() - 0.45f, 3000 * 9.81f / 2 / 350000, 0.003f);
  }
  // A torque of 4500 on a 0.3 m wheel is 15 kN at the rim, at most 5 m/s^2 for 3 t. The check asks
  // for just 3 m/s after 3 s, leaving room for slip and for the heavy wheels' own inertia.
  wheels[1]->motorTorque = 4500;
  seconds(3);
  float v = rb->velocity().z;
  EXPECT_GT(v, 3);
  EXPECT_NEAR(o->position().x, 0, 1e-4f);
  wheels[1]->motorTorque = 0;
  wheels[0]->brakeTorque = wheels[1]->brakeTorque = 8000;
  seconds(4);
  EXPECT_LT(std::fabs(rb->velocity().z), 0.01f);
}

}  // namespace
}  // namespace tg::testing
