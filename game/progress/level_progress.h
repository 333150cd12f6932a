#pragma once
// A campaign level as it runs: the per-frame target check on the motorbike and the win that
// pays experience and unlocks the next level.
#include "engine/content/reflect_fwd.h"
#include "game/progress/level_table.h"

namespace tg {

class BikeControl;

RunProgress runProgressOf(const BikeControl& b);

// The frame's check for worlds 1..999 but free ride: the time-out crash, the clock text and,
// for levels 1..100, the target text and the win. A won or fallen run's clock stands still.
void levelFrame(BikeControl& b);

// Won the track: pays experience, opens the level-complete panel, unlocks and preselects the
// next level. Does nothing unless the run can still be won.
void voittiradan(BikeControl& b);

// Runs the level check every frame on the bike "mopo" of its scene.
class tavoite : public Component {
 public:
  Ref<BikeControl> mopo;
  int ready = 0;

  void update() override;
  void voittiradan();
  static void reflect(TypeBuilder<tavoite>& t);

 private:
  BikeControl* bike();
};

}  // namespace tg
