#include <gtest/gtest.h>

#include <cmath>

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

// The forward key builds up over a second, so an endo can be held; it lets go as fast as the
// back key, and a forward key pressed while tilted back levels at the fast rate first.
TEST_F(TiltTest, TheForwardKeyBuildsUpOverASecondAndLetsGoQuickly) {
  // The tilt after `seconds` of a run.
  auto at = [](const std::vector<float>& v, float seconds) {
    return v[static_cast<size_t>(std::lround(seconds / kDt)) - 1];
  };
  in.setKey("d", true);
  std::vector<float> up = run(1.2f);
  for (size_t i = 1; i < up.size(); ++i) {
    EXPECT_GE(up[i], up[i - 1]);
    EXPECT_LE(up[i] - up[i - 1], 0.6f * kDt + 1e-5f) << "frame " << i;
  }
  EXPECT_NEAR(at(up, 0.3f), 0.18f, 1e-3f) << "under a third of the way after the back key's time";
  EXPECT_NEAR(at(up, 0.5f), 0.3f, 1e-3f);
  EXPECT_LT(at(up, 0.9f), 0.6f);
  EXPECT_FLOAT_EQ(up.back(), 0.6f);

  in.setKey("d", false);
  std::vector<float> down = run(0.3f);
  EXPECT_FLOAT_EQ(down.back(), 0.0f) << "released, it is level again in the back key's time";
  EXPECT_GT(at(down, 0.15f), 0.0f);

  in.setKey("a", true);
  run(0.4f);
  ASSERT_FLOAT_EQ(in.acceleration().x, -0.6f);
  in.setKey("a", false);
  in.setKey("d", true);
  std::vector<float> over = run(0.5f);
  EXPECT_FLOAT_EQ(at(over, 0.3f), 0.0f) << "from full back to level at the fast rate";
  EXPECT_NEAR(over.back(), 0.6f * 0.2f, 0.02f) << "then forward at the slow one";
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
    for (int i = 0; i < 90; ++i) t.update(fresh, kDt);  // the forward key takes a second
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
  EXPECT_NEAR(in.acceleration().x, 0.35f + 0.6f * kDt, 1e-5f) << "a key carries on from the current tilt";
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
  in.setMousePosition(300, 100);  // far up: full forward, as quickly as back (only the key is slowed)
  run(0.5f);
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
