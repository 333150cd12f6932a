#pragma once
// Vectors, quaternions and colours in the game's convention: y up, +z forward, +x right
// (left-handed). Euler angles are degrees, applied z, then x, then y; negative x pitches the
// nose up. The renderer converts to GL's right-handed space; nothing else does.
#include <cmath>

namespace tg {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float lengthSquared() const { return x * x + y * y + z * z; }
  Vec3 normalized() const;

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Unsigned angle between two directions, in degrees.
float angleBetween(Vec3 a, Vec3 b);
// Spherical interpolation of vectors: direction turns, length blends (t clamped to 0..1).
Vec3 slerp(Vec3 a, Vec3 b, float t);

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}

  static constexpr Quat identity() { return {}; }
  // Degrees, applied z then x then y.
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
  static Quat angleAxis(float deg, Vec3 axis);
  // Rotation whose forward (+z) looks along dir with up as close to `up` as possible.
  static Quat lookRotation(Vec3 dir, Vec3 up = Vec3::up());
  static Quat fromTo(Vec3 from, Vec3 to);

  // Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  constexpr bool operator==(const Quat&) const = default;

  Vec3 rotate(Vec3 v) const;
  Vec3 forward() const { return rotate(Vec3::forward()); }
  Vec3 up() const { return rotate(Vec3::up()); }
  Vec3 right() const { return rotate(Vec3::right()); }
};

// a * b applies b first, then a.
Quat operator*(Quat a, Quat b);
inline Vec3 operator*(Quat q, Vec3 v) { return q.rotate(v); }
float dot(Quat a, Quat b);
// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);
Quat slerp(Quat a, Quat b, float t);
Quat nlerp(Quat a, Quat b, float t);
// Rotates `from` towards `to` by at most maxDeg degrees.
Quat rotateTowards(Quat from, Quat to, float maxDeg);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};
Color lerp(Color a, Color b, float t);

inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clampf(v, 0.0f, 1.0f); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float moveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// Wraps degrees into [0, 360).
float wrapDegrees(float deg);

}  // namespace tg
