#pragma once
// The motorbike controller's state, one record per concern. The rules (bike_rules.h) read and
// step these records without a scene; BikeControl and the small reader components hold and
// show them. Registered under their flat names, so scenes, scripts and dumps see no records.
#include <string>
#include <vector>

namespace tg {

// Pedals, tilt and the drive train: what the physics step reads and writes each step.
struct DriveState {
  // Inputs.
  float accelFwd = 0;
  float accelBack = 0;
  float accel = 0;
  bool brake = false;
  float kallistusarvo = 0;
  float kallistusarvo2 = 0;
  bool shift = false, shift2 = false, shifting = false;
  bool handBrake = false;  // kept for the hand-brake button; the ride never reads it

  // Gearbox and engine.
  float speed = 0;  // speed-bar units: three times metres per second
  int currentGear = 0;
  bool NeutralGear = true;
  float shiftDelay = 0;  // game time before which no shift is taken, s
  float shiftTime = 0;
  float motorRPM = 0, wantedRPM = 0;
  float curTorque = 100;
  float powerShift = 100;
  std::vector<float> efficiencyTable = {0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f,
                                        1.0f, 0.95f, 0.8f, 0.7f, 0.6f, 0.5f, 0.45f, 0.4f,
                                        0.36f, 0.33f, 0.3f, 0.2f, 0.1f, 0.05f};
  float efficiencyTableStep = 250;  // rpm per table entry

  // Tyres.
  float slip = 0;
  float w_rotate = 0;
  bool grounded = true;
  bool crash = false;
  float omastiffness = 1.2f;

  // Engine sound and exhaust pops.
  float Pitch = 0, PitchDelay = 0;
  int paukkui = 0;
  float paukkuitimer = 0;
};

}  // namespace tg
