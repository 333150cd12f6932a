#pragma once
// Small components that show the motorbike controller's records: the speed bar and the engine
// sound. BikeControl adds them to its own object at set-up; they only read what the riding rules
// left in the records, so the controller paints no widget and plays no engine layer itself.
#include "engine/content/reflect_fwd.h"

namespace tg {

class BikeControl;

// After the frame: the speed bar shows the speed, filled red within 20 of the top speed the
// garage set; the angle bar shows the wheelie or endo as the balance step decided it.
class BikeHud : public Component {
 public:
  void lateUpdate() override;
  void show(const BikeControl& bike);

 private:
  static void showSpeed(const BikeControl& bike);
  static void showAngle(const BikeControl& bike);
};

// The idle, low and high engine layers follow the engine speed, once per physics step of a
// ride that is still going. The gear-change duck (shiftTime) runs out here.
class BikeEngineSound : public Component {
 public:
  void fixedUpdate() override;
  void step(BikeControl& bike);
};

}  // namespace tg
