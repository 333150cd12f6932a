#pragma once
#include "engine/core/math.h"

namespace tg {

// Column-major 4x4 matrix, as GL reads it.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  static Mat4 identity() { return {}; }
  // Object to world in the game's own (left-handed) space.
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  // World to GL eye space for a camera at pose (t, r): the game looks along +z, GL along
  // -z, so the view mirrors z. This is the only place the handedness changes.
  static Mat4 view(Vec3 t, Quat r);
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 ortho(float l, float r, float b, float t, float n, float f);
  Vec3 transformPoint(Vec3 p) const;  // with the perspective divide
  Mat4 inverse() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace tg
