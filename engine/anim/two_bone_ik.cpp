/*
 * Bends a two-segment limb so that its end meets a target, or comes as near as its lengths allow.
 * solveTwoBone works on positions alone; applyTwoBoneIk measures the limb, asks it for the joint
 * positions and turns the bones to match, upper before lower.
 */
#include "engine/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>

namespace tg {
namespace {

constexpr float kTiny = 1e-6f;

// The part of v square to the unit direction dir, or zero when v lies along it.
Vec3 perpendicular(Vec3 v, Vec3 dir) {
  Vec3 p = v - dir * dot(v, dir);
  return p.lengthSquared() > kTiny ? p.normalized() : Vec3{};
}

Vec3 anyPerpendicular(Vec3 dir) {
  Vec3 p = perpendicular(Vec3::up(), dir);
  return p.lengthSquared() > 0 ? p : perpendicular(Vec3::forward(), dir);
}

}  // namespace

TwoBonePose solveTwoBone(Vec3 root, float upper, float lower, Vec3 target, Vec3 bendHint,
                         Vec3 fallbackBend) {
  Vec3 toTarget = target - root;
  float dist = toTarget.length();
  // A target on the root gives no direction, so one square to the hint is taken, which leaves the
  // hint usable for the bend.
  Vec3 dir = dist > kTiny ? toTarget / dist : anyPerpendicular(bendHint);
  float minReach = std::fabs(upper - lower);
  float maxReach = upper + lower;
  TwoBonePose out;
  out.reached = dist >= minReach - kTiny && dist <= maxReach + kTiny;
  // Segments of 3 and 2 reach distances from 1 to 5.
  float d = std::clamp(dist, minReach, maxReach);

  Vec3 bend = perpendicular(bendHint, dir);
  if (bend.lengthSquared() == 0) bend = perpendicular(fallbackBend, dir);
  if (bend.lengthSquared() == 0) bend = anyPerpendicular(dir);

  // For upper 3, lower 4 and d 5, cosA is (9 + 25 - 16) / 30 = 0.6, which puts the joint 1.8 along
  // the reach line and 2.4 to the side.
  float cosA = d > kTiny ? (upper * upper + d * d - lower * lower) / (2 * upper * d) : 1.0f;
  cosA = std::clamp(cosA, -1.0f, 1.0f);
  float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  out.mid = root + dir * (upper * cosA) + bend * (upper * sinA);
  out.end = root + dir * d;
  return out;
}

bool applyTwoBoneIk(Object& upper, Object& lower, Object& end, Vec3 target, Vec3 bendHint) {
  Vec3 a = upper.position(), b = lower.position(), c = end.position();
  float l1 = (b - a).length(), l2 = (c - b).length();
  if (l1 < kTiny || l2 < kTiny) return false;
  // The current bend keeps its side when the hint cannot tell.
  Vec3 currentBend = b - (a + (c - a) * (dot(b - a, c - a) / std::max((c - a).lengthSquared(), kTiny)));
  TwoBonePose p = solveTwoBone(a, l1, l2, target, bendHint, currentBend);
  upper.setRotation((Quat::fromTo(b - a, p.mid - a) * upper.rotation()).normalized());
  // Turning upper moved everything below it, so both positions are read again.
  Vec3 b2 = lower.position(), c2 = end.position();
  lower.setRotation((Quat::fromTo(c2 - b2, p.end - b2) * lower.rotation()).normalized());
  return true;
}

}  // namespace tg
