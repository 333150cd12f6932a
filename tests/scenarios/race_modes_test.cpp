// The drag strip and the ghost race ridden on the shipped content from the garage's race panel:
// the start tree, the launch, the finish with its reward and records, and the ghost's playback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/bike_cards.h"
#include "app/runner/game_runtime.h"
#include "app/runner/script.h"
#include "app/runner/script_player.h"
#include "engine/core/format.h"
#include "engine/ui/widgets.h"
#include "game/road/drag_rules.h"
#include "game/road/draglogic.h"
#include "game/road/ghost_race.h"
#include "game/road/ghost_store.h"
#include "tests/support/scene_buttons.h"

namespace tg {
namespace {

constexpr double kDt = 1.0 / 60;

class RaceRun {
 public:
  explicit RaceRun(std::unique_ptr<SaveStore> store)
      : game_(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true) {
    game_.ctx().log.setSink([](LogLevel, std::string_view) {});
  }
  GameRuntime& game() { return game_; }
  Scene& scene() { return game_.scene(); }
  SaveStore& store() { return game_.store(); }
  void frames(long n) { game_.frames(n, kDt); }
  // A script line run `delay` seconds from now, through the runner's script player.
  void after(double delay, const std::string& command) {
    const double at = game_.ctx().time.unscaledTime + delay;
    players_.push_back(std::make_unique<ScriptPlayer>(
        parseScript("at " + std::to_string(at) + " " + command + "\n", "race")));
    game_.addInputSource(players_.back().get());
  }
  void click(const char* name) {
    Object* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_NE(o->get<Button>(), nullptr) << name;
    o->get<Button>()->click();
    frames(2);
  }
  bool until(const std::function<bool()>& done, double seconds) {
    for (long i = 0; i < static_cast<long>(seconds / kDt); ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  template <class T>
  T* find(const char* object) {
    Object* o = scene().find(object);
    return o ? o->get<T>() : nullptr;
  }
  std::string text(const char* name) { return testing::textIn(scene(), name); }
  bool panelShown(const char* name) {
    Object* o = scene().findIncludingInactive(name);
    return o && o->localPosition() == Vec3{};
  }

 private:
  std::vector<std::unique_ptr<ScriptPlayer>> players_;
  GameRuntime game_;
};

// A fresh install in the garage, the race panel opened and one of its races started.
std::unique_ptr<RaceRun> fromGarage(const char* startButton) {
  auto run = std::make_unique<RaceRun>(SaveStore::inMemory());
  run->game().engine().loadNow({0, {}});
  run->frames(2);
  run->click("dragracesbutton");
  EXPECT_TRUE(run->panelShown("dragracemenu"));
  run->click(startButton);
  EXPECT_TRUE(run->until([&] { return run->game().scene().id().index == 1; }, 3)) << "no ride started";
  run->frames(2);
  return run;
}

draglogic* dragOf(RaceRun& r) { return r.find<draglogic>("dragracelogic"); }

// Runs the drag with the brake held on the line and the launch `launch` seconds after "Go!".
void rideDrag(RaceRun& r, double launch) {
  r.after(0, "hold s");
  ASSERT_TRUE(r.until([&] { return dragOf(r) && dragOf(r)->mytimer > kDragGo; }, 15)) << "no Go!";
  EXPECT_EQ(r.text("current wheelie"), "Go!");
  r.after(launch, "unhold s");
  r.after(launch, "hold w");
  ASSERT_TRUE(r.until([&] { return dragOf(r)->itsemaalissa == 1; }, 60)) << "no finish";
}

TEST(DragRaceRide, FromTheGarageLaunchedOnGoPaysStoresTheBestsAndASlowerRunKeepsThem) {
  auto run = fromGarage("dragstartbutton");
  RaceRun& r = *run;
  SaveStore& st = r.store();
  EXPECT_EQ(st.getInt("maa"), 1000);
  EXPECT_FLOAT_EQ(st.getFloat("besttime1"), 666) << "the first-run seed: no time yet";
  EXPECT_FLOAT_EQ(st.getFloat("reaction"), 1);
  Object* bike = r.scene().find("mopo");
  ASSERT_NE(bike, nullptr);
  EXPECT_NEAR(bike->eulerAngles().y, 0, 0.5f) << "the bike faces +z";
  EXPECT_NEAR(r.scene().find("Main Camera")->eulerAngles().y, 270, 0.5f) << "the camera looks from the side";
  const int coins = st.getInt("coins");

  rideDrag(r, 0.2);
  draglogic& d = *dragOf(r);
  EXPECT_NEAR(st.getFloat("reaction"), 0.2f, 0.04f);
  EXPECT_NEAR(d.myreaction, st.getFloat("reaction"), 1e-6f);
  EXPECT_GT(d.mylaptime, 5);
  EXPECT_FLOAT_EQ(st.getFloat("besttime1"), d.mylaptime);
  EXPECT_EQ(st.getInt("coins"), coins + 5000);
  EXPECT_TRUE(r.panelShown("gamemenu"));
  EXPECT_EQ(r.text("menuinfoa"), dragResultText(d.myreaction, d.mylaptime, 666));
  EXPECT_TRUE(r.text("menuinfoa").starts_with("New record!\n5000 coins\n\n Reaction: 0.2"));
  const std::string clock = r.text("dragtimetext");
  EXPECT_EQ(clock, dragClockText(d.mylaptime)) << "the clock stops at the finish";

  // The finish holds the brake on; let go of it and ride on under the panel for a minute:
  // the strip goes on past the end of the old one and its ground, and the bike stays on it.
  r.after(0, "hold s");
  r.after(0.1, "unhold s");
  r.frames(60 * 60);
  EXPECT_GT(bike->position().z, 1300);
  EXPECT_GT(bike->position().y, -27.0f);
  EXPECT_EQ(r.text("dragtimetext"), clock);
  dragOf(r)->itsemaaliin();  // another collider of the bike meeting the line
  EXPECT_EQ(st.getInt("coins"), coins + 5000) << "paid once";

  const float best = st.getFloat("besttime1"), reaction = st.getFloat("reaction");
  r.after(0, "unhold w");
  r.click("restartbutton");
  ASSERT_TRUE(r.until([&] { return dragOf(r) && dragOf(r)->mytimer < 0; }, 3)) << "no second race";
  rideDrag(r, 0.6);
  draglogic& again = *dragOf(r);
  EXPECT_GT(again.mylaptime, best);
  EXPECT_FLOAT_EQ(st.getFloat("besttime1"), best);
  EXPECT_FLOAT_EQ(st.getFloat("reaction"), reaction);
  EXPECT_EQ(st.getInt("coins"), coins + 10000);
  EXPECT_TRUE(r.text("menuinfoa").starts_with("Good run!\n5000 coins\n\nReaction: ")) << r.text("menuinfoa");
  EXPECT_TRUE(r.text("menuinfoa").ends_with("\n\nRecord: " + floatText(best))) << r.text("menuinfoa");
}

TEST(DragRaceRide, TheRacePanelSaysWhatEachRaceAsksAndClosesByItsButtonOrTheBackKey) {
  RaceRun r(SaveStore::inMemory());
  r.game().engine().loadNow({0, {}});
  r.frames(2);
  // After the garage's first-run block, as a player who has raced both.
  r.store().setFloat("besttime1", 11.25f);
  r.store().setFloat("reaction", 0.25f);
  r.store().setFloat("ennatystime", 30.5f);
  r.click("dragracesbutton");
  ASSERT_TRUE(r.panelShown("dragracemenu"));
  EXPECT_NE(r.text("dragcardabout").find("Go!"), std::string::npos);
  EXPECT_NE(r.text("ghostcardabout").find("ghost"), std::string::npos);
  EXPECT_EQ(r.text("dragbesttext"), "Best time: 11.25 s\nBest reaction: 0.25 s");
  EXPECT_EQ(r.text("ghostbesttext"), "Ghost to beat: 30.50 s");
  r.click("dragmenuclose");
  EXPECT_FALSE(r.panelShown("dragracemenu"));
  r.click("dragracesbutton");
  r.after(0, "key escape");
  r.frames(3);
  EXPECT_FALSE(r.panelShown("dragracemenu"));
  EXPECT_FALSE(r.panelShown("quitmenu")) << "the back key closed the panel, it did not ask to quit";
}

TEST(DragRaceRide, ThrottleAlreadyOpenAtGoTakesNoReactionUntilLetGoAndOpenedAgain) {
  struct Case {
    const char* what;
    double letGo, openAgain;  // after "Go!"; below 0: never
    bool reaction;
  } cases[] = {{"jump start held through", -1, -1, false}, {"early throttle let go and opened", 0.1, 0.4, true}};
  for (const Case& c : cases) {
    auto store = SaveStore::inMemory();
    store->setInt("maa", 1000);
    store->setInt("mopo", 0);
    store->setFloat("reaction", 1);
    store->setFloat("besttime1", 666);
    testing::storeCard(*store, 0);
    RaceRun r(std::move(store));
    r.game().engine().loadNow({1, {}});
    r.after(0.5, "hold w");
    ASSERT_TRUE(r.until([&] { return dragOf(r) && dragOf(r)->mytimer > kDragGo; }, 15)) << c.what;
    EXPECT_GT(r.scene().find("mopo")->position().z, 42.5f) << c.what << ": rolling before Go!";
    if (c.letGo >= 0) {
      r.after(c.letGo, "unhold w");
      r.after(c.openAgain, "hold w");
    }
    ASSERT_TRUE(r.until([&] { return dragOf(r)->itsemaalissa == 1; }, 60)) << c.what;
    draglogic& d = *dragOf(r);
    EXPECT_EQ(d.said == 1, c.reaction) << c.what;
    if (c.reaction) {
      EXPECT_NEAR(r.store().getFloat("reaction"), c.openAgain, 0.04f) << c.what;
    } else {
      EXPECT_EQ(d.liikkuuko, 0) << c.what;
      EXPECT_FLOAT_EQ(r.store().getFloat("reaction"), 1) << c.what;
      EXPECT_EQ(r.text("menuinfoa"), dragResultText(4, d.mylaptime, 666)) << c.what;
    }
    EXPECT_FLOAT_EQ(r.store().getFloat("besttime1"), d.mylaptime) << c.what;
  }
}

endlessghostlaskuri* ghostOf(RaceRun& r) { return r.find<endlessghostlaskuri>("ghostrace"); }

struct GhostLap {
  float time = 0;
  bool ghostShown = false;
  int followed = 0;  // frames the ghost was checked against the stored samples
};

// One ghost race with the throttle opened `wait` seconds in; checks the playback on the way.
GhostLap rideGhost(RaceRun& r, double wait) {
  GhostLap lap;
  r.after(wait, "hold w");
  EXPECT_TRUE(r.until([&] { return ghostOf(r) && ghostOf(r)->running == 1; }, 3));
  endlessghostlaskuri& g = *ghostOf(r);
  Object* ghost = r.scene().findIncludingInactive("ghostii");
  lap.ghostShown = ghost->activeSelf();
  const size_t points = g.ennatyspaikat.size();
  while (g.running == 1 && g.time < 80) {
    r.frames(1);
    const size_t n = static_cast<size_t>(g.laskurii);
    if (!lap.ghostShown || n < 30 || n + 1 >= points) continue;
    const Vec3 p = ghost->position();
    EXPECT_LE(p.x, g.ennatyspaikat[n + 1].x + 1e-3f) << "at sample " << n;
    EXPECT_GT(p.x, g.ennatyspaikat[n - 3].x) << "at sample " << n;
    EXPECT_NEAR(p.z, g.ghostLane, 0.2f);
    ++lap.followed;
  }
  lap.time = g.time;
  r.after(0, "unhold w");
  r.frames(2);
  return lap;
}

TEST(GhostRaceRide, AFasterFinishStoresTheGhostAndTheNextRacePlaysItBack) {
  auto run = fromGarage("ghoststartbutton");
  RaceRun& r = *run;
  SaveStore& st = r.store();
  EXPECT_EQ(st.getInt("maa"), 1001);

  // First race, a slow start: no ghost on the track, any finish under 98 s is the record.
  GhostLap first = rideGhost(r, 2.5);
  EXPECT_FALSE(first.ghostShown);
  EXPECT_FLOAT_EQ(st.getFloat("ennatystime"), first.time);
  const int firstSamples = st.getInt(ghostCountKey(kGhostPrefix));
  EXPECT_EQ(static_cast<size_t>(firstSamples), ghostOf(r)->paikat.size());
  EXPECT_NEAR(firstSamples, first.time * 10, 3);
  EXPECT_TRUE(r.text("menuinfoa").starts_with("New record!")) << r.text("menuinfoa");

  // Second race, straight away: faster, so its shorter run replaces the ghost.
  r.click("restartbutton");
  GhostLap second = rideGhost(r, 0);
  EXPECT_TRUE(second.ghostShown);
  EXPECT_GT(second.followed, 100);
  EXPECT_LT(second.time, first.time);
  EXPECT_FLOAT_EQ(st.getFloat("ennatystime"), second.time);
  const int secondSamples = st.getInt(ghostCountKey(kGhostPrefix));
  EXPECT_LT(secondSamples, firstSamples);
  EXPECT_TRUE(st.hasKey("6969positionx" + std::to_string(firstSamples - 1))) << "stale keys stay, unread";
  const std::vector<Vec3> stored = ghostOf(r)->paikat;

  // Third race plays the second one back, and a slower finish keeps it.
  r.click("restartbutton");
  ASSERT_TRUE(r.until([&] { return ghostOf(r) && ghostOf(r)->running == 1; }, 3));
  ASSERT_EQ(ghostOf(r)->ennatyspaikat.size(), static_cast<size_t>(secondSamples));
  for (size_t i = 0; i < stored.size(); ++i) EXPECT_FLOAT_EQ(ghostOf(r)->ennatyspaikat[i].x, stored[i].x) << i;
  GhostLap third = rideGhost(r, 1.5);
  EXPECT_TRUE(third.ghostShown);
  EXPECT_GT(third.followed, 100);
  EXPECT_FLOAT_EQ(st.getFloat("ennatystime"), second.time);
  EXPECT_EQ(st.getInt(ghostCountKey(kGhostPrefix)), secondSamples);
  EXPECT_TRUE(r.text("menuinfoa").starts_with("The ghost was faster.")) << r.text("menuinfoa");
}

}  // namespace
}  // namespace tg
