#pragma once
// The endless road's draws and limits, kept apart from the components so each rule can be
// checked on its own with a seeded random source.
#include <string>

#include "engine/core/random.h"

namespace tg::road {

// Which tile the curve draw k names: 0 straight, then right/left pairs of rising severity.
enum class Tile { Straight, RightLight, LeftLight, RightEasy, LeftEasy, RightMedium, LeftMedium,
                  RightHard, LeftHard, RightExtreme, LeftExtreme, Up, Down, LeanR, LeanL, None };

// The hill draw: true when this tile is a hill piece.
bool drawHill(int hillsPercentage, Random& random);
// Up or Down for a hill piece starting at height y; b is the coin drawn for it.
Tile hillDirection(float y, int maxRoadHeight, int b);
// The curve draw's range [lo, hi) for a difficulty (an empty range yields lo).
struct DrawRange {
  int lo, hi;
};
DrawRange curveRange(int roadHardess);
// The tile a curve draw k names; None for k > 10 (nothing this frame).
Tile curveTile(int k);
// The banking correction a tile's roll (Euler z, degrees in [0, 360)) calls for, or None.
Tile leanFor(float roll);
// A percent chance: a draw in [1, 100] at or under percent.
bool chance(int percent, Random& random);

// Traffic steering: the clamped bearing and the motor torque left in a turn.
float steeringFor(float angle, float maxSteeringAngle);
int motorPowerFor(int standardMotorPower, float steering);

// What the distance counter's text line says.
std::string recordLine(float record);
std::string distanceLine(int passedDistance);
constexpr int kRecordLineUntil = 10;  // metres while the record stays on screen

}  // namespace tg::road
