// The drag strip's start tree windows, its number formats and its result texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/road/drag_rules.h"
#include "game/road/draglogic.h"
#include "game/road/race_modes.h"

namespace tg {
namespace {

TEST(DragTree, EachWindowHoldsTwoStepsOfTheFloatClockInOrder) {
  // The clock starts at -2 when the strip is made: "Ready" is 200 steps (4 s) later.
  float t = -2;
  // The clock is summed step by step on purpose. Step 201 is nominally 2.02, which is already
  // outside the window, but the float sum lands just below it, so each lamp is reported twice.
  // Computing the time as a product could change that.
  std::vector<std::pair<int, DragLamps>> fired;
  for (int step = 1; step <= 600; ++step) {
    t += kDragStep;
    if (DragLamps l = dragWindowAt(t); l != DragLamps::None) fired.emplace_back(step, l);
  }
  const std::vector<std::pair<int, DragLamps>> expected = {
      {200, DragLamps::Ready}, {201, DragLamps::Ready}, {300, DragLamps::Set},   {301, DragLamps::Set},
      {400, DragLamps::Go},    {401, DragLamps::Go},    {500, DragLamps::Clear}, {501, DragLamps::Clear}};
  EXPECT_EQ(fired, expected);
}

// A window includes its lower bound and excludes its upper one: 1.99 is Ready and 2.02 is not.
TEST(DragTree, WindowBounds) {
  struct Case {
    float t;
    DragLamps lamps;
  } cases[] = {{1.9899f, DragLamps::None}, {1.99f, DragLamps::Ready}, {2.0199f, DragLamps::Ready},
               {2.02f, DragLamps::None},  {3.995f, DragLamps::Set},    {5.999f, DragLamps::Go},
               {6.02f, DragLamps::None},  {8.01f, DragLamps::Clear},   {8.02f, DragLamps::None},
               {-0.5f, DragLamps::None}};
  for (const Case& c : cases) EXPECT_EQ(dragWindowAt(c.t), c.lamps) << c.t;
}

// Numbers have at most three decimals, with no trailing zeros and no zero before the point.
// Whatever rounds to zero, such as 0.0004, becomes an empty string, which is why the clock at 0
// shows just its unit.
TEST(DragFormats, NumbersClockAndStoredBests) {
  struct Case {
    float seconds;
    const char* shown;
  } cases[] = {{9.8765f, "9.877"}, {0.01f, ".01"}, {0.3f, ".3"}, {1.25f, "1.25"},
               {10.0f, "10"},      {0.0f, ""},     {0.0004f, ""}, {123.4567f, "123.457"}};
  for (const Case& c : cases) EXPECT_EQ(dragNumber(c.seconds), c.shown) << c.seconds;
  EXPECT_EQ(dragClockText(2.5f), "2.5 S.");
  EXPECT_EQ(dragClockText(0.0f), " S.");

  // A stored best under 1 counts as missing and is replaced by 666, a time that real runs beat.
  struct Best {
    float stored, used;
  } bests[] = {{0, 666}, {0.5f, 666}, {0.999f, 666}, {1, 1}, {9.5f, 9.5f}, {666, 666}};
  for (const Best& b : bests) EXPECT_FLOAT_EQ(storedDragBest(b.stored), b.used) << b.stored;
}

TEST(DragFormats, ResultTexts) {
  // Texts are compared character by character. A good run with a shown reaction under a second has
  // a zero put before the point and no space before "Reaction"; the new record text keeps its
  // space in either case.
  struct Case {
    float reaction, lap, best;
    std::string text;
  } cases[] = {
      {0.3f, 9.8765f, 666, "New record!\n5000 coins\n\n Reaction: 0.3\n Time:9.877"},
      {1.25f, 9.8765f, 666, "New record!\n5000 coins\n\n Reaction: 1.25\n Time:9.877"},
      {0.01f, 9.8765f, 9.5f, "Good run!\n5000 coins\n\nReaction: 0.01\n Time:9.877\n\nRecord: 9.5"},
      {1.25f, 10.0f, 9.5f, "Good run!\n5000 coins\n\n Reaction: 1.25\n Time:10\n\nRecord: 9.5"},
      // Equal to the record is no record.
      {0.3f, 9.5f, 9.5f, "Good run!\n5000 coins\n\nReaction: 0.3\n Time:9.5\n\nRecord: 9.5"},
      // The rider who never launched keeps the starting 4.
      {4, 12.25f, 666, "New record!\n5000 coins\n\n Reaction: 4\n Time:12.25"},
      // Just under a second rounds to 1: no extra zero in front of it.
      {0.9999f, 11, 10, "Good run!\n5000 coins\n\n Reaction: 1\n Time:11\n\nRecord: 10"},
  };
  for (const Case& c : cases) EXPECT_EQ(dragResultText(c.reaction, c.lap, c.best), c.text) << c.text;
}

TEST(DragReaction, ShownAtLeastAHundredthKeptAsBestOnlyWhenStrictlyBetter) {
  // The shown and the kept value differ for very quick launches: 0.005 is shown as 0.01 but stored
  // as 0.005, so a later launch has to beat the exact time.
  struct Case {
    float sinceGo, bestBefore;
    bool record;
    float shown, bestAfter;
  } cases[] = {{0.005f, 1, true, 0.01f, 0.005f},
               {0.3f, 1, true, 0.3f, 0.3f},
               {0.3f, 0.3f, false, 0.3f, 0.3f},
               {0.5f, 0.2f, false, 0.5f, 0.2f},
               // An absent "reaction" reads 0, which no launch beats.
               {0.2f, 0, false, 0.2f, 0}};
  for (const Case& c : cases) {
    // Starts at 4, the value of a rider who has not launched, so the check shows that it was
    // replaced even when there is no record.
    float shown = 4, best = c.bestBefore;
    EXPECT_EQ(takeReaction(c.sinceGo, shown, best), c.record) << c.sinceGo;
    EXPECT_FLOAT_EQ(shown, c.shown);
    EXPECT_FLOAT_EQ(best, c.bestAfter);
  }
  EXPECT_EQ(dragNumber(shownReaction(0.005f)), ".01");
}

TEST(RacePanel, BestsSayWhenThereIsNoTimeOrGhostYet) {
  // 666, 0 and anything under 1 all read as no time yet. A best reaction of 1 is likewise the
  // starting value and gets no line of its own.
  struct Drag {
    float time, reaction;
    const char* text;
  } drags[] = {{666, 1, "Best time: none yet"},
               {0, 0, "Best time: none yet"},
               {0.5f, 1, "Best time: none yet"},
               {12.5f, 1, "Best time: 12.5 s"},
               {12.5f, 0.22f, "Best time: 12.5 s\nBest reaction: 0.22 s"}};
  for (const Drag& d : drags) EXPECT_EQ(dragBestsText(d.time, d.reaction), d.text) << d.time << " " << d.reaction;
  struct Ghost {
    float best;
    const char* text;
  } ghosts[] = {{0, "No ghost yet"}, {98, "No ghost yet"}, {0.5f, "No ghost yet"}, {25.94f, "Ghost to beat: 25.94 s"}};
  for (const Ghost& g : ghosts) EXPECT_EQ(ghostBestText(g.best), g.text) << g.best;
}

}  // namespace
}  // namespace tg
