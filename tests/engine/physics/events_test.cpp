/*
 * Checks which collision and trigger callbacks reach which objects, how often, in what order and
 * with what data. The tests attach an EventLog to the objects of interest, let simulated time pass
 * and then read the recorded names and hits. The later tests change the scene from inside
 * callbacks and compare whole event sequences between two runs. Logs have to be attached before
 * the contact happens, since enter is reported once.
 */
#include "../../support/numbered.h"
#include "physics_fixture.h"

namespace tg::testing {
namespace {

using EventsTest = PhysicsTest;

TEST_F(EventsTest, TriggerReportsEnterOnceAndExitOnceForABodyPassingThrough) {
  Object* gate = staticBox("gate", {0, 5, 0}, {4, 4, 1});
  gate->get<BoxCollider>()->setTrigger(true);
  auto* gateLog = gate->add<EventLog>();
  Rigidbody* ball = dynamicBox("ball", {0, 5, -3}, {0.5f, 0.5f, 0.5f}, 1);
  ball->setUseGravity(false);
  auto* ballLog = ball->object().add<EventLog>();
  // The gate and ball overlap from z = -0.75 to 0.75, 1.5 m at 3 m/s. That is about half a second
  // or 25 steps, plenty for the stay count below.
  ball->setVelocity({0, 0, 3});
  seconds(2.5f);
  EXPECT_GT(ball->object().position().z, 2) << "a trigger does not stop anything";
  EXPECT_EQ(gateLog->count("tenter"), 1);
  EXPECT_EQ(gateLog->count("texit"), 1);
  EXPECT_GT(gateLog->count("tstay"), 5);
  EXPECT_EQ(ballLog->count("tenter"), 1) << "both objects hear about it";
  EXPECT_EQ(ballLog->count("texit"), 1);
  EXPECT_EQ(gateLog->count("enter"), 0) << "no collision callbacks for a trigger";
  ASSERT_FALSE(gateLog->triggers.empty());
  EXPECT_EQ(gateLog->triggers.front().other.get(), &ball->object());
  EXPECT_EQ(ballLog->triggers.front().otherCollider.get(), gate->get<BoxCollider>());
  // Order: enter, stays, exit.
  EXPECT_EQ(gateLog->events.front(), "tenter");
  EXPECT_EQ(gateLog->events.back(), "texit");
}

TEST_F(EventsTest, ContactWithATaggedObjectReportsTheTagPointsAndVelocity) {
  Object* ground = meshFloor(0);
  ground->setTag("Street");
  Rigidbody* box = dynamicBox("box", {0, 2, 0}, {1, 1, 1}, 3);
  auto* log = box->object().add<EventLog>();
  auto* groundLog = ground->add<EventLog>();
  seconds(2);
  ASSERT_EQ(log->count("enter"), 1);
  EXPECT_GT(log->count("stay"), 10);
  EXPECT_EQ(log->count("exit"), 0);
  // This refers to an element inside the log, so it is read only before the next stepping; new
  // events may make the vector reallocate.
  const Collision& hit = log->collisions.front();
  EXPECT_EQ(hit.otherTag, "Street");
  EXPECT_EQ(hit.other.get(), ground);
  EXPECT_EQ(hit.otherCollider.get(), ground->get<MeshCollider>());
  EXPECT_FALSE(hit.otherBody) << "the floor has no body";
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05f);
  EXPECT_GT(hit.contacts[0].normal.y, 0.99f) << "normal points from the floor to the box";
  // Fell 1.5 m: about 5.4 m/s, the floor coming up at it.
  EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.4f);
  ASSERT_EQ(groundLog->count("enter"), 1);
  const Collision& seen = groundLog->collisions.front();
  EXPECT_EQ(seen.otherTag, "Untagged");
  EXPECT_EQ(seen.otherBody.get(), &box->object());
  EXPECT_LT(seen.contacts[0].normal.y, -0.99f) << "each side sees the normal towards itself";

  // At 8 m/s upwards the box is about 2 m up after 0.3 s and still rising, so it can't land again
  // and add a second enter.
  box->setVelocity({0, 8, 0});
  seconds(0.3f);
  EXPECT_EQ(log->count("exit"), 1);
  EXPECT_EQ(groundLog->count("exit"), 1);
}

TEST_F(EventsTest, CompoundChildReportsToItsOwnObjectAndToTheBody) {
  meshFloor(0);
  Object* car = object("car", {0, 1.5f, 0});
  Rigidbody* rb = car->add<Rigidbody>();
  (void)rb;
  // Placed in world space: the bumper is centred at y = 0.5 and is 1 tall, so its underside is
  // level with the floor. The car has no collider of its own, so its log can hear of the contact
  // only through this child.
  Object* bumper = object("bumper", {0, 0.5f, 0}, {}, car);
  bumper->add<BoxCollider>()->setSize({2, 1, 2});
  bumper->setTag("este");
  auto* bodyLog = car->add<EventLog>();
  auto* partLog = bumper->add<EventLog>();
  seconds(1.5f);
  EXPECT_EQ(bodyLog->count("enter"), 1);
  EXPECT_EQ(partLog->count("enter"), 1);
}

TEST_F(EventsTest, DisabledColliderNeitherCollidesNorTriggers) {
  Object* floor = staticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
  Object* zone = staticBox("zone", {0, 3, 0}, {4, 2, 4});
  zone->get<BoxCollider>()->setTrigger(true);
  auto* zoneLog = zone->add<EventLog>();
  // Disabled before the first step, so neither collider takes part in the first fall.
  zone->get<BoxCollider>()->setEnabled(false);
  floor->get<BoxCollider>()->setEnabled(false);
  Rigidbody* box = dynamicBox("box", {0, 5, 0}, {1, 1, 1}, 1);
  seconds(1.5f);
  EXPECT_LT(box->object().position().y, -1) << "fell through the disabled floor";
  EXPECT_TRUE(zoneLog->events.empty());

  floor->get<BoxCollider>()->setEnabled(true);
  zone->get<BoxCollider>()->setEnabled(true);
  box->object().setPosition({0, 5, 0});
  // Drops the speed gained in the first fall, about 9.81 * 1.5 = 14.7 m/s. The position was reset
  // separately, and the box now starts from rest.
  box->setVelocity({});
  seconds(2);
  EXPECT_NEAR(box->object().position().y, 0.5f, 0.05f) << "enabled again, it holds";
  EXPECT_EQ(zoneLog->count("tenter"), 1);
  // The box comes to rest with its top at y = 1, below the zone's underside at 2, so the exit has
  // to have been reported.
  EXPECT_EQ(zoneLog->count("texit"), 1);
}

// Removes the other object the first time anything touches it.
struct Remover : Component {
  int calls = 0;
  void onCollisionEnter(const Collision& c) override {
    ++calls;
    // The floor has no body, so a box landing on it removes only itself. When two boxes touch,
    // both callbacks can ask for the same objects, so destroy() has to cope with repeated requests
    // within a step.
    if (Object* o = c.otherBody.get()) scene().destroy(o);
    scene().destroy(&object());
  }
  void onTriggerEnter(const TriggerHit& t) override {
    ++calls;
    // Only the visitor goes and the zone stays, which lets the test read its call count
    // afterwards.
    if (Object* o = t.other.get()) scene().destroy(o);
  }
};

TEST_F(EventsTest, RemovingObjectsDuringCallbacksIsSafe) {
  meshFloor(0);
  // A pile of boxes landing on each other and on the floor in the same step.
  std::vector<Ref<Object>> boxes;
  for (int i = 0; i < 6; ++i) {
    // Gaps of 1 cm between the boxes and 10 cm under the lowest bring the contacts close together
    // in time.
    Rigidbody* rb = dynamicBox(
        testing::numbered("b", i),
        {0.2f * static_cast<float>(i % 2), 0.6f + 1.01f * static_cast<float>(i), 0}, {1, 1, 1}, 1);
    rb->object().add<Remover>();
    rb->object().add<EventLog>();
    boxes.push_back(refTo(&rb->object()));
  }
  Object* zone = staticBox("zone", {5, 1, 0}, {2, 2, 2});
  zone->get<BoxCollider>()->setTrigger(true);
  zone->add<Remover>();
  Rigidbody* visitor = dynamicBox("visitor", {5, 4, 0}, {0.5f, 0.5f, 0.5f}, 1);
  Ref<Object> visitorRef = refTo(&visitor->object());
  seconds(3);
  for (auto& b : boxes) EXPECT_FALSE(b) << "every box was removed";
  EXPECT_FALSE(visitorRef);
  EXPECT_EQ(zone->get<Remover>()->calls, 1);
  // The world carries on without them.
  Rigidbody* late = dynamicBox("late", {0, 3, 0}, {1, 1, 1}, 1);
  seconds(2);
  EXPECT_FALSE(late->object().destroyPending());
}

TEST_F(EventsTest, CallbackOrderRepeatsBetweenRuns) {
  // Each run has its own rig. An entry joins the box's index, the event and the other object's
  // name, such as "0enterfloor". The names are read while the rig is alive. With no triggers in
  // the scene, events[k] and collisions[k] describe the same callback.
  auto run = [](std::vector<std::string>& out) {
    PhysicsRig t;
    t.meshFloor(0);
    std::vector<EventLog*> logs;
    for (int i = 0; i < 5; ++i) {
      Rigidbody* rb =
          t.dynamicBox(testing::numbered("b", i),
                       {static_cast<float>(i) * 0.7f, 1 + static_cast<float>(i), 0}, {1, 1, 1}, 1);
      logs.push_back(rb->object().add<EventLog>());
    }
    t.seconds(2);
    for (size_t i = 0; i < logs.size(); ++i)
      for (size_t k = 0; k < logs[i]->events.size(); ++k)
        out.push_back(std::to_string(i) + logs[i]->events[k] +
                      logs[i]->collisions[k].other->name());
  };
  std::vector<std::string> a, b;
  run(a);
  run(b);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace tg::testing
