#pragma once
// The bicycle's state as plain records and its rules as free functions over them, so the
// rules can be checked with tables and no scene. The components only move values between
// these records and the scene.
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

constexpr float kBicycleStep = 0.02f;

// What the physics step drives with.
struct BicycleDrive {
  float bikeSpeed = 0;  // km/h, to 0.1
  float Wheelie = 0;  // visible body's wheelie angle, 0..130
  int keuliinyt = 0;  // wheelie input on
  bool isReverseOn = false;
  bool crashed = false;
  bool isFrontWheelInAir = true;
  bool forgeBlocked = true;  // the front spring was weakened while braking
  float stiffPowerGain = 0;  // rear grip lost to rear braking
  float tmpMassShift = 0;
  float tempMaxWheelAngle = 20;
  int speedarvo = 30, wheeliearvo = 30;
  static void reflect(RecordBuilder<BicycleDrive>& b);
};

// Wheelie metres and milestones of the current run.
struct BicycleRun {
  float mytime = 0;  // metres of the current wheelie
  float myrecord = 0;
  int sanoirecord = 0;
  int eturengasoliylhaal = 0;  // a wheelie is being counted
  float wheelietimer = 0;  // metres since the last milestone
  int wheelietavoite = 25;
  int extracoins = 0;  // milestones of this wheelie, at most 9
  int coins = 0;
  int ready = 1;  // the run can still end in a win or a lava stop
  int ismultiplayer = 0;
  static void reflect(RecordBuilder<BicycleRun>& b);
};

// Nitro and god mode.
struct BicyclePower {
  int nitroison = 0;
  float nitrolaskuri = 1;
  int godmode = 0;
  float godlaskuri = 1;
  static void reflect(RecordBuilder<BicyclePower>& b);
};

// The angle after one physics step. V is the hub's pedalling.
float wheelieStep(float wheelie, float V, float bikeSpeed, int keuliinyt, float wheeliearvo, float dt);
// Largest steering angle at a speed: 20 degrees at 0 km/h easing to 1 at 100 and above.
float steerLimit(float bikeSpeed);
// |velocity| in m/s to km/h with one decimal, halves to even.
float bicycleSpeed(float metresPerSecond);
// A reverse request is honoured only at standstill; returns whether it toggled.
bool honourReverse(BicycleDrive& d, bool& request);
// Rear grip loss while the rear brake is held or after it is let go; returns the new gain.
float rearGripStep(float gain, bool rearBrake, float bikeSpeed);
// The front spring after one non-braking step.
float frontSpringStep(float spring, float normal, bool& forgeBlocked, float weakness);

// Nitro and god-mode clocks for one physics step; returns true on the step god mode ends.
bool tickPower(BicyclePower& p);

// What one physics step of wheelie did to the run.
struct WheelieGain {
  bool milestone = false;
  int boosts = 0;  // flying boosts to throw
};
WheelieGain addWheelieDistance(BicycleRun& r, float bikeSpeed);
// A wheelie over 10 m that ended on the ground; returns whether the record was beaten.
// `closed` says whether the counter was reset (not in god mode).
struct WheelieEnd {
  bool ended = false, record = false, closed = false;
};
WheelieEnd endWheelie(BicycleRun& r, bool godmode);
// The store key of this world's record.
const char* recordKey(int maa);
std::string milestoneCountText(int extracoins);

// The on-screen pedal's turning speed to the hub's pedalling.
float pedalLevel(float pedalSpeed);
// Steering ramp for one physics step: held 1 left, 2 right, else 0.
float steerStep(float horizontal, int suunta);
// Jump charge growth for one physics step.
float chargeStep(float charge);
float jumpForce(float charge);

// Crank turning for one physics step; returns degrees and updates the run-on energy.
float crankStep(float& energy, float V, float bikeSpeed);

// Who holds `stuntIsOn`: flips and turns count as running; a hold only sets the flag.
struct StuntFlags {
  bool stuntIsOn = false;
  bool inStunt = false;
  static void reflect(RecordBuilder<StuntFlags>& b);
};
void flipStarts(StuntFlags& s);
void flipEnds(StuntFlags& s);
void holdStarts(StuntFlags& s);
void holdEnds(StuntFlags& s);

}  // namespace tg
