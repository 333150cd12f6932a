// Every bike of the catalogue, ridden with its card's riding values: it lifts and holds a wheelie
// under the throttle with the tilt back of a phone or of the keyboard, and leaning forward with
// the throttle on dirt still drifts. The low-grip cards used to spin the rear wheel when pulling
// away and stayed in the drift for as long as the throttle was held, never lifting the front.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "campaign_ride.h"
#include "engine/core/format.h"
#include "engine/physics/wheel_collider.h"

namespace tg {
namespace {

using campaign::Ride;

constexpr int kFreeRide = 999;
constexpr int kForest = 4;  // campaign level 4 rides "endless4", whose first 50 m are dirt

struct Sample {
  double t;
  float wheelie;
  bool drifting, crash;
  std::string rearSurface;
};

struct RideLog {
  std::vector<Sample> samples;
  int coins = 0, driftmeter = 0;
  float myrecord = 0;
  bool menuShown = false;  // the game menu came to the middle of the screen
  // Samples with from <= t <= to.
  std::vector<Sample> between(double from, double to) const {
    std::vector<Sample> out;
    for (const Sample& s : samples)
      if (s.t >= from && s.t <= to) out.push_back(s);
    return out;
  }
  bool everCrashed() const {
    return std::any_of(samples.begin(), samples.end(), [](const Sample& s) { return s.crash; });
  }
};

std::string rearSurface(const BikeControl& b) {
  WheelHit hit;
  const WheelCollider* c = b.wheels.size() > 1 ? b.wheels[1].collider : nullptr;
  return c && c->getGroundHit(hit) ? hit.tag : std::string();
}

// Rides bike `mopo` with its card's values in world `maa` for `seconds`, playing `script`;
// `setUp` sees the bike once, in the first frame it is there.
RideLog ride(int mopo, int maa, const std::string& script, double seconds,
             const std::function<void(BikeControl&)>& setUp = {}) {
  auto store = campaign::levelStore(maa, mopo, maa);
  SaveStore* st = store.get();
  Ride r(std::move(store));
  r.play(script);
  r.game().engine().loadNow({1, {}});
  RideLog log;
  for (long i = 0; i < static_cast<long>(seconds / Ride::kDt); ++i) {
    r.game().frames(1, Ride::kDt);
    BikeControl* b = r.bike();
    if (!b) continue;
    if (log.samples.empty() && setUp) setUp(*b);
    log.samples.push_back(
        {r.game().ctx().time.time, b->balance.Wheelie, b->drift.suttaa == 1, b->drive.crash, rearSurface(*b)});
    if (Object* m = r.game().scene().find("gamemenu"); m && m->localPosition() == Vec3{}) log.menuShown = true;
  }
  log.coins = st->getInt("coins");
  log.driftmeter = st->getInt("driftmeter");
  log.myrecord = st->getFloat("myrecord");
  return log;
}

struct BikeCase {
  int mopo;
  const char* name;
  // The Minibike keeps its wheelie with the phone level; like a rider would, it lands it by
  // leaning forward.
  bool landsLeaningForward = false;
};

void PrintTo(const BikeCase& c, std::ostream* os) { *os << c.name; }

const BikeCase kBikes[] = {{0, "Scooter"},   {1, "Racer600"},     {2, "Motard"},  {3, "Thunder"},
                           {4, "Quad"},      {5, "Fighter"},      {6, "Devil"},   {7, "Cruiser"},
                           {8, "Racer1000"}, {9, "SuperbikeRR"},  {10, "Corsa"},  {11, "Hyper"},
                           {12, "Turbo"},    {13, "Minibike", true}};

// How the rider asks for the wheelie, on the throttle first and then tilting back, and how a
// rider leans forward to land.
struct Style {
  const char* name;
  const char* lift;  // up to 8 s, where the throttle and the tilt are let go
  double tiltAt;     // when the tilt back starts
  const char* leanForward;
};

void PrintTo(const Style& s, std::ostream* os) { *os << s.name; }

const Style kStyles[] = {
    // Rolling at about 20 before the phone is tilted back by half: the order that kept the
    // low-grip bikes spinning.
    {"PhoneAfterPullingAway", "at 1.5 press Accel\nat 3 tilt -0.5\nat 8 release Accel\nat 8 tilt 0\n", 3.0,
     "at 8 tilt 0.3\nat 8.5 tilt 0\n"},
    // A keyboard rider holds gas and the back key from a standstill: full tilt, in 0.3 s.
    {"KeysFromAStandstill", "at 1.5 hold w\nat 1.5 hold a\nat 8 unhold a\nat 8 unhold w\n", 1.5,
     "at 8 hold d\nat 8.5 unhold d\n"},
};

class AnyBikeWheelie : public ::testing::TestWithParam<std::tuple<BikeCase, Style>> {};

TEST_P(AnyBikeWheelie, LiftsHoldsBelowTheTailScrapeLandsAndIsPaid) {
  const auto& [bike, style] = GetParam();
  const std::string script = std::string(style.lift) + (bike.landsLeaningForward ? style.leanForward : "");
  const RideLog r = ride(bike.mopo, kFreeRide, script, 10);
  EXPECT_FALSE(r.everCrashed());
  for (const Sample& s : r.between(style.tiltAt, 8)) EXPECT_FALSE(s.drifting) << "spinning at " << s.t;
  const double up = [&] {
    for (const Sample& s : r.samples)
      if (s.wheelie > 10) return s.t;
    return 1e9;
  }();
  EXPECT_LT(up, style.tiltAt + 1) << "the front wheel did not come up";
  // Pulling away under a full tilt the angle may pass the scrape for a few steps before the
  // speed calms it; from 1.5 s on it stays below.
  float lo = 1e9f, hi = 0;
  for (const Sample& s : r.between(style.tiltAt + 1.5, 8)) {
    lo = std::min(lo, s.wheelie);
    hi = std::max(hi, s.wheelie);
  }
  EXPECT_GT(lo, 10.0f) << "the wheelie sank while held";
  EXPECT_LE(hi, 105.0f) << "the tail scraped while held";
  EXPECT_EQ(r.samples.back().wheelie, 0.0f) << "landed";
  EXPECT_GE(r.myrecord, 20.0f) << "a held wheelie covers some ground";
  EXPECT_EQ(r.coins, rnd(r.myrecord * 3.9f)) << "paid as one wheelie";
  RecordProperty("wheelie", std::to_string(lo) + ".." + std::to_string(hi) + " deg, " +
                                std::to_string(r.myrecord) + " m");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AnyBikeWheelie,
                         ::testing::Combine(::testing::ValuesIn(kBikes), ::testing::ValuesIn(kStyles)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

class AnyBikeDrifts : public ::testing::TestWithParam<BikeCase> {};

// Pulling away on dirt does not spin the rear wheel into a drift; leaning forward with the
// throttle on does, and the drift is paid when the throttle is released.
TEST_P(AnyBikeDrifts, LeaningForwardWithTheThrottleOnDirt) {
  const RideLog r = ride(GetParam().mopo, kForest, "at 1.5 press Accel\nat 4 tilt 0.3\nat 5.5 tilt 0\n"
                                                   "at 6 release Accel\n", 8);
  EXPECT_FALSE(r.everCrashed());
  for (const Sample& s : r.between(0, 4)) ASSERT_FALSE(s.drifting) << "spinning at " << s.t;
  const std::vector<Sample> lean = r.between(4, 5.5);
  auto started = std::find_if(lean.begin(), lean.end(), [](const Sample& s) { return s.drifting; });
  ASSERT_NE(started, lean.end()) << "no drift while leaning forward";
  EXPECT_LT(started->t, 4.5);
  EXPECT_EQ(started->rearSurface, "Dirt");
  EXPECT_GT(r.driftmeter, 0) << "the drift was not paid";
  EXPECT_GT(r.coins, 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AnyBikeDrifts, ::testing::ValuesIn(kBikes),
                         [](const auto& p) { return std::string(p.param.name); });

// The shipped caps keep every bike off the tail; a template that lets the angle past 105 (the
// Minibike's cap used to be 118) scrapes under a full back tilt and ends the ride.
TEST(TailScrape, ACapPastTheScrapeEndsTheRideUnderAFullBackTilt) {
  const RideLog r = ride(13, kFreeRide, "at 1.4 tilt -1\nat 1.5 press Accel\n", 4,
                         [](BikeControl& b) { b.bikeSetting.maxWheelie = 118; });
  float highest = 0;
  for (const Sample& s : r.samples) highest = std::max(highest, s.wheelie);
  EXPECT_GT(highest, 105.0f);
  EXPECT_TRUE(r.everCrashed());
  EXPECT_TRUE(r.menuShown);
}

}  // namespace
}  // namespace tg
