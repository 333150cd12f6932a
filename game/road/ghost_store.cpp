/*
 * Keeps one ghost run per prefix in the save store, as seven float keys per sample and a sample
 * count. saveGhost() and loadGhost() must agree on the key names. Of each position only x is read
 * back, since the caller gives the height and lane.
 */
#include "game/road/ghost_store.h"

#include <algorithm>
#include <limits>

#include "engine/store/keys.h"
#include "engine/store/save_store.h"

namespace tg {

std::string ghostCountKey(int prefix) { return std::to_string(prefix) + "samples"; }

void saveGhost(SaveStore& st, int prefix, const GhostRun& run) {
  for (size_t i = 0; i < run.positions.size() && i < run.rotations.size(); ++i) {
    const int n = static_cast<int>(i);
    const Vec3 p = run.positions[i];
    const Quat q = run.rotations[i];
    st.setFloat(keys::sample(prefix, "positionx", n), p.x);
    st.setFloat(keys::sample(prefix, "positiony", n), p.y);
    st.setFloat(keys::sample(prefix, "positionz", n), p.z + kGhostLaneOffset);
    st.setFloat(keys::sample(prefix, "rotationw", n), q.w);
    st.setFloat(keys::sample(prefix, "rotationx", n), q.x);
    st.setFloat(keys::sample(prefix, "rotationy", n), q.y);
    st.setFloat(keys::sample(prefix, "rotationz", n), q.z);
  }
  // The count cuts off leftovers: when 200 samples replace 300, the keys of samples 200 to 299
  // remain, but loading stops at 200.
  st.setInt(ghostCountKey(prefix), static_cast<int>(std::min(run.positions.size(), run.rotations.size())));
}

GhostRun loadGhost(const SaveStore& st, int prefix, float height, float lane) {
  GhostRun run;
  const std::string countKey = ghostCountKey(prefix);
  // Without a count, loading runs until the first missing positionx key.
  const int most = st.hasKey(countKey) ? st.getInt(countKey) : std::numeric_limits<int>::max();
  for (int i = 0; i < most; ++i) {
    const std::string x = keys::sample(prefix, "positionx", i);
    if (!st.hasKey(x)) break;
    run.positions.push_back({st.getFloat(x), height, lane});
    Quat q{st.getFloat(keys::sample(prefix, "rotationx", i)), st.getFloat(keys::sample(prefix, "rotationy", i)),
           st.getFloat(keys::sample(prefix, "rotationz", i)), st.getFloat(keys::sample(prefix, "rotationw", i))};
    // A sample whose turn keys are gone would turn the ghost by a zero quaternion.
    if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0) q = Quat::identity();
    run.rotations.push_back(q);
  }
  return run;
}

}  // namespace tg
