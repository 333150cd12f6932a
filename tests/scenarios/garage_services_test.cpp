// The shipped garage's service pieces with the services a test can look into: the analytics file
// while the setting is off, a refused sign-in, the shop's word on the social-page bonus, and trophy
// rows that a player can reach.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "../support/temp_dir.h"
#include "app/runner/game_runtime.h"
#include "engine/core/format.h"
#include "engine/ui/widgets.h"
#include "game/progress/achievements.h"
#include "game/progress/store_links.h"

namespace tg {
namespace {

// Starts the garage with a service bundle picked by the test and then looks at what the service
// calls leave: lines in an analytics file, captured log text, store keys and on-screen words.
// Because the bundle is moved into the runtime, a test swaps or configures its services before
// start(). Clicks drive the panels, with frames of a fixed 1/60 s after each. The trophy test
// instead walks the list rows and measures speed goals against the bike catalogue.
constexpr double kDt = 1.0 / 60;

struct GarageServices : ::testing::Test {
  std::unique_ptr<GameRuntime> game;
  std::vector<std::string> log;

  void start(Services services, std::unique_ptr<SaveStore> store = SaveStore::inMemory()) {
    game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), std::move(services), true);
    game->ctx().log.setSink([this](LogLevel, std::string_view t) { log.emplace_back(t); });
    game->engine().loadNow({0, {}});
    game->frames(3, kDt);
  }
  Scene& scene() { return game->scene(); }
  void click(const char* name) {
    Object* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    o->get<Button>()->click();
    game->frames(2, kDt);
  }
  // A missing object, a missing Text and an empty Text give the same empty string.
  std::string text(const char* name) {
    Object* o = scene().findIncludingInactive(name);
    return o && o->get<Text>() ? o->get<Text>()->text : std::string();
  }
};

// The file holds one JSON object per line; a file that cannot be opened gives an empty list.
std::vector<std::string> eventNames(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["event"]);
  return out;
}

TEST_F(GarageServices, AnalyticsWritesNothingWhileTheSettingIsOff) {
  testing::TempDir dir("tg-analytics-off");
  Services services = Services::fake();
  services.analytics = std::make_unique<DesktopAnalytics>(dir.path());
  start(std::move(services));
  const auto file = dir / "analytics.jsonl";
  click("opensettingsbutton");
  click("servicesanalyticsbutton");
  EXPECT_EQ(game->store().getInt("analyticsoff"), 1);
  // This click logs rankinglistaan when the setting is on, so the missing file below shows that
  // the event was held back and that starting up writes none either.
  click("openrankingbutton");
  click("opendailyranking");
  EXPECT_FALSE(std::filesystem::exists(file)) << "no event while off";
  click("opensettingsbutton");
  click("servicesanalyticsbutton");
  EXPECT_EQ(game->store().getInt("analyticsoff"), 0);
  click("openrankingbutton");
  // Exactly one name: events from the off period are dropped, not written late.
  EXPECT_EQ(eventNames(file), std::vector<std::string>{"rankinglistaan"}) << "on again";
}

TEST_F(GarageServices, ARefusedSignInOnlyLogs) {
  Services services = Services::fake();
  // Casting by reference throws if the bundle holds another type, so the test cannot run on with
  // the default answer.
  dynamic_cast<FakePlayerService&>(*services.player).setAnswer({false, "", ""});
  start(std::move(services));
  click("openrankingbutton");
  click("servicessigninbutton");
  EXPECT_NE(std::find(log.begin(), log.end(), "Authentication failed"), log.end());
  EXPECT_NE(scene().find("shopmenu")->localPosition(), Vec3{}) << "the shop stays shut";
  EXPECT_EQ(text("servicessigninstatus"), "");
  EXPECT_EQ(scene().find("rankingwindow")->localPosition(), Vec3{});
}

TEST_F(GarageServices, TheShopTellsOfTheSocialPageBonus) {
  start(Services::fake());
  click("openshopbutton");
  const std::string body = text("shopbody");
  EXPECT_NE(body.find("social page"), std::string::npos) << body;
  EXPECT_NE(body.find(groupedNumber(facebutton::kReward) + " coins"), std::string::npos) << body;
}

// The fastest wheelie any bike can ride: the card speed is its speed limit in speed-bar units
// (three per m/s), and a wheelie is let down just under it.
int topWheelieKmh() {
  std::ifstream in(TG_SOURCE_DIR "/content/config/bikes.json");
  const nlohmann::json catalogue = nlohmann::json::parse(in);
  int top = 0;
  // Three units per m/s and 3.6 km/h per m/s make the factor 3.6 / 3 = 1.2: a card speed of 190
  // gives 228 km/h.
  for (const auto& bike : catalogue["bikes"])
    top = std::max(top, rnd(bike["card"]["speed"].get<float>() * 1.2f));
  return top;
}

TEST_F(GarageServices, EveryTrophyShownCanBeReached) {
  start(Services::fake());
  Object* list = scene().findIncludingInactive("achilist");
  ASSERT_NE(list, nullptr);
  const int top = topWheelieKmh();
  int shown = 0;
  // The walk ends at the first null child, one past the last row.
  for (size_t i = 0; Object* row = list->child(i); ++i) {
    const achi* a = row->get<achi>();
    if (!a || !a->working) continue;
    ++shown;
    SCOPED_TRACE("goal " + std::to_string(a->achinumber));
    EXPECT_TRUE(achievements::reachable(a->achinumber)) << "its counter is written by nothing";
    if (achievements::counterKey(a->achinumber) != "fastest") continue;
    // A store with nothing but the top speed asks whether that speed alone meets the goal.
    auto st = SaveStore::inMemory();
    st->setInt("fastest", top);
    EXPECT_TRUE(achievements::reached(*st, a->achinumber)) << "no bike rides a wheelie faster than " << top << " km/h";
  }
  // Without this, a list with no working rows would pass untested.
  EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace tg
