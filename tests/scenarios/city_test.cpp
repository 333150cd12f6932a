// The city world on the shipped content: a route car laps its 17 waypoints on the baked
// navigation mesh; the bike steers round the street corners; the wheelie challenge started
// from the garage's city button pays for a fixed point round a corner reached on the back
// wheel, then for a second one round a block, and, failed before its first target, asks for
// the start; every leg it can draw is within a minute's ride along the streets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../support/city_rider.h"
#include "campaign_ride.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/city/city_ride.h"
#include "game/city/wheelie_challenge.h"
#include "game/riding/bike_animation.h"
#include "game/road/bike_steer.h"
#include "game/road/navmesh.h"

namespace tg {
namespace {

using campaign::Ride;

constexpr int kCity = kCityWorld;

float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const float ax = b.x - a.x, az = b.z - a.z;
  const float len2 = ax * ax + az * az;
  const float t = std::clamp(((p.x - a.x) * ax + (p.z - a.z) * az) / len2, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * ax), p.z - (a.z + t * az));
}

TEST(CityTraffic, ARouteCarLapsRouteBOnTheBakedMesh) {
  Ride r(campaign::levelStore(kCity, 0, 1));
  r.game().engine().loadNow({-1, "city"});
  r.game().frames(1, Ride::kDt);
  Scene& s = r.game().scene();
  normalcar* car = nullptr;
  for (normalcar* c : s.findComponents<normalcar>())
    if (c->autoluku == 2) car = c;
  ASSERT_NE(car, nullptr) << "no car on route b";
  ASSERT_NE(NavWorld::of(s).mesh(), nullptr) << "nothing walkable baked from the city's streets";
  std::vector<Vec3> route;
  for (int k = 1; k <= 17; ++k) route.push_back(s.find("carpointb" + std::to_string(k))->position());
  Object* body = &car->object();
  const int first = car->monesko;
  std::vector<int> visited{first};
  float furthest = 0;  // from the line of the route
  for (long i = 0; i < static_cast<long>(120 / Ride::kDt) && visited.size() < 19; ++i) {
    r.game().frames(1, Ride::kDt);
    if (car->monesko != visited.back()) visited.push_back(car->monesko);
    float nearest = 1e9f;
    for (size_t k = 0; k < route.size(); ++k)
      nearest = std::min(nearest, distanceToSegment(body->position(), route[k], route[(k + 1) % route.size()]));
    furthest = std::max(furthest, nearest);
  }
  ASSERT_GE(visited.size(), 19u) << "did not get round in two minutes";
  for (size_t k = 0; k < visited.size(); ++k)
    EXPECT_EQ(visited[k], (first + static_cast<int>(k)) % 17) << "step " << k;
  EXPECT_LT(furthest, 2.5f) << "left the streets of its route";
}

TEST(CityBlocks, DistrictsShowAheadOfTheRiderAndHideAThousandBehind) {
  Ride r(campaign::levelStore(kCity, 0, 1));
  r.play("at 1 press Accel\n");
  r.game().engine().loadNow({-1, "city"});
  Scene& s = r.game().scene();
  auto shown = [&](const char* district) {
    return s.findIncludingInactive(district)->child(0)->activeSelf();
  };
  r.game().frames(2, Ride::kDt);
  EXPECT_TRUE(shown("district1")) << "the rider starts in it";
  EXPECT_FALSE(shown("district3"));
  const float centre1 = s.findIncludingInactive("district1")->position().x;
  bool thirdShownAhead = false;
  for (long i = 0; i < static_cast<long>(120 / Ride::kDt); ++i) {
    r.game().frames(1, Ride::kDt);
    const float x = r.bike()->object().position().x;
    const float start3 = s.findIncludingInactive("district3")->position().x - 300;
    if (shown("district3") && x < start3) thirdShownAhead = true;
    if (x < centre1 + 1000) {
      ASSERT_TRUE(shown("district1")) << "hidden at " << x;
    }
    if (x > centre1 + 1000 + 5.5f * r.bike()->drive.speed / 3) break;  // one 5 s check later
  }
  EXPECT_TRUE(thirdShownAhead) << "the last district did not show before the rider got there";
  EXPECT_FALSE(shown("district1")) << "still shown past 1000 m";
  EXPECT_TRUE(shown("district3"));
}

// From the garage: the city button, then `script` in the city, with a rider who steers along
// the streets where it is sent.
struct CityRun {
  explicit CityRun(const std::string& script) : r(SaveStore::inMemory()), rider(r.game()) {
    r.play("at 1 click citybutton\n" + script);
    r.game().engine().loadNow({0, {}});
  }
  Scene& scene() { return r.game().scene(); }
  wheeliechallenge* challenge() {
    Object* o = scene().find("wheeliechallenge");
    return o ? o->get<wheeliechallenge>() : nullptr;
  }
  Object* marker() { return &challenge()->object(); }
  std::string clock() { return campaign::textOf(scene(), "timeattacktext"); }
  // Steps frame by frame (the rider steering before each) until `done` holds; `each` looks on.
  template <class F, class G>
  bool until(double seconds, F done, G each) {
    for (long i = 0; i < static_cast<long>(seconds / Ride::kDt); ++i) {
      rider.step();
      r.game().frames(1, Ride::kDt);
      if (challenge()) {
        each(*challenge());
        if (done(*challenge())) return true;
      }
    }
    return false;
  }
  template <class F>
  bool until(double seconds, F done) {
    return until(seconds, done, [](wheeliechallenge&) {});
  }
  // Rides through the start gate (just past its middle).
  bool throughTheGate() {
    while (!challenge()) r.game().frames(1, Ride::kDt);
    rider.towards(marker()->position() + Vec3{10, 0, 0});
    return until(15, [](wheeliechallenge& c) { return c.isgoal == 1; });
  }
  SaveStore& store() { return r.game().ctx().store(); }
  Ride r;
  testing::CityRider rider;
};

// Degrees between where the arrow points and the marker, across the ground.
float arrowOff(Object& arrow, Vec3 marker) {
  const Vec3 f = arrow.forward(), to = marker - arrow.position();
  return std::fabs(std::remainder(std::atan2(f.x, f.z) - std::atan2(to.x, to.z), 2 * kPi)) * kRad2Deg;
}

// The ground plans of downtown's buildings (their walls' boxes), x0, z0, x1, z1.
std::vector<std::array<float, 4>> buildingPlans(Object& district) {
  std::vector<std::array<float, 4>> out;
  std::vector<Object*> open{&district};
  while (!open.empty()) {
    Object* o = open.back();
    open.pop_back();
    open.insert(open.end(), o->children().begin(), o->children().end());
    if (o->name() != "walls") continue;
    const Vec3 half = o->get<BoxCollider>()->size() * 0.5f, at = o->position();
    out.push_back({at.x - half.x, at.z - half.z, at.x + half.x, at.z + half.z});
  }
  return out;
}

// Whether a way (from `from`) crosses a plan, looked at every half metre.
bool crossesAPlan(Vec3 from, const std::vector<Vec3>& way, const std::vector<std::array<float, 4>>& plans) {
  for (const Vec3& c : way) {
    const float length = std::hypot(c.x - from.x, c.z - from.z);
    for (float t = 0; t <= length; t += 0.5f) {
      const Vec3 p = from + (c - from) * (length > 0 ? t / length : 0.0f);
      for (const auto& b : plans)
        if (p.x > b[0] && p.x < b[2] && p.z > b[1] && p.z < b[3]) return true;
    }
    from = c;
  }
  return false;
}

// The sharpest corner of a way, degrees (legs of less than 2 m left out).
float sharpestTurn(Vec3 from, const std::vector<Vec3>& way) {
  std::vector<Vec3> legs;
  for (const Vec3& c : way) {
    if (std::hypot(c.x - from.x, c.z - from.z) < 2) continue;
    legs.push_back(c - from);
    from = c;
  }
  float sharpest = 0;
  for (size_t k = 1; k < legs.size(); ++k) {
    const float turn = std::remainder(std::atan2(legs[k].x, legs[k].z) - std::atan2(legs[k - 1].x, legs[k - 1].z), 2 * kPi);
    sharpest = std::max(sharpest, std::fabs(turn) * kRad2Deg);
  }
  return sharpest;
}

TEST(CityWheelieChallenge, FromTheGarageTheRiderTurnsToAFixedPointOnTheBackWheelAndIsPaid) {
  CityRun run("");
  ASSERT_TRUE(run.throughTheGate()) << "the start gate was not reached";
  EXPECT_EQ(run.scene().id().name, "city");
  EXPECT_EQ(run.store().getInt("maa"), kCity);
  Object* arrow = run.scene().findIncludingInactive("challengearrow");
  EXPECT_TRUE(arrow->activeSelf()) << "the arrow shows";
  const Vec3 first = run.scene().find("challengepoint1")->position();
  EXPECT_EQ(run.marker()->position(), first);
  EXPECT_EQ(run.marker()->rotation(), run.scene().find("challengepoint1")->rotation()) << "the gate spans its street";
  run.r.game().frames(2, Ride::kDt);
  EXPECT_EQ(run.clock(), "Wheelie to the next point.");
  const int coinsBefore = run.store().getInt("coins");
  Object* bike = run.scene().find("mopo");
  const float headingAtGate = bike->eulerAngles().y;
  Object* oncomer = run.scene().findIncludingInactive("streetcar0");
  ASSERT_NE(oncomer, nullptr);
  EXPECT_FALSE(oncomer->activeInHierarchy()) << "the cross street's car waits for the rider";
  const float oncomerFrom = oncomer->position().z;
  float worstArrow = 0, mostTurned = 0;
  run.rider.towards(first, true);
  ASSERT_TRUE(run.until(
      30, [](wheeliechallenge& c) { return c.isgoal == 2; },
      [&](wheeliechallenge& c) {
        if (c.isgoal != 1) return;
        worstArrow = std::max(worstArrow, arrowOff(*arrow, c.object().position()));
        mostTurned = std::max(mostTurned, std::fabs(std::remainder(bike->eulerAngles().y - headingAtGate, 360.0f)));
      }))
      << "no target reached; the bike stopped at " << bike->position().x << ", " << bike->position().z;
  EXPECT_GT(mostTurned, 60) << "the first target lies round a corner";
  // Turning into the cross street woke the car that comes down it.
  ASSERT_TRUE(oncomer->activeInHierarchy()) << "no car coming down the street";
  EXPECT_LT(oncomer->position().z, oncomerFrom - 10) << "it has not moved";
  EXPECT_LT(worstArrow, 5) << "the arrow did not keep pointing at the marker through the turn";
  EXPECT_GT(run.r.bike()->balance.Wheelie, 0.0f) << "reached on the back wheel";
  EXPECT_EQ(run.store().getInt("coins"), coinsBefore + 200);
  EXPECT_EQ(run.store().getInt("challengerecord"), 2);
  // The next target is another of the five fixed points.
  int at = 0;
  for (int k = 1; k <= 5; ++k)
    if (run.scene().find("challengepoint" + std::to_string(k))->position() == run.marker()->position()) at = k;
  EXPECT_GE(at, 2) << "the marker is not on one of the other points";
  run.r.game().frames(60, Ride::kDt);
  EXPECT_EQ(run.clock(), "Time left: 59 S.");
  // On to the second target within its minute, on the back wheel again (the long wheelie on
  // the way pays the ride's own coins too: the target's pay is the step on reaching it).
  const int coinsAtFirst = run.store().getInt("coins");
  int coinsOnTheWay = coinsAtFirst;
  run.rider.towards(run.marker()->position(), true);
  ASSERT_TRUE(run.until(
      58, [](wheeliechallenge& c) { return c.isgoal == 3; },
      [&](wheeliechallenge& c) {
        if (c.isgoal == 2) coinsOnTheWay = run.store().getInt("coins");
      }))
      << "the second target was not reached; the bike stopped at " << bike->position().x << ", "
      << bike->position().z;
  EXPECT_GT(run.r.bike()->balance.Wheelie, 0.0f) << "reached on the back wheel";
  EXPECT_EQ(run.store().getInt("coins") - coinsOnTheWay, 200);
  EXPECT_EQ(coinsAtFirst - coinsBefore + run.store().getInt("coins") - coinsOnTheWay, 400) << "two targets' pay";
  EXPECT_EQ(run.store().getInt("challengerecord"), 3);
}

TEST(CityWheelieChallenge, AFallBeforeTheFirstTargetAsksForTheStartingPoint) {
  CityRun run("");
  ASSERT_TRUE(run.throughTheGate());
  const Vec3 start = run.challenge()->startposition;
  // Through the first target with both wheels down: it does not count.
  run.rider.towards(run.challenge()->randompoint1);
  bool passed = false;
  ASSERT_TRUE(run.until(30, [&](wheeliechallenge&) { return passed; }, [&](wheeliechallenge& c) {
    passed = run.rider.left() < 2 && distance(run.scene().find("mopo")->position(), c.randompoint1) < 3;
  }));
  EXPECT_EQ(run.challenge()->isgoal, 1);
  run.scene().find("Player")->get<BikeAnimation>()->kaatuunytt();
  run.r.game().frames(2, Ride::kDt);
  EXPECT_EQ(run.clock(), "Wheelie starting point");
  EXPECT_EQ(run.challenge()->isgoal, 0);
  EXPECT_EQ(run.marker()->position(), start);
  EXPECT_FALSE(run.scene().findIncludingInactive("challengearrow")->activeSelf()) << "the arrow is hidden";
  run.r.game().seconds(0.9, Ride::kDt);
  EXPECT_EQ(run.clock(), "Wheelie starting point");
  run.r.game().seconds(0.2, Ride::kDt);
  EXPECT_EQ(run.clock(), "");
  EXPECT_EQ(run.store().getInt("challengerecord"), 0);
  EXPECT_NE(run.scene().find("wheelieend")->localPosition(), Vec3{}) << "after a fall the ride's own end panel takes over";
}

// Every leg the challenge can draw (the gate to the first point, then any point to any other)
// has a way along the streets, clear of the buildings, that the first moped rides in well
// under a minute, even with a block's loop to turn round: at the pace it keeps on the first
// leg, corner and wheelie included.
TEST(CityWheelieChallenge, EveryLegHasAStreetPathShorterThanAMinutesRide) {
  CityRun run("");
  ASSERT_TRUE(run.throughTheGate());
  Scene& s = run.scene();
  const double gateAt = run.r.game().ctx().time.time;
  std::vector<Vec3> points;
  for (int k = 1; k <= wheelierules::kPoints; ++k) points.push_back(s.find("challengepoint" + std::to_string(k))->position());
  const NavMesh* mesh = NavWorld::of(s).mesh();
  ASSERT_NE(mesh, nullptr);
  const std::vector<std::array<float, 4>> plans = buildingPlans(*s.findIncludingInactive("district1"));
  ASSERT_GT(plans.size(), 20u) << "downtown's buildings not found";
  const Vec3 gate = run.challenge()->startposition;
  const float firstLeg = testing::pathLength(gate, mesh->path(gate, points[0]));
  run.rider.towards(points[0], true);
  ASSERT_TRUE(run.until(30, [](wheeliechallenge& c) { return c.isgoal == 2; }));
  const float pace = firstLeg / static_cast<float>(run.r.game().ctx().time.time - gateAt);
  EXPECT_GT(pace, 8) << "m/s";
  constexpr float kTurnRound = 200;  // round one block of the grid
  struct Leg {
    int from, to;  // -1 the start gate
  };
  std::vector<Leg> legs{{-1, 0}};
  for (int a = 0; a < wheelierules::kPoints; ++a)
    for (int b = 0; b < wheelierules::kPoints; ++b)
      if (a != b) legs.push_back({a, b});
  for (const Leg& leg : legs) {
    const Vec3 from = leg.from < 0 ? gate : points[static_cast<size_t>(leg.from)];
    const Vec3 to = points[static_cast<size_t>(leg.to)];
    const std::vector<Vec3> way = mesh->path(from, to);
    SCOPED_TRACE(::testing::Message() << "leg " << leg.from + 1 << " -> " << leg.to + 1);
    ASSERT_FALSE(way.empty()) << "no street path";
    EXPECT_LT(distance(way.back(), to), 1.0f) << "the path ends off the point";
    const float length = testing::pathLength(from, way);
    EXPECT_GT(sharpestTurn(from, way), 60) << "the leg needs no turn";
    EXPECT_FALSE(crossesAPlan(from, way, plans)) << "the way runs through a building";
    EXPECT_LT((length + kTurnRound) / pace, 60.0f) << length << " m";
  }
}

// At full lock the bike takes a street corner: it turns at the rate the tightest radius gives
// (a spin left to the tyres is braked by their sideways grip to a quarter..half of it).
TEST(CitySteering, FullLockTurnsAsTightAsTheRadiusAllows) {
  for (float speed : {6.0f, 9.0f, 14.0f}) {
    SCOPED_TRACE(speed);
    Ride r(campaign::levelStore(kCity, 0, 1));
    r.game().engine().loadNow({-1, "city"});
    r.game().frames(30, Ride::kDt);
    Input& in = *r.game().ctx().input;
    Object* bike = r.game().scene().find("mopo");
    auto* steerer = r.game().scene().findComponent<BikeSteer>();
    ASSERT_NE(steerer, nullptr) << "the city does not steer";
    Rigidbody* body = bike->get<Rigidbody>();
    in.setKey("w", true);
    for (int i = 0; i < 600 && body->velocity().length() < speed; ++i) r.game().frames(1, Ride::kDt);
    in.setKey("w", false);
    in.setAcceleration({in.acceleration().x, -steerer->tiltFull, in.acceleration().z});  // full right
    r.game().frames(6, Ride::kDt);
    const float before = bike->eulerAngles().y;
    const float v = body->velocity().length();
    r.game().frames(30, Ride::kDt);
    const float rate = std::remainder(bike->eulerAngles().y - before, 360.0f) * 2;
    const float expected = std::min(steerer->maxYawRate, v / steerer->tightestRadius * kRad2Deg);
    EXPECT_GT(rate, 0.85f * expected) << "degrees a second";
    EXPECT_LT(rate, 1.05f * expected);
  }
}

// A bike stopped nose-first at a wall cannot roll round it: at a standstill the rider paddles it
// round on the spot and rides off the new way.
TEST(CitySteering, AStoppedBikeIsPaddledRoundAndRidesOffTheNewWay) {
  Ride r(campaign::levelStore(kCity, 0, 1));
  r.game().engine().loadNow({-1, "city"});
  r.game().frames(90, Ride::kDt);
  Input& in = *r.game().ctx().input;
  Object* bike = r.game().scene().find("mopo");
  Rigidbody* body = bike->get<Rigidbody>();
  ASSERT_LT(body->velocity().length(), 0.2f) << "not standing at the start";
  const float before = bike->eulerAngles().y;
  in.setKey("e", true);  // full right
  r.game().frames(180, Ride::kDt);
  in.setKey("e", false);
  const float turned = std::remainder(bike->eulerAngles().y - before, 360.0f);
  EXPECT_GT(turned, 45) << "three seconds at full lock, standing";
  EXPECT_LT(body->velocity().length(), 1.0f) << "paddling round is no ride";
  const Vec3 from = bike->position();
  Vec3 heading = bike->forward();
  heading.y = 0;
  in.setKey("w", true);
  r.game().frames(120, Ride::kDt);
  in.setKey("w", false);
  Vec3 moved = bike->position() - from;
  moved.y = 0;
  ASSERT_GT(moved.length(), 3.0f) << "it did not ride off";
  EXPECT_GT(dot(moved.normalized(), heading.normalized()), 0.9f) << "it rode off the old way";
}

}  // namespace
}  // namespace tg
