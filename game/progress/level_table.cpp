#include "game/progress/level_table.h"

#include "engine/core/format.h"

namespace tg {

namespace {

using K = TargetKind;

// One entry per level, level 1 first.
constexpr std::array<LevelTarget, kCampaignLevels> kLevels = {{
    {K::WheelieDistance, 50},  {K::EndoDistance, 20},     {K::DriftDistance, 20},     // 1-3
    {K::SimpleTrick, 1},       {K::Combo, 2},             {K::Points, 500},           // 4-6
    {K::WheelieDistance, 100}, {K::WheelieSpeed, 100},    {K::HeldTrick, 8},          // 7-9
    {K::EndoDistance, 50},     {K::WheelieDistance, 150}, {K::Points, 1000},          // 10-12
    {K::DriftDistance, 200},   {K::WheelieDistance, 200}, {K::EndoDistance, 80},      // 13-15
    {K::ClockWheelie, 100},    {K::DriftDistance, 250},   {K::WheelieDistance, 300},  // 16-18
    {K::Combo, 4},             {K::HeldTrick, 2},         {K::DriftDistance, 300},    // 19-21
    {K::EndoDistance, 150},    {K::WheelieDistance, 450}, {K::Points, 2500},          // 22-24
    {K::Combo, 5},             {K::EndoSpeed, 100},       {K::Points, 3000},          // 25-27
    {K::WheelieDistance, 800}, {K::ClockWheelie, 130},    {K::Combo, 6},              // 28-30
    {K::EndoDistance, 300},    {K::Points, 4000},         {K::WheelieSpeed, 130},     // 31-33
    {K::WheelieDistance, 1000}, {K::Points, 4500},        {K::DriftDistance, 400},    // 34-36
    {K::EndoDistance, 400},    {K::EndoSpeed, 120},       {K::Points, 5000},          // 37-39
    {K::Combo, 7},             {K::WheelieDistance, 1500}, {K::EndoDistance, 500},    // 40-42
    {K::WheelieSpeed, 150},    {K::ClockWheelie, 140},    {K::ClockEndo, 100},        // 43-45
    {K::Combo, 8},             {K::WheelieDistance, 2000}, {K::EndoDistance, 600},    // 46-48
    {K::EndoSpeed, 150},       {K::WheelieDistance, 2200}, {K::EndoDistance, 700},    // 49-51
    {K::Points, 7000},         {K::WheelieSpeed, 170},    {K::WheelieDistance, 2500}, // 52-54
    {K::Points, 8000},         {K::DriftDistance, 600},   {K::EndoDistance, 800},     // 55-57
    {K::EndoSpeed, 160},       {K::Points, 9000},         {K::Combo, 10},             // 58-60
    {K::WheelieDistance, 4000}, {K::EndoDistance, 820},   {K::WheelieSpeed, 180},     // 61-63
    {K::ClockWheelie, 160},    {K::ClockEndo, 150},       {K::Combo, 15},             // 64-66
    {K::WheelieDistance, 9000}, {K::EndoDistance, 1000},  {K::EndoSpeed, 200},        // 67-69
    {K::WheelieDistance, 20000}, {K::HeldTrick, 0},       {K::EndoDistance, 1700},    // 70-72
    {K::WheelieSpeed, 220},    {K::ClockWheelie, 190},    {K::ClockEndo, 180},        // 73-75
    {K::Combo, 20},            {K::WheelieDistance, 29000}, {K::EndoDistance, 4000},  // 76-78
    {K::EndoSpeed, 230},       {K::WheelieDistance, 40000}, {K::WheelieDistance, 50000},  // 79-81
    {K::EndoDistance, 5000},   {K::WheelieSpeed, 240},    {K::ClockWheelie, 220},     // 82-84
    {K::ClockEndo, 200},       {K::Combo, 40},            {K::WheelieDistance, 60000},  // 85-87
    {K::EndoDistance, 5500},   {K::EndoSpeed, 240},       {K::WheelieDistance, 70000},  // 88-90
    {K::WheelieDistance, 80000}, {K::EndoDistance, 6000}, {K::WheelieSpeed, 250},     // 91-93
    {K::ClockWheelie, 240},    {K::ClockEndo, 220},       {K::Combo, 80},             // 94-96
    {K::WheelieDistance, 90000}, {K::EndoDistance, 9000}, {K::EndoSpeed, 260},        // 97-99
    {K::WheelieDistance, 100000},                                                     // 100
}};

std::string heldTrickText(int trick) {
  switch (trick) {
    case 8: return "Target: Flamingo trick";
    case 2: return "Target: Superman trick";
    case 0: return "Target: Legs open trick";
    default: return "Target: Trick " + std::to_string(trick);
  }
}

std::string distanceText(const char* what, int n, float done) {
  return "Target: " + std::string(what) + " " + std::to_string(n) + "m    " + formatWhole(done) + "/" +
         std::to_string(n);
}

// Seconds each unit of a target costs in the time limit, in hundredths.
int centisecondsPerUnit(TargetKind k) {
  switch (k) {
    case K::WheelieDistance: return 10;  // a held wheelie measures 10 m a second and more
    case K::EndoDistance: return 100;    // endos are short: speed up, brake, tip, again
    case K::DriftDistance: return 50;
    case K::Points: return 5;
    case K::Combo:
    case K::SimpleTrick:
    case K::HeldTrick: return 1000;      // a pose lasts two seconds, entering it a few more
    case K::WheelieSpeed:
    case K::ClockWheelie:
    case K::EndoSpeed:
    case K::ClockEndo: return 50;        // time to reach the speed
  }
  return 0;
}

}  // namespace

const std::array<LevelTarget, kCampaignLevels>& campaignLevels() { return kLevels; }

LevelTarget levelTarget(int level) { return kLevels.at(static_cast<size_t>(level - 1)); }

std::string targetText(const LevelTarget& t, const RunProgress& r) {
  const std::string n = std::to_string(t.n);
  switch (t.kind) {
    case K::WheelieDistance: return distanceText("Wheelie", t.n, r.roundwheelie);
    case K::EndoDistance: return distanceText("Endo", t.n, r.roundendo);
    case K::DriftDistance: return distanceText("Drift", t.n, r.rounddrifting);
    case K::Points: return "Target: " + n + " points     " + std::to_string(r.roundcoins) + "/" + n;
    case K::Combo: return "Target: " + n + "x combo    " + std::to_string(r.howmanytrick) + "/" + n;
    case K::SimpleTrick: return "Target: Simple trick    " + std::to_string(r.roundtrick) + "/1";
    case K::HeldTrick: return heldTrickText(t.n);
    case K::WheelieSpeed: return "Target: Wheelie over " + n + "kmh";
    case K::ClockWheelie: return "Target: " + n + "kmh 12 o'clock wheelie";
    case K::EndoSpeed: return "Target: Endo over " + n + "kmh";
    case K::ClockEndo: return "Target: " + n + "kmh 12 o'clock endo";
  }
  return {};
}

bool targetMet(const LevelTarget& t, const RunProgress& r) {
  const float n = static_cast<float>(t.n);
  switch (t.kind) {
    case K::WheelieDistance: return r.roundwheelie > n;
    case K::EndoDistance: return r.roundendo > n;
    case K::DriftDistance: return r.rounddrifting > n;
    case K::Points: return r.roundcoins > t.n;
    case K::Combo: return r.howmanytrick >= t.n;
    case K::SimpleTrick: return r.howmanytrick >= 1;
    case K::HeldTrick: return r.mytime4 > 90 && r.randomstunt == t.n;
    case K::WheelieSpeed: return r.speed > n - 1 && r.Wheelie > 30;
    case K::ClockWheelie: return r.speed > n - 1 && r.Wheelie > 90;
    case K::EndoSpeed: return r.speed > n - 1 && r.Endo < -30;
    case K::ClockEndo: return r.speed > n - 1 && r.Endo < -60;
  }
  return false;
}

int timeLimitFor(const LevelTarget& t) {
  // A held trick's n names the trick: it is one trick to do.
  const int units = t.kind == K::HeldTrick ? 1 : t.n;
  return 60 + (units * centisecondsPerUnit(t.kind) + 99) / 100;
}

}  // namespace tg
