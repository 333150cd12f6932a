/*
 * Builds a small physics world for tests and advances it in fixed slices of time. Constructing the
 * rig loads an empty scene, the object helpers then fill it with colliders and bodies, and the
 * step helpers run engine frames that carry them through the simulation. A listener component can
 * be attached to an object to keep a log of its contact callbacks. The helpers hand back raw
 * pointers into the scene, so one kept by a test is of no use once its object has been destroyed.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace tg::testing {

// A flat quad grid, top facing +y, as the road generator would emit it.
inline std::shared_ptr<MeshData> flatGrid(float sizeX, float sizeZ, int cells) {
  auto m = std::make_shared<MeshData>();
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j)
      m->positions.push_back({sizeX * (static_cast<float>(i) / static_cast<float>(cells) - 0.5f), 0,
                              sizeZ * (static_cast<float>(j) / static_cast<float>(cells) - 0.5f)});
  // Row i holds cells + 1 vertices, matching the push order above: with 2 cells, at(1, 1) is 1 * 3
  // + 1 = 4.
  auto at = [&](int i, int j) { return static_cast<uint32_t>(i * (cells + 1) + j); };
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      // The winding sets the facing: edges (0, 0, 1) and (1, 0, 1) have the cross product (0, 1,
      // 0), so swapping two indices would turn the surface downwards.
      m->indices.insert(m->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      m->indices.insert(m->indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  return m;
}

// Counts every physics callback an object's components receive.
struct EventLog : Component {
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  std::vector<TriggerHit> triggers;
  void onCollisionEnter(const Collision& c) override { add("enter", c); }
  void onCollisionStay(const Collision& c) override { add("stay", c); }
  void onCollisionExit(const Collision& c) override { add("exit", c); }
  void onTriggerEnter(const TriggerHit& t) override { addT("tenter", t); }
  void onTriggerStay(const TriggerHit& t) override { addT("tstay", t); }
  void onTriggerExit(const TriggerHit& t) override { addT("texit", t); }
  int count(const std::string& e) const {
    int n = 0;
    for (auto& s : events) n += s == e;
    return n;
  }

 private:
  void add(const char* e, const Collision& c) {
    // Labels of both callback kinds share one list while the payloads go to two, so an index into
    // events fits a payload list only if the other kind never fired.
    events.push_back(e);
    collisions.push_back(c);
  }
  void addT(const char* e, const TriggerHit& t) {
    events.push_back(e);
    triggers.push_back(t);
  }
};

// An engine with an empty scene and helpers to fill it; tests drive it a frame per step.
struct PhysicsRig {
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  PhysicsRig() { engine.loadNow({0, {}}); }
  Scene& scene() { return *engine.scene(); }
  PhysicsWorld& world() { return PhysicsWorld::of(scene()); }

  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
  // Adding a half rounds to the nearest step, so 0.3 s gives 15 steps even if the float quotient
  // falls just under 15.
  void seconds(float s) { steps(static_cast<int>(s / 0.02f + 0.5f)); }

  Object* object(const std::string& name, Vec3 pos, Quat rot = {}, Object* parent = nullptr) {
    Object* o = scene().create(name, parent);
    o->setPosition(pos);
    o->setRotation(rot);
    return o;
  }
  // A static box, top face at pos.y + size.y / 2.
  Object* staticBox(const std::string& name, Vec3 pos, Vec3 size, Quat rot = {}) {
    Object* o = object(name, pos, rot);
    o->add<BoxCollider>()->setSize(size);
    return o;
  }
  // A static triangle mesh floor at height y.
  Object* meshFloor(float y = 0, float size = 200, int cells = 20, Quat rot = {}) {
    Object* o = object("floor", {0, y, 0}, rot);
    o->add<MeshCollider>()->setMesh(flatGrid(size, size, cells));
    return o;
  }
  Rigidbody* dynamicBox(const std::string& name, Vec3 pos, Vec3 size, float mass, Quat rot = {}) {
    Object* o = object(name, pos, rot);
    o->add<BoxCollider>()->setSize(size);
    Rigidbody* rb = o->add<Rigidbody>();
    rb->setMass(mass);
    return rb;
  }
};

struct PhysicsTest : ::testing::Test, PhysicsRig {};

}  // namespace tg::testing
