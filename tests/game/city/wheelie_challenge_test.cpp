// The wheelie challenge on its marker: the start, targets paying coins and raising the record,
// the early failure's text for one second, the leg clock running out, and the end panel.
#include <gtest/gtest.h>

#include <string>

#include "city_fixture.h"
#include "engine/ui/named_widgets.h"
#include "game/city/wheelie_challenge.h"

namespace tg {
namespace {

using testing::CityGame;

// The five targets stand at x 100 to 500 and are reached by path from the marker. The end panel is
// parked at x 9990, so a local position of zero means that it is open.
std::string challengeScene() {
  std::string s = R"({"name": "Main Camera", "children": [{"name": "arrow"}]},
    {"name": "Canvas", "children": [
      {"name": "timeattacktext", "components": [{"type": "Text"}]},
      {"name": "coins", "components": [{"type": "Text"}]},
      {"name": "wheelieend", "position": [9990, 0, 0]},
      {"name": "wheelieendtext", "components": [{"type": "Text"}]}]},
    {"name": "challengepoint1", "position": [0, 0, 40]},
    {"name": "points", "children": [)";
  for (int k = 1; k <= 5; ++k) s += std::string(k > 1 ? ", " : "") + R"({"name": "p)" + std::to_string(k) +
                                    R"(", "position": [)" + std::to_string(100 * k) + ", 0, 0]}";
  return s + R"(]}, {"name": "marker", "position": [0, 0, 10], "components": [{"type": "wheeliechallenge",
      "points": ["points/p1", "points/p2", "points/p3", "points/p4", "points/p5"]}]})";
}

// Each test gets a new scene. The marker object itself moves from target to target, so marker()
// tells where the rider is being sent.
class WheelieChallenge : public ::testing::Test {
 protected:
  void SetUp() override { g.start(challengeScene()); }
  wheeliechallenge& c() { return *g.find("marker")->get<wheeliechallenge>(); }
  Vec3 marker() { return g.find("marker")->position(); }
  std::string clock() { return textOf(g.scene(), "timeattacktext"); }
  CityGame g;
};

// hitnow() is called directly, which skips the trigger and the wheelie condition. The first call
// starts the run without paying; the three after it pay 200 each, 600 in all, and put the leg
// clock back to 60.
TEST_F(WheelieChallenge, StartThenThreeTargetsPayAndRecordFour) {
  EXPECT_FALSE(g.find("arrow")->activeSelf());
  c().hitnow();
  EXPECT_EQ(c().isgoal, 1);
  EXPECT_EQ(c().iscounting, 1);
  EXPECT_TRUE(g.find("arrow")->activeSelf());
  EXPECT_EQ(marker(), (Vec3{0, 0, 40})) << "the first target is challengepoint1";
  g.seconds(1);
  EXPECT_EQ(clock(), "Wheelie to the next point.");
  Vec3 last = marker();
  for (int k = 0; k < 3; ++k) {
    g.seconds(5);
    c().hitnow();
    // Targets are drawn at random, so the test can't name the next place, just that it differs
    // from the last.
    EXPECT_NE(marker(), last) << "target " << k << " drawn twice in a row";
    last = marker();
    EXPECT_FLOAT_EQ(c().mytime, 60.0f);
  }
  EXPECT_EQ(g.store->getInt("coins"), 600);
  EXPECT_EQ(textOf(g.scene(), "coins"), "600");
  EXPECT_EQ(c().challengerecord, 4);
  EXPECT_EQ(g.store->getInt("challengerecord"), 4);
  g.seconds(1);
  EXPECT_EQ(clock(), "Time left: 59 S.");
}

TEST_F(WheelieChallenge, EarlyFailureAsksForTheStartingPointForOneSecond) {
  c().hitnow();
  g.seconds(2);
  // Crashing while isgoal is still 1 means that no target was reached, so the text asks for the
  // starting point. The checks at 0.9 and 1.1 s bracket its one second.
  c().crash();
  EXPECT_EQ(clock(), "Wheelie starting point");
  EXPECT_EQ(marker(), (Vec3{0, 0, 10})) << "back at the starting point";
  EXPECT_FALSE(g.find("arrow")->activeSelf());
  EXPECT_EQ(c().isgoal, 0);
  g.seconds(0.9);
  EXPECT_EQ(clock(), "Wheelie starting point");
  g.seconds(0.2);
  EXPECT_EQ(clock(), "");
  EXPECT_EQ(g.find("wheelieend")->localPosition(), Vec3{});
  EXPECT_EQ(textOf(g.scene(), "wheelieendtext"), "Targets reached: 0\nRecord: 0");
  EXPECT_EQ(g.store->getInt("challengerecord"), 0);
}

TEST_F(WheelieChallenge, TheLegClockRunsOutAndTheEndPanelShowsTheRun) {
  c().hitnow();
  c().hitnow();
  c().hitnow();
  // Of the 60 s leg 0.4 is left, which rounds to 0 and prints blank while the run still counts.
  // Another 0.5 s takes it past the end.
  g.seconds(59.6);
  EXPECT_EQ(clock(), "Time left:  S.") << "the last half second";
  EXPECT_EQ(c().iscounting, 1);
  g.seconds(0.5);
  EXPECT_EQ(c().iscounting, 0);
  EXPECT_EQ(c().isgoal, 0);
  EXPECT_EQ(clock(), "") << "a run with targets just clears the clock";
  EXPECT_EQ(marker(), (Vec3{0, 0, 10}));
  EXPECT_EQ(g.find("wheelieend")->localPosition(), Vec3{});
  // Three hits are the start and two targets: the panel counts the targets as 2, the record
  // includes the start as 3, and the pay is 2 x 200.
  EXPECT_EQ(textOf(g.scene(), "wheelieendtext"), "Targets reached: 2\nRecord: 3\n+400 coins");
  c().closepanel();
  EXPECT_NE(g.find("wheelieend")->localPosition(), Vec3{});
}

TEST_F(WheelieChallenge, TheBikesCollidersEnteringTogetherCountOnce) {
  // With the wheelie requirement off, a plain touch of the marker is enough to count.
  c().needsWheelie = false;
  TriggerHit body{refTo(g.find("mopo")), {}, "Untagged"};
  TriggerHit other{refTo(g.find("challengepoint1")), {}, "Untagged"};
  c().onTriggerEnter(other);
  EXPECT_EQ(c().isgoal, 0) << "only the rider's bike";
  c().onTriggerEnter(body);
  // No time passes between the two entries, so the second is ignored. After 0.02 s an entry counts
  // again and pays the first 200.
  c().onTriggerEnter(body);
  EXPECT_EQ(c().isgoal, 1) << "the start and a target in one step";
  g.seconds(0.02);
  c().onTriggerEnter(body);
  EXPECT_EQ(c().isgoal, 2);
  EXPECT_EQ(g.store->getInt("coins"), 200);
}

TEST_F(WheelieChallenge, ARecordIsKeptByAShorterRun) {
  g.store->setInt("challengerecord", 0);
  // Five hits raise the record to 5. After the crash the next hit starts a new run, and reaching 2
  // leaves the stored value alone.
  for (int k = 0; k < 5; ++k) c().hitnow();
  c().crash();
  c().hitnow();
  c().hitnow();
  EXPECT_EQ(g.store->getInt("challengerecord"), 5);
  EXPECT_EQ(c().challengerecord, 5);
}

}  // namespace
}  // namespace tg
