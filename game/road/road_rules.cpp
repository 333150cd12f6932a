/*
 * Holds the endless road's rules as plain functions of their arguments. Draws come from the Random
 * passed in, so a given seed repeats the same road choices.
 */
#include "game/road/road_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"

namespace tg::road {

// The result is not the exact percentage: 50 compares two draws of 0 to 4 and gives 40 percent,
// and below 20 a hill never comes.
bool drawHill(int hillsPercentage, Random& random) {
  int h = hillsPercentage / 10;
  int a = random.range(0, h);
  int c = random.range(0, 10 - h);
  return a > c;
}

Tile hillDirection(float y, int maxRoadHeight, int b) {
  if (y > static_cast<float>(maxRoadHeight)) return Tile::Down;
  if (b == 1) return Tile::Up;
  return y < -static_cast<float>(maxRoadHeight) ? Tile::Up : Tile::Down;
}

// 50 gives draws 0 to 9; 100 gives 9 to 19, of which only 9 and 10 name tiles.
DrawRange curveRange(int roadHardess) {
  return {std::clamp((roadHardess - 55) / 5, 0, 50), roadHardess / 5};
}

Tile curveTile(int k) {
  if (k < 0 || k > 10) return Tile::None;
  return static_cast<Tile>(k);
}

Tile leanFor(float roll) {
  if (roll > 5 && roll < 180) return Tile::LeanR;
  if (roll > 180 && roll < 355) return Tile::LeanL;
  return Tile::None;
}

bool chance(int percent, Random& random) { return random.range(1, 101) <= percent; }

float steeringFor(float angle, float maxSteeringAngle) {
  return std::clamp(angle, -maxSteeringAngle, maxSteeringAngle);
}

// Floor makes the sides differ: 2.5 costs 10, -2.5 costs 15.
int motorPowerFor(int standardMotorPower, float steering) {
  int cost = std::abs(static_cast<int>(std::floor(steering)) * 5);
  return std::max(0, standardMotorPower - cost);
}

std::string recordLine(float record) { return "Distance record: " + floatText(record) + "m"; }

std::string distanceLine(int passedDistance) { return "Distance " + std::to_string(passedDistance) + "m"; }

}  // namespace tg::road
