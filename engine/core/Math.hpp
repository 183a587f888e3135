// Small vector and rotation types shared by the engine and the game.
// Units: world units; angles in degrees, counter-clockwise positive, in the level's (x, y) plane.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  Vec2 normalized() const {
    float l = length();
    return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
  }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float wrapAngle(float a);

// Unit quaternion; in this 2D game only rotations about z occur, but readers may ask for all four parts.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  // Of the two quaternions of a turn, the one with w >= 0: the angle is wrapped into (-180, 180]
  // first, so z = sin(angle / 2) is positive exactly for a counter-clockwise turn, however many
  // whole turns the angle carries.
  static Quat fromAngle(float degrees) {
    float h = wrapAngle(degrees) * 0.5f * 3.14159265358979f / 180.f;
    return {0, 0, std::sin(h), std::max(0.f, std::cos(h))};
  }
  float angle() const { return 2.f * std::atan2(z, w) * 180.f / 3.14159265358979f; }
};

constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979f;

// Wraps an angle into (-180, 180].
inline float wrapAngle(float a) {
  a = std::fmod(a, 360.f);
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  return a;
}

// Moves `from` toward `to` by at most `maxStep`, landing exactly on `to` and never beyond it.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float dist = d.length();
  if (dist <= maxStep || dist < 1e-12f) return to;
  return from + d * (maxStep / dist);
}

// Spherical interpolation between two rotations about z (shortest way), t clamped to [0, 1].
inline float slerpAngle(float fromDeg, float toDeg, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return fromDeg + wrapAngle(toDeg - fromDeg) * t;
}

inline Vec2 rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
