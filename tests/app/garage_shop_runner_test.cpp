// The parts shop through the program's own command line: a bought part rides along, and a sale
// puts the bike's parts back to stock.
#include <gtest/gtest.h>

#include "../support/garage_runner.h"

namespace tg {
namespace {

using GarageShopRunner = testing::GarageRunner;

// Choice 2 of part type 1 is bought with 1000 coins and saved, then the free ride starts. The two
// seconds before quit leave time for the riding scene to load and put the part on.
TEST_F(GarageShopRunner, ABoughtExhaustIsOnTheRidingBike) {
  auto d = run("at 0.5 click kustomtab\n"
               "at 0.6 click openpartsmenu\n"
               "at 0.7 click parttype1\n"
               "at 0.8 click buyparts2\n"
               "at 0.9 click savepartsbutton\n"
               "at 1.0 click freeridebutton\n"
               "at 3.0 quit\n",
               {"--set", "i:coins=1000", "--watch", "parts1choice1", "--watch", "parts1choice2"});
  EXPECT_EQ(d["scene"], 1);
  // The key starts with the bike's number, then the part type, and holds the choice: bike 0, type
  // 1, choice 2. The paid key adds the choice at its end.
  EXPECT_EQ(d["store"]["0parts1"]["value"], 2);
  EXPECT_EQ(d["store"]["0partspaid12"]["value"], 1);
  EXPECT_EQ(d["watch"]["parts1choice2"]["activeSelf"], true) << d["watch"].dump();
  EXPECT_EQ(d["watch"]["parts1choice1"]["activeSelf"], false);
}

// Bike 2 starts with choice 4 of type 3 fitted and choices 4 and 2 paid for, so the sale has to
// clear a paid part that isn't fitted too.
TEST_F(GarageShopRunner, SellingTheBikePutsItsPartsBackToStock) {
  auto d = run("at 0.5 click kustomtab\n"
               "at 0.6 click opensellmenu\n"
               "at 0.7 click sellnowbutton\n"
               "at 1.0 quit\n",
               {"--set", "i:mopo=2", "--set", "i:unlocked2=1", "--set", "i:2parts3=4", "--set", "i:2partspaid34=1",
                "--set", "i:2partspaid32=1", "--set", "f:2chassiscolor1=0.5", "--set", "i:varit=1"});
  EXPECT_EQ(d["store"]["unlocked2"]["value"], 0);
  EXPECT_EQ(d["store"]["2parts3"]["value"], 1);
  EXPECT_EQ(d["store"]["2partspaid34"]["value"], 0);
  EXPECT_EQ(d["store"]["2partspaid32"]["value"], 0);
  // Type 17 was not set up above, so its value comes from the sale itself; the missing type 18
  // shows where the reset stops.
  EXPECT_EQ(d["store"]["2parts17"]["value"], 1) << "types 0..17 go back to stock";
  EXPECT_FALSE(d["store"].contains("2parts18"));
  EXPECT_EQ(d["store"]["2chassiscolor1"]["value"], 0.5) << "the paint stays";
}

}  // namespace
}  // namespace tg
