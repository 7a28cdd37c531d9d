#pragma once
// Small value records of the framework: float and integer ranges, a polar
// coordinate and the parameters of an explosion push.
#include <cmath>
#include <functional>
#include <string>

#include "engine/math.h"

namespace rf {

struct FloatRange {
    float Min = 0;
    float Max = 0;

    float Midlle() const { return (Min + Max) * 0.5f; }
    float Distance() const { return Max - Min; }
    // Where x lies from Min (0) to Max (1); not clamped.
    float Percent(float x) const { return (x - Min) / (Max - Min); }
    // "1.5-3" gives Min 1.5, Max 3. Throws std::invalid_argument for a text
    // that is not two non-negative numbers joined by '-'.
    static FloatRange Parse(const std::string& text);
};

struct IntRange {
    int Min = 0;
    int Max = 0;
    // Both ends inclusive.
    bool In(int v) const { return Min <= v && v <= Max; }
};

// Equality of ranges by Min within 0.0001 (Max is not compared), for keyed containers.
struct FloatRangeCompare {
    bool Equals(const FloatRange& x, const FloatRange& y) const { return std::fabs(x.Min - y.Min) < 0.0001f; }
    size_t GetHashCode(const FloatRange& r) const { return std::hash<float>{}(r.Min); }
    bool operator()(const FloatRange& x, const FloatRange& y) const { return Equals(x, y); }
    size_t operator()(const FloatRange& r) const { return GetHashCode(r); }
};

struct Polar {
    static constexpr float rad = 0.017453292f;  // degrees to radians
    static constexpr float ang = 57.295776f;    // radians to degrees

    Vec2 center;
    float radius = 0;
    float angle = 0;  // degrees from +x, counter-clockwise

    Polar() = default;
    Polar(Vec2 center_, Vec2 point)
        : center(center_),
          radius((point - center_).Magnitude()),
          angle(std::atan2(point.y - center_.y, point.x - center_.x) * ang) {}
    Polar(Vec2 center_, float radius_, float angle_) : center(center_), radius(radius_), angle(angle_) {}

    Vec2 ToVector2() const {
        return center + Vec2{radius * std::cos(angle * rad), radius * std::sin(angle * rad)};
    }
    // Angle 0 points along +y and grows clockwise.
    Vec2 ToVector2Start() const {
        return center + Vec2{radius * std::sin(angle * rad), radius * std::cos(angle * rad)};
    }
};

struct ExplosionForce {
    float explosionForce = 0;
    float explosionRadius = 0;
    float upwardsModifier = 0;
};

}  // namespace rf
