// The daily event's target set-ups end the event as soon as the run's measure passes the number,
// never at it, and the ride's level state stops with it.
#include <gtest/gtest.h>

#include <memory>

#include "../support/bike_cards.h"
#include "app/runner/game_runtime.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "game/road/survival_rules.h"
#include "game/road/timed_modes.h"

namespace tg {
namespace {

TEST(DailyEventTarget, AWheelieJustPastThirtyMetresWinsIt) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", kDailyEventWorld);
  store->setInt("mopo", 0);
  testing::storeCard(*store, 0);
  auto game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game->ctx().log.setSink([](LogLevel, std::string_view) {});
  game->engine().loadNow({1, {}});
  game->seconds(1.5);
  Scene& s = game->scene();
  auto* event = s.find("dailyevent")->get<dailyevent>();
  auto* bike = s.find("mopo")->get<BikeControl>();
  ASSERT_NE(event, nullptr);
  ASSERT_NE(bike, nullptr);
  event->random = 0;  // the wheelie set-up, whatever the draw was
  ASSERT_FALSE(dailySetups()[0].finishLine);

  bike->score.roundwheelie = 30;
  game->frames(2);
  ASSERT_NE(s.find("dailyevent"), nullptr) << "30 m is not past 30 m";
  EXPECT_EQ(s.find("survivaltasktext")->get<Text>()->text, "Target: Wheelie 30m    30/30");

  bike->score.roundwheelie = 30.5f;
  game->frames(2);
  EXPECT_EQ(s.find("dailyevent"), nullptr);
  EXPECT_EQ(s.find("survivalresulttitle")->get<Text>()->text, "Daily event done!");
  EXPECT_EQ(s.find("gamemenu")->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(bike->ride.ready, 0);
  EXPECT_EQ(s.find("survivaltaskpanel"), nullptr) << "the task gives way to the result";
}

}  // namespace
}  // namespace tg
