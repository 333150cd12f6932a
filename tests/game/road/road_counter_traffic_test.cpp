// The distance record and the lane traffic's steering.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/resources.h"
#include "engine/ui/widgets.h"
#include "game/road/road_destruction.h"
#include "game/road/vehicle_script.h"
#include "road_fixture.h"

namespace tg {
namespace {

using testing::RoadGame;

constexpr const char* kCounter = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "record2", "components": [{"type": "Text"}]}]},
  {"name": "counter", "components": [{"type": "distanceCounter"}]})";

std::string line(RoadGame& g) { return g.find("record2")->get<Text>()->text; }

TEST(DistanceCounter, RecordLineUntilElevenMetresThenTheDistance) {
  RoadGame g;
  g.start(kCounter, [](SaveStore& s) { s.setFloat("endlessrecord2a", 1234); });
  EXPECT_EQ(line(g), "Distance record: 1234m");
  g.game->seconds(1.1);
  Object* rider = g.find("mopo");
  auto* counter = g.find("counter")->get<distanceCounter>();
  struct Step {
    Vec3 to;
    int passed;
    const char* text;
  } steps[] = {{{6, 8, 0}, 10, "Distance record: 1234m"},  // 3-4-5 in space: 10 m
               {{6, 8, 0.9f}, 10, "Distance record: 1234m"},
               {{6, 8, 1.2f}, 11, "Distance 11m"},
               {{6, 8, 101.2f}, 111, "Distance 111m"}};
  for (const Step& s : steps) {
    rider->setPosition(s.to);
    g.game->frames(1);
    EXPECT_EQ(counter->passedDistance, s.passed);
    EXPECT_EQ(line(g), s.text);
  }
}

TEST(DistanceCounter, SavesOnlyABeatenRecordAgainstTheOneReadAtStart) {
  struct Case {
    float record;
    float ride;
    float saved;
  } cases[] = {{0, 50.7f, 50}, {50, 50.7f, 50}, {49, 50.7f, 50}, {120, 50.7f, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    RoadGame g;
    g.start(kCounter, [&](SaveStore& s) { s.setFloat("endlessrecord2a", c.record); });
    g.game->seconds(1.1);
    g.find("mopo")->setPosition({c.ride, 0, 0});
    g.game->frames(1);
    auto* counter = g.find("counter")->get<distanceCounter>();
    counter->tarkastaenkka();
    EXPECT_FLOAT_EQ(g.game->store().getFloat("endlessrecord2a"), c.saved);
  }
  // A second call in the same ride still compares against the record read at start.
  RoadGame g;
  g.start(kCounter, [](SaveStore& s) { s.setFloat("endlessrecord2a", 10); });
  g.game->seconds(1.1);
  auto* counter = g.find("counter")->get<distanceCounter>();
  g.find("mopo")->setPosition({40, 0, 0});
  g.game->frames(1);
  counter->tarkastaenkka();
  counter->passedDistance = 20;
  counter->tarkastaenkka();
  EXPECT_FLOAT_EQ(g.game->store().getFloat("endlessrecord2a"), 20);
}

// A bare vehicle (no wheels) among lane markers.
std::string vehicleScene(const std::string& markers) {
  return R"({"name": "car", "components": [{"type": "vehicleScript", "maxSteeringAngle": 30}]}, )" + markers;
}

std::string marker(const char* name, float x, float z) {
  return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
         std::to_string(z) + "]}";
}

TEST(VehicleScript, ATwentyDegreeTurnCostsAHundredTorque) {
  RoadGame g;
  const float a = 20 * kDeg2Rad;
  g.start(vehicleScene(marker("laneR1", 40 * std::sin(a), 40 * std::cos(a)) + ", " + marker("laneL1", 0, 20)));
  g.game->frames(2);
  auto* car = g.find("car")->get<vehicleScript>();
  EXPECT_EQ(car->nameWP_GO, "laneR1") << "an unnamed lane is the right one";
  ASSERT_EQ(car->targetWP.get(), g.find("laneR1"));
  EXPECT_NEAR(car->steering, 20, 0.01f);
  EXPECT_TRUE(car->motorPower == 400 || car->motorPower == 405) << car->motorPower;  // floor of 19.99..
}

TEST(VehicleScript, NoMarkerInReachRemovesTheCar) {
  RoadGame g;
  g.start(vehicleScene(marker("laneR1", 0, 151)));
  g.game->frames(3);
  EXPECT_EQ(g.find("car"), nullptr);
}

TEST(VehicleScript, NoMarkerAheadBrakesToAStandstill) {
  RoadGame g;
  // The first target is 4 m ahead; the only other marker lies behind.
  g.start(vehicleScene(marker("laneR1", 0, 4) + ", " + marker("laneR1", 0, -30)));
  g.game->frames(2);
  auto* car = g.find("car")->get<vehicleScript>();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->standardMotorPower, 0);
  EXPECT_EQ(car->brakePower, 1000);
  g.game->frames(2);
  EXPECT_EQ(car->motorPower, 0);
  EXPECT_NE(g.find("car"), nullptr) << "it stands and stays";
}

TEST(VehicleScript, LeftBehindOrTargetGoneRemovesTheCar) {
  RoadGame g;
  g.start(vehicleScene(marker("laneR1", 0, 30)));
  g.game->frames(2);
  ASSERT_NE(g.find("car"), nullptr);
  g.find("mopo")->setPosition({0, 0, -201});
  g.game->frames(2);
  EXPECT_EQ(g.find("car"), nullptr);

  RoadGame h;
  h.start(vehicleScene(marker("laneR1", 0, 30)));
  h.game->frames(2);
  h.scene().destroy(h.find("laneR1"));
  h.game->frames(2);
  EXPECT_EQ(h.find("car"), nullptr);
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

// A shipped traffic car keeps to its lane's marks, on a straight road and round curves of
// every severity and their banks, and eases off the throttle in the turns.
TEST(VehicleScript, ACarOnTheRoadKeepsToItsLane) {
  struct Case {
    const char* settings;
    bool curves;
  } cases[] = {{R"("roadHardess": 0)", false}, {R"("roadHardess": 55)", true}, {R"("roadHardess": 100)", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    RoadGame g;
    g.start(testing::generatorNode(std::string(c.settings) +
                                   R"(, "hillsPercentage": 0, "lastRoadTilePosition": [0, 0, 0])"));
    g.game->seconds(1.1);
    g.layTiles(10);  // 500 m of road
    Object* rider = g.find("mopo");
    Spawn at;
    // At the road's start, a metre into the right lane: the nearest marker of its lane lies ahead.
    at.position = Vec3{1, 1.0f, 2.5f};
    Object* car = g.game->ctx().resources().instantiate(g.scene(), "road/car0", at);
    auto* drive = car->get<vehicleScript>();
    drive->nameWP_GO = "laneR1";
    // Tiles behind the rider are removed with their marks as the car drives on.
    std::vector<Ref<Object>> marks;
    g.scene().forEachObject([&](Object* o) {
      if (o->name() == "laneR1") marks.push_back(refTo(o));
    });
    float worst = 0, travelled = 0;
    int leastTorque = drive->standardMotorPower;
    Vec3 last = car->position();
    for (int i = 0; i < 20 * 50; ++i) {
      rider->setPosition(car->position() + Vec3{0, 0, 0.5f});  // the rider keeps near, so nothing is removed
      g.game->frames(1);
      ASSERT_NE(g.find("car0"), nullptr) << "removed after " << i << " steps";
      travelled += distance(car->position(), last);
      last = car->position();
      if (i < 200) continue;
      leastTorque = std::min(leastTorque, drive->motorPower);
      // Across the lane, measured where the car passes one of its marks.
      for (const Ref<Object>& mark : marks) {
        Object* m = mark.get();
        if (!m) continue;
        Vec3 d = car->position() - m->position();
        if (std::fabs(dot(d, m->forward())) < 1.0f) worst = std::max(worst, std::fabs(dot(d, m->right())));
      }
    }
    EXPECT_LT(worst, 0.6f) << "wandered off its lane";
    EXPECT_GT(travelled, 100) << "hardly moved";
    // 5 torque per degree of steering: a few degrees of lane keeping, some ten in the curves.
    if (c.curves) EXPECT_LE(leastTorque, drive->standardMotorPower - 40) << "full torque in the turns";
    else EXPECT_GE(leastTorque, drive->standardMotorPower - 20);
  }
}

}  // namespace
}  // namespace tg
