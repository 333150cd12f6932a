#pragma once
#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

// On a road tile: removes the tile, with everything parented to it, once the rider is more
// than destroyInMeters away.
class roadDestruction : public Component {
 public:
  int destroyInMeters = 300;
  Ref<Object> playerDriver;
  int ready = 0;

  void start() override;
  void update() override;
  Routine findparts();
  static void reflect(TypeBuilder<roadDestruction>& t);
};

// Counts the metres the rider covers and keeps the endless-road distance record.
class distanceCounter : public Component {
 public:
  Ref<Object> rider;
  int passedDistance = 0;
  Vec3 previousPosition;
  float cumulatedDistance = 0;
  int ready = 0;
  float record = 0;
  Ref<Object> record2paikka;

  void start() override;
  void update() override;
  Routine findparts();
  // Saves the ride's distance when it beats the record read at start.
  void tarkastaenkka();
  static void reflect(TypeBuilder<distanceCounter>& t);
};

}  // namespace tg
