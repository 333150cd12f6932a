#pragma once
// The rules of the timed modes (survival, time challenge, daily event) and of the minimap,
// kept apart from the scene so they can be checked by themselves.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/progress/level_table.h"

namespace tg {

// World numbers of the timed modes. The daily event is world 0; the time challenge's levels
// 1..kTimeChallengeLevels are worlds kTimeChallengeFirst + level - 1.
inline constexpr int kDailyEventWorld = 0;
inline constexpr int kSurvivalWorld = 2200;
inline constexpr int kTimeChallengeFirst = 401;
inline constexpr int kTimeChallengeLevels = 31;

inline bool isTimeChallengeWorld(int maa) {
  return maa >= kTimeChallengeFirst && maa < kTimeChallengeFirst + kTimeChallengeLevels;
}

// Seconds the time challenge gives world maa, starting from `start` (20 s by default): four
// fewer from world 416, two fewer again above 430.
int timeChallengeSeconds(int maa, int start = 20);
// Metres from the start to the finish line in world maa: each band of the clock starts easy and
// grows, so the last level of a band is the hardest.
float timeChallengeDistance(int maa);

// The tags of the ground a ride goes over: the roads of every world piece's theme.
inline bool isRideSurface(std::string_view tag) {
  return tag == "Street" || tag == "Dirt" || tag == "Sand" || tag == "Grass";
}

// Cars one wrecked car queues, once `sent` cars have been sent.
int carsQueuedByWreck(int sent);

// A survival record is beaten only by a strictly longer time.
inline bool beatsRecord(float time, float record) { return time > record; }

// Survival's fixed rotation: which template (1..4) leaves from which spawn slot (1..4), and
// the slot that comes after.
struct SurvivalSlot {
  int carTemplate = 1;
  int place = 4;
  int next = 1;
};
SurvivalSlot survivalSlot(int randomm);

// The texts of the clocks.
std::string survivalClockText(float seconds);        // "12 S."
std::string timeChallengeClockText(int seconds);     // "12 S."
std::string dailyEventClockText(float secondsLeft);  // "12.3 S. time left"

// One daily event set-up: a target of the campaign's kinds, or a finish line to reach.
struct DailySetup {
  bool finishLine = false;
  LevelTarget target;     // when not a finish line
  float finishMetres = 0;  // when a finish line
  std::string title;      // what the event asks, in a few words
};
inline constexpr int kDailySetups = 4;
inline constexpr float kDailyEventSeconds = 30;
const std::array<DailySetup, kDailySetups>& dailySetups();
// The task line under the clock: the target with the run's progress, or the metres to go.
std::string dailyTaskText(const DailySetup& s, const RunProgress& run, float metresToGo);

// The minimap: map x from the world's -z and map y from the world's x, scaled by `multiplier`
// world units per map unit and shifted by the two offsets.
struct MinimapScale {
  float multiplier = 10;
  float plusminus = 10;
  float plusminus2 = 10;
};
Vec3 minimapPoint(Vec3 world, const MinimapScale& s);
// The rider marker's local rotation (Euler z) for a rider turned `yaw` degrees.
inline float minimapHeading(float yaw) { return -90.0f - yaw; }

}  // namespace tg
