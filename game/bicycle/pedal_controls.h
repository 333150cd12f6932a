#pragma once
// The bicycle's crank on "bicycle_pedals": cranks and pedals turning with the speed, a little
// run-on after pedalling stops, the rider's sway, and the timed impulse stunts.
#include "engine/content/reflect_fwd.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/bicycle/bicycle_rules.h"

namespace tg {

class bicycle_code;
class controlHub;
class RiderClipPlayer;
class Rigidbody;

class pedalControls : public Component {
 public:
  Ref<Object> pedalLeft, pedalRight;
  Ref<Object> CoM;  // the bicycle's centre-of-mass marker
  Ref<Object> veloMan;  // the rider's body
  Ref<Object> stuntBike;  // carries the rigid body the stunts push
  int ready = 0;
  int ismultiplayer = 0;
  float energy = 0;  // crank run-on, 0..10
  StuntFlags flags;

  void start() override;
  void fixedUpdate() override;
  void update() override;

  Routine StuntBunnyHope();
  Routine StuntBackFlip360();
  Routine StuntTurnLeft180();
  Routine StuntBunnyShiftRight();
  Routine StuntHoldForOneSecond();
  void StuntManual();
  void startbunny1();
  // Shortcuts for on-screen buttons that start a stunt by its number (0 flip, 1 turn,
  // 2 bunny hop, 3 shift).
  void stuntnumero(int n);
  static void reflect(TypeBuilder<pedalControls>& t);

 private:
  Rigidbody* bike() const;
  void followCameraTarget();
  Vec3 crankRight() const;
  void turnCranks(float degrees);
  void animate(const char* clip);

  Ref<bicycle_code> linkToBike_;
  Ref<controlHub> hub_;
  Ref<RiderClipPlayer> linkToRider_;
};

// A stunt button that greys its own image when pressed.
class stuntbuttonnew : public Component {
 public:
  void clickmenow();
  static void reflect(TypeBuilder<stuntbuttonnew>& t);
};

// A stunt notice that holds the game still until it is closed.
class stuntbuttonnewclosee : public Component {
 public:
  void start() override;
  void closemeee();
  static void reflect(TypeBuilder<stuntbuttonnewclosee>& t);
};

}  // namespace tg
