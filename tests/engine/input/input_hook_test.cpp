/*
 * Runs Input through whole engine frames with an InputHook attached. In the course of a frame the
 * tilt and the axes ramp, mapped keys press and release buttons, and the one-frame flags are
 * cleared; loading a scene drops held buttons. The tests set keys, run frames of 1/50 s and then
 * read Input or the recorded presses.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_hook.h"

namespace tg {
namespace {

// The hook points at map and presser, and the engine at the hook and input. Members are destroyed
// in reverse order, so the engine must stay last to go before what it uses.
struct HookTest : ::testing::Test {
  Input input;
  ControllerMap map = ControllerMap::fromJson(
      nlohmann::json::parse(R"({"keys": {"up": "Accel"}, "buttons": {"a": "stunt1"}})"), "test");
  RecordingPresser presser;
  InputHook hook{&map, &presser};
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  HookTest() {
    engine.ctx().input = &input;
    engine.addHook(&hook);
    engine.loadNow({0, {}});
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 50);
  }
};

TEST_F(HookTest, TiltRunsOnRealTimeEvenWhenPaused) {
  engine.ctx().time.timeScale = 0;
  input.setKey("left", true);
  frames(20);  // 0.4 s
  EXPECT_FLOAT_EQ(input.acceleration().x, -0.6f);
  input.setKey("left", false);
  frames(20);
  EXPECT_FLOAT_EQ(input.acceleration().x, 0.0f);
}

TEST_F(HookTest, FlagsLastOneFrameAndKeysPressButtons) {
  input.setKey("up", true);
  frames(1);
  EXPECT_FALSE(input.keyPressed("up")) << "the frame's end clears it";
  EXPECT_EQ(presser.take(), (std::vector<std::string>{"press Accel"}));
  input.setKey("up", false);
  frames(1);
  EXPECT_EQ(presser.take(), (std::vector<std::string>{"release Accel"}));
}

TEST_F(HookTest, AxesFollowKeysAndLeaveScriptedValues) {
  input.setKey("up", true);
  // That would add up to 1.5, so the axis must stop at 1.
  frames(25);  // 0.5 s at 3 per second
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
  input.setKey("up", false);
  input.setKey("down", true);
  // One frame moves the axis by only 0.06, so without the snap it would still read about 0.94.
  frames(1);
  EXPECT_LT(input.axis("Vertical"), 0.0f) << "reversing snaps through 0";
  input.setKey("down", false);
  frames(25);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f);
  input.setAxis("Horizontal", 0.5f);
  frames(10);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
}

TEST_F(HookTest, SceneLoadDropsHeldButtons) {
  map.buttonEvent("a", true, presser, input);
  engine.ctx().loadScene(0);
  // The requested load needs this frame to happen before the button comes up.
  frames(1);
  map.buttonEvent("a", false, presser, input);
  EXPECT_EQ(presser.take(), (std::vector<std::string>{"press stunt1"}));
}

}  // namespace
}  // namespace tg
