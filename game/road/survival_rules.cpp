/*
 * Holds the numbers and texts behind survival, the time challenge, the daily event and the
 * minimap. The functions keep no state apart from the daily setup table, which is built once and
 * then only read.
 */
#include "game/road/survival_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"

namespace tg {

// The cuts add up: a start of 20 stays 20 below 416, is 16 from 416 to 430, and 14 above.
int timeChallengeSeconds(int maa, int start) {
  int timer = start;
  if (maa >= 416) timer -= 4;
  if (maa > 430) timer -= 2;
  return timer;
}

float timeChallengeDistance(int maa) {
  // Measured: the first moped covers about 390 m in 20 s, 270 m in 16 s and 210 m in 14 s
  // from a standing start with the throttle held.
  if (maa > 430) return 190;
  // Runs from 190 at 416 to 246 at 430.
  if (maa >= 416) return 190.0f + 4.0f * static_cast<float>(maa - 416);
  // Five past kTimeChallengeFirst gives 275; anything before it is held at 240.
  return 240.0f + 7.0f * static_cast<float>(std::max(0, maa - kTimeChallengeFirst));
}

int carsQueuedByWreck(int sent) {
  if (sent >= 101) return 4;
  if (sent >= 51) return 3;
  if (sent >= 21) return 2;
  return 1;
}

// The first two numbers run in opposite directions, and any input other than 0 to 2 takes the last
// row.
SurvivalSlot survivalSlot(int randomm) {
  switch (randomm) {
    case 0: return {1, 4, 1};
    case 1: return {2, 3, 2};
    case 2: return {3, 2, 3};
    default: return {4, 1, 0};
  }
}

std::string survivalClockText(float seconds) { return formatWhole(seconds) + " S."; }

std::string timeChallengeClockText(int seconds) { return std::to_string(seconds) + " S."; }

std::string dailyEventClockText(float secondsLeft) { return formatPattern(secondsLeft, "#.#") + " S. time left"; }

namespace {
DailySetup targetSetup(TargetKind kind, int n, const char* title) {
  DailySetup s;
  s.target.kind = kind;
  s.target.n = n;
  s.title = title;
  return s;
}

DailySetup finishSetup(float metres, const char* title) {
  DailySetup s;
  s.finishLine = true;
  s.finishMetres = metres;
  s.title = title;
  return s;
}
}  // namespace

const std::array<DailySetup, kDailySetups>& dailySetups() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // Reordering the entries changes which setup an index gives.
  static const std::array<DailySetup, kDailySetups> setups{
      targetSetup(TargetKind::WheelieDistance, 30, "Wheelie 30 m"),
      targetSetup(TargetKind::EndoDistance, 8, "Endo 8 m"),
      finishSetup(400, "Reach the finish line, 400 m ahead"),
      targetSetup(TargetKind::WheelieSpeed, 50, "Wheelie at over 50 kmh"),
  };
  return setups;
}

std::string dailyTaskText(const DailySetup& s, const RunProgress& run, float metresToGo) {
  if (s.finishLine) {
    // Past the line the distance is negative and is shown as 0.
    const long metres = std::lround(std::max(0.0f, metresToGo));
    return "Target: the finish    " + std::to_string(metres) + " m to go";
  }
  return targetText(s.target, run);
}

// The axes are swapped and world z is negated. With multiplier 2, plusminus 10 and plusminus2 5,
// world x 100 and z -40 give the point 10, 45. The multiplier must not be zero.
Vec3 minimapPoint(Vec3 world, const MinimapScale& s) {
  const float minimapx = world.x, minimapy = -world.z;
  return {minimapy / s.multiplier - s.plusminus, minimapx / s.multiplier - s.plusminus2, 0};
}

}  // namespace tg
