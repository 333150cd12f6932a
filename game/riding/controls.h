#pragma once
// The riding controls on "Main Camera": the tilt reader and the side camera's control
// surface, which the on-screen buttons call and which forwards to the bike's controller.
#include <string>

#include "engine/content/reflect_fwd.h"
#include "engine/ui/widgets.h"

namespace tg {

class BikeControl;

// Reads the device tilt every frame: positive leans back, negative leans forward.
class gyro : public Component {
 public:
  float gyropower = 0;
  void start() override;
  void update() override;
  static void reflect(TypeBuilder<gyro>& t);
};

// The side camera. This part holds what the controls need: finding the bike, the reset
// cool-down and the operations the riding buttons are bound to.
struct BikeUIRecord {
  Ref<Text> speedText;
  static void reflect(RecordBuilder<BikeUIRecord>& b);
};

class BikeCamera : public Component {
 public:
  Ref<Object> target, BikerMan;
  BikeUIRecord BikeUI;
  float xarvo = 0, yarvo = 1.7f, zarvo = 2.7f;
  Ref<BikeControl> bikeScript;
  float restTime = 0;
  int camshaftmaara = 0;
  int maa = 0;
  int ready = 0;

  void start() override;
  void update() override;
  Routine findparts();

  void BikeAccelForward(float amount);
  void BikeAccelBack(float amount);
  void BikeHandBrake(bool HBrakeing);
  void BikeShift(bool Shifting);
  void BikeShift2(bool Shifting2);
  void BikeStuntnew(const std::string& numbers);
  void BikeStunt();
  void BikeStunt2() {}
  void gearupp();
  void geardownn();
  void checkpauke();
  void RestBike();
  static void reflect(TypeBuilder<BikeCamera>& t);

 private:
  // The bike's controller: the one found by the search, else the one on "mopo" right now.
  BikeControl* controller() const;
};

}  // namespace tg
