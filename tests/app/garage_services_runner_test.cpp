// The garage's service pieces through the program's own command line, as a player clicks them:
// the offers panel from the shop, the Ranking panel's sign-in, the analytics setting across a
// restart, and the back key on the new-day greeting.
#include <gtest/gtest.h>

#include "../support/garage_runner.h"
#include "engine/core/format.h"

namespace tg {
namespace {

using GarageServicesRunner = testing::GarageRunner;
using nlohmann::json;

const json kShown = json::array({0.0, 0.0, 0.0});

json positionOf(const json& d, const char* name) { return d["watch"][name]["localPosition"]; }

bool hidden(const json& d, const char* name) { return positionOf(d, name)[0].get<double>() > 5000; }

TEST_F(GarageServicesRunner, TheOffersPanelOpensFromTheShopInItsPlace) {
  // The refill is greyed while the coins fall short of its price.
  for (auto [coins, canBuy] : {std::pair{10000, true}, std::pair{9999, false}}) {
    SCOPED_TRACE(coins);
    freshSave();
    const json d = run("at 0.5 click openshopbutton\nat 0.7 click servicesoffersbutton\nat 0.9 quit\n",
                       {"--set", "i:coins=" + std::to_string(coins), "--watch", "coinoffers", "--watch", "shopmenu",
                        "--watch", "servicesrefillbutton:Button"});
    EXPECT_EQ(positionOf(d, "coinoffers"), kShown);
    EXPECT_TRUE(hidden(d, "shopmenu"));
    EXPECT_EQ(d["watch"]["servicesrefillbutton:Button"]["fields"]["interactable"], canBuy);
  }
}

// Each way out of the panel, and the refill with enough coins and without.
TEST_F(GarageServicesRunner, TheOffersPanelsButtonsAndTheBackKey) {
  struct Case {
    const char* name;
    const char* then;
    int coins;
    int coinsAfter;
    bool refilled;
    bool offersOpen;
    json shop;  // where the shop is at the end; null: hidden
  };
  const Case cases[] = {
      // The refill loads the garage again, which opens with every panel shut.
      {"refill", "at 0.9 click servicesrefillbutton\n", 12000, 2000, true, false, nullptr},
      {"refill with exactly the price", "at 0.9 click servicesrefillbutton\n", 10000, 0, true, false, nullptr},
      {"refill short of coins", "at 0.9 click servicesrefillbutton\n", 9999, 9999, false, true, nullptr},
      {"back to the shop", "at 0.9 click servicesoffersshop\n", 500, 500, false, false, json::array({0.0, -20.0, 0.0})},
      {"close", "at 0.9 click servicesoffersclose\n", 500, 500, false, false, nullptr},
      {"back key", "at 0.9 key escape\n", 500, 500, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshSave();
    const json d = run(std::string("at 0.5 click openshopbutton\nat 0.7 click servicesoffersbutton\n") + c.then +
                           "at 1.6 quit\n",
                       {"--set", "i:coins=" + std::to_string(c.coins), "--watch", "coinoffers", "--watch", "shopmenu",
                        "--watch", "quitmenu", "--watch", "coins:Text"});
    EXPECT_EQ(d["scene"], 0);
    EXPECT_EQ(!hidden(d, "coinoffers"), c.offersOpen);
    EXPECT_TRUE(hidden(d, "quitmenu")) << "the back key closed the panel, it did not ask to quit";
    if (c.shop.is_null()) EXPECT_TRUE(hidden(d, "shopmenu"));
    else EXPECT_EQ(positionOf(d, "shopmenu"), c.shop);
    EXPECT_EQ(d["store"]["coins"]["value"], c.coinsAfter);
    EXPECT_EQ(d["store"].contains("howmany"), c.refilled);
    if (c.refilled) {
      EXPECT_EQ(d["store"]["howmany"]["value"], 5);
    }
    EXPECT_EQ(d["watch"]["coins:Text"]["fields"]["text"], groupedNumber(c.coinsAfter)) << "the garage shows the balance";
  }
}

TEST_F(GarageServicesRunner, SigningInFromTheRankingPanelOpensTheShopAndNamesThePlayer) {
  ::testing::internal::CaptureStderr();
  const json d = run("at 0.5 click openrankingbutton\nat 0.7 click servicessigninbutton\nat 0.9 quit\n",
                     {"--watch", "shopmenu", "--watch", "rankingwindow", "--watch",
                      "LeaderboardManager:LeaderboardManager", "--watch", "servicessigninstatus:Text"});
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Authentication successful player 1000"), std::string::npos) << log;
  EXPECT_EQ(positionOf(d, "shopmenu"), kShown);
  EXPECT_EQ(positionOf(d, "rankingwindow"), kShown) << "under the shop";
  EXPECT_EQ(d["watch"]["LeaderboardManager:LeaderboardManager"]["fields"]["myname"], "player");
  EXPECT_EQ(d["watch"]["LeaderboardManager:LeaderboardManager"]["fields"]["email"], "player1000");
  EXPECT_EQ(d["watch"]["servicessigninstatus:Text"]["fields"]["text"], "Signed in as player");
}

TEST_F(GarageServicesRunner, TheAnalyticsSettingHoldsAcrossARestart) {
  const std::vector<std::string> watch = {"--watch", "servicesanalyticstext:Text", "--watch", "settingsmenu"};
  json d = run("at 0.5 click opensettingsbutton\nat 0.7 click servicesanalyticsbutton\nat 0.9 quit\n", watch);
  EXPECT_EQ(positionOf(d, "settingsmenu"), kShown);
  EXPECT_EQ(d["store"]["analyticsoff"]["value"], 1);
  EXPECT_EQ(d["watch"]["servicesanalyticstext:Text"]["fields"]["text"], "Analytics: off");
  // The game starts again on the same save.
  d = run("at 0.5 click opensettingsbutton\nat 0.9 quit\n", watch);
  EXPECT_EQ(d["store"]["analyticsoff"]["value"], 1);
  EXPECT_EQ(d["watch"]["servicesanalyticstext:Text"]["fields"]["text"], "Analytics: off");
  d = run("at 0.5 click opensettingsbutton\nat 0.7 click servicesanalyticsbutton\nat 0.9 quit\n", watch);
  EXPECT_EQ(d["store"]["analyticsoff"]["value"], 0);
  EXPECT_EQ(d["watch"]["servicesanalyticstext:Text"]["fields"]["text"], "Analytics: on");
}

// The first garage start of a day greets the player; the back key closes the greeting like any
// panel, and only a second press asks whether to quit.
TEST_F(GarageServicesRunner, TheBackKeyClosesTheNewDayGreeting) {
  struct Case {
    const char* keys;
    bool greeting;
    bool quitAsked;
  };
  for (const Case& c : {Case{"", true, false}, Case{"at 0.3 key escape\n", false, false},
                        Case{"at 0.3 key escape\nat 0.4 key escape\n", false, true}}) {
    SCOPED_TRACE(c.keys);
    freshSave();
    const json d = run(std::string(c.keys) + "at 0.5 quit\n", {"--set", "s:lastday=2", "--set", "s:lastdate=1999-01-02",
                                                               "--watch", "newday", "--watch", "quitmenu"});
    EXPECT_EQ(d["store"]["howmanyday"]["value"], 1) << "a new day";
    EXPECT_EQ(d["watch"]["newday"]["present"], c.greeting);
    EXPECT_EQ(positionOf(d, "quitmenu") == kShown, c.quitAsked);
  }
}

}  // namespace
}  // namespace tg
