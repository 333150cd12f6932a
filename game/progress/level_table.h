#pragma once
// The campaign's 100 levels as content/config/levels.json lists them: one target each, its text
// on the riding HUD, its win test and the time limit it is given. tools/gen_content writes the
// same limits into the riding scene's spawner, which runs the clock.
#include <filesystem>
#include <string>
#include <vector>

namespace tg {

class Resources;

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
  int timeLimit = 0;  // seconds
  std::string trick;  // a held trick's name on the HUD; none reads "Trick <n>"
};

// What the targets read of the run in progress (the motorbike controller's fields).
struct RunProgress {
  float roundwheelie = 0, roundendo = 0, rounddrifting = 0;
  int roundcoins = 0, roundtrick = 0, howmanytrick = 0;
  int randomstunt = 0, mytime4 = 0;
  float speed = 0, Wheelie = 0, Endo = 0;
};

inline constexpr int kCampaignLevels = 100;  // worlds 1..100; the lava series starts at 101
inline constexpr int kFreeRide = 999;        // no target and no clock

class LevelTable {
 public:
  // Exactly kCampaignLevels levels. Throws ContentError naming the file and the level for a
  // bad entry.
  static LevelTable load(const std::filesystem::path& file);
  // Level 1..kCampaignLevels; callers check the range first.
  const LevelTarget& target(int level) const { return levels_.at(static_cast<size_t>(level - 1)); }

 private:
  std::vector<LevelTarget> levels_;
};

// The game's campaign, content/config/levels.json, read once.
const LevelTable& campaignLevels(Resources& resources);

std::string targetText(const LevelTarget& t, const RunProgress& r);
bool targetMet(const LevelTarget& t, const RunProgress& r);

}  // namespace tg
