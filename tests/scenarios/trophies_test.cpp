// Trophies from a fresh save file, as a player meets them: level 1 won, a bike bought, the
// trophy window opened, the reached goal claimed, and the reward paid once across a restart.
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "campaign_ride.h"
#include "engine/core/format.h"
#include "engine/store/save_store.h"
#include "game/progress/achievements.h"
#include "game/progress/leaderboards.h"

namespace tg {
namespace {

using campaign::Ride;

// The trophy rows whose reward button can be pressed.
std::vector<int> claimableRows(Scene& s) {
  std::vector<int> out;
  Object* list = s.findIncludingInactive("achilist");
  // A missing list gives an empty result, and the walk ends at the first index without a child.
  // What is collected is the row's index, one less than its goal's number: goal 37 is row 36.
  for (size_t i = 0; list && list->child(i); ++i) {
    Object* b = list->child(i)->child(0);
    if (b && b->get<Button>() && b->get<Button>()->interactable) out.push_back(static_cast<int>(i));
  }
  return out;
}

// The two frames let the press take effect before the caller looks at the scene or the save. A
// failed ASSERT here leaves only this helper, so the calling test still runs on.
void click(GameRuntime& g, const char* name) {
  Object* o = g.scene().find(name);
  ASSERT_NE(o, nullptr) << name;
  o->get<Button>()->click();
  g.frames(2, Ride::kDt);
}

TEST(Trophies, LevelOneAndABikeThenTheRewardIsPaidOnceAcrossARestart) {
  testing::TempDir dir("tg-trophies");
  const auto file = dir / "save.db";
  int claimedGoal = 0, coinsAfterClaim = 0;
  {
    // The block ends this ride, and the game it runs, before the same file is opened again below;
    // the second half can then know only what reached the disk.
    Ride ride(SaveStore::open(file));
    // The clicks lead to level 1. The tilt back at 4.0 comes just before the throttle at 4.1,
    // eases to -0.2 a second later, and is level again at 11.6 to set the wheel down.
    ride.play("at 1.2 click gototestdrive2\nat 1.4 click closehint\nat 1.6 click seriesbutton1\n"
              "at 1.8 click level1\nat 2.0 click ridebutton\n"
              "at 4.0 tilt -0.5\nat 4.1 press Accel\nat 5.1 tilt -0.2\nat 11.6 tilt 0\n");
    ride.game().engine().loadNow({0, {}});
    ride.game().frames(125, Ride::kDt);
    ASSERT_TRUE(ride.until(60).won);
    GameRuntime& g = ride.game();
    SaveStore& st = g.store();
    const int fastest = st.getInt("fastest");
    EXPECT_GT(fastest, 0) << "the wheelie's top speed is kept";

    g.engine().loadNow({0, {}});
    g.frames(70, Ride::kDt);
    // Level 1 and one bike reach no goal on their own: the save gets the coins and the nine bikes
    // bought before, so this purchase is the tenth and reaches goal 37.
    st.setInt("coins", st.getInt("coins") + 12000);
    st.setInt("paidmoped", 9);
    click(g, "openachibutton");
    // The window is opened before the purchase too: with nine bikes and the added coins nothing
    // can be claimed yet, so the row found afterwards must come from the tenth bike.
    EXPECT_TRUE(claimableRows(g.scene()).empty());
    click(g, "closebutton");
    click(g, "nextbikebutton");
    click(g, "selectglobalmopo");
    ASSERT_EQ(st.getInt("paidmoped"), 10);

    click(g, "openachibutton");
    const std::vector<int> rows = claimableRows(g.scene());
    ASSERT_FALSE(rows.empty()) << "fastest " << fastest;
    Object* row = g.scene().findIncludingInactive("achilist")->child(static_cast<size_t>(rows[0]));
    claimedGoal = row->get<achi>()->achinumber;
    EXPECT_EQ(claimedGoal, 37);
    // The count in the text also shows that no second goal was reached along the way.
    EXPECT_EQ(campaign::textOf(g.scene(), "achiready"), "1 trophy ready to claim");
    EXPECT_TRUE(achievements::claimable(st, claimedGoal));
    // Goal 37 sits below the first page: the list pages down to it.
    for (int page = 0; page < 10 && !row->activeInHierarchy(); ++page) click(g, "achidown");
    ASSERT_TRUE(row->activeInHierarchy());
    // Read after the bike was paid for, so the difference is the reward alone.
    const int before = st.getInt("coins");
    row->child(0)->get<Button>()->click();
    g.frames(2, Ride::kDt);
    coinsAfterClaim = st.getInt("coins");
    EXPECT_EQ(coinsAfterClaim, before + 50000);
    EXPECT_EQ(campaign::textOf(g.scene(), "coins"), groupedNumber(coinsAfterClaim));
  }
  // The program starts again on the same file: the goal shows its done mark and pays nothing more.
  Ride again(SaveStore::open(file));
  GameRuntime& g = again.game();
  g.engine().loadNow({0, {}});
  g.frames(70, Ride::kDt);
  click(g, "openachibutton");
  EXPECT_EQ(g.store().getInt("coins"), coinsAfterClaim);
  EXPECT_EQ(g.store().getInt("achidone" + std::to_string(claimedGoal)), 1);
  // The row is found from the goal's number here, since a claimed goal no longer has to be among
  // the claimable rows.
  Object* row = g.scene().findIncludingInactive("achilist")->child(static_cast<size_t>(claimedGoal - 1));
  EXPECT_EQ(row->child(0)->get<Image>()->sprite, "tick");
  // This presses the ticked button directly; the coins must stay the same even if the press gets
  // through.
  row->child(0)->get<Button>()->click();
  g.frames(2, Ride::kDt);
  EXPECT_EQ(g.store().getInt("coins"), coinsAfterClaim);
}

// The records are stored before the garage loads and come out as whole metres, 812.0 as "812 m".
// No endo record is stored, so its line shows a dash rather than zero.
TEST(Trophies, TheRankingPanelsShowTheSavedBests) {
  auto store = SaveStore::inMemory();
  store->setFloat("myrecord", 812.0f);
  store->setFloat("dailyrecord", 33.0f);
  Ride ride(std::move(store));
  GameRuntime& g = ride.game();
  g.engine().loadNow({0, {}});
  g.frames(70, Ride::kDt);
  click(g, "openrankingbutton");
  EXPECT_EQ(campaign::textOf(g.scene(), "rankinglines0"), "Longest wheelie: 812 m");
  EXPECT_EQ(campaign::textOf(g.scene(), "rankinglines1"), "Longest endo: -");
  click(g, "opendailyranking");
  EXPECT_EQ(campaign::textOf(g.scene(), "dailylines0"), "Today's best wheelie: 33 m");
}

// The garage started on two following days, the date coming from the services' clock.
TEST(DailyCounter, TwoFollowingDaysCountTwoDays) {
  testing::TempDir dir("tg-days");
  const auto file = dir / "save.db";
  // 5 March after 5 February is another day, though the day number is the same.
  const CalendarDate days[] = {{2026, 2, 5}, {2026, 3, 5}, {2026, 3, 6}, {2026, 3, 6}};
  // Start 0 has no earlier day to compare with and only leaves its date. Start 1 has the same day
  // number in another month and counts one, start 2 counts two, and start 3 repeats the date, so
  // it neither greets nor counts.
  const bool greeted[] = {false, true, true, false};
  for (size_t i = 0; i < 4; ++i) {
    const CalendarDate& d = days[i];
    Services services = Services::fake();
    // The date is set before the services move into the runtime, as the garage reads it while it
    // starts. The reference cast throws if the clock is of another type.
    dynamic_cast<FakeClock&>(*services.clock).setDate(d);
    // Each pass has its own runtime on the shared file, gone at the end of the pass, so the next
    // start learns the last day from the save alone.
    GameRuntime g(TG_SOURCE_DIR "/content", SaveStore::open(file), std::move(services), true);
    g.ctx().log.setSink([](LogLevel, std::string_view) {});
    g.engine().loadNow({0, {}});
    g.frames(3, Ride::kDt);
    EXPECT_EQ(g.scene().find("newday") != nullptr, greeted[i]) << "start " << i;
  }
  auto st = SaveStore::open(file);
  EXPECT_EQ(st->getInt("howmanyday"), 2) << "the first start counts nothing, the same day once";
  EXPECT_EQ(st->getString("lastday"), "6");
}

std::vector<nlohmann::json> analyticsLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  // A line that is not one whole JSON value makes parse throw and fails the test; a file that
  // cannot be opened gives no events.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// A garage visit on a new day writes each of its events as one JSON line; the setting stops them.
TEST(GarageAnalytics, EveryEventOfAVisitIsOneJsonLine) {
  testing::TempDir dir("tg-events");
  for (int off : {0, 1}) {
    Services services = Services::fake();
    // Each pass writes to its own folder, "0" or "1", so the file from the first pass cannot be
    // mistaken for output of the second.
    services.analytics = std::make_unique<DesktopAnalytics>(dir.path() / std::to_string(off));
    auto store = SaveStore::inMemory();
    store->setString("lastday", "30");
    // Six days are already counted and the stored day differs from the clock's, so this visit is
    // day 7, the value expected in the first event.
    store->setInt("howmanyday", 6);
    if (off) store->setInt("analyticsoff", 1);
    GameRuntime g(TG_SOURCE_DIR "/content", std::move(store), std::move(services), true);
    g.ctx().log.setSink([](LogLevel, std::string_view) {});
    g.engine().loadNow({0, {}});
    g.frames(70, Ride::kDt);
    click(g, "openrankingbutton");
    click(g, "opendailyranking");
    // The runtime is still alive when the file is read, so the events must be on disk as they
    // happen, not only at exit.
    const auto file = dir.path() / std::to_string(off) / "analytics.jsonl";
    if (off) {
      EXPECT_FALSE(std::filesystem::exists(file));
      continue;
    }
    const std::vector<nlohmann::json> events = analyticsLines(file);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "playday");
    EXPECT_EQ(events[0]["params"], nlohmann::json({{"dayis", 7}}));
    EXPECT_EQ(events[1]["event"], "rankinglistaan");
    EXPECT_EQ(events[1]["params"], nlohmann::json({{"rankinglistaan", ""}}));
    EXPECT_EQ(events[2]["event"], "rankinglistaan2");
  }
}

struct StoreLinks : ::testing::Test {
  std::unique_ptr<GameRuntime> game;
  // Each call replaces the runtime, the save and the services, so the browser's list of opened
  // addresses starts empty. The israted key is left out entirely when zero, which lets a test
  // check that it is absent.
  void start(float totalwheelies, int israted = 0) {
    auto store = SaveStore::inMemory();
    store->setFloat("totalwheelies", totalwheelies);
    if (israted) store->setInt("israted", 1);
    store->setInt("coins", 100);
    game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store),
                                         Services::fake(loadLinks(TG_SOURCE_DIR "/content/config/links.json")), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({0, {}});
    game->frames(3, Ride::kDt);
  }
  Object* prompt() { return game->scene().find("ratemenu"); }
  std::vector<std::string> opened() { return dynamic_cast<FakeBrowser&>(*game->services().browser).opened(); }
};

// The limit itself is not enough: 50000.0 shows nothing and leaves no mark, 50000.5 shows the
// prompt. The mark is set on showing, before any button is pressed, and the last reload keeps the
// same save to prove it holds.
TEST_F(StoreLinks, TheRatingPromptShowsOnceAboveFiftyThousand) {
  start(50000.0f);
  EXPECT_EQ(prompt(), nullptr);
  EXPECT_FALSE(game->store().hasKey("israted"));
  start(50000.5f, 1);
  EXPECT_EQ(prompt(), nullptr) << "already asked";
  start(50000.5f);
  ASSERT_NE(prompt(), nullptr);
  EXPECT_EQ(prompt()->localPosition(), Vec3{});
  EXPECT_EQ(game->store().getInt("israted"), 1);
  click(*game, "ratebutton");
  EXPECT_EQ(prompt(), nullptr);
  EXPECT_EQ(opened(), std::vector<std::string>{game->services().links.store});
  game->engine().loadNow({0, {}});
  game->frames(3, Ride::kDt);
  EXPECT_EQ(prompt(), nullptr) << "never again";
}

TEST_F(StoreLinks, MoreGamesAndTheSocialPageOpenTheirAddresses) {
  start(0);
  click(*game, "moregamesbutton");
  click(*game, "facebutton");
  EXPECT_EQ(opened(), (std::vector<std::string>{game->services().links.developer, game->services().links.social}));
  // The 100 coins from start() plus 50000 gained over the two presses.
  EXPECT_EQ(game->store().getInt("coins"), 50100);
  EXPECT_EQ(game->scene().find("facebutton"), nullptr) << "the button goes once pressed";
  EXPECT_EQ(campaign::textOf(game->scene(), "coins"), "50 100");
  EXPECT_EQ(dynamic_cast<FakeAdverts&>(*game->services().adverts).starts(), 1) << "started with the garage";
  click(*game, "sitebuy");
  EXPECT_EQ(opened().back(), game->services().links.site);
  click(*game, "siteclose");
  EXPECT_EQ(game->scene().find("sitebanner"), nullptr);
  EXPECT_EQ(game->store().getInt("coins"), 50100) << "banners pay nothing";
}

TEST(Leaderboards, SignInOpensTheShopAndAFailureOnlyLogs) {
  for (bool ok : {true, false}) {
    Services services = Services::fake();
    // The answer must be in place before the services move into the runtime. The second pass gives
    // the same name and number but a refusal, so neither may reach the manager's fields.
    dynamic_cast<FakePlayerService&>(*services.player).setAnswer({ok, "ann", "1001"});
    GameRuntime g(TG_SOURCE_DIR "/content", SaveStore::inMemory(), std::move(services), true);
    std::vector<std::string> lines;
    g.ctx().log.setSink([&lines](LogLevel, std::string_view t) { lines.emplace_back(t); });
    g.engine().loadNow({0, {}});
    g.frames(3, Ride::kDt);
    auto* m = g.scene().find("LeaderboardManager")->get<LeaderboardManager>();
    EXPECT_EQ(m->leaderboardtimeattack4, "twistgrip.timeattack4") << "identifiers from the configuration";
    m->kirjaaennenostoo();
    const auto has = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    // The shop's place tells whether it is open: at the origin it is shown, anywhere else it is
    // not.
    const Vec3 shop = g.scene().find("shopmenu")->localPosition();
    if (ok) {
      EXPECT_TRUE(has("Authentication successful ann 1001"));
      EXPECT_EQ(m->email, "ann1001");
      EXPECT_EQ(m->myname, "ann");
      EXPECT_EQ(shop, Vec3{});
    } else {
      EXPECT_TRUE(has("Authentication failed"));
      EXPECT_EQ(m->myname, "name");
      EXPECT_NE(shop, Vec3{});
    }
  }
}

}  // namespace
}  // namespace tg
