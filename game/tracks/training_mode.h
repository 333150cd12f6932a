#pragma once
// The training ride's trick drill: names a target trick, gives 15 seconds to hold it, praises a
// hit, and resets the combo on a wrong trick or a time-out before the next target.
#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

class BikeControl;
class Text;

// What the end panel reports of one training ride.
struct TrainingTally {
  int hits = 0;
  int beststreak = 0;
  int wrong = 0;
  int timeouts = 0;
};

class trainingmode : public Component {
 public:
  int targettricknumber = 0;
  Ref<BikeControl> bikescriptt;
  float timeria = 15;             // seconds left for the target
  Ref<Text> tracktargettext1;     // "tracktarget2": the time
  Ref<Text> tracktargettext2;     // "tracktarget": the target
  float moponmytime4 = 0;         // the bike's trick hold count, copied each frame
  int moponrandomstunt = 0;       // the bike's trick, copied each frame
  int ready = 0;                  // 1 while a target is running
  int howmanytrick = 0;           // targets hit in a row
  int maa = 0;
  TemplateRef trainingui;         // the training's own canvas pieces, placed under "Canvas"
  TrainingTally tally;
  int over = 0;                   // 1 once the ride's end panel took over: the drill stands still

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void arpootempun();
  void vaaratemppu();
  void oikeatemppu();
  // The ride is over: no more targets.
  void lopeta();
  static void reflect(TypeBuilder<trainingmode>& t);

 private:
  Routine linkBike();
  Routine nextTarget(double seconds);
  void nextTargetAfter(double seconds);
  void timeUp();
  void hit();
  void resetCombo();
  void showTime();
  void clearTime();

  RoutineId pending_ = 0;
  int shownSecond_ = -1;  // the whole second on "tracktarget2", so the text changes once a second
};

}  // namespace tg
