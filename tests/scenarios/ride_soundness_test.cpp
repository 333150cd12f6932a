// What a player trips over in a ride, ridden on the shipped content: a fall that ends the ride
// for good, an endo paid the same at any frame rate, gears that stay where expert mode put
// them, and riding values the garage's bars can show.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "../support/bike_cards.h"
#include "app/runner/game_runtime.h"
#include "app/runner/script.h"
#include "app/runner/script_player.h"
#include "engine/core/format.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "game/riding/riding_values.h"

namespace tg {
namespace {

// A ride on the riding scene with bike `mopo` and its card's riding values, at `fps` frames a
// second, playing `script`.
class Ride {
 public:
  Ride(int mopo, const std::string& script, double fps = 60, int expertmode = 0)
      : dt_(1.0 / fps), player_(parseScript(script, "ride")) {
    auto store = SaveStore::inMemory();
    store->setInt("maa", 1);
    store->setInt("mopo", mopo);
    store->setInt("expertmode", expertmode);
    testing::storeCard(*store, mopo);
    store_ = store.get();
    game_ = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
    game_->ctx().log.setSink([](LogLevel, std::string_view) {});
    game_->addInputSource(&player_);
    game_->engine().loadNow({1, {}});
  }
  void frame() { game_->frames(1, dt_); }
  double time() { return game_->ctx().time.time; }
  SaveStore& store() { return *store_; }
  Scene& scene() { return game_->scene(); }
  Object* mopo() { return scene().find("mopo"); }
  BikeControl* bike() {
    Object* o = mopo();
    return o ? o->get<BikeControl>() : nullptr;
  }
  bool panelOpen() {
    Object* m = scene().find("gamemenu");
    return m && m->localPosition() == Vec3{};
  }

 private:
  double dt_;
  ScriptPlayer player_;  // outlives the runtime that calls it
  SaveStore* store_ = nullptr;
  std::unique_ptr<GameRuntime> game_;
};

// Where the bike's nose points on the ground plane.
Vec3 headingOf(const Object& o) {
  Vec3 f = o.forward();
  f.y = 0;
  return f.normalized();
}

struct FallCase {
  const char* name;
  int mopo;
  const char* script;
  float maxWheelie = 0;  // when set, the cap the bike rides with instead of its own
};

class AFall : public ::testing::TestWithParam<FallCase> {};

TEST_P(AFall, EndsTheRideTheBikeStaysWhereItLiesOnItsHeadingAndNothingMorePays) {
  Ride r(GetParam().mopo, GetParam().script);
  Vec3 heading;
  std::optional<Vec3> fellAt, restedAt;
  double panelAt = 0;
  int coinsAtPanel = 0, gearAtPanel = 0;
  float farthest = 0, creep = 0;
  bool coinsChanged = false, gearChanged = false;
  for (int i = 0; i < 60 * 60 && (!fellAt || r.time() < panelAt + 40); ++i) {
    r.frame();
    Object* m = r.mopo();
    BikeControl* b = m ? m->get<BikeControl>() : nullptr;
    if (!b) continue;
    if (GetParam().maxWheelie > 0) b->bikeSetting.maxWheelie = GetParam().maxWheelie;
    if (!fellAt) {
      if (!r.panelOpen()) {
        heading = headingOf(*m);
        continue;
      }
      fellAt = m->position();
      panelAt = r.time();
      coinsAtPanel = r.store().getInt("coins");
      gearAtPanel = b->drive.currentGear;
      continue;
    }
    const Vec3 at = m->position();
    farthest = std::max(farthest, distance(at, *fellAt));
    // Once slid to a stop and set upright it is where it lies.
    if (!restedAt && r.time() > panelAt + 10) restedAt = at;
    if (restedAt) creep = std::max(creep, distance(at, *restedAt));
    coinsChanged = coinsChanged || r.store().getInt("coins") != coinsAtPanel;
    gearChanged = gearChanged || b->drive.currentGear != gearAtPanel;
  }
  ASSERT_TRUE(fellAt) << "the rider never fell";
  Object* m = r.mopo();
  BikeControl* bike = m ? m->get<BikeControl>() : nullptr;
  ASSERT_NE(bike, nullptr);
  BikeControl& b = *bike;
  EXPECT_TRUE(b.rideEnded());
  EXPECT_EQ(b.drive.accelFwd, 1.0f) << "the accelerator is still held";
  EXPECT_LT(farthest, 5.0f) << "the fallen bike drove or was pushed away";
  EXPECT_LT(creep, 0.5f) << "the bike rolled on after it came to rest";
  EXPECT_FALSE(coinsChanged) << "paid after the end-of-ride panel opened";
  EXPECT_FALSE(gearChanged) << "shifted after the fall";
  EXPECT_EQ(b.score.roundcoins, coinsAtPanel) << "this ride's total stops with the fall";
  EXPECT_FALSE(b.drive.crash) << "set upright after the rest";
  EXPECT_GT(m->up().y, 0.9f) << "standing on its wheels";
  EXPECT_GT(dot(headingOf(*m), heading), std::cos(5 * kDeg2Rad)) << "turned round when set upright";
  EXPECT_EQ(b.balance.Wheelie, 0.0f);
  EXPECT_EQ(b.score.mytime, 0.0f) << "nothing measured after the fall";
  RecordProperty("slid", std::to_string(farthest));
}

INSTANTIATE_TEST_SUITE_P(
    RideSoundness, AFall,
    ::testing::Values(
        // The Minibike, on the cap it used to ship with, held far back on the throttle scrapes
        // its tail until the rider falls.
        FallCase{"TailScrape", 13, "at 1.4 tilt -1\nat 1.5 press Accel\n", 118},
        // An endo held past the vertical; the accelerator goes back on once the rider is down.
        FallCase{"Endo", 0, "at 1.5 press Accel\nat 6 release Accel\nat 6 press Brake\nat 6 tilt 0.3\n"
                            "at 9 release Brake\nat 9 tilt 0\nat 9 press Accel\n"}),
    [](const auto& p) { return std::string(p.param.name); });

struct EndoRun {
  float distance;
  int coins;
};

// A short endo on the brake, as the ride-feel endo, at a given frame rate.
EndoRun endoAt(double fps) {
  Ride r(0, "at 1.5 press Accel\nat 6 release Accel\nat 6 press Brake\nat 6 tilt 0.3\n"
            "at 6.3 tilt 0\nat 8 release Brake\n", fps);
  for (int i = 0; i < static_cast<int>(9 * fps); ++i) r.frame();
  const BikeControl* b = r.bike();
  EXPECT_TRUE(b && !b->drive.crash);
  return {r.store().getFloat("myrecord2"), r.store().getInt("coins")};
}

TEST(RideSoundness, AnEndoMeasuresTheSameAtThirtySixtyAndAHundredTwentyFrames) {
  const EndoRun at60 = endoAt(60);
  ASSERT_GT(at60.distance, 3.0f) << "no endo ridden";
  for (double fps : {30.0, 120.0}) {
    SCOPED_TRACE(fps);
    const EndoRun r = endoAt(fps);
    EXPECT_NEAR(r.distance, at60.distance, 0.05f * at60.distance);
    EXPECT_EQ(r.coins, rnd(r.distance * 4.9f)) << "one endo paid at multiplier 1";
    RecordProperty("endo" + std::to_string(static_cast<int>(fps)), std::to_string(r.distance));
  }
}

// Expert mode on a bike with a gear button: G and F shift, and the gear stays while the
// throttle is held, whatever the engine speed.
TEST(RideSoundness, ExpertModeGearsStayWhereTheGearKeysPutThem) {
  Ride r(1, "at 1.5 press Accel\nat 2 key g\nat 5 key g\nat 8 key f\n", 60, 1);
  struct Span {
    double from, to;
    int gear;
  };
  const Span spans[] = {{1.2, 1.9, 1}, {2.1, 4.9, 2}, {5.1, 7.9, 3}, {8.1, 10, 2}};
  float top = 0;
  while (r.time() < 10) {
    r.frame();
    BikeControl* b = r.bike();
    if (!b) continue;
    top = std::max(top, b->drive.speed);
    for (const Span& s : spans)
      if (r.time() > s.from && r.time() < s.to) {
        ASSERT_EQ(b->drive.currentGear, s.gear) << "at " << r.time();
      }
  }
  EXPECT_NE(r.scene().find("gearbutton"), nullptr);
  EXPECT_GT(top, 40.0f) << "the bike rode on in the chosen gears";
}

// The first bike has no gear button in expert mode, so its box keeps shifting by itself.
TEST(RideSoundness, ExpertModeLeavesTheFirstBikesAutomaticBox) {
  Ride r(0, "at 1.5 press Accel\n", 60, 1);
  while (r.time() < 8) r.frame();
  EXPECT_EQ(r.scene().find("gearbutton"), nullptr);
  const BikeControl* b = r.bike();
  ASSERT_NE(b, nullptr);
  EXPECT_GE(b->drive.currentGear, 2) << "shifted up by itself";
}

// The ride clamps its values to the range of the garage's stat bars; that range must stay the
// bars' own and hold every card.
TEST(RideSoundness, EveryCardLiesWithinTheRidingValueRangeOfTheGaragesBars) {
  std::ifstream in(TG_SOURCE_DIR "/content/resources/ui/garage/statspohja.json");
  const auto garage = nlohmann::json::parse(in);
  auto barMax = [&](std::string_view bar) -> std::optional<float> {
    std::vector<const nlohmann::json*> todo{&garage};
    while (!todo.empty()) {
      const nlohmann::json* n = todo.back();
      todo.pop_back();
      if (n->is_object() && n->value("name", "") == bar)
        for (const auto& c : n->value("components", nlohmann::json::array()))
          if (c.value("type", "") == "Slider") return c.value("maxValue", 0.0f);
      if (n->is_structured())
        for (const auto& c : *n) todo.push_back(&c);
    }
    return std::nullopt;
  };
  for (const RidingValueRange& r : kRidingValues) {
    SCOPED_TRACE(std::string(r.key));
    const std::optional<float> m = barMax(r.bar);
    ASSERT_TRUE(m) << "no bar " << r.bar;
    EXPECT_EQ(*m, static_cast<float>(r.highest));
  }
  for (int mopo = 0; mopo < 14; ++mopo) {
    SCOPED_TRACE(mopo);
    const testing::Card c = testing::cardOf(mopo);
    const std::pair<std::string_view, int> values[] = {
        {"arvospeed", c.speed}, {"arvoacc", c.acc}, {"arvowheelie", c.wheelie}, {"arvoendo", c.endo},
        {"arvogrip", c.grip}};
    for (auto [key, v] : values) EXPECT_EQ(clampRidingValue(key, v), v) << key;
  }
}

}  // namespace
}  // namespace tg
