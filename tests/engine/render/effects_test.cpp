/*
 * Runs particle emitters and trails by hand with fixed time steps and checks how many particles or
 * points live, and where. Emitters get their time step as an argument to simulate, while trails
 * read the context's clock, which step moves forward before each lateUpdate. Fields that matter at
 * the start, such as playOnAwake, are set before the scene adopts the object, because adoption is
 * what wakes it.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/effects.h"

namespace tg {
namespace {

// The unqualified testing is gtest's namespace here. The shared temp_dir.h header brings in
// tg::testing, which would be found first and hide it.
class Effects : public testing::Test {
 protected:
  Context ctx;
  Scene scene{ctx, SceneId{0, {}}};
  // Creates an object outside the scene's life cycle, adds the component and adopts the object
  // unless told not to. With adopt false the caller sets fields and then calls scene.adopt itself.
  template <class T>
  T* make(const char* name, bool adopt = true) {
    Object* o = scene.create(name, nullptr, false);
    T* t = o->add<T>();
    if (adopt) scene.adopt(o);
    return t;
  }
  // Moves the clock but updates no component; the caller does that afterwards.
  void step(float dt) {
    ctx.time.deltaTime = dt;
    ctx.time.time += static_cast<double>(dt);
  }
};

TEST_F(Effects, EmittersEmitAtTheirRateWhilePlaying) {
  auto* e = make<ParticleEmitter>("dust", false);
  e->emissionRate = 20;
  e->startLifetime = 10;
  scene.adopt(&e->object());
  EXPECT_TRUE(e->isPlaying()) << "plays on awake";
  // 50 steps of 0.02 s are one second, so a rate of 20 gives 20 particles. The lifetime of 10 s
  // keeps them all alive.
  for (int i = 0; i < 50; ++i) e->simulate(0.02f);
  EXPECT_EQ(e->particleCount(), 20u);
  e->stop();
  EXPECT_FALSE(e->isPlaying());
  for (int i = 0; i < 50; ++i) e->simulate(0.02f);
  EXPECT_EQ(e->particleCount(), 20u) << "stopping keeps the living particles";
  EXPECT_TRUE(e->isAlive());
  // The particles are at most 2 s old, so 10 s more takes them past their lifetime.
  e->simulate(10);
  EXPECT_EQ(e->particleCount(), 0u);
  EXPECT_FALSE(e->isAlive());
}

TEST_F(Effects, BurstsRatesAndLimits) {
  auto* e = make<ParticleEmitter>("flame", false);
  e->playOnAwake = false;
  e->emissionRate = 0;
  e->burstOnPlay = 30;
  e->maxParticles = 50;
  scene.adopt(&e->object());
  EXPECT_FALSE(e->isPlaying());
  e->play();
  EXPECT_EQ(e->particleCount(), 30u);
  e->emit(100);
  EXPECT_EQ(e->particleCount(), 50u) << "never more than maxParticles";
  e->clear();
  e->setEmissionRate(100);
  e->setEmissionEnabled(false);
  e->simulate(0.5f);
  EXPECT_EQ(e->particleCount(), 0u);
  e->setEmissionEnabled(true);
  e->simulate(0.1f);
  // 0.1 s at a rate of 100 gives 10. The half second with emission off must not be made up for, or
  // there would be more.
  EXPECT_EQ(e->particleCount(), 10u);
}

TEST_F(Effects, OneShotEmittersEndAfterTheirDuration) {
  auto* e = make<ParticleEmitter>("pop", false);
  e->looping = false;
  e->duration = 0.5f;
  scene.adopt(&e->object());
  e->simulate(0.4f);
  EXPECT_TRUE(e->isPlaying());
  // 0.4 + 0.2 passes the duration of 0.5 s.
  e->simulate(0.2f);
  EXPECT_FALSE(e->isPlaying());
}

TEST_F(Effects, ParticlesFlyInsideTheConeAndFallWithGravity) {
  auto* e = make<ParticleEmitter>("spray", false);
  e->playOnAwake = false;
  e->spread = 10;
  e->startSpeed = 5;
  e->startLifetime = 5;
  scene.adopt(&e->object());
  e->object().setEulerAngles({0, 90, 0});  // forward is +x
  e->emit(200);
  // Spread is the angle from the forward axis to the edge of the cone; half a degree is added for
  // rounding.
  for (const Particle& p : e->particles())
    EXPECT_GT(p.velocity.normalized().x, std::cos(10.5f * kDeg2Rad));
  std::vector<Particle> before = e->particles();
  e->gravity = 1;
  e->simulate(1);
  // Pairs particles by index, which holds because none reaches its 5 s lifetime within this one
  // second step.
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_NEAR(e->particles()[i].velocity.y, before[i].velocity.y - 9.81f, 1e-3f);
  // At speed 5 and 10 degrees a particle climbs at most about 0.87 in a second, less than it
  // falls.
  EXPECT_LT(e->particles()[0].position.y, 0);
  // Colour and size run from start to end over the lifetime.
  Particle half{{}, {}, 2.5f, 5};
  e->startColor = Color::white();
  e->endColor = {0, 0, 0, 0};
  e->startSize = 1;
  e->endSize = 3;
  // Age 2.5 of 5 is halfway: white to black gives 0.5, and size 1 to 3 gives 2.
  EXPECT_NEAR(e->colorOf(half).r, 0.5f, 1e-5f);
  EXPECT_NEAR(e->sizeOf(half), 2, 1e-5f);
}

TEST_F(Effects, EmittersLeaveTheGamesRandomStreamAlone) {
  auto* e = make<ParticleEmitter>("dust");
  ctx.random.setSeed(7);
  // A copy of the generator in its present state. If emit drew from the shared one, the two next
  // numbers would come from different places in the sequence.
  Random before = ctx.random;
  e->emit(10);
  EXPECT_EQ(ctx.random.range(0, 1000000), before.range(0, 1000000));
}

TEST_F(Effects, TrailsKeepPointsForTheirTime) {
  auto* t = make<TrailRenderer>("Mouse Trail");
  t->time = 0.24f;
  t->minVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    t->object().setPosition({static_cast<float>(i), 0, 0});
    step(0.05f);
    t->lateUpdate();
  }
  // 0.24 s at 0.05 s a frame: the last five points.
  ASSERT_EQ(t->points().size(), 5u);
  EXPECT_EQ(t->points().back().position.x, 9);
  // At the last frame the point at x = 5 is 0.20 s old and stays, while x = 4 is 0.25 s old and
  // has gone.
  EXPECT_EQ(t->points().front().position.x, 5);
  // Small moves drag the newest point instead of adding one.
  t->object().setPosition({9.02f, 0, 0});
  // Short enough that the oldest point, now 0.21 s old, doesn't expire and change the count.
  step(0.01f);
  t->lateUpdate();
  EXPECT_EQ(t->points().size(), 5u);
  t->startWidth = 0.1f;
  t->endWidth = 0;
  // Age 0.12 is half of the trail's 0.24 s, so the width is halfway from 0.1 to 0.
  EXPECT_NEAR(t->widthAt(0.12), 0.05f, 1e-5f);
  t->setTime(-1);
  EXPECT_TRUE(t->points().empty()) << "a negative time clears the trail";
  // While the time is negative, a further update must not add points either.
  step(0.05f);
  t->lateUpdate();
  EXPECT_TRUE(t->points().empty());
  t->setTime(0.24f);
  t->object().setPosition({50, 0, 0});
  step(0.05f);
  t->lateUpdate();
  ASSERT_EQ(t->points().size(), 1u) << "no streak from where it was before";
  EXPECT_EQ(t->points().front().position.x, 50);
}

}  // namespace
}  // namespace tg
