#pragma once
// Which stage a stored choice rides. World number 66 is both campaign level 66 and the
// stunt-track series; the series button also stores "stunttrack" = 1 (a campaign level button
// stores 0), and only the pair of the two means a stunt track.
#include <string>

namespace tg {

class SaveStore;

constexpr int kStuntTrackWorld = 66;
constexpr int kLavaChallengeWorld = 400;  // the lava challenge button's world number
inline constexpr const char* kStuntTrackKey = "stunttrack";
inline constexpr const char* kStuntTrackScene = "stunttrack";

bool isStuntTrackRide(const SaveStore& st);

// The motorbike stage resource a world number rides in the riding scene ("" for a world
// piece as the spawner chose it): lava levels 101..249, drift levels 301..335, the challenge.
std::string seriesStagePath(int maa);

}  // namespace tg
