#include "engine/render/frustum.h"

#include <cmath>

namespace tg {

Frustum Frustum::of(const Mat4& m) {
  // Gribb and Hartmann: each plane is the last row of the matrix plus or minus another row.
  Frustum f;
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    float* p = f.planes[i];
    for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(row, c);
    const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (len > 0)
      for (int c = 0; c < 4; ++c) p[c] /= len;
  }
  return f;
}

bool Frustum::sphereVisible(Vec3 c, float r) const {
  for (const auto& p : planes)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
  return true;
}

}  // namespace tg
