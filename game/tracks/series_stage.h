#pragma once
// The motorbike's series stages in the riding scene: the stage chooser that puts a lava level,
// a drift level or the lava challenge where the world piece was, the stage's goal (the lava
// rule, the drift target, the win), its finish gate and the challenge blocks' gates.
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

class BikeControl;

enum class Series { Lava = 0, Drift = 1, Challenge = 2 };

// What winning series level `level` stores: the new highest selectable level (-1: leave it),
// the next world number (-1: none, the series is done) and the panel button's caption.
struct SeriesAdvance {
  int newMax = -1;
  int nextMaa = -1;
  std::string button;
};
SeriesAdvance seriesAdvance(Series series, int level, int storedMax);
const char* seriesMaxKey(Series series);

// Lava stops the ride unless the front wheel is up, as on the bicycle.
bool lavaStops(const std::string& groundTag, float wheelie);

// On the riding scene: replaces the spawner's world piece with the stage of the stored world.
class seriesstage : public Component {
 public:
  int maa = 0;
  std::string stage;  // the resource placed, "" for none

  void start() override;
  void update() override;
  static void reflect(TypeBuilder<seriesstage>& t);

 private:
  bool placed_ = false;
  bool place();
};

// On a stage's root. series 0: won at the finish gate; 1: won past `driftmetres` of drift;
// 2: the endless lava challenge, never won. Lava under a bike whose front is down ends the ride.
class stagegoal : public Component {
 public:
  int series = 0;
  int level = 0;
  float driftmetres = 0;
  int ready = 0;
  Ref<BikeControl> mopo;

  void update() override;
  void fixedUpdate() override;
  void voitto();
  static void reflect(TypeBuilder<stagegoal>& t);

 private:
  BikeControl* bike();
  void showTarget(BikeControl& b);
  void lavaStop();
  std::string shown_;
};

// The finish gate of a lava level: the bike riding through wins the level.
class stagefinish : public Component {
 public:
  void onTriggerEnter(const TriggerHit& hit) override;
  static void reflect(TypeBuilder<stagefinish>&) {}
};

// Just inside a challenge block: the bike riding in has the next block placed, once.
class blockgate : public Component {
 public:
  int used = 0;
  void onTriggerEnter(const TriggerHit& hit) override;
  static void reflect(TypeBuilder<blockgate>& t);
};

}  // namespace tg
