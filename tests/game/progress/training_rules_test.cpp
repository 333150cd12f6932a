// The trick drill's rules without a scene: which tricks a draw gives, when a held trick is
// judged, how long the target clock runs and what the lines say.
#include <gtest/gtest.h>

#include <set>

#include "game/tracks/training_rules.h"

namespace tg::training {
namespace {

struct JudgeCase {
  int target, trick, held;
  bool posing;
  Verdict verdict;
};

TEST(TrainingRules, AHeldTrickIsJudgedFromItsNinetyFirstStep) {
  const JudgeCase cases[] = {
      {2, 2, 90, true, Verdict::None},   // ninety steps are not enough
      {2, 2, 91, true, Verdict::Hit},
      {2, 6, 90, true, Verdict::None},
      {2, 6, 91, true, Verdict::Wrong},  // the wrong trick held as long fails
      {0, 0, 100, true, Verdict::Hit},   // the last step of the pose still counts
      {8, 8, 95, false, Verdict::None},  // cut short by landing: its count is stale
      {8, 2, 95, false, Verdict::None},
      {0, 0, 0, true, Verdict::None},
  };
  for (const JudgeCase& c : cases)
    EXPECT_EQ(judgeTrick(c.target, c.trick, c.held, c.posing), c.verdict)
        << "target " << c.target << " trick " << c.trick << " held " << c.held << " posing " << c.posing;
}

TEST(TrainingRules, TheFirstFourTargetsAreTheEasyTricksThenAnyOfTheNine) {
  for (int hits = 0; hits <= 3; ++hits) {
    EXPECT_EQ(drawRange(hits), 4) << hits;
    std::set<int> drawn;
    for (int r = 0; r < drawRange(hits); ++r) drawn.insert(targetForDraw(hits, r));
    EXPECT_EQ(drawn, (std::set<int>{0, 2, 6, 8})) << hits << " hits in a row";
  }
  EXPECT_EQ(targetForDraw(0, 0), 0);
  EXPECT_EQ(targetForDraw(0, 1), 6);
  EXPECT_EQ(targetForDraw(0, 2), 8);
  EXPECT_EQ(targetForDraw(0, 3), 2);
  for (int hits : {4, 5, 40}) {
    EXPECT_EQ(drawRange(hits), 9) << hits;
    for (int r = 0; r < 9; ++r) EXPECT_EQ(targetForDraw(hits, r), r);
  }
}

TEST(TrainingRules, TheTargetClockRunsOutAfterFifteenSecondsOfSteps) {
  float left = kTargetSeconds;
  int steps = 0;
  while (!clockStep(left) && steps < 10000) ++steps;
  ++steps;  // the step that ran it out
  EXPECT_GE(steps, 750) << "not before 15 s of 0.02 s steps";
  EXPECT_LE(steps, 751);
  EXPECT_LT(left, 0);
}

TEST(TrainingRules, LinesOfTheDrill) {
  const std::pair<int, const char*> targets[] = {
      {0, "Target: Legs wide open"}, {1, "Target: Hand up"},         {2, "Target: Superman"},
      {3, "Target: Legs on bar"},    {4, "Target: One knee"},        {5, "Target: Sit on knees"},
      {6, "Target: Back foot rest"}, {7, "Target: Passenger stand"}, {8, "Target: Flamingo"}};
  for (auto [trick, text] : targets) EXPECT_EQ(targetText(trick), text);
  std::set<std::string_view> praise;
  for (int r = 0; r < kPraises; ++r) praise.insert(praiseText(r));
  EXPECT_EQ(praise, (std::set<std::string_view>{"Good!", "Nice!", "Yea!", "Cool!", "Wow!"}));
  EXPECT_EQ(timeLeftText(15), "Time left: 15");
  EXPECT_EQ(timeLeftText(12.5f), "Time left: 13") << "a whole number, no decimals";
  EXPECT_EQ(timeLeftText(0.3f), "Time left: 0");
  // Button captions count from 1; the digits the bike reads from 0.
  EXPECT_EQ(buttonCaptions(2), "5 4 1 2 3");
  EXPECT_EQ(buttonCaptions(0), "2 1 4 3");
  EXPECT_EQ(buttonCaptions(6), "1 3");
  EXPECT_EQ(buttonCaptions(9), "");
}

}  // namespace
}  // namespace tg::training
