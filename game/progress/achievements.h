#pragma once
// Lifetime goals on the saved counters and the garage's trophy rows that show and pay them.
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

class SaveStore;

namespace achievements {

inline constexpr int kGoals = 54;
inline constexpr int kReward = 50000;

// A goal number outside 1..kGoals is no goal.
bool validGoal(int goal);
// Whether some part of the game writes the goal's counter; rows of the others stay hidden.
bool reachable(int goal);
// Reached means the counter is strictly above the goal's threshold.
bool reached(const SaveStore& st, int goal);
// Value + "/target" while running, "target/target" once reached.
std::string progressText(const SaveStore& st, int goal);
// The saved counter the goal is on; empty for no goal.
std::string counterKey(int goal);
// What the goal asks for, in words.
std::string title(int goal);
bool claimed(const SaveStore& st, int goal);
// Reached, not yet claimed.
bool claimable(const SaveStore& st, int goal);

}  // namespace achievements

// One trophy row: child 0 the reward button (its image and caption), child 2 the progress text.
class achi : public Component {
 public:
  int achinumber = 1;
  int working = 0;
  std::string done = "tick", empty = "rounded", cash = "rounded";
  int coins = 0;

  void check();
  void take();
  static void reflect(TypeBuilder<achi>& t);

 private:
  void showDone();
};

// The trophy list's scrolling: shows a page of the working rows inside the viewport and a line
// that tells how many trophies wait to be claimed.
class achiscroll : public Component {
 public:
  int first = 0;         // index among the working rows of the top row shown
  int rowsshown = 5;
  float rowheight = 66;
  float top = 132;       // local y of the top row

  void update() override;
  void up();
  void down();
  static void reflect(TypeBuilder<achiscroll>& t);

 private:
  int workingRows() const;
};

}  // namespace tg
