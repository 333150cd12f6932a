#pragma once
// The campaign's 100 levels: one target each, its text on the riding HUD, its win test and the
// time limit it is given.
#include <array>
#include <string>

namespace tg {

enum class TargetKind {
  WheelieDistance,  // metres of wheelie this run
  EndoDistance,
  DriftDistance,
  Points,           // coins earned this run
  Combo,            // tricks in one combo
  SimpleTrick,      // any one trick
  HeldTrick,        // a body trick held to its end; n is the trick number
  WheelieSpeed,     // a wheelie above 30 degrees over n kmh
  ClockWheelie,     // a wheelie above 90 degrees over n kmh
  EndoSpeed,        // an endo deeper than -30 degrees over n kmh
  ClockEndo,        // an endo deeper than -60 degrees over n kmh
};

struct LevelTarget {
  TargetKind kind = TargetKind::WheelieDistance;
  int n = 0;
};

// What the targets read of the run in progress (the motorbike controller's fields).
struct RunProgress {
  float roundwheelie = 0, roundendo = 0, rounddrifting = 0;
  int roundcoins = 0, roundtrick = 0, howmanytrick = 0;
  int randomstunt = 0, mytime4 = 0;
  float speed = 0, Wheelie = 0, Endo = 0;
};

inline constexpr int kCampaignLevels = 100;
inline constexpr int kFreeRide = 999;  // no target and no clock

const std::array<LevelTarget, kCampaignLevels>& campaignLevels();
// Target of campaign level 1..100; callers check the range first.
LevelTarget levelTarget(int level);

std::string targetText(const LevelTarget& t, const RunProgress& r);
bool targetMet(const LevelTarget& t, const RunProgress& r);

// Seconds allowed for a target: 60 + ceil(N x seconds per unit), the unit costing 0.1 s per metre
// of wheelie, 1 s per metre of endo, 0.5 s per metre of drift, 0.05 s per point, 10 s per trick
// of a combo (a simple or held trick counts as one) and 0.5 s per kmh of a speed target. A
// minute to get going, then a rate the bikes owned by then reach with room to spare.
int timeLimitFor(const LevelTarget& t);

}  // namespace tg
