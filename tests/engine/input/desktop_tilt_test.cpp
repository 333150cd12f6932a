#include <gtest/gtest.h>

#include "engine/input/desktop_tilt.h"
#include "engine/input/input.h"

namespace tg {
namespace {

constexpr float kDt = 1.0f / 60;

struct TiltTest : ::testing::Test {
  Input in;
  DesktopTilt tilt;
  // Runs frames for `seconds`, returning the tilt after each.
  std::vector<float> run(float seconds) {
    std::vector<float> out;
    for (float t = 0; t < seconds - 1e-4f; t += kDt) {
      tilt.update(in, kDt);
      out.push_back(in.acceleration().x);
    }
    return out;
  }
};

TEST_F(TiltTest, HoldingTiltBackRampsToTheLimitHoldsAndReturns) {
  in.setKey("left", true);
  std::vector<float> up = run(0.4f);
  // Smooth: every frame a small step, none skipped, never past the limit.
  for (size_t i = 1; i < up.size(); ++i) {
    EXPECT_LE(up[i], up[i - 1]);
    EXPECT_LE(up[i - 1] - up[i], 0.6f / 0.3f * kDt + 1e-5f);
  }
  EXPECT_GT(up[size_t(0.2f / kDt) - 1], -0.6f) << "not at the limit at once";
  EXPECT_FLOAT_EQ(up.back(), -0.6f);
  EXPECT_FLOAT_EQ(run(1.0f).back(), -0.6f) << "holds while the key is held";

  in.setKey("left", false);
  std::vector<float> down = run(0.4f);
  EXPECT_LT(down[size_t(0.2f / kDt) - 1], 0.0f) << "comes back gradually";
  EXPECT_FLOAT_EQ(down.back(), 0.0f);
  EXPECT_FALSE(tilt.engaged());
}

TEST_F(TiltTest, KeysAndTheirDirections) {
  struct Case {
    const char* keys[2];
    float expect;
  };
  for (Case c : {Case{{"a", nullptr}, -0.6f}, Case{{"right", nullptr}, 0.6f}, Case{{"d", nullptr}, 0.6f},
                 Case{{"left", "right"}, 0.0f}}) {
    Input fresh;
    DesktopTilt t;
    for (const char* k : c.keys)
      if (k) fresh.setKey(k, true);
    for (int i = 0; i < 60; ++i) t.update(fresh, kDt);
    EXPECT_FLOAT_EQ(fresh.acceleration().x, c.expect) << c.keys[0];
  }
}

TEST_F(TiltTest, ScriptedTiltIsLeftAloneAndPickedUpByAKey) {
  in.setAcceleration({0.35f, 0, -1});
  run(1.0f);
  EXPECT_FLOAT_EQ(in.acceleration().x, 0.35f);
  EXPECT_FLOAT_EQ(in.acceleration().z, -1.0f);

  in.setKey("right", true);
  tilt.update(in, kDt);
  EXPECT_NEAR(in.acceleration().x, 0.35f + 2.0f * kDt, 1e-5f) << "a key carries on from the current tilt";
  in.setKey("right", false);
  run(0.5f);
  EXPECT_FLOAT_EQ(in.acceleration().x, 0.0f);
  in.setAcceleration({-0.2f, 0, -1});  // the script takes over again
  run(0.5f);
  EXPECT_FLOAT_EQ(in.acceleration().x, -0.2f);
}

TEST_F(TiltTest, MouseDragAndStickFeedTheSameTilt) {
  in.setMousePosition(300, 400);
  in.setMouseButton(MouseButton::Right, true);
  tilt.update(in, kDt);
  in.setMousePosition(300, 500);  // half the drag range down: half tilt back
  run(0.5f);
  EXPECT_FLOAT_EQ(in.acceleration().x, -0.3f);
  in.setMousePosition(300, 100);  // far up: full forward
  run(0.8f);
  EXPECT_FLOAT_EQ(in.acceleration().x, 0.6f);
  in.setMouseButton(MouseButton::Right, false);
  run(0.5f);
  EXPECT_FLOAT_EQ(in.acceleration().x, 0.0f);

  in.setStick("lefty", 0.1f);  // inside the dead zone
  run(0.2f);
  EXPECT_FALSE(tilt.engaged());
  in.setStick("lefty", 1.0f);  // pulled back
  run(0.5f);
  EXPECT_FLOAT_EQ(in.acceleration().x, -0.6f);
}

}  // namespace
}  // namespace tg
