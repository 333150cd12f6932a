/*
 * Checks what is left when building a scene throws. The build function is the engine's scene
 * factory and fails for index 7 with one object already made, so its unique_ptr discards the
 * partial scene. A load requested through the context runs inside frame() and reports failure to
 * the log, whereas loadNow lets the exception reach its caller. Either way the previous scene has
 * to stay current, in the engine and in the context.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace tg {
namespace {

struct Ticker : Component {
  int updates = 0;
  void update() override { ++updates; }
};

// Scene 7 fails half-way through its build, after it has made an object of its own.
std::unique_ptr<Scene> build(Context& ctx, const SceneId& id) {
  auto scene = std::make_unique<Scene>(ctx, id);
  scene->create("built")->add<Ticker>();
  if (id.index == 7) throw std::runtime_error("scenes/7.json: unknown component \"Wheel\"");
  return scene;
}

struct SceneLoadTest : ::testing::Test {
  Engine engine{build};
  std::vector<std::string> errors;
  SceneLoadTest() {
    engine.ctx().log.setSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
    engine.loadNow({0, {}});
  }
};

TEST_F(SceneLoadTest, ASceneThatCannotBeBuiltLeavesTheOldOneRunningAndSaysWhy) {
  auto* ticker = engine.scene()->find("built")->get<Ticker>();
  // Moves the scene clock away from zero, since a wrongful reset could not be told apart from a
  // clock that had not started.
  engine.frame(0.5);
  const double sceneTime = engine.ctx().time.time;

  engine.ctx().loadScene(7);
  engine.frame(0.02);
  ASSERT_NE(engine.scene(), nullptr);
  EXPECT_EQ(engine.scene()->id().index, 0);
  EXPECT_EQ(engine.ctx().scene, engine.scene());
  EXPECT_EQ(engine.scene()->find("built")->get<Ticker>(), ticker) << "the same objects live on";
  EXPECT_DOUBLE_EQ(engine.ctx().time.time, sceneTime + 0.02) << "the scene clock was not reset";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("scene 7"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("unknown component \"Wheel\""), std::string::npos) << errors[0];

  const int before = ticker->updates;
  engine.frame(0.02);
  EXPECT_EQ(ticker->updates, before + 1) << "the old scene keeps running";

  engine.ctx().loadScene(1);
  engine.frame(0.02);
  EXPECT_EQ(engine.scene()->id().index, 1) << "a good load afterwards works";
  // The clock is exactly zero, not 0.02: the frame's time went to the old scene before the switch.
  EXPECT_EQ(engine.ctx().time.time, 0.0);
}

TEST_F(SceneLoadTest, ADirectLoadThatFailsThrowsAndKeepsTheScene) {
  Scene* old = engine.scene();
  EXPECT_THROW(engine.loadNow({7, {}}), std::runtime_error);
  EXPECT_EQ(engine.scene(), old);
  EXPECT_EQ(engine.ctx().scene, old);
  EXPECT_TRUE(errors.empty()) << "the caller reports a direct load";
}

}  // namespace
}  // namespace tg
