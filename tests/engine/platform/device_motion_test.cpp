#include "engine/platform/web/device_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tg {
namespace {

constexpr double g = 9.81;

struct Case {
  const char* name;
  MotionReading reading;
  Vec3 expected;
};

// The phone held upright in front of the player reads x = -1 (the tilt fully back) in every
// orientation and with either sign convention; lying flat it reads the resting (0, 0, -1).
TEST(DeviceMotion, SameTiltInEveryOrientationAndBrowser) {
  const double half = std::sin(M_PI / 6);
  const Case cases[] = {
      {"landscape left, upright", {g, 0, 0, 90, false, false}, {-1, 0, 0}},
      {"landscape right, upright", {-g, 0, 0, 270, false, false}, {-1, 0, 0}},
      {"landscape right as -90", {-g, 0, 0, -90, false, false}, {-1, 0, 0}},
      {"portrait, upright", {0, g, 0, 0, false, false}, {-1, 0, 0}},
      {"gravity-pull browser, landscape left", {-g, 0, 0, 90, true, false}, {-1, 0, 0}},
      {"flat face up", {0, 0, g, 90, false, false}, {0, 0, -1}},
      {"30 degrees back from flat", {g * half, 0, g * std::cos(M_PI / 6), 90, false, false},
       {static_cast<float>(-half), 0, static_cast<float>(-std::cos(M_PI / 6))}},
      {"player reversed the tilt", {g, 0, 0, 90, false, true}, {1, 0, 0}},
      {"steering shows in y, landscape left", {0, g, 0, 90, false, false}, {0, -1, 0}},
      {"steering shows in y, landscape right", {0, -g, 0, 270, false, false}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 a = phoneAcceleration(c.reading);
    EXPECT_NEAR(a.x, c.expected.x, 1e-5);
    EXPECT_NEAR(a.y, c.expected.y, 1e-5);
    EXPECT_NEAR(a.z, c.expected.z, 1e-5);
  }
}

}  // namespace
}  // namespace tg
