/*
 * Supplies the value types and scalar helpers for positions, rotations, colours and counters. The
 * types are plain floats passed by value, and their operators return new values, apart from the
 * compound assignments on Vec3. Rotations are applied by multiplying a Quat with a Vec3 and
 * chained by multiplying Quats, which assumes unit length. Some blends clamp their factor and
 * others don't, so check which one is called before passing a factor outside 0 to 1.
 */
#pragma once
// Small vector, rotation and colour types in the engine's conventions:
// +x right, +y up, +z away from the viewer (left-handed), angles in degrees.
#include <algorithm>
#include <cmath>
#include <limits>

namespace rf {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Compares the floats exactly, so values reached by different arithmetic may differ in the
    // last bit.
    constexpr bool operator==(const Vec2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    // z may be left out, which puts a flat position on the z = 0 plane.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Enough for comparing lengths or testing for zero, without the square root.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float m = Magnitude();
        // Vectors too short to have a dependable direction become zero instead of being divided by
        // almost nothing, so callers can test the result for zero.
        return m > 1e-6f ? *this / m : Vec3{};
    }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(Up, Forward) is Right, and swapping them
    // gives the opposite. LookRotation builds its axes on this.
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    // The factor is not clamped: t = 1.5 goes half the distance past b.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Moves current toward target by at most maxDelta without overshooting.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
        Vec3 d = target - current;
        float m = d.Magnitude();
        // From 0 toward 10 with a step of 3 this gives 3, and from 8 it lands on 10 exactly. The
        // zero test matters for a negative maxDelta, which would otherwise reach the division with
        // m = 0.
        if (m <= maxDelta || m == 0.f) return target;
        return current + d / m * maxDelta;
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
};

struct Quat {
    // The default is the identity, not all zeros, so an unset rotation leaves vectors unchanged.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }

    // The product applies b first and then this rotation, so swapping the factors generally
    // changes the result.
    Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Gives the same result as q * v * inverse(q) for a unit quaternion, with two cross products
    // instead of two full quaternion products.
    Vec3 operator*(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.f;
        return v + t * w + Vec3::Cross(q, t);
    }
    // Compares components, so q and -q are unequal although they rotate alike. Angle treats them
    // as the same.
    bool operator==(const Quat&) const = default;
    // Flipping the vector part inverts a unit quaternion only; normalize others first.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0 ? Quat{x / m, y / m, z / m, w / m} : Quat{};
    }

    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation about z, then x, then y (degrees), as editors show Euler angles.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    Vec3 EulerAngles() const;
    // Rotation whose forward (+z) axis points along forward and up axis toward up.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quat a, Quat b);
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Takes 0xRRGGBB and ignores higher bits, so alpha comes from the second argument: 0xFF8000
    // gives red 1, green about 0.502 and blue 0.
    static constexpr Color Rgb(int hex, float a = 1) {
        return {((hex >> 16) & 255) / 255.f, ((hex >> 8) & 255) / 255.f, (hex & 255) / 255.f, a};
    }
    constexpr bool operator==(const Color&) const = default;
    // Blends alpha along with the colour and does not clamp t.
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// Counters that come from the store (level numbers, coins) stop at the ends of int instead of
// wrapping, since a stored value may be anything.
inline int SaturatingAdd(int a, int b) {
    int out;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return out;
}
inline int SaturatingMul(int a, int b) {
    int out;
    // Neither operand can be zero after an overflow, so differing signs mean a negative product:
    // 100000 * -100000 stops at the lowest int.
    if (__builtin_mul_overflow(a, b, &out))
        return (a < 0) != (b < 0) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return out;
}

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Clamps t, unlike the Lerp of Vec3 and Color: t = 1.5 returns b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Zero counts as positive, so the result is never 0 and can be used as a direction.
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
// Shortest signed difference between two angles in degrees, in [-180, 180).
inline float DeltaAngle(float a, float b) {
    // fmod keeps the sign of b - a, so the remainder may lie on either side of zero and both
    // corrections are needed. From 350 to 10 it is -340, which becomes 20; from 10 to 350 it is
    // 340, which becomes -20. A half turn comes out as -180.
    float d = std::fmod(b - a, 360.f);
    if (d < -180.f) d += 360.f;
    if (d >= 180.f) d -= 360.f;
    return d;
}
}  // namespace Mathf

}  // namespace rf
