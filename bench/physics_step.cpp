// One fixed physics step of a riding scene: a two-wheeled bike, a 2 km road, 30 loose boxes
// and 10 four-wheeled cars.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace tg {
namespace {

// Times the bare physics step on a scene built in code: the engine's factory hands back an empty
// scene, and the constructor fills it and settles it. The benchmarks then call the world's step
// directly, never the engine's frame, so no other frame work is counted. The scene, world and bike
// pointers lead into what the engine holds, so they must not outlive this object.
struct RidingScene {
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  Scene* scene = nullptr;
  PhysicsWorld* world = nullptr;
  Rigidbody* bike = nullptr;

  explicit RidingScene(bool boxesMayRest) {
    engine.loadNow({1, {}});
    scene = engine.scene();
    road();
    motorbike();
    for (int i = 0; i < 10; ++i) car(i);
    for (int i = 0; i < 30; ++i) box(i, boxesMayRest);
    world = &PhysicsWorld::of(*scene);
    for (int i = 0; i < 100; ++i) world->step();  // everything landed and rolling
  }

  void road() {
    Object* o = scene->create("road");
    o->setPosition({0, 0, -100});
    o->setTag("Street");
    auto* shape = o->add<MeshShape>();
    shape->shape = "road";
    shape->length = 2000;
    shape->width = 14;
    shape->lanes = 4;
    shape->marks = false;
    // The shape's fields are written directly, so it is invalidated after the last of them and
    // before the collider is added.
    shape->invalidate();
    o->add<MeshCollider>();
  }

  WheelCollider* wheel(Object* body, const std::string& name, Vec3 at, float radius, float travel) {
    Object* w = scene->create(name, body);
    w->setLocalPosition(at);
    auto* wc = w->add<WheelCollider>();
    wc->radius = radius;
    wc->suspensionDistance = travel;
    return wc;
  }

  void motorbike() {
    Object* o = scene->create("mopo");
    o->setPosition({0, 0.9f, 0});
    o->add<BoxCollider>()->setSize({0.4f, 0.6f, 1.6f});
    bike = o->add<Rigidbody>();
    bike->setMass(3000);
    bike->setDrag(0.4f);
    // With nobody steering, the bike may only move up and down, move along the road and pitch
    // about X; it cannot drift sideways, turn or tip over.
    bike->setConstraints(RigidbodyConstraints::FreezePositionX |
                         RigidbodyConstraints::FreezeRotationY |
                         RigidbodyConstraints::FreezeRotationZ);
    for (int i = 0; i < 2; ++i) {
      WheelCollider* wc = wheel(o, i ? "WheelBackWheelCollider" : "WheelFrontWheelCollider",
                                {0, -0.1f, i ? -0.7f : 0.7f}, 0.3f, 0.5f);
      wc->spring = 350000;
      wc->damper = 45000;
      wc->targetPosition = 0.9f;
      wc->mass = 1000;
      if (i == 1) wc->motorTorque = 3000;
    }
  }

  void car(int i) {
    Object* o = scene->create("car" + std::to_string(i));
    // Even cars take x -3.5 and odd ones 3.5, 25 m apart along the road: car 0 starts at z 20, car
    // 9 at z 245.
    o->setPosition({i % 2 ? 3.5f : -3.5f, 0.9f, 20.0f + 25.0f * static_cast<float>(i)});
    o->add<BoxCollider>()->setSize({1.8f, 0.5f, 4});
    auto* rb = o->add<Rigidbody>();
    rb->setMass(1200);
    rb->setDrag(0.3f);
    const Vec3 spots[4] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
    for (int k = 0; k < 4; ++k) {
      WheelCollider* wc = wheel(o, "wheel" + std::to_string(k), spots[k], 0.35f, 0.3f);
      // Only the rear pair, the spots with negative z, is driven.
      if (k >= 2) wc->motorTorque = 250;
    }
  }

  void box(int i, bool mayRest) {
    Object* o = scene->create("box" + std::to_string(i));
    // Rows of six, 9 m apart, dropped from heights of 1 to 3: box 8 is third in the second row, at
    // x -1.1, y 3, z 69.
    float x = -5.5f + static_cast<float>(i % 6) * 2.2f;
    float z = 60.0f + static_cast<float>(i / 6) * 9.0f;
    o->setPosition({x, 1.0f + static_cast<float>(i % 3), z});
    o->setEulerAngles({static_cast<float>(i * 7), static_cast<float>(i * 13), 0});
    o->add<BoxCollider>()->setSize({0.8f, 0.8f, 0.8f});
    auto* rb = o->add<Rigidbody>();
    rb->setMass(20);
    // This is the only difference between the two benchmarks; boxes that may rest keep the default
    // threshold.
    if (!mayRest) rb->setSleepThreshold(0);
  }
};

void stepScene(benchmark::State& state, bool boxesMayRest) {
  auto rig = std::make_unique<RidingScene>(boxesMayRest);
  int steps = 0;
  for (auto _ : state) {
    rig->world->step();
    // Start over before the cars run out of road.
    if (++steps == 3000) {
      state.PauseTiming();
      // The replacement runs its own 100 settling steps, which is why the clock is paused; they do
      // not count towards the 3000.
      rig = std::make_unique<RidingScene>(boxesMayRest);
      steps = 0;
      state.ResumeTiming();
    }
  }
  // The scene must still be what it claims: the bike on the road, riding.
  state.counters["bikeSpeed"] = rig->bike->velocity().length();
  state.counters["bikeHeight"] = rig->bike->object().position().y;
}

void BM_PhysicsStep(benchmark::State& state) {
  stepScene(state, true);
}
void BM_PhysicsStepBoxesAwake(benchmark::State& state) {
  stepScene(state, false);
}

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBoxesAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tg

BENCHMARK_MAIN();
