#include "engine/platform/web/device_motion.h"

#include <cmath>
#include <numbers>

namespace tg {

Vec3 phoneAcceleration(const MotionReading& r) {
  constexpr double kGravity = 9.81;
  const double toPull = (r.reportsGravityPull ? 1.0 : -1.0) / kGravity;
  const double gx = r.x * toPull, gy = r.y * toPull, gz = r.z * toPull;
  const double a = r.screenAngle * std::numbers::pi / 180.0;
  const double s = std::sin(a), c = std::cos(a);
  // The screen's up and left directions in device axes are the game's x and y.
  double up = gx * s + gy * c;
  double left = -gx * c + gy * s;
  const double flip = r.reversed ? -1.0 : 1.0;
  return Vec3{static_cast<float>(up * flip), static_cast<float>(left * flip), static_cast<float>(gz)};
}

}  // namespace tg
