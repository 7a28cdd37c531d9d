#pragma once
// A cell of the grid, a place of the train, an entry of its path.
// Row grows upward (row 0 is next to the waiting area), Col to the right, Height stacks.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math.h"

namespace rf {

struct Coord {
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t Height = 0;

    constexpr Coord() = default;
    constexpr Coord(int32_t row, int32_t col, int32_t height = 0) : Row(row), Col(col), Height(height) {}
    // From a position: Row = y, Col = x, Height = z, each truncated toward zero.
    explicit Coord(Vec3 v)
        : Row(static_cast<int32_t>(v.y)), Col(static_cast<int32_t>(v.x)), Height(static_cast<int32_t>(v.z)) {}

    constexpr bool operator==(const Coord&) const = default;
    constexpr Coord operator+(Coord o) const { return {Row + o.Row, Col + o.Col, Height + o.Height}; }
    constexpr Coord operator-(Coord o) const { return {Row - o.Row, Col - o.Col, Height - o.Height}; }

    constexpr bool Equals(const Coord& o) const { return *this == o; }

    int32_t GetHashCode() const {
        // Shifts on the unsigned bit pattern so that negative values wrap instead of overflowing.
        auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
        uint32_t h = (u(Col >> 28)) ^ (u(Col) << 4) ^ u(Row) ^ u(Height >> 4) ^ (u(Height) << 28);
        return static_cast<int32_t>(h);
    }
    std::string ToString() const {
        return "(" + std::to_string(Row) + ", " + std::to_string(Col) + ", " + std::to_string(Height) + ")";
    }

    constexpr Coord Top() const { return {Row + 1, Col, Height}; }
    constexpr Coord Bottom() const { return {Row - 1, Col, Height}; }
    constexpr Coord Right() const { return {Row, Col + 1, Height}; }
    constexpr Coord Left() const { return {Row, Col - 1, Height}; }

    // Signs of the column and row, for reading a difference of two coordinates as a direction.
    constexpr int32_t Horizontal() const { return (Col > 0) - (Col < 0); }
    constexpr int32_t Vertical() const { return (Row > 0) - (Row < 0); }

    constexpr Vec3 Vector3() const {
        return {static_cast<float>(Col), static_cast<float>(Row), static_cast<float>(Height)};
    }
    constexpr Vec2 Vector2() const { return {static_cast<float>(Col), static_cast<float>(Row)}; }
};

}  // namespace rf

template <>
struct std::hash<rf::Coord> {
    size_t operator()(const rf::Coord& c) const noexcept { return static_cast<uint32_t>(c.GetHashCode()); }
};
