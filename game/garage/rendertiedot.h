#pragma once
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"

namespace tg {

// The bike card every motorbike template carries: display name, price, ownership and stats.
class rendertiedot : public Component {
 public:
  std::string name = "Scooter 50cc";
  int prize = 100000;
  int unlocked = 0;
  int mopo = 0;
  int speed = 60, acc = 50, wheelie = 50, endo = 50, grip = 100, braking = 30, turning = 80,
      stability = 30;
  int totalturning = 100, totalstability = 100, totalspeed = 1, totalacc = 1, totalwheelie = 1,
      totalgrip = 1, totalbraking = 0;
  float nitroamount = 1, camshaftamount = 1, wheelamount = 1, airamount = 1;
  std::vector<int> paidparts = std::vector<int>(20, 0);
  int loadfrompre = 1;

  // In a ride (not the garage) the bike shows its stored parts and paint.
  void start() override;
  // Name, lock state, price and the buttons of the bike on show.
  void checkstatus();
  // Stores the base stats as the riding values the next ride reads.
  void tallennastatsit();
  // The seven stat totals after parts and tuning, onto the stat bars.
  void calculatepowers3();
  void savetunes();
  void resettunes();
  // Reads each part type's chosen choice once per preview bike (0 counts as 1).
  void loadPartsIfNeeded();

  struct Totals {
    int speed, acc, wheelie, grip, turning, stability, braking;
  };
  // Part sums and tuning for factors already turned from 0 into 1.
  Totals totals(float wheel, float air, float camshaft) const;

  static void reflect(TypeBuilder<rendertiedot>& t);
};

}  // namespace tg
