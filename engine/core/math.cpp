/*
 * Carries out the longer vector, quaternion and colour operations. Angles come in and go out in
 * degrees and become radians only around the trigonometric calls. Rotations are built on angleAxis
 * and the quaternion product, and the interpolators normalize their result so that rounding does
 * not build up. Cosines are clamped before acos, because a value rounded slightly past 1 would
 * give NaN.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace tg {

Vec3 Vec3::normalized() const {
  float len = length();
  if (len < 1e-9f) return {};
  return *this / len;
}

// One square root over the product of both squared lengths replaces two. A zero vector has no
// direction and gives 0.
float angleBetween(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.lengthSquared() * b.lengthSquared());
  if (denom < 1e-15f) return 0.0f;
  return std::acos(clampf(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
  t = clamp01(t);
  float la = a.length(), lb = b.length();
  if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
  Vec3 da = a / la, db = b / lb;
  float d = clampf(dot(da, db), -1.0f, 1.0f);
  float theta = std::acos(d);
  // Length blends apart from direction: lengths 2 and 4 at t = 0.5 give 3.
  float len = la + (lb - la) * t;
  // At so small an angle the cross product is too short to give a reliable axis, and a straight
  // blend is as good.
  if (theta < 1e-4f) return lerp(a, b, t);
  // Opposite directions have no unique plane; turn about any perpendicular axis.
  Vec3 axis = cross(da, db);
  // The helper axis must not be parallel to da, or the cross product would vanish again; up takes
  // over when da lies close to x.
  if (axis.lengthSquared() < 1e-12f) axis = std::fabs(da.x) < 0.9f ? cross(da, Vec3::right()) : cross(da, Vec3::up());
  Vec3 dir = Quat::angleAxis(theta * t * kRad2Deg, axis) * da;
  return dir * len;
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.normalized();
  float h = deg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  // z first, then x, then y: q = qy * qx * qz.
  return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
         angleAxis(zDeg, Vec3::forward());
}

float wrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which must become 0 to stay
  // inside the range.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::eulerAngles() const {
  // Matrix entries of R = Ry Rx Rz that the angles come from.
  Quat q = normalized();
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float m20 = 2 * (q.x * q.z - q.w * q.y);
  // The entry m12 is minus the sine of the x angle.
  float sx = clampf(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // With x near 90 or -90 degrees, y and z turn about the same line and only their combination can
  // be recovered, so y takes it all and z is 0.
  if (std::fabs(sx) > 0.99999f) {
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  } else {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  return {wrapDegrees(ex * kRad2Deg), wrapDegrees(ey * kRad2Deg), wrapDegrees(ez * kRad2Deg)};
}

Quat Quat::normalized() const {
  float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12f) return identity();
  return {x / len, y / len, z / len, w / len};
}

// Expanded form of q * v * inverse(q), valid for unit quaternions only. A 90 degree turn about up
// takes forward (0, 0, 1) to right (1, 0, 0).
Vec3 Quat::rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// q and -q are the same rotation, hence the absolute value. Angles below about 0.16 degrees read
// as 0, so rotateTowards treats them as arrived.
float angleBetween(Quat a, Quat b) {
  float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat Quat::lookRotation(Vec3 dir, Vec3 upHint) {
  Vec3 f = dir.normalized();
  if (f.lengthSquared() < 1e-12f) return identity();
  Vec3 r = cross(upHint, f);
  // A hint parallel to f gives no right vector, so forward is tried, then right in case f lies
  // along forward as well.
  if (r.lengthSquared() < 1e-12f) r = cross(Vec3::forward(), f);
  if (r.lengthSquared() < 1e-12f) r = cross(Vec3::right(), f);
  r = r.normalized();
  Vec3 u = cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch first finds a component that is well away from zero and divides by s, four times
  // that component. Using w throughout would divide by zero on a half turn.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::fromTo(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  float d = dot(a, b);
  if (d > 0.999999f) return identity();
  // For opposite directions both the cross product and 1 + d vanish, so a half turn about any
  // perpendicular axis is used.
  if (d < -0.999999f) {
    Vec3 axis = cross(Vec3::right(), a);
    if (axis.lengthSquared() < 1e-6f) axis = cross(Vec3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = cross(a, b);
  // The parts are sin and 1 + cos of the angle, whose ratio is the tangent of half of it, so no
  // trigonometric call is needed. At 90 degrees both are 1, a half angle of 45.
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat nlerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t}
      .normalized();
}

Quat slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close to 1 the sine below nears zero and the division loses precision, so the normalized
  // straight blend takes over.
  if (d > 0.9995f) return nlerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

Quat rotateTowards(Quat from, Quat to, float maxDeg) {
  float angle = angleBetween(from, to);
  if (angle <= maxDeg || angle < 1e-6f) return to;
  // With 90 degrees to go and maxDeg 30, t is 1/3.
  return slerp(from, to, maxDeg / angle);
}

// Clamps t, unlike the Vec3 lerp, so channels never overshoot their end colours.
Color lerp(Color a, Color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace tg
