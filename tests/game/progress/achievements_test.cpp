// Trophy goals on the saved counters and the rows that show and pay them.
#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "game/progress/achievements.h"
#include "progress_fixture.h"

namespace tg {
namespace {

using testing::ContentGame;

struct ProgressCase {
  const char* key;
  bool isFloat;
  double value;
  int goal;
  const char* text;
  bool reached;
};

// The text rounds and prints no digit for a zero whole part, so 0.4 gives "/1000" and 0.46 gives
// ".5/1". The threshold can sit a little below the round number: 999.5 reaches goal 1. Goal 2
// already counts at 4999.2 and shows the full 5000, where plain rounding would give 4999.
TEST(Achievements, ProgressTextsAndThresholds) {
  const ProgressCase cases[] = {
      {"myrecord", true, 999.0, 1, "999/1000", false},
      {"myrecord", true, 999.5, 1, "1000/1000", true},
      {"myrecord", true, 0.4, 1, "/1000", false},
      {"myrecord", true, 10000.0, 3, "10000/10000", false},  // goal 3 needs more than 10000
      {"myrecord", true, 10000.0, 2, "5000/5000", true},
      {"myrecord", true, 4999.0, 2, "4999/5000", false},
      {"myrecord", true, 4999.2, 2, "5000/5000", true},
      {"totalwheelies", true, 0.995, 9, "1/1", true},
      {"totalwheelies", true, 0.46, 9, ".5/1", false},
      {"totalwheelies", true, 0.0, 9, "/1", false},
      {"totalwheelies", true, 12.0, 11, "12/100", false},
      {"paidmoped", false, 10, 37, "10/10", true},
      {"paidmoped", false, 9, 37, "9/10", false},
      {"fastest", false, 0, 47, "0/100", false},
      {"fliprecord", false, 5, 17, "5/5", true},
  };
  for (const ProgressCase& c : cases) {
    // A new store for each case keeps the "myrecord" of one row from counting in the next.
    auto st = SaveStore::inMemory();
    if (c.isFloat) st->setFloat(c.key, static_cast<float>(c.value));
    else st->setInt(c.key, static_cast<int>(c.value));
    EXPECT_EQ(achievements::progressText(*st, c.goal), c.text) << c.key << " " << c.value << " goal " << c.goal;
    EXPECT_EQ(achievements::reached(*st, c.goal), c.reached) << c.key << " " << c.value << " goal " << c.goal;
  }
}

TEST(Achievements, GoalsOutsideTheTableAreNothing) {
  auto st = SaveStore::inMemory();
  // The record is far beyond the record goals, so a number that slipped through to one of them
  // would show up as reached.
  st->setFloat("myrecord", 1e6f);
  for (int g : {0, -1, 55, 1000}) {
    EXPECT_FALSE(achievements::reached(*st, g)) << g;
    EXPECT_EQ(achievements::progressText(*st, g), "") << g;
    EXPECT_FALSE(achievements::reachable(g)) << g;
  }
  // The counters no part of the game writes.
  for (int g : {21, 29, 39, 43, 51}) EXPECT_FALSE(achievements::reachable(g)) << g;
  // reachable() takes no store: it answers for the goal itself, not for the player's progress.
  for (int g : {1, 5, 9, 13, 17, 25, 33, 37, 47}) EXPECT_TRUE(achievements::reachable(g)) << g;
}

// A row as the garage builds it: the button with its caption, a title, the progress text.
std::string rowScene(int goal, int working) {
  // The button starts disabled with the "rounded" sprite, so a test can tell what check() changed.
  // Its onClick names take on the row, so button().click() follows the path of a real press. The
  // three sprite names differ, which lets a test tell the done, empty and cash looks apart.
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "coins", "components": [{"type": "Text"}]},
    {"name": "row", "components": [{"type": "achi", "achinumber": )" + std::to_string(goal) +
         R"(, "working": )" + std::to_string(working) + R"(, "done": "tick", "empty": "rounded", "cash": "lamp"}],
     "children": [
      {"name": "button", "components": [{"type": "Image", "sprite": "rounded"}, {"type": "Button", "interactable": false,
         "onClick": [{"target": "@row", "component": "achi", "op": "take"}]}],
       "children": [{"name": "caption", "components": [{"type": "Text"}]}]},
      {"name": "title", "components": [{"type": "Text"}]},
      {"name": "progress", "components": [{"type": "Text"}]}]}]}]})";
}

struct AchiRow : ::testing::Test, ContentGame {
  template <class F>
  void open(int goal, F&& seed, int working = 1) {
    content.scene("row", rowScene(goal, working));
    start("row", seed);
  }
  achi& row() { return *find("row")->get<achi>(); }
  Button& button() { return *find("button")->get<Button>(); }
  std::string sprite() { return find("button")->get<Image>()->sprite; }
};

TEST_F(AchiRow, ClaimingGoal37PaysOnceAndShowsTheDoneMark) {
  open(37, [](SaveStore& st) {
    st.setInt("paidmoped", 10);
    st.setInt("coins", 700);
  });
  row().check();
  EXPECT_EQ(textOf("progress"), "10/10");
  EXPECT_TRUE(button().interactable);
  EXPECT_EQ(sprite(), "lamp");
  button().click();
  // 700 coins plus a reward of 50000; the key in the next check carries the goal's number.
  EXPECT_EQ(store().getInt("coins"), 50700);
  EXPECT_EQ(store().getInt("achidone37"), 1);
  EXPECT_EQ(textOf("coins"), "50 700");
  EXPECT_FALSE(button().interactable);
  row().take();  // a second press, however it comes, pays nothing
  EXPECT_EQ(store().getInt("coins"), 50700);
  // The claim itself disables the button; the tick, the empty text and the hidden caption are
  // checked only after another check().
  row().check();
  EXPECT_EQ(sprite(), "tick");
  EXPECT_EQ(textOf("progress"), "");
  EXPECT_FALSE(button().interactable);
  EXPECT_FALSE(find("caption")->activeSelf());
}

TEST_F(AchiRow, AnUnreachedGoalOffersNothing) {
  open(1, [](SaveStore& st) { st.setFloat("myrecord", 999.0f); });
  row().check();
  EXPECT_EQ(textOf("progress"), "999/1000");
  EXPECT_FALSE(button().interactable);
  // take() is called directly, past the disabled button, so it has to test the goal itself.
  row().take();
  EXPECT_EQ(store().getInt("coins"), 0);
  EXPECT_FALSE(store().hasKey("achidone1"));
}

TEST_F(AchiRow, ARewardNearTheIntLimitStopsThere) {
  open(9, [](SaveStore& st) {
    st.setFloat("totalwheelies", 2.0f);
    // Only 3647 below the largest int, 2147483647, so adding the reward would overflow; the sum is
    // held at the limit.
    st.setInt("coins", 2147480000);
  });
  row().check();
  button().click();
  EXPECT_EQ(store().getInt("coins"), 2147483647);
}

TEST_F(AchiRow, ARowNotWorkingOrOutsideTheTableDoesNothing) {
  // A record of 5000 is well past goal 1, so the row stays still only because working is 0.
  open(1, [](SaveStore& st) { st.setFloat("myrecord", 5000.0f); }, 0);
  row().check();
  row().take();
  EXPECT_EQ(textOf("progress"), "");
  EXPECT_EQ(store().getInt("coins"), 0);
  // Here the row is working and only the goal number 77 stops it.
  open(77, [](SaveStore& st) { st.setFloat("myrecord", 5000.0f); });
  row().check();
  row().take();
  EXPECT_FALSE(button().interactable);
  EXPECT_EQ(store().getInt("coins"), 0);
}

}  // namespace
}  // namespace tg
