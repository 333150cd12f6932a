#pragma once
// The timed modes of the riding scene: the time challenge's whole-second countdown to a
// finish line, the daily event's 30-second task, the switch that wakes the mode of the
// stored world number, and the garage's ways into them.
#include <string>

#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

class Scene;
class Text;

// The end-of-ride panel "gamemenu" with the timed modes' own result part in front.
void showTimedModeResult(Scene& s, const std::string& title, const std::string& body);
// The rider's fall (the rider animation on "Player"); a scene without one skips it.
void riderFalls(Scene& s);
// 0 still riding, 1 fallen, 2 fallen over a finish line.
int riderEnd(Scene& s);

// Wakes the child named for the mode of the stored world number: "dailyevent" (world 0),
// "survival" or "timechallenge"; any other world leaves every child off.
class timedmodes : public Component {
 public:
  int maa = 0;
  void start() override;
  // The child's name for a world ("" for none).
  static std::string modeFor(int world);
  static void reflect(TypeBuilder<timedmodes>& t);
};

// A level to finish within a whole-second countdown; the finish line "maali" is moved to the
// level's distance.
class timechallengetimer : public Component {
 public:
  int timer = 20;
  Ref<Text> timetext;
  int maa = 0;
  int finished = 0;  // 1 once the ride has ended and its result is shown

  void start() override;
  void update() override;
  void clock();
  static void reflect(TypeBuilder<timechallengetimer>& t);

 private:
  float startX_ = 0;
};

// One of four set-ups picked at random, to be done within 30 seconds. Its children are the
// set-ups; `kill` ends the event as done.
class dailyevent : public Component {
 public:
  float mytime = 30;
  Ref<Text> timetext;
  int random = 0;

  void start() override;
  void fixedUpdate() override;
  void update() override;
  void kill();
  static void reflect(TypeBuilder<dailyevent>& t);

 private:
  void refreshTask();
  bool over_ = false;
  float startX_ = 0;
};

// A finish line: the motorbike crossing it ends the ride as a finish (`maaliin1`).
class finishgate : public Component {
 public:
  void onTriggerEnter(const TriggerHit& hit) override;
  static void reflect(TypeBuilder<finishgate>& t);
};

// The garage's starts: survival, a time challenge level picked with the arrows.
class survivalstart : public Component {
 public:
  int selectedlevel = 1;
  void start() override;
  void ridesurvival();
  void ridetimechallenge();
  void minuslevel();
  void pluslevel();
  void open();
  void close();
  static void reflect(TypeBuilder<survivalstart>& t);

 private:
  bool owned();
  void ride(int world);
  void showLevel();
};

}  // namespace tg

namespace tg {
class TypeRegistry;
// Survival, the time challenge, the daily event, the minimap and the touch trail.
void registerTimedModeTypes(TypeRegistry& reg);
}  // namespace tg
