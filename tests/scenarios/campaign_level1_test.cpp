// A first campaign level from a fresh store, as a player meets it: the garage's Play button and
// level window pick level 1 on the first bike, a fifty-metre wheelie wins it, and the panel's
// button starts level 2.
#include <gtest/gtest.h>

#include "campaign_ride.h"
#include "engine/core/format.h"

namespace tg {
namespace {

using campaign::Ride;
using campaign::textOf;

TEST(CampaignLevel1, FreshStoreWinsLevelOneAndTheNextLevelButtonStartsLevelTwo) {
  auto store = SaveStore::inMemory();
  SaveStore* st = store.get();
  Ride ride(std::move(store));
  // The garage: Play, the first-run hint's OK, the campaign's level list, level 1, the bike
  // choice's Ride button. Then the wheelie.
  ride.play(
      "at 1.2 click gototestdrive2\nat 1.4 click closehint\nat 1.6 click seriesbutton1\n"
      "at 1.8 click level1\nat 2.0 click ridebutton\n"
      "at 4.0 tilt -0.5\nat 4.1 press Accel\nat 5.1 tilt -0.2\nat 11.6 tilt 0\n");
  ride.game().engine().loadNow({0, {}});
  ride.game().frames(125, Ride::kDt);
  EXPECT_EQ(st->getInt("maa"), 1) << "level 1 chosen";
  EXPECT_EQ(st->getInt("mopo"), 0) << "on the first bike";
  EXPECT_EQ(st->getInt("arvospeed"), campaign::cardOf(0).speed) << "with its card's riding values";
  ASSERT_EQ(ride.game().scene().id().index, 1) << "the Ride button starts the riding scene";

  const campaign::LevelRide r = ride.until(60);
  EXPECT_EQ(r.firstTarget, "Target: Wheelie 50m    /50");
  EXPECT_EQ(r.firstClock, "Time left: 65");
  ASSERT_TRUE(r.won);
  BikeControl* bike = ride.bike();
  ASSERT_NE(bike, nullptr);
  EXPECT_GT(bike->score.roundwheelie, 50.0f);
  EXPECT_GT(bike->score.roundcoins, 0);
  EXPECT_EQ(r.panelText, "Level complete!\n\n+3 exp\n+ " + std::to_string(bike->score.roundcoins) + " coins");
  EXPECT_EQ(r.buttonText, "Next level");
  EXPECT_EQ(st->getInt("exp"), 3);
  EXPECT_EQ(st->getInt("maxlevel"), 2);
  EXPECT_EQ(st->getInt("maa"), 2);
  EXPECT_EQ(st->getInt("coins"), bike->score.roundcoins) << "the panel reports what the ride paid";

  // The panel's button reloads the riding scene, which starts level 2.
  ride.play("at " + floatText(static_cast<float>(ride.game().ctx().time.unscaledTime) + 0.1f) +
            " click restartbutton\n");
  ride.game().frames(30, Ride::kDt);
  ASSERT_NE(ride.bike(), nullptr);
  EXPECT_EQ(ride.bike()->ride.maa, 2);
  EXPECT_EQ(textOf(ride.game().scene(), "tracktarget"), "Target: Endo 20m    /20");
  EXPECT_FALSE(campaign::levelCompleteShown(ride.game().scene()));
}

}  // namespace
}  // namespace tg
