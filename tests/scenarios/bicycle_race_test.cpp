// The bicycle race ridden from the garage: the card in "More ways to ride", the countdown that
// holds the bicycles until "Go!", the rivals, the finish banner, the ride-over screen and the
// way back to the garage.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/runner/game_runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_race.h"
#include "tests/support/scene_buttons.h"
#include "tests/support/quiet_game.h"

namespace tg {
namespace {

// Drives the real game from the garage through the bicycle race and back, pressing named buttons
// and stepping frames. Each test begins with an empty in-memory store in scene 0, and the helpers
// look objects up in the current scene at every call, so they keep working after a scene load. The
// race component lives only as long as scene 6, so place, time and banner are read before the
// ride-over screen, scene 5, replaces it. What must outlast the race is checked through the store.
struct BicycleRace : ::testing::Test {
  std::unique_ptr<GameRuntime> game;

  void SetUp() override {
    game = testing::quietGame(SaveStore::inMemory(), {0, {}});
    game->frames(2);
  }
  Scene& scene() { return game->scene(); }
  SaveStore& store() { return game->ctx().store(); }
  Button* button(const char* name) { return testing::buttonIn(scene(), name); }
  void click(const char* name) {
    testing::clickIn(scene(), name);
    game->frames(2);
  }
  void hold(const char* name, bool down) { testing::holdIn(scene(), name, down); }
  std::string text(const char* name) { return testing::textIn(scene(), name); }
  // A window counts as shown when it sits exactly at its parent's origin, since windows are opened
  // by moving them there. The active flag plays no part, and a missing object counts as not shown.
  bool shown(const char* name) {
    Object* o = scene().findIncludingInactive(name);
    return o && o->localPosition() == Vec3{};
  }
  template <class T>
  T* on(const char* object) {
    Object* o = scene().find(object);
    return o ? o->get<T>() : nullptr;
  }
  // Tests the condition before each frame, so a condition that already holds costs no time, and
  // once more after the last one. The limit is counted in frames of 0.02 s: 6 seconds gives about
  // 300 tries. Since `done` runs every frame, it may also carry expectations that must hold all
  // the way.
  bool until(const std::function<bool()>& done, double seconds) {
    for (long i = 0; i < static_cast<long>(seconds / 0.02); ++i) {
      if (done()) return true;
      game->frames(1);
    }
    return done();
  }
  // Needs the race scene to be loaded, because the lookup is dereferenced unchecked. A reference
  // kept from here must not be used after the scene changes.
  bicyclerace& race() { return *on<bicyclerace>("bicyclerace"); }
  void raceFromTheGarage(double pedalAfter);
};

// Through the garage's card into the race; the rider's thumb goes on the pedal `pedalAfter`
// seconds after "Go!" (below 0: already during the countdown) and stays there.
void BicycleRace::raceFromTheGarage(double pedalAfter) {
  click("moremodesgarage");
  ASSERT_TRUE(shown("modeswindow"));
  EXPECT_NE(text("bicycleracecardabout").find("Go!"), std::string::npos);
  click("bicycleracebutton");
  ASSERT_TRUE(until([&] { return scene().id().index == 6; }, 3)) << "no race scene";
  EXPECT_EQ(store().getInt("maa"), kBicycleRaceWorld);
  game->frames(30);
  ASSERT_TRUE(shown("racestartpanel"));
  // A negative delay puts the thumb down before the start button is clicked, so the pedal is
  // already held when the countdown begins.
  if (pedalAfter < 0) hold("pedaleasy", true);
  click("racestartbutton");
  EXPECT_FALSE(shown("racestartpanel"));
  ASSERT_TRUE(until([&] { return text("racecountdown") == "Go!"; }, 7)) << "no Go!";
  if (pedalAfter >= 0) {
    game->seconds(pedalAfter);
    hold("pedaleasy", true);
  }
  // Returns while the race scene is still up, which leaves the caller about four seconds to read
  // the race and its banner.
  ASSERT_TRUE(until([&] { return race().finished == 1; }, 90)) << "no finish";
}

TEST_F(BicycleRace, FromTheGarageCardThroughTheCountdownTheFinishAndTheRideOverScreenBackToTheGarage) {
  click("moremodesgarage");
  click("bicycleracebutton");
  ASSERT_TRUE(until([&] { return scene().id().index == 6; }, 3));
  game->frames(30);
  Object* bike = scene().find("mopo");
  ASSERT_NE(bike, nullptr);
  // Taken before the start click, as the reference for both the held and the released checks.
  const Vec3 home = bike->position();
  const float lanes[] = {scene().find("rider2")->position().x, scene().find("rider3")->position().x};
  hold("pedaleasy", true);  // pedalling through the countdown
  click("racestartbutton");

  // Held through "Ready", "Set" and "Go!", the rivals too; moving once let go after "Go!".
  std::string said;
  ASSERT_TRUE(until([&] {
    const std::string w = text("racecountdown");
    // The label keeps its word for many frames, so a word is added only when the collected text
    // does not already end with it. "Ready" followed by "Set" becomes "Ready Set", and an empty
    // label adds nothing.
    if (!w.empty() && (said.empty() || !said.ends_with(w))) said += (said.empty() ? "" : " ") + w;
    // Checked before the return below, so the frame that first says "Go!" is still covered.
    EXPECT_LT(distance(bike->position(), home), 0.01f) << "moved during the countdown at " << said;
    EXPECT_LT(scene().find("rider2")->position().z, home.z + 0.01f);
    return w == "Go!";
  }, 7));
  EXPECT_EQ(said, "Ready Set Go!");
  game->seconds(1.5);
  // No constraints left on the body means that the hold has been lifted.
  EXPECT_EQ(bike->get<Rigidbody>()->constraints(), 0);
  EXPECT_GT(bike->position().z, home.z + 0.3f) << "the bicycle rides once let go";
  EXPECT_GT(scene().find("rider2")->position().z, home.z + 0.3f) << "the rivals go with it";
  EXPECT_EQ(text("racecountdown"), "");
  EXPECT_EQ(text("raceplace").rfind("Place ", 0), 0u) << text("raceplace");

  ASSERT_TRUE(until([&] { return race().finished == 1; }, 60)) << "no finish";
  // Refers into the race scene, so the time is copied into `racetime` before the wait for scene 5.
  const bicyclerace& r = race();
  EXPECT_EQ(r.place, 1) << "the easy pedal from the first moment beats both rivals";
  EXPECT_GT(r.racetime, 15);
  EXPECT_EQ(text("racecountdown"), finishBanner(1, r.racetime));
  EXPECT_EQ(text("racecountdown").rfind("You win!\n", 0), 0u);
  EXPECT_EQ(text("raceclock"), raceClockText(r.racetime)) << "the clock stops at the line";
  EXPECT_EQ(store().getInt(kRacePlaceKey), 1);
  EXPECT_FLOAT_EQ(store().getFloat(kRaceTimeKey), r.racetime);
  // The store began empty, so this first finish is also the best time and raises the new-best
  // flag.
  EXPECT_FLOAT_EQ(store().getFloat(kRaceBestKey), r.racetime);
  EXPECT_EQ(store().getInt(kRaceNewBestKey), 1);
  // The rivals raced their own lanes, the stronger one ahead of the other.
  Object* second = scene().find("rider2");
  Object* third = scene().find("rider3");
  EXPECT_GT(second->position().z, 150);
  EXPECT_GT(second->position().z, third->position().z);
  EXPECT_NEAR(second->position().x, lanes[0], 0.5f);
  EXPECT_NEAR(third->position().x, lanes[1], 0.5f);

  // The finish is the scene's way back: four seconds on, the ride-over screen (which frees the race).
  const float racetime = r.racetime;
  const double finishedAt = game->ctx().time.unscaledTime;
  ASSERT_TRUE(until([&] { return scene().id().index == 5; }, 6)) << "no ride-over screen";
  // Unscaled time measures the wait whatever the time scale is; the tolerance of 0.1 s is five
  // frames.
  EXPECT_NEAR(game->ctx().time.unscaledTime - finishedAt, 4.0, 0.1);
  game->frames(2);
  EXPECT_EQ(text("title"), "Ride over");
  EXPECT_EQ(text("note"), rideOverText(1, racetime, racetime, true));
  EXPECT_EQ(text("note").rfind("You won the race!\nTime ", 0), 0u) << text("note");
  click("garagebutton");
  ASSERT_TRUE(until([&] { return scene().id().index == 0; }, 2)) << "not back in the garage";
}

TEST_F(BicycleRace, ALateStartLosesPlacesKeepsTheBestAndARaceLeftByTheMenuSaysSo) {
  // The order matters: the earliest pedal comes first and sets the best time that the two later,
  // slower races must leave alone.
  struct Case {
    double pedalAfter;
    int place;
  } cases[] = {{-1, 1}, {4, 2}, {14, 3}};
  float best = 0;
  for (const Case& c : cases) {
    raceFromTheGarage(c.pedalAfter);
    EXPECT_EQ(race().place, c.place) << "pedal " << c.pedalAfter << " s after Go!";
    // Filled once, by the winning race. For the races at 4 s and 14 s it no longer equals their
    // own time, so the new-best flag is expected to be 0.
    if (best == 0) best = race().racetime;
    EXPECT_FLOAT_EQ(store().getFloat(kRaceBestKey), best);
    EXPECT_EQ(store().getInt(kRaceNewBestKey), best == race().racetime ? 1 : 0);
    // Copied now, because the label disappears with the race scene.
    const std::string banner = text("racecountdown");
    ASSERT_TRUE(until([&] { return scene().id().index == 5; }, 6));
    game->frames(2);
    EXPECT_EQ(text("note"), rideOverText(c.place, store().getFloat(kRaceTimeKey), best, c.place == 1));
    if (c.place > 1) {
      EXPECT_EQ(banner.rfind(placeName(c.place) + " place\n", 0), 0u) << banner;
    }
    click("garagebutton");
    ASSERT_TRUE(until([&] { return scene().id().index == 0; }, 2));
  }

  // Started and left through the menu's garage button before the line.
  click("moremodesgarage");
  click("bicycleracebutton");
  ASSERT_TRUE(until([&] { return scene().id().index == 6; }, 3));
  game->frames(30);
  click("racestartbutton");
  // Long enough to be past the countdown, which has to reach "Go!" within 7 seconds, yet well
  // short of a finish, as even the winning ride takes over 15.
  game->seconds(8);
  click("pausebutton");
  ASSERT_TRUE(shown("menu"));
  click("garagebutton");
  ASSERT_TRUE(until([&] { return scene().id().index == 5; }, 6));
  game->frames(2);
  EXPECT_EQ(text("note"), "The race was left before the finish.");
  // An unfinished race leaves the stored best as it was.
  EXPECT_FLOAT_EQ(store().getFloat(kRaceBestKey), best);
}

}  // namespace
}  // namespace tg
