#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace tg::test {

// A tiny rider: arms hang from the chest, legs from the pelvis, all bones axis-aligned.
// Upper arm 0.3, forearm 0.25; thigh and calf 0.45.
inline Object* buildRider(Scene& s, const std::string& name = "Player") {
  Object* root = s.create(name);
  auto bone = [&](const char* n, Object* parent, Vec3 p) {
    Object* o = s.create(n, parent);
    o->setLocalPosition(p);
    return o;
  };
  Object* pelvis = bone(" Pelvis", root, {0, 1, 0});
  Object* chest = bone(" Main2", pelvis, {0, 0.3f, 0});
  bone(" Head", chest, {0, 0.4f, 0});
  for (float side : {-1.0f, 1.0f}) {
    std::string s1 = side < 0 ? " L " : " R ";
    Object* upper = bone((s1 + "UpperArm").c_str(), chest, {0.2f * side, 0.3f, 0});
    Object* fore = bone((s1 + "ForeArm").c_str(), upper, {0, -0.3f, 0});
    bone((s1 + "Hand").c_str(), fore, {0, -0.25f, 0});
    Object* thigh = bone((s1 + "Thigh").c_str(), pelvis, {0.1f * side, 0, 0});
    Object* calf = bone((s1 + "Calf").c_str(), thigh, {0, -0.45f, 0});
    bone((s1 + "Foot").c_str(), calf, {0, -0.45f, 0});
  }
  return root;
}

// Gives a bone a turned rest frame without moving anything on screen, as models often have:
// offsets applied about the bone's own axes instead of the character's then show.
inline void twistBone(Object* bone, Quat turn) {
  bone->setLocalRotation(bone->localRotation() * turn);
  for (Object* c : bone->children()) {
    c->setLocalPosition(turn.inverse() * c->localPosition());
    c->setLocalRotation(turn.inverse() * c->localRotation());
  }
}

// Local pose of every object under (and including) root, to compare whole rigs.
struct PoseShot {
  std::vector<Vec3> positions;
  std::vector<Quat> rotations;
  static PoseShot of(const Object& root) {
    PoseShot p;
    p.add(root);
    return p;
  }
  void add(const Object& o) {
    positions.push_back(o.localPosition());
    rotations.push_back(o.localRotation());
    for (Object* c : o.children()) add(*c);
  }
  bool operator==(const PoseShot&) const = default;
};

struct AnimFixture : ::testing::Test {
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  std::vector<std::string> debugLines;
  AnimFixture() {
    engine.ctx().log.setSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Debug) debugLines.emplace_back(text);
    });
    engine.loadNow({0, {}});
    debugLines.clear();
  }
  Scene& scene() { return *engine.scene(); }
  void frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
};

inline ::testing::AssertionResult near(Vec3 a, Vec3 b, float tol = 1e-4f) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within "
                                       << tol << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace tg::test
