#pragma once
#include "engine/core/object.h"

namespace tg {

// Where the middle joint and the end of a two-bone limb go.
struct TwoBonePose {
  Vec3 mid;
  Vec3 end;
  bool reached = false;  // the target lay within reach
};

// Law-of-cosines solution for a limb rooted at `root` with segment lengths upper and lower.
// The joint bends towards `bendHint` (a world direction); when the hint lies along the reach
// line `fallbackBend` is used instead. A target out of range straightens (or folds) the limb
// towards it.
TwoBonePose solveTwoBone(Vec3 root, float upper, float lower, Vec3 target, Vec3 bendHint,
                         Vec3 fallbackBend);

// Turns `upper` and `lower` so `end` lands on the solution; only rotations change, so bone
// lengths stay as they are. `end` must hang below `lower`, and `lower` below `upper`.
// Returns false (and touches nothing) for a limb with a zero-length segment.
bool applyTwoBoneIk(Object& upper, Object& lower, Object& end, Vec3 target, Vec3 bendHint);

}  // namespace tg
