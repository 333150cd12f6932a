// A ride on the shipped content through pause, resume, a crash and the way back to the garage.
#include <gtest/gtest.h>

#include "app/runner/game_runtime.h"
#include "app/runner/script.h"
#include "app/runner/script_player.h"
#include "game/riding/bike_control.h"

namespace tg {
namespace {

constexpr double kDt = 1.0 / 60;
constexpr double kResumeAt = 7;

// Script times are real (unscaled) seconds, so the three seconds of pause pass on the clock
// while the ride stands still. The resumed ride keeps its speed and the pause cleared the
// throttle, so the rider brakes to a crawl and opens the throttle again; the full back tilt then
// loops the minibike over once the grace after the resume is up.
constexpr const char* kRide = R"(
at 1.4 tilt -0.5
at 1.5 press Accel
at 2.6 tilt 0
at 4 click pausebutton
at 7 click resumebutton
at 7.1 release Accel
at 7.1 press Brake
at 8.5 release Brake
at 8.6 press Accel
at 8.7 tilt -1
at 16 click garagebutton
)";

struct Moment {
  bool seen = false;
  double t = 0;
  Vec3 position;
  int coins = 0;
};

TEST(SceneFlowScenario, PauseFreezesTheRideAndTheCoinsOfARideThatCrashedReachTheGarage) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", 999);
  store->setInt("mopo", 13);  // the minibike, on its garage card's riding values
  store->setInt("arvospeed", 90);
  store->setInt("arvoacc", 45);
  store->setInt("arvowheelie", 90);
  store->setInt("arvoendo", 90);
  store->setInt("arvogrip", 60);
  SaveStore* st = store.get();
  GameRuntime game(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game.ctx().log.setSink([](LogLevel, std::string_view) {});
  ScriptPlayer player(parseScript(kRide, "ride"));
  game.addInputSource(&player);
  game.engine().loadNow({1, {}});

  Moment paused, pauseEnd, resumed, crashed;
  bool crashTextShown = false;
  int ridingCoins = 0;
  for (long i = 0; i < static_cast<long>(17.0 / kDt); ++i) {
    game.frames(1, kDt);
    if (game.scene().id().index != 1) break;
    const double t = game.ctx().time.unscaledTime;
    Object* bike = game.scene().find("mopo");
    BikeControl* bc = bike ? bike->get<BikeControl>() : nullptr;
    ASSERT_NE(bc, nullptr);
    // The shipped cap keeps the minibike off its tail and pays the first wheelie; after the
    // resume the cap it used to have loops it over.
    if (t > kResumeAt) bc->bikeSetting.maxWheelie = 118;
    ridingCoins = st->getInt("coins");
    const Moment now{true, t, bike->position(), ridingCoins};
    if (!paused.seen && game.ctx().time.timeScale == 0) paused = now;
    if (t > kResumeAt - 0.1 && t < kResumeAt - 0.05) pauseEnd = now;
    if (t > kResumeAt + 1 && !resumed.seen) resumed = now;
    if (bc->drive.crash && !crashed.seen) crashed = now;
    if (Object* menu = game.scene().find("gamemenu"); bc->drive.crash && menu && menu->localPosition() == Vec3{})
      crashTextShown = menu->child(0)->localPosition().x == 9990.0f;
  }

  ASSERT_TRUE(paused.seen) << "the pause button froze the ride";
  ASSERT_TRUE(pauseEnd.seen);
  EXPECT_GT(pauseEnd.t - paused.t, 2.9);
  EXPECT_EQ(pauseEnd.position, paused.position) << "three real seconds later the bike has not moved";
  ASSERT_TRUE(resumed.seen);
  EXPECT_NE(resumed.position, paused.position) << "the ride goes on after the resume";
  ASSERT_TRUE(crashed.seen) << "holding the tilt back loops the bike over";
  EXPECT_GE(crashed.t, kResumeAt + 4) << "no tail-scrape fall in the four seconds after the resume";
  EXPECT_TRUE(crashTextShown) << "the crash panel shows its message, not the resume button";
  EXPECT_GT(ridingCoins, 0) << "the ride earned coins";

  EXPECT_EQ(game.scene().id().index, 0) << "the garage button loads the garage";
  EXPECT_EQ(game.ctx().time.timeScale, 1.0f);
  EXPECT_EQ(st->getInt("coins"), ridingCoins) << "every coin earned on the ride is in the store";
}

}  // namespace
}  // namespace tg
