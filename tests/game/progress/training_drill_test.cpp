// The trick drill on a bare bike: the target's timing, a hit held for 91 steps, a wrong trick,
// a time-out, and what the lines show at each.
#include <gtest/gtest.h>

#include <set>

#include "game/riding/bike_control.h"
#include "game/tracks/training_mode.h"
#include "game/tracks/training_rules.h"
#include "progress_fixture.h"

namespace tg {
namespace {

using testing::ContentGame;
using testing::textNode;

constexpr int kStepsPerSecond = 50;

std::string drillScene() {
  return R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         textNode("tracktarget") + ", " + textNode("tracktarget2") + R"(]},
    {"name": "mopo", "components": [{"type": "BikeControl"}], "children": [
      {"name": "Player", "components": [{"type": "Animator"}]}]},
    {"name": "trainingmode", "components": [{"type": "trainingmode"}]}]})";
}

struct Drill : ::testing::Test {
  ContentGame g;

  void start(int maa = training::kWorld) {
    g.content.scene("drill", drillScene());
    g.start("drill", [&](SaveStore& s) { s.setInt("maa", maa); });
  }
  trainingmode* drill() {
    Object* o = g.scene().find("trainingmode");
    return o ? o->get<trainingmode>() : nullptr;
  }
  BikeControl& bike() { return *g.scene().find("mopo")->get<BikeControl>(); }
  void steps(long n) { g.game->frames(n, 0.02); }
  // Runs until the next target is up; returns the steps it took.
  long untilTarget(long most = 20 * kStepsPerSecond) {
    long n = 0;
    while (drill()->ready != 1 && n < most) {
      steps(1);
      ++n;
    }
    return n;
  }
  // The bike poses `trick` from now, as a matched sequence starts it.
  void pose(int trick) {
    bike().trick.randomstunt = trick;
    bike().trick.stunt = 1;
    bike().trick.mytime4 = 0;
  }
  int wrongFor(int target) { return target == 1 ? 3 : 1; }
};

TEST_F(Drill, TheFirstTargetComesFourSecondsAfterTheStartWithFifteenSeconds) {
  start();
  ASSERT_NE(drill(), nullptr);
  EXPECT_EQ(drill()->maa, training::kWorld);
  const long waited = untilTarget();
  // One second to find the bike, then the three-second wait of the next-target routine.
  EXPECT_GE(waited, 4 * kStepsPerSecond - 1);
  EXPECT_LE(waited, 4 * kStepsPerSecond + 1);
  EXPECT_EQ(drill()->bikescriptt.get(), &bike());
  EXPECT_FLOAT_EQ(drill()->timeria, 15);
  EXPECT_EQ(g.textOf("tracktarget"), training::targetText(drill()->targettricknumber));
  steps(1);
  EXPECT_EQ(g.textOf("tracktarget2"), "Time left: 15");
  steps(2 * kStepsPerSecond);
  EXPECT_EQ(g.textOf("tracktarget2"), "Time left: 13");
}

// One case per rule: what the rider does once a target is up, how many steps after that the
// drill must not yet have reacted and by when it has, and the lines it shows then.
struct TimingCase {
  const char* name;
  int trick;  // -1 no trick, 0 the target, 1 a wrong one
  long notBefore, by;
  const char* target;  // nullptr: one of the praises
  const char* clock;
  int hitsInARow, timeouts, wrong;
  double nextAfter;  // seconds to the next target
};

TEST_F(Drill, TimingOfAHitAWrongTrickAndATimeOut) {
  const TimingCase cases[] = {
      {"held target", 0, 90, 91, nullptr, "", 1, 0, 0, training::kWaitAfterHit},
      {"wrong trick", 1, 90, 91, "Fail!", "", 0, 0, 1, training::kWaitAfterMiss},
      {"no trick", -1, 15 * kStepsPerSecond - 1, 15 * kStepsPerSecond + 1, "", "Time is up!", 0, 1, 0,
       training::kWaitAfterMiss},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    untilTarget();
    const int target = drill()->targettricknumber;
    bike().score.howmanytrick = 3;  // a combo running on the bike
    if (c.trick >= 0) pose(c.trick == 0 ? target : wrongFor(target));
    steps(c.notBefore);
    ASSERT_EQ(drill()->ready, 1) << "too early";
    EXPECT_EQ(drill()->tally.hits + drill()->tally.wrong + drill()->tally.timeouts, 0);
    steps(c.by - c.notBefore);
    ASSERT_EQ(drill()->ready, 0) << "judged by step " << c.by;
    if (c.target) {
      EXPECT_EQ(g.textOf("tracktarget"), c.target);
    } else {
      const std::set<std::string> praise = {"Good!", "Nice!", "Yea!", "Cool!", "Wow!"};
      EXPECT_TRUE(praise.count(g.textOf("tracktarget"))) << g.textOf("tracktarget");
    }
    EXPECT_EQ(g.textOf("tracktarget2"), c.clock);
    EXPECT_EQ(drill()->howmanytrick, c.hitsInARow);
    EXPECT_EQ(drill()->tally.timeouts, c.timeouts);
    EXPECT_EQ(drill()->tally.wrong, c.wrong);
    EXPECT_EQ(bike().score.howmanytrick, c.hitsInARow == 0 ? 0 : 3) << "a miss resets the bike's combo";
    const long wait = static_cast<long>(c.nextAfter * kStepsPerSecond);
    steps(wait - 2);
    EXPECT_EQ(drill()->ready, 0) << "still waiting";
    steps(3);
    EXPECT_EQ(drill()->ready, 1) << "the next target after " << c.nextAfter << " s";
    EXPECT_NEAR(drill()->timeria, 15, 0.05f) << "a fresh fifteen seconds";
    EXPECT_EQ(g.textOf("tracktarget"), training::targetText(drill()->targettricknumber));
  }
}

TEST_F(Drill, FourHitsInARowComeFromTheEasyTricksAndTheFifthFromAll) {
  start();
  const std::set<int> easy = {0, 2, 6, 8};
  std::set<int> later;
  for (int k = 0; k < 40; ++k) {
    untilTarget();
    if (k < 4) EXPECT_TRUE(easy.count(drill()->targettricknumber)) << "target " << k + 1;
    else later.insert(drill()->targettricknumber);
    pose(drill()->targettricknumber);
    steps(91);
    ASSERT_EQ(drill()->howmanytrick, k + 1);
  }
  EXPECT_GT(later.size(), easy.size()) << "from the fifth target on, any trick";
  EXPECT_EQ(drill()->tally.hits, 40);
  EXPECT_EQ(drill()->tally.beststreak, 40);
}

// After a hit the trick runs on; landing cuts it short with its count past 90. That count is
// the old trick's and must not judge the target shown two seconds later.
TEST_F(Drill, ATrickCutShortBeforeTheTargetDoesNotCount) {
  start();
  untilTarget();
  pose(drill()->targettricknumber);
  steps(93);
  ASSERT_EQ(drill()->tally.hits, 1);
  bike().trick.stunt = 0;  // both wheels down: cancelled, mytime4 left at 93
  ASSERT_GT(bike().trick.mytime4, 90);
  untilTarget();
  for (int trick = 0; trick < 9; ++trick) {
    bike().trick.randomstunt = trick;
    steps(5);
  }
  EXPECT_EQ(drill()->ready, 1);
  EXPECT_EQ(drill()->tally.hits, 1);
  EXPECT_EQ(drill()->tally.wrong, 0);
}

TEST_F(Drill, OnlyTheTrainingWorldKeepsIt) {
  for (int maa : {0, 1000, 3000}) {
    start(maa);
    steps(2);
    EXPECT_EQ(g.scene().findIncludingInactive("trainingmode"), nullptr) << maa;
    EXPECT_EQ(g.textOf("tracktarget"), "") << maa;
  }
  start();
  steps(6 * kStepsPerSecond);
  EXPECT_NE(drill(), nullptr);
}

TEST_F(Drill, TheEndStopsTheDrill) {
  start();
  untilTarget();
  drill()->lopeta();
  steps(20 * kStepsPerSecond);
  EXPECT_EQ(drill()->ready, 0);
  EXPECT_EQ(drill()->tally.timeouts, 0) << "no time-out after the end";
}

}  // namespace
}  // namespace tg
