#pragma once
// The ghost race's recording in the saved state store: seven floats per sample under
// "6969" + word + index, and the number of samples of the run they belong to.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace tg {

class SaveStore;

inline constexpr int kGhostPrefix = 6969;
inline constexpr std::array<std::string_view, 7> kGhostWords = {
    "positionx", "positiony", "positionz", "rotationw", "rotationx", "rotationy", "rotationz"};
// Recorded z is kept this far out, where the ghost rides beside the rider.
inline constexpr float kGhostLaneOffset = 8.0f;

struct GhostRun {
  std::vector<Vec3> positions;
  std::vector<Quat> rotations;
};

// "6969samples": how many samples the stored run has. A shorter run saved over a longer one
// leaves the older keys behind; the loader stops at this count instead of reading them.
std::string ghostCountKey(int prefix);
// Writes the run's seven keys per sample and its count.
void saveGhost(SaveStore& st, int prefix, const GhostRun& run);
// Reads the stored run: points at (recorded x, height, lane) whatever y and z were recorded,
// up to the stored count (or, in a save without one, while the x keys go on).
GhostRun loadGhost(const SaveStore& st, int prefix, float height, float lane);

}  // namespace tg
