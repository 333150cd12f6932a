// Survival's waves in the shipped riding scene: with every slot across the road a rider who
// waits is never hit, and the cars that come through queue more, two each past the 21st.
#include <gtest/gtest.h>

#include <memory>

#include "../support/bike_cards.h"
#include "app/runner/game_runtime.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_animation.h"
#include "game/road/survival.h"
#include "game/road/survival_rules.h"

namespace tg {
namespace {

TEST(SurvivalWaves, CarsThroughQueueGrowingWavesAndTheEndKeepsTheRecord) {
  auto store = SaveStore::inMemory();
  store->setInt("maa", kSurvivalWorld);
  store->setInt("mopo", 0);
  testing::storeCard(*store, 0);
  auto game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
  game->ctx().log.setSink([](LogLevel, std::string_view) {});
  game->engine().loadNow({1, {}});
  Scene& s = game->scene();
  // The chasing slot goes across the road with the others, so waiting is safe.
  Object* chaser = s.find("enemyplace1");
  ASSERT_NE(chaser, nullptr);
  chaser->setLocalPosition({45, 1, 17});
  chaser->setLocalEulerAngles({0, 180, 0});
  auto* mode = s.find("survival")->get<survival>();
  ASSERT_NE(mode, nullptr);
  game->seconds(0.5);
  s.find("Brake")->get<Button>()->pointerDown();

  int mostCars = 0;
  int queuedAt21 = -1;
  for (int second = 1; second <= 60; ++second) {
    game->seconds(1);
    ASSERT_EQ(mode->over, 0) << "hit after " << second << " s";
    int cars = 0;
    s.forEachObject([&](Object* o) { cars += o->name() == "tyhmaauto" ? 1 : 0; });
    mostCars = std::max(mostCars, cars);
    if (queuedAt21 < 0 && mode->moneskoauto >= 21) queuedAt21 = mode->autotjonos;
  }
  EXPECT_GT(mostCars, 2) << "the cars should be on the road together";
  EXPECT_GT(mode->moneskoauto, 30);
  // One car leaves a second at most; from the 21st on each one through queues two, so the
  // queue grows.
  EXPECT_GE(queuedAt21, 0);
  EXPECT_GT(mode->autotjonos, queuedAt21 + 5);
  EXPECT_NEAR(mode->mytimer, 60.5, 0.1);

  s.find("Player")->get<BikeAnimation>()->kaatuunytt();
  game->frames(2);
  EXPECT_EQ(mode->over, 1);
  EXPECT_FLOAT_EQ(game->store().getFloat("survival"), mode->mytimer);
  const float saved = mode->mytimer;
  game->seconds(1);
  EXPECT_FLOAT_EQ(mode->mytimer, saved) << "the clock stops with the ride";
  EXPECT_EQ(s.find("survivalresulttitle")->get<Text>()->text, "New survival record!");
}

}  // namespace
}  // namespace tg
