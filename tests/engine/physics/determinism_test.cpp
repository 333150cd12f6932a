/*
 * Runs the same scene in separate rigs and compares the final states bit by bit, so even a drift
 * too small for a tolerance fails. The constructor builds the scene in a fixed order; run() steps
 * it, applies one push at a chosen step and flattens the poses and the trigger event count into
 * floats. Moving that push by a single step must change the result.
 */
#include <cstring>

#include "physics_fixture.h"

namespace tg::testing {
namespace {

// A busy little scene: a driven car, a tumbling pile of boxes, a jointed chain and a trigger.
struct Busy : PhysicsRig {
  std::vector<Object*> tracked;
  explicit Busy(int pushAtStep) : push(pushAtStep) {
    meshFloor(0);
    Object* car = object("car", {0, 0.9f, -10});
    car->add<BoxCollider>()->setSize({1.8f, 0.5f, 4});
    car->add<Rigidbody>()->setMass(1200);
    for (int i = 0; i < 4; ++i) {
      Object* w = scene().create("w", car);
      w->setLocalPosition({i % 2 ? 0.8f : -0.8f, 0, i < 2 ? 1.4f : -1.4f});
      auto* wc = w->add<WheelCollider>();
      wc->radius = 0.35f;
      // Wheels 0 and 1 sit in front and steer, 2 and 3 sit behind and drive.
      wc->motorTorque = i >= 2 ? 300.0f : 0.0f;
      wc->steerAngle = i < 2 ? 8.0f : 0.0f;
    }
    tracked.push_back(car);
    for (int i = 0; i < 12; ++i) {
      Rigidbody* rb = dynamicBox(
          "box", {static_cast<float>(i % 3) * 0.6f, 1 + static_cast<float>(i) * 1.1f, 5}, {1, 1, 1},
          5, Quat::euler(static_cast<float>(i) * 17, static_cast<float>(i) * 29, 0));
      tracked.push_back(&rb->object());
    }
    Rigidbody* prev = nullptr;
    for (int i = 0; i < 5; ++i) {
      Rigidbody* link =
          dynamicBox("link", {5, 6 - static_cast<float>(i) * 0.6f, 0}, {0.2f, 0.5f, 0.2f}, 1);
      auto* j = link->object().add<ConeTwistJoint>();
      // 0.3 is half of the 0.6 between link centres, so each joint lies midway between neighbours.
      // The first link gets no connected body and hangs from the world.
      j->anchor = {0, 0.3f, 0};
      j->axis = Vec3::up();
      if (prev) j->connectedBody = refTo(prev);
      prev = link;
      tracked.push_back(&link->object());
    }
    prev->setVelocity({3, 0, 2});
    Object* zone = staticBox("zone", {0, 1, 5}, {3, 2, 3});
    zone->get<BoxCollider>()->setTrigger(true);
    log = zone->add<EventLog>();
  }
  int push;
  EventLog* log;
  // Returns 7 floats for each of the 18 tracked objects plus the event count, 127 in all.
  std::vector<float> run(int steps) {
    std::vector<float> out;
    for (int i = 0; i < steps; ++i) {
      // Index 0 is the car and the boxes follow it, so 3 is the third box. A push step at or past
      // the step count is not applied.
      if (i == push) tracked[3]->get<Rigidbody>()->addForce({0, 4000, 0});
      engine.frame(0.02);
    }
    for (Object* o : tracked) {
      Vec3 p = o->position();
      Quat q = o->rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    out.push_back(static_cast<float>(log->events.size()));
    return out;
  }
};

TEST(Determinism, TwoRunsWithTheSameInputsMatchBitForBit) {
  // Each rig is a temporary, gone before the next one is built.
  std::vector<float> a = Busy(40).run(300);
  std::vector<float> b = Busy(40).run(300);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  // And the comparison can fail: a different input gives different positions.
  std::vector<float> c = Busy(41).run(300);
  EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace tg::testing
