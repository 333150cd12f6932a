// The series stages on the shipped content, started from the garage's world window as a player
// does: a stunt track on the bicycle ridden to its finish, a lava pass that stops a rider
// without a wheelie, lava and drift level 1 won on the motorbike, and the lava challenge laying
// blocks as the rider goes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/bike_cards.h"
#include "app/runner/game_runtime.h"
#include "app/runner/script.h"
#include "app/runner/script_player.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/render_components.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_code.h"
#include "game/courses/course_trigger.h"
#include "game/courses/fading_boxes.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "game/tracks/series_stage.h"
#include "game/tracks/stunt_tracks.h"
#include "tests/support/scene_buttons.h"
#include "tests/support/quiet_game.h"

namespace tg {
namespace {

constexpr double kDt = 1.0 / 60;

struct Stages : ::testing::Test {
  std::vector<std::unique_ptr<ScriptPlayer>> players;  // outlive the runtime that calls them
  std::unique_ptr<GameRuntime> game;

  template <class F>
  void start(SceneId first, F&& prepare) {
    auto store = SaveStore::inMemory();
    store->setInt("firstpress", 1);  // past the first Play press, which locks all but the campaign
    testing::firstBicycle(*store);
    testing::storeCard(*store, 0);
    prepare(*store);
    game = testing::quietGame(std::move(store), first);
    game->frames(2, kDt);
  }
  void start(SceneId first) {
    start(first, [](SaveStore&) {});
  }
  Scene& scene() { return game->scene(); }
  SaveStore& store() { return game->ctx().store(); }
  void click(const char* name) {
    Object* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->get<Button>()->interactable) << name;
    o->get<Button>()->click();
    game->frames(3, kDt);
  }
  // Plays a script whose times count from now.
  void play(const std::string& script) {
    const double now = game->ctx().time.unscaledTime;
    std::string shifted;
    char line[160];
    double at = 0;
    char rest[128];
    for (size_t from = 0; from < script.size();) {
      const size_t end = script.find('\n', from);
      const std::string one = script.substr(from, end - from);
      from = end == std::string::npos ? script.size() : end + 1;
      if (std::sscanf(one.c_str(), "at %lf %127[^\n]", &at, rest) != 2) continue;
      std::snprintf(line, sizeof line, "at %.4f %s\n", now + at, rest);
      shifted += line;
    }
    players.push_back(std::make_unique<ScriptPlayer>(parseScript(shifted, "stage")));
    game->addInputSource(players.back().get());
  }
  std::string text(const char* name) { return testing::textIn(scene(), name); }
  bool motorbikePanelShown() {
    Object* menu = scene().find("gamemenu");
    return menu && menu->localPosition() == Vec3{};
  }
  bool levelComplete() {
    Object* menu = scene().find("gamemenu");
    return motorbikePanelShown() && menu->child(1)->activeSelf();
  }
  bool bicycleMenuShown() {
    Object* menu = scene().find("menu");
    return menu && menu->localPosition() == Vec3{};
  }
  template <class F>
  bool runUntil(double seconds, F&& done) {
    for (long i = 0; i < static_cast<long>(seconds / kDt); ++i) {
      game->frames(1, kDt);
      if (done()) return true;
    }
    return false;
  }
  // The props set off by a trigger volume the rider passes, by name; `fired` those gone off.
  std::set<std::string> armedProps() {
    std::set<std::string> out;
    for (const laukaisin* t : scene().findComponents<laukaisin>()) out.insert(t->object().parent()->name());
    return out;
  }
  void noteFired(std::set<std::string>& fired) {
    for (const laukaisin* t : scene().findComponents<laukaisin>())
      if (t->laukesi == 1) fired.insert(t->object().parent()->name());
  }
  // Which of the bicycles "mopo0".."mopo6" the rider sits on, by its frame's paint.
  int riddenBicycle() {
    Object* bike = scene().find("mopo");
    Object* tube = bike ? bike->findDescendant("toptube") : nullptr;
    const MeshRenderer* r = tube ? tube->get<MeshRenderer>() : nullptr;
    if (!r || !r->material()) return -1;
    int k = -1;
    return std::sscanf(r->material()->name.c_str(), "cycle%d_frame", &k) == 1 ? k : -1;
  }
  // From the garage's PLAY button to the world window.
  void openWorldWindow() {
    click("gototestdrive2");
    ASSERT_EQ(scene().find("levelwindow")->localPosition(), Vec3{});
  }
};

// A held wheelie from the start, as campaign level 1 is won.
constexpr const char* kWheelie = "at 0.4 tilt -0.5\nat 0.5 press Accel\nat 1.5 tilt -0.2\n";

TEST_F(Stages, StuntTrackZeroRiddenToItsFinishOnTheBicycleAdvancesTheSeries) {
  start({0, {}});
  openWorldWindow();
  click("seriesbutton2");
  EXPECT_EQ(store().getInt("maa"), 66);
  EXPECT_EQ(store().getInt("stunttrack"), 1);
  click("ridebutton");
  game->frames(2, kDt);
  ASSERT_EQ(scene().id().name, "stunttrack") << "the stunt track is ridden on the bicycle, not as level 66";
  ASSERT_NE(scene().find("haasterata0"), nullptr);
  EXPECT_EQ(scene().find("mopo")->get<BikeControl>(), nullptr);
  ASSERT_NE(scene().find("mopo")->get<bicycle_code>(), nullptr);
  EXPECT_TRUE(scene().find("startbox2")->activeSelf()) << "world 66 has the third start box";

  const size_t boxes = scene().findComponents<boxkatoaa>().size();
  ASSERT_GT(boxes, 0u);
  const int coins = store().getInt("coins");
  play("at 0.5 press pedaleasy\n");
  ASSERT_TRUE(runUntil(60, [&] { return bicycleMenuShown(); })) << "never reached the finish";
  EXPECT_EQ(text("menutext"), "Level Complete!");
  EXPECT_EQ(text("menurestarttext"), "Next level");
  EXPECT_EQ(store().getInt("haasterata"), 1);
  EXPECT_EQ(store().getInt("maxhaasterata"), 1);
  EXPECT_EQ(text("tracktarget"), "<no text tracktarget>") << "no campaign target in a stunt track";
  EXPECT_LT(scene().findComponents<boxkatoaa>().size(), boxes) << "the road boxes ridden over faded away";
  EXPECT_GE(store().getInt("coins"), coins + 300) << "the coin row on the line pays";
}

// Dressed tracks from each step of the hazard pool ridden to the finish with the pedal held
// easy: the boxes and hazards keep the line, and the rider sets off every hazard on the way.
TEST_F(Stages, DressedStuntTracksAreRiddenToTheirFinishSettingOffEveryHazard) {
  // plain rack, tilting plate, oil rack, crane, pig release, car release with crane and pigs
  for (int h : {3, 4, 6, 7, 9, 21}) {
    SCOPED_TRACE("haasterata" + std::to_string(h));
    start({-1, "stunttrack"}, [&](SaveStore& s) {
      s.setInt("maa", 66);
      s.setInt("stunttrack", 1);
      s.setInt("haasterata", h);
    });
    const std::set<std::string> armed = armedProps();
    std::set<std::string> fired;
    ASSERT_FALSE(armed.empty());
    play("at 0.5 press pedaleasy\n");
    ASSERT_TRUE(runUntil(60, [&] {
      noteFired(fired);
      return bicycleMenuShown();
    })) << "never reached the finish";
    EXPECT_EQ(text("menutext"), "Level Complete!");
    EXPECT_EQ(fired, armed);
    EXPECT_EQ(scene().find("fallcatch")->get<fallcatch>()->catches, 0) << "fell off on the way";
  }
}

// The world window's start stores the garage's motorbike under "mopo"; the stunt track still
// rides the bicycle picked in the rider panel. A save from before the pick had its own key
// finds it again by the strengths the pick stored.
TEST_F(Stages, TheStuntTrackRidesTheBicyclePickedInTheRiderPanel) {
  struct Case {
    const char* what;
    std::function<void(SaveStore&)> save;
    const char* pick;  // the rider panel's button, or none
  };
  const Case cases[] = {
      {"picked now", [](SaveStore&) {}, "bicycle3"},
      {"an older save", [](SaveStore& s) {
         s.setInt("starttia1", 1);
         s.setInt("speed", 32);  // the list's fourth bicycle
         s.setInt("wheelie", 39);
       }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start({0, {}}, c.save);
    if (c.pick) {
      click("openhelmetmenu");
      click(c.pick);
    }
    EXPECT_EQ(store().getInt("bicycle"), 3);
    openWorldWindow();
    click("seriesbutton2");
    EXPECT_EQ(text("bikeselectionhelp"), "The stunt track rides the pedal bike picked in the Rider panel.");
    click("ridebutton");
    game->frames(2, kDt);
    ASSERT_EQ(scene().id().name, "stunttrack");
    EXPECT_EQ(store().getInt("mopo"), 0) << "the garage's motorbike, as every start stores it";
    EXPECT_EQ(riddenBicycle(), 3);
    EXPECT_EQ(scene().find("mopo")->get<bicycle_code>()->drive.wheeliearvo, 39);
  }
}

TEST_F(Stages, TheSecondPassMakesTheFirstTwoLavaPlanksThatStopARiderWithoutAWheelie) {
  start({-1, "stunttrack"}, [](SaveStore& s) {
    s.setInt("maa", 66);
    s.setInt("stunttrack", 1);
    s.setInt("haasterata", 30);
  });
  ASSERT_NE(scene().find("haasterata5"), nullptr);
  for (const char* name : {"palikka1", "palikka2"}) EXPECT_EQ(scene().find(name)->tag(), "lava") << name;
  for (const char* name : {"palikka3", "palikka4"}) EXPECT_EQ(scene().find(name)->tag(), "Street") << name;
  play("at 0.5 press pedaleasy\n");
  ASSERT_TRUE(runUntil(60, [&] { return bicycleMenuShown(); }));
  EXPECT_EQ(text("menutext"), "Wheelie over lava!");
  EXPECT_EQ(store().getInt("haasterata"), 30) << "a lava stop is no finish";
}

// The last pass turns every Street piece of layout 24 into lava, but not the start deck the
// rider waits on.
TEST_F(Stages, TheLastPassLeavesTheStartDeckToStandOn) {
  start({-1, "stunttrack"}, [](SaveStore& s) {
    s.setInt("maa", 66);
    s.setInt("stunttrack", 1);
    s.setInt("haasterata", 99);
  });
  ASSERT_NE(scene().find("haasterata24"), nullptr);
  EXPECT_TRUE(scene().findAllWithTag("Street").empty());
  EXPECT_GT(scene().findAllWithTag("lava").size(), 20u);
  game->seconds(2, kDt);
  EXPECT_FALSE(bicycleMenuShown()) << "stopped by lava while standing at the start";
}

// A bicycle lands on its wheels, so the ground's "nollaus" tag alone would leave a rider who
// fell off riding on the grass under the track.
TEST_F(Stages, ARiderWhoFallsOffAStuntTrackStartsAgainAtTheStart) {
  start({-1, "stunttrack"}, [](SaveStore& s) {
    s.setInt("maa", 66);
    s.setInt("stunttrack", 1);
    s.setInt("haasterata", 3);
  });
  Object* bike = scene().find("mopo");
  const Vec3 spawn = scene().find("spawnplace")->position();
  bike->setPosition({0, -2.5f, 40});
  game->frames(3, kDt);
  EXPECT_NEAR(bike->position().z, 40, 1) << "above the catch: still falling";
  EXPECT_EQ(scene().find("fallcatch")->get<fallcatch>()->catches, 0);
  bike->setPosition({0, -3.5f, 40});
  game->frames(2, kDt);
  EXPECT_NEAR(bike->position().z, spawn.z, 0.2f);
  EXPECT_NEAR(bike->position().y, spawn.y, 0.2f);
  EXPECT_EQ(scene().find("fallcatch")->get<fallcatch>()->catches, 1);
}

TEST_F(Stages, LavaLevelOneFromItsSelectorIsWonWithAWheelieOverTheLava) {
  start({0, {}});
  openWorldWindow();
  click("seriesbutton3");
  game->frames(2, kDt);
  ASSERT_EQ(scene().id().index, 1);
  EXPECT_EQ(store().getInt("maa"), 101);
  const stagegoal* goal = scene().findComponent<stagegoal>();
  ASSERT_NE(goal, nullptr) << "a real stage in place of the world piece";
  EXPECT_EQ(goal->level, 1);
  EXPECT_EQ(scene().find("endless"), &goal->object());
  const std::set<std::string> armed = armedProps();
  std::set<std::string> fired;
  EXPECT_EQ(armed, std::set<std::string>{"rack1"});
  play(kWheelie);
  ASSERT_TRUE(runUntil(40, [&] {
    noteFired(fired);
    return levelComplete();
  })) << "drift " << (scene().find("mopo") ? 1 : 0) << ", " << text("tracktarget");
  EXPECT_EQ(fired, armed) << "the rack by the run-up went off as the rider came";
  EXPECT_EQ(store().getInt("maxlavalevel"), 2) << "the next lava level opens";
  EXPECT_EQ(store().getInt("maa"), 102);
  EXPECT_EQ(text("menurestarttext"), "Next level");
}

TEST_F(Stages, LavaUnderAFrontWheelOnTheGroundEndsTheRide) {
  start({1, {}}, [](SaveStore& s) { s.setInt("maa", 101); });
  play("at 0.5 press Accel\n");
  ASSERT_TRUE(runUntil(30, [&] { return motorbikePanelShown(); }));
  EXPECT_FALSE(levelComplete());
  EXPECT_EQ(text("gamemenu"), "Wheelie over lava!\n\nTry again!?");
  EXPECT_EQ(store().getInt("maxlavalevel"), 0);
}

// A rider who fell cannot win by sliding over the line, and a won level pays out once.
TEST_F(Stages, ASeriesLevelIsWonOnceAndNeverAfterAFall) {
  start({1, {}}, [](SaveStore& s) {
    s.setInt("maa", 305);
    s.setInt("maxdriftlevel", 5);
  });
  game->frames(70, kDt);
  stagegoal* goal = scene().findComponent<stagegoal>();
  BikeControl* bike = scene().find("mopo")->get<BikeControl>();
  ASSERT_TRUE(goal && bike);
  ASSERT_EQ(bike->ride.ready, 1);
  goal->voitto();
  EXPECT_TRUE(levelComplete());
  EXPECT_EQ(store().getInt("maxdriftlevel"), 6);
  const int exp = store().getInt("exp");
  EXPECT_EQ(exp, 5 * 3);
  goal->voitto();
  EXPECT_EQ(store().getInt("exp"), exp);

  start({1, {}}, [](SaveStore& s) { s.setInt("maa", 305); });
  game->frames(70, kDt);
  goal = scene().findComponent<stagegoal>();
  scene().find("Player")->get<BikeAnimation>()->kaatuunytt();
  game->frames(2, kDt);
  goal->voitto();
  EXPECT_FALSE(levelComplete());
  EXPECT_EQ(store().getInt("maa"), 305);
}

TEST_F(Stages, DriftLevelOneFromItsSelectorIsWonPastItsDriftTarget) {
  start({0, {}});
  openWorldWindow();
  click("seriesbutton4");
  game->frames(2, kDt);
  ASSERT_EQ(scene().id().index, 1);
  EXPECT_EQ(store().getInt("maa"), 301);
  const stagegoal* goal = scene().findComponent<stagegoal>();
  ASSERT_NE(goal, nullptr);
  EXPECT_GE(goal->driftmetres, 20);
  const std::set<std::string> armed = armedProps();
  std::set<std::string> fired;
  EXPECT_FALSE(armed.empty());
  play("at 0.5 press Accel\nat 4 tilt 0.3\nat 30 tilt 0\n");
  ASSERT_TRUE(runUntil(45, [&] {
    noteFired(fired);
    return levelComplete();
  })) << text("tracktarget");
  EXPECT_EQ(fired, armed);
  EXPECT_EQ(store().getInt("maxdriftlevel"), 2);
  EXPECT_EQ(store().getInt("maa"), 302);
}

TEST_F(Stages, TheLavaChallengeLaysBlocksAsTheRiderGoesAndKeepsItsRecord) {
  start({0, {}});
  openWorldWindow();
  click("seriesbutton5");
  game->frames(2, kDt);
  ASSERT_EQ(scene().id().index, 1);
  const challenge* builder = scene().findComponent<challenge>();
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ(builder->islava, 1);
  EXPECT_EQ(builder->howmany, 0);
  play(kWheelie);
  ASSERT_TRUE(runUntil(10, [&] { return builder->howmany >= 1; }));
  EXPECT_NE(scene().find("palikka1"), nullptr) << "lava mode starts with the straight block";
  ASSERT_TRUE(runUntil(20, [&] { return builder->howmany >= 3; })) << text("tracktarget");
  EXPECT_GE(store().getInt("lavachallengerecord"), 3);
  EXPECT_EQ(text("tracktarget").rfind("Blocks: ", 0), 0u);
}

}  // namespace
}  // namespace tg
