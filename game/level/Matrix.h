#pragma once
// A rows x cols table stored row by row. Reads outside the table give an empty
// entry and writes there are ignored, so callers may probe past the edges.
#include <cstdint>
#include <vector>

#include "game/level/Coord.h"

namespace rf {

template <typename T>
class Matrix {
public:
    std::vector<T> List;  // index = col + row * Cols
    int32_t Rows = 0;
    int32_t Cols = 0;

    Matrix() = default;
    Matrix(int32_t rows, int32_t cols)
        : List(static_cast<size_t>(rows > 0 && cols > 0 ? rows * cols : 0)),
          Rows(rows > 0 ? rows : 0),
          Cols(cols > 0 ? cols : 0) {}

    bool Contains(int32_t row, int32_t col) const { return row >= 0 && row < Rows && col >= 0 && col < Cols; }
    bool Contains(const Coord& c) const { return Contains(c.Row, c.Col); }

    void Set(int32_t row, int32_t col, T item) {
        if (Contains(row, col)) List[Index(row, col)] = std::move(item);
    }
    T Get(int32_t row, int32_t col) const { return Contains(row, col) ? List[Index(row, col)] : T{}; }
    // Height is ignored: a stacked coordinate finds the cell below it.
    T Get(const Coord& c) const { return Get(c.Row, c.Col); }

    // Direct access without a copy; nullptr outside the table.
    const T* Find(int32_t row, int32_t col) const { return Contains(row, col) ? &List[Index(row, col)] : nullptr; }
    T* Find(int32_t row, int32_t col) { return Contains(row, col) ? &List[Index(row, col)] : nullptr; }
    const T* Find(const Coord& c) const { return Find(c.Row, c.Col); }
    T* Find(const Coord& c) { return Find(c.Row, c.Col); }

    auto begin() { return List.begin(); }
    auto end() { return List.end(); }
    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }

private:
    size_t Index(int32_t row, int32_t col) const { return static_cast<size_t>(col + row * Cols); }
};

}  // namespace rf
