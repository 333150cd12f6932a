// A first campaign level from a fresh store, as a player meets it: the level window's buttons
// pick level 1, a fifty-metre wheelie wins it, and the panel's button starts level 2.
#include <gtest/gtest.h>

#include "campaign_ride.h"
#include "engine/core/format.h"

namespace tg {
namespace {

using campaign::Ride;
using campaign::textOf;

TEST(CampaignLevel1, FreshStoreWinsLevelOneAndTheNextLevelButtonStartsLevelTwo) {
  // A fresh store; the garage's bike card of the first bike has left its riding values.
  auto store = SaveStore::inMemory();
  campaign::storeCard(*store, 0);
  SaveStore* st = store.get();
  Ride ride(std::move(store));
  // The level windows as the garage places them: world choice, the campaign list, level 1,
  // the bike choice's Ride button. Then the wheelie, timed from the start of the run.
  ride.play(
      "at 0.1 click seriesbutton1\nat 0.2 click level1\nat 0.3 click ridebutton\n"
      "at 2.0 tilt -0.5\nat 2.1 press Accel\nat 3.1 tilt -0.2\nat 9.6 tilt 0\n");
  ride.game().engine().loadNow({-1, "test_levelwindow"});
  ride.game().frames(20, Ride::kDt);
  EXPECT_EQ(st->getInt("maa"), 1) << "level 1 chosen";
  ASSERT_EQ(ride.game().scene().id().index, 1) << "the Ride button starts the riding scene";

  const campaign::LevelRide r = ride.until(60);
  EXPECT_EQ(r.firstTarget, "Target: Wheelie 50m    /50");
  EXPECT_EQ(r.firstClock, "Time left: 65");
  ASSERT_TRUE(r.won);
  BikeControl* bike = ride.bike();
  ASSERT_NE(bike, nullptr);
  EXPECT_GT(bike->roundwheelie, 50.0f);
  EXPECT_GT(bike->roundcoins, 0);
  EXPECT_EQ(r.panelText, "Level complete!\n\n+3 exp\n+ " + std::to_string(bike->roundcoins) + " coins");
  EXPECT_EQ(r.buttonText, "Next level");
  EXPECT_EQ(st->getInt("exp"), 3);
  EXPECT_EQ(st->getInt("maxlevel"), 2);
  EXPECT_EQ(st->getInt("maa"), 2);
  EXPECT_EQ(st->getInt("coins"), bike->roundcoins) << "the panel reports what the ride paid";

  // The panel's button reloads the riding scene, which starts level 2.
  ride.play("at " + floatText(static_cast<float>(ride.game().ctx().time.unscaledTime) + 0.1f) +
            " click restartbutton\n");
  ride.game().frames(30, Ride::kDt);
  ASSERT_NE(ride.bike(), nullptr);
  EXPECT_EQ(ride.bike()->maa, 2);
  EXPECT_EQ(textOf(ride.game().scene(), "tracktarget"), "Target: Endo 20m    /20");
  EXPECT_FALSE(campaign::levelCompleteShown(ride.game().scene()));
}

}  // namespace
}  // namespace tg
