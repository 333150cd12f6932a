#pragma once
// A browser's device-motion reading turned into the acceleration the game reads on a phone:
// units of gravity, pointing where gravity pulls, in the axes of the device held in the
// landscape the game is made for (turned a quarter counter-clockwise from portrait, so x
// runs up the screen). Either landscape, or portrait, then tilts the same way.
#include "engine/core/math.h"

namespace tg {

struct MotionReading {
  double x = 0, y = 0, z = 0;  // accelerationIncludingGravity, m/s^2, the device's own axes
  double screenAngle = 90;     // screen.orientation.angle in degrees
  // Browsers disagree on the sign: W3C (Chrome, Firefox) report the push that holds the
  // device up (+z lying face up), older iOS Safari the pull of gravity (-z).
  bool reportsGravityPull = false;
  bool reversed = false;  // the player's setting for a tilt that feels backwards
};

Vec3 phoneAcceleration(const MotionReading& r);

}  // namespace tg
