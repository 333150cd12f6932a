// The city world on the shipped content: a route car laps its 17 waypoints on the baked
// navigation mesh, and the wheelie challenge started from the garage's city button pays for a
// target reached on the back wheel and, failed before its first target, asks for the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "campaign_ride.h"
#include "game/city/city_ride.h"
#include "game/city/wheelie_challenge.h"
#include "game/riding/bike_animation.h"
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

// From the garage: the city button, then `script` in the city; stops once `done` holds.
struct CityRun {
  explicit CityRun(const std::string& script) : r(SaveStore::inMemory()) {
    r.play("at 1 click citybutton\n" + script);
    r.game().engine().loadNow({0, {}});
  }
  wheeliechallenge* challenge() {
    Object* o = r.game().scene().find("wheeliechallenge");
    return o ? o->get<wheeliechallenge>() : nullptr;
  }
  std::string clock() { return campaign::textOf(r.game().scene(), "timeattacktext"); }
  template <class F>
  bool until(double seconds, F done) {
    for (long i = 0; i < static_cast<long>(seconds / Ride::kDt); ++i) {
      r.game().frames(1, Ride::kDt);
      if (challenge() && done(*challenge())) return true;
    }
    return false;
  }
  SaveStore& store() { return r.game().ctx().store(); }
  Ride r;
};

TEST(CityWheelieChallenge, FromTheGarageAWheelieReachesATargetAndPays) {
  CityRun run("at 2.5 hold w\nat 2.5 hold a\n");
  ASSERT_TRUE(run.until(10, [](wheeliechallenge& c) { return c.isgoal == 1; })) << "the start gate was not reached";
  EXPECT_EQ(run.r.game().scene().id().name, "city");
  EXPECT_EQ(run.store().getInt("maa"), kCity);
  EXPECT_TRUE(run.r.game().scene().findIncludingInactive("challengearrow")->activeSelf()) << "the arrow shows";
  run.r.game().frames(2, Ride::kDt);
  EXPECT_EQ(run.clock(), "Wheelie to the next point.");
  const int coinsBefore = run.store().getInt("coins");
  ASSERT_TRUE(run.until(8, [](wheeliechallenge& c) { return c.isgoal == 2; })) << "no target reached";
  EXPECT_GT(run.r.bike()->balance.Wheelie, 0.0f) << "reached on the back wheel";
  EXPECT_EQ(run.store().getInt("coins"), coinsBefore + 200);
  EXPECT_EQ(run.store().getInt("challengerecord"), 2);
  const float ahead = run.r.game().scene().find("wheeliechallenge")->position().x - run.r.bike()->object().position().x;
  EXPECT_GT(ahead, 50.0f) << "the next target lies ahead";
  run.r.game().frames(60, Ride::kDt);
  EXPECT_EQ(run.clock(), "Time left: 59 S.");
}

TEST(CityWheelieChallenge, AFallBeforeTheFirstTargetAsksForTheStartingPoint) {
  CityRun run("at 2.5 press Accel\n");
  ASSERT_TRUE(run.until(8, [](wheeliechallenge& c) { return c.isgoal == 1; }));
  const Vec3 start = run.challenge()->startposition;
  // Past the first target with both wheels down: it does not count.
  ASSERT_TRUE(run.until(8, [&](wheeliechallenge&) {
    return run.r.bike()->object().position().x > run.challenge()->randompoint1.x + 10;
  }));
  EXPECT_EQ(run.challenge()->isgoal, 1);
  run.r.game().scene().find("Player")->get<BikeAnimation>()->kaatuunytt();
  run.r.game().frames(2, Ride::kDt);
  EXPECT_EQ(run.clock(), "Wheelie starting point");
  EXPECT_EQ(run.challenge()->isgoal, 0);
  EXPECT_EQ(run.r.game().scene().find("wheeliechallenge")->position(), start);
  EXPECT_FALSE(run.r.game().scene().findIncludingInactive("challengearrow")->activeSelf()) << "the arrow is hidden";
  run.r.game().seconds(0.9, Ride::kDt);
  EXPECT_EQ(run.clock(), "Wheelie starting point");
  run.r.game().seconds(0.2, Ride::kDt);
  EXPECT_EQ(run.clock(), "");
  EXPECT_EQ(run.store().getInt("challengerecord"), 0);
  EXPECT_NE(run.r.game().scene().find("wheelieend")->localPosition(), Vec3{})
      << "after a fall the ride's own end panel takes over";
}

}  // namespace
}  // namespace tg
