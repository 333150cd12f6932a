// The bicycle race's countdown: its windows on the float clock, and the component on the
// shipped race scene (words, one-shot sounds, the held bicycle let go, a second start).
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/runner/game_runtime.h"
#include "engine/audio/audio_device.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/gamelogic.h"

namespace tg {
namespace {

using Cue = CountdownCue;

// The cues of `steps` physics steps from a clock at 0, as the component advances it.
std::vector<std::pair<int, Cue>> cuesFromZero(int steps, int& soi) {
  std::vector<std::pair<int, Cue>> out;
  float t = 0;
  for (int step = 1; step <= steps; ++step) {
    t += kCountdownStep;
    const Cue c = countdownCueAt(t, soi);
    if (c == Cue::Ready) soi = 1;
    if (c == Cue::Set) soi = 2;
    if (c == Cue::Go) soi = 3;
    if (c != Cue::None) out.emplace_back(step, c);
  }
  return out;
}

std::vector<std::pair<int, Cue>> releaseSteps(int first, int last) {
  std::vector<std::pair<int, Cue>> out;
  for (int s = first; s <= last; ++s) out.emplace_back(s, Cue::Release);
  return out;
}

TEST(Countdown, EachWordOnceThenTheReleaseOnEveryStepOfItsWindow) {
  int soi = 0;
  std::vector<std::pair<int, Cue>> expected = {{100, Cue::Ready}, {200, Cue::Set}, {300, Cue::Go}};
  // The float clock reads 6.49999 at step 325 and 7.21999 at step 361.
  for (auto& s : releaseSteps(326, 361)) expected.push_back(s);
  EXPECT_EQ(cuesFromZero(600, soi), expected);
  EXPECT_EQ(soi, 3);
  // The words are never said again: a second start only repeats the release window.
  EXPECT_EQ(cuesFromZero(600, soi), releaseSteps(326, 361));
}

TEST(Countdown, WindowBounds) {
  struct Case {
    float t;
    int soi;
    Cue cue;
  } cases[] = {
      {1.9899f, 0, Cue::None},   {1.995f, 0, Cue::Ready},  {2.0199f, 0, Cue::Ready}, {2.02f, 0, Cue::None},
      {1.995f, 1, Cue::None},    {3.985f, 1, Cue::None},   {3.995f, 1, Cue::Set},    {4.5f, 1, Cue::Set},
      {3.995f, 0, Cue::None},    {5.985f, 2, Cue::None},   {5.995f, 2, Cue::Go},     {6.3f, 2, Cue::Go},
      {6.5f, 3, Cue::None},      {6.501f, 3, Cue::Release}, {7.2199f, 3, Cue::Release}, {7.22f, 3, Cue::None},
      {6.8f, 0, Cue::Release},   {6.8f, 2, Cue::Go},       {9.0f, 3, Cue::None},     {-1.0f, 0, Cue::None},
  };
  for (const Case& c : cases) EXPECT_EQ(countdownCueAt(c.t, c.soi), c.cue) << c.t << " soi " << c.soi;
}

struct RaceScene : ::testing::Test {
  std::unique_ptr<GameRuntime> game;
  void SetUp() override {
    game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", SaveStore::inMemory(), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({6, {}});
    game->frames(10);
  }
  Scene& scene() { return game->scene(); }
  gamelogic& logic() { return *scene().find("racelogic")->get<gamelogic>(); }
  Rigidbody& bike() { return *scene().find("mopo")->get<Rigidbody>(); }
  std::string word() { return logic().textt->text; }
  int oneShots(const char* clip) {
    int n = 0;
    for (const VoiceInfo& v : game->ctx().audio->voices()) n += v.oneShot && v.clip == clip;
    return n;
  }
  // Physics steps until the clock has reached `t`.
  void stepTo(float t) {
    while (logic().mytimer + kCountdownStep / 2 < t) game->frames(1);
  }
};

TEST_F(RaceScene, WordsSoundsAndTheReleaseOfTheHeldBicycleAndASecondStartOnlyLetsGoAgain) {
  ASSERT_NE(bike().constraints(), 0) << "held at the line";
  game->frames(50);
  EXPECT_EQ(logic().mytimer, 0) << "nothing counts before the start button";
  logic().starttii();
  stepTo(1.98f);
  EXPECT_EQ(word(), "");
  stepTo(2.0f);
  EXPECT_EQ(word(), "Ready");
  EXPECT_EQ(oneShots("startlight_red"), 1);
  stepTo(3.98f);
  EXPECT_EQ(word(), "Ready");
  stepTo(4.0f);
  EXPECT_EQ(word(), "Set");
  EXPECT_EQ(oneShots("startlight_red"), 1) << "the first beep has ended, the second plays";
  stepTo(6.0f);
  EXPECT_EQ(word(), "Go!");
  EXPECT_EQ(oneShots("startlight_green"), 1);
  EXPECT_EQ(logic().soi, 3);
  stepTo(6.5f);
  EXPECT_NE(bike().constraints(), 0) << "still held at 6.5 s";
  EXPECT_EQ(word(), "Go!");
  stepTo(6.52f);
  EXPECT_EQ(bike().constraints(), 0);
  EXPECT_EQ(word(), "");

  // Held again by hand just past the window: nothing lets go until a second start's window.
  stepTo(7.3f);
  bike().setConstraints(RigidbodyConstraints::FreezeAll);
  stepTo(9.0f);
  EXPECT_NE(bike().constraints(), 0);
  logic().starttii();
  for (float t : {2.0f, 4.0f, 6.0f, 6.5f}) {
    stepTo(t);
    EXPECT_EQ(word(), "") << "no word at " << t;
    EXPECT_NE(bike().constraints(), 0) << t;
  }
  EXPECT_EQ(oneShots("startlight_red") + oneShots("startlight_green"), 0);
  stepTo(6.52f);
  EXPECT_EQ(bike().constraints(), 0) << "the release window again";
  EXPECT_EQ(logic().soi, 3);
}

}  // namespace
}  // namespace tg
