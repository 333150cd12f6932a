/*
 * Builds the 4x4 transforms that carry a point from object space through world and eye space to
 * clip space, and inverts them. trs places an object, view and perspective or ortho describe the
 * camera, and operator* chains them with the right-hand matrix acting first, as in perspective *
 * view * trs. Elements are stored by column, so m[12] to m[14] hold the translation. A default
 * Mat4 is the identity, and the builders rely on that for entries they leave unwritten.
 */
#include "engine/render/mat4.h"

#include <cmath>

namespace tg {

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
  // Each axis is rotated first and scaled afterwards, so the scale works along the object's own
  // axes: with s = (2, 1, 1) and a quarter turn taking x to y, the first column becomes (0, 2, 0).
  Vec3 x = q * Vec3{1, 0, 0} * s.x, y = q * Vec3{0, 1, 0} * s.y, z = q * Vec3{0, 0, 1} * s.z;
  Mat4 r;
  r.m[0] = x.x; r.m[1] = x.y; r.m[2] = x.z; r.m[3] = 0;
  r.m[4] = y.x; r.m[5] = y.y; r.m[6] = y.z; r.m[7] = 0;
  r.m[8] = z.x; r.m[9] = z.y; r.m[10] = z.z; r.m[11] = 0;
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
  return r;
}

// The axes go in as rows because the inverse of a pure rotation is its transpose, which needs q to
// be of unit length.
Mat4 Mat4::view(Vec3 t, Quat q) {
  Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
  Mat4 r;
  // Rows: camera right, up, and backward (-forward) for GL's eye space.
  const Vec3 rows[3] = {x, y, -z};
  for (int i = 0; i < 3; ++i) {
    r.at(i, 0) = rows[i].x;
    r.at(i, 1) = rows[i].y;
    r.at(i, 2) = rows[i].z;
    // Moves the camera to the origin. For an unrotated camera at (0, 0, -5) the third row is (0,
    // 0, -1) with offset -5, so the world origin lands at eye z = -5, ahead of a GL camera.
    r.at(i, 3) = -dot(rows[i], t);
  }
  return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  float k = 1.0f / std::tan(fovYDeg * 0.5f * kDeg2Rad);
  Mat4 r;
  r.m[0] = k / aspect;
  r.m[5] = k;
  // With w = -z, these terms take eye z = -n to depth -1 and z = -f to +1. For n = 1 and f = 3
  // they are -2 and -3: z = -3 gives (6 - 3) / 3 = 1. n and f must differ.
  r.m[10] = (f + n) / (n - f);
  r.m[11] = -1;
  r.m[14] = 2 * f * n / (n - f);
  // Clears the identity's 1, otherwise w would be 1 - z.
  r.m[15] = 0;
  return r;
}

Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.m[0] = 2 / (r - l);
  o.m[5] = 2 / (t - b);
  o.m[10] = -2 / (f - n);
  o.m[12] = -(r + l) / (r - l);
  o.m[13] = -(t + b) / (t - b);
  o.m[14] = -(f + n) / (f - n);
  return o;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Affine matrices give w = 1 and skip the divide; a point with w = 0 has no finite image and
  // comes back undivided.
  if (w != 0 && w != 1) return {x / w, y / w, z / w};
  return {x, y, z};
}

Mat4 Mat4::inverse() const {
  // Cofactor expansion; the matrices here are well conditioned.
  const float* a = m;
  float inv[16];
  // Each entry is a signed 3x3 minor already put in its transposed place, so only the division by
  // the determinant remains.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A singular matrix, such as a trs with one scale of zero, gives the identity and no other
  // signal.
  if (det == 0) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace tg
