// How the bikes feel to ride, on the shipped content: scripted rides on the riding scene, sampled
// every frame, for wheelies on every bike, endos, a drift, tricks in a wheelie and a loop-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/bike_cards.h"
#include "app/runner/game_runtime.h"
#include "app/runner/script.h"
#include "app/runner/script_player.h"
#include "engine/core/format.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"

namespace tg {
namespace {
namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60;

using testing::Card;
using testing::cardOf;

struct Sample {
  double t;
  float wheelie, endo, speed;
  bool crash;
  int coins;
};

struct RideLog {
  std::vector<Sample> samples;
  int coins = 0, driftmeter = 0;
  float myrecord = 0, myrecord2 = 0;
  std::vector<std::string> comboTexts;  // each distinct text the combo line showed, in order
  bool menuShown = false;  // the game menu came to the middle of the screen
  float topSpeed() const {
    float s = 0;
    for (const Sample& x : samples) s = std::max(s, x.speed);
    return s;
  }
};

// Rides bike `mopo` on "maa" 1 with its card's values for `seconds`, playing `script`.
RideLog ride(int mopo, const std::string& script, double seconds) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", 1);
  store->setInt("mopo", mopo);
  testing::storeCard(*store, mopo);
  SaveStore* st = store.get();
  GameRuntime game(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game.ctx().log.setSink([](LogLevel, std::string_view) {});
  ScriptPlayer player(parseScript(script, "ride"));
  game.addInputSource(&player);
  game.engine().loadNow({1, {}});
  RideLog log;
  for (long i = 0; i < static_cast<long>(seconds / kDt); ++i) {
    game.frames(1, kDt);
    Object* bike = game.scene().find("mopo");
    auto* bc = bike ? bike->get<BikeControl>() : nullptr;
    if (!bc) continue;
    log.samples.push_back(
        {game.ctx().time.time, bc->balance.Wheelie, bc->balance.Endo, bc->drive.speed, bc->drive.crash,
         st->getInt("coins")});
    if (Object* m = game.scene().find("gamemenu"); m && m->localPosition() == Vec3{})
      log.menuShown = true;
    if (Object* c = game.scene().find("timetogold3"))
      if (auto* t = c->get<Text>(); t && (log.comboTexts.empty() || log.comboTexts.back() != t->text))
        log.comboTexts.push_back(t->text);
  }
  log.coins = st->getInt("coins");
  log.driftmeter = st->getInt("driftmeter");
  log.myrecord = st->getFloat("myrecord");
  log.myrecord2 = st->getFloat("myrecord2");
  return log;
}

// Lowest and highest wheelie angle between two times.
std::pair<float, float> wheelieRange(const RideLog& r, double from, double to) {
  float lo = 1e9f, hi = -1e9f;
  for (const Sample& s : r.samples)
    if (s.t >= from && s.t <= to) lo = std::min(lo, s.wheelie), hi = std::max(hi, s.wheelie);
  return {lo, hi};
}

bool everCrashed(const RideLog& r) {
  return std::any_of(r.samples.begin(), r.samples.end(), [](const Sample& s) { return s.crash; });
}

// The coins the store held at time t.
int coinsAt(const RideLog& r, double t) {
  int c = 0;
  for (const Sample& s : r.samples)
    if (s.t <= t) c = s.coins;
  return c;
}

// Tilt back before the throttle, so a low-grip bike lifts instead of spinning; ease off to hold at
// the bike's top angle; level at 8 s to land, throttle off at 10 s.
constexpr const char* kWheelieScript =
    "at 1.4 tilt -0.5\nat 1.5 press Accel\nat 2.5 tilt -0.2\nat 8 tilt 0\nat 10 release Accel\n";

struct WheelieCase {
  int mopo;
  const char* name;
};

class EveryBikeWheelie : public ::testing::TestWithParam<WheelieCase> {};

TEST_P(EveryBikeWheelie, HoldsBetweenTenAndTheTailScrapeLandsAndPays) {
  const RideLog r = ride(GetParam().mopo, kWheelieScript, 11);
  EXPECT_FALSE(everCrashed(r));
  auto [lo, hi] = wheelieRange(r, 3, 8);
  EXPECT_GT(lo, 10.0f) << "the wheelie sank while held";
  EXPECT_LE(hi, 105.0f) << "the tail scraped while held";
  EXPECT_EQ(r.samples.back().wheelie, 0.0f) << "landed";
  EXPECT_GE(r.myrecord, 30.0f) << "a five-second wheelie covers some ground";
  RecordProperty("distance", std::to_string(r.myrecord));
  RecordProperty("coins", std::to_string(r.coins));
  EXPECT_EQ(r.coins, rnd(r.myrecord * 3.9f)) << "one wheelie paid at multiplier 1";
}

// The Minibike is left out: it keeps its wheelie with the phone level and lands by leaning
// forward (every_bike_wheelie_test.cpp rides all fourteen).
INSTANTIATE_TEST_SUITE_P(
    RideFeel, EveryBikeWheelie,
    ::testing::Values(WheelieCase{0, "Scooter"}, WheelieCase{1, "Racer600"}, WheelieCase{2, "Motard"},
                      WheelieCase{3, "Thunder"}, WheelieCase{4, "Quad"}, WheelieCase{5, "Fighter"},
                      WheelieCase{6, "Devil"}, WheelieCase{7, "Cruiser"}, WheelieCase{8, "Racer1000"},
                      WheelieCase{9, "SuperbikeRR"}, WheelieCase{10, "Corsa"}, WheelieCase{11, "Hyper"},
                      WheelieCase{12, "Turbo"}),
    [](const auto& p) { return std::string(p.param.name); });

// Flat out for ten seconds: the three bikes with the lowest card speed all stay behind the three
// with the highest.
TEST(RideFeel, FasterCardsReachHigherSpeeds) {
  const std::string script = "at 1.5 press Accel\n";
  const int slow[] = {0, 13, 4}, fast[] = {10, 11, 12};
  for (int s : slow)
    for (int f : fast) EXPECT_LT(cardOf(s).speed, cardOf(f).speed) << "not the card extremes any more";
  float slowBest = 0, fastWorst = 1e9f;
  for (int b : slow) {
    const float top = ride(b, script, 11.5).topSpeed();
    RecordProperty("top" + std::to_string(b), std::to_string(top));
    slowBest = std::max(slowBest, top);
  }
  for (int b : fast) {
    const float top = ride(b, script, 11.5).topSpeed();
    RecordProperty("top" + std::to_string(b), std::to_string(top));
    fastWorst = std::min(fastWorst, top);
  }
  EXPECT_LT(slowBest, fastWorst);
}

TEST(RideFeel, ABriefForwardTiltOnTheBrakeEndosIsPaidAndRecovers) {
  const RideLog r = ride(0, "at 1.5 press Accel\nat 6 release Accel\nat 6 press Brake\nat 6 tilt 0.3\n"
                            "at 6.3 tilt 0\nat 8 release Brake\n", 9);
  float deepest = 0;
  for (const Sample& s : r.samples) deepest = std::min(deepest, s.endo);
  EXPECT_LT(deepest, -5.0f);
  EXPECT_GT(deepest, -90.0f);
  EXPECT_FALSE(everCrashed(r));
  EXPECT_GT(r.myrecord2, 0.0f);
  EXPECT_EQ(r.coins, rnd(r.myrecord2 * 4.9f)) << "one endo paid at multiplier 1";
  EXPECT_EQ(r.samples.back().endo, 0.0f) << "back on both wheels";
  EXPECT_FALSE(r.menuShown);
  RecordProperty("endo", std::to_string(deepest) + " m " + std::to_string(r.myrecord2) + " coins " +
                             std::to_string(r.coins));
}

TEST(RideFeel, AForwardTiltHeldOnTheBrakeTipsPastNinetyAndEndsTheRide) {
  const RideLog r = ride(0, "at 1.5 press Accel\nat 6 release Accel\nat 6 press Brake\nat 6 tilt 0.3\n", 8);
  // The fall zeroes the angle in the step it passes -90, so a frame sees it a little short of that.
  bool nearlyOver = false;
  for (const Sample& s : r.samples) nearlyOver = nearlyOver || s.endo < -80;
  EXPECT_TRUE(nearlyOver);
  EXPECT_TRUE(everCrashed(r));
  EXPECT_TRUE(r.menuShown);
}

TEST(RideFeel, LeaningForwardOnTheThrottleDriftsAndIsPaid) {
  const RideLog r = ride(0, "at 1.5 press Accel\nat 5 tilt 0.3\nat 7 tilt 0\nat 7.5 release Accel\n", 9.5);
  EXPECT_FALSE(everCrashed(r));
  EXPECT_GT(r.driftmeter, 0);
  EXPECT_GT(r.coins, 0);
  EXPECT_EQ(coinsAt(r, 7.4), 0) << "paid when the drift ends, not before";
  RecordProperty("drift", std::to_string(r.driftmeter) + " coins " + std::to_string(r.coins));
}

// Three sequences in one wheelie, each entered once the last pose is done: "32" (trick 1),
// "02" (trick 6), "3012" (trick 3); each pays its coins plus 5 for every trick before it.
TEST(RideFeel, ThreeTricksInOneWheelieEachPayAndTheThirdShowsTheCombo) {
  const RideLog r = ride(0,
                         "at 1.4 tilt -0.5\nat 1.5 press Accel\nat 2.5 tilt -0.2\n"
                         "at 3 click trick3\nat 3.1 click trick2\nat 5.3 click trick0\nat 5.4 click trick2\n"
                         "at 7.6 click trick3\nat 7.7 click trick0\nat 7.8 click trick1\nat 7.9 click trick2\n"
                         "at 10.2 tilt 0\nat 11 release Accel\n",
                         12);
  EXPECT_FALSE(everCrashed(r));
  EXPECT_GT(wheelieRange(r, 3, 10).first, 10.0f) << "all three in the same wheelie";
  EXPECT_EQ(coinsAt(r, 3.1), 0);
  EXPECT_EQ(coinsAt(r, 5.3), 40) << "first trick";
  EXPECT_EQ(coinsAt(r, 7.6) - coinsAt(r, 5.3), 65) << "second trick";
  EXPECT_EQ(coinsAt(r, 10.2) - coinsAt(r, 7.6), 80) << "third trick";
  RecordProperty("tricks", std::to_string(coinsAt(r, 5.3)) + " " + std::to_string(coinsAt(r, 7.6)) + " " +
                               std::to_string(coinsAt(r, 10.2)) + " then " + std::to_string(r.coins));
  const std::vector<std::string> shown = r.comboTexts;
  EXPECT_NE(std::find(shown.begin(), shown.end(), "3X"), shown.end());
  EXPECT_EQ(r.coins, coinsAt(r, 10.2) + rnd(r.myrecord * 3.9f)) << "the wheelie itself paid on landing";
}

}  // namespace
}  // namespace tg
